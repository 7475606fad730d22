// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "TextShaping.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>

#include <QRawFont>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <unordered_map>

namespace gx {

namespace {

std::uint64_t gShapings = 0;
std::uint64_t gProofShapings = 0;

// The width at which Qt stops a line however many characters it was asked
// to take (INT_MAX / 256 pixels: its fixed-point limit for a line).
constexpr double kQtLineWidth = 8388607;
// Characters per line once a text is laid out in several lines.
constexpr int kLineChars = 4096;
// The glyph runs of this many lines are kept at a time.
constexpr std::size_t kKeptLines = 64;
// Glyphs within this distance of the text's origin are drawn from it, as
// they always were; farther ones from an origin of their own. Qt turns
// positions into 26.6 fixed-point numbers, good to 2^25 pixels.
constexpr double kNearOrigin = 1 << 24;

// Draws the glyphs of `run` whose origins, moved by `shift`, lie in
// [lo, hi]: the run itself when that is all of them and nothing moves.
void DrawGlyphs(QPainter& painter, const QGlyphRun& run, QPointF shift, double lo, double hi) {
  const QList<QPointF> positions = run.positions();
  const QList<quint32> glyphs = run.glyphIndexes();
  const qsizetype n = std::min(positions.size(), glyphs.size());
  const auto reaches = [&](qsizetype i) {
    const double x = positions[i].x() + shift.x();
    return x >= lo && x <= hi;
  };
  qsizetype kept = 0;
  for (qsizetype i = 0; i < n; ++i) kept += reaches(i);
  if (kept == 0) return;
  if (kept == positions.size() && kept == glyphs.size() && shift.isNull()) {
    painter.drawGlyphRun(QPointF(), run);
    return;
  }
  QList<quint32> keptGlyphs;
  QList<QPointF> keptPositions;
  keptGlyphs.reserve(kept);
  keptPositions.reserve(kept);
  double first = 0, farthest = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (!reaches(i)) continue;
    const QPointF p = positions[i] + shift;
    first = keptPositions.isEmpty() ? p.x() : std::min(first, p.x());
    farthest = std::max(farthest, std::abs(p.x()));
    keptGlyphs.append(glyphs[i]);
    keptPositions.append(p);
  }
  // Positions and origin are whole multiples of 1/64 pixel well within a
  // double's precision, so the glyphs land where they would from the text's
  // own origin.
  const double origin = farthest > kNearOrigin ? std::floor(first) : 0.0;
  if (origin != 0)
    for (QPointF& p : keptPositions) p.rx() -= origin;
  QGlyphRun part = run;
  part.setGlyphIndexes(keptGlyphs);
  part.setPositions(keptPositions);
  part.setBoundingRect(QRectF());
  if (origin == 0) {
    painter.drawGlyphRun(QPointF(), part);
    return;
  }
  painter.save();
  painter.translate(origin, 0);
  painter.drawGlyphRun(QPointF(), part);
  painter.restore();
}

}  // namespace

TShapedText::TShapedText() = default;
TShapedText::TShapedText(TShapedText&&) noexcept = default;
TShapedText& TShapedText::operator=(TShapedText&&) noexcept = default;
TShapedText::~TShapedText() = default;

std::uint64_t TShapedText::Count() { return gShapings; }

TShapedText::TShapedText(const QString& text, const QFont& font) : TShapedText(text, font, true) {}

