// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The seven-segment display's layout arithmetic: where the row of cells
// goes, which cells reach the canvas, and the sizes a row asks for.
#include "GXSegmentLayout.h"

#include "GXCellRow.h"

#include "../platform/Blit.h"

#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace gx {

namespace {

// Fills Top and Left alone; the caller sets the other fields. The top margin also serves at the
// bottom: with height 100, a cell 24 high, a margin of 4 and an outline of 1, freeHeight is 72 and
// tlBottom gives Top 71, which leaves 5 below. Centring halves the free space without the outline,
// here to 36.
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
  // The left margin counts for left alignment alone, so a centred block sits half the right margin
  // to the left of the true middle.
  const int freeWidth = WrapSub(width, WrapAdd(block, margin.Right()));
  switch (alignment) {
    case taLeftJustify: p.Left = WrapAdd(margin.Left(), ow); break;
    case taRightJustify: p.Left = WrapSub(freeWidth, ow); break;
    default: p.Left = WrapDiv(freeWidth, 2); break;
  }
}

}  // namespace

// Works in two precisions: the cell size is kept exact in 64 bits for the visibility tests, while
// pitch and block use the wrapping int helpers. With 4 cells, size 3 and spacing 2, the cell is 15
// wide, the pitch 17 and the block 3 x 17 + 15 = 66.
TSegmentRowPlacement PlaceSegmentRow(int width, int height, std::size_t captionLength, int fontSize,
                                     int fontSpace, int digitCount, TGXSEGFONT font,
                                     const TGXMargin& margin, int outlineWidth, TTextLayout layOut,
                                     TAlignment alignment) {
  // Clamped before the cast, as a longer caption would not fit an int.
  const int len =
      static_cast<int>(std::min<std::size_t>(captionLength, std::numeric_limits<int>::max()));
  const int unit = SegmentUnitHeight(font);
  TSegmentRowPlacement p;
  p.Cells = digitCount > 0 ? digitCount : len;
  p.CellWidth = std::int64_t{5} * fontSize;
  p.CellHeight = std::int64_t{unit} * fontSize;
  const int w = WrapMul(5, fontSize);
  p.Pitch = WrapAdd(w, fontSpace);
  // With no cells this comes to minus the spacing, since one pitch is taken off and one cell width
  // added.
  const int block = WrapAdd(WrapMul(p.Pitch, WrapSub(p.Cells, 1)), w);
  PlaceSegmentBlock(p, width, height, block, unit, fontSize, margin, outlineWidth, layOut,
                    alignment);
  return p;
}

// The result wraps around in 32 bits, so a cell far along a long row can land on the canvas again.
// The visibility functions do the same sum in uint32_t and must stay in step with it.
int SegmentCellLeft(const TSegmentRowPlacement& p, std::int64_t cell) {
  return WrapAdd(p.Left, WrapMul(p.Pitch, static_cast<int>(cell)));
}

// Gives the indices of the cells that reach the canvas, whether or not a later cell covers them.
// Nothing is returned for an empty row, a cell size of zero or less, or a row wholly above or
// below the canvas.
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
  // Hits are counted from `first`, which is why it is added back to each index below.
  const auto start = static_cast<std::uint32_t>(SegmentCellLeft(p, first));
  for (std::int64_t k : WrappedHits(start, pitch, p.Cells - first, lo, canvasWidth - 1))
    cells.push_back(first + k);
  return cells;
}

namespace {

// Division rounding down, for a positive divisor.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && a < 0); }

}  // namespace

