// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The state of the control bases, and what the library, its tests,
// benchmarks and fuzzers reach of them: sending a control a message, the
// whole point of a mouse message, the count of repaint requests, and ending
// the loading of the controls of a stored form together.
#include <GXControls/gxplatform_export.h>
#include "Canvas.h"
#include "Canvas_p.h"
#include "Controls.h"
#include "MadeOnWrite.h"
#include "Types.h"

#include <QImage>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QKeyEvent;
class QMouseEvent;

namespace gx {

class TControlPrivate {
 public:
  explicit TControlPrivate(TControl* control) : q(control) {}

  static TControlPrivate* Get(TControl* q) { return q->d.get(); }
  static const TControlPrivate* Get(const TControl* q) { return q->d.get(); }

  // Hands a message to the control's WndProc, as the control itself does.
  static std::intptr_t Send(TControl& control, std::uint32_t msg, std::intptr_t wparam,
                            std::intptr_t lparam) {
    return control.Perform(msg, wparam, lparam);
  }

  // Ends the loading of controls a stored form set together, in the order
  // given (a parent before its children): each runs Loaded, then the
  // parents of the aligned ones place their controls once, in the order
  // their first aligned control comes, and the anchors are measured from
  // where that left each control. A control deleted on the way is passed
  // over.
  static void EndLoading(const std::vector<QPointer<TControl>>& controls);

  // A left press or double click from Qt, whose whole point MousePoint
  // gives while it is handled.
  void PerformMouse(std::uint32_t msg, const QMouseEvent* event);

  // Sets the bounds, held as SetBounds holds them, without measuring the
  // anchors again or asking the parent to place its controls; the
  // control's own controls are placed for its new size.
  void PlaceAt(std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h);
  // Takes the bounds and the parent's size the anchors keep to.
  void MeasureAnchors();
  // The bounds the anchors give for the parent's client size.
  void FollowAnchors(QSize parent);
  // Whether the control has anything to do when its parent resizes.
  bool FollowsParent() const;
  void WatchParent(QWidget* parent);
  void ConstraintsChanged();
  void RequestAlign();
  // FFont takes the widget's font (and a parent's font colour while
  // ParentFont is set), as no change of the control's own.
  void TakeWidgetFont();
  // The widget's font becomes FFont's, the control's own.
  void ApplyOwnFont();
  void PaintFailed(const char* why, const QRect& part);

  struct TAnchorOrigin {
    QRect Bounds;
    QSize Parent;
  };

  TControl* const q;
  TAlign FAlign = alNone;
  TAnchors FAnchors = akLeft | akTop;
  // Made on first use: most controls are never bounded.
  std::unique_ptr<TSizeConstraints> FConstraints;
  TCursor FCursor = crDefault;
  TCursor FDragCursor = crDrag;
  TControlStyle FControlStyle = 0;
  TComponentState FComponentState = 0;
  bool FParentColor = false;
  bool FParentShowHint = true;
  bool FShowHint = false;
  bool FDoubleBuffered = false;
  bool FTabStop = false;
  bool FParentFont = true;
  // Set while the control itself moves fonts between FFont and the widget.
  bool FTakingFont = false;
  TFocusKind FFocusKind = fkNone;
  int FTabOrder = -1;
  // Made when code first asks for the font (most controls only show their
  // parent's): until then the widget's font is all there is.
  std::unique_ptr<TFont> FFont;
  // Made when code asks for the canvas outside a paint, and from then on
  // painted with; a control that never does paints on a canvas lent for
  // the paint (ControlPaint.cpp), so that a form of many controls holds
  // a few canvases rather than one each.
  std::unique_ptr<TCanvas> FOwnCanvas;
  // The canvas of the paint running now, if any, and with a lent one the
  // font object lent beside it (PaintFont).
  TCanvas* FPaintCanvas = nullptr;
  TFont* FPaintFont = nullptr;
  // The texts the control's paints shaped lately, which a lent canvas
  // holds while it paints: a repaint finds them as on a canvas of its own.
  TRecentTexts FRecentTexts;
  bool FPaintFailureReported = false;
  // Requests for a repaint, for tests and diagnostics.
  int FInvalidateCount = 0;
  // While a test records them, the parts asked to be repainted since it
  // began (the whole control for Invalidate).
  bool FRecordInvalidated = false;
  QRegion FInvalidated;

