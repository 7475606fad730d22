// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the seven-segment display's layout as plain
// arithmetic, where its cells, signs and dots go and what size its row asks
// for, so that it can be checked with numbers alone.
#include "../platform/Types.h"
#include "GXCustom.h"
#include "GXSegmentFont.h"
#include "GXSegmentFontStyle.h"
#include "GXSizeHints.h"

#include <QSize>

#include <cstddef>
#include <cstdint>
#include <optional>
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

// The same cells, worked out without a list, for the usual row: cells side
// by side (the pitch at least a cell's width) that do not wrap. They are
// then cells First to Last - 1 (0 and 0 when none reaches the canvas); for
// any other row, nothing.
struct TSegmentCellSpan {
  std::int64_t First = 0, Last = 0;
  friend bool operator==(const TSegmentCellSpan&, const TSegmentCellSpan&) = default;
};
std::optional<TSegmentCellSpan> SideBySideSegmentCells(const TSegmentRowPlacement& p,
                                                       int canvasWidth, int canvasHeight);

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

// The rectangle of cell `cell` (0-based) in the display's coordinates: its
// left edge wraps as the cells are drawn, its size is exact.
TRect64 SegmentCellRect(const TSegmentRowPlacement& p, std::int64_t cell);

// A row as a display draws it: where it goes, the caption it shows and
// whether that is drawn as a row with signs (a caption of digits is not).
struct TSegmentRowView {
  TSegmentRowPlacement Place;
  std::string_view Caption;
  bool Signs = false;
};

// What a display of width x height shows differently when row `before`
// becomes `after`: the bounding rectangle, cut to the display, of the cells
// and characters whose glyph or dots change (empty when none does), or
// nothing when the cells move (another placement, or with signs another
// character count or a narrow slot where a cell was), which repaints the
// whole display. Only cells that show are compared, so a row of any number
// of cells costs what shows of it.
std::optional<TRect64> SegmentRowChange(const TSegmentRowView& before, const TSegmentRowView& after,
                                        int digitCount, int fontSize, int fontSpace, int width,
                                        int height);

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

}  // namespace gx
