// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXPaint.h"

#include "../platform/Canvas_p.h"
#include "../platform/Raster.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace gx {

// Painting primitives. Coordinates are 32-bit values as the controls compute
// them; the spans drawn from them are worked out in 64 bits and clipped to
// the canvas, so a rectangle far larger than the canvas costs what is visible.

namespace {

// Shrinks a rectangle by n on every side (wrapping, as InflateRect does).
TRect Shrunk(TRect r, int n) {
  InflateRect(r, WrapSub(0, n), WrapSub(0, n));
  return r;
}

using I64 = std::int64_t;

struct Span {
  I64 First;  // inclusive
  I64 Last;   // inclusive; empty when Last < First
};

// The cells a line from a to b covers, end point excluded.
Span LineSpan(I64 a, I64 b) {
  if (a <= b) return {a, b - 1};
  return {b + 1, a};
}

Span Clip(Span s, I64 lo, I64 hi) { return {std::max(s.First, lo), std::min(s.Last, hi)}; }

// What the canvas holds: asked for at every line of a frame, so read inline.
TRect ClipOf(const TCanvas& c) { return TCanvasPrivate::Get(&c)->ClipRect(); }

// MoveTo(x0, y) LineTo(x1, y) in the pen colour, clipped to the canvas.
void HLine(TCanvas& c, I64 x0, I64 x1, I64 y) {
  const TRect clip = ClipOf(c);
  if (y < clip.Top || y >= clip.Bottom) return;
  const Span s = Clip(LineSpan(x0, x1), clip.Left, I64{clip.Right} - 1);
  if (s.Last < s.First) return;
  c.MoveTo(static_cast<int>(s.First), static_cast<int>(y));
  c.LineTo(static_cast<int>(s.Last + 1), static_cast<int>(y));
}

void VLine(TCanvas& c, I64 x, I64 y0, I64 y1) {
  const TRect clip = ClipOf(c);
  if (x < clip.Left || x >= clip.Right) return;
  const Span s = Clip(LineSpan(y0, y1), clip.Top, I64{clip.Bottom} - 1);
  if (s.Last < s.First) return;
  c.MoveTo(static_cast<int>(x), static_cast<int>(s.First));
  c.LineTo(static_cast<int>(x), static_cast<int>(s.Last + 1));
}

void Dot(TCanvas& c, I64 x, I64 y, TColor color) {
  const TRect clip = ClipOf(c);
  if (x < clip.Left || y < clip.Top || x >= clip.Right || y >= clip.Bottom) return;
  c.SetPixel(static_cast<int>(x), static_cast<int>(y), color);
}

// The pixels of a ramp's lines, from step 0 to step `span`, for the last
// few ramps drawn: a control paints the same ramps at every paint, and each
// line's colour costs three divisions. Ramps longer than any screen are
// worked out line by line instead (an empty table).
const std::vector<std::uint32_t>& RampPixels(TColor s, TColor e, int span) {
  struct TRamp {
    TColor S = 0, E = 0;
    int Span = -1;
    std::vector<std::uint32_t> Pixels;
  };
  constexpr int kLongest = 1 << 14;
  static const std::vector<std::uint32_t> kNone;
  if (span < 0 || span > kLongest) return kNone;
  thread_local std::array<TRamp, 8> ramps;
  thread_local std::size_t next = 0;
  for (const TRamp& r : ramps)
    if (r.Span == span && r.S == s && r.E == e) return r.Pixels;
  TRamp& r = ramps[next];
  next = (next + 1) % ramps.size();
  r.S = s;
  r.E = e;
  r.Span = span;
  r.Pixels.resize(static_cast<std::size_t>(span) + 1);
  for (int step = 0; step <= span; ++step)
    r.Pixels[static_cast<std::size_t>(step)] = ColorToPixel(GradientStepColor(s, e, step, span));
  return r.Pixels;
}

}  // namespace

