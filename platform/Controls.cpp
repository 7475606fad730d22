#include "platform/Controls.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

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
  if (!component || std::find(FWatched.begin(), FWatched.end(), component) != FWatched.end())
    return;
  FWatched.push_back(component);
  QObject::connect(component, &QObject::destroyed, this, [this](QObject* gone) {
    FWatched.erase(std::remove(FWatched.begin(), FWatched.end(), gone), FWatched.end());
    Notification(gone, opRemove);
  });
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
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
    Fire(FOnClick, this);
}

void TControl::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    Perform(WM_LBUTTONDBLCLK, 0, PackPoint(e));
    Fire(FOnDblClick, this);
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
