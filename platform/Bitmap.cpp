#include "platform/Bitmap.h"

#include <QBuffer>

TBitmap::TBitmap(QObject* parent) : TPersistent(parent) {}
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int w, int h) {
  if (w == Width() && h == Height()) return;
  QImage next(std::max(0, w), std::max(0, h), QImage::Format_RGB32);
  next.fill(0xFF000000u);
  FImage = std::move(next);
  if (FCanvas) FCanvas->SetTarget(&FImage);
  Changed();
}

void TBitmap::SetTransparent(bool v) {
  if (v == FTransparent) return;
  FTransparent = v;
  Changed();
}

TColor TBitmap::TransparentColor() const {
  if (Empty()) return clBlack;
  return PixelToColor(FImage.pixel(0, Height() - 1));
}

TCanvas& TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>(&FImage);
    FCanvas->OnChange = [this] { Changed(); };
  }
  return *FCanvas;
}

void TBitmap::SetImage(const QImage& image) {
  FImage = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
  if (FCanvas) FCanvas->SetTarget(&FImage);
  Changed();
}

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
  QImage image;
  if (!image.loadFromData(png)) throw EConvertError("Bitmap data is not a picture");
  SetImage(image);
}

void TBitmap::Assign(const TPersistent* Source) {
  if (auto* src = qobject_cast<const TBitmap*>(Source)) {
    if (src == this) return;
    FImage = src->FImage;
    FImage.detach();
    FTransparent = src->FTransparent;
    if (FCanvas) FCanvas->SetTarget(&FImage);
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}
