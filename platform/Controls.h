// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Control bases as QWidgets: control-style flags, ParentColor, designer
// state, Invalidate, WndProc fed from Qt events (mouse, keyboard, focus and
// input method), Perform and free notification; placement on the parent
// (Align, Anchors, Constraints) and the mouse cursor. Their state is in
// Controls_p.h; the code is the shell's (Controls.cpp), the placement's
// (Placement.cpp), the paint pipeline's (ControlPaint.cpp), the font's
// (ControlFont.cpp) and the input's (ControlInput.cpp).
#include <GXControls/gxplatform_export.h>
#include "Canvas.h"
#include "Persistent.h"
#include "Types.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

class TControlPrivate;
class TCustomControlPrivate;

struct GXPLATFORM_EXPORT TMessage {
  std::uint32_t Msg = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

// The controls set these as the desktop platform's controls do, and code
// may read them through ControlStyle(); only csOpaque changes anything here
// (PaintsEveryPixel). Qt already captures the mouse on a press, sends clicks
// and double clicks to every widget and can render any widget, so the other
// four are kept for the code that reads them, not acted on.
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
// A typed character before the control applies it; a handler may change it,
// and 0 makes it a character that changes nothing.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
// A key going down or up, as a virtual key code (VirtualKeyOf).
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;

// The platform's virtual key code of a Qt key: letters and digits are their
// upper-case character, the editing and movement keys their usual codes; 0
// for a key without one.
GXPLATFORM_EXPORT std::uint16_t VirtualKeyOf(int qtKey);

// How a control takes the keyboard focus: not at all (fkNone), or on a click
// and, while TabStop is set, through Tab (fkClick: Qt's ClickFocus, or
// StrongFocus with TabStop). Nothing takes it on a designer's form.
enum TFocusKind : std::uint8_t { fkNone, fkClick };

// The mouse cursor over a control, by the platform's numbers: crDefault
// leaves the choice to the parent, the negative ones are the stock shapes.
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// Names of cursors as stored forms write them ("crHandPoint").
GXPLATFORM_EXPORT std::optional<TCursor> IdentToCursor(std::string_view ident);
GXPLATFORM_EXPORT std::optional<std::string> CursorToIdent(TCursor cursor);
// Qt's shape for a stock cursor; nothing for crDefault and for numbers
// without a stock shape, which show the parent's cursor.
GXPLATFORM_EXPORT std::optional<Qt::CursorShape> CursorShapeOf(TCursor cursor);

// A component a stored form names, kept by its name only: a control's
// Action (there are no action lists here, so nothing is looked up).
struct GXPLATFORM_EXPORT TComponentName {
  std::string Name;
  friend bool operator==(const TComponentName&, const TComponentName&) = default;
};

// Bounds on a control's size; 0 is no bound. A maximum set below the
// minimum lowers the minimum, a minimum set above the maximum raises the
// maximum; negative values are ignored.
class GXPLATFORM_EXPORT TSizeConstraints : public TPersistent {
  Q_OBJECT
  Q_CLASSINFO("Default.MaxHeight", "0")
  Q_CLASSINFO("Default.MaxWidth", "0")
  Q_CLASSINFO("Default.MinHeight", "0")
  Q_CLASSINFO("Default.MinWidth", "0")
  Q_PROPERTY(int MaxHeight READ MaxHeight WRITE SetMaxHeight)
  Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
  Q_PROPERTY(int MinHeight READ MinHeight WRITE SetMinHeight)
  Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
 public:
  explicit TSizeConstraints(QObject* parent = nullptr) : TPersistent(parent) {}

  // Fired once per change, after every value it touched is in.
  TNotifyEvent OnChange;

  int MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int v);
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int v);
  int MinHeight() const { return FMinHeight; }
  void SetMinHeight(int v);
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int v);
  void Assign(const TPersistent* Source) override;

 private:
  void Changed() { CallHandler(OnChange, this); }
  int FMaxHeight = 0;
  int FMaxWidth = 0;
  int FMinHeight = 0;
  int FMinWidth = 0;
};

