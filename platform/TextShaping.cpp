// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "TextShaping.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>

namespace gx {

namespace {

std::uint64_t gShapings = 0;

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

TShapedText::TShapedText(const QString& text, const QFont& font) {
  ++gShapings;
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
  std::size_t bytes = sizeof(TShapedText) + runs(FRuns);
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
    for (const QGlyphRun& run : FRuns) DrawGlyphs(painter, run, QPointF(), lo, hi);
    return;
  }
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    const TLine& line = FLines[i];
    if (line.X > hi || line.X + line.Width < lo) continue;
    for (const QGlyphRun& run : LineRuns(i))
      DrawGlyphs(painter, run, QPointF(line.X, 0) - line.Own, lo, hi);
  }
}

}  // namespace gx
