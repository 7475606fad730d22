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
#include <GXControls/gxplatform_export.h>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

  // How many texts have been shaped in this process.
  static std::uint64_t Count();
  // About how much memory the shaped text holds, in bytes: what a cache of
  // shaped texts counts against its bound.
  std::size_t EstimatedBytes() const;

 private:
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
  // A wider text: its layout and lines, and the glyph runs of the lines
  // taken so far.
  std::unique_ptr<QTextLayout> FLayout;
  std::vector<TLine> FLines;
  mutable std::vector<std::optional<QList<QGlyphRun>>> FLineRuns;
  mutable std::size_t FTakenLines = 0;
};

}  // namespace gx
