// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Canvas.h"

#include "Bitmap.h"
#include "Canvas_p.h"
#include "Raster.h"
#include "TextPixels.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace gx {

namespace {

std::uint32_t PixelOfRGB(TColor rgb) {
  return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(rgb)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(rgb)) << 8) | GetBValue(rgb);
}

}  // namespace

std::uint32_t ColorToPixel(TColor c) { return PixelOfRGB(ColorToRGB(c)); }

std::uint32_t ColorToPixel(TColor c, const QPalette& palette) {
  return PixelOfRGB(ColorToRGB(c, palette));
}

TColor PixelToColor(std::uint32_t argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

QColor ToQColor(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QColor ToQColor(TColor c, const QPalette& palette) {
  const TColor rgb = ColorToRGB(c, palette);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor ToTColor(const QColor& c) {
  const QColor rgb = c.toRgb();
  return RGB(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
             static_cast<std::uint8_t>(rgb.blue()));
}

TCanvas::TCanvas(QImage* target) : d(std::make_unique<TCanvasPrivate>()) { SetTarget(target); }

TCanvas::~TCanvas() = default;

QImage* TCanvas::Target() const { return d->FImage; }
TPoint TCanvas::Origin() const { return d->FOrigin; }
double TCanvas::Ratio() const { return d->FRatio; }
long long TCanvas::ImageColumn(long long x) const { return d->ImageColumn(x); }
long long TCanvas::ImageRow(long long y) const { return d->ImageRow(y); }
TRect TCanvas::ClipRect() const { return d->ClipRect(); }
int TCanvas::Width() const { return d->Width(); }
int TCanvas::Height() const { return d->Height(); }
void TCanvas::SetPalette(std::optional<QPalette> palette) { d->FPalette = std::move(palette); }
const std::optional<QPalette>& TCanvas::Palette() const { return d->FPalette; }
TColor TCanvas::RGBOf(TColor c) const { return d->RGBOf(c); }
std::uint32_t TCanvas::PixelOf(TColor c) const { return d->PixelOf(c); }
TPoint TCanvas::PenPos() const { return d->FPenPos; }
void TCanvas::MoveTo(int x, int y) { d->FPenPos = {x, y}; }

void TCanvas::FillBlock(long long x0, long long y0, long long x1, long long y1,
                        std::uint32_t argb) {
  d->FillBlock(x0, y0, x1, y1, argb);
}

TColor TCanvasPrivate::RGBOf(TColor c) const {
  if (!IsSystemColor(c)) return c;
  return FPalette ? ColorToRGB(c, *FPalette) : ColorToRGB(c);
}

std::uint32_t TCanvasPrivate::PixelOf(TColor c) const { return PixelOfRGB(RGBOf(c)); }

QColor TCanvasPrivate::QColorOf(TColor c) const {
  const TColor rgb = RGBOf(c);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

void TCanvas::SetTarget(QImage* target, TPoint origin) {
  if (target) {
    const auto f = target->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied)
      throw std::invalid_argument("TCanvas needs a 32-bit image");
  }
  d->FImage = target;
  d->FOrigin = origin;
  d->FRatio = target ? SaneRatio(target->devicePixelRatio()) : 1.0;
  d->Remap();
}

void TCanvas::SetOrigin(TPoint origin) {
  d->FOrigin = origin;
  d->Remap();
}

void TCanvasPrivate::Remap() {
  if (!FImage) {
    FWholeRatio = 1;
    FDeviceOrigin = {0, 0};
    FLogicalSize = {0, 0};
    return;
  }
  FWholeRatio = FRatio == std::floor(FRatio) ? static_cast<long long>(FRatio) : 0;
  FDeviceOrigin = {DeviceEdge(FOrigin.X, FRatio), DeviceEdge(FOrigin.Y, FRatio)};
  const auto span = [&](int origin, int pixels) {
    return static_cast<int>(std::min<long long>(LogicalSpan(origin, pixels, FRatio), INT_MAX));
  };
  FLogicalSize = {span(FOrigin.X, FImage->width()), span(FOrigin.Y, FImage->height())};
}

void TCanvasPrivate::FillBlock(long long x0, long long y0, long long x1, long long y1,
                               std::uint32_t argb) {
  if (!FImage) return;
  raster::FillBlock(*FImage, ImageColumn(x0), ImageRow(y0), ImageColumn(x1), ImageRow(y1), argb);
}

void TCanvasPrivate::PlacePainter(QPainter& painter) const {
  // The painter scales by the image's ratio itself; the drawing's 0 lies
  // FDeviceOrigin device pixels before the image's corner.
  painter.translate(-static_cast<qreal>(FDeviceOrigin.first) / FRatio,
                    -static_cast<qreal>(FDeviceOrigin.second) / FRatio);
}

namespace {

// The points of a line from (fx, fy) towards (tx, ty) by Bresenham's
// algorithm, the end point excluded, handed to `plot` one by one.
template <typename Plot>
void WalkLine(long long fx, long long fy, long long tx, long long ty, Plot plot) {
  const long long dx = std::llabs(tx - fx);
  const long long dy = -std::llabs(ty - fy);
  const int sx = fx < tx ? 1 : -1;
  const int sy = fy < ty ? 1 : -1;
  long long err = dx + dy;
  long long cx = fx, cy = fy;
  while (cx != tx || cy != ty) {
    plot(cx, cy);
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      cx += sx;
    }
    if (e2 <= dx) {
      err += dx;
      cy += sy;
    }
  }
}

}  // namespace

void TCanvas::LineTo(int x, int y) {
  const TPoint from = d->FPenPos;
  d->FPenPos = {x, y};
  if (!d->FImage) return;
  if (Pen.Width > 1) {
    QPainter p(d->FImage);
    QPen pen(d->QColorOf(Pen.Color));
    pen.setWidth(Pen.Width);
    p.setPen(pen);
    d->PlacePainter(p);
    p.drawLine(from.X, from.Y, x, y);
    Changed();
    return;
  }
  const std::uint32_t argb = d->PixelOf(Pen.Color);
  // At any ratio the pixels of ratio 1, each a device block.
  const long long fx = from.X, fy = from.Y, tx = x, ty = y;
  if (fy == ty) {
    if (fx <= tx)
      d->FillBlock(fx, ty, tx, ty + 1, argb);
    else
      d->FillBlock(tx + 1, ty, fx + 1, ty + 1, argb);
  } else if (fx == tx) {
    if (fy <= ty)
      d->FillBlock(tx, fy, tx + 1, ty, argb);
    else
      d->FillBlock(tx, ty + 1, tx + 1, fy + 1, argb);
  } else {
    const TCanvasPrivate& canvas = *d;
    const raster::TPixels pixels(*d->FImage);
    const TRect clip = canvas.ClipRect();
    WalkLine(fx, fy, tx, ty, [&](long long cx, long long cy) {
      if (cx >= clip.Left && cx < clip.Right && cy >= clip.Top && cy < clip.Bottom)
        raster::FillBlock(pixels, canvas.ImageColumn(cx), canvas.ImageRow(cy),
                          canvas.ImageColumn(cx + 1), canvas.ImageRow(cy + 1), argb);
    });
  }
  Changed();
}

TColor TCanvas::Pixel(int x, int y) const {
  if (!d->FImage) return -1;
  const std::optional<std::uint32_t> px =
      raster::PixelAt(*d->FImage, d->ImageColumn(x), d->ImageRow(y));
  return px ? PixelToColor(*px) : -1;
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (!d->FImage) return;
  d->FillBlock(x, y, x + 1LL, y + 1LL, d->PixelOf(c));
  Changed();
}

void TCanvas::FillRect(const TRect& r) {
  if (!d->FImage || Brush.Style == bsClear) return;
  d->FillBlock(r.Left, r.Top, r.Right, r.Bottom, d->PixelOf(Brush.Color));
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (!d->FImage || x1 == x2 || y1 == y2) return;
  const std::uint32_t fill = d->PixelOf(Brush.Color);
  const std::uint32_t edge = d->PixelOf(Pen.Color);
  const long long l = x1, r = x2, t = y1, b = y2;
  if (Brush.Style == bsSolid && fill == edge) {
    // A square of one colour (a dot): one block.
    d->FillBlock(l, t, r, b, fill);
    Changed();
    return;
  }
  if (Brush.Style == bsSolid) d->FillBlock(l + 1, t + 1, r - 1, b - 1, fill);
  d->FillBlock(l, t, r, t + 1, edge);
  d->FillBlock(l, b - 1, r, b, edge);
  d->FillBlock(l, t + 1, l + 1, b - 1, edge);
  d->FillBlock(r - 1, t + 1, r, b - 1, edge);
  Changed();
}

namespace {

// The pixels of a bitmap as 32-bit rows, converted only when it holds
// another format.
QImage Rows32(const QImage& image) {
  const auto f = image.format();
  if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32) return image;
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (!d->FImage) return;
  // Worked out in 64 bits: the corners may be any two points.
  const long long left = d->ImageColumn(std::min(x1, x2)), top = d->ImageRow(std::min(y1, y2));
  const long long w = std::llabs(static_cast<long long>(x2) - x1) - 1;
  const long long h = std::llabs(static_cast<long long>(y2) - y1) - 1;
  if (w < 0 || h < 0) return;
  const int penWidth = std::max(1, Pen.Width);
  const QPen pen(d->QColorOf(Pen.Color), penWidth);
  const QBrush brush =
      Brush.Style == bsSolid ? QBrush(d->QColorOf(Brush.Color)) : QBrush(Qt::NoBrush);
  constexpr long long kStampLimit = 256;
  if (w > kStampLimit || h > kStampLimit) {
    QPainter p(d->FImage);
    p.setPen(pen);
    p.setBrush(brush);
    constexpr long long kLimit = 1 << 24;  // far beyond any image; keeps Qt's sizes in range
    if (d->FRatio != 1.0) {
      d->PlacePainter(p);
      p.drawEllipse(QRectF(
          static_cast<double>(std::min(x1, x2)), static_cast<double>(std::min(y1, y2)),
          static_cast<double>(std::min(w, kLimit)), static_cast<double>(std::min(h, kLimit))));
    } else {
      p.drawEllipse(QRectF(static_cast<double>(left), static_cast<double>(top),
                           static_cast<double>(std::min(w, kLimit)),
                           static_cast<double>(std::min(h, kLimit))));
    }
    Changed();
    return;
  }
  // A small ellipse is drawn once into a stamp, then copied wherever it is
  // asked for again: drawn without smoothing, its pixels are the same at
  // every whole-pixel position, and a row of mask dots costs copies only.
  const int pad = penWidth + 1;
  const TCanvasPrivate::TEllipseStamp key{static_cast<int>(w),   static_cast<int>(h),
                                          d->PixelOf(Pen.Color), penWidth,
                                          Brush.Style,           d->PixelOf(Brush.Color)};
  if (d->FStamp.isNull() || !(d->FStampKey == key)) {
    // Kept for no ellipse until stamp and runs are whole (a failed
    // allocation leaves none).
    d->FStampKey = {};
    d->FDeviceStampRatio = 0;
    d->FStamp = QImage(static_cast<int>(w) + 2 * pad + 1, static_cast<int>(h) + 2 * pad + 1,
                       QImage::Format_ARGB32_Premultiplied);
    d->FStamp.fill(0u);
    {
      QPainter p(&d->FStamp);
      p.setPen(pen);
      p.setBrush(brush);
      p.drawEllipse(QRectF(pad, pad, static_cast<double>(w), static_cast<double>(h)));
    }
    d->FStampRuns = d->StampRuns(d->FStamp);
    d->FStampKey = key;
  }
  const long long dl = left - pad, dt = top - pad;
  if (d->FWholeRatio == 1) {
    d->StampOpaque(d->FStampRuns, dl, dt);
  } else if (d->FWholeRatio > 1) {
    // A whole ratio k: the stamp widened once into k x k blocks, then
    // copied at the device corner like the stamp itself.
    const long long k = d->FWholeRatio;
    if (d->FDeviceStampRatio != k) {
      d->FDeviceStamp = d->StampRuns(raster::Widened(d->FStamp, static_cast<int>(k)));
      d->FDeviceStampRatio = k;
    }
    d->StampOpaque(d->FDeviceStamp, d->ImageColumn(static_cast<long long>(std::min(x1, x2)) - pad),
                   d->ImageRow(static_cast<long long>(std::min(y1, y2)) - pad));
  } else {
    d->DrawScaled(static_cast<long long>(std::min(x1, x2)) - pad,
                  static_cast<long long>(std::min(y1, y2)) - pad, d->FStamp,
                  [](std::uint32_t px) -> std::optional<std::uint32_t> {
                    if (!(px >> 24)) return std::nullopt;
                    return px | 0xFF000000u;
                  });
  }
  Changed();
}

TCanvasPrivate::TStampRuns TCanvasPrivate::StampRuns(const QImage& drawn) {
  // The drawn pixels (those with any alpha) made opaque, and where they
  // run along each row.
  TStampRuns out;
  out.Pixels = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const raster::TPixels pixels(out.Pixels);
  const int width = out.Pixels.width();
  for (int y = 0; y < out.Pixels.height(); ++y) {
    std::uint32_t* row = pixels.Row(y);
    for (int x = 0; x < width;) {
      if (!(row[x] >> 24)) {
        ++x;
        continue;
      }
      const int from = x;
      for (; x < width && (row[x] >> 24); ++x) row[x] |= raster::kOpaque;
      out.Runs.push_back({y, from, x});
    }
  }
  return out;
}

void TCanvasPrivate::StampOpaque(const TStampRuns& stamp, long long left, long long top) {
  // The stamp's runs with its corner at image pixel (left, top).
  raster::StampRuns(*FImage, stamp.Runs, stamp.Pixels, left, top);
}

namespace {
bool gTextDrawn = true;
}  // namespace

bool OnApplicationThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void TCanvas::SetTextDrawn(bool drawn) { gTextDrawn = drawn; }

std::uint64_t TCanvasPrivate::ShapingCount() { return TShapedText::Count(); }

TShapedTexts& TShapedTexts::Shared() {
  // Never destroyed: an application held in a static of its own may go
  // after the statics of this library, and its post routine below still
  // reaches the cache then. Glyph runs hold Qt's fonts, so the entries go
  // with the application.
  static TShapedTexts* const cache = [] {
    auto* made = new TShapedTexts;
    qAddPostRoutine([] { TShapedTexts::Shared().Clear(); });
    return made;
  }();
  return *cache;
}

std::shared_ptr<const TShapedText> TShapedTexts::Find(std::uint64_t typeface,
                                                      const std::string& text) {
  const auto face = FIndex.find(typeface);
  if (face == FIndex.end()) return nullptr;
  const auto it = face->second.find(text);
  if (it == face->second.end()) return nullptr;
  FEntries.splice(FEntries.begin(), FEntries, it->second);
  return it->second->Shaped;
}

std::shared_ptr<const TShapedText> TShapedTexts::Add(std::uint64_t typeface,
                                                     const std::string& text, TShapedText shaped) {
  auto& face = FIndex[typeface];
  if (const auto it = face.find(text); it != face.end()) {
    FEntries.splice(FEntries.begin(), FEntries, it->second);
    return it->second->Shaped;
  }
  // The entry and its key twice over, their list and hash nodes, the
  // shared count and the allocator's headers.
  constexpr std::size_t kEntryOverhead = 256;
  const std::size_t bytes = shaped.EstimatedBytes() + kEntryOverhead + 2 * text.capacity();
  FEntries.push_front(
      {typeface, text, std::make_shared<const TShapedText>(std::move(shaped)), bytes});
  face.emplace(text, FEntries.begin());
  FBytes += bytes;
  std::shared_ptr<const TShapedText> added = FEntries.front().Shaped;
  Trim();
  return added;
}

void TShapedTexts::Trim() {
  while (FBytes > FBound && FEntries.size() > 1) {
    const TEntry& last = FEntries.back();
    const auto face = FIndex.find(last.Typeface);
    face->second.erase(last.Text);
    if (face->second.empty()) FIndex.erase(face);
    FBytes -= last.Bytes;
    FEntries.pop_back();
  }
}

void TShapedTexts::Clear() {
  FIndex.clear();
  FEntries.clear();
  FBytes = 0;
  // What the composers learnt of their fonts goes too: they hold Qt's
  // fonts, which go with the application.
  TTextComposer::ForgetAll();
}

void TShapedTexts::SetBound(std::size_t bytes) {
  FBound = bytes;
  Trim();
}

const TShapedText& TCanvasPrivate::Shaped(const std::string& text, const TFont& font) const {
  // Each use is stamped: the least recently used goes, and nothing moves.
  thread_local std::uint64_t uses = 0;
  const std::uint64_t typeface = font.TypefaceId();
  if (TRecentText* recent = Recent(typeface, text)) {
    recent->Used = ++uses;
    return *recent->Shaped;
  }
  TShapedTexts& cache = TShapedTexts::Shared();
  std::shared_ptr<const TShapedText> shaped = cache.Find(typeface, text);
  if (!shaped)
    shaped = cache.Add(typeface, text, TTextComposer::Of(typeface, font.ToQFont()).Shape(text));
  // The oldest goes (while there is room, none).
  if (FRecent.size() < kRecentTexts) FRecent.emplace_back();
  TRecentText& slot =
      *std::min_element(FRecent.begin(), FRecent.end(),
                        [](const TRecentText& a, const TRecentText& b) { return a.Used < b.Used; });
  slot.Typeface = typeface;
  slot.Text = text;
  slot.Shaped = std::move(shaped);
  slot.Used = ++uses;
  return *slot.Shaped;
}

void TCanvas::TextOut(int x, int y, const std::string& text) { TextOut(x, y, text, 0.0); }

void TCanvas::TextOut(int x, int y, const std::string& text, double shift) {
  if (!d->FImage || !gTextDrawn) return;
  // Shaped only when Qt is to draw it: a text whose width is known and
  // whose pixels are kept is copied without.
  const TShapedText* shapedText = nullptr;
  const auto shaped = [&]() -> const TShapedText& {
    if (!shapedText) shapedText = &d->Shaped(text, Font);
    return *shapedText;
  };
  const std::optional<int> known = d->KnownWidth(text, Font);
  const int width = known ? *known : shaped().Width();
  const bool turned = Font.Orientation() % 3600 != 0;
  if (!turned && Brush.Style == bsSolid) {
    // The cell is a rectangle of the drawing like any other.
    d->FillBlock(x, y, x + static_cast<long long>(width),
                 y + static_cast<long long>(TextHeight(text)), d->PixelOf(Brush.Color));
  }
  // The pen of the last colour stays made: a paint of many texts in one
  // colour sets it without making one each time.
  static QPen pen;
  const QColor color = d->QColorOf(Font.Color());
  if (pen.color() != color || pen.style() != Qt::SolidLine) pen = QPen(color);

  // A text drawn before over the same pixels is copied from what Qt drew
  // then (see TextPixels.h).
  TTextPixels::TFound found = TTextPixels::TFound::Plain;
  TTextPixels* kept = nullptr;
  TTextPixels::TKey key;
  std::int64_t ox = 0, oy = 0;
  // Short texts only: a long one would be learned over a picture as long.
  constexpr int kKeptWidth = 2048;
  if (!turned && text.size() <= 256 && d->FWholeRatio >= 1 &&
      width <= kKeptWidth / d->FWholeRatio) {
    if (const auto at = d->KeptTextAt(x, y, shift)) {
      kept = &TTextPixels::Shared();
      key = {Font.TypefaceId(),
             text,
             d->PixelOf(Font.Color()),
             static_cast<int>(d->FWholeRatio),
             at->Fraction,
             d->FImage->format()};
      ox = at->X;
      oy = at->Y;
      found = kept->Find(*d->FImage, key, ox, oy);
    }
  }
  if (found == TTextPixels::TFound::Drawn) {
    Changed();
    return;
  }
  if (found == TTextPixels::TFound::Ink) {
    // Where the ink lies: the text drawn alone on a clear picture, its
    // origin as far within a device pixel as here.
    const long long k = d->FWholeRatio;
    const long long cw = static_cast<long long>(width) * k;
    const long long ch = static_cast<long long>(TextHeight(text)) * k;
    const long long pad = 2 * ch + 8;
    QImage clear(static_cast<int>(cw + 2 * pad), static_cast<int>(ch + 2 * pad),
                 QImage::Format_ARGB32_Premultiplied);
    if (!clear.isNull()) {
      clear.fill(0u);
      clear.setDevicePixelRatio(static_cast<qreal>(k));
      {
        QPainter p(&clear);
        p.translate((static_cast<qreal>(pad) + key.Fraction) / static_cast<qreal>(k),
                    static_cast<qreal>(pad) / static_cast<qreal>(k));
        p.setPen(pen);
        shaped().Draw(p, QRect(0, 0, static_cast<int>((clear.width() + k - 1) / k),
                               static_cast<int>((clear.height() + k - 1) / k)));
      }
      kept->SetInk(clear, pad, pad);
    }
  }
  if (found != TTextPixels::TFound::Plain) kept->Before(*d->FImage);
  {
    QPainter p(d->FImage);
    // The text cell is laid out at the origin along the text's own axes,
    // then turned about (x, y): at 900 the text runs upwards and the cell
    // lies right of and above the point. At another ratio the painter
    // scales and the glyphs are drawn at device resolution.
    if (d->FRatio != 1.0) {
      d->PlacePainter(p);
      p.translate(static_cast<qreal>(x), static_cast<qreal>(y));
    } else {
      p.translate(static_cast<qreal>(d->ImageColumn(x)), static_cast<qreal>(d->ImageRow(y)));
    }
    if (turned) p.rotate(-Font.Orientation() / 10.0);
    if (shift != 0) p.translate(shift, 0);
    if (Brush.Style == bsSolid && turned)
      p.fillRect(QRect(0, 0, width, TextHeight(text)), d->QColorOf(Brush.Color));
    p.setPen(pen);
    // Only the glyphs that can reach the image are handed to Qt.
    shaped().Draw(p, d->FRatio == 1.0 ? d->FImage->rect() : QRect(0, 0, d->Width(), d->Height()));
  }
  if (found != TTextPixels::TFound::Plain) kept->After(*d->FImage);
  Changed();
}

TRecentText* TCanvasPrivate::Recent(std::uint64_t typeface, const std::string& text) const {
  for (TRecentText& recent : FRecent)
    if (recent.Shaped && recent.Typeface == typeface && recent.Text == text) return &recent;
  return nullptr;
}

std::optional<int> TCanvasPrivate::KnownWidth(const std::string& text, const TFont& font) const {
  const std::uint64_t typeface = font.TypefaceId();
  if (const TRecentText* recent = Recent(typeface, text)) return recent->Shaped->Width();
  // A new reading is mostly composed: its width is the sum of advances the
  // font's composer knows, the width its shaping would have.
  return TTextComposer::Of(typeface, font.ToQFont()).ComposedWidth(text);
}

std::optional<TCanvasPrivate::TKeptTextPlace> TCanvasPrivate::KeptTextAt(int x, int y,
                                                                         double shift) const {
  // Kept only where the text's device origin is worked out exactly, both
  // here and by Qt's painter: a ratio that is a power of two, a short
  // offset in 1/65536 pixels, positions far inside Qt's fixed-point range.
  // Then the same text lands on the same pixels, moved by whole pixels.
  if (!raster::Is32Bit(*FImage) || !OnApplicationThread()) return std::nullopt;
  if (FRatio != 1.0 && FRatio != 2.0 && FRatio != 4.0) return std::nullopt;
  constexpr double kNear = 1 << 20;
  if (std::abs(shift) >= kNear || std::ldexp(shift, 16) != std::round(std::ldexp(shift, 16)))
    return std::nullopt;
  const long long cx = ImageColumn(x), cy = ImageRow(y);
  constexpr long long kFar = 1LL << 24;
  if (std::llabs(x) >= kFar || std::llabs(y) >= kFar || std::llabs(cx) >= kFar ||
      std::llabs(cy) >= kFar || std::llabs(FDeviceOrigin.first) >= kFar ||
      std::llabs(FDeviceOrigin.second) >= kFar)
    return std::nullopt;
  const double at = static_cast<double>(cx) + shift * FRatio;
  const double whole = std::floor(at);
  return TKeptTextPlace{static_cast<std::int64_t>(whole), cy, at - whole};
}

int TCanvas::TextWidth(const std::string& text) const { return d->Shaped(text, Font).Width(); }

int TCanvas::TextHeight(const std::string& text) const {
  (void)text;
  // The height of the last few typefaces measured: a paint asks for that of
  // one font again and again.
  struct THeight {
    std::uint64_t Typeface = 0;
    int Height = 0;
  };
  static std::array<THeight, 4> heights;
  static std::size_t next = 0;
  const std::uint64_t typeface = Font.TypefaceId();
  for (const THeight& h : heights)
    if (h.Typeface == typeface) return h.Height;
  const int height = QFontMetrics(Font.ToQFont()).height();
  heights[next] = {typeface, height};
  next = (next + 1) % heights.size();
  return height;
}

template <typename Keep>
void TCanvasPrivate::DrawScaled(long long x, long long y, const QImage& src, Keep keep) {
  const TRect clip = ClipRect();
  const long long sx0 = std::max<long long>(0, clip.Left - x);
  const long long sx1 = std::min<long long>(src.width(), clip.Right - x);
  const long long sy0 = std::max<long long>(0, clip.Top - y);
  const long long sy1 = std::min<long long>(src.height(), clip.Bottom - y);
  if (FWholeRatio >= 1) {
    // A whole ratio k: each pixel kept is k x k device pixels.
    raster::ScaledCopy(*FImage, ImageColumn(x), ImageRow(y), FWholeRatio, src, sx0, sx1, sy0, sy1,
                       keep);
    return;
  }
  const raster::TConstPixels in(src);
  for (long long sy = sy0; sy < sy1; ++sy) {
    const std::uint32_t* row = in.Row(sy);
    long long sx = sx0;
    while (sx < sx1) {
      const std::optional<std::uint32_t> px = keep(row[sx]);
      long long end = sx + 1;
      while (end < sx1 && keep(row[end]) == px) ++end;
      if (px) FillBlock(x + sx, y + sy, x + end, y + sy + 1, *px);
      sx = end;
    }
  }
}

void TCanvasPrivate::DrawHighRes(long long x, long long y, const TBitmap& bitmap, bool transparent,
                                 std::uint32_t key) {
  // The picture's device rectangle, each device pixel sampled from the
  // high-resolution version under its centre; see-through pixels there
  // are those of the transparent colour, as in the picture.
  const QImage& hi = bitmap.HighRes();
  const long long left = ImageColumn(x), top = ImageRow(y);
  const long long dw = ImageColumn(x + bitmap.Width()) - left;
  const long long dh = ImageRow(y + bitmap.Height()) - top;
  if (dw <= 0 || dh <= 0) return;
  const long long W = FImage->width(), H = FImage->height();
  const long long c0 = std::max(left, 0LL), c1 = std::min(left + dw, W);
  const long long r0 = std::max(top, 0LL), r1 = std::min(top + dh, H);
  if (c0 >= c1 || r0 >= r1) return;
  const raster::TPixels pixels(*FImage);
  const raster::TConstPixels source(hi);
  if (dw == hi.width() && dh == hi.height()) {
    // The version made for this ratio: pixel for pixel.
    for (long long r = r0; r < r1; ++r) {
      const std::uint32_t* in = source.Row(r - top) + (c0 - left);
      std::uint32_t* out = pixels.Row(r) + c0;
      const long long n = c1 - c0;
      if (!transparent) {
        for (long long i = 0; i < n; ++i) out[i] = in[i] | 0xFF000000u;
        continue;
      }
      for (long long i = 0; i < n; ++i) {
        const std::uint32_t px = in[i] | 0xFF000000u;
        out[i] = px != key ? px : out[i];
      }
    }
    return;
  }
  std::vector<int> cols(static_cast<std::size_t>(c1 - c0));
  for (long long c = c0; c < c1; ++c)
    cols[static_cast<std::size_t>(c - c0)] =
        static_cast<int>((2 * (c - left) + 1) * hi.width() / (2 * dw));
  for (long long r = r0; r < r1; ++r) {
    const int sy = static_cast<int>((2 * (r - top) + 1) * hi.height() / (2 * dh));
    const std::uint32_t* in = source.Row(sy);
    std::uint32_t* out = pixels.Row(r);
    for (long long c = c0; c < c1; ++c) {
      const std::uint32_t px = in[cols[static_cast<std::size_t>(c - c0)]] | 0xFF000000u;
      if (!transparent || px != key) out[c] = px;
    }
  }
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (!d->FImage || bitmap.Empty()) return;
  const QImage src = Rows32(bitmap.Image());
  const bool transparent = bitmap.Transparent();
  const std::uint32_t key = d->PixelOf(bitmap.TransparentColor());
  if (d->FRatio > 1.0 && !bitmap.HighRes().isNull()) {
    d->DrawHighRes(x, y, bitmap, transparent, key);
    Changed();
    return;
  }
  if (d->FWholeRatio == 1) {
    // 1:1: the rows copied, the transparent colour left out.
    const TRect clip = d->ClipRect();
    raster::KeyedCopy(*d->FImage, d->ImageColumn(x), d->ImageRow(y), src,
                      std::max<long long>(0, clip.Left - static_cast<long long>(x)),
                      std::min<long long>(src.width(), clip.Right - static_cast<long long>(x)),
                      std::max<long long>(0, clip.Top - static_cast<long long>(y)),
                      std::min<long long>(src.height(), clip.Bottom - static_cast<long long>(y)),
                      transparent, key);
    Changed();
    return;
  }
  d->DrawScaled(x, y, src, [&](std::uint32_t in) -> std::optional<std::uint32_t> {
    const std::uint32_t px = in | raster::kOpaque;
    if (transparent && px == key) return std::nullopt;
    return px;
  });
  Changed();
}

void TCanvas::DrawEmbossed(int x, int y, const TBitmap& bitmap, TColor highlight, TColor shadow) {
  if (!d->FImage || bitmap.Empty()) return;
  const QImage src = Rows32(bitmap.Image());
  for (const auto& [at, px] :
       {std::pair{1, d->PixelOf(highlight)}, std::pair{0, d->PixelOf(shadow)}})
    d->DrawScaled(static_cast<long long>(x) + at, static_cast<long long>(y) + at, src,
                  [px = px](std::uint32_t in) -> std::optional<std::uint32_t> {
                    if ((in & 0xFFFFFFu) != 0) return std::nullopt;
                    return px;
                  });
  Changed();
}

}  // namespace gx
