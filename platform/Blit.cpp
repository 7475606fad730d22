// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Blit.h"

#include "Raster.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace gx {

namespace {

// The part of a destination rectangle on the canvas.
struct TClip {
  int X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
  bool Empty() const { return X0 >= X1 || Y0 >= Y1; }
};

TClip ClipTo(const TBlitRect& d, int w, int h) {
  TClip c;
  if (d.Width <= 0 || d.Height <= 0) return c;
  c.X0 = static_cast<int>(std::clamp<std::int64_t>(d.Left, 0, w));
  // The far edges in 128 bits: a corner may sit at either 64-bit end.
  c.X1 = static_cast<int>(std::clamp<__int128>(__int128{d.Left} + d.Width, 0, w));
  c.Y0 = static_cast<int>(std::clamp<std::int64_t>(d.Top, 0, h));
  c.Y1 = static_cast<int>(std::clamp<__int128>(__int128{d.Top} + d.Height, 0, h));
  return c;
}

// Reads the sampled source pixels of one row (colour in the low three bytes;
// the top byte is not looked at by the operations).
class TRowSampler {
 public:
  TRowSampler(const TBitmap& src, const TBlitRect& d, const TClip& c)
      : FPixels(src.Image()),
        F24(src.PixelFormat() == pf24bit),
        FHeight(src.Height()),
        FSpan(d.Height),
        FTop(d.Top) {
    FIdentity = !F24 && d.Width == src.Width();
    if (FIdentity) {
      FOffset = static_cast<int>(c.X0 - d.Left);  // below the source's width
      return;
    }
    FCols.resize(static_cast<std::size_t>(c.X1 - c.X0));
    for (int x = c.X0; x < c.X1; ++x)
      FCols[static_cast<std::size_t>(x - c.X0)] = SampleIndex(x - d.Left, d.Width, src.Width());
    FRow.resize(FCols.size());
  }

  // The source row that destination row y samples.
  int SourceRow(int y) const {
    return FSpan == FHeight ? static_cast<int>(y - FTop) : SampleIndex(y - FTop, FSpan, FHeight);
  }

  const std::uint32_t* Row(int sy) {
    const std::uint8_t* in = FPixels.Bytes(sy);
    if (FIdentity) return reinterpret_cast<const std::uint32_t*>(in) + FOffset;
    if (sy == FLastRow) return FRow.data();
    FLastRow = sy;
    if (F24) {
      for (std::size_t i = 0; i < FCols.size(); ++i) {
        const std::uint8_t* p = in + 3 * FCols[i];
        FRow[i] = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
      }
    } else {
      const auto* in32 = reinterpret_cast<const std::uint32_t*>(in);
      for (std::size_t i = 0; i < FCols.size(); ++i) FRow[i] = in32[FCols[i]];
    }
    return FRow.data();
  }

 private:
  raster::TConstPixels FPixels;
  bool F24;
  int FHeight;
  std::int64_t FSpan;
  std::int64_t FTop;
  bool FIdentity = false;
  int FOffset = 0;
  int FLastRow = -1;
  std::vector<int> FCols;
  std::vector<std::uint32_t> FRow;
};

// A destination rectangle of the drawing in the canvas image's coordinates;
// sampling works from the rectangle's own corner, so it is unchanged.
// Held at the 64-bit ends rather than wrapped: such a corner lies off any
// image either way.
std::int64_t Shifted(std::int64_t v, int by) {
  std::int64_t out = 0;
  if (__builtin_sub_overflow(v, by, &out))
    out = by > 0 ? std::numeric_limits<std::int64_t>::min()
                 : std::numeric_limits<std::int64_t>::max();
  return out;
}

TBlitRect OnImage(const TCanvas& canvas, TBlitRect d) {
  if (canvas.Ratio() != 1.0) {
    // The rectangle's edges where the canvas maps them: the source is
    // sampled straight at the device size. Corners beyond +-2^60 lie off
    // any image either way and are held there, so the sums stay defined.
    const auto held = [](std::int64_t v) {
      constexpr std::int64_t kFar = std::int64_t{1} << 60;
      return std::min(std::max(v, -kFar), kFar);
    };
    const std::int64_t l = held(d.Left), t = held(d.Top);
    const std::int64_t left = canvas.ImageColumn(l), top = canvas.ImageRow(t);
    return {left, top, canvas.ImageColumn(l + held(d.Width)) - left,
            canvas.ImageRow(t + held(d.Height)) - top};
  }
  d.Left = Shifted(d.Left, canvas.Origin().X);
  d.Top = Shifted(d.Top, canvas.Origin().Y);
  return d;
}

void Changed(TCanvas& canvas) {
  if (canvas.OnChange) canvas.OnChange();
}

}  // namespace

int SampleIndex(std::int64_t i, std::int64_t span, int size) {
  // With i < span < 2^31 the product stays below 2^63; beyond that the
  // division needs 128 bits, several times slower.
  if (span <= std::numeric_limits<std::int32_t>::max())
    return static_cast<int>((2 * i + 1) * size / (2 * span));
  const auto num = static_cast<__int128>(2 * i + 1) * size;
  return static_cast<int>(num / (2 * static_cast<__int128>(span)));
}

void StretchBlt(TCanvas& canvas, const TBlitRect& destination, const TBitmap& source,
                TRasterOp rop) {
  if (source.Empty() || !canvas.Target()) return;
  QImage& target = *canvas.Target();
  const TBlitRect dest = OnImage(canvas, destination);
  const TClip c = ClipTo(dest, target.width(), target.height());
  if (c.Empty()) return;
  if (rop == SRCCOPY && source.PixelFormat() == pf32bit && dest.Width == source.Width() &&
      dest.Height == source.Height()) {
    // Unscaled: the source's rows as they are, made opaque.
    raster::CopyBlock(target, dest.Left, dest.Top, source.Image());
    Changed(canvas);
    return;
  }
  TRowSampler sampler(source, dest, c);
  const raster::TPixels rows(target);
  const auto n = static_cast<std::size_t>(c.X1 - c.X0);
  for (int y = c.Y0; y < c.Y1; ++y) {
    const std::uint32_t* s = sampler.Row(sampler.SourceRow(y));
    std::uint32_t* d = rows.Row(y) + c.X0;
    switch (rop) {
      case SRCCOPY: raster::CopyRow(d, s, n); break;
      case SRCAND: raster::AndRow(d, s, n); break;
      case SRCINVERT: raster::XorRow(d, s, n); break;
    }
  }
  Changed(canvas);
}

void StretchBltMasked(TCanvas& canvas, const TBlitRect& destination, const TBitmap& mask,
                      const TBitmap& glyph) {
  if (mask.Width() != glyph.Width() || mask.Height() != glyph.Height())
    throw std::invalid_argument("mask and glyph differ in size");
  if (mask.Empty() || !canvas.Target()) return;
  QImage& target = *canvas.Target();
  const TBlitRect dest = OnImage(canvas, destination);
  const TClip c = ClipTo(dest, target.width(), target.height());
  if (c.Empty()) return;
  TRowSampler maskRows(mask, dest, c), glyphRows(glyph, dest, c);
  const raster::TPixels rows(target);
  const auto n = static_cast<std::size_t>(c.X1 - c.X0);
  for (int y = c.Y0; y < c.Y1; ++y) {
    const int sy = maskRows.SourceRow(y);
    raster::MaskedRow(rows.Row(y) + c.X0, maskRows.Row(sy), glyphRows.Row(sy), n);
  }
  Changed(canvas);
}

}  // namespace gx
