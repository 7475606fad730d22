// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Controls.h"

#include "Canvas_p.h"
#include "Caret.h"
#include "Controls_p.h"
#include "Messages.h"
#include "PropertyPath.h"

#include <QChildEvent>
#include <QDynamicPropertyChangeEvent>
#include <QEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <unordered_set>
#include <utility>

namespace gx {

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

// A point as the platform's mouse messages pack it: x in the low 16 bits
// of LParam, y in the next 16.
std::intptr_t PackPoint(QPoint p) {
  return (static_cast<std::intptr_t>(p.y() & 0xFFFF) << 16) | (p.x() & 0xFFFF);
}

// The mouse message made from a Qt event that is being handled now, and
// the event's whole point, which the message has no room for.
struct TMouseMessage {
  const TMessage* Message = nullptr;
  QPoint Point;
};
TMouseMessage gMouseMessage;

}  // namespace

std::uint16_t VirtualKeyOf(int qtKey) {
  // Qt's codes of letters, digits and the space are the platform's already.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
      qtKey == Qt::Key_Space)
    return static_cast<std::uint16_t>(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return static_cast<std::uint16_t>(0x70 + (qtKey - Qt::Key_F1));
  static constexpr std::pair<int, std::uint16_t> kKeys[] = {
      {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},    {Qt::Key_Backtab, 0x09},
      {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},  {Qt::Key_Shift, 0x10},
      {Qt::Key_Control, 0x11},   {Qt::Key_Alt, 0x12},    {Qt::Key_Pause, 0x13},
      {Qt::Key_CapsLock, 0x14},  {Qt::Key_Escape, 0x1B}, {Qt::Key_PageUp, 0x21},
      {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},    {Qt::Key_Home, 0x24},
      {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},     {Qt::Key_Right, 0x27},
      {Qt::Key_Down, 0x28},      {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},
  };
  for (const auto& [qt, vk] : kKeys)
    if (qt == qtKey) return vk;
  return 0;
}

namespace {

// Text properties hold UTF-8 bytes; Qt code reads and writes them as
// QString through these (setProperty("Caption", QString(...)) takes effect),
// and text lists (a label's Text) as QStringList, as a .ui file gives them.
// Another copy of the library in the same process (the Designer plugin's,
// beside a program's own) may have registered them first; they are alike.
void RegisterTextConversions() {
  static const bool registered = [] {
    if (!QMetaType::hasRegisteredConverterFunction<QString, std::string>())
      QMetaType::registerConverter<QString, std::string>(
          [](const QString& s) { return s.toStdString(); });
    if (!QMetaType::hasRegisteredConverterFunction<std::string, QString>())
      QMetaType::registerConverter<std::string, QString>(
          [](const std::string& s) { return QString::fromStdString(s); });
    if (!QMetaType::hasRegisteredConverterFunction<QStringList, TStrings>())
      QMetaType::registerConverter<QStringList, TStrings>([](const QStringList& list) {
        TStrings lines;
        lines.reserve(static_cast<std::size_t>(list.size()));
        for (const QString& line : list) lines.push_back(line.toStdString());
        return lines;
      });
    if (!QMetaType::hasRegisteredConverterFunction<TStrings, QStringList>())
      QMetaType::registerConverter<TStrings, QStringList>([](const TStrings& lines) {
        QStringList list;
        list.reserve(static_cast<qsizetype>(lines.size()));
        for (const std::string& line : lines) list.append(QString::fromStdString(line));
        return list;
      });
    return true;
  }();
  (void)registered;
}

}  // namespace

