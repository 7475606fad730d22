// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXSegment.h"

#include "GXAccessible.h"
#include "GXPaint.h"
#include "GXSegment_p.h"
#include "GXSizeHints.h"

#include "../platform/Blit.h"
#include "../platform/Messages.h"

#include <QEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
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

constexpr std::uint32_t kOpaquePixel = 0xFF000000u;
constexpr std::uint32_t kRGB = 0x00FFFFFFu;

std::vector<std::unique_ptr<TSegmentGlyphSet>>& GlyphSets() {
  static std::vector<std::unique_ptr<TSegmentGlyphSet>> sets;
  return sets;
}
int gGlyphBuilds = 0;

// The pictures paints are composed in, shared by every display: paints come
// one at a time on the GUI thread, so the few sizes painted last serve any
// number of displays without a paint allocating one, and no display keeps
// a picture of its own between paints. They go with the last display.
constexpr std::size_t kKeptPictures = 4;
constexpr std::int64_t kKeptPicturePixels = std::int64_t{1} << 20;
int gDisplays = 0;

std::vector<std::unique_ptr<TBitmap>>& KeptPictures() {
  static std::vector<std::unique_ptr<TBitmap>> kept;
  return kept;
}

// A kept picture of w x h (its pixels all opaque, from an earlier paint),
// or a new black one; handed back when the paint ends, however it ends.
class TPaintPicture {
 public:
  TPaintPicture(int w, int h) {
    auto& kept = KeptPictures();
    const auto at = std::find_if(kept.begin(), kept.end(), [w, h](const auto& p) {
      return p->Width() == w && p->Height() == h;
    });
    if (at != kept.end()) {
      FPicture = std::move(*at);
      kept.erase(at);
    } else {
      FPicture = std::make_unique<TBitmap>();
      FPicture->SetSize(w, h);
    }
  }
  TPaintPicture(const TPaintPicture&) = delete;
  TPaintPicture& operator=(const TPaintPicture&) = delete;
  ~TPaintPicture() {
    if (gDisplays <= 0 || std::int64_t{FPicture->Width()} * FPicture->Height() > kKeptPicturePixels)
      return;
    auto& kept = KeptPictures();
    try {
      kept.reserve(kKeptPictures + 1);
      kept.insert(kept.begin(), std::move(FPicture));
    } catch (...) {
      return;  // not kept: the next paint makes one
    }
    if (kept.size() > kKeptPictures) kept.pop_back();
  }
  TBitmap& operator*() const { return *FPicture; }

 private:
  std::unique_ptr<TBitmap> FPicture;
};

}  // namespace

int SegmentKeptPictures() { return static_cast<int>(KeptPictures().size()); }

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
    const auto* m = reinterpret_cast<const std::uint32_t*>(mask.Image().constScanLine(y));
    const auto* g = reinterpret_cast<const std::uint32_t*>(glyph.Image().constScanLine(y));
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
  QImage& target = *canvas.Target();
  // At a whole ratio the cell's corner is a device pixel and the scaled
  // copies are the cell's device size.
  const std::int64_t left = canvas.ImageColumn(X), top = canvas.ImageRow(Y);
  const std::int64_t width = target.width(), height = target.height();
  if (left >= width || top >= height || left + FScaled->Width <= 0 || top + FScaled->Height <= 0)
    return;
  std::uint8_t* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  const QImage& mask = FScaled->Mask->Image();
  const QImage& glyph = FScaled->Glyphs[k]->Image();
  const std::uint8_t* maskBits = mask.constBits();
  const std::uint8_t* glyphBits = glyph.constBits();
  const qsizetype maskStride = mask.bytesPerLine(), glyphStride = glyph.bytesPerLine();
  for (const TCellRun& run : FScaled->Runs[k]) {
    const std::int64_t y = top + run.Row;
    if (y < 0) continue;
    if (y >= height) break;
    const std::int64_t x0 = std::max<std::int64_t>(left + run.X0, 0);
    const std::int64_t x1 = std::min<std::int64_t>(left + run.X1, width);
    if (x0 >= x1) continue;
    auto* d = reinterpret_cast<std::uint32_t*>(bits + y * stride) + x0;
    const std::int64_t from = x0 - left;
    const auto* g =
        reinterpret_cast<const std::uint32_t*>(glyphBits + run.Row * glyphStride) + from;
    const auto n = static_cast<std::size_t>(x1 - x0);
    if (run.Copy) {
      // The scaled copies are opaque already (made by SRCCOPY).
      std::memcpy(d, g, n * sizeof(std::uint32_t));
    } else {
      const auto* m =
          reinterpret_cast<const std::uint32_t*>(maskBits + run.Row * maskStride) + from;
      for (std::size_t i = 0; i < n; ++i) d[i] = (((d[i] & m[i]) ^ g[i]) ^ m[i]) | kOpaquePixel;
    }
  }
  if (canvas.OnChange) canvas.OnChange();
}

