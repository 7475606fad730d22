// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// A drawing surface over a 32-bit QImage with the platform's pixel rules:
// lines exclude their end point, FillRect and Rectangle cover
// Left <= X < Right and Top <= Y < Bottom. Lines, rectangles and pixels are
// written straight into the image; text and ellipses go through QPainter.
#include <GXControls/gxplatform_export.h>
#include "DeviceMap.h"
#include "Font.h"
#include "Theme.h"
#include "Types.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gx {

class TBitmap;

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

struct GXPLATFORM_EXPORT TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct GXPLATFORM_EXPORT TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

class TCanvasPrivate;

class GXPLATFORM_EXPORT TCanvas {
 public:
  explicit TCanvas(QImage* target = nullptr);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  ~TCanvas();

  // The target must be a 32-bit image (RGB32, ARGB32 or premultiplied ARGB32).
  // `origin` is the point of the drawing that lands on the image's top-left
  // pixel: a control draws in its own coordinates, and an image holding only
  // the part of it that shows is placed at that part's corner.
  // The drawing is in logical pixels; an image with a device pixel ratio
  // (QImage::devicePixelRatio) holds them at that ratio: every primitive
  // maps its edges to device pixels through DeviceEdge, counted from the
  // drawing's 0, and text is drawn by Qt at device resolution.
  void SetTarget(QImage* target, TPoint origin = {});
  QImage* Target() const;
  TPoint Origin() const;
  void SetOrigin(TPoint origin);
  // Device pixels per logical pixel: the target's ratio, 1 without one.
  double Ratio() const;
  // The image column and row where the logical edges x and y of the
  // drawing land.
  long long ImageColumn(long long x) const;
  long long ImageRow(long long y) const;
  // The part of the drawing the image holds, in the drawing's coordinates:
  // what is worth painting.
  TRect ClipRect() const;
  // Fills x0 <= X < x1, y0 <= Y < y1 of the drawing with an opaque pixel,
  // mapped to device pixels and cut to the image; any 64-bit corners.
  void FillBlock(long long x0, long long y0, long long x1, long long y1, std::uint32_t argb);

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // The palette system colours resolve through (ColorToRGB with a
  // palette): a control's own while it paints. Without one they take the
  // fixed table's colours.
  void SetPalette(std::optional<QPalette> palette);
  const std::optional<QPalette>& Palette() const;
  // A colour as red, green and blue, and as an opaque pixel, resolved
  // through the canvas's palette.
  TColor RGBOf(TColor c) const;
  std::uint32_t PixelOf(TColor c) const;
  // Called after every drawing operation when set.
  std::function<void()> OnChange;

  TPoint PenPos() const;
  void MoveTo(int x, int y);
  void LineTo(int x, int y);

  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);

  void FillRect(const TRect& r);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void Ellipse(int x1, int y1, int x2, int y2);

  // Draws text in Font (its colour and orientation) with (x, y) the corner
  // where the top edge of the text cell begins; a solid brush fills the cell
  // first, a clear one leaves the background.
  void TextOut(int x, int y, const std::string& text);
  // TextOut with the text moved `shift` pixels further along (a multiple
  // of 1/64 within one pixel): a part of a longer line, drawn where the
  // line's own glyphs lie. A solid brush's cell stays at x.
  void TextOut(int x, int y, const std::string& text, double shift);
  // Whether TextOut draws at all, for every canvas. Pictures compared
  // across machines are painted once without text to learn where text lies.
  static void SetTextDrawn(bool drawn);
  // Measured along the text's own direction, whatever its orientation.
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  // Draws a bitmap with its top-left corner at (x, y); a bitmap in transparent
  // mode leaves the pixels of its transparent colour undrawn. At a ratio
  // above 1 a bitmap with a high-resolution version is drawn from that.
  void Draw(int x, int y, const TBitmap& bitmap);
  // The disabled look of a bitmap: its black pixels stamped in `highlight`
  // one pixel down and right, then in `shadow` at (x, y); other pixels leave
  // the canvas as it is.
  void DrawEmbossed(int x, int y, const TBitmap& bitmap, TColor highlight, TColor shadow);

  // The image's size in logical pixels: the drawing's pixels that begin on
  // it (at ratio 1, the image's size).
  int Width() const;
  int Height() const;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }
  friend class gx::TCanvasPrivate;
  const std::unique_ptr<gx::TCanvasPrivate> d;
};

// A colour as Qt's, system colours resolved, and Qt's as a fixed colour
// (its alpha dropped: the controls paint opaque colours).
GXPLATFORM_EXPORT QColor ToQColor(TColor c);
GXPLATFORM_EXPORT QColor ToQColor(TColor c, const QPalette& palette);
GXPLATFORM_EXPORT TColor ToTColor(const QColor& c);

}  // namespace gx
