// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: where the seven-segment display's cells go, and
// what the font style and the display keep behind their public faces.
#include "GXCellRow.h"
#include "GXSegment.h"
#include "GXSegmentFont_p.h"
#include "GXSizeHints.h"

#include <QPalette>
#include <QSize>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// How one template column of a cell shows on the canvas.
enum class TColumnShow : std::uint8_t { Clear, Mixed, Solid };

// Where the row of cells goes. Left, Top and the pitch are 32-bit and wrap;
// the cell size is exact.
struct TSegmentRowPlacement {
  int Left = 0;
  int Top = 0;
  int Cells = 0;  // N
  int Pitch = 0;  // 5 x FontSize + FontSpace
  std::int64_t CellWidth = 0;
  std::int64_t CellHeight = 0;
  friend bool operator==(const TSegmentRowPlacement&, const TSegmentRowPlacement&) = default;
};

// The row placement for a display of the given size. The centred and bottom
// cases subtract Margin.Top, the centred and right ones Margin.Right, the
// centred ones no outline, Margin.Bottom is never used, and the outline width
// counts whether the outline shows or not: stored forms rely on these rules.
TSegmentRowPlacement PlaceSegmentRow(int width, int height, std::size_t captionLength, int fontSize,
                                     int fontSpace, int digitCount, TGXSEGFONT font,
                                     const TGXMargin& margin, int outlineWidth, TTextLayout layOut,
                                     TAlignment alignment);

// The left edge of cell `cell` (0-based), wrapping.
int SegmentCellLeft(const TSegmentRowPlacement& p, std::int64_t cell);

// The cells (0-based, in drawing order) that reach a canvas of the given
// size and are not painted over by a later cell on the same spot.
std::vector<std::int64_t> VisibleSegmentCells(const TSegmentRowPlacement& p, int canvasWidth,
                                              int canvasHeight);

// The same cells for a template whose columns show as `columns` says
// (TGXSegmentFontStylePrivate::ColumnShows), minus those nothing of which can show:
// a cell whose part on the canvas lies within one template column paints
// the same pixels as every other such cell of that column, so only the last
// of them is drawn; a solid one hides every cell before it, and a clear one
// draws nothing; with cells wider than the canvas many times over, a cell
// whose every drawn column on the canvas a later cell covers with a solid
// one goes too. However many cells reach the canvas, this leaves a few.
std::vector<std::int64_t> VisibleSegmentCells(const TSegmentRowPlacement& p, int canvasWidth,
                                              int canvasHeight,
                                              const std::vector<TColumnShow>& columns);

// The first pixel of a cell `span` pixels wide that shows template column
// `column` of `size` (column == size gives span).
std::int64_t SegmentColumnStart(std::int64_t column, std::int64_t span, int size);

// With signs, a caption may also hold "-" (the middle segment alone), " "
// (a blank cell), "." (a decimal point, no cell: it stands one unit wide
// at the foot of the gap after the character before it) and ":" (two dots
// in a narrow cell, one unit wide). True when every character is a digit
// or, with `signs`, one of those.
bool SegmentCaptionAccepted(std::string_view caption, bool signs);

// True when a caption needs the row of signs: it holds a character other
// than a digit. A caption of digits is placed and drawn as without signs.
bool SegmentCaptionHasSigns(std::string_view caption);

// The pixels a character of a caption with signs takes along the row: a
// cell, 5 x FontSize, or one unit, FontSize, for "." and ":". Exact.
std::int64_t SegmentItemWidth(char ch, int fontSize);

// Which part of a caption with signs a row of DigitCount cells shows: the
// blank cells before it and the bytes of it shown. Every character but "."
// is a cell; with more cells than the caption holds, blank cells fill the
// row in front; with fewer, the row shows the caption's first cells and a
// "." right after the last of them.
struct TSegmentSignsRow {
  int Blanks = 0;
  std::size_t Shown = 0;
  friend bool operator==(const TSegmentSignsRow&, const TSegmentSignsRow&) = default;
};
TSegmentSignsRow SegmentSignsRow(std::string_view caption, int digitCount);

// The placement of a row with signs: Cells, Left and Pitch are those of the
// blank cells in front; the caption's characters follow them, each after
// the one before by its width and FontSpace. Top and Left follow the rules
// of PlaceSegmentRow over the whole row's width, in the same wrapping
// arithmetic, so a caption of digits is placed the same either way.
TSegmentRowPlacement PlaceSegmentSignsRow(int width, int height, std::string_view caption,
                                          int fontSize, int fontSpace, int digitCount,
                                          TGXSEGFONT font, const TGXMargin& margin,
                                          int outlineWidth, TTextLayout layOut,
                                          TAlignment alignment);

