// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The paint pipeline: paint events, PaintTo, the control's own picture,
// paint failures and the images a control may paint into directly.
#include "Controls.h"

#include "Canvas_p.h"
#include "Controls_p.h"
#include "Raster.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <exception>
#include <initializer_list>

namespace gx {

TCanvas& TControl::Canvas() { return d->FCanvas; }

void TControl::Invalidate() {
  if (IsDestroying()) return;
  ++d->FInvalidateCount;
  if (d->FRecordInvalidated) d->FInvalidated += rect();
  update();
}

void TControl::InvalidateRect(const TRect& part) {
  if (IsDestroying()) return;
  // Worked out in 64 bits: a part given by its edges may be wider than an
  // int holds.
  const long long left = std::max<long long>(part.Left, 0);
  const long long top = std::max<long long>(part.Top, 0);
  const long long right = std::min<long long>(part.Right, width());
  const long long bottom = std::min<long long>(part.Bottom, height());
  if (right <= left || bottom <= top) return;
  const QRect r(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                static_cast<int>(bottom - top));
  ++d->FInvalidateCount;
  if (d->FRecordInvalidated) d->FInvalidated += r;
  update(r);
}

QImage* WholeRatioImage(QPaintDevice* device, int& k) {
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const double ratio = image->devicePixelRatio();
  k = static_cast<int>(ratio);
  if (!raster::Is32Bit(*image) || k < 1 || k != ratio) return nullptr;
  return image;
}

void TControl::PaintTo(QImage& target, QPoint origin) {
  // A control paints within its own bounds, in its own coordinates: the
  // canvas gets a view of just the part of the image that holds the
  // control, placed at that part's corner, so that nothing it works out
  // (dots, cells, text, frames) lands beyond them and a part of a huge
  // control costs what the part holds.
  // The target and palette are set and the canvas locked while Paint runs;
  // system colours resolve through the control's own palette, which Qt
  // resolves from the parent's and the application's.
  struct TPaintScope {
    TCanvas& Surface;
    TCanvasLock Lock;
    TPaintScope(TCanvas& canvas, QImage* target, TPoint origin, const QPalette& palette)
        : Surface(canvas), Lock(canvas) {
      Surface.SetTarget(target, origin);
      Surface.SetPalette(palette);
    }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;
    ~TPaintScope() {
      Surface.SetTarget(nullptr);
      Surface.SetPalette(std::nullopt);
    }
  };
  // An image with a device pixel ratio holds the control at that ratio:
  // its size in logical pixels is what the canvas maps onto it, and the
  // view of a part starts at that part's device edges.
  const double ratio = SaneRatio(target.devicePixelRatio());
  const auto logical = [&](int from, int pixels) {
    // (Held so that the rectangle's far edge stays an int.)
    return static_cast<int>(
        std::min({LogicalSpan(from, pixels, ratio), static_cast<long long>(INT_MAX) - from,
                  static_cast<long long>(INT_MAX)}));
  };
  const QSize size(logical(origin.x(), target.width()), logical(origin.y(), target.height()));
  const QRect part = QRect(origin, size) & rect();
  if (!raster::Is32Bit(target) || (part.topLeft() == origin && part.size() == size)) {
    const TPaintScope scope(d->FCanvas, &target, {origin.x(), origin.y()}, palette());
    Paint();
    return;
  }
  if (part.isEmpty()) return;
  const auto device = [&](int x, int from) {
    return DeviceEdge(x, ratio) - DeviceEdge(from, ratio);
  };
  const long long left = device(part.left(), origin.x()), top = device(part.top(), origin.y());
  const long long right =
      std::min<long long>(device(part.left() + part.width(), origin.x()), target.width());
  const long long bottom =
      std::min<long long>(device(part.top() + part.height(), origin.y()), target.height());
  if (right <= left || bottom <= top) return;
  QImage view =
      raster::View(target, QRect(static_cast<int>(left), static_cast<int>(top),
                                 static_cast<int>(right - left), static_cast<int>(bottom - top)));
  view.setDevicePixelRatio(ratio);
  const TPaintScope scope(d->FCanvas, &view, {part.left(), part.top()}, palette());
  Paint();
}

QImage TControl::DirectTarget(const QRect& part) {
  // Qt paints a widget into an image of the window (or of whatever
  // QWidget::render was given) at an offset. When the part asked for is
  // one rectangle inside that image and the image is one of ours, an opaque
  // control can paint there itself, through an image over that very
  // memory, and no copy of its picture is made.
  // A fractional ratio puts controls between device pixels, and those
  // paint through a picture.
  QPoint offset;
  int k = 1;
  QImage* image = WholeRatioImage(redirected(&offset), k);
  if (!image) return {};
  const QRect logical = part.translated(-offset);
  const QRect where(logical.topLeft() * k, logical.size() * k);
  QImage view = raster::View(*image, where);
  if (view.isNull()) return {};
  view.setDevicePixelRatio(k);
  return view;
}

namespace {
int gPaintFailures = 0;
}  // namespace

int TControl::PaintFailures() { return gPaintFailures; }

void TControlPrivate::PaintFailed(const char* why, const QRect& part) {
  // Qt left the part to this control alone: it shows the window's colour
  // rather than whatever the window's image held there.
  if (q->testAttribute(Qt::WA_OpaquePaintEvent)) QPainter(q).fillRect(part, q->palette().window());
  ++gPaintFailures;
  if (FPaintFailureReported) return;
  FPaintFailureReported = true;
  qWarning("%s %s (%d x %d) not painted: %s", q->metaObject()->className(),
           qUtf8Printable(q->objectName()), q->width(), q->height(), why);
}

void TControl::paintEvent(QPaintEvent* event) {
  // Only what shows is painted: the part of the control Qt asks for, which
  // it has already cut to the window, however large the control is. An
  // opaque control covers its whole client area: it paints straight into
  // the window's image where it can, else into a picture of its own that is
  // copied as it is and needs no clearing between paints (a new one is
  // cleared once, so that nothing undefined can show). Any other control
  // leaves pixels see-through where it paints nothing, so that a
  // transparent control shows its parent; its picture is blended.
  const QRect part = event->region().boundingRect() & rect();
  if (part.isEmpty()) return;
  try {
    const bool opaque = d->FControlStyle & csOpaque;
    const double ratio = PaintRatio();
    if (opaque && event->region().rectCount() == 1) {
      QImage direct = DirectTarget(part);
      if (!direct.isNull()) {
        PaintTo(direct, part.topLeft());
        return;
      }
    }
    PaintThroughBuffer(part, ratio, opaque);
  } catch (const std::exception& e) {
    // Nothing may leave a paint event: Qt cannot carry it on.
    d->FCanvas.SetTarget(nullptr);
    d->PaintFailed(e.what(), part);
  }
}

void TControl::PaintsEveryPixelChanged() {
  setAttribute(Qt::WA_OpaquePaintEvent, PaintsEveryPixel());
}

double TControl::PaintRatio() const {
  // What Qt paints into: the window's image on screen, or whatever
  // QWidget::render or grab was given, with its own ratio.
  QPoint offset;
  if (const QPaintDevice* device = redirected(&offset))
    return SaneRatio(device->devicePixelRatioF());
  return SaneRatio(devicePixelRatioF());
}

void TControl::PaintThroughBuffer(const QRect& part, double ratio, bool opaque) {
  // The part's device pixels, from its device edges counted from the
  // control's corner, so that parts painted one by one meet exactly (at
  // ratio 1, the part itself).
  const long long left = DeviceEdge(part.left(), ratio), top = DeviceEdge(part.top(), ratio);
  const long long w = DeviceEdge(part.left() + part.width(), ratio) - left;
  const long long h = DeviceEdge(part.top() + part.height(), ratio) - top;
  const QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
  const QSize size(static_cast<int>(std::min<long long>(w, INT_MAX)),
                   static_cast<int>(std::min<long long>(h, INT_MAX)));
  QImage& buffer = d->FBuffer;
  if (buffer.size() != size || buffer.format() != format || buffer.devicePixelRatio() != ratio) {
    buffer = QImage(size, format);
    if (buffer.isNull()) {
      d->PaintFailed("no memory for its picture", part);
      return;
    }
    buffer.setDevicePixelRatio(ratio);
    buffer.fill(opaque ? ColorToPixel(clBtnFace, palette()) : 0u);
  } else if (!opaque) {
    buffer.fill(0u);
  }
  PaintTo(buffer, part.topLeft());
  QPainter painter(this);
  if (opaque) painter.setCompositionMode(QPainter::CompositionMode_Source);
  // Placed at its device corner: Qt maps the logical point back to it and
  // copies the picture pixel for pixel.
  painter.drawImage(QPointF(static_cast<qreal>(left) / ratio, static_cast<qreal>(top) / ratio),
                    buffer);
}
}  // namespace gx
