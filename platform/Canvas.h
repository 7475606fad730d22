// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// A drawing surface over a 32-bit QImage with the platform's pixel rules:
// lines exclude their end point, FillRect and Rectangle cover
// Left <= X < Right and Top <= Y < Bottom. Lines, rectangles and pixels are
// written straight into the image; text and ellipses go through QPainter.
#include <GXControls/gxplatform_export.h>
#include "DeviceMap.h"
#include "Persistent.h"
#include "TextShaping.h"
#include "Theme.h"
#include "Types.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;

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

inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int HANGEUL_CHARSET = 129;
GXPLATFORM_EXPORT std::optional<int> IdentToCharset(std::string_view ident);
GXPLATFORM_EXPORT std::optional<std::string> CharsetToIdent(int charset);

class GXPLATFORM_EXPORT TFont : public TPersistent {
  Q_OBJECT
  Q_PROPERTY(int Charset READ Charset WRITE SetCharset)
  Q_PROPERTY(int Color READ Color WRITE SetColor)
  Q_PROPERTY(int Height READ Height WRITE SetHeight)
  Q_PROPERTY(std::string Name READ Name WRITE SetName)
  Q_PROPERTY(gx::Plat::TFontStyles Style READ Style WRITE SetStyle)
 public:
  explicit TFont(QObject* parent = nullptr) : TPersistent(parent) {}

  TNotifyEvent OnChange;

  int Charset() const { return FCharset; }
  void SetCharset(int v);
  TColor Color() const { return FColor; }
  void SetColor(TColorArg v);
  // Negative: character height in pixels; positive: cell height.
  int Height() const { return FHeight; }
  void SetHeight(int v);
  const std::string& Name() const { return FName; }
  void SetName(const std::string& v);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v);
  // Points at 96 pixels per inch: -Height x 72 / 96, rounded.
  int Size() const;
  void SetSize(int points);
  // Direction of the text in tenths of a degree, counter-clockwise (900:
  // the text runs upwards). Not stored: painting code sets it on its canvas.
  int Orientation() const { return FOrientation; }
  void SetOrientation(int tenths);

  // Takes the font Qt gives, a widget's: ToQFont gives exactly that font
  // from then on, whatever the fields can describe. Name, Height and Style
  // are read from it, unless they describe it already (a stored cell height
  // of 20 stays 20 when Qt's font is that size). Setting Name, Height or
  // Style builds the font from the fields again.
  void SetQFont(const QFont& font);
  // Whether ToQFont gives `font` because SetQFont took it.
  bool HoldsQFont(const QFont& font) const { return FTaken && *FTaken == font; }

  const QFont& ToQFont() const;
  // Changes whenever the typeface (not the colour) changes: text shaped in
  // one typeface is kept under this number. A change that leaves the same
  // Qt font (a turn of the orientation and back, an Assign of an equal
  // font) keeps the number.
  std::uint64_t TypefaceId() const;
  bool SameAs(const TFont& other) const;
  void Assign(const TPersistent* Source) override;

 private:
  void Changed() {
    FQFontStale = true;
    CallHandler(OnChange, this);
  }
  // A change of the fields: the font is theirs again.
  void FieldChanged() {
    FTaken.reset();
    Changed();
  }
  QFont FieldsFont() const;
  std::optional<QFont> FTaken;
  mutable QFont FQFont;
  mutable bool FQFontStale = true;
  mutable std::uint64_t FTypefaceId = 0;
  int FOrientation = 0;
  int FCharset = DEFAULT_CHARSET;
  TColor FColor = clWindowText;
  int FHeight = -11;
  std::string FName = "MS Sans Serif";
  TFontStyles FStyle;
};

class TCanvasLock;

class GXPLATFORM_EXPORT TCanvas {
 public:
  explicit TCanvas(QImage* target = nullptr);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The target must be a 32-bit image (RGB32, ARGB32 or premultiplied ARGB32).
  // `origin` is the point of the drawing that lands on the image's top-left
  // pixel: a control draws in its own coordinates, and an image holding only
  // the part of it that shows is placed at that part's corner.
  // The drawing is in logical pixels; an image with a device pixel ratio
  // (QImage::devicePixelRatio) holds them at that ratio: every primitive
  // maps its edges to device pixels through DeviceEdge, counted from the
  // drawing's 0, and text is drawn by Qt at device resolution.
  void SetTarget(QImage* target, TPoint origin = {});
  QImage* Target() const { return FImage; }
  TPoint Origin() const { return FOrigin; }
  void SetOrigin(TPoint origin);
  // Device pixels per logical pixel: the target's ratio, 1 without one.
  double Ratio() const { return FRatio; }
  // The image column and row where the logical edges x and y of the
  // drawing land.
  long long ImageColumn(long long x) const { return Mapped(x) - FDeviceOrigin.first; }
  long long ImageRow(long long y) const { return Mapped(y) - FDeviceOrigin.second; }
  // The part of the drawing the image holds, in the drawing's coordinates:
  // what is worth painting.
  TRect ClipRect() const {
    return {FOrigin.X, FOrigin.Y, FOrigin.X + Width(), FOrigin.Y + Height()};
  }
  // Fills x0 <= X < x1, y0 <= Y < y1 of the drawing with an opaque pixel,
  // mapped to device pixels and cut to the image; any 64-bit corners.
  void FillBlock(long long x0, long long y0, long long x1, long long y1, std::uint32_t argb);

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // The palette system colours resolve through (ColorToRGB with a
  // palette): a control's own while it paints. Without one they take the
  // fixed table's colours.
  void SetPalette(std::optional<QPalette> palette) { FPalette = std::move(palette); }
  const std::optional<QPalette>& Palette() const { return FPalette; }
  // A colour as red, green and blue, and as an opaque pixel, resolved
  // through the canvas's palette.
  TColor RGBOf(TColor c) const;
  std::uint32_t PixelOf(TColor c) const;
  // Called after every drawing operation when set.
  std::function<void()> OnChange;

