// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The shared pieces of what the controls ask of a Qt layout: the size their
// content needs, from the same quantities their painting places it with;
// each control works out its own hint from these. Everything is
// worked out in 64 bits and clamped to what a widget may be, so a caption
// of a million characters or a font size at the integer limit gives a
// large hint, never a wrapped one.
#include "GXCustom.h"
#include "GXTextLayout.h"

#include <QSize>
#include <cstddef>

namespace gx {

// A hint in 64 bits as a widget size: negative parts become 0, parts beyond
// QWIDGETSIZE_MAX become QWIDGETSIZE_MAX.
QSize HintSize(I64 width, I64 height);

// v, or 0 when it is negative.
I64 NonNegative(I64 v);
// A length that is a factor of a product: nothing beyond the largest widget
// matters, and capping keeps the product far inside 64 bits.
I64 Capped(I64 v);

// The band of rings the frame paints inside a control's rectangle: the
// outline's width (the row placements count it whether or not it shows),
// each cut bevel's width and the border.
I64 FrameBand(const TGXOutline& outline, const TGXBorderBevel& bevel);

// A text block (already turned by its rotation) with the style's margins,
// beside an image when the image docks, around it when it sits apart, and
// the frame on every side. Two pixels more each way cover the placement's
// one-pixel terms.
struct TTextBoxHintInput : TBlockImage {
  I64 TextW = 0;
  I64 TextH = 0;
  TMargins Style;
  I64 Frame = 0;
};
QSize TextBoxHint(const TTextBoxHintInput& in);

}  // namespace gx
