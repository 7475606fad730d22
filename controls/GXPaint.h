// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the painting primitives the controls share.
#include "GXCustom.h"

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
void DrawGradientColors(TCanvas& canvas, TRect rect, int inset, TColor startColor, TColor endColor,
                        bool vertical, bool cutCorners);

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

}  // namespace gx
