// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The seven-segment font style: its glyphs built from the template, the
// sets of them its styles share, and the cells scaled and drawn from them.
#include "GXSegmentFontStyle.h"

#include "GXSegmentFontStyle_p.h"

#include "../platform/Blit.h"
#include "../platform/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace gx {

namespace {

bool IsTemplate(TGXSEGFONT font) { return font == GXF_21x40 || font == GXF_55x74; }

// Segments as bits: a top, b upper right, c lower right, d bottom, e lower
// left, f upper left, g middle.
enum : std::uint8_t { SegA = 1, SegB = 2, SegC = 4, SegD = 8, SegE = 16, SegF = 32, SegG = 64 };

// Lit segments of glyph 0 to 9, the blank glyph and the minus sign. The 6 has no top, the 7
// an upper left and the 9 no bottom: the look the displays were made with.
constexpr std::uint8_t kLit[kSegmentGlyphs] = {
    SegA | SegB | SegC | SegD | SegE | SegF,         // 0
    SegB | SegC,                                     // 1
    SegA | SegB | SegD | SegE | SegG,                // 2
    SegA | SegB | SegC | SegD | SegG,                // 3
    SegB | SegC | SegF | SegG,                       // 4
    SegA | SegC | SegD | SegF | SegG,                // 5
    SegC | SegD | SegE | SegF | SegG,                // 6
    SegA | SegB | SegC | SegF,                       // 7
    SegA | SegB | SegC | SegD | SegE | SegF | SegG,  // 8
    SegA | SegB | SegC | SegF | SegG,                // 9
    0,                                               // blank
    SegG,                                            // minus, shown with signs
};

// Key colours of the templates as red, green, blue, in the order they are
// compared.
struct TKey {
  std::uint8_t R, G, B, Segment;
};
constexpr TKey kKeys[] = {
    {0, 0, 255, SegA},   {255, 0, 255, SegF}, {0, 255, 0, SegB},   {255, 0, 0, SegG},
    {0, 255, 255, SegE}, {255, 255, 0, SegC}, {255, 128, 0, SegD},
};

// Blue, green, red: the byte order of a 24-bit row.
std::array<std::uint8_t, 3> RawBGR(TColor c) {
  const auto v = static_cast<std::uint32_t>(c);
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

// Cells up to this many pixels are drawn from scaled copies (at most thirteen
// per style, 4 bytes a pixel); larger ones are sampled as they are drawn.
constexpr std::int64_t kScaledCellLimit = 1 << 16;

// A 32-bit copy of `source` scaled to w x h with the sampling every transfer
// uses, so that drawing it unscaled gives the same pixels as drawing the
// source scaled.
std::unique_ptr<TBitmap> Scaled(const TBitmap& source, std::int64_t w, std::int64_t h) {
  auto scaled = std::make_unique<TBitmap>();
  scaled->SetSize(static_cast<int>(w), static_cast<int>(h));
  StretchBlt(scaled->Canvas(), {0, 0, w, h}, source, SRCCOPY);
  return scaled;
}

constexpr std::uint32_t kRGB = 0x00FFFFFFu;

std::vector<std::unique_ptr<TSegmentGlyphSet>>& GlyphSets() {
  static std::vector<std::unique_ptr<TSegmentGlyphSet>> sets;
  return sets;
}
int gGlyphBuilds = 0;

}  // namespace

TSegmentGlyphSet* TGXSegmentGlyphCache::Find(const TSegmentLook& look) {
  for (const auto& set : GlyphSets())
    if (set->Listed && set->Look == look) return set.get();
  return nullptr;
}

TSegmentGlyphSet* TGXSegmentGlyphCache::Add(const TSegmentLook& look, TSegmentGlyphs& glyphs) {
  auto& sets = GlyphSets();
  auto set = std::make_unique<TSegmentGlyphSet>();
  set->Look = look;
  TSegmentGlyphSet* listed = Find(look);
  sets.push_back(std::move(set));
  TSegmentGlyphSet* added = sets.back().get();
  added->Glyphs.swap(glyphs);
  added->RefCount = 1;
  if (listed) listed->Listed = false;
  ++gGlyphBuilds;
  return added;
}

void TGXSegmentGlyphCache::Release(TSegmentGlyphSet* set) noexcept {
  if (--set->RefCount > 0) return;
  auto& sets = GlyphSets();
  const auto at =
      std::find_if(sets.begin(), sets.end(), [set](const auto& s) { return s.get() == set; });
  if (at == sets.end()) return;
  std::swap(*at, sets.back());
  sets.pop_back();
}

TSegmentScaledCells* TGXSegmentGlyphCache::AcquireScaled(TSegmentGlyphSet& set, std::int64_t w,
                                                         std::int64_t h) {
  for (const auto& cells : set.Scaled)
    if (cells->Width == w && cells->Height == h) {
      ++cells->RefCount;
      return cells.get();
    }
  auto cells = std::make_unique<TSegmentScaledCells>();
  cells->Width = w;
  cells->Height = h;
  cells->RefCount = 1;
  set.Scaled.push_back(std::move(cells));
  return set.Scaled.back().get();
}

void TGXSegmentGlyphCache::ReleaseScaled(TSegmentGlyphSet& set,
                                         TSegmentScaledCells* cells) noexcept {
  if (--cells->RefCount > 0) return;
  const auto at = std::find_if(set.Scaled.begin(), set.Scaled.end(),
                               [cells](const auto& c) { return c.get() == cells; });
  if (at == set.Scaled.end()) return;
  std::swap(*at, set.Scaled.back());
  set.Scaled.pop_back();
}

int TGXSegmentGlyphCache::LiveSets() { return static_cast<int>(GlyphSets().size()); }

int TGXSegmentGlyphCache::LiveScaled() {
  std::size_t n = 0;
  for (const auto& set : GlyphSets()) n += set->Scaled.size();
  return static_cast<int>(n);
}

int TGXSegmentGlyphCache::Builds() { return gGlyphBuilds; }

TGXSegmentFontStylePrivate::TGXSegmentFontStylePrivate()
    : FGlyphs(AcquireGlyphs(GXF_21x40, TGXSegmentFontStyle::kDefaultOnColor,
                            TGXSegmentFontStyle::kDefaultOffColor)) {}

TGXSegmentFontStylePrivate::TGlyphsRef TGXSegmentFontStylePrivate::AcquireGlyphs(TGXSEGFONT font,
                                                                                 TColor on,
                                                                                 TColor off,
                                                                                 bool fresh) const {
  const TSegmentLook look{font, static_cast<std::uint32_t>(Shown(on)) & kRGB,
                          static_cast<std::uint32_t>(Shown(off)) & kRGB};
  if (!fresh) {
    if (TSegmentGlyphSet* set = TGXSegmentGlyphCache::Find(look)) {
      TGXSegmentGlyphCache::Acquire(set);
      return TGlyphsRef(set);
    }
  }
  TGlyphs glyphs = BuildGlyphs(font, on, off);
  return TGlyphsRef(TGXSegmentGlyphCache::Add(look, glyphs));
}

TGXSegmentFontStyle::TGXSegmentFontStyle() : d(std::make_unique<TGXSegmentFontStylePrivate>()) {}

TGXSegmentFontStyle::~TGXSegmentFontStyle() = default;

TGXSegmentFontStylePrivate::TGlyphs TGXSegmentFontStylePrivate::BuildGlyphs(TGXSEGFONT font,
                                                                            TColor on,
                                                                            TColor off) const {
  const TBitmap& tpl = FSegmentFont->GetTemplate(font);
  const int width = tpl.Width(), height = tpl.Height();
  const qsizetype stride = tpl.Image().bytesPerLine();
  TGlyphs glyphs;
  std::uint8_t* bits[kSegmentGlyphs];
  for (std::size_t k = 0; k < kSegmentGlyphs; ++k) {
    glyphs[k] = std::make_unique<TBitmap>();
    glyphs[k]->Assign(&tpl);
    bits[k] = glyphs[k]->ScanLine(0);  // rows follow at the template's stride
  }
  const auto onBytes = RawBGR(Shown(on)), offBytes = RawBGR(Shown(off));
  for (int y = 0; y < height; ++y) {
    const qsizetype row = y * stride;
    const std::uint8_t* in = tpl.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = in + 3 * x;
      const auto key = std::find_if(std::begin(kKeys), std::end(kKeys), [p](const TKey& k) {
        return k.R == p[2] && k.G == p[1] && k.B == p[0];
      });
      if (key == std::end(kKeys)) continue;  // background: stays white
      for (std::size_t k = 0; k < kSegmentGlyphs; ++k) {
        const std::uint8_t* c = (kLit[k] & key->Segment ? onBytes : offBytes).data();
        std::uint8_t* out = bits[k] + row + 3 * x;
        out[0] = c[0];
        out[1] = c[1];
        out[2] = c[2];
      }
    }
  }
  return glyphs;
}

