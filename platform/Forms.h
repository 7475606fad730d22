// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Form, timer, image list: the platform components a stored form may hold
// besides the controls.
#include <GXControls/gxplatform_export.h>
#include "Bitmap.h"
#include "Canvas.h"
#include "Controls.h"
#include "Persistent.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace gx {

// A non-visual component. Left and Top are its place on the designer's form
// and have no effect at run time.
class GXPLATFORM_EXPORT TComponent : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Left MEMBER FLeft)
  Q_PROPERTY(int Top MEMBER FTop)
 public:
  explicit TComponent(QObject* owner = nullptr) : QObject(owner) {}

 private:
  int FLeft = 0;
  int FTop = 0;
};

class GXPLATFORM_EXPORT TTimer : public TComponent {
  Q_OBJECT
  Q_CLASSINFO("Default.Enabled", "True")
  Q_CLASSINFO("Default.Interval", "1000")
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
  Q_PROPERTY(TNotifyEvent OnTimer READ OnTimer WRITE SetOnTimer)
 public:
  explicit TTimer(QObject* owner = nullptr);

  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(const TNotifyEvent& v) { FOnTimer = v; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  int Interval() const { return FInterval; }
  void SetInterval(int v);

 private:
  void Update();
  QTimer FTimer;
  TNotifyEvent FOnTimer;
  bool FEnabled = true;
  int FInterval = 1000;
};

class TCustomImageList;

// Through a change link an image list tells its user that its images changed.
class GXPLATFORM_EXPORT TChangeLink {
 public:
  TChangeLink() = default;
  TChangeLink(const TChangeLink&) = delete;
  TChangeLink& operator=(const TChangeLink&) = delete;
  ~TChangeLink();

  TNotifyEvent OnChange;
  TCustomImageList* Sender = nullptr;
};

class GXPLATFORM_EXPORT TCustomImageList : public TComponent {
  Q_OBJECT
  Q_CLASSINFO("Default.Width", "16")
  Q_CLASSINFO("Default.Height", "16")
  Q_CLASSINFO("Default.Bitmap", "{}")
  Q_CLASSINFO("Default.HighResBitmap", "{}")
  Q_PROPERTY(int Width READ Width WRITE SetWidth)
  Q_PROPERTY(int Height READ Height WRITE SetHeight)
  // All images side by side in one strip, as the bytes of a PNG file.
  Q_PROPERTY(QByteArray Bitmap READ Bitmap WRITE SetBitmap)
  // The same images at a higher device pixel ratio k (a whole number from
  // 2 to 4): a strip k times as high, each image k times as wide; what a
  // screen of a ratio above 1 shows. Empty when the list has none.
  Q_PROPERTY(QByteArray HighResBitmap READ HighResBitmap WRITE SetHighResBitmap)
 public:
  explicit TCustomImageList(QObject* owner = nullptr) : TComponent(owner) {}
  ~TCustomImageList() override;

  int Width() const { return FWidth; }
  void SetWidth(int v);
  int Height() const { return FHeight; }
  void SetHeight(int v);
  int Count() const { return static_cast<int>(FImages.size()); }

  // Adds an image (scaled to the list's size when it differs); its alpha
  // channel is its transparency mask. `highRes`, when given, is the same
  // image at its devicePixelRatio (a whole number from 2 to 4, its size the
  // list's times that), for screens of a ratio above 1; otherwise ignored.
  int Add(const QImage& image, const QImage& highRes = {});
  // Adds the picture file `path`, with the high-resolution version Qt's
  // naming gives beside it ("lamp@2x.png" for "lamp.png", 2 to 4) when
  // there is one. Throws EConvertError when a file is not a picture.
  int AddFile(const QString& path);
  void Clear();
  // Draws image `index` into `bitmap`, which takes the list's image size;
  // an index out of range leaves it alone.
  void GetBitmap(int index, TBitmap* bitmap) const;
  const QImage& Image(int index) const { return FImages.at(static_cast<std::size_t>(index)); }
  // Image `index` at the list's high-resolution ratio; null without one.
  const QImage& HighResImage(int index) const;

  QByteArray Bitmap() const;
  void SetBitmap(const QByteArray& png);
  QByteArray HighResBitmap() const;
  // Throws EConvertError when the strip is not a picture or does not hold
  // the list's images at a whole ratio from 2 to 4.
  void SetHighResBitmap(const QByteArray& png);

  void RegisterChanges(TChangeLink* link);
  void UnRegisterChanges(TChangeLink* link);

 private:
  void Changed();
  int FWidth = 16;
  int FHeight = 16;
  std::vector<QImage> FImages;
  // One per image, all at one ratio (their devicePixelRatio), or none.
  std::vector<QImage> FHighRes;
  mutable std::vector<QImage> FOnWhite;  // GetBitmap's pictures, made on first use
  mutable std::vector<QImage> FHighOnWhite;
  std::vector<TChangeLink*> FLinks;
};

class GXPLATFORM_EXPORT TImageList : public TCustomImageList {
  Q_OBJECT
 public:
  explicit TImageList(QObject* owner = nullptr) : TCustomImageList(owner) {}
};

// A top-level window whose client area holds the controls.
class GXPLATFORM_EXPORT TForm : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Left READ Left WRITE SetLeft)
  Q_PROPERTY(int Top READ Top WRITE SetTop)
  Q_PROPERTY(int Width READ Width WRITE SetWidth)
  Q_PROPERTY(int Height READ Height WRITE SetHeight)
  Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
  Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
  Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(int Color READ Color WRITE SetColor)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int PixelsPerInch MEMBER FPixelsPerInch)
  Q_PROPERTY(int TextHeight MEMBER FTextHeight)
 public:
  explicit TForm(QWidget* parent = nullptr);

  int Left() const { return FLeft; }
  void SetLeft(int v);
  int Top() const { return FTop; }
  void SetTop(int v);
  // The outer size; the client size follows it until a client size is set.
  int Width() const { return FWidth; }
  void SetWidth(int v);
  int Height() const { return FHeight; }
  void SetHeight(int v);
  int ClientWidth() const { return width(); }
  void SetClientWidth(int v);
  int ClientHeight() const { return height(); }
  void SetClientHeight(int v);
  // Whether the client size was given apart from the outer size.
  bool ClientWidthSet() const { return FClientWidthSet; }
  bool ClientHeightSet() const { return FClientHeightSet; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v);
  TColor Color() const { return FColor; }
  void SetColor(TColorArg v);
  // The form's font is its widget's font(): the application's until the
  // form is given one (a stored form's Font), which then becomes the
  // widget's font and so reaches every control following its parent's.
  TFont* Font();
  void SetFont(TFont* v) { FFont.Assign(v); }

  // Paints the client area with every visible control into a new image, at
  // a device pixel ratio: its size is the client size mapped by
  // DeviceEdge, and the image carries the ratio.
  QImage RenderClient(double ratio = 1.0);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Resizes the client area and places the aligned and anchored controls.
  void ResizeClient(int w, int h);
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FClientWidthSet = false;
  bool FClientHeightSet = false;
  std::string FCaption;
  TColor FColor = clBtnFace;
  TFont FFont;
  // Set while the form itself moves fonts between FFont and the widget.
  bool FTakingFont = false;
  int FPixelsPerInch = 96;
  int FTextHeight = 13;
};

}  // namespace gx