namespace {

constexpr std::pair<std::string_view, TCursor> kCursorNames[] = {
    {"crDefault", crDefault},     {"crNone", crNone},           {"crArrow", crArrow},
    {"crCross", crCross},         {"crIBeam", crIBeam},         {"crSizeNESW", crSizeNESW},
    {"crSizeNS", crSizeNS},       {"crSizeNWSE", crSizeNWSE},   {"crSizeWE", crSizeWE},
    {"crUpArrow", crUpArrow},     {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
    {"crNoDrop", crNoDrop},       {"crHSplit", crHSplit},       {"crVSplit", crVSplit},
    {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},     {"crNo", crNo},
    {"crAppStart", crAppStart},   {"crHelp", crHelp},           {"crHandPoint", crHandPoint},
    {"crSizeAll", crSizeAll},
};

// The stock cursors as Qt draws them. The size cursors name the directions
// they resize in; crHSplit splits side by side, crVSplit one above the other.
constexpr std::pair<TCursor, Qt::CursorShape> kCursorShapes[] = {
    {crNone, Qt::BlankCursor},         {crArrow, Qt::ArrowCursor},
    {crCross, Qt::CrossCursor},        {crIBeam, Qt::IBeamCursor},
    {crSizeNESW, Qt::SizeBDiagCursor}, {crSizeNS, Qt::SizeVerCursor},
    {crSizeNWSE, Qt::SizeFDiagCursor}, {crSizeWE, Qt::SizeHorCursor},
    {crUpArrow, Qt::UpArrowCursor},    {crHourGlass, Qt::WaitCursor},
    {crDrag, Qt::DragMoveCursor},      {crNoDrop, Qt::ForbiddenCursor},
    {crHSplit, Qt::SplitHCursor},      {crVSplit, Qt::SplitVCursor},
    {crMultiDrag, Qt::DragCopyCursor}, {crSQLWait, Qt::WaitCursor},
    {crNo, Qt::ForbiddenCursor},       {crAppStart, Qt::BusyCursor},
    {crHelp, Qt::WhatsThisCursor},     {crHandPoint, Qt::PointingHandCursor},
    {crSizeAll, Qt::SizeAllCursor},
};

}  // namespace

std::optional<TCursor> IdentToCursor(std::string_view ident) {
  return ValueOfName(kCursorNames, ident);
}

std::optional<std::string> CursorToIdent(TCursor cursor) {
  return NameOfValue(kCursorNames, cursor);
}

std::optional<Qt::CursorShape> CursorShapeOf(TCursor cursor) {
  for (const auto& [value, shape] : kCursorShapes)
    if (value == cursor) return shape;
  return std::nullopt;
}

void TSizeConstraints::SetMaxHeight(int v) {
  if (v < 0 || v == FMaxHeight) return;
  FMaxHeight = v;
  if (v > 0 && v < FMinHeight) FMinHeight = v;
  Changed();
}

void TSizeConstraints::SetMaxWidth(int v) {
  if (v < 0 || v == FMaxWidth) return;
  FMaxWidth = v;
  if (v > 0 && v < FMinWidth) FMinWidth = v;
  Changed();
}

void TSizeConstraints::SetMinHeight(int v) {
  if (v < 0 || v == FMinHeight) return;
  FMinHeight = v;
  if (FMaxHeight > 0 && v > FMaxHeight) FMaxHeight = v;
  Changed();
}

void TSizeConstraints::SetMinWidth(int v) {
  if (v < 0 || v == FMinWidth) return;
  FMinWidth = v;
  if (FMaxWidth > 0 && v > FMaxWidth) FMaxWidth = v;
  Changed();
}

void TSizeConstraints::Assign(const TPersistent* Source) {
  const auto* source = qobject_cast<const TSizeConstraints*>(Source);
  if (!source) AssignError(Source);
  FMaxHeight = source->FMaxHeight;
  FMaxWidth = source->FMaxWidth;
  FMinHeight = source->FMinHeight;
  FMinWidth = source->FMinWidth;
  Changed();
}

namespace {

constexpr TAnchors kDefaultAnchors = akLeft | akTop;

int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// a * b / c rounded half away from zero; c > 0, and a * b fits in 64 bits.
std::int64_t Scale(std::int64_t a, std::int64_t b, std::int64_t c) {
  const std::int64_t p = a * b;
  std::int64_t q = p / c;
  const std::int64_t r = p % c;
  if (2 * (r < 0 ? -r : r) >= c) q += p < 0 ? -1 : 1;
  return q;
}

// The part of the parent's client area the aligned controls have not taken.
struct TBand {
  std::int64_t Left, Top, Right, Bottom;
};

// The aligned controls of one kind in the order they take their places:
// the higher one first against the top, the lower one first against the
// bottom, and so on; at the same place, the earlier child first against
// the top or left edge and the later one against the bottom or right one.
// The one that changed goes first among those at its place against the
// top or left, last against the bottom or right; among the client-aligned
// ones, first of all.
std::vector<TControl*> AlignOrder(const std::vector<TControl*>& controls, TAlign kind,
                                  TControl* trigger) {
  struct TEntry {
    std::int64_t Place;
    bool Trigger;
    std::size_t Index;
    TControl* Control;
  };
  const auto place = [kind](const TControl& c) -> std::int64_t {
    switch (kind) {
      case alTop: return c.y();
      case alBottom: return std::int64_t{c.y()} + c.height();
      case alLeft: return c.x();
      case alRight: return std::int64_t{c.x()} + c.width();
      default: return 0;
    }
  };
  std::vector<TEntry> entries;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    TControl* c = controls[i];
    if (c->Align() == kind && (c->Visible() || c->Designing()))
      entries.push_back({place(*c), c == trigger, i, c});
  }
  const bool fromFarEdge = kind == alBottom || kind == alRight;
  std::sort(entries.begin(), entries.end(), [fromFarEdge](const TEntry& a, const TEntry& b) {
    if (a.Place != b.Place) return fromFarEdge ? a.Place > b.Place : a.Place < b.Place;
    if (a.Trigger != b.Trigger) return fromFarEdge ? b.Trigger : a.Trigger;
    return fromFarEdge ? a.Index > b.Index : a.Index < b.Index;
  });
  std::vector<TControl*> order;
  order.reserve(entries.size());
  for (const TEntry& e : entries) order.push_back(e.Control);
  return order;
}

// The parents being placed right now: placing one never starts over on it.
std::vector<const QWidget*>& PlacingNow() {
  static std::vector<const QWidget*> parents;
  return parents;
}

}  // namespace

