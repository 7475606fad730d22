// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXSizeHints.h"
#include "GXPaint.h"

#include <QWidget>
#include <algorithm>

namespace gx {

// Sums text, image, margin and frame lengths into size hints. A negative length counts as 0 before
// it is added, so it cannot cancel a positive one. The sums stay in I64 until HintSize, the last
// step of TextBoxHint, narrows them to int.
I64 NonNegative(I64 v) { return std::max<I64>(v, 0); }

I64 Capped(I64 v) { return std::clamp<I64>(v, 0, QWIDGETSIZE_MAX); }

QSize HintSize(I64 width, I64 height) {
  // Clamping comes before the cast, so the value always fits an int.
  const auto fit = [](I64 v) { return static_cast<int>(std::clamp<I64>(v, 0, QWIDGETSIZE_MAX)); };
  return {fit(width), fit(height)};
}

I64 FrameBand(const TGXOutline& outline, const TGXBorderBevel& bevel) {
  I64 band = NonNegative(outline.Width()) + NonNegative(bevel.BorderWidth());
  // Each side adds the bevel width separately: outline 2, border 1 and bevel 3 with both sides cut
  // give 9.
  if (BevelColors(bevel.Outer())) band += NonNegative(bevel.Width());
  if (BevelColors(bevel.Inner())) band += NonNegative(bevel.Width());
  return band;
}

QSize TextBoxHint(const TTextBoxHintInput& in) {
  I64 w = NonNegative(in.TextW), h = NonNegative(in.TextH);
  if (in.HasImage) {
    const TMargins& m = in.Image.Margin;
    const I64 iw = NonNegative(in.ImageW) + NonNegative(m.Left) + NonNegative(m.Right);
    const I64 ih = NonNegative(in.ImageH) + NonNegative(m.Top) + NonNegative(m.Bottom);
    // An undocked image shares the text's space, so the larger extent counts each way.
    if (!ImageDocks(true, in.Dock, in.Image)) {
      w = std::max(w, iw);
      h = std::max(h, ih);
    } else if (in.Image.Alignment != taCenter) {
      // Text 40 x 10 with a 16 x 16 image gives 56 x 16 here, but 40 x 26 when centred.
      w += iw;  // beside the text
      h = std::max(h, ih);
    } else {
      w = std::max(w, iw);  // above or below it
      h += ih;
    }
  }
  const TMargins& s = in.Style;
  // Width 56 with style margins 3 and 3 and frame 2 becomes 68.
  w += NonNegative(s.Left) + NonNegative(s.Right) + 2 * NonNegative(in.Frame) + 2;
  h += NonNegative(s.Top) + NonNegative(s.Bottom) + 2 * NonNegative(in.Frame) + 2;
  return HintSize(w, h);
}

}  // namespace gx
