// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the one place that writes device pixels of a
// 32-bit image (RGB32, ARGB32, ARGB32_Premultiplied). Every write is cut to
// the image, positions are 64-bit device pixels from the image's corner, and
// row offsets are worked out in 64 bits. The loops over a row are here,
// inline or one call a row, so that a caller's per-pixel work stays in its
// own loop.
#include <GXControls/gxplatform_export.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace gx::raster {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Whether the raster unit writes this image's pixels.
inline bool Is32Bit(const QImage& image) {
  const auto f = image.format();
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
         f == QImage::Format_ARGB32_Premultiplied;
}

// An image's rows, from its bits taken once: every bits() or scanLine() call
// would check for sharing again. An image shared with another copy is
// detached here, before the first write.
class TPixels {
 public:
  explicit TPixels(QImage& image)
      : FBits(image.bits()),
        FStride(image.bytesPerLine()),
        FWidth(image.width()),
        FHeight(image.height()) {}

  std::int64_t Width() const { return FWidth; }
  std::int64_t Height() const { return FHeight; }
  std::int64_t Stride() const { return FStride; }
  // Row y, 0 <= y < Height().
  std::uint32_t* Row(std::int64_t y) const {
    return reinterpret_cast<std::uint32_t*>(FBits + y * FStride);
  }
  // The row's bytes, for an image of another depth.
  std::uint8_t* Bytes(std::int64_t y) const { return FBits + y * FStride; }

 private:
  std::uint8_t* FBits;
  std::int64_t FStride, FWidth, FHeight;
};

// The rows of an image that is only read.
class TConstPixels {
 public:
  explicit TConstPixels(const QImage& image)
      : FBits(image.constBits()),
        FStride(image.bytesPerLine()),
        FWidth(image.width()),
        FHeight(image.height()) {}

  std::int64_t Width() const { return FWidth; }
  std::int64_t Height() const { return FHeight; }
  const std::uint32_t* Row(std::int64_t y) const {
    return reinterpret_cast<const std::uint32_t*>(FBits + y * FStride);
  }
  const std::uint8_t* Bytes(std::int64_t y) const { return FBits + y * FStride; }

 private:
  const std::uint8_t* FBits;
  std::int64_t FStride, FWidth, FHeight;
};

// Row y of an image of any depth (y inside the image).
inline std::uint8_t* RowBytes(QImage& image, int y) { return TPixels(image).Bytes(y); }
inline const std::uint8_t* RowBytes(const QImage& image, int y) {
  return TConstPixels(image).Bytes(y);
}
inline const std::uint32_t* Row32(const QImage& image, int y) { return TConstPixels(image).Row(y); }

// Writes n equal pixels; long runs through the C library's wmemset (wchar_t
// is 32 bits here), tuned for the processor it runs on.
GXPLATFORM_EXPORT void FillLong(std::uint32_t* out, std::size_t n, std::uint32_t px);
inline void FillRow(std::uint32_t* out, std::size_t n, std::uint32_t px) {
  if (n <= 4) {
    for (std::size_t i = 0; i < n; ++i) out[i] = px;
    return;
  }
  FillLong(out, n, px);
}

// A device rectangle x0 <= X < x1, y0 <= Y < y1 cut to the image.
struct TBlock {
  std::int64_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  bool Empty() const { return X0 >= X1 || Y0 >= Y1; }
};
inline TBlock Clipped(const TPixels& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                      std::int64_t y1) {
  return {std::max<std::int64_t>(x0, 0), std::max<std::int64_t>(y0, 0), std::min(x1, image.Width()),
          std::min(y1, image.Height())};
}

inline void FillBlock(const TPixels& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                      std::int64_t y1, std::uint32_t px) {
  const TBlock b = Clipped(image, x0, y0, x1, y1);
  if (b.Empty()) return;
  const auto n = static_cast<std::size_t>(b.X1 - b.X0);
  if (n == 1) {
    // A column of a line or a frame: one store a row.
    for (std::int64_t y = b.Y0; y < b.Y1; ++y) image.Row(y)[b.X0] = px;
    return;
  }
  for (std::int64_t y = b.Y0; y < b.Y1; ++y) FillRow(image.Row(y) + b.X0, n, px);
}
inline void FillBlock(QImage& image, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                      std::int64_t y1, std::uint32_t px) {
  if (x0 >= x1 || y0 >= y1) return;
  FillBlock(TPixels(image), x0, y0, x1, y1, px);
}

// Fills x0 <= X < x1 of row y.
inline void FillRun(const TPixels& image, std::int64_t x0, std::int64_t x1, std::int64_t y,
                    std::uint32_t px) {
  FillBlock(image, x0, y, x1, y + 1, px);
}

