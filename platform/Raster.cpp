// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Raster.h"

#include <cwchar>

namespace gx::raster {

void FillLong(std::uint32_t* out, std::size_t n, std::uint32_t px) {
  static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
  std::wmemset(reinterpret_cast<wchar_t*>(out), static_cast<wchar_t>(px), n);
}

void CopyBlock(QImage& image, std::int64_t left, std::int64_t top, const QImage& source,
               TCopy how) {
  const TConstPixels in(source);
  const TPixels out(image);
  // The far edges are summed only for a corner before the image's end.
  if (left >= out.Width() || top >= out.Height()) return;
  const TBlock b = Clipped(out, left, top, left + in.Width(), top + in.Height());
  if (b.Empty()) return;
  const auto n = static_cast<std::size_t>(b.X1 - b.X0);
  for (std::int64_t y = b.Y0; y < b.Y1; ++y) {
    const std::uint32_t* s = in.Row(y - top) + (b.X0 - left);
    std::uint32_t* d = out.Row(y) + b.X0;
    if (how == TCopy::Bytes)
      std::memcpy(d, s, n * sizeof(std::uint32_t));
    else
      CopyRow(d, s, n);
  }
}

QImage View(QImage& image, const QRect& part) {
  if (part.isEmpty() || !image.rect().contains(part)) return {};
  const TPixels pixels(image);
  QImage view(reinterpret_cast<uchar*>(pixels.Row(part.y()) + part.x()), part.width(),
              part.height(), image.bytesPerLine(), image.format());
  return view;
}

QImage Widened(const QImage& image, int k) {
  QImage out(image.width() * k, image.height() * k, image.format());
  if (out.isNull()) return out;
  const TConstPixels in(image);
  const TPixels to(out);
  for (std::int64_t y = 0; y < to.Height(); ++y) {
    const std::uint32_t* s = in.Row(y / k);
    std::uint32_t* d = to.Row(y);
    for (std::int64_t x = 0; x < to.Width(); ++x) d[x] = s[x / k];
  }
  return out;
}

}  // namespace gx::raster
