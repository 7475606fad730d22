// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Bitmap.h"

#include "Canvas_p.h"
#include "Raster.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace gx {

// Keeps a picture in the format its pixel format selects, with an optional high-resolution version
// beside it and a canvas made on first use. Resizing or replacing the picture drops the
// high-resolution version, retargets an existing canvas and then reports the change. Resources and
// stored bytes are decoded first and end in SetImage, so they follow that same path.
TBitmap::TBitmap(QObject* parent) : TPersistent(parent) {}
TBitmap::~TBitmap() = default;

QImage::Format TBitmap::Format() const {
  return FPixelFormat == pf24bit ? QImage::Format_BGR888 : QImage::Format_RGB32;
}

// The canvas only ever sees a 32-bit picture.
void TBitmap::Retarget() {
  // A canvas made earlier survives a switch to 24 bits, but without a target until the format is
  // 32-bit again.
  if (FCanvas) FCanvas->SetTarget(FPixelFormat == pf32bit ? &FImage : nullptr);
}

void TBitmap::SetSize(int w, int h) {
  if (w == Width() && h == Height()) return;
  // Old pixels are not carried over. A negative side counts as 0, which gives a null image.
  QImage next(std::max(0, w), std::max(0, h), Format());
  next.fill(Qt::black);
  FImage = std::move(next);
  FHighRes = QImage();
  Retarget();
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat pf) {
  if (pf == FPixelFormat) return;
  FPixelFormat = pf;
  if (!FImage.isNull()) FImage = FImage.convertToFormat(Format());
  Retarget();
  Changed();
}

std::uint8_t* TBitmap::ScanLine(int y) { return raster::RowBytes(FImage, y); }
const std::uint8_t* TBitmap::ScanLine(int y) const {
  return raster::RowBytes(static_cast<const QImage&>(FImage), y);
}

void TBitmap::SetTransparent(bool v) {
  if (v == FTransparent) return;
  FTransparent = v;
  Changed();
}

TColor TBitmap::TransparentColor() const {
  if (Empty()) return clBlack;
  // Read from the bottom-left pixel on each call, so it follows whatever the picture now holds.
  return PixelToColor(FImage.pixel(0, Height() - 1));
}

TCanvas& TBitmap::Canvas() {
  if (FPixelFormat != pf32bit) throw std::logic_error("a 24-bit bitmap has no canvas");
  // What is drawn on the picture is not in its high-resolution version.
  FHighRes = QImage();
  if (!FCanvas) {
    // The canvas holds the address of the member, which stays the same when a new image is
    // assigned to it.
    FCanvas = std::make_unique<TCanvas>(&FImage);
    FCanvas->OnChange = [this] { Changed(); };
  }
  return *FCanvas;
}

void TBitmap::SetImage(const QImage& image) {
  FImage = image.isNull() ? QImage() : image.convertToFormat(Format());
  FHighRes = QImage();
  Retarget();
  Changed();
}

void TBitmap::SetHighRes(const QImage& image) {
  // Only a picture of this one at a ratio above 1 is taken.
  const double ratio = image.devicePixelRatio();
  // At ratio 1.5 a 16 by 16 picture takes only a 24 by 24 image; a mismatch also clears the
  // version held before. Call this after SetImage, which drops it.
  if (image.isNull() || ratio <= 1.0 || FImage.isNull() ||
      image.width() != qRound(FImage.width() * ratio) ||
      image.height() != qRound(FImage.height() * ratio)) {
    FHighRes = QImage();
    return;
  }
  FHighRes = image.convertToFormat(QImage::Format_RGB32);
  FHighRes.setDevicePixelRatio(ratio);
}

void TBitmap::LoadFromResourceName(const std::string& name) {
  const QString path = ":/" + QString::fromStdString(name);
  QImage image;
  if (!QFile::exists(path) || !image.load(path))
    throw EResNotFound("Resource " + name + " not found");
  SetImage(image);
}

QImage DecodePicture(const QByteArray& bytes, const std::string& what) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();  // from the header, nothing decoded yet
  if (!size.isValid()) throw EConvertError(what + " is not a picture");
  // The product is formed in long long, as two int sides could overflow an int.
  if (size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
      static_cast<long long>(size.width()) * size.height() > MaxPicturePixels)
    throw EConvertError(what + " is too large (" + std::to_string(size.width()) + " x " +
                        std::to_string(size.height()) + ")");
  QImage image;
  if (!reader.read(&image) || image.isNull()) throw EConvertError(what + " is not a picture");
  // The header may have promised less than the decoder delivered.
  if (image.size() != size) throw EConvertError(what + " is not a picture");
  return image;
}

// An empty bitmap gives empty bytes, which SetData turns back into an empty bitmap.
QByteArray TBitmap::Data() const {
  QByteArray bytes;
  if (Empty()) return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  FImage.save(&buffer, "PNG");
  return bytes;
}

void TBitmap::SetData(const QByteArray& png) {
  if (png.isEmpty()) {
    SetImage(QImage());
    return;
  }
  // DecodePicture throws before SetImage runs, so refused bytes leave the current picture in
  // place.
  SetImage(DecodePicture(png, "Bitmap data"));
}

void TBitmap::Assign(const TPersistent* Source) {
  if (auto* src = qobject_cast<const TBitmap*>(Source)) {
    if (src == this) return;
    FImage = src->FImage;
    // QImage copies share their pixels until one is written; this gives the bitmap its own at
    // once.
    FImage.detach();
    FHighRes = src->FHighRes;
    FPixelFormat = src->FPixelFormat;
    FTransparent = src->FTransparent;
    // Must follow the new pixel format, which decides whether the canvas gets a target.
    Retarget();
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace gx
