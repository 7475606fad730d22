#pragma once
// A bitmap over a 32-bit QImage with a transparent mode and a change event.
#include "platform/Canvas.h"
#include "platform/Persistent.h"

#include <QByteArray>
#include <QImage>
#include <memory>

class TBitmap : public TPersistent {
  Q_OBJECT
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

  // In transparent mode, pixels of the transparent colour (the bottom-left
  // pixel) are not drawn.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  TColor TransparentColor() const;

  TCanvas& Canvas();
  const QImage& Image() const { return FImage; }
  // Replaces the picture (converted to 32 bits) and reports the change.
  void SetImage(const QImage& image);

  QByteArray Data() const;
  // Throws EConvertError when the bytes are not a picture.
  void SetData(const QByteArray& png);

  void Assign(const TPersistent* Source) override;
  void Changed() { Fire(OnChange, this); }

 private:
  QImage FImage;
  bool FTransparent = false;
  std::unique_ptr<TCanvas> FCanvas;
};
