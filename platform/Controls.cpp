#include "platform/Controls.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

TShiftState ShiftOf(const QMouseEvent* e) {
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

TControl::TControl(QWidget* parent) : QWidget(parent) {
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
  setGeometry(l, t, std::max(0, w), std::max(0, h));
}

void TControl::SetDesigning(bool designing) {
  if (designing)
    FComponentState |= csDesigning;
  else
    FComponentState &= ~static_cast<TComponentState>(csDesigning);
}

void TControl::SetTabStop(bool v) {
  FTabStop = v;
  if (focusPolicy() != Qt::NoFocus) setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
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

void TControl::PaintTo(QImage& target) {
  FCanvas.SetTarget(&target);
  Paint();
  FCanvas.SetTarget(nullptr);
}

void TControl::paintEvent(QPaintEvent*) {
  if (FBuffer.size() != size()) FBuffer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
  if (FBuffer.isNull()) return;
  // Pixels the control leaves unpainted stay see-through, so a transparent
  // control shows its parent.
  FBuffer.fill(0u);
  PaintTo(FBuffer);
  QPainter(this).drawImage(0, 0, FBuffer);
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

TGraphicControl::TGraphicControl(QWidget* parent) : TControl(parent) {
  setFocusPolicy(Qt::NoFocus);
}

TCustomControl::TCustomControl(QWidget* parent) : TControl(parent) {
  setFocusPolicy(Qt::ClickFocus);
}