void AlignControls(QWidget* parent, TControl* trigger) {
  if (!parent || parent->layout()) return;
  auto& placing = PlacingNow();
  if (std::find(placing.begin(), placing.end(), parent) != placing.end()) return;
  placing.push_back(parent);
  struct TDone {
    std::vector<const QWidget*>& Placing;
    ~TDone() { Placing.pop_back(); }
  } done{placing};

  std::vector<TControl*> controls;
  for (QObject* child : parent->children())
    if (auto* c = qobject_cast<TControl*>(child); c && !c->IsDestroying()) controls.push_back(c);
  const QRect client = parent->contentsRect();
  TBand rest{client.left(), client.top(), std::int64_t{client.left()} + client.width(),
             std::int64_t{client.top()} + client.height()};
  for (const TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : AlignOrder(controls, kind, trigger)) {
      // Against the top or bottom a control keeps its height, against the
      // left or right its width; it takes the band's other extent, or its
      // own where the band has none left.
      std::int64_t w = rest.Right - rest.Left, h = rest.Bottom - rest.Top;
      if (w < 0 || kind == alLeft || kind == alRight) w = c->width();
      if (h < 0 || kind == alTop || kind == alBottom) h = c->height();
      std::int64_t l = rest.Left, t = rest.Top;
      switch (kind) {
        case alTop: rest.Top += h; break;
        case alBottom:
          rest.Bottom -= h;
          t = rest.Bottom;
          break;
        case alLeft: rest.Left += w; break;
        case alRight:
          rest.Right -= w;
          l = rest.Right;
          break;
        default: break;
      }
      TControlPrivate::Get(c)->PlaceAt(l, t, w, h);
      // A control its constraints kept at another size gives back, or
      // takes, the difference.
      const std::int64_t dw = w - c->width(), dh = h - c->height();
      switch (kind) {
        case alTop: rest.Top -= dh; break;
        case alBottom: rest.Bottom += dh; break;
        case alLeft: rest.Left -= dw; break;
        case alRight: rest.Right += dw; break;
        default:
          rest.Right += dw;
          rest.Bottom += dh;
          break;
      }
    }
  }
  for (TControl* c : controls)
    if (c->Align() == alNone && c->Anchors() != kDefaultAnchors)
      TControlPrivate::Get(c)->FollowAnchors(client.size());
}

TControl::TControl(QWidget* parent) : QWidget(parent), d(std::make_unique<TControlPrivate>(this)) {
  RegisterTextConversions();
  d->FFont.OnChange = [this](TObject*) {
    if (d->FTakingFont) return;
    d->FParentFont = false;
    d->ApplyOwnFont();
    FontChanged();
  };
  d->FConstraints.OnChange = [this](TObject*) { d->ConstraintsChanged(); };
  // Controls are visible unless told otherwise, also when they are added to
  // a window already on screen (Qt leaves those hidden).
  if (parent) show();
}

TControl::~TControl() {
  if (QWidget* parent = parentWidget()) parent->removeEventFilter(this);
}

void TControl::SetBounds(int l, int t, int w, int h) {
  d->PlaceAt(l, t, w, h);
  d->MeasureAnchors();
  d->RequestAlign();
}

void TControlPrivate::PlaceAt(std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h) {
  // Held as Qt holds a resize: at least the minimum, at most the maximum.
  const int width = std::min(std::max(ToInt(w), q->minimumWidth()), q->maximumWidth());
  const int height = std::min(std::max(ToInt(h), q->minimumHeight()), q->maximumHeight());
  const QSize before = q->size();
  q->setGeometry(ClampControlPosition(ToInt(l)), ClampControlPosition(ToInt(t)), width, height);
  if (q->size() != before) AlignControls(q);
}

void TControlPrivate::MeasureAnchors() {
  if (const QWidget* parent = q->parentWidget())
    FAnchorOrigin = {q->geometry(), parent->contentsRect().size()};
}

void TControlPrivate::FollowAnchors(QSize parent) {
  const TAnchorOrigin& o = FAnchorOrigin;
  if (!o.Parent.isValid()) return;
  std::int64_t l = o.Bounds.x(), t = o.Bounds.y(), w = o.Bounds.width(), h = o.Bounds.height();
  // Anchored to both edges the control stretches, to the far one it moves;
  // anchored to neither its centre keeps its proportional place.
  const std::int64_t dw = std::int64_t{parent.width()} - o.Parent.width();
  const std::int64_t dh = std::int64_t{parent.height()} - o.Parent.height();
  if (FAnchors.testFlag(akRight))
    (FAnchors.testFlag(akLeft) ? w : l) += dw;
  else if (!FAnchors.testFlag(akLeft) && o.Parent.width() > 0)
    l = Scale(l + w / 2, parent.width(), o.Parent.width()) - w / 2;
  if (FAnchors.testFlag(akBottom))
    (FAnchors.testFlag(akTop) ? h : t) += dh;
  else if (!FAnchors.testFlag(akTop) && o.Parent.height() > 0)
    t = Scale(t + h / 2, parent.height(), o.Parent.height()) - h / 2;
  PlaceAt(l, t, w, h);
}

bool TControlPrivate::FollowsParent() const {
  return FAlign != alNone || FAnchors != kDefaultAnchors;
}

void TControlPrivate::WatchParent(QWidget* parent) {
  if (!parent) return;
  if (FollowsParent())
    parent->installEventFilter(q);
  else
    parent->removeEventFilter(q);
}

void TControlPrivate::RequestAlign() {
  if (FAlign != alNone && !q->IsLoading()) AlignControls(q->parentWidget(), q);
}

TControlStyle TControl::ControlStyle() const { return d->FControlStyle; }
TComponentState TControl::ComponentState() const { return d->FComponentState; }
bool TControl::Designing() const { return d->FComponentState & csDesigning; }
void TControl::Destroying() { d->FComponentState |= csDestroying; }
bool TControl::IsDestroying() const { return d->FComponentState & csDestroying; }
void TControl::BeginLoading() { d->FComponentState |= csLoading; }
bool TControl::IsLoading() const { return d->FComponentState & csLoading; }

void TControl::EndLoading() { TControlPrivate::EndLoading({this}); }

void TControlPrivate::EndLoading(const std::vector<QPointer<TControl>>& controls) {
  // Every parent places its aligned controls once, when all of them are
  // in: placing them at each one's end would place them all again each time.
  std::vector<QPointer<QWidget>> parents;
  std::unordered_set<const QWidget*> placed;
  for (const QPointer<TControl>& c : controls) {
    if (!c) continue;
    c->d->FComponentState &= ~static_cast<TComponentState>(csLoading);
    c->Loaded();
    if (!c) continue;
    c->d->MeasureAnchors();
    QWidget* parent = c->parentWidget();
    if (c->d->FAlign != alNone && parent && placed.insert(parent).second)
      parents.emplace_back(parent);
  }
  for (const QPointer<QWidget>& parent : parents)
    if (parent) AlignControls(parent);
  // Anchors keep to where the placing left a control and its parent.
  for (const QPointer<TControl>& c : controls)
    if (c) c->d->MeasureAnchors();
}

