// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: a canvas's state and the texts it keeps shaped,
// the lock the control shell holds while a control paints, and the raw
// pixel helpers the painting code of both libraries shares.
#include <GXControls/gxplatform_export.h>
#include "Canvas.h"
#include "DeviceMap.h"
#include "Font_p.h"
#include "Raster.h"
#include "TextShaping.h"
#include "Types.h"

#include <QImage>
#include <QPalette>
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;

namespace gx {

// Whether the caller runs on the application's thread, where the caches
// shared by every canvas and control (shaped texts, kept text pixels, lent
// canvases and pictures) live.
bool OnApplicationThread();

// Opaque 0xAARRGGBB pixel of a colour, system colours resolved from the
// fixed table or through a palette.
GXPLATFORM_EXPORT std::uint32_t ColorToPixel(TColor c);
GXPLATFORM_EXPORT std::uint32_t ColorToPixel(TColor c, const QPalette& palette);
GXPLATFORM_EXPORT TColor PixelToColor(std::uint32_t argb);

// Texts shaped in a typeface, kept for every canvas of the process: the
// least recently used go first once the estimated bytes of all exceed the
// bound (the newest always stays). An entry a canvas still holds lives on
// after the cache lets it go.
class TShapedTexts {
 public:
  static TShapedTexts& Shared();

  std::shared_ptr<const TShapedText> Find(std::uint64_t typeface, const std::string& text);
  std::shared_ptr<const TShapedText> Add(std::uint64_t typeface, const std::string& text,
                                         TShapedText shaped);
  void Clear();

  std::size_t Count() const { return FEntries.size(); }
  std::size_t Bytes() const { return FBytes; }
  std::size_t Bound() const { return FBound; }
  void SetBound(std::size_t bytes);

 private:
  struct TEntry {
    std::uint64_t Typeface;
    std::string Text;
    std::shared_ptr<const TShapedText> Shaped;
    std::size_t Bytes;
  };
  void Trim();

  std::list<TEntry> FEntries;  // the most recently used first
  std::unordered_map<std::uint64_t, std::unordered_map<std::string, std::list<TEntry>::iterator>>
      FIndex;
  std::size_t FBytes = 0;
  // Some 150 short texts: a few counters' every value, while a run that
  // shows a new number each time stays within a small, steady footprint.
  // Long texts mostly stay only while the canvases that use them hold them.
  std::size_t FBound = std::size_t{96} << 10;
};

// A text a canvas shaped lately, in a typeface.
struct TRecentText {
  std::uint64_t Typeface = 0;
  std::string Text;
  std::shared_ptr<const TShapedText> Shaped;
  std::uint64_t Used = 0;  // when it was last used: a count of uses
};
using TRecentTexts = std::vector<TRecentText>;

// What a canvas keeps between calls. The mapping of edges is inline: the
// canvas's primitives, and painting code that maps a column at a time,
// use it inside their loops.
class TCanvasPrivate {
 public:
  static TCanvasPrivate* Get(TCanvas* q) { return q->d.get(); }
  static const TCanvasPrivate* Get(const TCanvas* q) { return q->d.get(); }

  // How many times a text has been shaped, by any canvas of the process: a
  // measure or a paint of a text a canvas holds already shapes nothing.
  static std::uint64_t ShapingCount();

  // DeviceEdge at the canvas's ratio; a whole ratio is a product (of an
  // edge held within 2^56, beyond any image either way).
  long long Mapped(long long x) const {
    if (FWholeRatio != 0) {
      constexpr long long kFar = 1LL << 56;
      return (x < -kFar ? -kFar : x > kFar ? kFar : x) * FWholeRatio;
    }
    return DeviceEdge(x, FRatio);
  }
  long long ImageColumn(long long x) const { return Mapped(x) - FDeviceOrigin.first; }
  long long ImageRow(long long y) const { return Mapped(y) - FDeviceOrigin.second; }
  int Width() const { return FLogicalSize.first; }
  int Height() const { return FLogicalSize.second; }
  TRect ClipRect() const {
    return {FOrigin.X, FOrigin.Y, FOrigin.X + FLogicalSize.first, FOrigin.Y + FLogicalSize.second};
  }
  // Where the drawing's (0, 0) lies from the image's corner, and the
  // image's logical size, at a ratio other than 1.
  void Remap();

