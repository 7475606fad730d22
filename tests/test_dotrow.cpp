// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The dot row's arithmetic, apart from the control: where the row goes,
// which cells and columns of dots can show, what each cell holds, and the
// scrolling row's window and steps.
#include "controls/GXCellRow.h"
#include "controls/GXCustom.h"
#include "controls/GXDotFont.h"
#include "controls/GXDotLabel_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace gx;

// Each row gives the control's size, the dot and margin settings and the expected corner. In the
// worked example 249 - 1 - 118 leaves 130 pixels for 13 cells before the one-pixel outline. At the
// bottom, 40 - 13 - 1 - 5 = 21 takes the height of seven dot rows, the outline and the top margin
// off the control's height. A row wider than the control starts left of it, hence the -1 for ten
// cells in 100 pixels.
TEST(DotRow, PlacementFollowsTheStoredRules) {
  struct Case {
    const char* Name;
    int W, H, Len, DigitCount, FontSize, FontSpace, PixelSpace;
    int MTop, MLeft, MRight, MBottom, OW;
    TTextLayout LayOut;
    TAlignment Align;
    int Left, Top;
  } cases[] = {
      {"worked example", 249, 53, 13, 0, 1, 1, 1, 0, 0, 0, 0, 1, tlCenter, taRightJustify, 118, 20},
      {"left/top use margin and outline", 100, 40, 3, 0, 1, 1, 1, 4, 6, 0, 0, 2, tlTop,
       taLeftJustify, 8, 6},
      {"bottom uses Margin.Top", 100, 40, 3, 0, 1, 1, 1, 5, 0, 0, 0, 1, tlBottom, taLeftJustify, 1,
       21},
      {"Margin.Bottom moves nothing", 100, 40, 3, 0, 1, 1, 1, 5, 0, 0, 99, 1, tlBottom,
       taLeftJustify, 1, 21},
      {"centre ignores the outline", 100, 40, 2, 0, 1, 1, 1, 0, 0, 0, 0, 7, tlCenter, taCenter, 40,
       13},
      {"centre with Margin.Right 10", 100, 40, 2, 0, 1, 1, 1, 0, 0, 10, 0, 1, tlCenter, taCenter,
       35, 13},
      {"DigitCount overrides the length", 100, 40, 2, 10, 1, 1, 1, 0, 0, 0, 0, 1, tlCenter,
       taRightJustify, -1, 13},
      {"FontSize 3, PixelSpace 0", 200, 50, 2, 0, 3, 2, 0, 0, 0, 0, 0, 1, tlCenter, taRightJustify,
       200 - 32 - 1, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Dot and margin are made anew for each case, so that a setting of one case cannot reach the
    // next.
    TGXDot dot;
    dot.SetDigitCount(c.DigitCount);
    dot.SetFontSize(c.FontSize);
    dot.SetFontSpace(c.FontSpace);
    dot.SetPixelSpace(c.PixelSpace);
    TGXMargin m;
    m.SetTop(c.MTop);
    m.SetLeft(c.MLeft);
    m.SetRight(c.MRight);
    m.SetBottom(c.MBottom);
    const TDotRowPlacement p =
        PlaceDotRow(c.W, c.H, static_cast<std::size_t>(c.Len), dot, m, c.OW, c.LayOut, c.Align);
    EXPECT_EQ(p.Left, c.Left);
    EXPECT_EQ(p.Top, c.Top);
    // A DigitCount above zero fixes the number of cells; at zero the caption's length decides.
    EXPECT_EQ(p.Cells, c.DigitCount > 0 ? c.DigitCount : c.Len);
  }
}

// A caption shorter than DigitCount is pushed to the right and filled with DigitChar on its left,
// so "12" in ten cells has eight blanks first. A longer one keeps its beginning: "12345" in three
// cells shows "123". With DigitCount 0 the cells are the caption itself.
TEST(DotRow, CellCharacters) {
  struct Case {
    const char* Caption;
    int DigitCount;
    char DigitChar;
    const char* Shown;
  } cases[] = {
      {"12", 10, ' ', "        12"}, {"12345", 3, '0', "123"}, {"", 4, '0', "0000"},
      {"abc", 0, '0', "abc"},        {"abc", 3, '0', "abc"},
  };
  for (const Case& c : cases) {
    // The cells are asked for one by one, as many as the expected string holds; how many cells a
    // row has is the placement's concern.
    std::string shown;
    for (int i = 0; i < static_cast<int>(std::string(c.Shown).size()); ++i)
      shown += DotCellChar(c.Caption, c.DigitCount, c.DigitChar, i);
    EXPECT_EQ(shown, c.Shown) << c.Caption << " / " << c.DigitCount;
  }
}

// Cell k lies at start + k * step, reduced to 32 bits and read as signed, so a long row can cross
// the window many times. The expected list comes from trying every k in turn, which fixes both the
// hits and their ascending order.
TEST(DotRow, WrappedHitsFindExactlyTheCellsInTheWindow) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    // One round in three takes a step below 64, zero included, which gives runs of neighbouring
    // hits. The other rounds take any 32-bit step, which jumps about and wraps.
    const std::uint32_t start = rng(), step = round % 3 == 0 ? rng() % 64 : rng();
    const std::int64_t count = rng() % 3000;
    const std::int32_t lo = static_cast<std::int32_t>(rng() % 2000) - 1000;
    const std::int32_t hi = lo + static_cast<std::int32_t>(rng() % 3000);
    std::vector<std::int64_t> want;
    for (std::int64_t k = 0; k < count; ++k) {
      // The product and the sum are unsigned, where overflow wraps by rule; signed arithmetic
      // would be undefined here.
      const auto v = static_cast<std::int32_t>(start + static_cast<std::uint32_t>(k) * step);
      if (v >= lo && v <= hi) want.push_back(k);
    }
    ASSERT_EQ(WrappedHits(start, step, count, lo, hi), want)
        << "start " << start << " step " << step << " count " << count;
  }
  // Two billion cells of pitch 10: only the visible ones come back.
  const auto hits = WrappedHits(0, 10, INT_MAX, 0, 99);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front(), 0);
  // At pitch 10, INT_MAX cells cover just under five times 2^32 pixels. Each of the five passes
  // puts ten cells into the window 0 to 99, so about fifty hits are due, and a search that visited
  // the cells one by one would take two billion steps.
  EXPECT_LT(hits.size(), 100u);
}