void TControl::SetVisible(bool v) {
  const bool changed = v != Visible();
  setVisible(v);
  if (changed) d->RequestAlign();
}

TAlign TControl::Align() const { return d->FAlign; }
TAnchors TControl::Anchors() const { return d->FAnchors; }
TSizeConstraints* TControl::Constraints() { return &d->FConstraints; }
void TControl::SetConstraints(const TSizeConstraints* v) { d->FConstraints.Assign(v); }
TCursor TControl::Cursor() const { return d->FCursor; }
TCursor TControl::DragCursor() const { return d->FDragCursor; }
void TControl::SetDragCursor(TCursor v) { d->FDragCursor = v; }
const TComponentName& TControl::Action() const { return d->FAction; }
void TControl::SetAction(const TComponentName& v) { d->FAction = v; }
bool TControl::ParentColor() const { return d->FParentColor; }
void TControl::SetParentColor(bool v) { d->FParentColor = v; }
bool TControl::ParentShowHint() const { return d->FParentShowHint; }
void TControl::SetParentShowHint(bool v) { d->FParentShowHint = v; }
bool TControl::ShowHint() const { return d->FShowHint; }
void TControl::SetShowHint(bool v) { d->FShowHint = v; }
bool TControl::DoubleBuffered() const { return d->FDoubleBuffered; }
void TControl::SetDoubleBuffered(bool v) { d->FDoubleBuffered = v; }
int TControl::TabOrder() const { return d->FTabOrder; }
void TControl::SetTabOrder(int v) { d->FTabOrder = v; }
bool TControl::TabStop() const { return d->FTabStop; }
bool TControl::ParentFont() const { return d->FParentFont; }
TCanvas& TControl::Canvas() { return d->FCanvas; }

const TNotifyEvent& TControl::OnClick() const { return d->FOnClick; }
void TControl::SetOnClick(const TNotifyEvent& v) { d->FOnClick = v; }
const TNotifyEvent& TControl::OnDblClick() const { return d->FOnDblClick; }
void TControl::SetOnDblClick(const TNotifyEvent& v) { d->FOnDblClick = v; }
const TMouseEvent& TControl::OnMouseDown() const { return d->FOnMouseDown; }
void TControl::SetOnMouseDown(const TMouseEvent& v) { d->FOnMouseDown = v; }
const TMouseEvent& TControl::OnMouseUp() const { return d->FOnMouseUp; }
void TControl::SetOnMouseUp(const TMouseEvent& v) { d->FOnMouseUp = v; }
const TMouseMoveEvent& TControl::OnMouseMove() const { return d->FOnMouseMove; }
void TControl::SetOnMouseMove(const TMouseMoveEvent& v) { d->FOnMouseMove = v; }

void TControl::Invalidate() {
  if (IsDestroying()) return;
  ++d->FInvalidateCount;
  update();
}

void TControl::SetAlign(TAlign v) {
  if (v == d->FAlign) return;
  const TAlign old = d->FAlign;
  d->FAlign = v;
  // Turned from an edge to a neighbouring one, the control turns with it:
  // its height becomes its width and the other way round.
  const auto across = [](TAlign a) { return a == alLeft || a == alRight; };
  const auto along = [](TAlign a) { return a == alTop || a == alBottom; };
  if (!IsLoading() && ((along(old) && across(v)) || (across(old) && along(v))))
    d->PlaceAt(x(), y(), height(), width());
  d->WatchParent(parentWidget());
  if (v == alNone) d->MeasureAnchors();
  if (!IsLoading()) AlignControls(parentWidget(), this);
}

void TControl::SetAnchors(TAnchors v) {
  if (v == d->FAnchors) return;
  d->FAnchors = v;
  d->MeasureAnchors();
  d->WatchParent(parentWidget());
}

void TControlPrivate::ConstraintsChanged() {
  const auto bound = [](int v) { return std::min(v, QWIDGETSIZE_MAX); };
  const TSizeConstraints& c = FConstraints;
  q->setMinimumSize(bound(c.MinWidth()), bound(c.MinHeight()));
  q->setMaximumSize(c.MaxWidth() > 0 ? bound(c.MaxWidth()) : QWIDGETSIZE_MAX,
                    c.MaxHeight() > 0 ? bound(c.MaxHeight()) : QWIDGETSIZE_MAX);
  q->SetBounds(q->x(), q->y(), q->width(), q->height());
}

void TControl::SetCursor(TCursor v) {
  d->FCursor = v;
  if (const auto shape = CursorShapeOf(v))
    setCursor(*shape);
  else
    unsetCursor();
}

bool TControl::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::ParentAboutToChange:
      if (QWidget* parent = parentWidget()) parent->removeEventFilter(this);
      break;
    case QEvent::ParentChange:
      d->WatchParent(parentWidget());
      d->MeasureAnchors();
      d->RequestAlign();
      break;
    case QEvent::DynamicPropertyChange: {
      // Qt's form loaders set a property they do not find declared as a
      // dynamic property: a .ui file names nested style properties by
      // their path ("Style.Margin.Top"), which go where a stored form's
      // would. Other dynamic properties are the application's own.
      const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
      if (name.contains('.')) {
        const QVariant value = property(name.constData());
        if (value.isValid() && !IsDestroying())
          WritePropertyPath(this, std::string_view(name.constData(), name.size()), value);
      }
      break;
    }
    default: break;
  }
  return QWidget::event(e);
}