TColor TGXSegmentFontStylePrivate::Shown(TColor c) const {
  if (!IsSystemColor(c)) return c;
  return FPalette ? ColorToRGB(c, *FPalette) : ColorToRGB(c);
}

void TGXSegmentFontStylePrivate::SetPalette(const QPalette& palette) {
  const TColor on = Shown(FFontOnColor), off = Shown(FFontOffColor);
  FPalette = palette;
  if (Shown(FFontOnColor) == on && Shown(FFontOffColor) == off) return;
  TGlyphsRef next = AcquireGlyphs(FFont, FFontOnColor, FFontOffColor);
  CommitGlyphs(next);
}

void TGXSegmentFontStylePrivate::CommitGlyphs(TGlyphsRef& glyphs) noexcept {
  FScaled.Reset();
  FGlyphs.Swap(glyphs);
}

void TGXSegmentFontStyle::ColorGlyphs() {
  // Built anew even when the look's set is in use, which the set built
  // takes the place of; styles holding the old one keep it.
  TGXSegmentFontStylePrivate::TGlyphsRef next =
      d->AcquireGlyphs(d->FFont, d->FFontOnColor, d->FFontOffColor, true);
  d->CommitGlyphs(next);
}

TGXSEGFONT TGXSegmentFontStyle::Font() const { return d->FFont; }
int TGXSegmentFontStyle::FontSize() const { return d->FFontSize; }
int TGXSegmentFontStyle::FontSpace() const { return d->FFontSpace; }
int TGXSegmentFontStyle::DigitCount() const { return d->FDigitCount; }
TColor TGXSegmentFontStyle::FontOnColor() const { return d->FFontOnColor; }
TColor TGXSegmentFontStyle::FontOffColor() const { return d->FFontOffColor; }

