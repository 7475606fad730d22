// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Forms.h"

#include "Canvas_p.h"
#include "DeviceMap.h"
#include "Raster.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace gx {

TTimer::TTimer(QObject* owner) : TComponent(owner) {
  QObject::connect(&FTimer, &QTimer::timeout, this, [this] { CallHandler(FOnTimer, this); });
  Update();
}

void TTimer::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Update();
}

void TTimer::SetInterval(int v) {
  if (v == FInterval) return;
  FInterval = v;
  Update();
}

void TTimer::Update() {
  FTimer.stop();
  if (FEnabled && FInterval > 0) {
    FTimer.setInterval(FInterval);
    FTimer.start();
  }
}

TChangeLink::~TChangeLink() {
  if (Sender) Sender->UnRegisterChanges(this);
}

TCustomImageList::~TCustomImageList() {
  for (TChangeLink* link : FLinks) link->Sender = nullptr;
}

void TCustomImageList::SetWidth(int v) {
  if (v == FWidth || v <= 0) return;
  FWidth = v;
  Clear();
}

void TCustomImageList::SetHeight(int v) {
  if (v == FHeight || v <= 0) return;
  FHeight = v;
  Clear();
}

namespace {

// A whole ratio from 2 to 4, or 0.
int HighRatioOf(double ratio) {
  const int k = static_cast<int>(ratio);
  return k == ratio && k >= 2 && k <= 4 ? k : 0;
}

// An image at ratio k of a list image: the given version at that size, or
// the image enlarged pixel for pixel.
QImage AtRatio(const QImage& image, const QImage& highRes, int k) {
  QImage out = highRes.isNull() ? image : highRes.convertToFormat(QImage::Format_ARGB32);
  if (out.width() != image.width() * k || out.height() != image.height() * k)
    out = out.scaled(image.width() * k, image.height() * k, Qt::IgnoreAspectRatio,
                     Qt::FastTransformation);
  out.setDevicePixelRatio(k);
  return out;
}

}  // namespace

int TCustomImageList::Add(const QImage& image, const QImage& highRes) {
  QImage img = image.convertToFormat(QImage::Format_ARGB32);
  if (img.width() != FWidth || img.height() != FHeight)
    img = img.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  img.setDevicePixelRatio(1);
  // The list holds its high-resolution images at one ratio, for every image
  // once it has one: the first given sets it, earlier images are enlarged.
  const int given = highRes.isNull() ? 0 : HighRatioOf(highRes.devicePixelRatio());
  const int ratio =
      FHighRes.empty() ? given : static_cast<int>(FHighRes.front().devicePixelRatio());
  if (ratio != 0 && FHighRes.empty())
    for (const QImage& earlier : FImages) FHighRes.push_back(AtRatio(earlier, {}, ratio));
  if (ratio != 0) FHighRes.push_back(AtRatio(img, given ? highRes : QImage(), ratio));
  FImages.push_back(std::move(img));
  Changed();
  return Count() - 1;
}

int TCustomImageList::AddFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw EConvertError("Cannot open " + path.toStdString());
  const QImage image = DecodePicture(file.readAll(), path.toStdString());
  // "name@2x.png" beside "name.png", the highest ratio there is.
  const QFileInfo info(path);
  QImage highRes;
  for (int k = 4; k >= 2 && highRes.isNull(); --k) {
    const QString name = info.completeBaseName() + "@" + QString::number(k) + "x." + info.suffix();
    QFile high(info.dir().filePath(name));
    if (!high.open(QIODevice::ReadOnly)) continue;
    highRes = DecodePicture(high.readAll(), high.fileName().toStdString());
    highRes.setDevicePixelRatio(k);
  }
  return Add(image, highRes);
}

const QImage& TCustomImageList::HighResImage(int index) const {
  static const QImage none;
  if (index < 0 || static_cast<std::size_t>(index) >= FHighRes.size()) return none;
  return FHighRes[static_cast<std::size_t>(index)];
}