bool TControl::eventFilter(QObject* watched, QEvent* e) {
  // A parent that resized, or lost a control, places its controls again,
  // once: through the first of them that watches it.
  if (watched == parentWidget() &&
      (e->type() == QEvent::Resize || e->type() == QEvent::ChildRemoved)) {
    auto* parent = parentWidget();
    for (QObject* child : parent->children()) {
      const auto* c = qobject_cast<const TControl*>(child);
      if (!c || !TControlPrivate::Get(c)->FollowsParent()) continue;
      if (c == this) AlignControls(parent);
      break;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void TControl::SetDesigning(bool designing) {
  if (designing)
    d->FComponentState |= csDesigning;
  else
    d->FComponentState &= ~static_cast<TComponentState>(csDesigning);
  SetFocusKind(d->FFocusKind);
}

void TControl::SetTabStop(bool v) {
  d->FTabStop = v;
  SetFocusKind(d->FFocusKind);
}

void TControl::SetFocusKind(TFocusKind kind) {
  d->FFocusKind = kind;
  if (kind == fkClick && !Designing())
    setFocusPolicy(d->FTabStop ? Qt::StrongFocus : Qt::ClickFocus);
  else
    setFocusPolicy(Qt::NoFocus);
}

void TControl::SetEnabled(bool v) {
  if (v == Enabled()) return;
  // The widget's change repaints; inside a disabled parent there is none,
  // and the setter still asks for its one repaint.
  const int before = d->FInvalidateCount;
  setEnabled(v);
  if (d->FInvalidateCount == before) Invalidate();
}

namespace {

// Sets a flag for a scope.
struct TFlagScope {
  explicit TFlagScope(bool& flag) : Flag(flag) { Flag = true; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;
  ~TFlagScope() { Flag = false; }
  bool& Flag;
};

}  // namespace

void TControlPrivate::TakeWidgetFont() {
  const TFont* parentFont = nullptr;
  if (FParentFont && q->parentWidget())
    parentFont = q->parentWidget()->property("Font").value<TFont*>();
  const bool recolour = parentFont && parentFont != &FFont && parentFont->Color() != FFont.Color();
  if (FFont.HoldsQFont(q->font()) && !recolour) return;
  const TFlagScope taking(FTakingFont);
  FFont.SetQFont(q->font());
  if (recolour) FFont.SetColor(parentFont->Color());
}

void TControlPrivate::ApplyOwnFont() {
  // What the fields say is the control's own; what they cannot say (the
  // hinting, say) Qt still inherits.
  constexpr auto kFace = QFont::FamilyResolved | QFont::FamiliesResolved | QFont::SizeResolved |
                         QFont::WeightResolved | QFont::StyleResolved | QFont::UnderlineResolved |
                         QFont::StrikeOutResolved;
  QFont own = FFont.ToQFont();
  own.setResolveMask(own.resolveMask() | kFace);
  {
    const TFlagScope taking(FTakingFont);
    q->setFont(own);
  }
  TakeWidgetFont();
}

TFont* TControl::Font() {
  d->TakeWidgetFont();
  return &d->FFont;
}

void TControl::SetParentFont(bool v) {
  if (v == d->FParentFont) return;
  if (!v) {
    // The font shown now stays, as the control's own.
    d->TakeWidgetFont();
    d->FParentFont = false;
    d->ApplyOwnFont();
    return;
  }
  d->FParentFont = true;
  {
    const TFlagScope taking(d->FTakingFont);
    setFont(QFont());
  }
  d->TakeWidgetFont();
  FontChanged();
}

void TControl::changeEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::FontChange:
      if (!d->FTakingFont) {
        // QWidget::setFont makes the font the control's own, as setting
        // Font does; setFont(QFont()) gives it back to the parent.
        d->FParentFont = !testAttribute(Qt::WA_SetFont);
        FontChanged();
      }
      break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange: Invalidate(); break;
    default: break;
  }
  QWidget::changeEvent(e);
}

std::intptr_t TControl::Perform(std::uint32_t msg, std::intptr_t wparam, std::intptr_t lparam) {
  TMessage m{msg, wparam, lparam, 0};
  WndProc(m);
  return m.Result;
}

TPoint MousePoint(const TMessage& message) {
  if (&message == gMouseMessage.Message) return {gMouseMessage.Point.x(), gMouseMessage.Point.y()};
  return {static_cast<std::int16_t>(message.LParam & 0xFFFF),
          static_cast<std::int16_t>((message.LParam >> 16) & 0xFFFF)};
}

void TControlPrivate::PerformMouse(std::uint32_t msg, const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  TMessage message{msg, static_cast<std::intptr_t>(ShiftOf(event)), PackPoint(p), 0};
  // Kept while the message is handled; a press that a handler causes in
  // turn has its own, and this one is back after it.
  struct TScope {
    TMouseMessage Outer;
    ~TScope() { gMouseMessage = Outer; }
  } scope{std::exchange(gMouseMessage, {&message, p})};
  q->WndProc(message);
}

void TControl::WndProc(TMessage& message) {
  // A left press or double click: WParam holds the shift state.
  const auto shift = static_cast<TShiftState>(message.WParam);
  switch (message.Msg) {
    case WM_LBUTTONDOWN: {
      const TPoint p = MousePoint(message);
      RaiseMouseDown(mbLeft, shift, p.X, p.Y);
      break;
    }
    case WM_LBUTTONDBLCLK: Raise(d->FOnDblClick); break;
    default: break;
  }
}

void TControl::Click() {
  Raise(d->FOnClick);
  if (!IsDestroying()) emit clicked();
}

void TControl::Notification(QObject* component, TOperation operation) {
  (void)component;
  (void)operation;
}

void TControl::FreeNotification(QObject* component) {
  auto& watched = d->FWatched;
  const auto same = [component](const auto& w) { return w.first == component; };
  if (!component || std::any_of(watched.begin(), watched.end(), same)) return;
  const auto connection =
      QObject::connect(component, &QObject::destroyed, this, [this](QObject* gone) {
        RemoveFreeNotification(gone);
        Notification(gone, opRemove);
      });
  watched.emplace_back(component, connection);
}

void TControl::RemoveFreeNotification(QObject* component) {
  auto& watched = d->FWatched;
  const auto it = std::find_if(watched.begin(), watched.end(),
                               [component](const auto& w) { return w.first == component; });
  if (it == watched.end()) return;
  QObject::disconnect(it->second);
  watched.erase(it);
}

namespace {

bool Is32Bit(const QImage& image) {
  const auto f = image.format();
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
         f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

QImage* WholeRatioImage(QPaintDevice* device, int& k) {
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const double ratio = image->devicePixelRatio();
  k = static_cast<int>(ratio);
  if (!Is32Bit(*image) || k < 1 || k != ratio) return nullptr;
  return image;
}

void TControl::PaintTo(QImage& target, QPoint origin) {
  // A control paints within its own bounds, in its own coordinates: the
  // canvas gets a view of just the part of the image that holds the
  // control, placed at that part's corner, so that nothing it works out
  // (dots, cells, text, frames) lands beyond them and a part of a huge
  // control costs what the part holds.
  // The target and palette are set and the canvas locked while Paint runs;
  // system colours resolve through the control's own palette, which Qt
  // resolves from the parent's and the application's.
  struct TPaintScope {
    TCanvas& Canvas;
    TCanvasLock Lock;
    TPaintScope(TCanvas& canvas, QImage* target, TPoint origin, const QPalette& palette)
        : Canvas(canvas), Lock(canvas) {
      Canvas.SetTarget(target, origin);
      Canvas.SetPalette(palette);
    }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;
    ~TPaintScope() {
      Canvas.SetTarget(nullptr);
      Canvas.SetPalette(std::nullopt);
    }
  };
  // An image with a device pixel ratio holds the control at that ratio:
  // its size in logical pixels is what the canvas maps onto it, and the
  // view of a part starts at that part's device edges.
  const double ratio = SaneRatio(target.devicePixelRatio());
  const auto logical = [&](int from, int pixels) {
    // (Held so that the rectangle's far edge stays an int.)
    return static_cast<int>(
        std::min({LogicalSpan(from, pixels, ratio), static_cast<long long>(INT_MAX) - from,
                  static_cast<long long>(INT_MAX)}));
  };
  const QSize size(logical(origin.x(), target.width()), logical(origin.y(), target.height()));
  const QRect part = QRect(origin, size) & rect();
  if (!Is32Bit(target) || (part.topLeft() == origin && part.size() == size)) {
    const TPaintScope scope(d->FCanvas, &target, {origin.x(), origin.y()}, palette());
    Paint();
    return;
  }
  if (part.isEmpty()) return;
  const auto device = [&](int x, int from) {
    return DeviceEdge(x, ratio) - DeviceEdge(from, ratio);
  };
  const long long left = device(part.left(), origin.x()), top = device(part.top(), origin.y());
  const long long right =
      std::min<long long>(device(part.left() + part.width(), origin.x()), target.width());
  const long long bottom =
      std::min<long long>(device(part.top() + part.height(), origin.y()), target.height());
  if (right <= left || bottom <= top) return;
  uchar* corner = target.bits() + static_cast<qsizetype>(top) * target.bytesPerLine() + left * 4;
  QImage view(corner, static_cast<int>(right - left), static_cast<int>(bottom - top),
              target.bytesPerLine(), target.format());
  view.setDevicePixelRatio(ratio);
  const TPaintScope scope(d->FCanvas, &view, {part.left(), part.top()}, palette());
  Paint();
}

QImage TControl::DirectTarget(const QRect& part) {
  // Qt paints a widget into an image of the window (or of whatever
  // QWidget::render was given) at an offset. When the part asked for is
  // one rectangle inside that image and the image is one of ours, an opaque
  // control can paint there itself, through an image over that very
  // memory, and no copy of its picture is made.
  // A fractional ratio puts controls between device pixels, and those
  // paint through a picture.
  QPoint offset;
  int k = 1;
  QImage* image = WholeRatioImage(redirected(&offset), k);
  if (!image) return {};
  const QRect logical = part.translated(-offset);
  const QRect where(logical.topLeft() * k, logical.size() * k);
  if (!image->rect().contains(where)) return {};
  uchar* corner =
      image->bits() + static_cast<qsizetype>(where.y()) * image->bytesPerLine() + where.x() * 4;
  QImage view(corner, where.width(), where.height(), image->bytesPerLine(), image->format());
  view.setDevicePixelRatio(k);
  return view;
}

namespace {
int gPaintFailures = 0;
}  // namespace

int TControl::PaintFailures() { return gPaintFailures; }

void TControlPrivate::PaintFailed(const char* why, const QRect& part) {
  // Qt left the part to this control alone: it shows the window's colour
  // rather than whatever the window's image held there.
  if (q->testAttribute(Qt::WA_OpaquePaintEvent)) QPainter(q).fillRect(part, q->palette().window());
  ++gPaintFailures;
  if (FPaintFailureReported) return;
  FPaintFailureReported = true;
  qWarning("%s %s (%d x %d) not painted: %s", q->metaObject()->className(),
           qUtf8Printable(q->objectName()), q->width(), q->height(), why);
}

void TControl::paintEvent(QPaintEvent* event) {
  // Only what shows is painted: the part of the control Qt asks for, which
  // it has already cut to the window, however large the control is. An
  // opaque control covers its whole client area: it paints straight into
  // the window's image where it can, else into a picture of its own that is
  // copied as it is and needs no clearing between paints (a new one is
  // cleared once, so that nothing undefined can show). Any other control
  // leaves pixels see-through where it paints nothing, so that a
  // transparent control shows its parent; its picture is blended.
  const QRect part = event->region().boundingRect() & rect();
  if (part.isEmpty()) return;
  try {
    const bool opaque = d->FControlStyle & csOpaque;
    const double ratio = PaintRatio();
    if (opaque && event->region().rectCount() == 1) {
      QImage direct = DirectTarget(part);
      if (!direct.isNull()) {
        PaintTo(direct, part.topLeft());
        return;
      }
    }
    PaintThroughBuffer(part, ratio, opaque);
  } catch (const std::exception& e) {
    // Nothing may leave a paint event: Qt cannot carry it on.
    d->FCanvas.SetTarget(nullptr);
    d->PaintFailed(e.what(), part);
  }
}

void TControl::SetControlStyle(TControlStyle s) {
  d->FControlStyle = s;
  PaintsEveryPixelChanged();
}

void TControl::PaintsEveryPixelChanged() {
  setAttribute(Qt::WA_OpaquePaintEvent, PaintsEveryPixel());
}

double TControl::PaintRatio() const {
  // What Qt paints into: the window's image on screen, or whatever
  // QWidget::render or grab was given, with its own ratio.
  QPoint offset;
  if (const QPaintDevice* device = redirected(&offset))
    return SaneRatio(device->devicePixelRatioF());
  return SaneRatio(devicePixelRatioF());
}

void TControl::PaintThroughBuffer(const QRect& part, double ratio, bool opaque) {
  // The part's device pixels, from its device edges counted from the
  // control's corner, so that parts painted one by one meet exactly (at
  // ratio 1, the part itself).
  const long long left = DeviceEdge(part.left(), ratio), top = DeviceEdge(part.top(), ratio);
  const long long w = DeviceEdge(part.left() + part.width(), ratio) - left;
  const long long h = DeviceEdge(part.top() + part.height(), ratio) - top;
  const QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
  const QSize size(static_cast<int>(std::min<long long>(w, INT_MAX)),
                   static_cast<int>(std::min<long long>(h, INT_MAX)));
  QImage& buffer = d->FBuffer;
  if (buffer.size() != size || buffer.format() != format || buffer.devicePixelRatio() != ratio) {
    buffer = QImage(size, format);
    if (buffer.isNull()) {
      d->PaintFailed("no memory for its picture", part);
      return;
    }
    buffer.setDevicePixelRatio(ratio);
    buffer.fill(opaque ? ColorToPixel(clBtnFace, palette()) : 0u);
  } else if (!opaque) {
    buffer.fill(0u);
  }
  PaintTo(buffer, part.topLeft());
  QPainter painter(this);
  if (opaque) painter.setCompositionMode(QPainter::CompositionMode_Source);
  // Placed at its device corner: Qt maps the logical point back to it and
  // copies the picture pixel for pixel.
  painter.drawImage(QPointF(static_cast<qreal>(left) / ratio, static_cast<qreal>(top) / ratio),
                    buffer);
}

void TControl::enterEvent(QEnterEvent*) { Perform(CM_MOUSEENTER); }
void TControl::leaveEvent(QEvent*) { Perform(CM_MOUSELEAVE); }
void TControl::resizeEvent(QResizeEvent*) {
  Perform(WM_SIZE, 0, (static_cast<std::intptr_t>(height() & 0xFFFF) << 16) | (width() & 0xFFFF));
}

void TControl::mousePressEvent(QMouseEvent* e) {
  // The left button goes through WM_LBUTTONDOWN, whose inherited handling
  // raises OnMouseDown, so a control that acts on the message (the edit
  // takes the focus) does so after the event, as on the desktop platform.
  if (e->button() == Qt::LeftButton) {
    d->PerformMouse(WM_LBUTTONDOWN, e);
  } else if (auto b = ButtonOf(e)) {
    const QPoint p = e->position().toPoint();
    RaiseMouseDown(*b, ShiftOf(e), p.x(), p.y());
  }
}

void TControl::mouseReleaseEvent(QMouseEvent* e) {
  if (auto b = ButtonOf(e); b && d->FOnMouseUp && !IsDestroying()) {
    const QPoint p = e->position().toPoint();
    d->FOnMouseUp(this, *b, ShiftOf(e), p.x(), p.y());
  }
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Click();
}

void TControl::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) d->PerformMouse(WM_LBUTTONDBLCLK, e);
}

void TControl::RaiseMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (d->FOnMouseDown && !IsDestroying()) d->FOnMouseDown(this, button, shift, x, y);
}

void TControl::mouseMoveEvent(QMouseEvent* e) {
  if (d->FOnMouseMove) {
    const QPoint p = e->position().toPoint();
    d->FOnMouseMove(this, ShiftOf(e), p.x(), p.y());
  }
}

TGraphicControl::TGraphicControl(QWidget* parent) : TControl(parent) { SetFocusKind(fkNone); }

TCustomControl::TCustomControl(QWidget* parent)
    : TControl(parent), d(std::make_unique<TCustomControlPrivate>(this)) {
  SetFocusKind(fkClick);
}

TCustomControl::~TCustomControl() = default;

const std::string& TCustomControl::CompositionString() const { return d->FComposition; }
const TNotifyEvent& TCustomControl::OnEnter() const { return d->FOnEnter; }
void TCustomControl::SetOnEnter(const TNotifyEvent& v) { d->FOnEnter = v; }
const TNotifyEvent& TCustomControl::OnExit() const { return d->FOnExit; }
void TCustomControl::SetOnExit(const TNotifyEvent& v) { d->FOnExit = v; }
const TKeyEvent& TCustomControl::OnKeyDown() const { return d->FOnKeyDown; }
void TCustomControl::SetOnKeyDown(const TKeyEvent& v) { d->FOnKeyDown = v; }
const TKeyEvent& TCustomControl::OnKeyUp() const { return d->FOnKeyUp; }
void TCustomControl::SetOnKeyUp(const TKeyEvent& v) { d->FOnKeyUp = v; }
const TKeyPressEvent& TCustomControl::OnKeyPress() const { return d->FOnKeyPress; }
void TCustomControl::SetOnKeyPress(const TKeyPressEvent& v) { d->FOnKeyPress = v; }

void TCustomControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CHAR: {
      char key = static_cast<char>(message.WParam & 0xFF);
      KeyPress(key);
      break;
    }
    case WM_SETFOCUS: Raise(d->FOnEnter); break;
    case WM_KILLFOCUS: Raise(d->FOnExit); break;
    default: TControl::WndProc(message); break;
  }
}

