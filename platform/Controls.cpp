#include "platform/Controls.h"

#include "platform/Caret.h"

#include <QEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

TShiftState ShiftOf(const QInputEvent* e) {
  TShiftState s = 0;
  if (e->modifiers() & Qt::ShiftModifier) s |= 1;
  if (e->modifiers() & Qt::AltModifier) s |= 2;
  if (e->modifiers() & Qt::ControlModifier) s |= 4;
  return s;
}

std::optional<TMouseButton> ButtonOf(const QMouseEvent* e) {
  switch (e->button()) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return std::nullopt;
  }
}

std::intptr_t PackPoint(const QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  return (static_cast<std::intptr_t>(p.y() & 0xFFFF) << 16) | (p.x() & 0xFFFF);
}

}  // namespace

std::uint16_t VirtualKeyOf(int qtKey) {
  // Qt's codes of letters, digits and the space are the platform's already.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
      qtKey == Qt::Key_Space)
    return static_cast<std::uint16_t>(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return static_cast<std::uint16_t>(0x70 + (qtKey - Qt::Key_F1));
  static constexpr std::pair<int, std::uint16_t> kKeys[] = {
      {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},
      {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},    {Qt::Key_Shift, 0x10},
      {Qt::Key_Control, 0x11},   {Qt::Key_Alt, 0x12},      {Qt::Key_Pause, 0x13},
      {Qt::Key_CapsLock, 0x14},  {Qt::Key_Escape, 0x1B},   {Qt::Key_PageUp, 0x21},
      {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},      {Qt::Key_Home, 0x24},
      {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27},
      {Qt::Key_Down, 0x28},      {Qt::Key_Insert, 0x2D},   {Qt::Key_Delete, 0x2E},
  };
  for (const auto& [qt, vk] : kKeys)
    if (qt == qtKey) return vk;
  return 0;
}

namespace {

// Text properties hold UTF-8 bytes; Qt code reads and writes them as
// QString through these (setProperty("Caption", QString(...)) takes effect).
void RegisterTextConversions() {
  static const bool registered = [] {
    QMetaType::registerConverter<QString, std::string>(
        [](const QString& s) { return s.toStdString(); });
    QMetaType::registerConverter<std::string, QString>(
        [](const std::string& s) { return QString::fromStdString(s); });
    return true;
  }();
  (void)registered;
}

}  // namespace

TControl::TControl(QWidget* parent) : QWidget(parent) {
  RegisterTextConversions();
  FFont.OnChange = [this](TObject*) {
    FParentFont = false;
    FontChanged();
  };
  // Controls are visible unless told otherwise, also when they are added to
  // a window already on screen (Qt leaves those hidden).
  if (parent) show();
}

TControl::~TControl() = default;

void TControl::SetBounds(int l, int t, int w, int h) {
  w = std::clamp(w, minimumWidth(), maximumWidth());
  h = std::clamp(h, minimumHeight(), maximumHeight());
  setGeometry(ClampControlPosition(l), ClampControlPosition(t), w, h);
}

void TControl::SetDesigning(bool designing) {
  if (designing)
    FComponentState |= csDesigning;
  else
    FComponentState &= ~static_cast<TComponentState>(csDesigning);
}

void TControl::SetTabStop(bool v) {
  FTabStop = v;
  SetFocusKind(FFocusKind);
}

void TControl::SetFocusKind(TFocusKind kind) {
  FFocusKind = kind;
  switch (kind) {
    case fkClick: setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::ClickFocus); break;
    case fkOwnClick: setFocusPolicy(FTabStop ? Qt::TabFocus : Qt::NoFocus); break;
    default: setFocusPolicy(Qt::NoFocus); break;
  }
}

void TControl::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  setEnabled(v);
  Invalidate();
}

TFont* TControl::Font() {
  if (FParentFont && parentWidget()) {
    const auto* source = parentWidget()->property("Font").value<TFont*>();
    if (source && source != &FFont && !FFont.SameAs(*source)) {
      // Following the parent is not a change of the control's own.
      const TNotifyEvent changed = std::exchange(FFont.OnChange, nullptr);
      FFont.Assign(source);
      FFont.OnChange = changed;
    }
  }
  return &FFont;
}

void TControl::SetParentFont(bool v) {
  if (v == FParentFont) return;
  FParentFont = v;
  if (v) {
    Font();
    FontChanged();
  }
}

