// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Checks that a control asks for the repaint a change needs: the picture
// before the change, with only the part the control asked to be repainted
// painted again after it, must be the whole picture after the change, pixel
// for pixel, at the ratio given. The part is painted as a paint event paints
// it: the bounding rectangle of what was asked for, at its device edges.
#include "platform/Controls.h"
#include "platform/Controls_p.h"
#include "platform/DeviceMap.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QRegion>

#include <algorithm>
#include <functional>
#include <string>

namespace gx {

// Device pixels of a w x h control at `ratio`, over a colour no control
// paints, so that a pixel left unpainted shows.
inline QImage BlankAtRatio(const TControl& control, double ratio) {
  QImage image(static_cast<int>(DeviceEdge(control.width(), ratio)),
               static_cast<int>(DeviceEdge(control.height(), ratio)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(0xFF123456u);
  image.setDevicePixelRatio(ratio);
  return image;
}

inline QImage WholeAtRatio(TControl& control, double ratio) {
  QImage image = BlankAtRatio(control, ratio);
  control.PaintTo(image);
  return image;
}

// Paints the logical part `part` of `control` into `image` (the control's
// whole picture at `ratio`) in place, over the blank colour, as a paint
// event asked for that part would.
inline void PaintPartAtRatio(TControl& control, QImage& image, const QRect& part, double ratio) {
  const QRect r = part & control.rect();
  if (r.isEmpty()) return;
  const long long left = DeviceEdge(r.left(), ratio), top = DeviceEdge(r.top(), ratio);
  const long long right = DeviceEdge(r.left() + r.width(), ratio);
  const long long bottom = DeviceEdge(r.top() + r.height(), ratio);
  QImage part_(static_cast<int>(right - left), static_cast<int>(bottom - top),
               QImage::Format_ARGB32_Premultiplied);
  part_.fill(0xFF123456u);
  part_.setDevicePixelRatio(ratio);
  control.PaintTo(part_, r.topLeft());
  for (int y = 0; y < part_.height(); ++y)
    std::copy_n(reinterpret_cast<const QRgb*>(part_.constScanLine(y)), part_.width(),
                reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(top) + y)) + left);
}

// The first device pixel where two pictures differ, as text ("" when none).
inline std::string FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return "device pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return {};
}

// Makes `change` to `control` and checks, at `ratio`, that repainting what
// the control asked for gives the whole picture after the change. Returns
// what it asked for, so that a test can also bound its size.
inline QRegion ExpectRepaintOfChange(TControl& control, const std::function<void()>& change,
                                     double ratio, const std::string& what) {
  QImage picture = WholeAtRatio(control, ratio);
  RecordInvalidated(control);
  change();
  const QRegion asked = Invalidated(control);
  PaintPartAtRatio(control, picture, asked.boundingRect(), ratio);
  const QImage whole = WholeAtRatio(control, ratio);
  EXPECT_EQ(FirstDifference(picture, whole), "")
      << what << " at ratio " << ratio << ": asked for " << asked.boundingRect().x() << ","
      << asked.boundingRect().y() << " " << asked.boundingRect().width() << "x"
      << asked.boundingRect().height();
  return asked;
}

// The area of a region in logical pixels.
inline long long AreaOf(const QRegion& region) {
  long long area = 0;
  for (const QRect& r : region) area += static_cast<long long>(r.width()) * r.height();
  return area;
}

}  // namespace gx