void TCustomControl::KeyPress(char& key) {
  if (d->FOnKeyPress && !IsDestroying()) d->FOnKeyPress(this, key);
}

void TCustomControlPrivate::RaiseKey(const TKeyEvent& handler, const QKeyEvent* event) {
  std::uint16_t key = VirtualKeyOf(event->key());
  if (handler && key != 0 && !q->IsDestroying()) handler(q, key, ShiftOf(event));
}

bool TCustomControl::KeyCommand(const QKeyEvent&) { return false; }

void TCustomControl::keyPressEvent(QKeyEvent* e) {
  d->TellPendingFocus();  // should a filter have eaten the click's press
  d->RaiseKey(d->FOnKeyDown, e);
  if (KeyCommand(*e)) return;
  QString text;
  switch (e->key()) {
    case Qt::Key_Backspace: text = QStringLiteral("\b"); break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: text = QStringLiteral("\t"); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: text = QStringLiteral("\r"); break;
    case Qt::Key_Escape: text = QStringLiteral("\x1b"); break;
    default:
      // Alt with a key is a menu's shortcut, not typing; AltGr is not Alt.
      if (!(e->modifiers() & Qt::AltModifier) || (e->modifiers() & Qt::ControlModifier))
        text = e->text();
      break;
  }
  if (text.isEmpty()) {
    QWidget::keyPressEvent(e);  // not ours: the parent may want it
    return;
  }
  // ASCII is typed byte by byte. A character beyond it is one the keyboard's
  // input method made (an accented letter, a Hangul syllable): it arrives
  // whole, as a finished input-method character, never as loose bytes.
  for (const char32_t c : text.toUcs4()) {
    if (c < 0x80)
      Perform(WM_CHAR, static_cast<std::intptr_t>(c));
    else
      Perform(WM_IME_CHAR, static_cast<std::intptr_t>(c));
  }
}

