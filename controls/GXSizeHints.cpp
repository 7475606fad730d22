#include "controls/GXSizeHints.h"
#include "controls/GXCustom_p.h"
#include "controls/GXDotLabel_p.h"
#include "controls/GXGraphicBar_p.h"
#include "controls/GXSegment_p.h"

#include <QWidget>
#include <algorithm>

namespace gx {

namespace {

I64 NonNegative(I64 v) { return std::max<I64>(v, 0); }

// A length that is a factor of a product: nothing beyond the largest widget
// matters, and capping keeps the product far inside 64 bits.
I64 Capped(I64 v) { return std::clamp<I64>(v, 0, QWIDGETSIZE_MAX); }

}  // namespace

QSize HintSize(I64 width, I64 height) {
  const auto fit = [](I64 v) {
    return static_cast<int>(std::clamp<I64>(v, 0, QWIDGETSIZE_MAX));
  };
  return {fit(width), fit(height)};
}

I64 FrameBand(const TGXOutline& outline, const TGXBorderBevel& bevel) {
  I64 band = NonNegative(outline.Width()) + NonNegative(bevel.BorderWidth());
  if (BevelColors(bevel.Outer())) band += NonNegative(bevel.Width());
  if (BevelColors(bevel.Inner())) band += NonNegative(bevel.Width());
  return band;
}

QSize DotRowHint(const TGXDot& dot, std::size_t captionLength, const TGXMargin& margin,
                 I64 frame) {
  const I64 cells = dot.DigitCount() > 0 ? I64{dot.DigitCount()}
                                         : static_cast<I64>(std::min<std::size_t>(
                                               captionLength, QWIDGETSIZE_MAX));
  const I64 dotPitch = NonNegative(I64{dot.FontSize()} + dot.PixelSpace());
  const I64 charW = Capped((dot.GlyphWidth() - 1) * dotPitch + dot.FontSize());
  const I64 charH = Capped((dot.GlyphHeight() - 1) * dotPitch + dot.FontSize());
  const I64 cellPitch = Capped(charW + dot.FontSpace());
  // One PixelSpace beyond the last cell, as the right-aligned row keeps it.
  const I64 row = cells > 0 ? (cells - 1) * cellPitch + charW + NonNegative(dot.PixelSpace()) : 0;
  const I64 left = NonNegative(margin.Left()), right = NonNegative(margin.Right());
  const I64 top = NonNegative(margin.Top());
  return HintSize(row + left + right + 2 * frame, charH + 2 * (top + frame));
}

QSize SegmentRowHint(const TGXSegmentFontStyle& font, std::size_t captionLength,
                     const TGXMargin& margin, I64 frame) {
  const I64 cells = font.DigitCount() > 0 ? I64{font.DigitCount()}
                                          : static_cast<I64>(std::min<std::size_t>(
                                                captionLength, QWIDGETSIZE_MAX));
  return SegmentSignsRowHint(font, cells, 0, margin, frame);
}

QSize SegmentSignsRowHint(const TGXSegmentFontStyle& font, I64 cells, I64 narrow,
                          const TGXMargin& margin, I64 frame) {
  cells = std::clamp<I64>(cells, 0, INT32_MAX);
  narrow = std::clamp<I64>(narrow, 0, QWIDGETSIZE_MAX);
  const I64 size = NonNegative(font.FontSize());
  const I64 cellW = Capped(5 * size);
  const I64 pitch = Capped(cellW + font.FontSpace());
  const I64 narrowPitch = Capped(size + font.FontSpace());
  I64 row = 0;
  if (cells > 0)
    row = Capped((cells - 1) * pitch + cellW + narrow * narrowPitch);
  else if (narrow > 0)
    row = Capped((narrow - 1) * narrowPitch + size);
  const I64 cellH = Capped(I64{SegmentUnitHeight(font.Font())} * size);
  const I64 left = NonNegative(margin.Left()), right = NonNegative(margin.Right());
  const I64 top = NonNegative(margin.Top());
  return HintSize(row + left + right + 2 * frame, cellH + 2 * (top + frame));
}

QSize TextBoxHint(const TTextBoxHintInput& in) {
  I64 w = NonNegative(in.TextW), h = NonNegative(in.TextH);
  if (in.HasImage) {
    const TMargins& m = in.Image.Margin;
    const I64 iw = NonNegative(in.ImageW) + NonNegative(m.Left) + NonNegative(m.Right);
    const I64 ih = NonNegative(in.ImageH) + NonNegative(m.Top) + NonNegative(m.Bottom);
    if (!ImageDocks(true, in.Dock, in.Image)) {
      w = std::max(w, iw);
      h = std::max(h, ih);
    } else if (in.Image.Alignment != taCenter) {
      w += iw;  // beside the text
      h = std::max(h, ih);
    } else {
      w = std::max(w, iw);  // above or below it
      h += ih;
    }
  }
  const TMargins& s = in.Style;
  w += NonNegative(s.Left) + NonNegative(s.Right) + 2 * NonNegative(in.Frame) + 2;
  h += NonNegative(s.Top) + NonNegative(s.Bottom) + 2 * NonNegative(in.Frame) + 2;
  return HintSize(w, h);
}

}  // namespace gx