TShapedText::TShapedText(const QString& text, const QFont& font, bool counted) {
  if (counted)
    ++gShapings;
  else
    ++gProofShapings;
  const QFontMetricsF metrics(font);
  FReach = metrics.maxWidth() + 2 * metrics.height() + 2;
  auto layout = std::make_unique<QTextLayout>(text, font);
  // Trailing spaces count in a line's width and a line may end anywhere, so
  // that each line of a wide text starts where the one before it ends. A
  // text that fits one line is laid out as without them.
  QTextOption option = layout->textOption();
  option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
  option.setWrapMode(QTextOption::WrapAnywhere);
  layout->setTextOption(option);
  layout->beginLayout();
  QTextLine first = layout->createLine();
  qsizetype laid = 0;
  if (first.isValid()) {
    first.setNumColumns(static_cast<int>(text.size()));
    laid = first.textLength();
  }
  // A line Qt stops short of its width limit (at a tab, for one) is drawn
  // as Qt lays it out, as it always was.
  if (laid >= text.size() || first.naturalTextWidth() + FReach < kQtLineWidth) {
    layout->endLayout();
    // The line holds the advances Qt's metrics would add up again; a line
    // Qt stopped short, or a text the metrics cut at a separator of their
    // own, keeps the metrics' measure.
    FWidth = laid >= text.size() && !text.contains(QChar(0x9C))
                 ? qRound(first.horizontalAdvance())
                 : QFontMetrics(font).horizontalAdvance(text);
    FRuns = layout->glyphRuns();
    TakeSpans();
    return;
  }
  // Wider than one line: the rest in lines of a few thousand characters,
  // so that drawing a part takes the glyph runs of a few short lines. Each
  // line advances by its glyphs' advances, trailing blanks included: the
  // natural width of a line that ends in blanks (they count in it), the
  // advance of any other (its natural width adds the overhang of its last
  // glyph).
  const auto advance = [&text](const QTextLine& line) {
    const qsizetype end = line.textStart() + line.textLength();
    return end > 0 && text.at(end - 1).isSpace() ? line.naturalTextWidth()
                                                 : line.horizontalAdvance();
  };
  std::vector<double> widths{advance(first)};
  while (laid < text.size()) {
    QTextLine line = layout->createLine();
    if (!line.isValid()) break;
    line.setNumColumns(static_cast<int>(std::min<qsizetype>(kLineChars, text.size() - laid)));
    if (line.textLength() <= 0) break;
    laid += line.textLength();
    widths.push_back(advance(line));
  }
  layout->endLayout();
  double total = 0;
  for (const double w : widths) total += w;
  // The lines follow the text's direction: a right-to-left text starts at
  // the right end.
  const bool rightToLeft = text.isRightToLeft();
  double x = rightToLeft ? total : 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const QTextLine line = layout->lineAt(static_cast<int>(i));
    if (rightToLeft) x -= widths[i];
    FLines.push_back({x, widths[i], line.position()});
    if (!rightToLeft) x += widths[i];
  }
  FWidth = static_cast<int>(std::min<double>(std::llround(total), INT_MAX));
  FLayout = std::move(layout);
  FLineRuns.resize(FLines.size());
}

TShapedText::TShapedText(QGlyphRun run, int width, double reach, bool counted)
    : FWidth(width), FReach(reach), FComposed(true) {
  if (counted) ++gShapings;
  FRuns.append(std::move(run));
  TakeSpans();
}

void TShapedText::TakeSpans() {
  FSpans.clear();
  FSpans.reserve(static_cast<std::size_t>(FRuns.size()));
  for (const QGlyphRun& run : FRuns) {
    const QList<QPointF> positions = run.positions();
    TSpan span;
    span.Plain = !positions.isEmpty() && positions.size() == run.glyphIndexes().size();
    for (qsizetype i = 0; i < positions.size(); ++i) {
      const double x = positions[i].x();
      span.Lo = i == 0 ? x : std::min(span.Lo, x);
      span.Hi = i == 0 ? x : std::max(span.Hi, x);
    }
    FSpans.push_back(span);
  }
}

namespace {

// Each glyph of a text with the font and decorations of its run.
struct TFlatGlyph {
  QRawFont Font;
  QGlyphRun::GlyphRunFlags Flags;
  quint32 Glyph;
  QPointF Position;
};

std::vector<TFlatGlyph> Flattened(const QList<QGlyphRun>& runs) {
  std::vector<TFlatGlyph> out;
  for (const QGlyphRun& run : runs) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (glyphs.size() != positions.size()) return {};
    const QRawFont font = run.rawFont();
    for (qsizetype i = 0; i < glyphs.size(); ++i)
      out.push_back({font, run.flags(), glyphs[i], positions[i]});
  }
  return out;
}

}  // namespace

bool TShapedText::SameGlyphs(const TShapedText& other) const {
  if (FLayout || other.FLayout || FWidth != other.FWidth) return false;
  const std::vector<TFlatGlyph> a = Flattened(FRuns), b = Flattened(other.FRuns);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a[i].Font == b[i].Font) || a[i].Flags != b[i].Flags || a[i].Glyph != b[i].Glyph ||
        a[i].Position != b[i].Position)
      return false;
  }
  return true;
}