void FillRectSolid(TCanvas& canvas, TRect rect, TColor color, bool cutCorners) {
  if (rect.Right < rect.Left) std::swap(rect.Left, rect.Right);
  if (rect.Bottom < rect.Top) std::swap(rect.Top, rect.Bottom);
  canvas.Brush.Color = color;
  canvas.Brush.Style = bsSolid;
  if (cutCorners && I64{rect.Right} - rect.Left >= 2 && I64{rect.Bottom} - rect.Top >= 2) {
    canvas.Pen.Color = color;
    VLine(canvas, rect.Left, I64{rect.Top} + 1, I64{rect.Bottom} - 1);
    VLine(canvas, I64{rect.Right} - 1, I64{rect.Top} + 1, I64{rect.Bottom} - 1);
    rect.Left += 1;
    rect.Right -= 1;
  }
  canvas.FillRect(rect);
}

TColor GradientStepColor(TColor startRGB, TColor endRGB, int step, int span) {
  // A one-pixel-wide ramp has no span to divide; its single line takes the
  // start colour instead of the -1 that MulDiv gives for a zero divisor.
  if (span == 0) return startRGB;
  auto channel = [&](std::uint8_t s, std::uint8_t e) {
    const int delta = int{e} - int{s};
    return static_cast<std::uint8_t>(WrapAdd(s, MulDiv(step, delta, span)) & 0xFF);
  };
  return RGB(channel(GetRValue(startRGB), GetRValue(endRGB)),
             channel(GetGValue(startRGB), GetGValue(endRGB)),
             channel(GetBValue(startRGB), GetBValue(endRGB)));
}