const std::vector<TColumnShow>& TGXSegmentFontStylePrivate::ColumnShows(std::int64_t Top,
                                                                        int CanvasHeight) const {
  const TColumnShowsKey key{FFont, FFontSize, Top, CanvasHeight};
  if (key == FColumnShowsKey) return FColumnShows;
  // Kept for no cell until it is whole (a failed allocation leaves none).
  FColumnShowsKey = {};
  FColumnShows.clear();
  const std::int64_t h = std::int64_t{SegmentUnitHeight(FFont)} * FFontSize;
  const std::int64_t y0 = std::max<std::int64_t>(Top, 0);
  const std::int64_t y1 = std::min<std::int64_t>(Top + h, CanvasHeight);
  if (FFontSize <= 0 || y0 >= y1) {
    FColumnShowsKey = key;
    return FColumnShows;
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
  FColumnShows.resize(static_cast<std::size_t>(mask.Width()));
  for (std::size_t x = 0; x < FColumnShows.size(); ++x)
    FColumnShows[x] = !solid[x]   ? TColumnShow::Clear
                      : !clear[x] ? TColumnShow::Solid
                                  : TColumnShow::Mixed;
  FColumnShowsKey = key;
  return FColumnShows;
}

namespace {

void PlaceSegmentBlock(TSegmentRowPlacement& p, int width, int height, int block, int unit,
                       int fontSize, const TGXMargin& margin, int outlineWidth, TTextLayout layOut,
                       TAlignment alignment) {
  const int ow = outlineWidth;
  const int freeHeight = WrapSub(height, WrapAdd(WrapMul(unit, fontSize), margin.Top()));
  switch (layOut) {
    case tlTop: p.Top = WrapAdd(margin.Top(), ow); break;
    case tlBottom: p.Top = WrapSub(freeHeight, ow); break;
    default: p.Top = WrapDiv(freeHeight, 2); break;
  }
  const int freeWidth = WrapSub(width, WrapAdd(block, margin.Right()));
  switch (alignment) {
    case taLeftJustify: p.Left = WrapAdd(margin.Left(), ow); break;
    case taRightJustify: p.Left = WrapSub(freeWidth, ow); break;
    default: p.Left = WrapDiv(freeWidth, 2); break;
  }
}

}  // namespace

TSegmentRowPlacement PlaceSegmentRow(int width, int height, std::size_t captionLength, int fontSize,
                                     int fontSpace, int digitCount, TGXSEGFONT font,
                                     const TGXMargin& margin, int outlineWidth, TTextLayout layOut,
                                     TAlignment alignment) {
  const int len =
      static_cast<int>(std::min<std::size_t>(captionLength, std::numeric_limits<int>::max()));
  const int unit = SegmentUnitHeight(font);
  TSegmentRowPlacement p;
  p.Cells = digitCount > 0 ? digitCount : len;
  p.CellWidth = std::int64_t{5} * fontSize;
  p.CellHeight = std::int64_t{unit} * fontSize;
  const int w = WrapMul(5, fontSize);
  p.Pitch = WrapAdd(w, fontSpace);
  const int block = WrapAdd(WrapMul(p.Pitch, WrapSub(p.Cells, 1)), w);
  PlaceSegmentBlock(p, width, height, block, unit, fontSize, margin, outlineWidth, layOut,
                    alignment);
  return p;
}

int SegmentCellLeft(const TSegmentRowPlacement& p, std::int64_t cell) {
  return WrapAdd(p.Left, WrapMul(p.Pitch, static_cast<int>(cell)));
}

std::vector<std::int64_t> VisibleSegmentCells(const TSegmentRowPlacement& p, int canvasWidth,
                                              int canvasHeight) {
  std::vector<std::int64_t> cells;
  if (p.Cells <= 0 || p.CellWidth <= 0 || p.CellHeight <= 0 || canvasWidth <= 0) return cells;
  if (p.Top + p.CellHeight <= 0 || p.Top >= canvasHeight) return cells;
  const auto pitch = static_cast<std::uint32_t>(p.Pitch);
  const std::int64_t first = FirstCellOfLastPeriod(p.Cells, pitch);
  // A cell starting at X reaches the canvas when 1 - CellWidth <= X < width.
  const auto lo = static_cast<std::int32_t>(
      std::max<std::int64_t>(std::numeric_limits<std::int32_t>::min(), 1 - p.CellWidth));
  const auto start = static_cast<std::uint32_t>(SegmentCellLeft(p, first));
  for (std::int64_t k : WrappedHits(start, pitch, p.Cells - first, lo, canvasWidth - 1))
    cells.push_back(first + k);
  return cells;
}

std::int64_t SegmentColumnStart(std::int64_t column, std::int64_t span, int size) {
  // The least i with SampleIndex(i, span, size) >= column, that is with
  // (2i + 1) * size >= 2 * column * span.
  const auto num = static_cast<__int128>(2) * column * span - size;
  if (num <= 0) return 0;
  const auto den = static_cast<__int128>(2) * size;
  return static_cast<std::int64_t>((num + den - 1) / den);
}

std::vector<std::int64_t> VisibleSegmentCells(const TSegmentRowPlacement& p, int canvasWidth,
                                              int canvasHeight,
                                              const std::vector<TColumnShow>& columns) {
  if (columns.empty()) return VisibleSegmentCells(p, canvasWidth, canvasHeight);
  std::vector<std::int64_t> cells;
  if (p.Cells <= 0 || p.CellWidth <= 0 || p.CellHeight <= 0 || canvasWidth <= 0) return cells;
  if (p.Top + p.CellHeight <= 0 || p.Top >= canvasHeight) return cells;
  const auto pitch = static_cast<std::uint32_t>(p.Pitch);
  const std::int64_t first = FirstCellOfLastPeriod(p.Cells, pitch);
  const std::int64_t count = p.Cells - first;
  const auto start = static_cast<std::uint32_t>(SegmentCellLeft(p, first));
  const std::int64_t w = canvasWidth, span = p.CellWidth;
  const int size = static_cast<int>(columns.size());
  // A cell starting at X reaches the canvas when 1 - CellWidth <= X < width;
  // the canvas shows template column j alone when its pixels [s(j), s(j+1))
  // hold [-X, width - X), that is when width - s(j+1) <= X <= -s(j).
  const std::int64_t reachLo = std::max<std::int64_t>(INT32_MIN, 1 - span), reachHi = w - 1;
  struct TWindow {
    std::int64_t Lo, Hi;
  };
  std::vector<TWindow> within;  // in falling order of X
  std::optional<std::int64_t> cover;
  for (int j = 0; j < size; ++j) {
    const std::int64_t lo = std::max(reachLo, w - SegmentColumnStart(j + 1, span, size));
    const std::int64_t hi = std::min(reachHi, -SegmentColumnStart(j, span, size));
    if (lo > hi) continue;
    within.push_back({lo, hi});
    const TColumnShow show = columns[static_cast<std::size_t>(j)];
    if (show == TColumnShow::Clear) continue;
    const auto last = LastWrappedHit(start, pitch, count, static_cast<std::int32_t>(lo),
                                     static_cast<std::int32_t>(hi));
    if (!last) continue;
    cells.push_back(*last);
    if (show == TColumnShow::Solid && (!cover || *last > *cover)) cover = *last;
  }
  // The rest of the reach: cells whose part on the canvas cuts a column edge.
  const std::int64_t from = cover.value_or(0);
  const std::uint32_t fromStart = start + static_cast<std::uint32_t>(from) * pitch;
  std::int64_t hi = reachHi;
  const auto gap = [&](std::int64_t lo) {
    if (lo <= hi)
      for (std::int64_t k :
           WrappedHits(fromStart, pitch, count - from, static_cast<std::int32_t>(lo),
                       static_cast<std::int32_t>(hi)))
        cells.push_back(from + k);
  };
  for (const TWindow& win : within) {
    gap(win.Hi + 1);
    hi = win.Lo - 1;
  }
  gap(reachLo);
  std::erase_if(cells, [&](std::int64_t k) { return k < from; });
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  if (!within.empty()) {
    // Cells wider than the canvas many times over: walked backwards, a
    // pixel column under a solid template column of a later cell is final,
    // and a cell that draws only on final columns goes.
    std::vector<std::uint8_t> final(static_cast<std::size_t>(w));
    std::int64_t open = w;
    std::vector<std::int64_t> shown;
    for (auto it = cells.rbegin(); it != cells.rend() && open > 0; ++it) {
      const std::int64_t x0 =
          static_cast<std::int32_t>(start + static_cast<std::uint32_t>(*it) * pitch);
      bool draws = false;
      for (std::int64_t x = std::max<std::int64_t>(x0, 0); x < std::min(x0 + span, w); ++x) {
        const TColumnShow show = columns[static_cast<std::size_t>(SampleIndex(x - x0, span, size))];
        if (show == TColumnShow::Clear || final[static_cast<std::size_t>(x)]) continue;
        draws = true;
        if (show == TColumnShow::Solid) {
          final[static_cast<std::size_t>(x)] = 1;
          --open;
        }
      }
      if (draws) shown.push_back(*it);
    }
    cells.assign(shown.rbegin(), shown.rend());
  }
  for (std::int64_t& k : cells) k += first;
  return cells;
}

bool SegmentCaptionAccepted(std::string_view caption, bool signs) {
  return std::all_of(caption.begin(), caption.end(), [signs](char c) {
    return (c >= '0' && c <= '9') || (signs && (c == '-' || c == ' ' || c == '.' || c == ':'));
  });
}

bool SegmentCaptionHasSigns(std::string_view caption) {
  return std::any_of(caption.begin(), caption.end(), [](char c) { return c < '0' || c > '9'; });
}

std::int64_t SegmentItemWidth(char ch, int fontSize) {
  return (ch == '.' || ch == ':' ? 1 : 5) * std::int64_t{fontSize};
}

TSegmentSignsRow SegmentSignsRow(std::string_view caption, int digitCount) {
  const auto cells = static_cast<std::int64_t>(
      caption.size() - static_cast<std::size_t>(std::count(caption.begin(), caption.end(), '.')));
  if (digitCount <= 0 || digitCount == cells) return {0, caption.size()};
  if (digitCount > cells) return {static_cast<int>(digitCount - cells), caption.size()};
  std::size_t shown = 0;
  for (int n = 0; n < digitCount; ++shown)
    if (caption[shown] != '.') ++n;
  while (shown < caption.size() && caption[shown] == '.' && shown > 0 && caption[shown - 1] != '.')
    ++shown;
  return {0, shown};
}

TSegmentRowPlacement PlaceSegmentSignsRow(int width, int height, std::string_view caption,
                                          int fontSize, int fontSpace, int digitCount,
                                          TGXSEGFONT font, const TGXMargin& margin,
                                          int outlineWidth, TTextLayout layOut,
                                          TAlignment alignment) {
  const TSegmentSignsRow row = SegmentSignsRow(caption, digitCount);
  const int unit = SegmentUnitHeight(font);
  TSegmentRowPlacement p;
  p.Cells = row.Blanks;
  p.CellWidth = std::int64_t{5} * fontSize;
  p.CellHeight = std::int64_t{unit} * fontSize;
  const int w = WrapMul(5, fontSize);
  p.Pitch = WrapAdd(w, fontSpace);
  // The blank cells, then each character and the space after it, less the
  // space after the last.
  int block = WrapMul(p.Pitch, row.Blanks);
  for (const char ch : caption.substr(0, row.Shown))
    block = WrapAdd(block, WrapAdd(ch == '.' || ch == ':' ? fontSize : w, fontSpace));
  block = WrapSub(block, fontSpace);
  PlaceSegmentBlock(p, width, height, block, unit, fontSize, margin, outlineWidth, layOut,
                    alignment);
  return p;
}

TSegmentDots SegmentSignDots(char ch, int fontSize, std::int64_t cellHeight) {
  TSegmentDots dots;
  dots.Size = fontSize;
  if (ch == '.') {
    dots.Count = 1;
    dots.Top[0] = cellHeight - fontSize;
  } else if (ch == ':') {
    dots.Count = 2;
    dots.Top[0] = cellHeight * 3 / 10 - fontSize / 2;
    dots.Top[1] = cellHeight * 7 / 10 - fontSize / 2;
  }
  return dots;
}

char SegmentCellChar(std::string_view caption, int digitCount, std::int64_t cell) {
  const auto len = static_cast<std::int64_t>(caption.size());
  if (digitCount <= len) return caption[static_cast<std::size_t>(cell)];
  const std::int64_t blanks = digitCount - len;
  return cell < blanks ? ' ' : caption[static_cast<std::size_t>(cell - blanks)];
}

QSize SegmentRowHint(const TGXSegmentFontStyle& font, std::size_t captionLength,
                     const TGXMargin& margin, I64 frame, std::optional<int> fontSize) {
  const I64 cells = font.DigitCount() > 0
                        ? I64{font.DigitCount()}
                        : static_cast<I64>(std::min<std::size_t>(captionLength, QWIDGETSIZE_MAX));
  return SegmentSignsRowHint(font, cells, 0, margin, frame, fontSize);
}

QSize SegmentSignsRowHint(const TGXSegmentFontStyle& font, I64 cells, I64 narrow,
                          const TGXMargin& margin, I64 frame, std::optional<int> fontSize) {
  cells = std::clamp<I64>(cells, 0, INT32_MAX);
  narrow = std::clamp<I64>(narrow, 0, QWIDGETSIZE_MAX);
  const I64 size = NonNegative(fontSize.value_or(font.FontSize()));
  const I64 cellW = Capped(5 * size);
  const I64 pitch = Capped(cellW + font.FontSpace());
  const I64 narrowPitch = Capped(size + font.FontSpace());
  I64 row = 0;
  if (cells > 0)
    row = Capped((cells - 1) * pitch + cellW + narrow * narrowPitch);
  else if (narrow > 0)
    row = Capped((narrow - 1) * narrowPitch + size);
  const I64 cellH = Capped(I64{SegmentUnitHeight(font.Font())} * size);
  const I64 left = NonNegative(margin.Left()), right = NonNegative(margin.Right());
  const I64 top = NonNegative(margin.Top());
  return HintSize(row + left + right + 2 * frame, cellH + 2 * (top + frame));
}

TSegmentRowCells SegmentRowCells(std::string_view caption, int digitCount, bool signs) {
  if (!signs || !SegmentCaptionHasSigns(caption))
    return {std::max<I64>(digitCount, static_cast<I64>(caption.size())), 0};
  const TSegmentSignsRow row = SegmentSignsRow(caption, digitCount);
  const std::string_view shown = caption.substr(0, row.Shown);
  const I64 narrow =
      std::count_if(shown.begin(), shown.end(), [](char c) { return c == '.' || c == ':'; });
  return {row.Blanks + static_cast<I64>(shown.size()) - narrow, narrow};
}

int FittingFontSize(I64 width, I64 height, const TSegmentRowCells& row, int fontSpace,
                    TGXSEGFONT font) {
  // A row at size s is s x (5 x cells + narrow) + FontSpace x (cells + narrow
  // - 1) wide and s x unit height high.
  const I64 cells = std::clamp<I64>(row.Cells, 0, INT32_MAX);
  const I64 narrow = std::clamp<I64>(row.Narrow, 0, INT32_MAX);
  I64 best = std::max<I64>(height, 0) / SegmentUnitHeight(font);
  const I64 units = 5 * cells + narrow;
  if (units > 0) {
    const I64 gaps = std::max<I64>(cells + narrow - 1, 0) * fontSpace;
    const I64 room = width - gaps;
    best = std::min(best, room < 0 ? I64{0} : room / units);
  }
  return static_cast<int>(std::clamp<I64>(best, 0, INT32_MAX));
}

TGXSegmentPrivate::TGXSegmentPrivate(TGXSegment* q)
    : q(q),
      FColor(StyleChangeHandler(q), SolidGradient(clBtnFace)),
      FOutline(StyleChangeHandler(q)),
      FStyle(StyleChangeHandler(q)),
      FBevel(StyleChangeHandler(q)),
      FFontStyle(StyleChangeHandler(q), [q](TGXSegmentFontStyle& style) {
        TGXSegmentFontStylePrivate::Get(&style)->SetPalette(q->palette());
      }) {}

TNotifyEvent TGXSegmentPrivate::StyleChangeHandler(TGXSegment* q) {
  return [q](TObject* sender) { q->StyleChanged(sender); };
}

}  // namespace gx