std::size_t TShapedText::EstimatedBytes() const {
  // A glyph of a run: its index and position; a run: its font and lists.
  constexpr std::size_t kGlyph = sizeof(quint32) + sizeof(QPointF), kRun = 192;
  // A character of a kept layout: its glyphs, advances, offsets, attributes
  // and clusters, as Qt keeps them.
  constexpr std::size_t kLaidChar = 96;
  const auto runs = [&](const QList<QGlyphRun>& list) {
    std::size_t n = 0;
    for (const QGlyphRun& run : list)
      n += kRun + static_cast<std::size_t>(run.glyphIndexes().size()) * kGlyph;
    return n;
  };
  std::size_t bytes = sizeof(TShapedText) + runs(FRuns) + FSpans.capacity() * sizeof(TSpan);
  if (FLayout) {
    bytes += sizeof(QTextLayout) + static_cast<std::size_t>(FLayout->text().size()) * kLaidChar;
    bytes += FLines.size() * (sizeof(TLine) + sizeof(FLineRuns[0]));
    // The glyph runs of the lines drawing takes, as many as it keeps: the
    // estimate holds however many have been taken so far.
    bytes += std::min(FLines.size(), kKeptLines) * (kRun + kLineChars * kGlyph);
  }
  return bytes;
}

std::size_t TShapedText::LineCount() const {
  if (FLayout) return FLines.size();
  return FRuns.isEmpty() ? 0 : 1;
}

const QList<QGlyphRun>& TShapedText::LineRuns(std::size_t line) const {
  std::optional<QList<QGlyphRun>>& runs = FLineRuns[line];
  if (!runs) {
    if (FTakenLines >= kKeptLines) {
      for (auto& taken : FLineRuns) taken.reset();
      FTakenLines = 0;
    }
    runs = FLayout->lineAt(static_cast<int>(line)).glyphRuns();
    ++FTakenLines;
  }
  return *runs;
}

void TShapedText::Draw(QPainter& painter, const QRect& device) const {
  bool invertible = false;
  const QTransform back = painter.worldTransform().inverted(&invertible);
  if (!invertible || device.isEmpty()) return;
  // The part of the text's own axes that shows, widened by how far a
  // glyph's ink may reach from its origin.
  const QRectF seen = back.mapRect(QRectF(device));
  const double lo = seen.left() - FReach, hi = seen.right() + FReach;
  if (!FLayout) {
    for (qsizetype i = 0; i < FRuns.size(); ++i) {
      const TSpan& span = FSpans[static_cast<std::size_t>(i)];
      // A run wholly within reach is handed over as it is: most texts.
      if (span.Plain && span.Lo >= lo && span.Hi <= hi)
        painter.drawGlyphRun(QPointF(), FRuns[i]);
      else
        DrawGlyphs(painter, FRuns[i], QPointF(), lo, hi);
    }
    return;
  }
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    const TLine& line = FLines[i];
    if (line.X > hi || line.X + line.Width < lo) continue;
    for (const QGlyphRun& run : LineRuns(i))
      DrawGlyphs(painter, run, QPointF(line.X, 0) - line.Own, lo, hi);
  }
}

namespace {

// Runs of two or three characters as keys: a << 16 | b << 8 | c, a run of
// two without its first.
std::uint32_t RunKey(char a, char b, char c) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 |
         static_cast<unsigned char>(c);
}

std::string RunOfKey(std::uint32_t key) {
  std::string run;
  if (const char a = static_cast<char>(key >> 16)) run += a;
  run += static_cast<char>(key >> 8 & 0xFF);
  run += static_cast<char>(key & 0xFF);
  return run;
}

bool Printable(char c) { return c >= 0x20 && c <= 0x7E; }

// The digits and the marks numbers and readings are written with.
constexpr std::string_view kNumerals = "0123456789+-.,:%/ ";
static_assert(kNumerals.size() == 18);
// Where a numeral stands among them, -1 for another character: looked up
// for every pair of characters a text is judged and composed by.
constexpr std::array<std::int8_t, 256> kNumeralIndex = [] {
  std::array<std::int8_t, 256> index{};
  index.fill(-1);
  for (std::size_t i = 0; i < kNumerals.size(); ++i)
    index[static_cast<unsigned char>(kNumerals[i])] = static_cast<std::int8_t>(i);
  return index;
}();
int NumeralIndex(char c) { return kNumeralIndex[static_cast<unsigned char>(c)]; }

