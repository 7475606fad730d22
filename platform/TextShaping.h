// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// A text shaped by Qt once, then measured and drawn as glyph runs, however
// wide it is.
//
// Qt lays a text out in one line only up to a width of its own (a little
// over 8.3 million pixels) and leaves the rest of it out. A text that fits
// is kept as the glyph runs of that one line. A wider one is laid out in
// further lines that follow one another along the text, each glyph keeping
// the place it has in one unbroken line; its layout is kept, and the glyph
// runs of a line are taken from it only when that line shows.
//
// Drawing hands Qt only the glyphs that can reach the part of the device
// that shows, at their own positions; glyphs far out along the text are
// drawn from an origin near them, so that no coordinate Qt works with
// leaves the range of its fixed-point numbers.
//
// A short text of printable ASCII in a font whose characters are proven to
// shape as they do alone is composed of those characters instead: each
// character's glyph at the sum of the advances before it, the very glyph
// run Qt would have made (TTextComposer).
#include <GXControls/gxplatform_export.h>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>
class QPainter;
class QTextLayout;

namespace gx {

class GXPLATFORM_EXPORT TShapedText {
 public:
  TShapedText();
  TShapedText(const QString& text, const QFont& font);
  TShapedText(TShapedText&&) noexcept;
  TShapedText& operator=(TShapedText&&) noexcept;
  ~TShapedText();

  // The advance of the whole text, in whole pixels (at most INT_MAX).
  int Width() const { return FWidth; }
  // The lines the text was laid out in: 1 unless it is wider than Qt lays
  // out in one line (0 when one line holds no glyph, as for no text).
  std::size_t LineCount() const;

  // Draws the glyphs with the painter's pen. The painter's transform maps
  // the text's own axes (x along the text, the origin at the top-left
  // corner of its cell) to the device; `device` is the part of the device
  // that can show. A run whose glyphs all lie within reach of it is drawn
  // as it is.
  void Draw(QPainter& painter, const QRect& device) const;

  // How many texts have been shaped or composed in this process.
  static std::uint64_t Count();
  // Whether Qt is handed the same glyphs at the same places in the same
  // font and with the same decorations, and the width is the same.
  bool SameGlyphs(const TShapedText& other) const;
  // Whether the text was composed of a font's characters.
  bool Composed() const { return FComposed; }
  // About how much memory the shaped text holds, in bytes: what a cache of
  // shaped texts counts against its bound.
  std::size_t EstimatedBytes() const;

 private:
  friend class TTextComposer;
  // A text composed of characters: one glyph run.
  TShapedText(QGlyphRun run, int width, double reach, bool counted);
  TShapedText(const QString& text, const QFont& font, bool counted);
  void TakeSpans();
  struct TLine {
    double X = 0;      // where the line starts along the text
    double Width = 0;  // its advance, trailing spaces included
    QPointF Own;       // where Qt put the line in its layout
  };
  const QList<QGlyphRun>& LineRuns(std::size_t line) const;

  int FWidth = 0;
  // How far beyond its origin a glyph's ink may reach, either way.
  double FReach = 0;
  // A text laid out in one line: its glyph runs.
  QList<QGlyphRun> FRuns;
  // Where the glyph origins of each of FRuns lie along the text, so that a
  // run wholly within reach is drawn without a look at its glyphs.
  struct TSpan {
    double Lo = 0, Hi = 0;
    bool Plain = false;  // glyphs, each with its position
  };
  std::vector<TSpan> FSpans;
  bool FComposed = false;
  // A wider text: its layout and lines, and the glyph runs of the lines
  // taken so far.
  std::unique_ptr<QTextLayout> FLayout;
  std::vector<TLine> FLines;
  mutable std::vector<std::optional<QList<QGlyphRun>>> FLineRuns;
  mutable std::size_t FTakenLines = 0;
};

// The characters of one font, each shaped alone, and what is known of the
// runs of two and three of them: a text whose every character shapes alone
// as one glyph of the font's own, and whose every run of three (of two, in
// a text of two) is proven to shape as its characters do alone, is composed
// of them. No run of three characters is taken on trust: the digits and
// the marks of a number are proven together once, by a real shaping of a
// text in which every three of them follow one another; other runs are
// proven by the real shaping of a text that holds them, each run of a
// text that shapes otherwise than it composes being shaped alone to learn
// which ones shape in a way of their own (kerning, a ligature).
class GXPLATFORM_EXPORT TTextComposer {
 public:
  explicit TTextComposer(const QFont& font);
  ~TTextComposer();
  TTextComposer(const TTextComposer&) = delete;
  TTextComposer& operator=(const TTextComposer&) = delete;

