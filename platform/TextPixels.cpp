// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "TextPixels.h"

#include "Raster.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace gx {

namespace {

// Drawings kept for one text: the backgrounds it is drawn over in turn (a
// bar's text over its band and the track, a caption over a few looks).
constexpr std::size_t kDrawings = 4;
// Wasted learnings (texts let go unused) before learning is thinned, and
// one in how many texts is learned then.
constexpr std::uint32_t kWastedLimit = 32;
constexpr std::uint32_t kThinned = 16;
// How far round a text's box a learning checks that nothing changed.
constexpr std::int64_t kRing = 2;

}  // namespace

TTextPixels& TTextPixels::Shared() {
  // Never destroyed: a paint in a static's destructor may still draw text.
  static TTextPixels* const pixels = new TTextPixels;
  return *pixels;
}

std::size_t TTextPixels::THash::operator()(const TKey& k) const {
  std::size_t h = std::hash<std::string>{}(k.Text);
  const auto mix = [&h](std::uint64_t v) {
    h ^= static_cast<std::size_t>(v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
  };
  mix(k.Typeface);
  mix(k.Pen);
  mix(static_cast<std::uint64_t>(k.Ratio));
  mix(std::bit_cast<std::uint64_t>(k.Fraction));
  mix(static_cast<std::uint64_t>(k.Format));
  return h;
}

TTextPixels::TFound TTextPixels::Find(QImage& image, const TKey& key, std::int64_t x,
                                      std::int64_t y) {
  const TFound found = Look(image, key, x, y);
  ++(found == TFound::Drawn   ? FCounts.Drawn
     : found == TFound::Plain ? FCounts.Plain
                              : FCounts.Learned);
  return found;
}

TTextPixels::TFound TTextPixels::Look(QImage& image, const TKey& key, std::int64_t x,
                                      std::int64_t y) {
  FLearning = nullptr;
  if (!FEnabled) return TFound::Plain;
  const auto found = FIndex.find(key);
  if (found == FIndex.end()) {
    // 0 marks an empty slot.
    const std::size_t h = THash{}(key) | 1;
    std::size_t& slot = FSeen[h % FSeen.size()];
    if (slot != h) {
      slot = h;
      return TFound::Plain;
    }
    if (FWasted >= kWastedLimit && ++FThinning % kThinned != 0) return TFound::Plain;
    slot = 0;
    FTexts.emplace_front();
    FTexts.front().Key = key;
    FIndex.emplace(key, FTexts.begin());
    Account(FTexts.front());
    FLearning = &FTexts.front();
    FX = x;
    FY = y;
    return TFound::Ink;
  }
  TText& text = *found->second;
  FTexts.splice(FTexts.begin(), FTexts, found->second);
  if (text.Never) return TFound::Plain;
  FX = x;
  FY = y;
  if (!text.InkKnown) {
    FLearning = &text;
    return TFound::Ink;
  }
  const TBlock v = Shown(image, text, x, y);
  if (v.W <= 0 || v.H <= 0) return TFound::Plain;
  // The shown part from the box's corner.
  const std::int64_t rx = v.X - (x + text.X0), ry = v.Y - (y + text.Y0);
  for (std::size_t i = 0; i < text.Drawings.size(); ++i) {
    const TDrawing& d = text.Drawings[i];
    // The same part shown as when it was learned, over the same pixels.
    if (rx != d.KX || ry != d.KY || v.W != d.KW || v.H != d.KH) continue;
    if (d.UnderPixels.empty()
            ? !raster::BlockHoldsRuns(image, v.X, v.Y, v.W, v.H, d.Under)
            : !raster::BlockEquals(image, v.X, v.Y, v.W, v.H, d.UnderPixels.data(), v.W))
      continue;
    constexpr std::size_t at = 0;
    raster::WriteBlock(image, v.X, v.Y, v.W, v.H, d.Drawn.data() + at, d.KW);
    ++text.Hits;
    // Drawing from what is kept again and again: the waste of long ago
    // fades.
    if (FWasted > 0 && ++FHitsSinceWaste % 64 == 0) --FWasted;
    if (i > 0) {
      const auto it = text.Drawings.begin() + static_cast<std::ptrdiff_t>(i);
      std::rotate(text.Drawings.begin(), it, it + 1);
    }
    return TFound::Drawn;
  }
  FLearning = &text;
  return TFound::Learn;
}

TTextPixels::TBlock TTextPixels::Shown(const QImage& image, const TText& text, std::int64_t x,
                                       std::int64_t y) {
  const std::int64_t bx = x + text.X0, by = y + text.Y0;
  const std::int64_t x0 = std::max<std::int64_t>(bx, 0), y0 = std::max<std::int64_t>(by, 0);
  const std::int64_t x1 = std::min<std::int64_t>(bx + text.W, image.width());
  const std::int64_t y1 = std::min<std::int64_t>(by + text.H, image.height());
  return {x0, y0, x1 - x0, y1 - y0};
}

void TTextPixels::SetInk(const QImage& drawn, std::int64_t ox, std::int64_t oy) {
  if (!FLearning) return;
  TText& text = *FLearning;
  std::int64_t left = drawn.width(), top = drawn.height(), right = -1, bottom = -1;
  const std::int64_t W = drawn.width(), H = drawn.height();
  std::vector<std::uint32_t> row(static_cast<std::size_t>(W));
  for (std::int64_t y = 0; y < H; ++y) {
    raster::ReadBlock(drawn, 0, y, W, 1, row.data(), W);
    for (std::int64_t x = 0; x < W; ++x) {
      if (row[static_cast<std::size_t>(x)] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // No ink (spaces), or ink up to the picture's edge, which may have gone
  // on beyond it: drawn by Qt every time.
  if (right < 0 || left < 1 || top < 1 || right >= W - 1 || bottom >= H - 1) {
    text.Never = true;
    FLearning = nullptr;
    return;
  }
  // A pixel of room each side.
  text.X0 = left - 1 - ox;
  text.Y0 = top - 1 - oy;
  text.W = right - left + 3;
  text.H = bottom - top + 3;
  text.InkKnown = true;
}

void TTextPixels::Before(const QImage& image) {
  if (!FLearning) return;
  const TText& text = *FLearning;
  if (!text.InkKnown || text.Never) {
    FLearning = nullptr;
    return;
  }
  FShown = Shown(image, text, FX, FY);
  if (FShown.W <= 0 || FShown.H <= 0) {
    FLearning = nullptr;
    return;
  }
  const std::int64_t bx = FX + text.X0, by = FY + text.Y0;
  const std::int64_t x0 = std::max<std::int64_t>(bx - kRing, 0);
  const std::int64_t y0 = std::max<std::int64_t>(by - kRing, 0);
  FRound = {x0, y0, std::min<std::int64_t>(bx + text.W + kRing, image.width()) - x0,
            std::min<std::int64_t>(by + text.H + kRing, image.height()) - y0};
  FBefore.resize(static_cast<std::size_t>(FRound.W * FRound.H));
  raster::ReadBlock(image, FRound.X, FRound.Y, FRound.W, FRound.H, FBefore.data(), FRound.W);
}

void TTextPixels::After(const QImage& image) {
  if (!FLearning) return;
  TText& text = *FLearning;
  FLearning = nullptr;
  const TBlock& r = FRound;
  std::vector<std::uint32_t> after(FBefore.size());
  raster::ReadBlock(image, r.X, r.Y, r.W, r.H, after.data(), r.W);
  // The shown part of the box within the region read: everything else
  // read must be as it was.
  const std::int64_t sx = FShown.X - r.X, sy = FShown.Y - r.Y;
  for (std::int64_t row = 0; row < r.H; ++row) {
    const bool rowShown = row >= sy && row < sy + FShown.H;
    for (std::int64_t c = 0; c < r.W; ++c) {
      if (rowShown && c >= sx && c < sx + FShown.W) continue;
      const auto i = static_cast<std::size_t>(row * r.W + c);
      if (after[i] != FBefore[i]) {
        // Qt drew beyond the box this text's ink was seen in.
        text.Never = true;
        text.Drawings.clear();
        text.Drawings.shrink_to_fit();
        Account(text);
        return;
      }
    }
  }
  TDrawing drawing;
  drawing.KX = FShown.X - (FX + text.X0);
  drawing.KY = FShown.Y - (FY + text.Y0);
  drawing.KW = FShown.W;
  drawing.KH = FShown.H;
  const auto n = static_cast<std::size_t>(FShown.W * FShown.H);
  drawing.Drawn.resize(n);
  const auto w = static_cast<std::size_t>(FShown.W);
  for (std::int64_t row = 0; row < FShown.H; ++row) {
    const auto from = static_cast<std::size_t>((sy + row) * r.W + sx);
    std::memcpy(drawing.Drawn.data() + static_cast<std::size_t>(row) * w, after.data() + from,
                w * 4);
    const std::uint32_t* under = FBefore.data() + from;
    for (std::size_t c = 0; c < w;) {
      std::size_t e = c + 1;
      while (e < w && under[e] == under[c]) ++e;
      drawing.Under.push_back({static_cast<std::uint32_t>(e - c), under[c]});
      c = e;
    }
  }
  if (drawing.Under.size() * 8 > n) {
    drawing.Under.clear();
    drawing.UnderPixels.resize(n);
    for (std::int64_t row = 0; row < FShown.H; ++row)
      std::memcpy(drawing.UnderPixels.data() + static_cast<std::size_t>(row) * w,
                  FBefore.data() + static_cast<std::size_t>((sy + row) * r.W + sx), w * 4);
  }
  drawing.Under.shrink_to_fit();
  text.Drawings.insert(text.Drawings.begin(), std::move(drawing));
  if (text.Drawings.size() > kDrawings) text.Drawings.pop_back();
  Account(text);
  Trim();
}

void TTextPixels::Account(TText& text) {
  std::size_t bytes = sizeof(TText) + text.Key.Text.capacity() + 96;
  for (const TDrawing& d : text.Drawings) bytes += d.Bytes();
  FBytes = FBytes - text.Bytes + bytes;
  text.Bytes = bytes;
}

void TTextPixels::Trim() {
  while (FBytes > FBound && FTexts.size() > 1) {
    TText& last = FTexts.back();
    if (&last == FLearning) FLearning = nullptr;
    if (last.Hits == 0 && !last.Never) FWasted = std::min(FWasted + 1, 2 * kWastedLimit);
    FIndex.erase(last.Key);
    FBytes -= last.Bytes;
    FTexts.pop_back();
  }
}

void TTextPixels::SetBound(std::size_t bytes) {
  FBound = bytes;
  Trim();
}

void TTextPixels::Clear() {
  FLearning = nullptr;
  FIndex.clear();
  FTexts.clear();
  FSeen.fill(0);
  FBytes = 0;
  FWasted = FThinning = FHitsSinceWaste = 0;
  FBefore.clear();
  FBefore.shrink_to_fit();
}

}  // namespace gx