// Characters per real shaping of the text that proves them: well below the
// 4,096 of a shaping item of Qt's, at whose end kerning stops.
constexpr std::size_t kProofChars = 1500;
// What a composer keeps of runs, each way.
constexpr std::size_t kKeptRuns = 4096;
// A text that shapes otherwise than it composes has its unknown runs shaped
// one by one, up to this many.
constexpr std::size_t kRunsLearned = 32;

// A text in which every three of `alphabet` follow one another once (a de
// Bruijn sequence of order 3, opened out).
std::string EveryThree(std::string_view alphabet) {
  const std::size_t k = alphabet.size();
  std::string out;
  std::vector<std::size_t> a(4 * k + 4, 0);
  const auto walk = [&](auto& self, std::size_t t, std::size_t p) -> void {
    if (t > 3) {
      if (3 % p == 0)
        for (std::size_t j = 1; j <= p; ++j) out += alphabet[a[j]];
      return;
    }
    a[t] = a[t - p];
    self(self, t + 1, p);
    for (std::size_t j = a[t - p] + 1; j < k; ++j) {
      a[t] = j;
      self(self, t + 1, t);
    }
  };
  walk(walk, 1, 1);
  out += out.substr(0, std::min<std::size_t>(2, out.size()));
  return out;
}

std::unordered_map<std::uint64_t, std::unique_ptr<TTextComposer>>& Composers() {
  // Never destroyed, as the shared cache of shaped texts: its post routine
  // empties it with the application.
  static auto* const composers =
      new std::unordered_map<std::uint64_t, std::unique_ptr<TTextComposer>>;
  return *composers;
}

}  // namespace

TTextComposer::TTextComposer(const QFont& font) : FFont(font) {
  const QFontMetricsF metrics(font);
  FReach = metrics.maxWidth() + 2 * metrics.height() + 2;
}

TTextComposer::~TTextComposer() = default;

TTextComposer& TTextComposer::Of(std::uint64_t typeface, const QFont& font) {
  std::unique_ptr<TTextComposer>& composer = Composers()[typeface];
  if (!composer) composer = std::make_unique<TTextComposer>(font);
  return *composer;
}

void TTextComposer::ForgetAll() { Composers().clear(); }

std::uint64_t TTextComposer::ProofShapings() { return gProofShapings; }

std::size_t TTextComposer::NumeralPair(char a, char b) {
  return static_cast<std::size_t>(NumeralIndex(a) * kNumeralCount + NumeralIndex(b));
}

bool TTextComposer::Proven(char c) const {
  const auto u = static_cast<unsigned char>(c);
  return (FProven[u >> 6] >> (u & 63) & 1) != 0;
}

bool TTextComposer::Usable(char c) {
  TChar& ch = FChars[static_cast<unsigned char>(c)];
  if (ch.State != TChar::kUnknown) return ch.State == TChar::kUsable;
  ch.State = TChar::kRefused;
  // The font's own shaping of the character alone, laid out as a text of
  // it is: one glyph of the font's own, with no offset, and its advance in
  // the 1/64 pixel Qt adds advances up in.
  ++gProofShapings;
  QTextLayout layout(QString(QChar(c)), FFont);
  QTextOption option = layout.textOption();
  option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
  option.setWrapMode(QTextOption::WrapAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) return false;
  line.setNumColumns(1);
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1) return false;
  const QGlyphRun& run = runs.front();
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  if (glyphs.size() != 1 || positions.size() != 1 || positions[0].x() != 0) return false;
  if (!FTemplate) {
    FTemplate = run;
    FBaseline = positions[0].y();
  } else if (!(run.rawFont() == FTemplate->rawFont()) || run.flags() != FTemplate->flags() ||
             positions[0].y() != FBaseline) {
    return false;  // another font's glyph, as a fallback would give
  }
  const double advance = line.cursorToX(1);
  const long long fixed = std::llround(advance * 64);
  if (fixed < 0 || static_cast<double>(fixed) / 64 != advance) return false;
  ch.Glyph = glyphs[0];
  ch.Advance = fixed;
  ch.State = TChar::kUsable;
  return true;
}