void DrawGradientColors(TCanvas& canvas, TRect rect, int inset, TColor startColor, TColor endColor,
                        bool vertical, bool cutCorners) {
  if (startColor == endColor) {
    FillRectSolid(canvas, Shrunk(rect, inset), startColor, cutCorners);
    return;
  }
  const TColor s = canvas.RGBOf(startColor), e = canvas.RGBOf(endColor);
  const TRect in = Shrunk(rect, inset);
  // Along the ramp: a (start edge), a′ and b′ (shrunk edges); across it: c′, d′.
  const int a = vertical ? rect.Top : rect.Left;
  const int b = vertical ? rect.Bottom : rect.Right;
  const int a1 = vertical ? in.Top : in.Left;
  const int b1 = vertical ? in.Bottom : in.Right;
  const int c1 = vertical ? in.Left : in.Top;
  const int d1 = vertical ? in.Right : in.Bottom;
  const int span = WrapSub(WrapSub(b, a), 1);
  const int mid = WrapAdd(a, span / 2);

  // Lines are drawn in pairs from both ends; every line at distance t from
  // the start edge has the colour of step t, and the middle line drawn twice
  // has one colour, so the picture is the union of the lines. The first pair
  // loses its end pixels with CutCorners.
  const I64 first1 = a1, first2 = I64{WrapSub(b1, 1)};
  const I64 pairs = std::max<I64>(0, I64{mid} - a1);  // pairs after the first
  const Span run1{first1 + 1, first1 + pairs};
  const Span run2{first2 - pairs, first2 - 1};
  const Span across = LineSpan(c1, d1);
  const Span acrossFirst = cutCorners ? LineSpan(WrapAdd(c1, 1), WrapSub(d1, 1)) : across;

  // What the canvas holds, along and across the ramp.
  const TRect clip = canvas.ClipRect();
  const I64 alongLo = vertical ? clip.Top : clip.Left;
  const I64 alongHi = vertical ? clip.Bottom : clip.Right;
  const I64 acrossLo = vertical ? clip.Left : clip.Top;
  const I64 acrossHi = vertical ? clip.Right : clip.Bottom;
  QImage* image = canvas.Target();
  if (!image || alongHi <= alongLo || acrossHi <= acrossLo) return;

  const std::vector<std::uint32_t>& ramp = RampPixels(s, e, span);
  auto pixelAt = [&](I64 t) {
    const int step = WrapSub(static_cast<int>(t), a);
    if (step >= 0 && static_cast<std::size_t>(step) < ramp.size())
      return ramp[static_cast<std::size_t>(step)];
    return ColorToPixel(GradientStepColor(s, e, step, span));
  };
  const Span vis1 = Clip(run1, alongLo, alongHi - 1), vis2 = Clip(run2, alongLo, alongHi - 1);
  const Span visAcross = Clip(across, acrossLo, acrossHi - 1);
  const Span visAcrossFirst = Clip(acrossFirst, acrossLo, acrossHi - 1);
  const bool firstVisible1 = first1 >= alongLo && first1 < alongHi;
  const bool firstVisible2 = first2 >= alongLo && first2 < alongHi;

  if (canvas.Ratio() != 1.0) {
    // Another ratio: the same lines, each a band of device pixels.
    const auto line = [&](I64 along, const Span& acr, std::uint32_t px) {
      if (acr.First > acr.Last) return;
      if (vertical)
        canvas.FillBlock(acr.First, along, acr.Last + 1, along + 1, px);
      else
        canvas.FillBlock(along, acr.First, along + 1, acr.Last + 1, px);
    };
    if (!vertical && visAcross.First <= visAcross.Last) {
      // One device row of colours, copied into every device row the
      // columns cover.
      const I64 width = image->width(), height = image->height();
      // Asked for twice a column: the canvas's own mapping, inline.
      const TCanvasPrivate& mapping = *TCanvasPrivate::Get(&canvas);
      const auto col = [&](I64 x) { return std::clamp<I64>(mapping.ImageColumn(x), 0, width); };
      std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
      for (const Span& v : {vis1, vis2})
        for (I64 x = v.First; x <= v.Last; ++x)
          std::fill(row.begin() + col(x), row.begin() + col(x + 1), pixelAt(x));
      const I64 y0 = std::clamp<I64>(canvas.ImageRow(visAcross.First), 0, height);
      const I64 y1 = std::clamp<I64>(canvas.ImageRow(visAcross.Last + 1), 0, height);
      const raster::TPixels pixels(*image);
      for (I64 y = y0; y < y1; ++y) {
        std::uint32_t* out = pixels.Row(y);
        for (const Span& v : {vis1, vis2})
          if (v.First <= v.Last)
            std::copy(row.begin() + col(v.First), row.begin() + col(v.Last + 1),
                      out + col(v.First));
      }
    } else {
      for (const Span& v : {vis1, vis2})
        for (I64 t = v.First; t <= v.Last; ++t) line(t, visAcross, pixelAt(t));
    }
    if (firstVisible1) line(first1, visAcrossFirst, pixelAt(first1));
    if (firstVisible2) line(first2, visAcrossFirst, pixelAt(first2));
    if (canvas.OnChange) canvas.OnChange();
    return;
  }
  // Pixels are written straight into the image, at the canvas's origin.
  const I64 ox = canvas.Origin().X, oy = canvas.Origin().Y;
  const raster::TPixels pixels(*image);
  auto put = [&](I64 along, I64 acr, std::uint32_t px) {
    const I64 x = vertical ? acr : along, y = vertical ? along : acr;
    pixels.Row(y - oy)[x - ox] = px;
  };

  if (!vertical) {
    // One row of colours, copied into every row the columns cover.
    std::vector<std::uint32_t> row(static_cast<std::size_t>(alongHi - alongLo));
    for (const Span& v : {vis1, vis2})
      for (I64 x = v.First; x <= v.Last; ++x)
        row[static_cast<std::size_t>(x - alongLo)] = pixelAt(x);
    for (I64 y = visAcross.First; y <= visAcross.Last; ++y) {
      std::uint32_t* out = pixels.Row(y - oy);
      for (const Span& v : {vis1, vis2})
        if (v.First <= v.Last)
          std::copy(row.begin() + (v.First - alongLo), row.begin() + (v.Last - alongLo + 1),
                    out + (v.First - ox));
    }
  } else {
    for (const Span& v : {vis1, vis2})
      for (I64 y = v.First; y <= v.Last; ++y) {
        if (visAcross.First > visAcross.Last) break;
        raster::FillRow(pixels.Row(y - oy) + (visAcross.First - ox),
                        static_cast<std::size_t>(visAcross.Last - visAcross.First + 1), pixelAt(y));
      }
  }
  for (const auto& [first, shown] :
       {std::pair{first1, firstVisible1}, std::pair{first2, firstVisible2}}) {
    if (!shown) continue;
    const std::uint32_t px = pixelAt(first);
    for (I64 t = visAcrossFirst.First; t <= visAcrossFirst.Last; ++t) put(first, t, px);
  }
  if (canvas.OnChange) canvas.OnChange();
}

void DrawGradient(TCanvas& canvas, TRect rect, int inset, const TGXGradient& gradient,
                  bool cutCorners) {
  DrawGradientColors(canvas, rect, inset, gradient.StartColor(), gradient.EndColor(),
                     gradient.Vertical(), cutCorners);
}