void TCustomImageList::Clear() {
  if (FImages.empty()) return;
  FImages.clear();
  FHighRes.clear();
  Changed();
}

void TCustomImageList::GetBitmap(int index, TBitmap* bitmap) const {
  if (!bitmap || index < 0 || index >= Count()) return;
  // The image drawn onto white: see-through pixels come out white, which a
  // bitmap in transparent mode then leaves undrawn when its bottom-left
  // pixel is one of them. Kept until the images change: controls ask for
  // the same image on every paint.
  FOnWhite.resize(FImages.size());
  QImage& onWhite = FOnWhite[static_cast<std::size_t>(index)];
  if (onWhite.isNull()) {
    onWhite = QImage(FWidth, FHeight, QImage::Format_RGB32);
    onWhite.fill(0xFFFFFFFFu);
    QPainter p(&onWhite);
    p.drawImage(0, 0, FImages[static_cast<std::size_t>(index)]);
  }
  bitmap->SetImage(onWhite);
  const QImage& high = HighResImage(index);
  if (high.isNull()) return;
  FHighOnWhite.resize(FHighRes.size());
  QImage& highOnWhite = FHighOnWhite[static_cast<std::size_t>(index)];
  if (highOnWhite.isNull()) {
    // Drawn pixel for pixel, at the ratio's own size.
    QImage plain = high;
    plain.setDevicePixelRatio(1);
    highOnWhite = QImage(plain.size(), QImage::Format_RGB32);
    highOnWhite.fill(0xFFFFFFFFu);
    QPainter p(&highOnWhite);
    p.drawImage(0, 0, plain);
    p.end();
    highOnWhite.setDevicePixelRatio(high.devicePixelRatio());
  }
  bitmap->SetHighRes(highOnWhite);
}

namespace {

// Images of one size side by side, pixel for pixel whatever their ratio,
// as the bytes of a PNG file; nothing for no images.
QByteArray StripBytes(const std::vector<QImage>& images) {
  QByteArray bytes;
  if (images.empty()) return bytes;
  const QSize size = images.front().size();
  QImage strip(size.width() * static_cast<int>(images.size()), size.height(),
               QImage::Format_ARGB32);
  strip.fill(0u);
  QPainter p(&strip);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (std::size_t i = 0; i < images.size(); ++i) {
    QImage plain = images[i];
    plain.setDevicePixelRatio(1);
    p.drawImage(static_cast<int>(i) * size.width(), 0, plain);
  }
  p.end();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  strip.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

QByteArray TCustomImageList::Bitmap() const { return StripBytes(FImages); }

void TCustomImageList::SetBitmap(const QByteArray& png) {
  std::vector<QImage> images;
  if (!png.isEmpty()) {
    QImage strip = DecodePicture(png, "Image list data");
    if (strip.height() != FHeight || strip.width() % FWidth != 0)
      throw EConvertError("Image list strip does not match the image size");
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < strip.width(); x += FWidth)
      images.push_back(strip.copy(x, 0, FWidth, FHeight));
  }
  FImages = std::move(images);
  FHighRes.clear();
  Changed();
}

QByteArray TCustomImageList::HighResBitmap() const { return StripBytes(FHighRes); }

void TCustomImageList::SetHighResBitmap(const QByteArray& png) {
  std::vector<QImage> images;
  if (!png.isEmpty()) {
    QImage strip = DecodePicture(png, "Image list high-resolution data");
    const int k = strip.height() % FHeight == 0 ? strip.height() / FHeight : 0;
    if (k < 2 || k > 4 || strip.width() != static_cast<long long>(FWidth) * k * Count())
      throw EConvertError("Image list high-resolution strip does not match the images");
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < Count(); ++i) {
      QImage image = strip.copy(i * FWidth * k, 0, FWidth * k, FHeight * k);
      image.setDevicePixelRatio(k);
      images.push_back(std::move(image));
    }
  }
  FHighRes = std::move(images);
  Changed();
}