  // Held through TCanvasLock, never by hand.
  int LockCount() const { return FLockCount; }

  TPoint PenPos() const { return FPenPos; }
  void MoveTo(int x, int y) { FPenPos = {x, y}; }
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
  // How many times a text has been shaped, by any canvas of the process: a
  // measure or a paint of a text a canvas holds already shapes nothing.
  static std::uint64_t ShapingCount();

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
  int Width() const { return FLogicalSize.first; }
  int Height() const { return FLogicalSize.second; }

 private:
  // Text shaped once in the canvas font, kept for the next measure or paint
  // of the same text.
  const TShapedText& Shaped(const std::string& text) const;
  // Fills x0 <= X < x1 on row y, in image coordinates, clipped to the image.
  void FillSpan(long long x0, long long x1, long long y, std::uint32_t argb);
  void Changed() {
    if (OnChange) OnChange();
  }
  QColor QColorOf(TColor c) const;
  // Where the drawing's (0, 0) lies from the image's corner, and the
  // image's logical size, at a ratio other than 1.
  void Remap();
  // DeviceEdge at the canvas's ratio; a whole ratio is a product (of an
  // edge held within 2^56, beyond any image either way).
  long long Mapped(long long x) const {
    if (FWholeRatio != 0) {
      constexpr long long kFar = 1LL << 56;
      return (x < -kFar ? -kFar : x > kFar ? kFar : x) * FWholeRatio;
    }
    return DeviceEdge(x, FRatio);
  }
  // Drawn at a ratio other than 1: the picture's visible pixels as device
  // blocks, runs of one colour at a time; `keep` says which to draw.
  template <typename Keep>
  void DrawScaled(long long x, long long y, const QImage& src, Keep keep);
  // A bitmap's high-resolution version sampled into its device rectangle.
  void DrawHighRes(long long x, long long y, const TBitmap& bitmap, bool transparent,
                   std::uint32_t key);
  // A painter on the image whose coordinates are the drawing's, in logical
  // pixels.
  void PlacePainter(QPainter& painter) const;
  QImage* FImage = nullptr;
  std::optional<QPalette> FPalette;
  TPoint FOrigin;
  double FRatio = 1.0;
  long long FWholeRatio = 1;  // the ratio when it is a whole number, else 0
  std::pair<long long, long long> FDeviceOrigin{0, 0};
  std::pair<int, int> FLogicalSize{0, 0};
  TPoint FPenPos;
  friend class TCanvasLock;
  int FLockCount = 0;
  mutable std::unordered_map<std::string, TShapedText> FShaped;
  mutable std::uint64_t FShapedTypeface = 0;
  // Long texts, the newest last: kept apart from the short ones and only
  // while their bytes stay within a budget, so that a label of several
  // long lines still shapes each of them once.
  mutable std::list<std::pair<std::string, TShapedText>> FLongTexts;
  mutable std::size_t FLongBytes = 0;
  // The last small ellipse drawn, with what it was drawn with.
  struct TEllipseStamp {
    int W = -1, H = -1;
    std::uint32_t Pen = 0;
    int PenWidth = 0;
    TBrushStyle BrushStyle = bsSolid;
    std::uint32_t Brush = 0;
    friend bool operator==(const TEllipseStamp&, const TEllipseStamp&) = default;
  };
  TEllipseStamp FStampKey;
  QImage FStamp;
  // A stamp's drawn pixels, opaque, by the runs they make along its rows.
  struct TStampRuns {
    struct TRun {
      int Row, X0, X1;
    };
    QImage Pixels;
    std::vector<TRun> Runs;
  };
  static TStampRuns StampRuns(const QImage& drawn);
  void StampOpaque(const TStampRuns& stamp, long long left, long long top);
  TStampRuns FStampRuns;
  // The stamp widened to device pixels at whole ratio FDeviceStampRatio.
  TStampRuns FDeviceStamp;
  long long FDeviceStampRatio = 0;
};

// A canvas locked for as long as this lives: the control shell holds one
// around every Paint, and the lock is given back however the paint ends.
class GXPLATFORM_EXPORT TCanvasLock {
 public:
  explicit TCanvasLock(TCanvas& canvas) : FCanvas(canvas) { ++FCanvas.FLockCount; }
  TCanvasLock(const TCanvasLock&) = delete;
  TCanvasLock& operator=(const TCanvasLock&) = delete;
  ~TCanvasLock() { --FCanvas.FLockCount; }

 private:
  TCanvas& FCanvas;
};

// Writes n equal 32-bit pixels.
GXPLATFORM_EXPORT void FillPixels(std::uint32_t* out, std::size_t n, std::uint32_t px);

// A colour as Qt's, system colours resolved, and Qt's as a fixed colour
// (its alpha dropped: the controls paint opaque colours).
GXPLATFORM_EXPORT QColor ToQColor(TColor c);
GXPLATFORM_EXPORT QColor ToQColor(TColor c, const QPalette& palette);
GXPLATFORM_EXPORT TColor ToTColor(const QColor& c);

// Opaque 0xAARRGGBB pixel of a colour, system colours resolved from the
// fixed table or through a palette.
GXPLATFORM_EXPORT std::uint32_t ColorToPixel(TColor c);
GXPLATFORM_EXPORT std::uint32_t ColorToPixel(TColor c, const QPalette& palette);
GXPLATFORM_EXPORT TColor PixelToColor(std::uint32_t argb);

}  // namespace gx
