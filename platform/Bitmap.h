// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// A bitmap over a QImage with a pixel format, a transparent mode and a change
// event. The 32-bit format has a canvas; the 24-bit one is for row access.
#include <GXControls/gxplatform_export.h>
#include "Canvas.h"
#include "Persistent.h"

#include <QByteArray>
#include <QImage>
#include <memory>
#include <stdexcept>
#include <string>

namespace gx {

// pf24bit rows hold three bytes per pixel in the order blue, green, red
// (QImage::Format_BGR888); pf32bit rows hold 0xAARRGGBB words, which in
// memory also start with blue, green, red.
enum TPixelFormat : std::uint8_t { pf24bit, pf32bit };

// A named resource the module does not carry.
class GXPLATFORM_EXPORT EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest picture stored data may hold: 16,777,216 pixels (64 MB at 32
// bits), e.g. 4096 x 4096, and no side beyond 32767.
inline constexpr long long MaxPicturePixels = 16LL * 1024 * 1024;
inline constexpr int MaxPictureSide = 32767;

// Decodes the bytes of a picture file (PNG, or any format Qt reads). The
// dimensions are read from the header first: a picture larger than the
// limits above is refused before any pixel memory is allocated. Throws
// EConvertError "<what> is not a picture" or "<what> is too large (W x H)".
GXPLATFORM_EXPORT QImage DecodePicture(const QByteArray& bytes, const std::string& what);

class GXPLATFORM_EXPORT TBitmap : public TPersistent {
  Q_OBJECT
  Q_CLASSINFO("Default.Data", "{}")
  // The picture as the bytes of a PNG file; empty for an empty bitmap.
  Q_PROPERTY(QByteArray Data READ Data WRITE SetData)
 public:
  explicit TBitmap(QObject* parent = nullptr);
  ~TBitmap() override;

  TNotifyEvent OnChange;

  int Width() const { return FImage.width(); }
  int Height() const { return FImage.height(); }
  bool Empty() const { return FImage.isNull() || Width() == 0 || Height() == 0; }
  // New pixels are black.
  void SetSize(int w, int h);

  // A new bitmap is pf32bit. Changing the format converts the picture.
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat pf);
  // Row y (0 is the top) in the bitmap's pixel format; y must be a row of it.
  std::uint8_t* ScanLine(int y);
  const std::uint8_t* ScanLine(int y) const;

  // In transparent mode, pixels of the transparent colour (the bottom-left
  // pixel) are not drawn.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  TColor TransparentColor() const;

  // The canvas draws on pf32bit bitmaps only; a pf24bit bitmap throws
  // std::logic_error here.
  TCanvas& Canvas();
  // The picture in the bitmap's own pixel format.
  const QImage& Image() const { return FImage; }
  // Replaces the picture (converted to the bitmap's format) and reports the
  // change; a high-resolution version given before goes with the old one.
  void SetImage(const QImage& image);
  // The same picture at a higher device pixel ratio (its devicePixelRatio,
  // its size the bitmap's times that), which a canvas of a ratio above 1
  // draws from instead of enlarging the picture; none when null. It is not
  // stored: an image list gives it with the picture. A new size, or asking
  // for the canvas to draw on the picture, lets it go.
  const QImage& HighRes() const { return FHighRes; }
  void SetHighRes(const QImage& image);

  // Loads the picture of the module's resource `name` (":/name"), keeping
  // the bitmap's format. Throws EResNotFound, leaving the bitmap as it was,
  // when there is no such resource or it is not a picture.
  void LoadFromResourceName(const std::string& name);

  QByteArray Data() const;
  // Throws EConvertError when the bytes are not a picture.
  void SetData(const QByteArray& png);

  void Assign(const TPersistent* Source) override;
  void Changed() { CallHandler(OnChange, this); }

 private:
  QImage::Format Format() const;
  void Retarget();

  QImage FImage;
  QImage FHighRes;
  TPixelFormat FPixelFormat = pf32bit;
  bool FTransparent = false;
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace gx