void TCustomControl::keyReleaseEvent(QKeyEvent* e) {
  d->RaiseKey(d->FOnKeyUp, e);
  QWidget::keyReleaseEvent(e);
}

void TCustomControl::focusInEvent(QFocusEvent* e) {
  // A click's focus arrives before its press: it is told after the press.
  if (e->reason() == Qt::MouseFocusReason) {
    d->FFocusPending = true;
    return;
  }
  d->FFocusPending = false;
  Perform(WM_SETFOCUS);
}

void TCustomControl::focusOutEvent(QFocusEvent*) {
  // A focus never told is taken away untold.
  if (std::exchange(d->FFocusPending, false)) return;
  Perform(WM_KILLFOCUS);
}

void TCustomControlPrivate::TellPendingFocus() {
  if (std::exchange(FFocusPending, false) && q->hasFocus()) q->Perform(WM_SETFOCUS);
}

void TCustomControl::mousePressEvent(QMouseEvent* e) {
  TControl::mousePressEvent(e);
  d->TellPendingFocus();
}

void TCustomControl::mouseDoubleClickEvent(QMouseEvent* e) {
  TControl::mouseDoubleClickEvent(e);
  d->TellPendingFocus();
}

void TCustomControl::inputMethodEvent(QInputMethodEvent* e) {
  std::string& composition = d->FComposition;
  const bool composing = !composition.empty();
  const QString commit = e->commitString();
  const std::string preedit = e->preeditString().toStdString();
  if (!commit.isEmpty()) {
    // The finished characters take the place of what was being composed.
    composition.clear();
    for (const char32_t c : commit.toUcs4()) Perform(WM_IME_CHAR, static_cast<std::intptr_t>(c));
  }
  if (!preedit.empty()) {
    if (!composing) Perform(WM_IME_STARTCOMPOSITION);
    composition = preedit;
    Perform(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
  } else if (composing) {
    // Given up without a result: the empty string takes the preview away.
    composition.clear();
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

}  // namespace gx