using namespace gx;

TGXSegment::TGXSegment(QWidget* parent)
    : TGraphicControl(parent), d(std::make_unique<TGXSegmentPrivate>(this)) {
  SetParentColor(true);
  SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
  // As a QLCDNumber: at least its row, and it may grow.
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  InstallGXAccessibility();
  ++gDisplays;
}

TGXSegment::~TGXSegment() {
  Destroying();
  if (--gDisplays == 0) KeptPictures().clear();
}

TGXGradient* TGXSegment::Color() { return d->FColor.Get(); }
TGXStyleBasic* TGXSegment::Style() { return d->FStyle.Get(); }
TGXBorderBevel* TGXSegment::Bevel() { return d->FBevel.Get(); }
TGXOutline* TGXSegment::Outline() { return d->FOutline.Get(); }
TGXSegmentFontStyle* TGXSegment::FontStyle() { return d->FFontStyle.Get(); }

void TGXSegment::SetColor(const TGXGradient* v) {
  d->FColor.Assign(v);
  Invalidate();
}
void TGXSegment::SetStyle(const TGXStyleBasic* v) {
  d->FStyle.Assign(v);
  Invalidate();
}
void TGXSegment::SetBevel(const TGXBorderBevel* v) {
  d->FBevel.Assign(v);
  Invalidate();
}
void TGXSegment::SetOutline(const TGXOutline* v) {
  d->FOutline.Assign(v);
  Invalidate();
}
void TGXSegment::SetFontStyle(const TGXSegmentFontStyle* v) {
  d->FFontStyle.Assign(v);
  Invalidate();
  if (!IsDestroying()) d->TellLook();
}

