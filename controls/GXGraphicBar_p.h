// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the bar gauge's state, and its arithmetic apart
// from pixels.
#include "GXGraphicBar.h"
#include "GXTextLayout.h"

#include "../platform/MadeOnWrite.h"

#include <QRegion>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gx {

// value / maximum x 100, divided and multiplied in extended precision and
// kept as a double, as every floating step of the bar is; 0 when maximum is
// 0.
double BarPercent(int value, int maximum);

// The track: the client rectangle shrunk by every ring of the frame band
// (outline, outer bevel, border, inner bevel, margin), in 64 bits.
TRect64 BarTrack(const TRect64& client, const TGXOutline& outline, const TGXBorderBevel& bevel,
                 int margin);

// Filled length in pixels of a track `track` long. The exact length is
// (track / 100) x percent, worked out in extended precision and kept as a
// double; ties go to even. A horizontal bar adds 0.5 first, in extended
// precision too, and a vertical one does not: stored forms were laid out
// with both.
I64 BarLength(I64 track, double percent, bool vertical);

// The filled part and the unfilled rest of the track for a filled length.
struct TBarParts {
  TRect64 Filled;
  TRect64 Rest;
};
TBarParts SplitTrack(const TRect64& track, I64 length, bool vertical);

// The four pixels that round the end of the filled part with the rounded look.
std::array<TPoint64, 4> BarEndCorners(const TRect64& track, I64 length, bool vertical);

// "%0.2f" of a percentage with the given decimal separator; a value exactly
// halfway between two hundredths rounds away from zero (0.125 gives "0.13"),
// as people round.
std::string FormatPercent(double percent, const std::string& decimalPoint);

// The lines a view mode shows: none, one, or a copy of the user's lines.
TStrings ViewLines(TGXGraphicBarStyle view, int value, int maximum, double percent,
                   const std::string& decimalPoint, const TStrings& user);

struct TBarTextBlock {
  TRect64 Block;
  TAlignment Alignment = taCenter;
  TTextLayout LayOut = tlCenter;
};
// The text block in the track: following the end of the bar when docked
// (inside the filled part when strictly shorter than it, after its end
// otherwise), and placed by the style in the other direction and when free.
TBarTextBlock PlaceBarText(const TRect64& track, I64 blockW, I64 blockL, TGXRotation rotation,
                           const TPlacement& style, I64 length, bool vertical, bool dock);

// What a change of the filled length from `before` to `after` paints
// anew in the track: the band between the two ends, with the two pixels
// either side of each that the bar's ring, its inner fill and the rounded
// look's corners take. From the track's start when the ramp runs along the
// bar (its colours spread over the whole length) or a part is too short
// for its corners and ring, and to the track's end likewise; the end
// column or row past the track is taken too, where a full bar of an odd
// track ends.
TRect64 BarEdgeBand(const TRect64& track, I64 before, I64 after, bool vertical, bool rampAlong);

// The window of the rounded look: the client rectangle without its four
// corner pixels.
QRegion RoundedBarRegion(int width, int height);

class TGXGraphicBarPrivate {
 public:
  explicit TGXGraphicBarPrivate(TGXGraphicBar* owner) : q(owner) {}
  TGXGraphicBarPrivate(const TGXGraphicBarPrivate&) = delete;
  TGXGraphicBarPrivate& operator=(const TGXGraphicBarPrivate&) = delete;

  static TGXGraphicBarPrivate* Get(TGXGraphicBar* bar) { return bar->d.get(); }
  static const TGXGraphicBarPrivate* Get(const TGXGraphicBar* bar) { return bar->d.get(); }

  TNotifyEvent StyleChangeHandler() const {
    return [bar = q](TObject* sender) { bar->StyleChanged(sender); };
  }
  // Tells Qt and assistive technology what changed in Text since last time.
  void TextChanged();
  void TakeValue(int v);
  void UpdateRegion();
  // The lines the view shows at a value.
  TStrings ViewLinesAt(int value, double percent, const std::string& decimalPoint);
  // The view's lines measured and placed in `track` for a filled length,
  // in the canvas font (turned already).
  struct TPlacedText {
    TBlockMeasures Measures;
    std::vector<TPoint64> Origins;
  };
  TPlacedText PlaceText(const TCanvas& canvas, const TRect64& track, const TStrings& lines,
                        I64 length, const TTextWidthFn& width);
  // Everything the view's lines and their place follow from but the
  // user's lines.
  struct TTextKey {
    TRect64 Area;
    I64 Length = 0;
    int Value = 0;
    double Percent = 0;
    int Maximum = 0;
    TGXGraphicBarStyle View = GXBS_NONE;
    std::string Point;
    std::uint64_t Typeface = 0;
    TGXRotation Rotation = GXR_0;
    TPlacement Place;
    I64 LineFeed = 0;
    bool Vertical = false;
    bool Dock = false;
    friend bool operator==(const TTextKey&, const TTextKey&) = default;
  };
  TTextKey TextKey(const TCanvas& canvas, const TRect64& area, I64 length, int value,
                   double percent, const std::string& point);
  // The lines placed last with their exact widths, by a paint or by a
  // change that knew them, when they are still what `key` gives.
  const TPlacedText* PlacedFor(const TTextKey& key);
  // Asks for what a change of the value (and so of the filled length and
  // the view's text) paints anew.
  void RepaintValueChange(int valueBefore, double percentBefore);

  TGXGraphicBar* const q;
  TStrings FNotifiedLines;
  TOwnedSlot<TGXStyle> FStyle;
  TOwnedSlot<TGXGradient> FBar;
  TOwnedSlot<TStringList> FText;
  TOwnedSlot<TGXShadow> FShadow;
  TOwnedSlot<TGXOutline> FOutline;
  TOwnedSlot<TGXBorderBevel> FBevel;
  int FValue = 0;
  int FMargin = 1;
  int FMaximum = 100;
  TColor FBarOutline = clBlack;
  TColor FColor = clWindow;
  // A stored form's Value, applied once its Maximum is in.
  int FLoadedValue = -1;
  // How deep the bar is inside its own OnChange.
  int FInChange = 0;
  // Before the bar is first given a Maximum: the last value asked for,
  // which that Maximum takes in (Qt's loaders set properties in file order).
  int FAskedValue = -1;
  bool FMaximumGiven = false;
  bool FVertical = false;
  bool FDockText = false;
  bool FStyleMaker = false;
  bool FBarOutlineEnabled = true;
  // Set by the first paint: until then a change repaints the whole bar.
  bool FPainted = false;
  TGXGraphicBarStyle FView = GXBS_ALL_AVERAGE;
  double FPercent = 0;
  // The filled length the last frame painting worked out.
  I64 FBarLength = 0;
  // The handlers, made when one is set: most bars are given none.
  struct THandlers {
    TNotifyEvent FOnChange;
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnMouseLeave;
  };
  const THandlers& Handlers() const { return FHandlers.Read(); }
  THandlers& OwnHandlers() { return FHandlers.Own(); }
  TMadeOnWrite<THandlers> FHandlers;
  // The font's measures, kept while its typeface stays.
  TFontReach FReach;
  // The view's lines as placed last with their exact widths: a change
  // repaints them where they are, and the paint after it draws the lines
  // the change placed, without making or measuring them again.
  // Made by the first change that places its lines: a bar that is only
  // painted, never changed, holds none.
  struct TPlacedCache {
    TTextKey Key;
    TStrings Lines;
    TPlacedText Placed;
  };
  std::unique_ptr<TPlacedCache> FPlacedCache;
};

}  // namespace gx