TEST(DotRow, LastWrappedHitIsTheLastCellInTheWindow) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    const std::uint32_t start = rng(), step = round % 3 == 0 ? rng() % 64 : rng();
    const std::int64_t count = rng() % 3000;
    const std::int32_t lo = static_cast<std::int32_t>(rng() % 2000) - 1000;
    // The upper bound may fall up to 100 below the lower one. Such a window holds nothing, and no
    // value is expected, as for a count of zero.
    const std::int32_t hi = lo + static_cast<std::int32_t>(rng() % 3000) - 100;
    std::optional<std::int64_t> want;
    for (std::int64_t k = 0; k < count; ++k) {
      const auto v = static_cast<std::int32_t>(start + static_cast<std::uint32_t>(k) * step);
      // Overwriting the value at each hit leaves the highest index.
      if (v >= lo && v <= hi) want = k;
    }
    ASSERT_EQ(LastWrappedHit(start, step, count, lo, hi), want)
        << "start " << start << " step " << step << " count " << count;
  }
  // The window is the whole 32-bit range, so the last index, count - 1, is the answer. With step 0
  // below, the cells share one position: either the last of them hits or none does.
  EXPECT_EQ(LastWrappedHit(0, 1, INT_MAX, INT_MIN, INT_MAX), INT_MAX - 1);
  EXPECT_EQ(LastWrappedHit(5, 0, INT_MAX, 5, 5), INT_MAX - 1);
  EXPECT_EQ(LastWrappedHit(5, 0, INT_MAX, 6, 9), std::nullopt);
}

