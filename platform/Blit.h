// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Block transfers from a bitmap into a 32-bit canvas: the platform's
// StretchBlt with plain copy, AND and exclusive OR, sampled nearest-neighbour.
#include <GXControls/gxplatform_export.h>
#include "Bitmap.h"
#include "Canvas.h"

#include <cstdint>

namespace gx {

enum TRasterOp : std::uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
};

// A destination rectangle in 64 bits, so that a scaled picture may be far
// larger than 32 bits allow. Values up to 2^40 in size are safe.
struct GXPLATFORM_EXPORT TBlitRect {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Width = 0;
  std::int64_t Height = 0;
};

// The source index that destination index i of a span `span` pixels long
// samples from a source `size` pixels long: the source pixel under the
// centre of the destination pixel, (2i + 1) * size / (2 * span).
GXPLATFORM_EXPORT int SampleIndex(std::int64_t i, std::int64_t span, int size);

// Transfers the whole of `source` into `dest` on the canvas, scaled to the
// rectangle. The red, green and blue bytes are combined by the operation and
// the written pixels are opaque. A destination or source that is empty or
// reversed draws nothing, and so does a canvas without a picture; only the
// part of `dest` on the canvas is sampled.
GXPLATFORM_EXPORT void StretchBlt(TCanvas& canvas, const TBlitRect& dest, const TBitmap& source,
                                  TRasterOp rop);

// In one pass, the pixels of StretchBlt(mask, SRCAND), then
// StretchBlt(glyph, SRCINVERT), then StretchBlt(mask, SRCINVERT): where the
// mask is white the destination stays, where it is black it takes the glyph.
// Mask and glyph must have the same size.
GXPLATFORM_EXPORT void StretchBltMasked(TCanvas& canvas, const TBlitRect& dest, const TBitmap& mask,
                                        const TBitmap& glyph);

}  // namespace gx