// Places the controls on `parent` for its present size: the aligned ones
// against its edges (alTop, then alBottom, alLeft, alRight, alClient in the
// band left over), the anchored ones at their distances to its edges.
// Controls place their parents themselves when a parent resizes or an
// aligned control changes; a parent with a Qt layout is left to the layout.
// `trigger` is the aligned control that changed: the others of its kind
// are ordered around it by their places (at the same place, it stays
// nearest the top or left edge and furthest from the bottom or right one).
class TControl;
GXPLATFORM_EXPORT void AlignControls(QWidget* parent, TControl* trigger = nullptr);

// The image Qt paints a widget into (what QWidget::redirected gives) when it
// is a 32-bit image at a whole device pixel ratio, with that ratio in `k`;
// there a logical pixel is a k x k block from k times its corner, and a
// widget may write its pixels itself. Null for anything else.
GXPLATFORM_EXPORT QImage* WholeRatioImage(QPaintDevice* device, int& k);

// Qt keeps a widget's right and bottom edges as 32-bit values: a position
// is held to where the edges of the largest widget Qt allows still fit.
inline int ClampControlPosition(int v) {
  constexpr int kLimit = std::numeric_limits<int>::max() - QWIDGETSIZE_MAX;
  return std::clamp(v, -kLimit, kLimit);
}