namespace {

// Which dot paints each pixel last, dots painted in order cell by cell,
// column by column, row by row; -1 where none does.
using TOwners = std::vector<std::int64_t>;

// Paints one column of seven dots into the owner table. A dot is known by (cell * 5 + column) * 7
// + row, which grows in painting order: cell 2, column 3, row 4 is (10 + 3) * 7 + 4 = 95. A later
// call overwrites the earlier owner, as paint would.
void PaintOwners(TOwners& owners, const TDotRowPlacement& p, int fontSize, std::int64_t cell,
                 int column, int w, int h) {
  // Positions wrap at 32 bits and are then widened. With a cell pitch of 2^30, cell 4 lies 2^32
  // further on and so lands on cell 0 again.
  const auto x = static_cast<std::int64_t>(static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p.Left) +
      static_cast<std::uint32_t>(cell) * static_cast<std::uint32_t>(p.CellPitch) +
      static_cast<std::uint32_t>(column) * static_cast<std::uint32_t>(p.DotPitch)));
  for (int r = 0; r < 7; ++r) {
    const auto y = static_cast<std::int64_t>(static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p.Top) +
        static_cast<std::uint32_t>(r) * static_cast<std::uint32_t>(p.DotPitch)));
    // The end y + fontSize is taken in 64 bits, since a font size near INT_MAX would overflow an
    // int. Clipping to the canvas at both ends also keeps the index inside the table.
    for (std::int64_t py = std::max<std::int64_t>(y, 0);
         py < std::min<std::int64_t>(y + fontSize, h); ++py)
      for (std::int64_t px = std::max<std::int64_t>(x, 0);
           px < std::min<std::int64_t>(x + fontSize, w); ++px)
        owners[static_cast<std::size_t>(py * w + px)] = (cell * 5 + column) * 7 + r;
  }
}

}  // namespace

// The columns left out are painted over: every pixel ends with the dot it
// would have had with every dot of every cell painted, over a table of
// rows whose dots are smaller than, as large as and far larger than the
// canvas, at pitches that overlap, repeat and wrap.
TEST(DotRow, VisibleDotColumnsLeaveEveryPixelToItsLastDot) {
  struct Case {
    int Left, Top, Cells, CellPitch, DotPitch, FontSize;
  };
  // A small canvas keeps the full painting affordable, as it is done for up to 2000 cells a case,
  // and still has room for several dots side by side.
  constexpr int w = 13, h = 7;
  // The fixed cases cover dots that do not touch, dots that overlap, a negative dot pitch whose
  // columns run from right to left, dots far larger than the canvas, and a cell pitch that repeats
  // every four cells.
  std::vector<Case> cases = {
      {0, 0, 40, 12, 2, 1},     {-30, 1, 60, 12, 2, 2},       {-5, -3, 30, 7, 5, 13},
      {-20, -2, 50, 3, -2, 20}, {-1000, -5, 300, 31, 9, 900}, {0, 0, 500, 1 << 30, 1, 7},
  };
  std::mt19937 rng(3);
  for (int i = 0; i < 60; ++i) {
    // One case in three has dots of 1 to 40 pixels; the others come within 100 of INT_MAX, where
    // one dot can cover the whole canvas.
    const int fs =
        i % 3 == 0 ? static_cast<int>(rng() % 40 + 1) : static_cast<int>(INT_MAX - rng() % 100);
    // Values in braces are evaluated from left to right, so the seeded generator gives the same
    // cases on every run.
    cases.push_back({static_cast<int>(rng()), -static_cast<int>(rng() % 8),
                     static_cast<int>(rng() % 2000),
                     i % 4 == 0 ? static_cast<int>(rng() % 8) - 4 : static_cast<int>(rng()),
                     i % 2 == 0 ? static_cast<int>(rng()) : fs + static_cast<int>(rng() % 3), fs});
  }
  for (const Case& c : cases) {
    const TDotRowPlacement p{c.Left, c.Top, c.Cells, c.CellPitch, c.DotPitch};
    TOwners want(w * h, -1), got(w * h, -1);
    for (std::int64_t cell = 0; cell < c.Cells; ++cell)
      for (int col = 0; col < 5; ++col) PaintOwners(want, p, c.FontSize, cell, col, w, h);
    // Only the width is passed, not the height: a column is kept or left out as a whole.
    const auto columns = VisibleDotColumns(p, c.FontSize, 5, w);
    // Order matters as much as choice. The same columns painted in another order could leave a
    // pixel to a different dot.
    ASSERT_TRUE(std::is_sorted(columns.begin(), columns.end()));
    for (const TDotColumn& col : columns)
      PaintOwners(got, p, c.FontSize, col.Cell, col.Column, w, h);
    ASSERT_EQ(got, want) << "left " << c.Left << " top " << c.Top << " cells " << c.Cells
                         << " pitch " << c.CellPitch << " dot pitch " << c.DotPitch << " font size "
                         << c.FontSize;
  }
}