// Where the dots of "." and ":" go in a cell whose top is at 0 and whose
// height is `cellHeight`: squares of FontSize, "." at the foot of its slot,
// the two of ":" centred on the upper and lower halves' middles (3 and 7
// tenths of the height).
struct TSegmentDots {
  int Count = 0;
  std::int64_t Top[2] = {0, 0};
  std::int64_t Size = 0;
};
TSegmentDots SegmentSignDots(char ch, int fontSize, std::int64_t cellHeight);

// The character of cell `cell` (0-based, below the cell count): with more
// cells than caption characters the caption stands right-aligned after
// blank cells (a space); otherwise the cells show its first characters.
char SegmentCellChar(std::string_view caption, int digitCount, std::int64_t cell);

// The row with its margins and the frame on every side. The row is placed
// vertically from Margin.Top alone (centred rows take it off once before
// halving), so Margin.Top stands on both sides.
// The display's own hint while it fits no digits and shows no signs;
// `fontSize` stands in for FontSize when given.
QSize SegmentRowHint(const TGXSegmentFontStyle& font, std::size_t captionLength,
                     const TGXMargin& margin, I64 frame,
                     std::optional<int> fontSize = std::nullopt);
// A row of `cells` cells of five units and `narrow` slots of one (the
// points and colons of a caption with signs), FontSpace apart.
QSize SegmentSignsRowHint(const TGXSegmentFontStyle& font, I64 cells, I64 narrow,
                          const TGXMargin& margin, I64 frame,
                          std::optional<int> fontSize = std::nullopt);

// The cells and narrow slots a caption takes: max(DigitCount, the
// caption's cells) cells of five units, and with signs a one-unit slot for
// each point and colon shown.
struct TSegmentRowCells {
  I64 Cells = 0;
  I64 Narrow = 0;
  friend bool operator==(const TSegmentRowCells&, const TSegmentRowCells&) = default;
};
TSegmentRowCells SegmentRowCells(std::string_view caption, int digitCount, bool signs);

// The largest FontSize at which such a row fits a content area of `width`
// by `height` pixels (the control less its frame band on every side, its
// left and right margins across and Margin.Top twice down, as the row is
// placed): five units a cell and one a slot, FontSpace apart, unit height
// units high. 0 when not even FontSize 1 fits.
int FittingFontSize(I64 width, I64 height, const TSegmentRowCells& row, int fontSpace,
                    TGXSEGFONT font);

// The smallest FontSize a display that fits its digits asks a layout for.
inline constexpr int kFitMinimumFontSize = 2;

// The twelve glyphs of one template in two colours, as a 24-bit copy of
// the template each.
using TSegmentGlyphs = std::array<std::unique_ptr<TBitmap>, kSegmentGlyphs>;

// A stretch of one row of a scaled cell that changes the canvas: where the
// mask is black the cell's pixel is the glyph's (Copy); elsewhere in the
// stretch the masked transfer's rule applies. Between stretches the mask and
// the glyph are both white, which leaves an opaque pixel as it is.
struct TSegmentCellRun {
  int Row = 0;
  int X0 = 0, X1 = 0;
  bool Copy = false;
};
using TSegmentCellRuns = std::vector<TSegmentCellRun>;

// The mask and the glyphs drawn so far, scaled to one cell size in 32 bits,
// with each glyph's stretches: a cell is then one unscaled pass without
// per-pixel sampling, over the pixels it changes. Made glyph by glyph as
// they are first drawn; what is made depends on the look and the size
// alone, so every style drawing that look at that size shares it.
struct TSegmentScaledCells {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  std::unique_ptr<TBitmap> Mask;
  TSegmentGlyphs Glyphs;
  std::array<TSegmentCellRuns, kSegmentGlyphs> Runs;
  int RefCount = 0;
};

// What the glyphs of a look are made of: the template and the two colours
// as they show (their low three bytes), so that styles whose colours show
// alike, whatever their palettes, share them.
struct TSegmentLook {
  TGXSEGFONT Font = GXF_21x40;
  std::uint32_t On = 0, Off = 0;
  friend bool operator==(const TSegmentLook&, const TSegmentLook&) = default;
};

// One look's glyphs and their scaled copies, shared by every font style of
// that look and freed with the last of them. Nothing in it changes once it
// is made but the scaled copies, which are made on first use: another look
// is another set, so a style that changes colour leaves the others' pixels
// alone.
struct TSegmentGlyphSet {
  TSegmentLook Look;
  TSegmentGlyphs Glyphs;
  // One entry per cell size some style draws at, counted as the sets are.
  std::vector<std::unique_ptr<TSegmentScaledCells>> Scaled;
  int RefCount = 0;
  // False once a rebuild of the same look has taken its place: it then
  // stays only for the styles still holding it.
  bool Listed = true;
};