class GXPLATFORM_EXPORT TControl : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Left READ Left WRITE SetLeft DESIGNABLE false)
  Q_PROPERTY(int Top READ Top WRITE SetTop DESIGNABLE false)
  Q_PROPERTY(int Width READ Width WRITE SetWidth DESIGNABLE false)
  Q_PROPERTY(int Height READ Height WRITE SetHeight DESIGNABLE false)
 public:
  explicit TControl(QWidget* parent = nullptr);
  ~TControl() override;

  int Left() const { return x(); }
  void SetLeft(int v) { SetBounds(v, y(), width(), height()); }
  int Top() const { return y(); }
  void SetTop(int v) { SetBounds(x(), v, width(), height()); }
  int Width() const { return width(); }
  void SetWidth(int v) { SetBounds(x(), y(), v, height()); }
  int Height() const { return height(); }
  void SetHeight(int v) { SetBounds(x(), y(), width(), v); }
  // Positions are held by ClampControlPosition and sizes to Qt's minimum and
  // maximum (below 0 is 0), so the far edges Qt keeps as ints never wrap,
  // whatever order the values arrive in.
  void SetBounds(int l, int t, int w, int h);
  TRect ClientRect() const { return TRect{0, 0, width(), height()}; }

  TControlStyle ControlStyle() const;
  void SetControlStyle(TControlStyle s);
  TComponentState ComponentState() const;
  // On a designer's form a control takes no focus.
  void SetDesigning(bool designing);
  bool Designing() const;
  // A control's destructor calls Destroying first: from then on it requests
  // no repaints and raises no events.
  void Destroying();
  bool IsDestroying() const;
  // A stored form sets every value of a control between these two; Loaded
  // runs at the end, when all of them are in.
  void BeginLoading();
  // Runs Loaded, then takes the control's place on its parent: its anchors
  // measured from where the form put it, its parent's aligned controls
  // placed again when it is one of them. A stored form ends the loading of
  // all its controls together, and each parent places them once.
  void EndLoading();
  bool IsLoading() const;

  bool Visible() const { return !isHidden(); }
  // An aligned control shown or hidden makes its parent place its aligned
  // controls again.
  void SetVisible(bool v);

  // Placement on the parent (see AlignControls). An aligned control keeps
  // its own height against the top or bottom edge, its own width against
  // the left or right one; anchors apply only while Align is alNone.
  TAlign Align() const;
  void SetAlign(TAlign v);
  TAnchors Anchors() const;
  void SetAnchors(TAnchors v);
  // Bounds on the size, applied at once and by every later SetBounds.
  TSizeConstraints* Constraints();
  void SetConstraints(const TSizeConstraints* v);
  // The mouse cursor over the control (CursorShapeOf).
  TCursor Cursor() const;
  void SetCursor(TCursor v);
  // Kept for stored forms: there is no drag and drop here.
  TCursor DragCursor() const;
  void SetDragCursor(TCursor v);
  // Kept for stored forms by name: there are no action lists here.
  const TComponentName& Action() const;
  void SetAction(const TComponentName& v);
  bool ParentColor() const;
  void SetParentColor(bool v);
  bool ParentShowHint() const;
  void SetParentShowHint(bool v);
  bool ShowHint() const;
  void SetShowHint(bool v);
  // Kept for code written against the desktop platform: every control here
  // already paints through a buffer of its own, so nothing flickers.
  bool DoubleBuffered() const;
  void SetDoubleBuffered(bool v);
  int TabOrder() const;
  void SetTabOrder(int v);
  // Whether the Tab key moves the focus here (windowed controls only).
  bool TabStop() const;
  void SetTabStop(bool v);
  // The control's own enabled state, QWidget::setEnabled's: a control
  // inside a disabled parent keeps it, and shows its disabled look while
  // isEnabled() is false for either reason.
  bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
  void SetEnabled(bool v);
  void SetFocus() { setFocus(Qt::OtherFocusReason); }

  // The control's text font: always the widget's font(), which Qt
  // inherits from the parent and the application while ParentFont is set
  // (the colour then follows a parent publishing Font, a form). Changing it
  // through this getter, or QWidget::setFont, makes it the control's own and
  // clears ParentFont; setting ParentFont again, or setFont(QFont()), hands
  // it back to the parent.
  TFont* Font();
  // The same font for const code (a Qt-style getter, a size hint), taken
  // from the widget as the other Font takes it.
  const TFont* Font() const;
  void SetFont(const TFont* v) { Font()->Assign(v); }
  bool ParentFont() const;
  void SetParentFont(bool v);

  const TNotifyEvent& OnClick() const;
  void SetOnClick(const TNotifyEvent& v);
  const TNotifyEvent& OnDblClick() const;
  void SetOnDblClick(const TNotifyEvent& v);
  // The point is the control's own, whole: a press far out on a wide
  // control is not cut to 16 bits as the platform's messages pack it.
  const TMouseEvent& OnMouseDown() const;
  void SetOnMouseDown(const TMouseEvent& v);
  const TMouseEvent& OnMouseUp() const;
  void SetOnMouseUp(const TMouseEvent& v);
  const TMouseMoveEvent& OnMouseMove() const;
  void SetOnMouseMove(const TMouseMoveEvent& v);

  // Requests a repaint.
  void Invalidate();
  // Requests a repaint of a part of the control, in its own coordinates:
  // what a change touches, so that the rest is not painted again. The
  // part is cut to the control; an empty one asks for nothing.
  void InvalidateRect(const TRect& part);

  // Paints the control into `target` (a 32-bit image) through the
  // control's canvas, with the control's point `origin` at the image's
  // top-left corner (by default the control's own corner). Only the pixels
  // within the control's bounds are touched: the rest of the image keeps
  // what it held.
  void PaintTo(QImage& target, QPoint origin = {});
  // How many times, in this process, a control could not paint in a paint
  // event (no memory for its picture, or an error while painting): each
  // such control is left out and warned of once, so a program that saves
  // pictures can refuse to call one with a missing control a success.
  static int PaintFailures();
  // The canvas Paint draws on; it has a target only while painting.
  TCanvas& Canvas();

  virtual void Notification(QObject* component, TOperation operation);
  // Asks to learn, through Notification with opRemove, when `component` is
  // destroyed. Asking again for the same component changes nothing.
  void FreeNotification(QObject* component);
  void RemoveFreeNotification(QObject* component);

 protected:
  // A message handed to WndProc, whose result it returns. The message
  // numbers are private to the library (Messages.h), so an application has
  // nothing to send; the controls send their own, and Qt's events arrive
  // as messages.
  std::intptr_t Perform(std::uint32_t msg, std::intptr_t wparam = 0, std::intptr_t lparam = 0);
  virtual void WndProc(TMessage& message);
  virtual void Paint() {}
  // Whether Paint writes every pixel of the control. Qt is told so
  // (WA_OpaquePaintEvent) and leaves out what the control covers when the
  // parent paints on screen. An opaque control does, unless it says
  // otherwise: one that leaves some pixels showing its parent (a cut
  // corner) answers false, and calls PaintsEveryPixelChanged when that
  // changes.
  virtual bool PaintsEveryPixel() const { return ControlStyle() & csOpaque; }
  void PaintsEveryPixelChanged();
  // Sets or clears csOpaque (which calls PaintsEveryPixelChanged) and
  // repaints: the Transparent property of the controls that have one.
  // Setting what the style holds already changes nothing.
  void SetOpaque(bool opaque);
  virtual void Loaded() {}
  // A left click released over the control; fires OnClick and clicked().
  virtual void Click();
  // Called after the font changed, by any route.
  virtual void FontChanged() { Invalidate(); }
  // Fires an event with the control as sender, unless it is being destroyed.
  void Raise(const TNotifyEvent& event) {
    if (!IsDestroying()) CallHandler(event, this);
  }
  void SetFocusKind(TFocusKind kind);
  // Fires OnMouseDown, unless the control is being destroyed.
  void RaiseMouseDown(TMouseButton button, TShiftState shift, int x, int y);

  void paintEvent(QPaintEvent* event) override;
  // The part of the image Qt paints this control into that holds `part` of
  // the control, when the control may paint there directly; a null image
  // otherwise.
  QImage DirectTarget(const QRect& part);
  // The device pixel ratio of what Qt paints the control into now.
  double PaintRatio() const;
  // The part's device pixels painted into a picture of the control's own
  // at that ratio, which is copied to the same pixels: the paint of an
  // opaque control that cannot paint straight into Qt's image, and of
  // every other.
  void PaintThroughBuffer(const QRect& part, double ratio, bool opaque);
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  // A change of palette, font or enabled state repaints; a font change
  // goes through FontChanged.
  void changeEvent(QEvent* event) override;
  // Watches the parent's resizes while the control aligns or anchors itself.
  bool eventFilter(QObject* watched, QEvent* event) override;

 Q_SIGNALS:
  // A left click released over the control, beside OnClick.
  void clicked();

 private:
  friend class gx::TControlPrivate;
  const std::unique_ptr<gx::TControlPrivate> d;
};