TTextComposer::TVerdict TTextComposer::Judge(std::string_view text,
                                             std::vector<std::uint32_t>* unknown) {
  if (unknown) unknown->clear();
  if (text.empty() || text.size() > kLongest) return TVerdict::kRefused;
  if (FFont.capitalization() != QFont::MixedCase) return TVerdict::kRefused;
  long long advance = 0;
  for (const char c : text) {
    if (!Printable(c) || !Usable(c)) return TVerdict::kRefused;
    advance += FChars[static_cast<unsigned char>(c)].Advance;
  }
  // Within what Qt lays out in one line.
  if (static_cast<double>(advance) / 64 + FReach >= kQtLineWidth) return TVerdict::kRefused;
  const auto proven = [&](char c) { return Proven(c); };
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (proven(text[i]) && proven(text[i + 1]) && FOddPairs[NumeralPair(text[i], text[i + 1])])
      return TVerdict::kRefused;
  bool known = true;
  const auto judge = [&](char a, char b, char c) {
    if ((a == 0 || proven(a)) && proven(b) && proven(c)) return true;
    const std::uint32_t key = RunKey(a, b, c);
    if (FUnsafe.count(key)) return false;
    if (!FSafe.count(key)) {
      known = false;
      if (unknown) unknown->push_back(key);
    }
    return true;
  };
  if (text.size() == 2 && !judge(0, text[0], text[1])) return TVerdict::kRefused;
  for (std::size_t i = 0; i + 2 < text.size(); ++i)
    if (!judge(text[i], text[i + 1], text[i + 2])) return TVerdict::kRefused;
  return known ? TVerdict::kProven : TVerdict::kUnknown;
}

long long TTextComposer::Advance(std::string_view text, QList<QPointF>* to) const {
  long long x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (to) to->append(QPointF(static_cast<double>(x) / 64, FBaseline));
    x += FChars[static_cast<unsigned char>(text[i])].Advance;
    if (i + 1 < text.size() && Proven(text[i]) && Proven(text[i + 1]))
      x += FKerns[NumeralPair(text[i], text[i + 1])];
  }
  return x;
}

TShapedText TTextComposer::Build(std::string_view text, bool counted) const {
  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(static_cast<qsizetype>(text.size()));
  positions.reserve(static_cast<qsizetype>(text.size()));
  for (const char c : text) glyphs.append(FChars[static_cast<unsigned char>(c)].Glyph);
  const long long x = Advance(text, &positions);
  QGlyphRun run = *FTemplate;
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  run.setBoundingRect(QRectF());
  // Rounded as Qt rounds its fixed-point width: halves up.
  return TShapedText(std::move(run), static_cast<int>((x + 32) >> 6), FReach, counted);
}

bool TTextComposer::ShapesAsComposed(std::string_view text, const TShapedText* shaped) {
  std::optional<TShapedText> own;
  if (!shaped) {
    own = TShapedText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), FFont,
                      false);
    shaped = &*own;
  }
  const TShapedText composed = Build(text, false);
  return composed.SameGlyphs(*shaped);
}

