// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Small helpers for pixel tests: a canvas over an image filled with a
// sentinel colour, a control's picture on it, and readable pixel access.
#include "platform/Canvas.h"
#include "platform/Canvas_p.h"
#include "platform/Controls.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

using namespace gx;

inline constexpr TColor kSentinel = 0x123456;

struct TestCanvas {
  explicit TestCanvas(int w, int h) : Image(w, h, QImage::Format_RGB32), Canvas(&Image) {
    Image.fill(ColorToPixel(kSentinel));
  }
  TColor At(int x, int y) const { return PixelToColor(Image.pixel(x, y)); }
  QImage Image;
  TCanvas Canvas;
};

// How many texts a paint of `control` shaped.
inline std::uint64_t ShapingsOfPaint(TControl& control) {
  QImage image(control.width(), control.height(), QImage::Format_RGB32);
  image.fill(0u);
  const std::uint64_t before = TCanvasPrivate::ShapingCount();
  control.PaintTo(image);
  return TCanvasPrivate::ShapingCount() - before;
}

// A control's whole picture, painted through PaintTo over the sentinel colour
// (at least one pixel, so that an empty control gives an image too).
inline QImage Render(TControl& control) {
  QImage img(std::max(1, control.width()), std::max(1, control.height()), QImage::Format_RGB32);
  img.fill(ColorToPixel(kSentinel));
  control.PaintTo(img);
  return img;
}

inline TColor At(const QImage& img, int x, int y) { return PixelToColor(img.pixel(x, y)); }

// The pixels of an image as text, one character per pixel from a legend, for
// readable failure messages.
inline std::string Picture(const QImage& img, const std::vector<std::pair<TColor, char>>& legend) {
  std::string out;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const TColor c = PixelToColor(img.pixel(x, y));
      char ch = '?';
      for (const auto& [color, sym] : legend)
        if (ColorToRGB(color) == c) ch = sym;
      out += ch;
    }
    out += '\n';
  }
  return out;
}