void DrawFrameLines(TCanvas& canvas, TRect& rect, TColor color1, TColor color2, int count,
                    bool cutCorners) {
  if (count <= 0) return;
  const I64 L0 = rect.Left, T0 = rect.Top, R0 = rect.Right, B0 = rect.Bottom;
  const bool cut = cutCorners && std::abs(R0 - L0) >= 2 && std::abs(B0 - T0) >= 2;
  const TRect clip = canvas.ClipRect();
  const I64 X0 = clip.Left, X1 = clip.Right, Y0 = clip.Top, Y1 = clip.Bottom;

  // Ring k has its rows at T0 + k and B0 - 1 - k and its columns at L0 + k and
  // R0 - 1 - k (give or take the two pixels of the corner cuts). Only the
  // rings with one of them on the canvas can draw anything.
  std::vector<Span> rings = {{Y0 - T0 - 2, Y1 - T0 + 2},
                             {B0 - 1 - Y1 - 2, B0 - 1 - Y0 + 2},
                             {X0 - L0 - 2, X1 - L0 + 2},
                             {R0 - 1 - X1 - 2, R0 - 1 - X0 + 2}};
  for (Span& s : rings) s = Clip(s, 0, I64{count} - 1);
  std::sort(rings.begin(), rings.end(), [](Span x, Span y) { return x.First < y.First; });

  const I64 e = L0 < R0 ? 0 : -2, f = T0 < B0 ? 1 : -1;
  const I64 dx1 = L0 < R0 ? 1 : -1, dx2 = L0 < R0 ? -2 : 0;
  const I64 dy1 = T0 < B0 ? 1 : -1, dy2 = T0 < B0 ? -2 : 0;
  I64 next = 0;  // rings below this one are drawn
  for (const Span& s : rings) {
    for (I64 k = std::max(s.First, next); k <= s.Last; ++k) {
      const I64 L = L0 + k, T = T0 + k, R = R0 - k, B = B0 - k;
      if (!cut) {
        canvas.Pen.Color = color1;
        HLine(canvas, L, R + e, T);
        canvas.Pen.Color = color2;
        HLine(canvas, L, R + e, B - 1);
        canvas.Pen.Color = color1;
        VLine(canvas, L, T + f, B - 1);
        canvas.Pen.Color = color2;
        VLine(canvas, R - 1, T + f, B - 1);
      } else {
        canvas.Pen.Color = color1;
        HLine(canvas, L + dx1, R - 1, T);
        Dot(canvas, L + dx1, T + dy1, color1);
        Dot(canvas, L + dx1, B + dy2, color1);
        canvas.Pen.Color = color2;
        HLine(canvas, L + dx1, R - 1, B - 1);
        canvas.Pen.Color = color1;
        VLine(canvas, L, T + dy1, B - 1);
        Dot(canvas, R + dx2, T + dy1, color2);
        Dot(canvas, R + dx2, B + dy2, color2);
        canvas.Pen.Color = color2;
        VLine(canvas, R - 1, T + dy1, B - 1);
      }
    }
    next = std::max(next, s.Last + 1);
  }
  rect = Shrunk(rect, count);
}

std::optional<TBevelColors> BevelColors(TBevelCut cut) {
  switch (cut) {
    case bvLowered: return TBevelColors{clBtnShadow, clBtnHighlight};
    case bvRaised: return TBevelColors{clBtnHighlight, clBtnShadow};
    default: return std::nullopt;
  }
}

void PaintFrameSequence(TCanvas& canvas, TRect& rect, const TGXOutline& outline,
                        const TGXBorderBevel& bevel, const TGXGradient* background) {
  TRect r = rect;
  if (outline.Visible())
    DrawFrameLines(canvas, r, outline.Color(), outline.Color(), outline.Width(), false);
  if (auto c = BevelColors(bevel.Outer()))
    DrawFrameLines(canvas, r, c->First, c->Second, bevel.Width(), false);
  DrawFrameLines(canvas, r, bevel.BorderColor(), bevel.BorderColor(), bevel.BorderWidth(), false);
  if (auto c = BevelColors(bevel.Inner()))
    DrawFrameLines(canvas, r, c->First, c->Second, bevel.Width(), false);
  if (background) DrawGradient(canvas, r, 0, *background, false);
  rect = r;
}

}  // namespace gx