std::intptr_t TControl::Perform(std::uint32_t msg, std::intptr_t wparam, std::intptr_t lparam) {
  TMessage m{msg, wparam, lparam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& message) { (void)message; }

void TControl::Notification(QObject* component, TOperation operation) {
  (void)component;
  (void)operation;
}

void TControl::FreeNotification(QObject* component) {
  const auto same = [component](const auto& w) { return w.first == component; };
  if (!component || std::any_of(FWatched.begin(), FWatched.end(), same)) return;
  const auto connection =
      QObject::connect(component, &QObject::destroyed, this, [this](QObject* gone) {
        RemoveFreeNotification(gone);
        Notification(gone, opRemove);
      });
  FWatched.emplace_back(component, connection);
}

void TControl::RemoveFreeNotification(QObject* component) {
  const auto it = std::find_if(FWatched.begin(), FWatched.end(),
                               [component](const auto& w) { return w.first == component; });
  if (it == FWatched.end()) return;
  QObject::disconnect(it->second);
  FWatched.erase(it);
}

namespace {

bool Is32Bit(const QImage& image) {
  const auto f = image.format();
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
         f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

void TControl::PaintTo(QImage& target) {
  // A control paints within its own bounds. Given a larger image, it paints
  // into a view of the image's top-left part the size of the control, so
  // that nothing it works out (dots, cells, text, frames) lands beyond them.
  struct TTargetScope {
    TCanvas& Canvas;
    ~TTargetScope() { Canvas.SetTarget(nullptr); }
  };
  const int w = std::min(width(), target.width()), h = std::min(height(), target.height());
  if (!Is32Bit(target) || (w == target.width() && h == target.height())) {
    FCanvas.SetTarget(&target);
    const TTargetScope scope{FCanvas};
    Paint();
    return;
  }
  if (w <= 0 || h <= 0) return;
  QImage view(target.bits(), w, h, target.bytesPerLine(), target.format());
  FCanvas.SetTarget(&view);
  const TTargetScope scope{FCanvas};
  Paint();
}

QImage TControl::DirectTarget(const QPaintEvent& event) {
  // Qt paints a widget into an image of the window (or of whatever
  // QWidget::render was given) at an offset. When the whole control is
  // asked for, lies wholly inside that image and the image is one of ours,
  // an opaque control can paint there itself, through an image over that
  // very memory, and no copy of its picture is made.
  QPoint offset;
  QPaintDevice* device = redirected(&offset);
  if (!device || device->devType() != QInternal::Image) return {};
  auto* image = static_cast<QImage*>(device);
  const QRect where(-offset, size());
  if (!Is32Bit(*image) || image->devicePixelRatio() != 1.0 || !image->rect().contains(where) ||
      event.region() != QRegion(rect()))
    return {};
  uchar* origin = image->bits() + where.y() * image->bytesPerLine() + where.x() * 4;
  return QImage(origin, width(), height(), image->bytesPerLine(), image->format());
}

void TControl::paintEvent(QPaintEvent* event) {
  // An opaque control covers its whole client area: it paints straight into
  // the window's image where it can, else into a picture of its own that is
  // copied as it is and needs no clearing between paints (a new one is
  // cleared once, so that nothing undefined can show). Any other control
  // leaves pixels see-through where it paints nothing, so that a
  // transparent control shows its parent; its picture is blended.
  const bool opaque = FControlStyle & csOpaque;
  if (opaque) {
    QImage direct = DirectTarget(*event);
    if (!direct.isNull()) {
      PaintTo(direct);
      return;
    }
  }
  const QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
  if (FBuffer.size() != size() || FBuffer.format() != format) {
    FBuffer = QImage(size(), format);
    if (FBuffer.isNull()) return;
    FBuffer.fill(opaque ? ColorToPixel(clBtnFace) : 0u);
  } else if (!opaque) {
    FBuffer.fill(0u);
  }
  PaintTo(FBuffer);
  QPainter painter(this);
  if (opaque) painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, FBuffer);
}

void TControl::enterEvent(QEnterEvent*) { Perform(CM_MOUSEENTER); }
void TControl::leaveEvent(QEvent*) { Perform(CM_MOUSELEAVE); }
void TControl::resizeEvent(QResizeEvent*) {
  Perform(WM_SIZE, 0, (static_cast<std::intptr_t>(height() & 0xFFFF) << 16) | (width() & 0xFFFF));
}

void TControl::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Perform(WM_LBUTTONDOWN, 0, PackPoint(e));
  if (auto b = ButtonOf(e); b && FOnMouseDown) {
    const QPoint p = e->position().toPoint();
    FOnMouseDown(this, *b, ShiftOf(e), p.x(), p.y());
  }
}

void TControl::mouseReleaseEvent(QMouseEvent* e) {
  if (auto b = ButtonOf(e); b && FOnMouseUp) {
    const QPoint p = e->position().toPoint();
    FOnMouseUp(this, *b, ShiftOf(e), p.x(), p.y());
  }
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Click();
}

void TControl::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    Perform(WM_LBUTTONDBLCLK, 0, PackPoint(e));
    Raise(FOnDblClick);
  }
}