bool TGXSegment::Signs() const { return d->FSigns; }
bool TGXSegment::FitDigits() const { return d->FFitDigits; }
const std::string& TGXSegment::Caption() const { return d->FCaption; }
QString TGXSegment::caption() const { return QString::fromStdString(d->FCaption); }
int TGXSegment::digitCount() const { return d->Look().DigitCount(); }
QColor TGXSegment::onColor() const { return ToQColor(d->Look().FontOnColor(), palette()); }
QColor TGXSegment::offColor() const { return ToQColor(d->Look().FontOffColor(), palette()); }

const TNotifyEvent& TGXSegment::OnChange() const { return d->FOnChange; }
void TGXSegment::SetOnChange(const TNotifyEvent& v) { d->FOnChange = v; }
const TNotifyEvent& TGXSegment::OnMouseEnter() const { return d->FOnMouseEnter; }
void TGXSegment::SetOnMouseEnter(const TNotifyEvent& v) { d->FOnMouseEnter = v; }
const TNotifyEvent& TGXSegment::OnMouseLeave() const { return d->FOnMouseLeave; }
void TGXSegment::SetOnMouseLeave(const TNotifyEvent& v) { d->FOnMouseLeave = v; }

void TGXSegment::SetCaption(const std::string& v) {
  if (IsLoading()) {
    TGXSegmentPrivate::TLoadedCaptions& loaded = d->FLoaded;
    if (SegmentCaptionAccepted(v, false))
      loaded.Digits = v;
    else
      ++loaded.RefusedDigits;
    if (SegmentCaptionAccepted(v, true))
      loaded.Signed = v;
    else
      ++loaded.RefusedSigned;
    return;
  }
  if (v == d->FCaption) return;
  if (!SegmentCaptionAccepted(v, d->FSigns)) {
    if (!IsDestroying()) emit overflow();
    return;
  }
  d->FCaption = v;
  Invalidate();
  d->CaptionChanged();
  Raise(d->FOnChange);
}