// The sets in use, on the GUI thread as the template source is.
class TGXSegmentGlyphCache {
 public:
  // The listed set of `look`, or nullptr.
  static TSegmentGlyphSet* Find(const TSegmentLook& look);
  // Lists new glyphs as the set of `look`, in the place of any set listed
  // for it (which stays for its holders), and hands out a reference to it.
  // A failed allocation lists nothing and leaves `glyphs` as they were.
  static TSegmentGlyphSet* Add(const TSegmentLook& look, TSegmentGlyphs& glyphs);
  static void Acquire(TSegmentGlyphSet* set) noexcept { ++set->RefCount; }
  // The last reference frees the set with its scaled copies.
  static void Release(TSegmentGlyphSet* set) noexcept;
  // The scaled copies of a set at one cell size, made empty on first
  // request, and given back.
  static TSegmentScaledCells* AcquireScaled(TSegmentGlyphSet& set, std::int64_t w, std::int64_t h);
  static void ReleaseScaled(TSegmentGlyphSet& set, TSegmentScaledCells* cells) noexcept;

  // Sets and scaled copies alive, and sets built, for tests and diagnostics.
  static int LiveSets();
  static int LiveScaled();
  static int Builds();
};

// A font style's glyphs and what it keeps to draw them fast.
class TGXSegmentFontStylePrivate {
 public:
  using TGlyphs = TSegmentGlyphs;

  TGXSegmentFontStylePrivate();

  static TGXSegmentFontStylePrivate* Get(TGXSegmentFontStyle* q) { return q->d.get(); }
  static const TGXSegmentFontStylePrivate* Get(const TGXSegmentFontStyle* q) { return q->d.get(); }

  // How each template column shows in a cell whose top is at `Top` on a
  // canvas `CanvasHeight` pixels high: over the rows of the cell on the
  // canvas, see-through in all, drawn in all, or some of each. Empty when
  // the cell is empty or misses the canvas.
  // The answer is kept until it is asked for another cell or font.
  const std::vector<TColumnShow>& ColumnShows(std::int64_t Top, int CanvasHeight) const;

  // One reference to a shared glyph set, given back however it ends.
  class TGlyphsRef {
   public:
    TGlyphsRef() = default;
    explicit TGlyphsRef(TSegmentGlyphSet* set) noexcept : FSet(set) {}
    TGlyphsRef(const TGlyphsRef&) = delete;
    TGlyphsRef& operator=(const TGlyphsRef&) = delete;
    ~TGlyphsRef() {
      if (FSet) TGXSegmentGlyphCache::Release(FSet);
    }
    void Swap(TGlyphsRef& other) noexcept { std::swap(FSet, other.FSet); }
    TSegmentGlyphSet* Get() const { return FSet; }
    TSegmentGlyphSet* operator->() const { return FSet; }

   private:
    TSegmentGlyphSet* FSet = nullptr;
  };
  // One reference to a set's scaled copies at one size.
  class TScaledRef {
   public:
    TScaledRef() = default;
    TScaledRef(const TScaledRef&) = delete;
    TScaledRef& operator=(const TScaledRef&) = delete;
    ~TScaledRef() { Reset(); }
    void Reset() noexcept {
      if (FCells) TGXSegmentGlyphCache::ReleaseScaled(*FSet, FCells);
      FSet = nullptr;
      FCells = nullptr;
    }
    // The copies of `set` at w x h, taken in the place of those held.
    void Take(TSegmentGlyphSet& set, std::int64_t w, std::int64_t h) {
      TSegmentScaledCells* cells = TGXSegmentGlyphCache::AcquireScaled(set, w, h);
      Reset();
      FSet = &set;
      FCells = cells;
    }
    TSegmentScaledCells* Get() const { return FCells; }
    TSegmentScaledCells* operator->() const { return FCells; }

   private:
    TSegmentGlyphSet* FSet = nullptr;
    TSegmentScaledCells* FCells = nullptr;
  };

  // The glyphs of one template in two colours, shared with every style of
  // the same look: the listed set, or with `fresh` (or none listed) new
  // glyphs built aside, so that the style only takes them once they are
  // complete.
  TGlyphsRef AcquireGlyphs(TGXSEGFONT font, TColor on, TColor off, bool fresh = false) const;
  TGlyphs BuildGlyphs(TGXSEGFONT font, TColor on, TColor off) const;
  void CommitGlyphs(TGlyphsRef& glyphs) noexcept;
  // A colour as the glyphs and dots show it: a system colour through the
  // palette the display gave (the fixed table until it gives one), any
  // other its low three bytes.
  TColor Shown(TColor c) const;
  // The palette of the display the style belongs to; the glyphs are built
  // again when a system colour among the two now shows otherwise.
  void SetPalette(const QPalette& palette);