inline void SetPixel(const TPixels& image, std::int64_t x, std::int64_t y, std::uint32_t px) {
  if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height()) image.Row(y)[x] = px;
}
inline void SetPixel(QImage& image, std::int64_t x, std::int64_t y, std::uint32_t px) {
  if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) TPixels(image).Row(y)[x] = px;
}

// The pixel at (x, y), or nothing off the image.
inline std::optional<std::uint32_t> PixelAt(const QImage& image, std::int64_t x, std::int64_t y) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return std::nullopt;
  return TConstPixels(image).Row(y)[x];
}

// The whole of 32-bit `source` with its corner at device pixel (left, top),
// 1:1, made opaque, cut to the image.
GXPLATFORM_EXPORT void CopyBlock(QImage& image, std::int64_t left, std::int64_t top,
                                 const QImage& source);

// An image over the device rectangle `part` of `image`, sharing its memory
// (the view lives no longer than the image's pixels); a null image unless
// the part is inside.
GXPLATFORM_EXPORT QImage View(QImage& image, const QRect& part);

// Rows combined with a source row of the same length; the written pixels
// are opaque. The masked one is AND with the mask, XOR with the glyph, XOR
// with the mask: where the mask is white the pixel stays, where it is black
// it takes the glyph.
inline void CopyRow(std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) d[i] = s[i] | kOpaque;
}
inline void AndRow(std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) d[i] = (d[i] & s[i]) | kOpaque;
}
inline void XorRow(std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) d[i] = (d[i] ^ s[i]) | kOpaque;
}
inline void MaskedRow(std::uint32_t* d, const std::uint32_t* m, const std::uint32_t* g,
                      std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) d[i] = (((d[i] & m[i]) ^ g[i]) ^ m[i]) | kOpaque;
}

// Runs of pixels along the rows of a picture placed with its corner at
// device pixel (left, top), cut to the image: `write(out, run, from, n)`
// gets the first device pixel written, the run, the run's first source
// column that shows and how many pixels show. A run is anything with Row,
// X0 and X1; runs come row by row, top down.
template <typename Runs, typename Write>
void ForRuns(const TPixels& image, const Runs& runs, std::int64_t left, std::int64_t top,
             Write write) {
  const std::int64_t W = image.Width(), H = image.Height();
  if (left >= W || top >= H) return;
  for (const auto& run : runs) {
    const std::int64_t y = top + run.Row;
    if (y < 0) continue;
    if (y >= H) break;
    const std::int64_t x0 = std::max<std::int64_t>(left + run.X0, 0);
    const std::int64_t x1 = std::min<std::int64_t>(left + run.X1, W);
    if (x0 >= x1) continue;
    write(image.Row(y) + x0, run, x0 - left, static_cast<std::size_t>(x1 - x0));
  }
}

// Runs of a stamp's drawn pixels, copied as they are from the stamp's rows.
template <typename Runs>
void StampRuns(QImage& image, const Runs& runs, const QImage& stamp, std::int64_t left,
               std::int64_t top) {
  const TConstPixels in(stamp);
  ForRuns(TPixels(image), runs, left, top,
          [&](std::uint32_t* out, const auto& run, std::int64_t from, std::size_t n) {
            std::memcpy(out, in.Row(run.Row) + from, n * sizeof(std::uint32_t));
          });
}