void TGXSegmentFontStyle::SetFontSize(int v) {
  if (Change(d->FFontSize, v)) Report(this);
}
void TGXSegmentFontStyle::SetFontSpace(int v) {
  if (Change(d->FFontSpace, v)) Report(this);
}
void TGXSegmentFontStyle::SetDigitCount(int v) {
  if (Change(d->FDigitCount, v)) Report(this);
}

const TBitmap& TGXSegmentFontStyle::Glyph(int k) const {
  return *d->FGlyphs->Glyphs.at(static_cast<std::size_t>(k));
}

void TGXSegmentFontStyle::SetFont(TGXSEGFONT v) {
  if (v == d->FFont || !IsTemplate(v)) return;
  TGXSegmentFontStylePrivate::TGlyphsRef next =
      d->AcquireGlyphs(v, d->FFontOnColor, d->FFontOffColor);
  d->FFont = v;
  d->CommitGlyphs(next);
  Report(this);
}

void TGXSegmentFontStyle::SetFontOnColor(TColorArg v) {
  if (v == d->FFontOnColor) return;
  TGXSegmentFontStylePrivate::TGlyphsRef next = d->AcquireGlyphs(d->FFont, v, d->FFontOffColor);
  d->FFontOnColor = v;
  d->CommitGlyphs(next);
  Report(this);
}

void TGXSegmentFontStyle::SetFontOffColor(TColorArg v) {
  if (v == d->FFontOffColor) return;
  TGXSegmentFontStylePrivate::TGlyphsRef next = d->AcquireGlyphs(d->FFont, d->FFontOnColor, v);
  d->FFontOffColor = v;
  d->CommitGlyphs(next);
  Report(this);
}