  using TCellRun = TSegmentCellRun;
  using TCellRuns = TSegmentCellRuns;
  using TScaledCells = TSegmentScaledCells;
  // The stretches of a scaled glyph over its scaled mask.
  static TCellRuns CellRuns(const TBitmap& mask, const TBitmap& glyph);
  // Draws scaled glyph `k` at (X, Y) on a canvas over an opaque 32-bit
  // image, stretch by stretch.
  void DrawScaledRuns(TCanvas& canvas, std::size_t k, int X, int Y) const;

  // One reference to the glyph source, held for the style's whole life and
  // given back however the style ends, a failed construction included.
  class TSourceRef {
   public:
    TSourceRef() : FSource(AcquireSegmentFont()) {}
    TSourceRef(const TSourceRef&) = delete;
    TSourceRef& operator=(const TSourceRef&) = delete;
    ~TSourceRef() { ReleaseSegmentFont(); }
    TGXSegmentFont* operator->() const { return FSource; }

   private:
    TGXSegmentFont* FSource;
  };

  // The glyphs go before the reference to the source they were built from.
  TSourceRef FSegmentFont;
  // Before the glyphs, which are built with it.
  std::optional<QPalette> FPalette;
  TGlyphsRef FGlyphs;
  // The scaled copies this style last drew at, of FGlyphs: given back
  // before them.
  mutable TScaledRef FScaled;
  struct TColumnShowsKey {
    TGXSEGFONT Font = GXF_21x40;
    int FontSize = 0;
    std::int64_t Top = 0;
    int CanvasHeight = -1;
    friend bool operator==(const TColumnShowsKey&, const TColumnShowsKey&) = default;
  };
  mutable TColumnShowsKey FColumnShowsKey;
  mutable std::vector<TColumnShow> FColumnShows;
  int FFontSize = TGXSegmentFontStyle::kDefaultFontSize;
  int FFontSpace = 2;
  int FDigitCount = TGXSegmentFontStyle::kDefaultDigitCount;
  TColor FFontOnColor = TGXSegmentFontStyle::kDefaultOnColor;
  TColor FFontOffColor = TGXSegmentFontStyle::kDefaultOffColor;
  TGXSEGFONT FFont = GXF_21x40;
};

// How many pictures to compose paints in the displays keep between them,
// for tests and diagnostics: none once the last display is gone.
int SegmentKeptPictures();

// A display's style objects and caption, and the steps its public
// functions share.
class TGXSegmentPrivate {
 public:
  explicit TGXSegmentPrivate(TGXSegment* q);
  // What every style object reports its changes to.
  static TNotifyEvent StyleChangeHandler(TGXSegment* q);

  static TGXSegmentPrivate* Get(TGXSegment* q) { return q->d.get(); }
  static const TGXSegmentPrivate* Get(const TGXSegment* q) { return q->d.get(); }

  // The font style as the Qt-style getters read it (made on first use).
  const TGXSegmentFontStyle& Look() const { return *q->FontStyle(); }
  // Tells Qt code of what changed in the font style since it was last told.
  void TellLook();
  void CaptionChanged();
  // Draws the row of a caption with signs.
  void PaintSigns(TCanvas& canvas, TRect& Rect);
  QSize RowHint(std::optional<int> fontSize) const;
  void ApplyFit();

  TGXSegment* const q;
  TOwned<TGXGradient> FColor;
  TOwned<TGXOutline> FOutline;
  TOwned<TGXStyleBasic> FStyle;
  TOwned<TGXBorderBevel> FBevel;
  TOwned<TGXSegmentFontStyle> FFontStyle;
  std::string FCaption;
  bool FSigns = false;
  bool FFitDigits = false;
  // A stored form's captions, taken once its other values are in: each is
  // taken or refused as the setter takes or refuses it, so the form's last
  // caption accepted under its Signs is shown, whatever the order of
  // Caption and Signs. Digits alone pass either way, so two candidates and
  // two counts of refusals hold what any number of captions would.
  struct TLoadedCaptions {
    std::optional<std::string> Digits;  // the last holding digits only
    std::optional<std::string> Signed;  // the last holding digits and signs
    int RefusedDigits = 0;              // refused without Signs
    int RefusedSigned = 0;              // refused with Signs too
  };
  TLoadedCaptions FLoaded;
  // What Qt code was last told of the font style, to tell it of changes
  // made by any route.
  struct TAnnouncedLook {
    int DigitCount;
    TColor On, Off;
  };
  TAnnouncedLook FAnnouncedLook{TGXSegmentFontStyle::kDefaultDigitCount,
                                TGXSegmentFontStyle::kDefaultOnColor,
                                TGXSegmentFontStyle::kDefaultOffColor};
  TNotifyEvent FOnChange;
  TNotifyEvent FOnMouseEnter;
  TNotifyEvent FOnMouseLeave;
};

}  // namespace gx
