// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: what the seven-segment font style keeps behind its
// public face, and the glyph sets and scaled cells its styles share.
#include "GXSegmentFontStyle.h"
#include "GXSegmentFont_p.h"
#include "GXSegmentLayout.h"

#include <QPalette>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace gx {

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
  // Made on the first question: rows of cells side by side never ask.
  struct TColumnShowsCache {
    TColumnShowsKey FColumnShowsKey;
    std::vector<TColumnShow> FColumnShows;
  };
  mutable std::unique_ptr<TColumnShowsCache> FColumnShowsCache;
  int FFontSize = TGXSegmentFontStyle::kDefaultFontSize;
  int FFontSpace = 2;
  int FDigitCount = TGXSegmentFontStyle::kDefaultDigitCount;
  TColor FFontOnColor = TGXSegmentFontStyle::kDefaultOnColor;
  TColor FFontOffColor = TGXSegmentFontStyle::kDefaultOffColor;
  TGXSEGFONT FFont = GXF_21x40;
};

}  // namespace gx