void TControl::mouseMoveEvent(QMouseEvent* e) {
  if (FOnMouseMove) {
    const QPoint p = e->position().toPoint();
    FOnMouseMove(this, ShiftOf(e), p.x(), p.y());
  }
}

TGraphicControl::TGraphicControl(QWidget* parent) : TControl(parent) { SetFocusKind(fkNone); }

TCustomControl::TCustomControl(QWidget* parent) : TControl(parent) { SetFocusKind(fkClick); }

void TCustomControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CHAR: {
      char key = static_cast<char>(message.WParam & 0xFF);
      KeyPress(key);
      break;
    }
    case WM_SETFOCUS: Raise(FOnEnter); break;
    case WM_KILLFOCUS: Raise(FOnExit); break;
    default: TControl::WndProc(message); break;
  }
}

void TCustomControl::KeyPress(char& key) {
  if (FOnKeyPress && !IsDestroying()) FOnKeyPress(this, key);
}

void TCustomControl::RaiseKey(const TKeyEvent& handler, const QKeyEvent* event) {
  std::uint16_t key = VirtualKeyOf(event->key());
  if (handler && key != 0 && !IsDestroying()) handler(this, key, ShiftOf(event));
}

void TCustomControl::keyPressEvent(QKeyEvent* e) {
  RaiseKey(FOnKeyDown, e);
  std::string bytes;
  switch (e->key()) {
    case Qt::Key_Backspace: bytes = "\b"; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: bytes = "\t"; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: bytes = "\r"; break;
    case Qt::Key_Escape: bytes = "\x1b"; break;
    default:
      // Alt with a key is a menu's shortcut, not typing; AltGr is not Alt.
      if (!(e->modifiers() & Qt::AltModifier) || (e->modifiers() & Qt::ControlModifier))
        bytes = e->text().toStdString();
      break;
  }
  if (bytes.empty()) {
    QWidget::keyPressEvent(e);  // not ours: the parent may want it
    return;
  }
  for (const char b : bytes) Perform(WM_CHAR, static_cast<unsigned char>(b));
}

void TCustomControl::keyReleaseEvent(QKeyEvent* e) {
  RaiseKey(FOnKeyUp, e);
  QWidget::keyReleaseEvent(e);
}

void TCustomControl::focusInEvent(QFocusEvent*) { Perform(WM_SETFOCUS); }
void TCustomControl::focusOutEvent(QFocusEvent*) { Perform(WM_KILLFOCUS); }

void TCustomControl::inputMethodEvent(QInputMethodEvent* e) {
  const bool composing = !FComposition.empty();
  const QString commit = e->commitString();
  const std::string preedit = e->preeditString().toStdString();
  if (!commit.isEmpty()) {
    // The finished characters take the place of what was being composed.
    FComposition.clear();
    for (const char32_t c : commit.toUcs4()) Perform(WM_IME_CHAR, static_cast<std::intptr_t>(c));
  }
  if (!preedit.empty()) {
    if (!composing) Perform(WM_IME_STARTCOMPOSITION);
    FComposition = preedit;
    Perform(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
  } else if (composing) {
    // Given up without a result: the empty string takes the preview away.
    FComposition.clear();
    if (commit.isEmpty()) Perform(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    Perform(WM_IME_ENDCOMPOSITION);
  }
  e->accept();
}

QVariant TCustomControl::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle)
    if (const auto r = CaretService().CaretRect(this))
      return QRect(r->Left, r->Top, r->Width(), r->Height());
  return QWidget::inputMethodQuery(query);
}