// Finds the visible cells by division instead of a search, which holds only while cells neither
// overlap nor wrap. nullopt means that this does not hold and the caller must use
// VisibleSegmentCells; an empty span means that nothing shows.
std::optional<TSegmentCellSpan> SideBySideSegmentCells(const TSegmentRowPlacement& p,
                                                       int canvasWidth, int canvasHeight) {
  if (p.Cells <= 0 || p.CellWidth <= 0 || p.CellHeight <= 0 || canvasWidth <= 0)
    return TSegmentCellSpan{};
  const std::int64_t pitch = p.Pitch;
  // The last cell's left edge is worked out in 64 bits here, because past INT32_MAX
  // SegmentCellLeft would wrap. Passing this test also makes the pitch positive, which the
  // divisions below need.
  if (pitch < p.CellWidth || p.Left + pitch * (p.Cells - 1) > INT32_MAX) return std::nullopt;
  if (p.Top + p.CellHeight <= 0 || p.Top >= canvasHeight) return TSegmentCellSpan{};
  // A cell starting at X reaches the canvas when 1 - CellWidth <= X < width.
  const std::int64_t first = std::max<std::int64_t>(-FloorDiv(p.CellWidth - 1 + p.Left, pitch), 0);
  // One past the last visible cell. With Left -40, cell width 15, pitch 17 and canvas width 20,
  // first is 2 (that cell spans -6 to 8) and last is floor(59 / 17) + 1 = 4, as cell 4 would start
  // at 28.
  const std::int64_t last =
      std::min<std::int64_t>(FloorDiv(std::int64_t{canvasWidth} - 1 - p.Left, pitch) + 1, p.Cells);
  if (last <= first) return TSegmentCellSpan{};
  return TSegmentCellSpan{first, last};
}

// With a span of 15 and 5 columns, column 2 gives num 55 and den 10, so it starts at pixel 6.
// Column `size` gives `span`, so the start of j + 1 can serve as the end of any column j. Where
// the span is smaller than the template, neighbouring columns can share a start and one of them is
// never sampled.
std::int64_t SegmentColumnStart(std::int64_t column, std::int64_t span, int size) {
  // The least i with SampleIndex(i, span, size) >= column, that is with
  // (2i + 1) * size >= 2 * column * span.
  const auto num = static_cast<__int128>(2) * column * span - size;
  if (num <= 0) return 0;
  const auto den = static_cast<__int128>(2) * size;
  return static_cast<std::int64_t>((num + den - 1) / den);
}