// The extremes a stored form can give paint a handful of columns, however
// many cells the row holds.
TEST(DotRow, HugeDotsVisitFewColumns) {
  struct Case {
    int FontSize, PixelSpace, DigitCount, CaptionLength;
  };
  // A font size of 2147483646 and a pixel space of 1 add up to INT_MAX. Twice INT_MAX, in the
  // third case, is 2^32 - 2, which read as a signed 32-bit number is -2.
  const Case cases[] = {
      {2147483646, 1, 1048576, 13},
      {2147483646, 1, 2147483647, 13},
      {2147483647, 2147483647, 2147483647, 100000},
      {2147483647, 0, 2147483647, 1},
  };
  for (const Case& c : cases) {
    TGXDot dot;
    dot.SetFontSize(c.FontSize);
    dot.SetPixelSpace(c.PixelSpace);
    dot.SetDigitCount(c.DigitCount);
    TGXMargin margin;
    // The alignment moves the row's start, and with it which of the huge dots reach the canvas, so
    // the limit is checked for all three.
    for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) {
      const TDotRowPlacement p = PlaceDotRow(249, 53, static_cast<std::size_t>(c.CaptionLength),
                                             dot, margin, 1, tlCenter, a);
      // The columns still showing something once all are painted.
      EXPECT_LE(VisibleDotColumns(p, c.FontSize, 5, 249).size(), 8u)
          << c.FontSize << " " << c.PixelSpace << " " << c.DigitCount;
    }
  }
}

// The scrolling sign.

