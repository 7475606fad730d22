#pragma once
// Control bases as QWidgets: control-style flags, ParentColor, designer
// state, Invalidate, WndProc fed from Qt events, Perform and free
// notification.
#include "platform/Canvas.h"
#include "platform/Persistent.h"
#include "platform/Types.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

// Messages the controls handle; the values are the platform's message numbers.
enum : std::uint32_t {
  WM_SIZE = 0x0005,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F,
  WM_ERASEBKGND = 0x0014,
  WM_CHAR = 0x0102,
  WM_IME_STARTCOMPOSITION = 0x010D,
  WM_IME_ENDCOMPOSITION = 0x010E,
  WM_IME_COMPOSITION = 0x010F,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONDBLCLK = 0x0203,
  CM_MOUSEENTER = 0xB013,
  CM_MOUSELEAVE = 0xB014,
};

struct TMessage {
  std::uint32_t Msg = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

enum TControlStyleFlag : std::uint32_t {
  csCaptureMouse = 1u << 0,
  csClickEvents = 1u << 1,
  csOpaque = 1u << 2,
  csDoubleClicks = 1u << 3,
  csReplicatable = 1u << 4,
};
using TControlStyle = std::uint32_t;

enum TComponentStateFlag : std::uint32_t {
  csDesigning = 1u << 0,
  csLoading = 1u << 1,
  csDestroying = 1u << 2,
};
using TComponentState = std::uint32_t;

using TShiftState = std::uint32_t;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

class TControl : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Left READ Left WRITE SetLeft)
  Q_PROPERTY(int Top READ Top WRITE SetTop)
  Q_PROPERTY(int Width READ Width WRITE SetWidth)
  Q_PROPERTY(int Height READ Height WRITE SetHeight)
 public:
  explicit TControl(QWidget* parent = nullptr);
  ~TControl() override;

  int Left() const { return x(); }
  void SetLeft(int v) { move(v, y()); }
  int Top() const { return y(); }
  void SetTop(int v) { move(x(), v); }
  int Width() const { return width(); }
  void SetWidth(int v) { resize(std::max(0, v), height()); }
  int Height() const { return height(); }
  void SetHeight(int v) { resize(width(), std::max(0, v)); }
  void SetBounds(int l, int t, int w, int h);
  TRect ClientRect() const { return TRect{0, 0, width(), height()}; }

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle s) { FControlStyle = s; }
  TComponentState ComponentState() const { return FComponentState; }
  void SetDesigning(bool designing);
  bool Designing() const { return FComponentState & csDesigning; }
  // A control's destructor calls Destroying first: from then on it requests
  // no repaints and raises no events.
  void Destroying() { FComponentState |= csDestroying; }
  bool IsDestroying() const { return FComponentState & csDestroying; }
  // A stored form sets every value of a control between these two; Loaded
  // runs at the end, when all of them are in.
  void BeginLoading() { FComponentState |= csLoading; }
  void EndLoading() {
    FComponentState &= ~static_cast<TComponentState>(csLoading);
    Loaded();
  }
  bool IsLoading() const { return FComponentState & csLoading; }

  bool Visible() const { return !isHidden(); }
  void SetVisible(bool v) { setVisible(v); }
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v) { FParentColor = v; }
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool v) { FParentShowHint = v; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v) { FShowHint = v; }
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int v) { FTabOrder = v; }
  // Whether the Tab key moves the focus here (windowed controls only).
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool v);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);

  // The control's font. While ParentFont is set it follows the font of the
  // parent (a form or a control publishing Font); changing it through this
  // getter clears ParentFont.
  TFont* Font();
  void SetFont(const TFont* v) { Font()->Assign(v); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);

  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& v) { FOnClick = v; }
  const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(const TNotifyEvent& v) { FOnDblClick = v; }
  const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
  void SetOnMouseDown(const TMouseEvent& v) { FOnMouseDown = v; }
  const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
  void SetOnMouseUp(const TMouseEvent& v) { FOnMouseUp = v; }
  const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
  void SetOnMouseMove(const TMouseMoveEvent& v) { FOnMouseMove = v; }

  // Requests a repaint; the count of requests is there for tests and
  // diagnostics.
  void Invalidate() {
    if (IsDestroying()) return;
    ++FInvalidateCount;
    update();
  }
  int InvalidateCount() const { return FInvalidateCount; }
  std::intptr_t Perform(std::uint32_t msg, std::intptr_t wparam = 0, std::intptr_t lparam = 0);

  // Paints the control into `target` (a 32-bit image of at least the
  // control's size) through the control's canvas.
  void PaintTo(QImage& target);
  // The canvas Paint draws on; it has a target only while painting.
  TCanvas& Canvas() { return FCanvas; }

  virtual void Notification(QObject* component, TOperation operation);
  // Asks to learn, through Notification with opRemove, when `component` is
  // destroyed. Asking again for the same component changes nothing.
  void FreeNotification(QObject* component);
  void RemoveFreeNotification(QObject* component);

 protected:
  virtual void WndProc(TMessage& message);
  virtual void Paint() {}
  virtual void Loaded() {}
  // A left click released over the control; fires OnClick.
  virtual void Click() { Raise(FOnClick); }
  // Called after the font changed, by any route.
  virtual void FontChanged() { Invalidate(); }
  // Fires an event with the control as sender, unless it is being destroyed.
  void Raise(const TNotifyEvent& event) {
    if (!IsDestroying()) Fire(event, this);
  }

  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  TControlStyle FControlStyle = 0;
  TComponentState FComponentState = 0;
  bool FParentColor = false;
  bool FParentShowHint = true;
  bool FShowHint = false;
  bool FTabStop = false;
  bool FEnabled = true;
  bool FParentFont = true;
  int FTabOrder = -1;
  TFont FFont;
  TCanvas FCanvas;
  QImage FBuffer;
  std::vector<std::pair<QObject*, QMetaObject::Connection>> FWatched;
  int FInvalidateCount = 0;
  TNotifyEvent FOnClick;
  TNotifyEvent FOnDblClick;
  TMouseEvent FOnMouseDown;
  TMouseEvent FOnMouseUp;
  TMouseMoveEvent FOnMouseMove;
};

// A windowless control: no focus, painted on its parent's surface.
class TGraphicControl : public TControl {
  Q_OBJECT
 public:
  explicit TGraphicControl(QWidget* parent = nullptr);
};

// A windowed control: can take the focus.
class TCustomControl : public TControl {
  Q_OBJECT
 public:
  explicit TCustomControl(QWidget* parent = nullptr);
};