void TCustomImageList::RegisterChanges(TChangeLink* link) {
  if (!link || std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) return;
  link->Sender = this;
  FLinks.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
  auto it = std::find(FLinks.begin(), FLinks.end(), link);
  if (it == FLinks.end()) return;
  (*it)->Sender = nullptr;
  FLinks.erase(it);
}

void TCustomImageList::Changed() {
  FOnWhite.clear();
  FHighOnWhite.clear();
  const auto links = FLinks;  // a handler may unregister its link
  for (TChangeLink* link : links) CallHandler(link->OnChange, this);
}

TForm::TForm(QWidget* parent) : QWidget(parent) {
  // The form fills its client area itself: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  FFont.OnChange = [this](TObject*) {
    if (FTakingFont) return;
    FTakingFont = true;
    setFont(FFont.ToQFont());
    FFont.SetQFont(font());
    FTakingFont = false;
    // The controls following the form take its font's colour too, which is
    // no part of the Qt font.
    update();
  };
}

TFont* TForm::Font() {
  if (!FFont.HoldsQFont(font())) {
    FTakingFont = true;
    FFont.SetQFont(font());
    FTakingFont = false;
  }
  return &FFont;
}

void TForm::SetLeft(int v) {
  // Held like a control's, so the window's far edge Qt keeps as an int
  // never wraps.
  FLeft = ClampControlPosition(v);
  move(FLeft, FTop);
}
void TForm::SetTop(int v) {
  FTop = ClampControlPosition(v);
  move(FLeft, FTop);
}
void TForm::SetWidth(int v) {
  FWidth = std::max(0, v);
  if (!FClientWidthSet) ResizeClient(FWidth, height());
}
void TForm::SetHeight(int v) {
  FHeight = std::max(0, v);
  if (!FClientHeightSet) ResizeClient(width(), FHeight);
}
void TForm::SetClientWidth(int v) {
  FClientWidthSet = true;
  ResizeClient(std::max(0, v), height());
}
void TForm::SetClientHeight(int v) {
  FClientHeightSet = true;
  ResizeClient(width(), std::max(0, v));
}
void TForm::ResizeClient(int w, int h) {
  resize(w, h);
  // A hidden window hears of its new size only when it is shown: its
  // controls take their places now.
  AlignControls(this);
}
void TForm::SetCaption(const std::string& v) {
  FCaption = v;
  setWindowTitle(QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())));
}
void TForm::SetColor(TColorArg v) {
  FColor = v;
  update();
}

void TForm::paintEvent(QPaintEvent* event) {
  // Only what Qt asks for: on screen it leaves out the controls that paint
  // every pixel of themselves (WA_OpaquePaintEvent).
  const QColor color = ToQColor(FColor, palette());
  const QRegion& region = event->region();
  // That region is ragged. Qt clips a fill to it pixel run by pixel run;
  // in a 32-bit image at a whole device pixel ratio k its rectangles are
  // k times their logical size, and their rows are filled straight.
  QPoint offset;
  int k = 1;
  QImage* image = region.rectCount() > 1 ? WholeRatioImage(redirected(&offset), k) : nullptr;
  if (image) {
    const std::uint32_t px = color.rgb() | raster::kOpaque;
    const raster::TPixels pixels(*image);
    for (const QRect& r : region) {
      const QRect logical = r.translated(-offset);
      const std::int64_t x = std::int64_t{logical.x()} * k, y = std::int64_t{logical.y()} * k;
      raster::FillBlock(pixels, x, y, x + std::int64_t{logical.width()} * k,
                        y + std::int64_t{logical.height()} * k, px);
    }
    return;
  }
  QPainter p(this);
  for (const QRect& r : region) p.fillRect(r, color);
}

QImage TForm::RenderClient(double ratio) {
  ratio = SaneRatio(ratio);
  const QSize device(static_cast<int>(DeviceEdge(width(), ratio)),
                     static_cast<int>(DeviceEdge(height(), ratio)));
  QImage image(device, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(0u);
  render(&image);
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace gx