  // What few controls are given: handlers, an action's name, components
  // to be told of. Made
  // when one is set; until then every handler reads as unassigned.
  struct TRare {
    // Measured only while the anchors are not the default ones, which keep
    // the control where it is: the only ones that read it.
    TAnchorOrigin FAnchorOrigin;
    TComponentName FAction;
    // The components the control asked to be told of the going of.
    std::vector<std::pair<QObject*, QMetaObject::Connection>> FWatched;
    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TMouseEvent FOnMouseDown;
    TMouseEvent FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;
  };
  const TRare& Rare() const { return FRare.Read(); }
  TRare& OwnRare() { return FRare.Own(); }
  TMadeOnWrite<TRare> FRare;

  // The font object, made with the widget's font on first use.
  TFont& Font();
};

class TCustomControlPrivate {
 public:
  explicit TCustomControlPrivate(TCustomControl* control) : q(control) {}

  static TCustomControlPrivate* Get(TCustomControl* q) { return q->d.get(); }
  static const TCustomControlPrivate* Get(const TCustomControl* q) { return q->d.get(); }

  void RaiseKey(const TKeyEvent& handler, const QKeyEvent* event);
  // Qt gives a clicked control the focus before the press reaches it; the
  // control is told of it (WM_SETFOCUS) after the press's own handling, so
  // OnMouseDown comes before OnEnter, as on the desktop platform.
  void TellPendingFocus();

  TCustomControl* const q;
  bool FFocusPending = false;

  // The keyboard and focus handlers and the input method's composition,
  // made when one is set or an input method composes.
  struct THandlers {
    std::string FComposition;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    TKeyEvent FOnKeyDown;
    TKeyEvent FOnKeyUp;
    TKeyPressEvent FOnKeyPress;
  };
  const THandlers& Handlers() const { return FHandlers.Read(); }
  THandlers& OwnHandlers() { return FHandlers.Own(); }
  TMadeOnWrite<THandlers> FHandlers;
};

// The canvas `control` paints on for as long as this lives, and Canvas()
// gives meanwhile: its own when code asked for one outside a paint, else
// one lent for the while, as a new canvas, with the control's recent texts
// (and PaintFont a font lent beside it). The paint holds one; code that
// measures for a control outside a paint (what a change repaints) holds
// one too, so that it makes no canvas of its own.
class GXPLATFORM_EXPORT TLentCanvas {
 public:
  explicit TLentCanvas(TControl& control);
  TLentCanvas(const TLentCanvas&) = delete;
  TLentCanvas& operator=(const TLentCanvas&) = delete;
  ~TLentCanvas();
  TCanvas& Canvas() const { return *FCanvas; }

 private:
  TControlPrivate& FControl;
  TCanvas* const FPrevious;
  TFont* const FPreviousFont;
  TCanvas* FCanvas = nullptr;
  TFont* FFont = nullptr;
  bool FLent = false;
};

// Lets go of what the paints' shared scratch pictures know of `control`,
// which is going.
void ForgetPaintScratch(const TControl* control);

// Sends `control` a message (the numbers are in Messages.h), as Qt's events
// do: tests, benchmarks and fuzzers reach WndProc through this.
inline std::intptr_t SendMessage(TControl& control, std::uint32_t msg, std::intptr_t wparam = 0,
                                 std::intptr_t lparam = 0) {
  return TControlPrivate::Send(control, msg, wparam, lparam);
}

// The point of a left press or double click (WM_LBUTTONDOWN,
// WM_LBUTTONDBLCLK). The message has room for 16 bits of each coordinate,
// the low and the next half of LParam, as the desktop platform packs it:
// while the message made from Qt's mouse event is handled, this is the
// event's whole point; for a message sent otherwise, the halves it carries.
GXPLATFORM_EXPORT TPoint MousePoint(const TMessage& message);

// How many times the control asked for a repaint.
inline int InvalidateCount(const TControl& control) {
  return TControlPrivate::Get(&control)->FInvalidateCount;
}

// Starts recording the parts `control` asks to be repainted, afresh.
inline void RecordInvalidated(TControl& control) {
  TControlPrivate* p = TControlPrivate::Get(&control);
  p->FRecordInvalidated = true;
  p->FInvalidated = QRegion();
}

// What `control` asked to be repainted since RecordInvalidated.
inline QRegion Invalidated(const TControl& control) {
  return TControlPrivate::Get(&control)->FInvalidated;
}

}  // namespace gx