void TGXSegment::SetSigns(bool v) {
  if (v == d->FSigns) return;
  d->FSigns = v;
  if (!IsDestroying()) emit signsChanged(d->FSigns);
  if (!IsLoading() && !SegmentCaptionAccepted(d->FCaption, d->FSigns)) {
    d->FCaption.clear();
    Invalidate();
    d->CaptionChanged();
    Raise(d->FOnChange);
  }
}

void TGXSegment::Loaded() {
  TGraphicControl::Loaded();
  const TGXSegmentPrivate::TLoadedCaptions loaded = std::exchange(d->FLoaded, {});
  const std::optional<std::string>& caption = d->FSigns ? loaded.Signed : loaded.Digits;
  const int refused = d->FSigns ? loaded.RefusedSigned : loaded.RefusedDigits;
  if (caption) {
    SetCaption(*caption);
  } else if (!SegmentCaptionAccepted(d->FCaption, d->FSigns)) {
    // Signs switched off by the form empties a caption with signs, as the
    // setter does outside a form.
    d->FCaption.clear();
    Invalidate();
    d->CaptionChanged();
    Raise(d->FOnChange);
  }
  for (int i = 0; i < refused && !IsDestroying(); ++i) emit overflow();
  d->ApplyFit();
}

void TGXSegment::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange && d->FFontStyle.Peek())
    TGXSegmentFontStylePrivate::Get(d->FFontStyle.Get())->SetPalette(palette());
  TGraphicControl::changeEvent(event);
}