// Narrows the visible cells to those that still matter once later cells are drawn over them, in
// drawing order. It first settles the cells that show one template column across the whole canvas,
// then collects the rest, then drops what later solid columns hide. Without column data it falls
// back to the plain list.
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
  // A range of cell positions X, both ends included, at which one template column fills the
  // canvas.
  struct TWindow {
    std::int64_t Lo, Hi;
  };
  std::vector<TWindow> within;  // in falling order of X
  std::optional<std::int64_t> cover;
  for (int j = 0; j < size; ++j) {
    // With a canvas 20 wide, a span of 300 and 5 columns, column 1 covers cell pixels 60 to 119,
    // so its window is -100 to -60. A column narrower than the canvas gets no window.
    const std::int64_t lo = std::max(reachLo, w - SegmentColumnStart(j + 1, span, size));
    const std::int64_t hi = std::min(reachHi, -SegmentColumnStart(j, span, size));
    if (lo > hi) continue;
    within.push_back({lo, hi});
    const TColumnShow show = columns[static_cast<std::size_t>(j)];
    // The window is recorded before this skip, so that the gap search below also passes over cells
    // that show nothing but a clear column.
    if (show == TColumnShow::Clear) continue;
    // Cells in one window show the same column at the same height and so touch the same pixels;
    // the last one drawn is enough for them all.
    const auto last = LastWrappedHit(start, pitch, count, static_cast<std::int32_t>(lo),
                                     static_cast<std::int32_t>(hi));
    if (!last) continue;
    cells.push_back(*last);
    // A solid column across the canvas hides whatever was drawn before it, so the latest such cell
    // becomes the starting point for everything below.
    if (show == TColumnShow::Solid && (!cover || *last > *cover)) cover = *last;
  }
  // The rest of the reach: cells whose part on the canvas cuts a column edge.
  const std::int64_t from = cover.value_or(0);
  // The position of cell `from`, again modulo 2^32, so that the search can start there.
  const std::uint32_t fromStart = start + static_cast<std::uint32_t>(from) * pitch;
  std::int64_t hi = reachHi;
  // Searches positions from `lo` up to the current `hi`; windows that touch leave an empty range,
  // which is skipped.
  const auto gap = [&](std::int64_t lo) {
    if (lo <= hi)
      for (std::int64_t k :
           WrappedHits(fromStart, pitch, count - from, static_cast<std::int32_t>(lo),
                       static_cast<std::int32_t>(hi)))
        cells.push_back(from + k);
  };
  // Relies on the falling order of the windows. In the example above, the window -40 to 0 of
  // column 0 leaves 1 to 19 to search, then column 1 leaves -59 to -41; the call after the loop
  // takes what remains on the left.
  for (const TWindow& win : within) {
    gap(win.Hi + 1);
    hi = win.Lo - 1;
  }
  gap(reachLo);
  // Window hits were stored before the final `cover` was known, so some may lie under it.
  std::erase_if(cells, [&](std::int64_t k) { return k < from; });
  // Hits arrive window by window; the backward walk below needs them in drawing order.
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  if (!within.empty()) {
    // Cells wider than the canvas many times over: walked backwards, a
    // pixel column under a solid template column of a later cell is final,
    // and a cell that draws only on final columns goes.
    std::vector<std::uint8_t> final(static_cast<std::size_t>(w));
    // Counts the canvas columns that are not yet final. At zero, no earlier cell can show and the
    // walk stops.
    std::int64_t open = w;
    std::vector<std::int64_t> shown;
    for (auto it = cells.rbegin(); it != cells.rend() && open > 0; ++it) {
      // The cast to int32_t turns the wrapped sum back into a signed position, so cells that start
      // left of the canvas come out negative.
      const std::int64_t x0 =
          static_cast<std::int32_t>(start + static_cast<std::uint32_t>(*it) * pitch);
      bool draws = false;
      for (std::int64_t x = std::max<std::int64_t>(x0, 0); x < std::min(x0 + span, w); ++x) {
        const TColumnShow show = columns[static_cast<std::size_t>(SampleIndex(x - x0, span, size))];
        if (show == TColumnShow::Clear || final[static_cast<std::size_t>(x)]) continue;
        draws = true;
        // A column drawn in some rows only counts as drawing but does not close the pixel column,
        // since earlier cells can show through the other rows.
        if (show == TColumnShow::Solid) {
          final[static_cast<std::size_t>(x)] = 1;
          --open;
        }
      }
      if (draws) shown.push_back(*it);
    }
    // Collected from last to first, so reversed here.
    cells.assign(shown.rbegin(), shown.rend());
  }
  for (std::int64_t& k : cells) k += first;
  return cells;
}

// An empty caption passes. Signs are the minus, the space, the full stop and the colon.
bool SegmentCaptionAccepted(std::string_view caption, bool signs) {
  return std::all_of(caption.begin(), caption.end(), [signs](char c) {
    return (c >= '0' && c <= '9') || (signs && (c == '-' || c == ' ' || c == '.' || c == ':'));
  });
}

// Counts any character but a digit as a sign, including one that SegmentCaptionAccepted would
// refuse.
bool SegmentCaptionHasSigns(std::string_view caption) {
  return std::any_of(caption.begin(), caption.end(), [](char c) { return c < '0' || c > '9'; });
}

std::int64_t SegmentItemWidth(char ch, int fontSize) {
  return (ch == '.' || ch == ':' ? 1 : 5) * std::int64_t{fontSize};
}