TEST(DotRowScroll, TheRowItsWindowAndWhenItOverflows) {
  struct Case {
    const char* Name;
    int Width, FontSize, PixelSpace, FontSpace, MarginLeft, MarginRight;
    I64 Frame, Cells;
    TDotScrollRow Row;
    bool Overflows;
  } cases[] = {
      // Defaults: dots 2 apart, cells 9 wide and 10 apart.
      {"13 cells in 249", 249, 1, 1, 1, 0, 0, 1, 13, {1, 248, 13, 9, 10, 2}, false},
      {"24 cells, 239 wide, fit 247", 249, 1, 1, 1, 0, 0, 1, 24, {1, 248, 24, 9, 10, 2}, false},
      {"25 cells do not", 249, 1, 1, 1, 0, 0, 1, 25, {1, 248, 25, 9, 10, 2}, true},
      {"margins narrow the window", 249, 1, 1, 1, 5, 4, 1, 24, {6, 244, 24, 9, 10, 2}, true},
      {"a frame band of 4", 100, 2, 1, 3, 0, 0, 4, 6, {4, 96, 6, 14, 17, 3}, true},
      {"one cell fewer fits", 100, 2, 1, 3, 0, 0, 4, 5, {4, 96, 5, 14, 17, 3}, false},
      {"no cells never scroll", 10, 1, 1, 1, 0, 0, 1, 0, {1, 9, 0, 9, 10, 2}, false},
      {"margins wider than the control", 10, 1, 1, 1, 20, 20, 1, 1, {21, -11, 1, 9, 10, 2}, true},
      {"the largest values stay exact",
       249,
       INT_MAX,
       INT_MAX,
       INT_MAX,
       0,
       0,
       1,
       INT_MAX,
       {1, 248, INT_MAX, 4 * (I64{INT_MAX} * 2) + INT_MAX,
        4 * (I64{INT_MAX} * 2) + 2 * I64{INT_MAX}, I64{INT_MAX} * 2},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGXDot dot;
    dot.SetFontSize(c.FontSize);
    dot.SetPixelSpace(c.PixelSpace);
    dot.SetFontSpace(c.FontSpace);
    TGXMargin margin;
    margin.SetLeft(c.MarginLeft);
    margin.SetRight(c.MarginRight);
    // Width and pitches are held in 64 bits, so INT_MAX settings give exact values here, unlike
    // the wrapping positions of the still row.
    const TDotScrollRow row = DotScrollRow(c.Width, dot, c.Cells, margin, c.Frame);
    EXPECT_EQ(row, c.Row);
    EXPECT_EQ(row.Overflows(), c.Overflows);
  }
}

TEST(DotRowScroll, PositionAfterStepsComesRoundAfterTheGap) {
  // Three cells and the gap, 10 pixels apart: a period of 40 pixels, 20
  // steps of 2.
  const TDotScrollRow small{1, 20, 3, 9, 10, 2};
  // Dots 3 apart, cells 17 apart: the period of 102 pixels is no multiple
  // of a step, so each round lands elsewhere.
  const TDotScrollRow odd{0, 50, 5, 14, 17, 3};
  // Making the first factor an I64 carries the whole product in 64 bits; with plain ints it would
  // overflow before it was stored.
  const I64 hugePitch = 4 * (I64{INT_MAX} * 2) + 2 * I64{INT_MAX};
  const TDotScrollRow huge{1, 248, INT_MAX, hugePitch - INT_MAX, hugePitch, I64{INT_MAX} * 2};
  // A position is a cell and a pixel within it, and Cells itself is the index of the gap. A step
  // moves by the dot pitch. From cell 0, pixel 0 of the small row, 23 steps are 46 pixels, and 46
  // - 40 = 6 is pixel 6 of cell 0. One step right gives -2, which comes round to 38: cell 3, pixel
  // 8.
  struct Case {
    const char* Name;
    TDotScrollRow Row;
    TDotScrollPos From;
    I64 Steps;
    TGXScrollDirection Direction;
    TDotScrollPos To;
  } cases[] = {
      {"no step", small, {0, 0}, 0, sdLeft, {0, 0}},
      {"one step", small, {0, 0}, 1, sdLeft, {0, 2}},
      {"into the next cell", small, {0, 8}, 1, sdLeft, {1, 0}},
      {"onto the gap", small, {0, 0}, 15, sdLeft, {3, 0}},
      {"round to the start", small, {0, 0}, 20, sdLeft, {0, 0}},
      {"round and on", small, {0, 0}, 23, sdLeft, {0, 6}},
      {"right: back onto the gap's end", small, {0, 0}, 1, sdRight, {3, 8}},
      {"right: whole rounds", small, {1, 4}, 40, sdRight, {1, 4}},
      {"right undoes left", small, {2, 6}, 7, sdRight, {1, 2}},
      {"a position out of range is brought in", small, {9, 25}, 0, sdLeft, {3, 5}},
      {"a negative one too", small, {-1, 0}, 0, sdLeft, {3, 0}},
      {"odd: one round later", odd, {0, 0}, 34, sdLeft, {0, 0}},
      {"odd: past the first round", odd, {0, 0}, 35, sdLeft, {0, 3}},
      {"odd: 103 steps", odd, {0, 0}, 103, sdLeft, {0, 3}},
      {"odd: right", odd, {0, 0}, 1, sdRight, {5, 14}},
      {"the most steps there are", small, {0, 0}, INT64_MAX, sdLeft, {1, 4}},
      {"and the other way", small, {0, 0}, INT64_MAX, sdRight, {2, 6}},
      // (2^31 - 1 + 1) x 19327352826 pixels: beyond 64 bits.
      {"a period beyond 64 bits: one step back",
       huge,
       {0, 0},
       1,
       sdRight,
       {INT_MAX, hugePitch - I64{INT_MAX} * 2}},
      {"a period beyond 64 bits: far along",
       huge,
       {INT_MAX - 1, hugePitch - 1},
       1,
       sdLeft,
       {INT_MAX, I64{INT_MAX} * 2 - 1}},
      {"no cells", {0, 10, 0, 9, 10, 2}, {2, 3}, 5, sdLeft, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDotScrollPos to = DotScrollAfter(c.Row, c.From, c.Steps, c.Direction);
    EXPECT_EQ(to.Cell, c.To.Cell);
    EXPECT_EQ(to.Pixel, c.To.Pixel);
  }
  // Step by step is the same as all at once.
  TDotScrollPos stepped;
  // Every third step goes right, so after n steps the net movement is n - 2 * (n / 3) to the left.
  // At the end that is 250 - 166 = 84 steps or 252 pixels, more than two rounds of 102.
  for (int i = 0; i < 250; ++i) {
    stepped = DotScrollAfter(odd, stepped, 1, i % 3 == 2 ? sdRight : sdLeft);
    ASSERT_EQ(stepped, DotScrollAfter(odd, {}, (i + 1) - 2 * ((i + 1) / 3), sdLeft)) << i;
  }
}

TEST(DotRowScroll, VisibleCellsAreThoseThatReachTheWindow) {
  // The window [1, 20) of a row of three cells and the gap, 10 apart, 9 wide.
  const TDotScrollRow row{1, 20, 3, 9, 10, 2};
  // Lo and Hi bound the part of the canvas being painted, and Cells pairs each index with its left
  // edge. At pixel 2, cell 0 starts at 1 - 2 = -1 and the next ones at 9 and 19; the last still
  // shows one column before the window ends at 20. The gap is listed like a cell, under index 3.
  struct Case {
    const char* Name;
    TDotScrollPos Pos;
    I64 Lo, Hi;
    std::vector<TDotScrollCell> Cells;
  } cases[] = {
      {"at the start", {0, 0}, 0, 100, {{0, 1}, {1, 11}}},
      {"a step on", {0, 2}, 0, 100, {{0, -1}, {1, 9}, {2, 19}}},
      {"the first cell's last column", {0, 8}, 0, 100, {{0, -7}, {1, 3}, {2, 13}}},
      {"the gap, then the start again", {2, 6}, 0, 100, {{2, -5}, {3, 5}, {0, 15}}},
      {"a canvas holding part of the window", {0, 2}, 12, 15, {{1, 9}}},
      {"between two cells", {0, 0}, 10, 11, {}},
      {"outside the window", {0, 0}, 20, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(VisibleScrollCells(row, c.Pos, c.Lo, c.Hi), c.Cells);
  }
  // However long the row and large its cells, a canvas sees a few.
  const I64 hugePitch = 4 * (I64{INT_MAX} * 2) + 2 * I64{INT_MAX};
  const TDotScrollRow huge{1, 248, INT_MAX, hugePitch - INT_MAX, hugePitch, I64{INT_MAX} * 2};
  // The gap's last 100 pixels precede cell 0, which therefore starts at 1 + 100 = 101. The gap
  // itself is listed only while its cell-wide part reaches the canvas, as in the next check.
  EXPECT_EQ(VisibleScrollCells(huge, {INT_MAX, hugePitch - 100}, 0, 249),
            (std::vector<TDotScrollCell>{{0, 101}}));
  EXPECT_EQ(VisibleScrollCells(huge, {INT_MAX, 5}, 0, 249),
            (std::vector<TDotScrollCell>{{INT_MAX, -4}}));
  // The first cell starts at -2 and still reaches pixel 2. Another 200 start at 3, 8 and so on up
  // to 998, which makes 201.
  EXPECT_EQ(VisibleScrollCells({0, 1000, 1000000000, 5, 5, 1}, {12345, 2}, 0, 1000).size(), 201u);
}

// The glyphs the row reads in place are the font's, for every byte.
TEST(DotRow, GlyphsReadInPlaceAreTheFonts) {
  const TGXDot dot;
  // Codes from 128 on become negative where char is signed, so this also covers a lookup that must
  // turn the character back into a byte.
  for (int code = 0; code < 256; ++code) {
    const char ch = static_cast<char>(code);
    EXPECT_EQ(DotGlyphOf(ch), dot.Glyph(ch)) << code;
  }
}