void TGXSegment::display(double v) {
  // Without Signs a number with a point or a sign cannot show; a value
  // that prints with an exponent, or not at all, is refused by the caption.
  if (!d->FSigns || !std::isfinite(v)) {
    if (!IsDestroying()) emit overflow();
    return;
  }
  setCaption(QString::number(v, 'g', std::max(1, digitCount())));
}

void TGXSegmentPrivate::CaptionChanged() {
  if (q->IsDestroying()) return;
  ApplyFit();
  q->updateGeometry();
  emit q->captionChanged(q->caption());
  AccessibleNameChanged(q);
}

void TGXSegment::SetTransparent(bool v) { SetOpaque(!v); }

void TGXSegment::StyleChanged(TObject*) {
  Invalidate();
  if (IsDestroying()) return;
  d->ApplyFit();  // a size it sets itself comes back here unchanged
  updateGeometry();
  d->TellLook();
}

void TGXSegmentPrivate::TellLook() {
  // A font style not made yet holds the defaults, which were told.
  if (!FFontStyle.Peek()) return;
  const TGXSegmentFontStyle& look = *FFontStyle.Peek();
  const TAnnouncedLook now{look.DigitCount(), look.FontOnColor(), look.FontOffColor()};
  const TAnnouncedLook before = std::exchange(FAnnouncedLook, now);
  if (now.DigitCount != before.DigitCount) emit q->digitCountChanged(now.DigitCount);
  if (now.On != before.On) emit q->onColorChanged(ToQColor(now.On));
  if (now.Off != before.Off) emit q->offColorChanged(ToQColor(now.Off));
}

QSize TGXSegmentPrivate::RowHint(std::optional<int> fontSize) const {
  // Read through the getters, which make the style objects on first use.
  const TGXSegmentFontStyle& font = *q->FontStyle();
  const TGXMargin& margin = *q->Style()->Margin();
  const I64 frame = FrameBand(*q->Outline(), *q->Bevel());
  if (!FFitDigits && (!FSigns || !SegmentCaptionHasSigns(FCaption)))
    return SegmentRowHint(font, FCaption.size(), margin, frame, fontSize);
  // The cells the fit makes room for: max(DigitCount, the caption's).
  const TSegmentRowCells row = SegmentRowCells(FCaption, font.DigitCount(), FSigns);
  return SegmentSignsRowHint(font, row.Cells, row.Narrow, margin, frame, fontSize);
}

