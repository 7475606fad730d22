#pragma once
// Private to the library: the painting primitives the controls share and the
// shell's handling of the style objects a control owns.
#include "controls/GXCustom.h"

#include <optional>

namespace gx {

// Painting primitives.

// Fills Rect (normalised) in Color; with CutCorners and a rectangle of at
// least 2 x 2 the four corner pixels stay untouched.
void FillRectSolid(TCanvas& canvas, TRect rect, TColor color, bool cutCorners);

// The colour of ramp step `step` over span `span` between two resolved
// colours; a span of 0 gives the start colour.
TColor GradientStepColor(TColor startRGB, TColor endRGB, int step, int span);

// Fills the rectangle shrunk by Inset with a linear ramp computed over the
// whole rectangle, lines drawn in pairs from both ends towards the middle.
void DrawGradientColors(TCanvas& canvas, TRect rect, int inset, TColor startColor,
                        TColor endColor, bool vertical, bool cutCorners);

class TGXGradient;
void DrawGradient(TCanvas& canvas, TRect rect, int inset, const TGXGradient& gradient,
                  bool cutCorners);

// Draws Count one-pixel rings from the outside in and shrinks Rect by Count.
void DrawFrameLines(TCanvas& canvas, TRect& rect, TColor color1, TColor color2, int count,
                    bool cutCorners);

struct TBevelColors {
  TColor First;   // top row and left column
  TColor Second;  // bottom row and right column
};
// The bevel colour table; bvNone and bvSpace draw nothing.
std::optional<TBevelColors> BevelColors(TBevelCut cut);

// The frame sequence: outline ring, outer bevel, border ring, inner bevel,
// gradient background. Shrinks `rect` to the inside of the rings.
void PaintFrameSequence(TCanvas& canvas, TRect& rect, const TGXOutline& outline,
                        const TGXBorderBevel& bevel, const TGXGradient* background);

// The control shell's handling of owned objects.

inline void LinkTo(TGXStyleNotifier& object, const TNotifyEvent& changed) {
  object.OnStyleChange = changed;
}
inline void LinkTo(TStringList& object, const TNotifyEvent& changed) { object.OnChange = changed; }

// Getter of an owned object: created with its class defaults on first use
// and linked to the owner's change handler.
template <class T>
T* GetOwned(T*& field, const TNotifyEvent& changed) {
  if (!field) {
    field = new T();
    LinkTo(*field, changed);
  }
  return field;
}

// A gradient getter that gives a new gradient another default sets it before
// linking, so that the creation repaints nothing.
inline TGXGradient* GetOwnedGradient(TGXGradient*& field, const TNotifyEvent& changed,
                                     TColor solid) {
  if (!field) {
    field = new TGXGradient();
    field->SetSolidColor(solid);
    LinkTo(*field, changed);
  }
  return field;
}

// Setter of an owned object: copies the caller's object into the owned one
// (created with class defaults when absent) and links it again. The caller
// keeps its object; the owner repaints afterwards.
template <class T>
void SetOwned(T*& field, const T* source, const TNotifyEvent& changed) {
  // Linked before the copy too: a refused source leaves a linked object.
  GetOwned(field, changed)->Assign(source);
  LinkTo(*field, changed);
}

}  // namespace gx