// The source pixels sx0 <= X < sx1, sy0 <= Y < sy1 of 32-bit `source`,
// each a k x k device block with source pixel (0, 0)'s at device pixel
// (left, top), those that `keep(pixel)` gives a pixel for (an optional)
// written with it, cut to the image. At k = 1 a 1:1 copy. The corner lies
// within +-2^62 (where the canvas holds its device edges) and k is at
// least 1.
template <typename Keep>
void ScaledCopy(QImage& image, std::int64_t left, std::int64_t top, std::int64_t k,
                const QImage& source, std::int64_t sx0, std::int64_t sx1, std::int64_t sy0,
                std::int64_t sy1, Keep keep) {
  const TPixels out(image);
  const TConstPixels in(source);
  // The source pixels whose blocks reach the image.
  const auto firstShown = [&](std::int64_t corner) {
    return corner >= 0 ? std::int64_t{0} : (-corner) / k;
  };
  const auto endShown = [&](std::int64_t corner, std::int64_t size) {
    return corner >= size ? std::int64_t{0} : (size - corner + k - 1) / k;
  };
  sx0 = std::max(sx0, firstShown(left));
  sx1 = std::min(sx1, endShown(left, out.Width()));
  sy0 = std::max(sy0, firstShown(top));
  sy1 = std::min(sy1, endShown(top, out.Height()));
  if (sx0 >= sx1 || sy0 >= sy1) return;
  const std::int64_t W = out.Width(), H = out.Height();
  for (std::int64_t sy = sy0; sy < sy1; ++sy) {
    const std::uint32_t* s = in.Row(sy);
    const std::int64_t r0 = std::max<std::int64_t>(top + sy * k, 0);
    const std::int64_t r1 = std::min<std::int64_t>(top + sy * k + k, H);
    if (k == 1) {
      // Every pixel of the row is written, those not kept with themselves:
      // a loop the compiler can turn into vector selects.
      std::uint32_t* d = out.Row(r0) + (left + sx0);
      const std::uint32_t* from = s + sx0;
      const std::int64_t n = sx1 - sx0;
      for (std::int64_t i = 0; i < n; ++i) {
        const std::optional<std::uint32_t> px = keep(from[i]);
        d[i] = px ? *px : d[i];
      }
      continue;
    }
    for (std::int64_t sx = sx0; sx < sx1; ++sx) {
      const std::optional<std::uint32_t> px = keep(s[sx]);
      if (!px) continue;
      const std::int64_t c0 = std::max<std::int64_t>(left + sx * k, 0);
      const std::int64_t c1 = std::min<std::int64_t>(left + sx * k + k, W);
      for (std::int64_t r = r0; r < r1; ++r) {
        std::uint32_t* d = out.Row(r);
        for (std::int64_t c = c0; c < c1; ++c) d[c] = *px;
      }
    }
  }
}

// The w x h device pixels with their corner at (x, y), a block inside the
// image, row by row to or from `pixels` (rows `stride` pixels apart): read,
// written, or compared with what is there.
inline void ReadBlock(const QImage& image, std::int64_t x, std::int64_t y, std::int64_t w,
                      std::int64_t h, std::uint32_t* pixels, std::int64_t stride) {
  const TConstPixels in(image);
  for (std::int64_t r = 0; r < h; ++r)
    std::memcpy(pixels + r * stride, in.Row(y + r) + x, static_cast<std::size_t>(w) * 4);
}
inline void WriteBlock(QImage& image, std::int64_t x, std::int64_t y, std::int64_t w,
                       std::int64_t h, const std::uint32_t* pixels, std::int64_t stride) {
  const TPixels out(image);
  for (std::int64_t r = 0; r < h; ++r)
    std::memcpy(out.Row(y + r) + x, pixels + r * stride, static_cast<std::size_t>(w) * 4);
}
inline bool BlockEquals(const QImage& image, std::int64_t x, std::int64_t y, std::int64_t w,
                        std::int64_t h, const std::uint32_t* pixels, std::int64_t stride) {
  const TConstPixels in(image);
  for (std::int64_t r = 0; r < h; ++r)
    if (std::memcmp(pixels + r * stride, in.Row(y + r) + x, static_cast<std::size_t>(w) * 4) != 0)
      return false;
  return true;
}

// Whether the w x h block at (x, y), inside the image, holds `runs`: each
// N pixels of Px, row by row, none running past a row's end.
template <typename Runs>
bool BlockHoldsRuns(const QImage& image, std::int64_t x, std::int64_t y, std::int64_t w,
                    std::int64_t h, const Runs& runs) {
  const TConstPixels in(image);
  auto run = runs.begin();
  for (std::int64_t r = 0; r < h; ++r) {
    const std::uint32_t* row = in.Row(y + r) + x;
    for (std::int64_t c = 0; c < w; ++run) {
      if (run == runs.end()) return false;
      const std::int64_t n = run->N;
      if (n <= 0 || c + n > w) return false;
      std::uint32_t differs = 0;
      for (std::int64_t i = 0; i < n; ++i) differs |= row[c + i] ^ run->Px;
      if (differs) return false;
      c += n;
    }
  }
  return run == runs.end();
}

// The source pixels sx0 <= X < sx1, sy0 <= Y < sy1 of 32-bit `source` 1:1,
// source pixel (0, 0) at device pixel (left, top), made opaque; with
// `keyed`, those that are `key` once opaque are left out. Cut to the image:
// ScaledCopy at k = 1 with its choice made without a branch a pixel.
GXPLATFORM_EXPORT void KeyedCopy(QImage& image, std::int64_t left, std::int64_t top,
                                 const QImage& source, std::int64_t sx0, std::int64_t sx1,
                                 std::int64_t sy0, std::int64_t sy1, bool keyed, std::uint32_t key);

// Each pixel of 32-bit `image` as a k x k block.
GXPLATFORM_EXPORT QImage Widened(const QImage& image, int k);

}  // namespace gx::raster