  TColor RGBOf(TColor c) const;
  std::uint32_t PixelOf(TColor c) const;
  QColor QColorOf(TColor c) const;

  void FillBlock(long long x0, long long y0, long long x1, long long y1, std::uint32_t argb);
  // A painter on the image whose coordinates are the drawing's, in logical
  // pixels.
  void PlacePainter(QPainter& painter) const;
  // Drawn at a ratio other than 1: the picture's visible pixels as device
  // blocks, runs of one colour at a time; `keep` says which to draw.
  template <typename Keep>
  void DrawScaled(long long x, long long y, const QImage& src, Keep keep);
  // A bitmap's high-resolution version sampled into its device rectangle.
  void DrawHighRes(long long x, long long y, const TBitmap& bitmap, bool transparent,
                   std::uint32_t key);

  // Text shaped once in `font`, kept for the next measure or paint of the
  // same text in the same typeface.
  const TShapedText& Shaped(const std::string& text, const TFont& font) const;

  // The text this canvas shaped lately in the typeface, if any.
  TRecentText* Recent(std::uint64_t typeface, const std::string& text) const;
  // A text's width without shaping it: one this canvas shaped lately, or
  // one its font composes.
  GXPLATFORM_EXPORT std::optional<int> KnownWidth(const std::string& text, const TFont& font) const;

  // Where a straight text at (x, y), moved along by `shift`, has its
  // origin in device pixels, when the drawn texts' pixels can be kept for
  // it (TTextPixels): the origin's device pixel and how far within it.
  struct TKeptTextPlace {
    std::int64_t X = 0, Y = 0;
    double Fraction = 0;
  };
  std::optional<TKeptTextPlace> KeptTextAt(int x, int y, double shift) const;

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

  QImage* FImage = nullptr;
  std::optional<QPalette> FPalette;
  TPoint FOrigin;
  double FRatio = 1.0;
  long long FWholeRatio = 1;  // the ratio when it is a whole number, else 0
  std::pair<long long, long long> FDeviceOrigin{0, 0};
  std::pair<int, int> FLogicalSize{0, 0};
  TPoint FPenPos;
  // Held through TCanvasLock, never by hand.
  int FLockCount = 0;
  // The texts this canvas measured or drew last: what
  // Shaped returned stays alive while its caller uses it, and a paint of a
  // few long lines measures and draws each from one shaping however little
  // of them the shared cache keeps. Grown up to kRecentTexts as texts come:
  // a canvas that draws no text holds none. A canvas lent to a control's
  // paint holds the control's own list for the paint (TRecentTexts).
  static constexpr std::size_t kRecentTexts = 8;
  mutable TRecentTexts FRecent;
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
  TStampRuns FStampRuns;
  // The stamp widened to device pixels at whole ratio FDeviceStampRatio.
  TStampRuns FDeviceStamp;
  long long FDeviceStampRatio = 0;
};

// A canvas locked for as long as this lives: the control shell holds one
// around every Paint, and the lock is given back however the paint ends.
class TCanvasLock {
 public:
  explicit TCanvasLock(TCanvas& canvas) : FCanvas(*TCanvasPrivate::Get(&canvas)) {
    ++FCanvas.FLockCount;
  }
  TCanvasLock(const TCanvasLock&) = delete;
  TCanvasLock& operator=(const TCanvasLock&) = delete;
  ~TCanvasLock() { --FCanvas.FLockCount; }

 private:
  TCanvasPrivate& FCanvas;
};

}  // namespace gx