void TGXSegmentFontStyle::Assign(const TPersistent* Source) {
  auto* src = qobject_cast<const TGXSegmentFontStyle*>(Source);
  if (!src) AssignError(Source);
  if (src == this) return;
  const TGXSegmentFontStylePrivate& from = *src->d;
  TGXSegmentFontStylePrivate::TGlyphsRef next =
      d->AcquireGlyphs(from.FFont, from.FFontOnColor, from.FFontOffColor);
  d->FFont = from.FFont;
  d->FFontSize = from.FFontSize;
  d->FFontSpace = from.FFontSpace;
  d->FDigitCount = from.FDigitCount;
  d->FFontOnColor = from.FFontOnColor;
  d->FFontOffColor = from.FFontOffColor;
  d->CommitGlyphs(next);
}

void TGXSegmentFontStyle::DrawChar(TCanvas& canvas, char Ch, int X, int Y) const {
  DrawGlyph(canvas, SegmentGlyphIndex(Ch), X, Y);
}

void TGXSegmentFontStyle::DrawGlyph(TCanvas& canvas, int Glyph, int X, int Y) const {
  const TGXSegmentFontStylePrivate& p = *d;
  // Worked out in 64 bits: a huge FontSize gives a huge cell, not a wrapped
  // one, and a negative one an empty cell rather than a mirrored one.
  const std::int64_t w = std::int64_t{5} * p.FFontSize;
  const std::int64_t h = std::int64_t{SegmentUnitHeight(p.FFont)} * p.FFontSize;
  if (w <= 0 || h <= 0) return;
  const TBitmap& mask = p.FSegmentFont->GetMask(p.FFont);
  const auto k = static_cast<std::size_t>(Glyph);
  // At another device pixel ratio the cell is sampled from the template
  // straight at its device size, as crisp as the template allows: at a
  // whole ratio k every cell is k times its size, and the copies scaled
  // once are made at that size; at a fraction cells differ by a pixel, and
  // each is sampled as it is drawn.
  const double ratio = canvas.Ratio();
  const std::int64_t whole = ratio == std::floor(ratio) ? static_cast<std::int64_t>(ratio) : 0;
  const std::int64_t sw = w * whole, sh = h * whole;
  if (whole == 0 || sw > kScaledCellLimit || sh > kScaledCellLimit || sw * sh > kScaledCellLimit) {
    StretchBltMasked(canvas, {X, Y, w, h}, mask, *p.FGlyphs->Glyphs[k]);
    return;
  }
  if (!p.FScaled.Get() || p.FScaled->Width != sw || p.FScaled->Height != sh)
    p.FScaled.Take(*p.FGlyphs.Get(), sw, sh);
  TGXSegmentFontStylePrivate::TScaledCells& scaled = *p.FScaled.Get();
  if (!scaled.Mask) scaled.Mask = Scaled(mask, sw, sh);
  if (!scaled.Glyphs[k]) {
    // The runs first: a glyph is kept only with its runs.
    std::unique_ptr<TBitmap> glyph = Scaled(*p.FGlyphs->Glyphs[k], sw, sh);
    scaled.Runs[k] = TGXSegmentFontStylePrivate::CellRuns(*scaled.Mask, *glyph);
    scaled.Glyphs[k] = std::move(glyph);
  }
  // An RGB32 image holds opaque pixels only, which the white parts of a
  // cell leave as they are: those are skipped. On any other image every
  // pixel of the cell goes through the masked transfer.
  if (canvas.Target() && canvas.Target()->format() == QImage::Format_RGB32)
    p.DrawScaledRuns(canvas, k, X, Y);
  else
    StretchBltMasked(canvas, {X, Y, w, h}, *scaled.Mask, *scaled.Glyphs[k]);
}

