#pragma once
// What each control asks of a Qt layout: the size its content needs, from
// the same quantities its painting places that content with. Everything is
// worked out in 64 bits and clamped to what a widget may be, so a caption
// of a million characters or a font size at the integer limit gives a
// large hint, never a wrapped one.
#include "controls/GXCustom.h"
#include "controls/GXSegment.h"
#include "controls/GXTextLayout.h"

#include <QSize>
#include <cstddef>

namespace gx {

// A hint in 64 bits as a widget size: negative parts become 0, parts beyond
// QWIDGETSIZE_MAX become QWIDGETSIZE_MAX.
QSize HintSize(I64 width, I64 height);

// The band of rings the frame paints inside a control's rectangle: the
// outline's width (the row placements count it whether or not it shows),
// each cut bevel's width and the border.
I64 FrameBand(const TGXOutline& outline, const TGXBorderBevel& bevel);

// A dot row or a segment row with its margins and the frame on every side.
// The rows are placed vertically from Margin.Top alone (centred rows take
// it off once before halving), so Margin.Top stands on both sides.
QSize DotRowHint(const TGXDot& dot, std::size_t captionLength, const TGXMargin& margin,
                 I64 frame);
QSize SegmentRowHint(const TGXSegmentFontStyle& font, std::size_t captionLength,
                     const TGXMargin& margin, I64 frame);
// A row of `cells` cells of five units and `narrow` slots of one (the
// points and colons of a caption with signs), FontSpace apart.
QSize SegmentSignsRowHint(const TGXSegmentFontStyle& font, I64 cells, I64 narrow,
                          const TGXMargin& margin, I64 frame);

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