void TTextComposer::ProveNumerals() {
  FNumeralsTried = true;
  std::string alphabet;
  for (const char c : kNumerals)
    if (Usable(c)) alphabet += c;
  if (alphabet.empty()) return;
  // Every three of them shaped: each glyph must be the character's own at
  // the baseline, and each pair must stand apart by the same amount
  // wherever it stands (plain kerning, kept); a pair that does not is
  // never composed.
  std::array<std::optional<long long>, kNumeralPairs> kerns;
  std::array<bool, kNumeralPairs> odd{};
  const std::string proof = EveryThree(alphabet);
  for (std::size_t at = 0;; at += kProofChars - 2) {
    const std::string_view chunk = std::string_view(proof).substr(at, kProofChars);
    const TShapedText real(QString::fromLatin1(chunk.data(), static_cast<qsizetype>(chunk.size())),
                           FFont, false);
    if (real.FLayout) return;
    const std::vector<TFlatGlyph> glyphs = Flattened(real.FRuns);
    if (glyphs.size() != chunk.size()) return;
    long long x = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const TFlatGlyph& g = glyphs[i];
      const TChar& ch = FChars[static_cast<unsigned char>(chunk[i])];
      if (!(g.Font == FTemplate->rawFont()) || g.Flags != FTemplate->flags() ||
          g.Glyph != ch.Glyph || g.Position.y() != FBaseline)
        return;
      const long long fixed = std::llround(g.Position.x() * 64);
      if (static_cast<double>(fixed) / 64 != g.Position.x()) return;
      if (i == 0 && fixed != 0) return;
      if (i > 0) {
        const std::size_t pair = NumeralPair(chunk[i - 1], chunk[i]);
        const long long kern = fixed - x - FChars[static_cast<unsigned char>(chunk[i - 1])].Advance;
        if (!kerns[pair])
          kerns[pair] = kern;
        else if (*kerns[pair] != kern)
          odd[pair] = true;
      }
      x = fixed;
    }
    x += FChars[static_cast<unsigned char>(chunk.back())].Advance;
    if (real.Width() != static_cast<int>((x + 32) >> 6)) return;
    if (at + kProofChars >= proof.size()) break;
  }
  for (std::size_t pair = 0; pair < kNumeralPairs; ++pair) {
    FOddPairs[pair] = odd[pair];
    FKerns[pair] = kerns[pair] && !odd[pair] ? static_cast<std::int32_t>(*kerns[pair]) : 0;
  }
  for (const char c : alphabet) {
    const auto u = static_cast<unsigned char>(c);
    FProven[u >> 6] |= std::uint64_t{1} << (u & 63);
  }
}

std::optional<TShapedText> TTextComposer::Compose(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > kLongest) return std::nullopt;
  for (const char c : utf8)
    if (!Printable(c) || !Usable(c)) return std::nullopt;
  return Build(utf8, false);
}

bool TTextComposer::Composes(std::string_view utf8) {
  return Judge(utf8, nullptr) == TVerdict::kProven;
}

std::optional<int> TTextComposer::ComposedWidth(std::string_view utf8) {
  TKnownWidth& known = FKnownWidths[std::hash<std::string_view>{}(utf8) % FKnownWidths.size()];
  if (!known.Text.empty() && known.Text == utf8) return known.Width;
  // Only characters learnt already: Judge would learn the others.
  for (const char c : utf8)
    if (!Printable(c) || FChars[static_cast<unsigned char>(c)].State != TChar::kUsable)
      return std::nullopt;
  if (Judge(utf8, nullptr) != TVerdict::kProven) return std::nullopt;
  const int width = static_cast<int>((Advance(utf8, nullptr) + 32) >> 6);
  known.Text.assign(utf8);
  known.Width = width;
  return width;
}

TShapedText TTextComposer::Shape(std::string_view utf8) {
  std::vector<std::uint32_t> unknown;
  TVerdict verdict = Judge(utf8, &unknown);
  // The numerals are proven once a text with a digit comes: a font that
  // shows words only never pays for it.
  if (verdict == TVerdict::kUnknown && !FNumeralsTried &&
      utf8.find_first_of("0123456789") != std::string_view::npos) {
    ProveNumerals();
    verdict = Judge(utf8, &unknown);
  }
  if (verdict == TVerdict::kProven) return Build(utf8, true);
  TShapedText shaped(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), FFont);
  if (verdict != TVerdict::kUnknown) return shaped;
  if (ShapesAsComposed(utf8, &shaped)) {
    for (const std::uint32_t key : unknown)
      if (FSafe.size() < kKeptRuns) FSafe.insert(key);
    return shaped;
  }
  // Which runs shape in a way of their own: each alone. Should none, the
  // text holds a longer one, and all its runs stay unproven for good.
  if (unknown.size() > kRunsLearned) return shaped;
  bool found = false;
  std::vector<std::uint32_t> safe;
  for (const std::uint32_t key : unknown) {
    if (ShapesAsComposed(RunOfKey(key), nullptr)) {
      safe.push_back(key);
    } else {
      found = true;
      if (FUnsafe.size() < kKeptRuns) FUnsafe.insert(key);
    }
  }
  for (const std::uint32_t key : found ? safe : unknown) {
    std::unordered_set<std::uint32_t>& into = found ? FSafe : FUnsafe;
    if (into.size() < kKeptRuns) into.insert(key);
  }
  return shaped;
}

}  // namespace gx