// A display that fits its digits asks for the row at the class's FontSize,
// and at least for the smallest readable one; otherwise for its own row.
QSize TGXSegment::sizeHint() const {
  return d->RowHint(d->FFitDigits ? std::optional<int>(TGXSegmentFontStyle::kDefaultFontSize)
                                  : std::nullopt);
}

QSize TGXSegment::minimumSizeHint() const {
  return d->RowHint(d->FFitDigits ? std::optional<int>(kFitMinimumFontSize) : std::nullopt);
}

void TGXSegment::SetFitDigits(bool v) {
  if (v == d->FFitDigits) return;
  d->FFitDigits = v;
  if (IsDestroying()) return;
  emit fitDigitsChanged(d->FFitDigits);
  updateGeometry();
  d->ApplyFit();
}

void TGXSegmentPrivate::ApplyFit() {
  if (!FFitDigits || q->IsLoading() || q->IsDestroying()) return;
  TGXSegmentFontStyle& font = *q->FontStyle();
  const TGXMargin& margin = *q->Style()->Margin();
  const I64 frame = FrameBand(*q->Outline(), *q->Bevel());
  const I64 width =
      I64{q->width()} - NonNegative(margin.Left()) - NonNegative(margin.Right()) - 2 * frame;
  const I64 height = I64{q->height()} - 2 * (NonNegative(margin.Top()) + frame);
  const int size =
      FittingFontSize(width, height, SegmentRowCells(FCaption, font.DigitCount(), FSigns),
                      font.FontSpace(), font.Font());
  // Too small for any size: the smallest, clipped, rather than nothing.
  font.SetFontSize(std::max(size, 1));
}

void TGXSegment::WndProc(TMessage& message) {
  if (message.Msg == WM_CHAR) {
    // The whole character code: a code whose low byte happens to be a digit
    // is not one.
    const std::intptr_t code = message.WParam;
    const char ch = code >= 0 && code < 0x80 ? static_cast<char>(code) : 'x';
    if (SegmentCaptionAccepted(std::string_view(&ch, 1), d->FSigns)) {
      d->FCaption += ch;
      Invalidate();
      d->CaptionChanged();
      Raise(d->FOnChange);
    } else if (!IsDestroying()) {
      emit overflow();
    }
    return;
  }
  TGraphicControl::WndProc(message);
  if (message.Msg == WM_SIZE)
    d->ApplyFit();
  else if (message.Msg == CM_MOUSEENTER)
    Raise(d->FOnMouseEnter);
  else if (message.Msg == CM_MOUSELEAVE)
    Raise(d->FOnMouseLeave);
}

void TGXSegment::Paint() {
  TCanvas& canvas = Canvas();
  // The buffer holds what the canvas shows of the display, not the whole of
  // a display that may be far larger than any canvas; it is drawn on in the
  // display's own coordinates, from the corner of that part.
  const TRect clip = canvas.ClipRect();
  const int x0 = std::max(clip.Left, 0), y0 = std::max(clip.Top, 0);
  const int w = std::min(width(), clip.Right) - x0, h = std::min(height(), clip.Bottom) - y0;
  if (w <= 0 || h <= 0) return;
  TRect r = ClientRect();
  if (canvas.Ratio() != 1.0) {
    // At another device pixel ratio the frame and cells are drawn on the
    // canvas itself, which maps them to device pixels.
    PaintFrame(canvas, r);
    PaintContent(canvas, r);
    return;
  }
  const TPaintPicture picture(w, h);
  TBitmap& buffered = *picture;
  TCanvas& buffer = buffered.Canvas();
  buffer.SetOrigin({x0, y0});
  buffer.SetPalette(canvas.Palette());
  PaintFrame(buffer, r);
  PaintContent(buffer, r);
  // The buffer's pixels are all opaque (a new one is black, and everything
  // drawn on it is opaque), so the copy is the rows' bytes as they are: the
  // same pixels as the block transfer, without its work per pixel.
  QImage* target = canvas.Target();
  const QImage& from = buffered.Image();
  const long long left = canvas.ImageColumn(x0), top = canvas.ImageRow(y0);
  if (target && target->depth() == 32 && from.depth() == 32 && left >= 0 && top >= 0 &&
      left + w <= target->width() && top + h <= target->height()) {
    uchar* bits = target->bits();
    const qsizetype stride = target->bytesPerLine();
    for (int y = 0; y < h; ++y)
      std::memcpy(bits + (top + y) * stride + left * 4, from.constScanLine(y),
                  static_cast<std::size_t>(w) * 4);
    if (canvas.OnChange) canvas.OnChange();
    return;
  }
  StretchBlt(canvas, {x0, y0, w, h}, buffered, SRCCOPY);
}