// The stretches of a scaled glyph and its mask (of the same size) that
// change an opaque pixel, row by row: a pixel whose mask and glyph are both
// white keeps the pixel under it, one whose mask is black takes the glyph's.
TGXSegmentFontStylePrivate::TCellRuns TGXSegmentFontStylePrivate::CellRuns(const TBitmap& mask,
                                                                           const TBitmap& glyph) {
  TCellRuns runs;
  for (int y = 0; y < mask.Height(); ++y) {
    const std::uint32_t* m = raster::Row32(mask.Image(), y);
    const std::uint32_t* g = raster::Row32(glyph.Image(), y);
    for (int x = 0; x < mask.Width();) {
      const bool keeps = (m[x] & kRGB) == kRGB && (g[x] & kRGB) == kRGB;
      if (keeps) {
        ++x;
        continue;
      }
      const bool copy = (m[x] & kRGB) == 0;
      int end = x + 1;
      while (end < mask.Width() && !((m[end] & kRGB) == kRGB && (g[end] & kRGB) == kRGB) &&
             ((m[end] & kRGB) == 0) == copy)
        ++end;
      runs.push_back({y, x, end, copy});
      x = end;
    }
  }
  return runs;
}

void TGXSegmentFontStylePrivate::DrawScaledRuns(TCanvas& canvas, std::size_t k, int X,
                                                int Y) const {
  // At a whole ratio the cell's corner is a device pixel and the scaled
  // copies are the cell's device size.
  const raster::TConstPixels mask(FScaled->Mask->Image()), glyph(FScaled->Glyphs[k]->Image());
  raster::ForRuns(raster::TPixels(*canvas.Target()), FScaled->Runs[k], canvas.ImageColumn(X),
                  canvas.ImageRow(Y),
                  [&](std::uint32_t* d, const TCellRun& run, std::int64_t from, std::size_t n) {
                    const std::uint32_t* g = glyph.Row(run.Row) + from;
                    if (run.Copy)  // the scaled copies are opaque already (made by SRCCOPY)
                      std::memcpy(d, g, n * sizeof(std::uint32_t));
                    else
                      raster::MaskedRow(d, mask.Row(run.Row) + from, g, n);
                  });
  if (canvas.OnChange) canvas.OnChange();
}

const std::vector<TColumnShow>& TGXSegmentFontStylePrivate::ColumnShows(std::int64_t Top,
                                                                        int CanvasHeight) const {
  if (!FColumnShowsCache) FColumnShowsCache = std::make_unique<TColumnShowsCache>();
  TColumnShowsKey& keptKey = FColumnShowsCache->FColumnShowsKey;
  std::vector<TColumnShow>& shows = FColumnShowsCache->FColumnShows;
  const TColumnShowsKey key{FFont, FFontSize, Top, CanvasHeight};
  if (key == keptKey) return shows;
  // Kept for no cell until it is whole (a failed allocation leaves none).
  keptKey = {};
  shows.clear();
  const std::int64_t h = std::int64_t{SegmentUnitHeight(FFont)} * FFontSize;
  const std::int64_t y0 = std::max<std::int64_t>(Top, 0);
  const std::int64_t y1 = std::min<std::int64_t>(Top + h, CanvasHeight);
  if (FFontSize <= 0 || y0 >= y1) {
    keptKey = key;
    return shows;
  }
  const TBitmap& mask = FSegmentFont->GetMask(FFont);
  std::vector<bool> rowShows(static_cast<std::size_t>(mask.Height()));
  for (std::int64_t y = y0; y < y1; ++y)
    rowShows[static_cast<std::size_t>(SampleIndex(y - Top, h, mask.Height()))] = true;
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(mask.Width())),
      solid(static_cast<std::size_t>(mask.Width()));
  for (int sy = 0; sy < mask.Height(); ++sy) {
    if (!rowShows[static_cast<std::size_t>(sy)]) continue;
    const std::uint8_t* row = mask.ScanLine(sy);
    for (int x = 0; x < mask.Width(); ++x) (row[3 * x] == 255 ? clear : solid)[x] = 1;
  }
  shows.resize(static_cast<std::size_t>(mask.Width()));
  for (std::size_t x = 0; x < shows.size(); ++x)
    shows[x] = !solid[x] ? TColumnShow::Clear : !clear[x] ? TColumnShow::Solid : TColumnShow::Mixed;
  keptKey = key;
  return shows;
}

}  // namespace gx
