// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Raster.h"

#include <cwchar>

namespace gx::raster {

// Fills, copies and enlarges 32-bit pixels with plain row loops. The copies cut the request to
// both images before touching a pixel, CopyBlock in device coordinates and KeyedCopy in source
// coordinates, so their loops need no bounds tests. View lends out the image's own memory, while
// Widened builds a new image.
void FillLong(std::uint32_t* out, std::size_t n, std::uint32_t px) {
  static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
  std::wmemset(reinterpret_cast<wchar_t*>(out), static_cast<wchar_t>(px), n);
}

void CopyBlock(QImage& image, std::int64_t left, std::int64_t top, const QImage& source) {
  const TConstPixels in(source);
  const TPixels out(image);
  // The far edges are summed only for a corner before the image's end.
  if (left >= out.Width() || top >= out.Height()) return;
  const TBlock b = Clipped(out, left, top, left + in.Width(), top + in.Height());
  if (b.Empty()) return;
  const auto n = static_cast<std::size_t>(b.X1 - b.X0);
  for (std::int64_t y = b.Y0; y < b.Y1; ++y) {
    // With left = -3, a source 10 wide and an image 5 wide, b spans 0 <= X < 5 and reading starts
    // at source column 0 + 3 = 3.
    const std::uint32_t* s = in.Row(y - top) + (b.X0 - left);
    CopyRow(out.Row(y) + b.X0, s, n);
  }
}

QImage View(QImage& image, const QRect& part) {
  if (part.isEmpty() || !image.rect().contains(part)) return {};
  const TPixels pixels(image);
  // QImage neither copies nor frees a buffer passed this way. The parent's stride makes each view
  // row start one full image row further on.
  QImage view(reinterpret_cast<uchar*>(pixels.Row(part.y()) + part.x()), part.width(),
              part.height(), image.bytesPerLine(), image.format());
  return view;
}

void KeyedCopy(QImage& image, std::int64_t left, std::int64_t top, const QImage& source,
               std::int64_t sx0, std::int64_t sx1, std::int64_t sy0, std::int64_t sy1, bool keyed,
               std::uint32_t key) {
  const TPixels out(image);
  const TConstPixels in(source);
  sx0 = std::max({sx0, std::int64_t{0}, -left});
  sy0 = std::max({sy0, std::int64_t{0}, -top});
  sx1 = std::min({sx1, in.Width(), out.Width() - left});
  sy1 = std::min({sy1, in.Height(), out.Height() - top});
  if (sx0 >= sx1 || sy0 >= sy1) return;
  const auto n = static_cast<std::size_t>(sx1 - sx0);
  for (std::int64_t sy = sy0; sy < sy1; ++sy) {
    const std::uint32_t* s = in.Row(sy) + sx0;
    std::uint32_t* d = out.Row(top + sy) + (left + sx0);
    if (!keyed) {
      CopyRow(d, s, n);
      continue;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t px = s[i] | kOpaque;
      // All ones when the pixel shows, zero when it equals key. px already has its top byte set,
      // so a key without 0xFF there matches nothing.
      const std::uint32_t shows = 0u - static_cast<std::uint32_t>(px != key);
      d[i] = (px & shows) | (d[i] & ~shows);
    }
  }
}

QImage Widened(const QImage& image, int k) {
  QImage out(image.width() * k, image.height() * k, image.format());
  if (out.isNull()) return out;
  const TConstPixels in(image);
  const TPixels to(out);
  for (std::int64_t y = 0; y < to.Height(); ++y) {
    // With k = 3, device rows 0 to 2 repeat source row 0.
    const std::uint32_t* s = in.Row(y / k);
    std::uint32_t* d = to.Row(y);
    for (std::int64_t x = 0; x < to.Width(); ++x) d[x] = s[x / k];
  }
  return out;
}

}  // namespace gx::raster