void TGXSegment::PaintFrame(TCanvas& canvas, TRect& Rect) {
  PaintFrameSequence(canvas, Rect, *Outline(), *Bevel(), Color());
}

void TGXSegment::PaintContent(TCanvas& canvas, TRect& Rect) {
  const std::string& caption = d->FCaption;
  if (d->FSigns && SegmentCaptionHasSigns(caption)) {
    d->PaintSigns(canvas, Rect);
    return;
  }
  const TGXSegmentFontStyle& font = *FontStyle();
  TGXStyleBasic& style = *Style();
  const TSegmentRowPlacement p = PlaceSegmentRow(
      width(), height(), caption.size(), font.FontSize(), font.FontSpace(), font.DigitCount(),
      font.Font(), *style.Margin(), Outline()->Width(), style.LayOut(), style.Alignment());
  Rect.Left = p.Left;
  Rect.Top = p.Top;
  // Cells are found as the canvas's image sees the row: moved by the
  // image's origin, a wrapping shift like every other step.
  TSegmentRowPlacement seen = p;
  seen.Left = WrapSub(p.Left, canvas.Origin().X);
  seen.Top = WrapSub(p.Top, canvas.Origin().Y);
  const std::vector<TColumnShow>& shows =
      TGXSegmentFontStylePrivate::Get(&font)->ColumnShows(seen.Top, canvas.Height());
  for (std::int64_t cell : VisibleSegmentCells(seen, canvas.Width(), canvas.Height(), shows))
    font.DrawChar(canvas, SegmentCellChar(caption, font.DigitCount(), cell),
                  SegmentCellLeft(p, cell), p.Top);
}

void TGXSegmentPrivate::PaintSigns(TCanvas& canvas, TRect& Rect) {
  const TGXSegmentFontStyle& font = *q->FontStyle();
  TGXStyleBasic& style = *q->Style();
  const int size = font.FontSize(), space = font.FontSpace();
  const TSegmentRowPlacement p = PlaceSegmentSignsRow(
      q->width(), q->height(), FCaption, size, space, font.DigitCount(), font.Font(),
      *style.Margin(), q->Outline()->Width(), style.LayOut(), style.Alignment());
  Rect.Left = p.Left;
  Rect.Top = p.Top;
  // The blank cells in front, found as PaintContent finds a row's cells.
  TSegmentRowPlacement seen = p;
  seen.Left = WrapSub(p.Left, canvas.Origin().X);
  seen.Top = WrapSub(p.Top, canvas.Origin().Y);
  const std::vector<TColumnShow>& shows =
      TGXSegmentFontStylePrivate::Get(&font)->ColumnShows(seen.Top, canvas.Height());
  for (std::int64_t cell : VisibleSegmentCells(seen, canvas.Width(), canvas.Height(), shows))
    font.DrawGlyph(canvas, SegmentGlyphIndex(' '), SegmentCellLeft(p, cell), p.Top);
  if (size <= 0) return;

  // Then the caption, character by character; only what reaches the canvas
  // is drawn. Dots take the lit segments' colour as the glyphs do: its raw
  // low three bytes.
  const TRect clip = canvas.ClipRect();
  const auto fill = [&](std::int64_t x, std::int64_t y, std::int64_t size) {
    const std::int64_t l = std::max<std::int64_t>(x, clip.Left);
    const std::int64_t t = std::max<std::int64_t>(y, clip.Top);
    const std::int64_t r = std::min<std::int64_t>(x + size, clip.Right);
    const std::int64_t b = std::min<std::int64_t>(y + size, clip.Bottom);
    if (l >= r || t >= b) return;
    FillRectSolid(
        canvas,
        {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)},
        TGXSegmentFontStylePrivate::Get(&font)->Shown(font.FontOnColor()) & 0xFFFFFF, false);
  };
  const std::string_view shown =
      std::string_view(FCaption).substr(0, SegmentSignsRow(FCaption, font.DigitCount()).Shown);
  int x = SegmentCellLeft(p, p.Cells);
  for (const char ch : shown) {
    const std::int64_t w = SegmentItemWidth(ch, size);
    if (x + w > clip.Left && x < clip.Right && p.Top + p.CellHeight > clip.Top &&
        p.Top < clip.Bottom) {
      const TSegmentDots dots = SegmentSignDots(ch, size, p.CellHeight);
      if (dots.Count == 0)
        font.DrawGlyph(canvas, ch == '-' ? kMinusGlyph : SegmentGlyphIndex(ch), x, p.Top);
      for (int i = 0; i < dots.Count; ++i) fill(x, p.Top + dots.Top[i], dots.Size);
    }
    x = WrapAdd(x, WrapAdd(static_cast<int>(w), space));
  }
}