  // The text, composed when that is proven to give what shaping gives,
  // shaped otherwise (and what that shaping proves is kept).
  TShapedText Shape(std::string_view utf8);
  // The text composed of its characters if they are all usable, proven or
  // not: what a test compares with a real shaping.
  std::optional<TShapedText> Compose(std::string_view utf8);
  // Whether Shape would compose the text now.
  bool Composes(std::string_view utf8);
  // The width Shape would give the text by composing it now, worked out
  // from what is known already: nothing when a character is not learnt yet
  // or a run of them not proven (Shape then shapes or learns). Neither
  // learns nor makes a glyph run, so a change can size a new text cheaply.
  std::optional<int> ComposedWidth(std::string_view utf8);

  // The composer of a typeface (TFont::TypefaceId), made at its first use.
  static TTextComposer& Of(std::uint64_t typeface, const QFont& font);
  // Drops every composer: they hold Qt's fonts.
  static void ForgetAll();
  // How many real shapings composers have made to learn characters and to
  // prove runs of them, in this process.
  static std::uint64_t ProofShapings();

  // The longest text composed, in characters.
  static constexpr std::size_t kLongest = 256;

 private:
  struct TChar {
    enum : std::uint8_t { kUnknown, kUsable, kRefused } State = kUnknown;
    quint32 Glyph = 0;
    long long Advance = 0;  // in 1/64 pixel, as Qt adds advances up
  };
  // Learns `c` alone; whether it is usable.
  bool Usable(char c);
  // Whether every character of the text is usable; the runs it holds, as
  // keys, those not known to be safe in `unknown`.
  enum class TVerdict { kRefused, kUnknown, kProven };
  TVerdict Judge(std::string_view text, std::vector<std::uint32_t>* unknown);
  // The digits and marks of numbers proven together, once.
  void ProveNumerals();
  // A real shaping of `text` compared with its composition.
  bool ShapesAsComposed(std::string_view text, const TShapedText* shaped);
  TShapedText Build(std::string_view text, bool counted) const;
  // Where the pen stands after each character (`to` takes the x before
  // each, when given), in 1/64 pixel: the positions Build gives.
  long long Advance(std::string_view text, QList<QPointF>* to) const;

  QFont FFont;
  std::array<TChar, 128> FChars{};
  // The glyph run every composed text copies: the font's raw font, the
  // decorations and the baseline.
  std::optional<QGlyphRun> FTemplate;
  double FBaseline = 0;
  double FReach = 0;
  // Characters every run of which is proven (bit c of word c / 64): the
  // numerals, but for the pairs of them that stand apart otherwise in one
  // place than in another; the others are set apart as Qt kerns them.
  std::array<std::uint64_t, 2> FProven{};
  static constexpr std::size_t kNumeralCount = 18;
  static constexpr std::size_t kNumeralPairs = kNumeralCount * kNumeralCount;
  static std::size_t NumeralPair(char a, char b);
  bool Proven(char c) const;
  std::array<std::int32_t, kNumeralPairs> FKerns{};
  std::array<bool, kNumeralPairs> FOddPairs{};
  bool FNumeralsTried = false;
  // Runs of three characters (a << 16 | b << 8 | c) and of two (b << 8 | c)
  // proven to shape as composed, and those that do not.
  std::unordered_set<std::uint32_t> FSafe, FUnsafe;
  // Widths ComposedWidth gave lately, one slot per hash of the text: a
  // change and the paint after it size the same reading. A proof, once
  // made, holds for good, so a width found stays true.
  struct TKnownWidth {
    std::string Text;
    int Width = 0;
  };
  std::array<TKnownWidth, 512> FKnownWidths{};
};

}  // namespace gx
