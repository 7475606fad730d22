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
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace gx {

namespace {

// What the paints on the application's thread borrow: canvases for the
// controls without one of their own, and scratch pictures for the paints
// that go through one, one of each per depth of paints running inside one
// another (a control's Paint may paint another control). They are never
// freed: a canvas keeps shaped texts, which must not go after Qt's fonts.
struct TPaintScratch {
  QImage Picture;
  // What the picture last held: a control repainting the same part at the
  // same ratio finds its own pixels, as in a picture of its own.
  const TControl* User = nullptr;
  QSize Size;
  bool Opaque = false;
  double Ratio = 0;
};

struct TPaintPool {
  std::vector<std::unique_ptr<TCanvas>> Canvases;
  // Beside each canvas, the font a control without a font object shows.
  std::vector<std::unique_ptr<TFont>> Fonts;
  std::size_t CanvasesLent = 0;
  std::vector<std::unique_ptr<TPaintScratch>> Scratches;
  std::size_t ScratchesLent = 0;
};

TPaintPool& Pool() {
  static auto* const pool = new TPaintPool;
  return *pool;
}

// The state a new canvas starts with, given back to a lent one before
// each paint so that no paint sees what another left.
void ResetCanvas(TCanvas& canvas) {
  static const TFont* const fresh = new TFont;
  canvas.Pen = TPen{};
  canvas.Brush = TBrush{};
  canvas.OnChange = nullptr;
  canvas.Font.OnChange = nullptr;
  if (!canvas.Font.SameAs(*fresh) || canvas.Font.Color() != fresh->Color())
    canvas.Font.Assign(fresh);
  canvas.MoveTo(0, 0);
}

// A scratch picture held for one paint through a picture.
class TScratchLease {
 public:
  TScratchLease() {
    TPaintPool& pool = Pool();
    if (pool.ScratchesLent == pool.Scratches.size())
      pool.Scratches.push_back(std::make_unique<TPaintScratch>());
    FScratch = pool.Scratches[pool.ScratchesLent++].get();
  }
  TScratchLease(const TScratchLease&) = delete;
  TScratchLease& operator=(const TScratchLease&) = delete;
  ~TScratchLease() { --Pool().ScratchesLent; }
  TPaintScratch& operator*() const { return *FScratch; }
  TPaintScratch* operator->() const { return FScratch; }

 private:
  TPaintScratch* FScratch = nullptr;
};

}  // namespace

TLentCanvas::TLentCanvas(TControl& control)
    : FControl(*TControlPrivate::Get(&control)),
      FPrevious(FControl.FPaintCanvas),
      FPreviousFont(FControl.FPaintFont) {
  if (!FControl.FOwnCanvas && OnApplicationThread()) {
    TPaintPool& pool = Pool();
    if (pool.CanvasesLent == pool.Canvases.size()) {
      pool.Canvases.push_back(std::make_unique<TCanvas>());
      pool.Fonts.push_back(std::make_unique<TFont>());
    }
    FFont = pool.Fonts[pool.CanvasesLent].get();
    FCanvas = pool.Canvases[pool.CanvasesLent++].get();
    FLent = true;
    ResetCanvas(*FCanvas);
    std::swap(TCanvasPrivate::Get(FCanvas)->FRecent, FControl.FRecentTexts);
  } else {
    if (!FControl.FOwnCanvas) FControl.FOwnCanvas = std::make_unique<TCanvas>();
    FCanvas = FControl.FOwnCanvas.get();
  }
  FControl.FPaintCanvas = FCanvas;
  FControl.FPaintFont = FFont;
}

TLentCanvas::~TLentCanvas() {
  FControl.FPaintCanvas = FPrevious;
  FControl.FPaintFont = FPreviousFont;
  if (!FLent) return;
  std::swap(TCanvasPrivate::Get(FCanvas)->FRecent, FControl.FRecentTexts);
  --Pool().CanvasesLent;
}

void ForgetPaintScratch(const TControl* control) {
  // A control made later at the same address must not take these pixels
  // for its own.
  if (!OnApplicationThread()) return;
  for (const auto& scratch : Pool().Scratches)
    if (scratch->User == control) scratch->User = nullptr;
}

TCanvas& TControl::Canvas() {
  if (d->FPaintCanvas) return *d->FPaintCanvas;
  if (!d->FOwnCanvas) d->FOwnCanvas = std::make_unique<TCanvas>();
  return *d->FOwnCanvas;
}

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
    TLentCanvas Lent;
    TCanvas& Surface;
    TCanvasLock Lock;
    TPaintScope(TControl& control, QImage* target, TPoint origin, const QPalette& palette)
        : Lent(control), Surface(Lent.Canvas()), Lock(Surface) {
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
    const TPaintScope scope(*this, &target, {origin.x(), origin.y()}, palette());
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
  const TPaintScope scope(*this, &view, {part.left(), part.top()}, palette());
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
  // the window's image where it can, else into a scratch picture shared by
  // the paints, copied as it is, which needs no clearing between the
  // control's own paints (one new, or last used for anything else, is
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
    // Nothing may leave a paint event: Qt cannot carry it on. (The paint's
    // scope has let its canvas go.)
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
  // Off the application's thread a paint has a scratch of its own.
  std::optional<TScratchLease> lease;
  TPaintScratch own;
  if (OnApplicationThread()) lease.emplace();
  TPaintScratch& scratch = lease ? **lease : own;
  QImage& picture = scratch.Picture;
  bool fresh = false;
  if (picture.isNull() || picture.width() < size.width() || picture.height() < size.height()) {
    // Grown to hold the largest part painted yet: a paint of a part that
    // fits allocates nothing.
    const QSize grown = picture.isNull() ? size : size.expandedTo(picture.size());
    picture = QImage(grown, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
      scratch.User = nullptr;
      d->PaintFailed("no memory for its picture", part);
      return;
    }
    fresh = true;
  }
  // The part's pixels at the picture's corner, in the format the paint
  // needs (both formats keep a pixel in 32 bits alike).
  QImage buffer(picture.bits(), size.width(), size.height(), picture.bytesPerLine(), format);
  buffer.setDevicePixelRatio(ratio);
  const bool same = !fresh && scratch.User == this && scratch.Size == size &&
                    scratch.Opaque == opaque && scratch.Ratio == ratio;
  // An opaque control's picture needs no clearing between its own paints;
  // anything else it was used for since, it is cleared as a new one is,
  // so that nothing undefined (or another control's) can show.
  if (!opaque)
    buffer.fill(0u);
  else if (!same)
    buffer.fill(ColorToPixel(clBtnFace, palette()));
  scratch.User = this;
  scratch.Size = size;
  scratch.Opaque = opaque;
  scratch.Ratio = ratio;
  PaintTo(buffer, part.topLeft());
  QPainter painter(this);
  if (opaque) painter.setCompositionMode(QPainter::CompositionMode_Source);
  // Placed at its device corner: Qt maps the logical point back to it and
  // copies the picture pixel for pixel.
  painter.drawImage(QPointF(static_cast<qreal>(left) / ratio, static_cast<qreal>(top) / ratio),
                    buffer);
}
}  // namespace gx