// Decides how many blank cells go in front and how much of the caption is shown. A full stop takes
// no digit position here, but a colon does. "12.5" has 3 positions: a digit count of 5 puts 2
// blanks in front, and a count of 2 shows "12.".
TSegmentSignsRow SegmentSignsRow(std::string_view caption, int digitCount) {
  const auto cells = static_cast<std::int64_t>(
      caption.size() - static_cast<std::size_t>(std::count(caption.begin(), caption.end(), '.')));
  if (digitCount <= 0 || digitCount == cells) return {0, caption.size()};
  if (digitCount > cells) return {static_cast<int>(digitCount - cells), caption.size()};
  std::size_t shown = 0;
  // Ends within the caption, because at this point digitCount is below the number of characters
  // that are not full stops.
  for (int n = 0; n < digitCount; ++shown)
    if (caption[shown] != '.') ++n;
  // Keeps the full stop that belongs to the last shown character. The test on the character before
  // stops at a second one, so "1..2" cut to one digit shows "1.".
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
  // Here Cells counts the blank cells alone, so SegmentCellLeft(p, p.Cells) is where the first
  // character starts.
  p.Cells = row.Blanks;
  p.CellWidth = std::int64_t{5} * fontSize;
  p.CellHeight = std::int64_t{unit} * fontSize;
  const int w = WrapMul(5, fontSize);
  p.Pitch = WrapAdd(w, fontSpace);
  // The blank cells, then each character and the space after it, less the
  // space after the last.
  int block = WrapMul(p.Pitch, row.Blanks);
  // At size 3 and spacing 2, "12:5" adds 17 + 17 + 5 + 17 = 56, and taking off the last space
  // leaves 54.
  for (const char ch : caption.substr(0, row.Shown))
    block = WrapAdd(block, WrapAdd(ch == '.' || ch == ':' ? fontSize : w, fontSpace));
  block = WrapSub(block, fontSpace);
  PlaceSegmentBlock(p, width, height, block, unit, fontSize, margin, outlineWidth, layOut,
                    alignment);
  return p;
}

// Tops are measured from the top of the cell. For a cell 60 high at size 3, the full stop's dot is
// at 57, and the colon's are at 18 - 1 = 17 and 42 - 1 = 41, each moved up by half a dot to centre
// it.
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

// `cell` must lie within the row, as nothing is checked here. "42" with a digit count of 4 gives
// two blanks, then '4' and '2'; a caption longer than the count shows its first characters.
char SegmentCellChar(std::string_view caption, int digitCount, std::int64_t cell) {
  const auto len = static_cast<std::int64_t>(caption.size());
  if (digitCount <= len) return caption[static_cast<std::size_t>(cell)];
  const std::int64_t blanks = digitCount - len;
  return cell < blanks ? ' ' : caption[static_cast<std::size_t>(cell - blanks)];
}

// A positive digit count fixes the width, so the hint then does not move with the caption.
QSize SegmentRowHint(const TGXSegmentFontStyle& font, std::size_t captionLength,
                     const TGXMargin& margin, I64 frame, std::optional<int> fontSize) {
  const I64 cells = font.DigitCount() > 0
                        ? I64{font.DigitCount()}
                        : static_cast<I64>(std::min<std::size_t>(captionLength, QWIDGETSIZE_MAX));
  return SegmentSignsRowHint(font, cells, 0, margin, frame, fontSize);
}

// Mirrors the width sum of PlaceSegmentSignsRow: 3 cells and 1 narrow item at size 3 and spacing 2
// give 2 x 17 + 15 + 5 = 54. `fontSize`, when given, replaces the style's own size.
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
  // The top margin counts twice because bottom placement keeps the same margin below the row.
  return HintSize(row + left + right + 2 * frame, cellH + 2 * (top + frame));
}

// Splits a row into wide cells and narrow items, as FittingFontSize takes them. "12:5" with a
// digit count of 6 has 2 blanks and 4 characters, one of them narrow, which gives 5 and 1.
TSegmentRowCells SegmentRowCells(std::string_view caption, int digitCount, bool signs) {
  if (!signs || !SegmentCaptionHasSigns(caption))
    return {std::max<I64>(digitCount, static_cast<I64>(caption.size())), 0};
  const TSegmentSignsRow row = SegmentSignsRow(caption, digitCount);
  const std::string_view shown = caption.substr(0, row.Shown);
  const I64 narrow =
      std::count_if(shown.begin(), shown.end(), [](char c) { return c == '.' || c == ':'; });
  return {row.Blanks + static_cast<I64>(shown.size()) - narrow, narrow};
}

