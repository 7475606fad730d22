// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the pixels Qt drew texts with, kept so that a
// text drawn again over the same pixels is a copy. What Qt draws for a
// pixel depends only on that pixel, the glyphs' coverage there and the
// pen; the coverage depends on the text, its typeface, the ratio and where
// its origin falls within a device pixel, and moves with whole device
// pixels. So a text is kept with the device box its ink may reach, and
// each kept drawing with the pixels it was drawn over: the same pixels
// under the same text give the same pixels back.
//
// A text is learned the second time it is drawn (a counter that never
// comes back costs nothing), and every learning checks that Qt changed
// nothing round its box; a text that did is never kept. The least recently
// used texts go once the kept pixels pass the bound.
#include <GXControls/gxplatform_export.h>

#include <QImage>

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace gx {

class GXPLATFORM_EXPORT TTextPixels {
 public:
  static TTextPixels& Shared();

  // What a text's pixels depend on besides the pixels under it.
  struct TKey {
    std::uint64_t Typeface = 0;
    std::string Text;
    std::uint32_t Pen = 0;
    int Ratio = 1;
    // Where the origin lies within its device pixel, 0 <= Fraction < 1.
    double Fraction = 0;
    QImage::Format Format = QImage::Format_Invalid;
    friend bool operator==(const TKey&, const TKey&) = default;
  };

  enum class TFound {
    Drawn,  // the kept pixels are written: nothing is left to draw
    Plain,  // Qt draws it, as always
    Learn,  // Qt draws it between Before and After
    Ink,    // as Learn, once SetInk has been told where the ink lies
  };

  // The text `key` with its origin's device pixel at (x, y) of `image`.
  TFound Find(QImage& image, const TKey& key, std::int64_t x, std::int64_t y);
  // The text drawn by Qt alone on a clear ARGB32_Premultiplied `drawn`
  // with its origin at device (ox + Fraction, oy): where its ink lies.
  void SetInk(const QImage& drawn, std::int64_t ox, std::int64_t oy);
  // Around Qt's drawing of the text Find answered Learn or Ink for, at the
  // same place of the same image.
  void Before(const QImage& image);
  void After(const QImage& image);

  // How the texts looked up were drawn, since the process began.
  struct TCounts {
    std::uint64_t Drawn = 0, Plain = 0, Learned = 0;
  };
  const TCounts& Counts() const { return FCounts; }
  // Off, every text is drawn by Qt (for comparing with).
  void SetEnabled(bool on) { FEnabled = on; }
  std::size_t Count() const { return FTexts.size(); }
  std::size_t Bytes() const { return FBytes; }
  void SetBound(std::size_t bytes);
  void Clear();

 private:
  // A device block: corner and size.
  struct TBlock {
    std::int64_t X = 0, Y = 0, W = 0, H = 0;
  };
  // What Qt drew over the part KX, KY, KW x KH of a text's box that was
  // in the image: only what lay there, pixel by pixel, decides it.
  struct TDrawing {
    std::int64_t KX = 0, KY = 0, KW = 0, KH = 0;
    // What lay there, as runs of one pixel along the rows (a background
    // is mostly a few): N pixels of Px.
    struct TRun {
      std::uint32_t N, Px;
    };
    // A background of short runs (under eight pixels on average) is kept
    // as it is: comparing it whole is quicker.
    std::vector<TRun> Under;
    std::vector<std::uint32_t> UnderPixels;
    std::vector<std::uint32_t> Drawn;
    std::size_t Bytes() const {
      return Under.capacity() * sizeof(TRun) + (UnderPixels.capacity() + Drawn.capacity()) * 4 + 64;
    }
  };
  struct TText {
    TKey Key;
    bool InkKnown = false;
    bool Never = false;
    // The box the ink may reach, from the origin's device pixel.
    std::int64_t X0 = 0, Y0 = 0, W = 0, H = 0;
    std::vector<TDrawing> Drawings;  // the most recently used first
    std::size_t Bytes = 0;
    std::uint32_t Hits = 0;
  };
  struct THash {
    std::size_t operator()(const TKey& k) const;
  };
  using TTexts = std::list<TText>;

  TFound Look(QImage& image, const TKey& key, std::int64_t x, std::int64_t y);
  // The part of a text's box at (x, y) inside the image.
  static TBlock Shown(const QImage& image, const TText& text, std::int64_t x, std::int64_t y);
  void Account(TText& text);
  void Trim();

  bool FEnabled = true;
  TCounts FCounts;
  TTexts FTexts;  // the most recently used first
  std::unordered_map<TKey, TTexts::iterator, THash> FIndex;
  // Texts drawn once, by their hashes: one slot each, a newer one taking
  // an older one's.
  std::array<std::size_t, 1024> FSeen{};
  std::size_t FBytes = 0;
  // Texts let go without ever being drawn from what was kept, lately: a
  // bound too small for what is drawn over and over. Then only one text
  // in kThinned is learned, so that learning costs little while some
  // texts stay long enough to be drawn from again.
  std::uint32_t FWasted = 0;
  std::uint32_t FThinning = 0;
  std::uint32_t FHitsSinceWaste = 0;
  // Room for a dashboard's worth of short texts (a thousand readings of a
  // few characters), each over a few backgrounds.
  std::size_t FBound = std::size_t{4} << 20;

  // The learning under way: the text, where, and what lay round it.
  TText* FLearning = nullptr;
  std::int64_t FX = 0, FY = 0;
  TBlock FShown, FRound;
  std::vector<std::uint32_t> FBefore;
};

}  // namespace gx