// A windowless control: no focus, painted on its parent's surface.
class GXPLATFORM_EXPORT TGraphicControl : public TControl {
  Q_OBJECT
 public:
  explicit TGraphicControl(QWidget* parent = nullptr);
};

// A windowed control: takes the focus on a click. Keyboard, focus and input
// method events arrive as messages: each byte of a key's typed text as
// WM_CHAR (Backspace 8, Tab 9, Enter 13, Escape 27), WM_SETFOCUS and
// WM_KILLFOCUS, the input method's finished characters as WM_IME_CHAR (one
// code point each) and its composition string as WM_IME_COMPOSITION with
// GCS_COMPSTR, bracketed by WM_IME_STARTCOMPOSITION and
// WM_IME_ENDCOMPOSITION. The inherited handling of WM_CHAR raises
// OnKeyPress, of WM_SETFOCUS OnEnter and of WM_KILLFOCUS OnExit.
class GXPLATFORM_EXPORT TCustomControl : public TControl {
  Q_OBJECT
 public:
  explicit TCustomControl(QWidget* parent = nullptr);
  ~TCustomControl() override;

  // The composition string of the input method, as UTF-8: what it shows
  // while it builds a character, empty when nothing is being composed.
  const std::string& CompositionString() const;

  const TNotifyEvent& OnEnter() const;
  void SetOnEnter(const TNotifyEvent& v);
  const TNotifyEvent& OnExit() const;
  void SetOnExit(const TNotifyEvent& v);
  const TKeyEvent& OnKeyDown() const;
  void SetOnKeyDown(const TKeyEvent& v);
  const TKeyEvent& OnKeyUp() const;
  void SetOnKeyUp(const TKeyEvent& v);
  const TKeyPressEvent& OnKeyPress() const;
  void SetOnKeyPress(const TKeyPressEvent& v);

 protected:
  void WndProc(TMessage& message) override;
  // Raises OnKeyPress, unless the control is being destroyed.
  virtual void KeyPress(char& key);
  // A key that is a command of the control rather than typing (the
  // clipboard's keys in an edit box), after OnKeyDown: true when the control
  // took it, which then types nothing.
  virtual bool KeyCommand(const QKeyEvent& event);

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  // The cursor rectangle is the caret's while the control holds it, so that
  // an input method shows its candidates there.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 private:
  friend class gx::TCustomControlPrivate;
  const std::unique_ptr<gx::TCustomControlPrivate> d;
};

}  // namespace gx