// Solves the width formula for s and takes the smaller of the width and height limits. For 3
// cells, 1 narrow item, spacing 2 and width 100, the gaps take 6 and 94 / 16 gives 5; size 6 would
// need 102. An empty row is limited by its height alone.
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

// The left edge wraps as drawing positions do, but the right and bottom edges are added in 64 bits
// and can lie beyond the int range.
TRect64 SegmentCellRect(const TSegmentRowPlacement& p, std::int64_t cell) {
  const I64 left = SegmentCellLeft(p, cell);
  return {left, p.Top, left + p.CellWidth, I64{p.Top} + p.CellHeight};
}

// Returns one rectangle around all the visible differences, so changes in the first and last cells
// also take in what lies between them. nullopt means that the rows do not line up and no partial
// area can be given; an empty rectangle means that no visible cell differs.
std::optional<TRect64> SegmentRowChange(const TSegmentRowView& before, const TSegmentRowView& after,
                                        int digitCount, int fontSize, int fontSpace, int width,
                                        int height) {
  if (before.Signs != after.Signs || before.Place != after.Place) return std::nullopt;
  const TSegmentRowPlacement& p = after.Place;
  TRect64 changed;
  const auto add = [&](I64 left, I64 span) {
    const TRect64 r{std::max<I64>(left, 0), std::max<I64>(p.Top, 0),
                    std::min<I64>(left + span, width), std::min<I64>(p.Top + p.CellHeight, height)};
    if (r.Left >= r.Right || r.Top >= r.Bottom) return;
    // The first rectangle replaces the empty one, since a union with it would stretch the area to
    // the empty one's corner.
    if (changed.Left >= changed.Right) {
      changed = r;
      return;
    }
    changed = {std::min(changed.Left, r.Left), std::min(changed.Top, r.Top),
               std::max(changed.Right, r.Right), std::max(changed.Bottom, r.Bottom)};
  };
  if (!after.Signs) {
    const auto compare = [&](std::int64_t cell) {
      if (SegmentCellChar(before.Caption, digitCount, cell) !=
          SegmentCellChar(after.Caption, digitCount, cell))
        add(SegmentCellLeft(p, cell), p.CellWidth);
    };
    // The direct range is tried first; rows that overlap or wrap need the search.
    if (const std::optional<TSegmentCellSpan> span = SideBySideSegmentCells(p, width, height)) {
      for (std::int64_t cell = span->First; cell < span->Last; ++cell) compare(cell);
    } else {
      for (const std::int64_t cell : VisibleSegmentCells(p, width, height)) compare(cell);
    }
    return changed;
  }
  // The blank cells in front are the same in both rows; then each
  // character stands where the one before it ends, so both rows keep their
  // cells where they were only when every character is as wide as before.
  const std::string_view from =
      before.Caption.substr(0, SegmentSignsRow(before.Caption, digitCount).Shown);
  const std::string_view to =
      after.Caption.substr(0, SegmentSignsRow(after.Caption, digitCount).Shown);
  if (from.size() != to.size()) return std::nullopt;
  // Swapping '1' for ':' at size 3 shrinks that item from 15 to 3 and would shift everything after
  // it.
  for (std::size_t i = 0; i < to.size(); ++i)
    if (SegmentItemWidth(from[i], fontSize) != SegmentItemWidth(to[i], fontSize))
      return std::nullopt;
  if (fontSize <= 0 || p.Top + p.CellHeight <= 0 || p.Top >= height) return changed;
  int x = SegmentCellLeft(p, p.Cells);
  for (std::size_t i = 0; i < to.size(); ++i) {
    const std::int64_t w = SegmentItemWidth(to[i], fontSize);
    if (from[i] != to[i]) add(x, w);
    // Advances by the same wrapping steps that PlaceSegmentSignsRow sums up, whether or not the
    // character changed.
    x = WrapAdd(x, WrapAdd(static_cast<int>(w), fontSpace));
  }
  return changed;
}

}  // namespace gx
