// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Pixels.h"
#include "controls/GXSegment.h"
#include "controls/GXSegmentFontStyle_p.h"
#include "controls/GXSegmentFont_p.h"
#include "controls/GXSegmentLayout.h"
#include "controls/GXSegment_p.h"
#include "platform/Blit.h"
#include "platform/Canvas_p.h"
#include "platform/Controls_p.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QMetaProperty>
#include <QSignalSpy>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace gx;

namespace {

// One cell as DrawChar paints it onto the given background.
QImage Cell(const TGXSegmentFontStyle& font, char ch, TColor background) {
  // A cell is five units wide and, depending on the template, ten or seven high. The background
  // goes in first because a glyph leaves its see-through pixels alone, and those must match the
  // display's picture too.
  const int w = 5 * font.FontSize(), h = SegmentUnitHeight(font.Font()) * font.FontSize();
  TestCanvas c(w, h);
  c.Image.fill(ColorToPixel(background));
  font.DrawChar(c.Canvas, ch, 0, 0);
  return c.Image;
}

// A display placed left and top without margins, for pictures whose cells
// start at (OW, OW).
void LeftTop(TGXSegment& s, int w, int h) {
  s.resize(w, h);
  s.Style()->SetLayOut(tlTop);
  s.Style()->SetAlignment(taLeftJustify);
}

}  // namespace

TEST(Segment, PlacementFollowsTheStoredRules) {
  // Len is the caption's length, F the font size, S the space between cells, D the digit count and
  // OW the outline width. In the first case the pitch is 5 x 5 + 2 = 27 and the row 12 x 27 - 2 =
  // 322 wide, so Left is (345 - 322) / 2 = 11 and Top (57 - 50) / 2 = 3.
  struct Case {
    const char* Name;
    int W, H, Len, F, S, D;
    TGXSEGFONT Font;
    int MTop, MLeft, MRight, MBottom, OW;
    TTextLayout LayOut;
    TAlignment Align;
    int Left, Top, Cells, Pitch;
  } cases[] = {
      {"worked example, twelve cells", 345, 57, 10, 5, 2, 12, GXF_21x40, 0, 0, 0, 0, 1, tlCenter,
       taCenter, 11, 3, 12, 27},
      {"worked example, six cells", 273, 65, 6, 3, 2, 0, GXF_21x40, 0, 0, 0, 0, 1, tlCenter,
       taCenter, 86, 17, 6, 17},
      {"top and left take margin and outline", 200, 60, 3, 2, 1, 0, GXF_21x40, 4, 6, 9, 9, 2, tlTop,
       taLeftJustify, 8, 6, 3, 11},
      {"bottom subtracts Margin.Top", 200, 60, 3, 2, 1, 0, GXF_21x40, 5, 0, 0, 0, 1, tlBottom,
       taLeftJustify, 1, 34, 3, 11},
      {"Margin.Bottom moves nothing", 200, 60, 3, 2, 1, 0, GXF_21x40, 5, 0, 0, 30, 1, tlBottom,
       taLeftJustify, 1, 34, 3, 11},
      {"centre subtracts Margin.Top, no outline", 200, 60, 3, 2, 1, 0, GXF_21x40, 6, 0, 0, 0, 5,
       tlCenter, taLeftJustify, 5, 17, 3, 11},
      {"right takes Margin.Right and the outline", 200, 60, 3, 2, 1, 0, GXF_21x40, 0, 0, 7, 0, 2,
       tlTop, taRightJustify, 159, 2, 3, 11},
      {"centre subtracts Margin.Right, no outline", 200, 60, 3, 2, 1, 0, GXF_21x40, 0, 0, 7, 0, 4,
       tlTop, taCenter, 80, 4, 3, 11},
      {"halving truncates toward zero", 21, 11, 3, 2, 1, 0, GXF_21x40, 0, 0, 0, 0, 1, tlCenter,
       taCenter, -5, -4, 3, 11},
      {"the large template is 7 units high", 300, 80, 4, 4, 3, 0, GXF_55x74, 0, 0, 0, 0, 1,
       tlCenter, taCenter, 105, 26, 4, 23},
      {"DigitCount below the caption length", 345, 57, 10, 5, 2, 4, GXF_21x40, 0, 0, 0, 0, 1,
       tlCenter, taCenter, 119, 3, 4, 27},
      {"DigitCount below 1 counts the caption", 345, 57, 10, 5, 2, -3, GXF_21x40, 0, 0, 0, 0, 1,
       tlCenter, taCenter, 38, 3, 10, 27},
      {"no cells", 345, 57, 0, 5, 2, 0, GXF_21x40, 0, 0, 0, 0, 1, tlCenter, taCenter, 173, 3, 0,
       27},
      {"sizes wrap in 32 bits", 100, 40, 1, INT_MAX, 0, 0, GXF_21x40, 0, 0, 0, 0, 1, tlTop,
       taLeftJustify, 1, 1, 1, 2147483643},
  };
  // Halving truncates toward zero also below it: a row 32 wide in 21 pixels gives -11 / 2 = -5.
  // With no cells the row's width is -2, from the space taken off its end, hence a Left of 173.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGXMargin m;
    m.SetTop(c.MTop);
    m.SetLeft(c.MLeft);
    m.SetRight(c.MRight);
    m.SetBottom(c.MBottom);
    const TSegmentRowPlacement p = PlaceSegmentRow(c.W, c.H, static_cast<std::size_t>(c.Len), c.F,
                                                   c.S, c.D, c.Font, m, c.OW, c.LayOut, c.Align);
    EXPECT_EQ(p.Left, c.Left);
    EXPECT_EQ(p.Top, c.Top);
    EXPECT_EQ(p.Cells, c.Cells);
    EXPECT_EQ(p.Pitch, c.Pitch);
    // Cell sizes are kept in 64 bits while the pitch wraps: at a font size of INT_MAX the cell is
    // five times that wide, but the pitch comes out as 2147483643.
    EXPECT_EQ(p.CellWidth, 5LL * c.F);
    EXPECT_EQ(p.CellHeight, SegmentUnitHeight(c.Font) * 1LL * c.F);
  }
}

TEST(Segment, CellCharacters) {
  // A digit count above the caption's length pads with blanks on the left; a smaller positive one
  // keeps the first digits, so 4 of "1234567890" shows "1234"; one below 1 shows the caption as it
  // is.
  struct Case {
    const char* Caption;
    int DigitCount;
    const char* Shown;
  } cases[] = {
      {"1234567890", 12, "  1234567890"},
      {"1234567890", 4, "1234"},
      {"000000", 0, "000000"},
      {"12", -3, "12"},
      {"7", 3, "  7"},
      {"", 2, "  "},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The index runs over the expected text, as SegmentCellChar answers for one cell at a time and
    // does not say how many there are.
    for (std::size_t i = 0; i < std::string(c.Shown).size(); ++i)
      shown += SegmentCellChar(c.Caption, c.DigitCount, static_cast<std::int64_t>(i));
    EXPECT_EQ(shown, c.Shown) << c.Caption << " / " << c.DigitCount;
  }
}

TEST(Segment, OnlyCellsThatShowAreDrawn) {
  // Both ends are included, unlike the spans of the next test.
  auto range = [](std::int64_t from, std::int64_t to) {
    std::vector<std::int64_t> v;
    for (std::int64_t i = from; i <= to; ++i) v.push_back(i);
    return v;
  };
  // The placements read left, top, cells, pitch, cell width and cell height. In the row that
  // starts far left, cell 999 stands at -26 and ends before column 0, cell 1000 stands at 1, and
  // cell 1012 at 325 is the last to start before 345.
  struct Case {
    const char* Name;
    TSegmentRowPlacement P;
    std::vector<std::int64_t> Cells;
  } cases[] = {
      {"worked example", {11, 3, 12, 27, 25, 50}, range(0, 11)},
      {"a row starting far left", {-27 * 1000 + 1, 1, 2000, 27, 25, 50}, range(1000, 1012)},
      {"cells on one spot: the last", {1, 1, 1000, 0, 25, 50}, {999}},
      {"two billion on one spot", {1, 1, INT_MAX, 0, 25, 50}, {INT_MAX - 1}},
      {"going left", {114, 0, 5, -10, 25, 50}, range(0, 4)},
      {"below the canvas", {1, 57, 12, 27, 25, 50}, {}},
      {"just above the canvas", {1, -50, 12, 27, 25, 50}, {}},
      {"reaching into the canvas from above", {330, -49, 12, 27, 25, 50}, {0}},
      {"empty cells", {1, 1, 12, 27, 0, 0}, {}},
      {"reversed cells", {1, 1, 12, 27, -25, -50}, {}},
      {"one huge cell", {-2'500'000, -250'000, 1, 5'000'002, 5'000'000, 10'000'000}, {0}},
  };
  // Cells on one spot hide each other, so just the last is wanted. At a pitch of -10 each later
  // cell covers part of the one before it, and all five are still needed.
  for (const Case& c : cases) EXPECT_EQ(VisibleSegmentCells(c.P, 345, 57), c.Cells) << c.Name;

  // Two billion cells at a pitch of 27: positions wrap past 2^32 and some
  // come round into view again, every one of them found in order.
  const TSegmentRowPlacement far{1, 1, INT_MAX, 27, 25, 50};
  const auto cells = VisibleSegmentCells(far, 345, 57);
  // A turn through the 32-bit range brings roughly 13 or 14 cells into view, and INT_MAX cells at
  // a pitch of 27 make about 13.5 turns. That puts the total near 185, well between the two
  // bounds.
  ASSERT_GT(cells.size(), 13u);
  EXPECT_LT(cells.size(), 400u);
  EXPECT_EQ(std::vector<std::int64_t>(cells.begin(), cells.begin() + 13), range(0, 12));
  EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end()));
  for (std::int64_t cell : cells) {
    const int x = SegmentCellLeft(far, cell);
    // With cells 25 wide, a left edge above -25 and below 345 means that at least one column is on
    // the canvas.
    EXPECT_TRUE(x > -25 && x < 345) << cell << " at " << x;
  }
  EXPECT_EQ(VisibleSegmentCells({11, 3, 12, 27, 25, 50}, 0, 57), std::vector<std::int64_t>{});
  // INT_MAX - 5 plus two pitches of 27 is 49 past INT_MAX, which wraps to INT_MIN + 48.
  EXPECT_EQ(SegmentCellLeft({INT_MAX - 5, 0, 3, 27, 25, 50}, 2), INT_MIN + 48);
}

TEST(Segment, CellsSideBySideAreFoundWithoutAList) {
  // Where the quick answer is given it is the list's, as a run of cells;
  // rows that overlap or wrap get none.
  struct Case {
    // An empty span and no span differ: the first says that nothing shows, the second that the
    // quick answer does not apply. Last is one past the final cell, so twelve cells are {0, 12}.
    const char* Name;
    TSegmentRowPlacement P;
    std::optional<TSegmentCellSpan> Span;
  } cases[] = {
      {"worked example", {11, 3, 12, 27, 25, 50}, TSegmentCellSpan{0, 12}},
      {"a row starting far left",
       {-27 * 1000 + 1, 1, 2000, 27, 25, 50},
       TSegmentCellSpan{1000, 1013}},
      {"touching cells", {-30, 0, 40, 25, 25, 50}, TSegmentCellSpan{1, 15}},
      {"below the canvas", {1, 57, 12, 27, 25, 50}, TSegmentCellSpan{}},
      {"right of the canvas", {345, 0, 12, 27, 25, 50}, TSegmentCellSpan{}},
      {"left of the canvas", {-27 * 12, 0, 12, 27, 25, 50}, TSegmentCellSpan{}},
      {"empty cells", {1, 1, 12, 27, 0, 0}, TSegmentCellSpan{}},
      {"one huge cell",
       {-2'500'000, -250'000, 1, 5'000'002, 5'000'000, 10'000'000},
       TSegmentCellSpan{0, 1}},
      {"overlapping", {1, 1, 12, 20, 25, 50}, std::nullopt},
      {"on one spot", {1, 1, 1000, 0, 25, 50}, std::nullopt},
      {"going left", {114, 0, 5, -10, 25, 50}, std::nullopt},
      {"wrapping", {1, 1, INT_MAX, 27, 25, 50}, std::nullopt},
      {"the last cell just short of wrapping",
       {INT_MAX - 27 * 3, 0, 4, 27, 25, 50},
       TSegmentCellSpan{}},
  };
  for (const Case& c : cases) {
    // For touching cells from -30 at a pitch of 25, cell 0 ends at -5, cell 1 reaches into view
    // and cell 14 starts at 320. Cell 15 would start at 345, just outside, so the span is {1, 15}.
    EXPECT_EQ(SideBySideSegmentCells(c.P, 345, 57), c.Span) << c.Name;
    // Without a span there is no run to compare with the list.
    if (!c.Span) continue;
    std::vector<std::int64_t> run;
    for (std::int64_t k = c.Span->First; k < c.Span->Last; ++k) run.push_back(k);
    EXPECT_EQ(run, VisibleSegmentCells(c.P, 345, 57)) << c.Name;
  }
  // The fixed seed gives the same rows on each run, so the index printed by a failure leads back
  // to its case.
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    const int width = 1 + static_cast<int>(random() % 400);
    const std::int64_t cellWidth = 1 + random() % 60;
    // Values are cast to int before the subtraction, since the generator's results are unsigned
    // and would not go below zero. The pitch is at least the cell width and the positions stay
    // small, so no row overlaps or wraps and a span is due for each.
    const TSegmentRowPlacement p{static_cast<int>(random() % 2000) - 1500,
                                 static_cast<int>(random() % 100) - 60,
                                 static_cast<int>(random() % 80),
                                 static_cast<int>(cellWidth + random() % 10),
                                 cellWidth,
                                 1 + static_cast<std::int64_t>(random() % 60)};
    const auto span = SideBySideSegmentCells(p, width, 57);
    ASSERT_TRUE(span) << i;
    std::vector<std::int64_t> run;
    for (std::int64_t k = span->First; k < span->Last; ++k) run.push_back(k);
    ASSERT_EQ(run, VisibleSegmentCells(p, width, 57)) << i;
  }
}

TEST(Segment, WorkedExamplesPaintTheirCells) {
  // Left, Top and Pitch repeat the two worked examples of the placement test, so a wrong picture
  // with right placement numbers points at the painting.
  struct Case {
    int W, H, FontSize, DigitCount;
    const char* Caption;
    int Left, Top, Pitch;
    const char* Cells;
  } cases[] = {
      {345, 57, 5, 12, "1234567890", 11, 3, 27, "  1234567890"},
      {273, 65, 3, 0, "000000", 86, 17, 17, "000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    TGXSegment s;
    s.resize(c.W, c.H);
    s.FontStyle()->SetFontSize(c.FontSize);
    s.FontStyle()->SetDigitCount(c.DigitCount);
    s.SetCaption(c.Caption);
    const QImage img = Render(s);
    EXPECT_EQ(PixelToColor(img.pixel(0, 0)), clBlack);  // the outline
    EXPECT_EQ(PixelToColor(img.pixel(c.W - 1, c.H - 1)), clBlack);
    EXPECT_EQ(PixelToColor(img.pixel(1, 1)), ColorToRGB(clBtnFace));
    // Ten units is the height of the default template, which both cases use.
    const int cw = 5 * c.FontSize, ch = 10 * c.FontSize;
    const std::string cells = c.Cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const int x = c.Left + c.Pitch * static_cast<int>(i);
      // The cell is cut out of the display and compared with the same character drawn alone, which
      // checks position, size and glyph at once.
      EXPECT_EQ(img.copy(x, c.Top, cw, ch), Cell(*s.FontStyle(), cells[i], clBtnFace))
          << "cell " << i;
      // the gap after the cell shows the background
      EXPECT_EQ(PixelToColor(img.pixel(x + cw, c.Top + ch / 2)), ColorToRGB(clBtnFace));
    }
  }
  // Worked out by hand: the "1" at x 65 lights its upper right segment
  // (template column 19, row 10) and not its top (column 10, row 1); inside
  // the cell the background shows.
  TGXSegment s;
  // Cell 2 is the first after the two blanks and stands at 11 + 2 x 27 = 65.
  s.resize(345, 57);
  s.FontStyle()->SetFontSize(5);
  s.FontStyle()->SetDigitCount(12);
  s.SetCaption("1234567890");
  const QImage img = Render(s);
  EXPECT_EQ(PixelToColor(img.pixel(65 + 23, 3 + 12)), clBlack);
  EXPECT_EQ(PixelToColor(img.pixel(65 + 12, 3 + 1)), clGray);
  EXPECT_EQ(PixelToColor(img.pixel(65 + 12, 3 + 12)), ColorToRGB(clBtnFace));
  // A blank cell still paints its unlit segments in the off colour. This is cell 1, at 11 + 27 =
  // 38.
  EXPECT_EQ(PixelToColor(img.pixel(38 + 12, 3 + 1)), clGray);  // a blank cell
}

TEST(Segment, HiddenOutlineStillShiftsTheCells) {
  // Two opposite corners are used, so the outline width has to count from the left and top as well
  // as from the right and bottom.
  for (auto [layOut, align] :
       {std::pair{tlTop, taLeftJustify}, std::pair{tlBottom, taRightJustify}}) {
    TGXSegment s;
    s.resize(100, 50);
    s.Outline()->SetVisible(false);
    s.Outline()->SetWidth(3);
    s.Style()->SetLayOut(layOut);
    s.Style()->SetAlignment(align);
    s.FontStyle()->SetFontSize(1);
    s.SetCaption("8");
    const QImage img = Render(s);
    // One cell of font size 1 is 5 x 10 pixels, which puts it at 3,3 or at 92,37. With a single
    // cell the font space plays no part.
    const int x = align == taLeftJustify ? 3 : 100 - 5 - 3;
    const int y = layOut == tlTop ? 3 : 50 - 10 - 3;
    EXPECT_EQ(img.copy(x, y, 5, 10), Cell(*s.FontStyle(), '8', clBtnFace));
    EXPECT_EQ(PixelToColor(img.pixel(0, 0)), ColorToRGB(clBtnFace));  // no ring drawn
  }
}

TEST(Segment, CaptionTakesDigitsOnly) {
  TGXSegment s;
  int changes = 0;
  s.SetOnChange([&](TObject* sender) {
    EXPECT_EQ(sender, &s);
    ++changes;
  });
  // A refused character or caption leaves the old text whole, not shortened to its valid part. The
  // two odd codes end in the byte of a digit, 0x137 in '7' and -200 in '8', so a handler that
  // narrowed the code to a char would append one.
  struct Step {
    const char* What;
    std::function<void(TGXSegment&)> Do;
    const char* Caption;
    int Repaints;
  } steps[] = {
      {"digits", [](auto& d) { d.SetCaption("0123"); }, "0123", 1},
      {"the same digits", [](auto& d) { d.SetCaption("0123"); }, "0123", 0},
      {"a letter at the end", [](auto& d) { d.SetCaption("0124a"); }, "0123", 0},
      {"a minus sign", [](auto& d) { d.SetCaption("-1"); }, "0123", 0},
      {"a space inside", [](auto& d) { d.SetCaption("1 2"); }, "0123", 0},
      {"a point", [](auto& d) { d.SetCaption("1.5"); }, "0123", 0},
      {"a multi-byte digit", [](auto& d) { d.SetCaption("\xef\xbc\x91"); }, "0123", 0},
      {"typed 7", [](auto& d) { SendMessage(d, WM_CHAR, '7'); }, "01237", 1},
      {"typed letter", [](auto& d) { SendMessage(d, WM_CHAR, 'a'); }, "01237", 0},
      {"typed backspace", [](auto& d) { SendMessage(d, WM_CHAR, 8); }, "01237", 0},
      {"a code whose low byte is 7", [](auto& d) { SendMessage(d, WM_CHAR, 0x137); }, "01237", 0},
      {"a negative code", [](auto& d) { SendMessage(d, WM_CHAR, -200); }, "01237", 0},
      {"typed 0", [](auto& d) { SendMessage(d, WM_CHAR, '0'); }, "012370", 1},
      {"empty", [](auto& d) { d.SetCaption(""); }, "", 1},
  };
  // OnChange is expected exactly as often as a repaint, so one number per step serves for both
  // counters.
  int expectedChanges = 0;
  for (const Step& step : steps) {
    const int before = InvalidateCount(s);
    step.Do(s);
    EXPECT_EQ(s.Caption(), step.Caption) << step.What;
    EXPECT_EQ(InvalidateCount(s) - before, step.Repaints) << step.What;
    expectedChanges += step.Repaints;
    EXPECT_EQ(changes, expectedChanges) << step.What;
  }
  // There is no limit on the caption's length.
  const std::string million(1'000'000, '5');
  s.SetCaption(million);
  EXPECT_EQ(s.Caption().size(), million.size());
}

TEST(Segment, ShellCreatesLinksCopiesAndRepaints) {
  TGXSegment s;
  EXPECT_FALSE(s.Transparent());
  EXPECT_TRUE(s.ParentColor());
  EXPECT_TRUE(s.Caption().empty());
  EXPECT_EQ(s.Color()->StartColor(), clBtnFace);
  EXPECT_EQ(s.Color()->EndColor(), clBtnFace);
  // The getter must return the same object each time, or settings made through one call would be
  // lost to the next.
  EXPECT_EQ(s.FontStyle(), s.FontStyle());

  // The setter copies values into the display's own object. The caller keeps the given style and
  // may destroy it.
  TGXSegmentFontStyle given;
  given.SetFontSize(9);
  s.SetFontStyle(&given);
  EXPECT_EQ(s.FontStyle()->FontSize(), 9);
  EXPECT_NE(s.FontStyle(), &given);
  // Acquiring adds a reference of its own, which is taken off before comparing; the other two
  // belong to the given style and the display's. The release below gives it back, so the count
  // stays balanced for other tests.
  const TGXSegmentFont* source = AcquireSegmentFont();
  EXPECT_EQ(source->RefCount() - 1, 2);  // two styles share the one source
  ReleaseSegmentFont();

  TGXGradient wrong;
  EXPECT_THROW(s.FontStyle()->Assign(&wrong), EConvertError);
  // A null source is refused with the same error as one of the wrong class.
  EXPECT_THROW(s.SetBevel(nullptr), EConvertError);
  const int repaints = InvalidateCount(s);
  s.Bevel()->SetWidth(3);  // the object made for the refused copy is linked
  EXPECT_EQ(InvalidateCount(s), repaints + 1);

  int enter = 0, leave = 0;
  s.SetOnMouseEnter([&](TObject* sender) {
    EXPECT_EQ(sender, &s);
    ++enter;
  });
  s.SetOnMouseLeave([&](TObject*) { ++leave; });
  // Enter and leave are passed on as they come, without pairing: two leaves after one enter call
  // the handler twice.
  SendMessage(s, CM_MOUSEENTER);
  SendMessage(s, CM_MOUSELEAVE);
  SendMessage(s, CM_MOUSELEAVE);
  EXPECT_EQ(enter, 1);
  EXPECT_EQ(leave, 2);

  // Starting at propertyOffset leaves out inherited properties. The lists are compared in order as
  // well, so inserting or moving a stored property shows up here.
  auto names = [](const QMetaObject& mo) {
    std::vector<std::string> out;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
      if (IsStoredFormProperty(mo.property(i))) out.push_back(mo.property(i).name());
    return out;
  };
  EXPECT_EQ(names(TGXSegmentFontStyle::staticMetaObject),
            (std::vector<std::string>{"Font", "FontSize", "FontSpace", "DigitCount", "FontOnColor",
                                      "FontOffColor"}));
  EXPECT_EQ(names(TGXSegment::staticMetaObject),
            (std::vector<std::string>{
                "Color",      "Style",       "Bevel",          "Outline",      "FontStyle",
                "Caption",    "Transparent", "OnChange",       "OnMouseEnter", "OnMouseLeave",
                "Visible",    "ParentColor", "ParentShowHint", "OnClick",      "OnMouseUp",
                "OnDblClick", "OnMouseDown", "OnMouseMove",    "Signs",        "FitDigits"}));
  const QMetaObject& mo = TGXSegment::staticMetaObject;
  // Defaults are published as class-info text under "Default." plus the property's name. An index
  // of -1 below means that the property has no such entry.
  EXPECT_STREQ(mo.classInfo(mo.indexOfClassInfo("Default.Signs")).value(), "False");
  for (const char* name : {"Default.Visible", "Default.ParentColor", "Default.ParentShowHint"})
    EXPECT_STREQ(mo.classInfo(mo.indexOfClassInfo(name)).value(), "True") << name;
  EXPECT_EQ(mo.indexOfClassInfo("Default.Caption"), -1);
  EXPECT_EQ(mo.indexOfClassInfo("Default.Transparent"), -1);
}

TEST(Segment, RepaintsExactlyWhenSomethingChanged) {
  TGXSegment s;
  // The steps run on one display and build on each other: "same FontSize" repeats the 4 of the
  // step before it, and both refused fonts come after GXF_55x74 was set.
  struct Step {
    const char* What;
    std::function<void(TGXSegment&)> Do;
    int Repaints;
  } steps[] = {
      {"first read of every object",
       [](auto& d) { d.Color(), d.Style(), d.Bevel(), d.Outline(), d.FontStyle(); }, 0},
      {"Transparent True twice", [](auto& d) { d.SetTransparent(true), d.SetTransparent(true); },
       1},
      {"Transparent False", [](auto& d) { d.SetTransparent(false); }, 1},
      {"FontSize", [](auto& d) { d.FontStyle()->SetFontSize(4); }, 1},
      {"same FontSize", [](auto& d) { d.FontStyle()->SetFontSize(4); }, 0},
      {"FontOnColor", [](auto& d) { d.FontStyle()->SetFontOnColor(clRed); }, 1},
      {"Font", [](auto& d) { d.FontStyle()->SetFont(GXF_55x74); }, 1},
      {"Font naming no template",
       [](auto& d) { d.FontStyle()->SetFont(static_cast<TGXSEGFONT>(9)); }, 0},
      {"Font through the meta-object, out of range",
       [](auto& d) { d.FontStyle()->setProperty("Font", 7); }, 0},
      {"nested margin", [](auto& d) { d.Style()->Margin()->SetTop(5); }, 1},
      {"gradient colour", [](auto& d) { d.Color()->SetEndColor(clRed); }, 1},
      {"font style copied in",
       [](auto& d) {
         // The style lives just for this step. Nothing may point to it afterwards, as the display
         // paints in the next one.
         TGXSegmentFontStyle f;
         d.SetFontStyle(&f);
       },
       1},
      {"painting", [](auto& d) { Render(d); }, 0},
  };
  // Sized before the loop, so that a repaint caused by the resize is in no step's count.
  s.resize(120, 40);
  for (const Step& step : steps) {
    const int before = InvalidateCount(s);
    step.Do(s);
    EXPECT_EQ(InvalidateCount(s) - before, step.Repaints) << step.What;
  }
  EXPECT_EQ(s.FontStyle()->Font(), GXF_21x40);  // back from the copied style
}

namespace {

// Records how often the display's own canvas is locked when each stage of painting begins. The
// starting value of -1 stays if the stage is not reached.
class PaintProbe : public TGXSegment {
 public:
  int FrameLocks = -1, ContentLocks = -1;
  TCanvas* FrameCanvas = nullptr;
  bool Throw = false;
  void PaintFrame(TCanvas& canvas, TRect& r) override {
    // The lock is read from Canvas(), not from the canvas passed in, as the two are different
    // objects during painting.
    FrameLocks = TCanvasPrivate::Get(&Canvas())->FLockCount;
    FrameCanvas = &canvas;
    TGXSegment::PaintFrame(canvas, r);
  }
  void PaintContent(TCanvas& canvas, TRect& r) override {
    ContentLocks = TCanvasPrivate::Get(&Canvas())->FLockCount;
    // Thrown after the lock count has been noted, in the middle of painting, to see whether the
    // lock is given back.
    if (Throw) throw std::runtime_error("content failed");
    TGXSegment::PaintContent(canvas, r);
  }
};

}  // namespace

TEST(Segment, PaintComposesOffScreenAndCoversTheClient) {
  PaintProbe s;
  s.resize(60, 30);
  s.SetTransparent(true);
  s.SetCaption("42");
  const QImage img = Render(s);
  EXPECT_EQ(s.FrameLocks, 1);
  EXPECT_EQ(s.ContentLocks, 1);
  EXPECT_EQ(TCanvasPrivate::Get(&s.Canvas())->FLockCount, 0);
  EXPECT_NE(s.FrameCanvas, &s.Canvas());  // the off-screen picture's canvas
  // No pixel may keep the sentinel, although the display is transparent: the picture composed off
  // screen covers the whole client area.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_NE(PixelToColor(img.pixel(x, y)), kSentinel);

  // Painting the same display into a larger picture leaves the rest alone.
  QImage big(80, 40, QImage::Format_ARGB32_Premultiplied);
  big.fill(0u);
  s.PaintTo(big);
  EXPECT_EQ(big.copy(0, 0, 60, 30).convertToFormat(QImage::Format_RGB32), img);
  EXPECT_EQ(big.pixel(60, 0), 0u);
  EXPECT_EQ(big.pixel(0, 30), 0u);

  // Into a smaller picture: the part of the display it has room for, as
  // painted whole (the off-screen picture covers only that part).
  QImage small(25, 12, QImage::Format_RGB32);
  small.fill(0u);
  s.PaintTo(small);
  EXPECT_EQ(small, img.copy(0, 0, 25, 12));

  s.Throw = true;
  EXPECT_THROW(Render(s), std::runtime_error);
  EXPECT_EQ(TCanvasPrivate::Get(&s.Canvas())->FLockCount, 0);  // released on the way out

  // Without an area neither stage is called and the target keeps its pixels. The probe still ends
  // unlocked.
  for (QSize size : {QSize(0, 0), QSize(10, 0), QSize(0, 10)}) {
    PaintProbe empty;
    empty.resize(size);
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(ColorToPixel(kSentinel));
    EXPECT_NO_THROW(empty.PaintTo(target));
    EXPECT_EQ(empty.FrameLocks, -1);
    EXPECT_EQ(PixelToColor(target.pixel(0, 0)), kSentinel);
    EXPECT_EQ(TCanvasPrivate::Get(&empty.Canvas())->FLockCount, 0);
  }
}

namespace {

// Sees each report of the display's style objects before the display's own
// handling of it.
class StyleProbe : public TGXSegment {
 public:
  std::vector<TObject*> Senders;

 protected:
  void StyleChanged(TObject* sender) override {
    Senders.push_back(sender);
    // The call must go on to the base class, which does the repaint and the signal that the test
    // below counts.
    TGXSegment::StyleChanged(sender);
  }
};

}  // namespace

TEST(Segment, StyleChangesReachAnOverridingStyleChanged) {
  StyleProbe s;
  s.resize(120, 40);
  QSignalSpy digits(&s, &TGXSegment::digitCountChanged);
  using Object = std::function<TObject*(TGXSegment&)>;
  // Sender is a function, not a pointer, because the style object belongs to the display and is
  // looked up through it when the step is checked.
  struct Step {
    const char* What;
    std::function<void(TGXSegment&)> Do;
    Object Sender;
  } steps[] = {
      {"gradient", [](auto& d) { d.Color()->SetEndColor(clRed); },
       [](auto& d) -> TObject* { return d.Color(); }},
      {"outline", [](auto& d) { d.Outline()->SetWidth(3); },
       [](auto& d) -> TObject* { return d.Outline(); }},
      {"bevel", [](auto& d) { d.Bevel()->SetBorderWidth(2); },
       [](auto& d) -> TObject* { return d.Bevel(); }},
      {"style", [](auto& d) { d.Style()->SetAlignment(taRightJustify); },
       [](auto& d) -> TObject* { return d.Style(); }},
      {"font style", [](auto& d) { d.FontStyle()->SetDigitCount(4); },
       [](auto& d) -> TObject* { return d.FontStyle(); }},
  };
  for (const Step& step : steps) {
    s.Senders.clear();
    const int before = InvalidateCount(s);
    step.Do(s);
    // The whole list is compared, so a change that is reported twice, or by a second object, fails
    // as well.
    EXPECT_EQ(s.Senders, std::vector<TObject*>{step.Sender(s)}) << step.What;
    // The display's own handling still runs: it repaints.
    EXPECT_EQ(InvalidateCount(s) - before, 1) << step.What;
  }
  // And tells Qt code of the font style's new value.
  ASSERT_EQ(digits.count(), 1);
  EXPECT_EQ(digits.at(0).at(0).toInt(), 4);
}

TEST(Segment, HugeCountsAndSizesPaintWhatShows) {
  // Two billion cells, or a million digits, show what a short row shows.
  struct Pair {
    // Both displays are rendered and must match pixel for pixel. The short rows hold just enough
    // cells to cross the width of 345 pixels.
    const char* What;
    std::function<void(TGXSegment&)> Huge, Short;
  } pairs[] = {
      {"DigitCount 2147483647 at a pitch of 32",
       [](auto& d) {
         // A pitch of 25 + 7 = 32 divides 2^32, so cells that wrap land exactly on the places of
         // earlier ones. The final two, which hold the "1" and the "2", fall at -95 and -63, out
         // of view, and what shows is blanks.
         d.FontStyle()->SetFontSpace(7), d.FontStyle()->SetDigitCount(INT_MAX);
         d.SetCaption("12");
       },
       [](auto& d) { d.FontStyle()->SetFontSpace(7), d.FontStyle()->SetDigitCount(14); }},
      {"a million digits, left",
       [](auto& d) { d.SetCaption(std::string(999'990, '0') + "1234567890"); },
       [](auto& d) { d.SetCaption(std::string(14, '0')); }},
      {"a million digits, right",
       [](auto& d) {
         d.Style()->SetAlignment(taRightJustify);
         d.SetCaption(std::string(999'990, '0') + "1234567890");
       },
       [](auto& d) {
         d.Style()->SetAlignment(taRightJustify);
         d.SetCaption("000001234567890");
       }},
      {"two billion cells on one spot",
       [](auto& d) {
         // A space of -25 cancels the cell's width and gives a pitch of 0. The last cell holds the
         // "7" and covers the blanks beneath it.
         d.FontStyle()->SetFontSpace(-25), d.FontStyle()->SetDigitCount(INT_MAX);
         d.SetCaption("7");
       },
       [](auto& d) { d.SetCaption("7"); }},
  };
  for (const Pair& p : pairs) {
    TGXSegment huge, small;
    for (TGXSegment* s : {&huge, &small}) {
      // The common set-up comes first, so that a pair can still choose its own alignment.
      LeftTop(*s, 345, 57);
      s->FontStyle()->SetFontSize(5);
    }
    p.Huge(huge);
    p.Short(small);
    EXPECT_EQ(Render(huge), Render(small)) << p.What;
  }

  // Cells going left overlap in drawing order.
  TGXSegment back;
  back.resize(150, 60);
  back.Style()->SetAlignment(taLeftJustify);
  back.Style()->Margin()->SetLeft(50);
  back.FontStyle()->SetFontSize(5);
  // The pitch is 25 - 35 = -10. With the margin of 50 and the outline of 1 the cells stand at 51,
  // 41, 31, 21 and 11, and centring puts them at (60 - 50) / 2 = 5.
  back.FontStyle()->SetFontSpace(-35);
  back.SetCaption("12345");
  const QImage img = Render(back);
  TestCanvas want(150, 60);
  want.Image.fill(ColorToPixel(clBtnFace));
  for (int i = 0; i < 5; ++i) back.FontStyle()->DrawChar(want.Canvas, "12345"[i], 51 - 10 * i, 5);
  // The outermost pixel on each side is left out because it holds the outline, which the reference
  // picture lacks.
  EXPECT_EQ(img.copy(1, 1, 148, 58), want.Image.copy(1, 1, 148, 58));

  // A cell of 5,000,000 x 10,000,000 pixels, two billion times on one spot:
  // the canvas shows the middle of the top segment of the "8", over the
  // outline too, as cells are not clipped to the frame.
  TGXSegment giant;
  LeftTop(giant, 345, 57);
  giant.FontStyle()->SetFontSize(1'000'000);
  // The space cancels the width of 5 x 1,000,000, so all cells share one spot. The margins move
  // the view to about column 2,500,000 and row 250,000 of the cell, which is template column 10
  // and row 1, within the top segment.
  giant.FontStyle()->SetFontSpace(-5'000'000);
  giant.FontStyle()->SetDigitCount(INT_MAX);
  giant.FontStyle()->SetFontOnColor(clRed);
  giant.Style()->Margin()->SetLeft(-2'500'000);
  giant.Style()->Margin()->SetTop(-250'000);
  giant.SetCaption("8");
  const QImage g = Render(giant);
  for (QPoint pt : {QPoint(0, 0), QPoint(172, 28), QPoint(344, 56)})
    EXPECT_EQ(PixelToColor(g.pixel(pt)), clRed) << pt.x() << "," << pt.y();

  // Sizes at the integer limits wrap without undefined behaviour.
  for (auto setup : std::vector<std::function<void(TGXSegmentFontStyle&)>>{
           [](auto& f) { f.SetFontSize(INT_MAX); }, [](auto& f) { f.SetFontSize(INT_MIN); },
           [](auto& f) { f.SetFontSpace(INT_MAX), f.SetDigitCount(INT_MAX); },
           [](auto& f) { f.SetFontSpace(INT_MIN), f.SetDigitCount(INT_MAX); },
           [](auto& f) { f.SetFontSize(-3); }}) {
    TGXSegment s;
    s.resize(100, 40);
    s.SetCaption("12");
    setup(*s.FontStyle());
    // Painting to the end is what matters here; the width was known beforehand.
    EXPECT_EQ(Render(s).width(), 100);
  }
}

TEST(Segment, NegativeFontSizeDrawsNoCells) {
  TGXSegment s, blank;
  for (TGXSegment* d : {&s, &blank}) LeftTop(*d, 100, 40);
  // With a negative size the cells have negative width and height and are skipped. The display
  // must then look like one without a caption, which still has its frame and background.
  s.FontStyle()->SetFontSize(-3);
  s.SetCaption("888");
  EXPECT_EQ(Render(s), Render(blank));
}

TEST(Segment, StoredFormsNameTheFontByItsValue) {
  TForm form;
  ReadFormText(
      "object F: TForm\n  object S: TGXSegment\n    FontStyle.Font = GXF_55x74\n"
      "    FontStyle.FontOnColor = clBtnFace\n    Caption = '0042'\n  end\nend\n",
      "seg.form", form);
  auto* s = form.findChild<TGXSegment*>("S");
  // The caption keeps its leading zeros, as it is text and not a number.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->FontStyle()->Font(), GXF_55x74);
  EXPECT_EQ(s->FontStyle()->FontOnColor(), clBtnFace);
  EXPECT_EQ(s->Caption(), "0042");

  TForm bad;
  try {
    ReadFormText(
        "object F: TForm\n  object S: TGXSegment\n    FontStyle.Font = GXF_99x99\n  end\nend\n",
        "bad.form", bad);
    FAIL() << "no error";
  } catch (const EFormError& e) {
    EXPECT_EQ(e.Line(), 3);
    EXPECT_NE(std::string(e.what()).find("GXF_99x99"), std::string::npos) << e.what();
  }
}

namespace {

// A template of 7 x 5 pixels as rows of drawn (#) and see-through (.)
// pixels: a solid column, a clear one, and mixed ones.
constexpr const char* kTemplate[] = {
    "#..#.##", "#.##..#", "#..#.#.", "#.#..##", "#..##.#",
};
// Must match the rows and columns of kTemplate, since they bound its indexes below.
constexpr int kTW = 7, kTH = 5;

// Which cell draws each pixel last, every cell drawn in order; -1 where none
// does.
void DrawOwners(std::vector<std::int64_t>& owners, const TSegmentRowPlacement& p, std::int64_t cell,
                int w, int h) {
  // The left edge wraps in 32 bits, but the loops run in 64 and are cut to the canvas first. A
  // cell billions of pixels wide therefore costs no more than the canvas has pixels.
  const std::int64_t x = SegmentCellLeft(p, cell);
  for (std::int64_t py = std::max<std::int64_t>(p.Top, 0);
       py < std::min<std::int64_t>(p.Top + p.CellHeight, h); ++py)
    for (std::int64_t px = std::max<std::int64_t>(x, 0);
         px < std::min<std::int64_t>(x + p.CellWidth, w); ++px) {
      const int sx = SampleIndex(px - x, p.CellWidth, kTW);
      const int sy = SampleIndex(py - p.Top, p.CellHeight, kTH);
      // A see-through pixel keeps the owner it had, so an earlier cell may show through a later
      // one.
      if (kTemplate[sy][sx] == '#') owners[static_cast<std::size_t>(py * w + px)] = cell;
    }
}

std::vector<TColumnShow> TemplateShows(const TSegmentRowPlacement& p, int h) {
  // Marks the template rows that the canvas can see. A tall cell may show just one of them, and
  // columns are judged by the marked rows alone.
  std::vector<bool> rows(kTH);
  for (std::int64_t y = std::max<std::int64_t>(p.Top, 0);
       y < std::min<std::int64_t>(p.Top + p.CellHeight, h); ++y)
    rows[static_cast<std::size_t>(SampleIndex(y - p.Top, p.CellHeight, kTH))] = true;
  std::vector<TColumnShow> shows;
  for (int x = 0; x < kTW; ++x) {
    bool drawn = false, clear = false;
    for (int y = 0; y < kTH; ++y)
      if (rows[static_cast<std::size_t>(y)]) (kTemplate[y][x] == '#' ? drawn : clear) = true;
    // Column 3 has four drawn pixels and one clear, so it is Mixed when all rows show. If the
    // canvas sees nothing but row 0 it counts as Solid, and a later cell then hides what lies
    // under that column. With no row in view the columns are Clear.
    shows.push_back(!drawn ? TColumnShow::Clear : !clear ? TColumnShow::Solid : TColumnShow::Mixed);
  }
  return shows;
}

}  // namespace

// Cells left out are drawn over or draw nothing: every pixel ends with the
// cell it would have had with every cell drawn, over small cells, cells as
// wide as the canvas and cells billions of pixels wide.
TEST(Segment, VisibleCellsLeaveEveryPixelToItsLastCell) {
  // A small canvas keeps the full drawing of up to 2000 cells per case quick.
  constexpr int w = 13, h = 7;
  // The pitch of 1 << 31 sends the odd cells half a turn away, out of view, while the even ones
  // come back to the first cell's spot.
  std::vector<TSegmentRowPlacement> cases = {
      {0, 0, 30, 4, 3, 5},        {-40, 1, 80, 2, 9, 4}, {-20, -3, 40, 1, 70, 10},
      {-500, -2, 300, 3, 700, 9}, {0, 0, 100, 0, 91, 7}, {5, -3, 400, 1 << 31, 30, 30},
      {-60, 2, 500, -1, 200, 3},
  };
  std::mt19937 rng(5);
  for (int i = 0; i < 80; ++i) {
    // One case in three has cells of 1 to 60 pixels; the others have cells of more than ten
    // billion, wider than the 32-bit range in which the positions wrap.
    const std::int64_t cw = i % 3 == 0 ? rng() % 60 + 1 : std::int64_t{5} * (INT_MAX - rng() % 50);
    // Left may be any 32-bit value and the top lies at 0 to -8. Every fourth row gets a pitch of
    // -4 to 4, so that its cells pile up, and the rest jump about at random.
    cases.push_back({static_cast<int>(rng()), -static_cast<int>(rng() % 9),
                     static_cast<int>(rng() % 2000),
                     i % 4 == 0 ? static_cast<int>(rng() % 9) - 4 : static_cast<int>(rng()), cw,
                     i % 2 == 0 ? cw * 2 : static_cast<std::int64_t>(rng() % 20 + 1)});
  }
  for (const TSegmentRowPlacement& p : cases) {
    std::vector<std::int64_t> want(w * h, -1), got(w * h, -1);
    // This side draws every cell in order and so defines the right owner for each pixel. The other
    // draws the chosen cells alone.
    for (std::int64_t cell = 0; cell < p.Cells; ++cell) DrawOwners(want, p, cell, w, h);
    const auto cells = VisibleSegmentCells(p, w, h, TemplateShows(p, h));
    // The order matters as much as the choice, since a later cell takes over the pixels of an
    // earlier one.
    ASSERT_TRUE(std::is_sorted(cells.begin(), cells.end()));
    for (std::int64_t cell : cells) DrawOwners(got, p, cell, w, h);
    ASSERT_EQ(got, want) << "left " << p.Left << " top " << p.Top << " cells " << p.Cells
                         << " pitch " << p.Pitch << " cell " << p.CellWidth << " x "
                         << p.CellHeight;
  }
}

// The extremes a stored form can give draw a handful of cells, however many
// reach the display, with either template.
TEST(Segment, HugeCellsDrawFewCells) {
  struct Case {
    int FontSize, FontSpace, DigitCount, CaptionLength;
  };
  // The pitches wrap to small drifts. 5 x 2147483646 + 2 comes out as 2^31 - 8, so every second
  // cell lies 16 pixels further left; in the third case each cell lies 6 further left. Huge
  // numbers of cells therefore overlap the display.
  const Case cases[] = {
      {2147483646, 2, 1048576, 10},
      {2147483646, 2, 2147483647, 10},
      {2147483647, 2147483647, 2147483647, 100000},
  };
  for (const Case& c : cases)
    for (TGXSEGFONT font : {GXF_21x40, GXF_55x74})
      for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) {
        TGXSegmentFontStyle style;
        style.SetFont(font);
        style.SetFontSize(c.FontSize);
        TGXMargin margin;
        const TSegmentRowPlacement p =
            PlaceSegmentRow(345, 57, static_cast<std::size_t>(c.CaptionLength), c.FontSize,
                            c.FontSpace, c.DigitCount, font, margin, 1, tlCenter, a);
        // Tells which template columns are solid, clear or mixed in the rows the canvas sees, here
        // 57 rows from p.Top on. Without it, cells hidden under solid columns could not be told
        // from those that show through.
        const auto shows = TGXSegmentFontStylePrivate::Get(&style)->ColumnShows(p.Top, 57);
        // A few dozen at most where the canvas sees see-through and drawn
        // rows of the same template columns; a handful elsewhere.
        EXPECT_LE(VisibleSegmentCells(p, 345, 57, shows).size(), 64u)
            << c.FontSize << " " << c.FontSpace << " " << c.DigitCount;
      }
  TGXSegment segment;
  segment.resize(345, 57);
  segment.FontStyle()->SetFontSize(2147483646);
  segment.FontStyle()->SetDigitCount(2147483647);
  segment.SetCaption("1234567890");
  QImage img(345, 57, QImage::Format_RGB32);
  // The same extremes through a whole display: the test passes if the painting comes to an end.
  segment.PaintTo(img);
}

TEST(SegmentSigns, WhichCaptionsAreTaken) {
  // With signs a caption may hold digits, '-', '.', ':' and spaces in any order, so "--..::  " is
  // taken although it is no number. The empty caption is taken in both modes.
  const struct {
    const char* Caption;
    bool Plain, Signs;
  } cases[] = {
      {"", true, true},
      {"0123", true, true},
      {"-12.5", false, true},
      {"12:30", false, true},
      {" 7", false, true},
      {"1.", false, true},
      {"--..::  ", false, true},
      {"1a", false, false},
      {"+5", false, false},
      {"1,5", false, false},
      {"\xef\xbc\x91", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SegmentCaptionAccepted(c.Caption, false), c.Plain) << c.Caption;
    EXPECT_EQ(SegmentCaptionAccepted(c.Caption, true), c.Signs) << c.Caption;
  }
}

TEST(SegmentSigns, TheCellsARowShows) {
  // A row is the number of blanks in front and the number of caption characters shown. "-12.5" has
  // four cells, as the point is none, so a count of 6 gives two blanks and all five characters,
  // while 3 keeps "-12." with its point.
  const struct {
    const char* Caption;
    int DigitCount;
    TSegmentSignsRow Row;
  } cases[] = {
      {"-12.5", 0, {0, 5}}, {"-12.5", 4, {0, 5}},  // "." is no cell
      {"-12.5", 6, {2, 5}}, {"-12.5", 3, {0, 4}},  // the point stays with its digit
      {"-12.5", 2, {0, 2}}, {"12:30", 5, {0, 5}},  // ":" is a cell
      {"12:30", 3, {0, 3}}, {"1..2", 1, {0, 2}},   // one point follows the cell
      {".5", 1, {0, 2}},    {".5", 3, {2, 2}},    {"", 2, {2, 0}},
  };
  // In "1..2" with one cell the first point follows the "1" and the second is cut off. A leading
  // point takes no cell either, so ".5" fits in one.
  for (const auto& c : cases)
    EXPECT_EQ(SegmentSignsRow(c.Caption, c.DigitCount), c.Row)
        << c.Caption << " / " << c.DigitCount;
}

TEST(SegmentSigns, DigitsArePlacedAsWithoutSigns) {
  TGXMargin margin;
  margin.SetLeft(3);
  margin.SetRight(5);
  margin.SetTop(2);
  for (const TTextLayout layOut : {tlTop, tlCenter, tlBottom})
    for (const TAlignment align : {taLeftJustify, taCenter, taRightJustify})
      for (const int digitCount : {0, 3, 7})
        for (const auto& [size, space] : {std::pair{3, 2}, {5, -7}, {INT_MAX, 3}}) {
          const TSegmentRowPlacement plain = PlaceSegmentRow(300, 80, 5, size, space, digitCount,
                                                             GXF_21x40, margin, 1, layOut, align);
          // The caption has digits alone, so both functions must agree for each layout, padding,
          // overlap and wrapped size tried here.
          const TSegmentRowPlacement signs = PlaceSegmentSignsRow(
              300, 80, "12345", size, space, digitCount, GXF_21x40, margin, 1, layOut, align);
          EXPECT_EQ(signs.Left, plain.Left);
          EXPECT_EQ(signs.Top, plain.Top);
          // In a row with signs, Cells counts just the blanks in front, so this is where the first
          // character stands. In the plain row that is cell 2 for a digit count of 7, and cell 0
          // for 0 and 3.
          EXPECT_EQ(SegmentCellLeft(signs, signs.Cells),
                    SegmentCellLeft(plain, std::max(0, digitCount - 5)));
        }
  // Points and colons are one unit wide: "-1.5" is three cells and a point.
  const TSegmentRowPlacement p =
      PlaceSegmentSignsRow(100, 40, "-1.5", 3, 2, 0, GXF_21x40, margin, 0, tlTop, taRightJustify);
  // Three cells take 17 each, the point 3 and a space of 2, and the space after the last item does
  // not count: 54 in all. Margin.Right takes 5 more, which leaves 41.
  EXPECT_EQ(p.Left, 100 - (3 * 17 + 3 + 2 - 2) - 5);
}

TEST(SegmentSigns, DotsOfPointsAndColons) {
  // A point sits on the bottom, at the height less its size: 30 - 3 = 27. The two dots of a colon
  // lie evenly about the middle: at size 10 in a height of 100 they cover rows 25 to 34 and 65 to
  // 74, with 25 rows free at either end.
  const struct {
    char Ch;
    int Size;
    std::int64_t Height;
    int Count;
    std::int64_t Top0, Top1;
  } cases[] = {
      {'.', 3, 30, 1, 27, 0}, {':', 3, 30, 2, 8, 20},    {':', 3, 21, 2, 5, 13},
      {'.', 5, 35, 1, 30, 0}, {':', 10, 100, 2, 25, 65}, {'7', 3, 30, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const TSegmentDots d = SegmentSignDots(c.Ch, c.Size, c.Height);
    EXPECT_EQ(d.Count, c.Count) << c.Ch;
    EXPECT_EQ(d.Size, c.Size);
    // Top is compared just for the dots that exist; a digit has none.
    if (d.Count > 0) {
      EXPECT_EQ(d.Top[0], c.Top0) << c.Ch << c.Height;
    }
    if (d.Count > 1) {
      EXPECT_EQ(d.Top[1], c.Top1) << c.Ch << c.Height;
    }
  }
  EXPECT_EQ(SegmentItemWidth('.', 4), 4);
  EXPECT_EQ(SegmentItemWidth(':', 4), 4);
  EXPECT_EQ(SegmentItemWidth('-', 4), 20);
  // The width is worked out in 64 bits, as five units of INT_MAX do not fit an int.
  EXPECT_EQ(SegmentItemWidth('8', INT_MAX), 5 * std::int64_t{INT_MAX});
}

TEST(SegmentSigns, SignsAndSeparatorsInBothTemplates) {
  // FontSize 3, FontSpace 2, at the top left inside the outline: cells of
  // 15 pixels, 17 apart; points and colons 3 wide, 5 apart from what follows.
  struct Item {
    // X counts from inside the outline, so pixels are looked up one further right. In "-12.5" the
    // point follows three cells at 3 x 17 = 51, and the "5" comes after its 3 pixels and a space
    // of 2, at 56.
    char Ch;
    int X;
  };
  const struct {
    const char* Caption;
    std::vector<Item> Items;
  } cases[] = {
      {"-12.5", {{'-', 0}, {'1', 17}, {'2', 34}, {'.', 51}, {'5', 56}}},
      {"12:30", {{'1', 0}, {'2', 17}, {':', 34}, {'3', 39}, {'0', 56}}},
      {" 7", {{' ', 0}, {'7', 17}}},
  };
  for (const TGXSEGFONT font : {GXF_21x40, GXF_55x74})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Caption) + (font == GXF_21x40 ? " 21x40" : " 55x74"));
      TGXSegment s;
      LeftTop(s, 90, 40);
      s.FontStyle()->SetFont(font);
      s.FontStyle()->SetFontOnColor(clRed);
      s.SetSigns(true);
      s.SetCaption(c.Caption);
      ASSERT_EQ(s.Caption(), c.Caption);
      const QImage img = Render(s);
      // Taken near the lower right corner, inside the outline and clear of the row, as the colour
      // that gaps must show.
      const TColor face = PixelToColor(img.pixel(88, 38));  // the background
      const int h = SegmentUnitHeight(font) * 3;
      for (const Item& item : c.Items) {
        SCOPED_TRACE(std::string(1, item.Ch));
        if (item.Ch == '.' || item.Ch == ':') {
          // Points and colons are tested pixel by pixel: their slot may hold the lit colour or the
          // background, so unlike a cell it shows nothing in the off colour.
          const TSegmentDots dots = SegmentSignDots(item.Ch, 3, h);
          int lit = 0;
          for (int y = 1; y <= h; ++y)
            for (int x = item.X + 1; x < item.X + 4; ++x) {
              const TColor px = PixelToColor(img.pixel(x, y));
              EXPECT_TRUE(px == clRed || px == face);
              lit += px == clRed;
            }
          // Each dot is a square of 3 x 3 pixels.
          EXPECT_EQ(lit, 9 * dots.Count);
          for (int i = 0; i < dots.Count; ++i)
            EXPECT_EQ(PixelToColor(img.pixel(item.X + 2, static_cast<int>(dots.Top[i]) + 2)),
                      clRed);
          continue;
        }
        TestCanvas cell(15, h);
        cell.Image.fill(ColorToPixel(face));
        // The minus sign has a glyph number of its own; the other characters get theirs from
        // SegmentGlyphIndex.
        const int glyph = item.Ch == '-' ? kMinusGlyph : SegmentGlyphIndex(item.Ch);
        s.FontStyle()->DrawGlyph(cell.Canvas, glyph, 0, 0);
        EXPECT_EQ(img.copy(item.X + 1, 1, 15, h), cell.Image);
        // the minus sign lights the middle segment alone
        if (item.Ch == '-') {
          // Column 8 is the middle of the 15 pixels that start at 1. The minus is the first item
          // of its caption, so the fixed column fits.
          EXPECT_EQ(PixelToColor(img.pixel(8, 1 + h / 2)), clRed);
          EXPECT_EQ(PixelToColor(img.pixel(8, 1)), clGray);
        }
      }
      // nothing after the last item
      const Item& last = c.Items.back();
      // The end of the last item, one for the outline plus its place and width. The loop stops
      // before column 89, where the outline is.
      const int end = 1 + last.X + (last.Ch == '.' || last.Ch == ':' ? 3 : 15);
      for (int x = end; x < 89; ++x) EXPECT_EQ(PixelToColor(img.pixel(x, h / 2)), face) << x;
    }
  // A blank and a 7 are what DigitCount 2 makes of "7" without signs.
  TGXSegment blank, padded;
  for (TGXSegment* s : {&blank, &padded}) LeftTop(*s, 60, 40);
  // A typed space and a padding blank must look alike and take the same room, hence the size hints
  // too.
  blank.SetSigns(true);
  blank.SetCaption(" 7");
  padded.FontStyle()->SetDigitCount(2);
  padded.SetCaption("7");
  EXPECT_EQ(Render(blank), Render(padded));
  EXPECT_EQ(blank.sizeHint(), padded.sizeHint());
}

TEST(SegmentSigns, RefusedWithoutTheOptionByEveryRoute) {
  TGXSegment s;
  int changes = 0;
  s.SetOnChange([&](TObject*) { ++changes; });
  // Changes counts the OnChange calls of a step. Switching signs off clears a caption that needs
  // them, which is one change; "42" is valid in both modes and survives switching on and off.
  struct Step {
    const char* What;
    std::function<void(TGXSegment&)> Do;
    const char* Caption;
    int Changes;
  } steps[] = {
      {"a sign, off", [](auto& d) { d.SetCaption("-12.5"); }, "", 0},
      {"Qt's caption, off", [](auto& d) { d.setCaption("12:30"); }, "", 0},
      {"typed '-', off", [](auto& d) { SendMessage(d, WM_CHAR, '-'); }, "", 0},
      {"typed digit", [](auto& d) { SendMessage(d, WM_CHAR, '1'); }, "1", 1},
      {"switched on", [](auto& d) { d.SetSigns(true); }, "1", 0},
      {"typed ':'", [](auto& d) { SendMessage(d, WM_CHAR, ':'); }, "1:", 1},
      {"typed '+'", [](auto& d) { SendMessage(d, WM_CHAR, '+'); }, "1:", 0},
      {"Qt's caption, on", [](auto& d) { d.setCaption("12:30"); }, "12:30", 1},
      {"a letter, on", [](auto& d) { d.SetCaption("12a"); }, "12:30", 0},
      {"switched off", [](auto& d) { d.setSigns(false); }, "", 1},
      {"digits, off", [](auto& d) { d.SetCaption("42"); }, "42", 1},
      {"on and off",
       [](auto& d) {
         d.SetSigns(true);
         d.SetSigns(false);
       },
       "42", 0},
  };
  QSignalSpy signs(&s, &TGXSegment::signsChanged);
  int expected = 0;
  for (const Step& step : steps) {
    step.Do(s);
    expected += step.Changes;
    EXPECT_EQ(s.Caption(), step.Caption) << step.What;
    EXPECT_EQ(changes, expected) << step.What;
  }
  // Signs went on and off twice over the table.
  EXPECT_EQ(signs.size(), 4);
}

TEST(SegmentSigns, StoredFormsTakeTheCaptionWhateverTheOrder) {
  // Each caption is taken or refused as the setter would, under the form's
  // final Signs: a refused one keeps what came before it.
  const struct {
    // While a form loads, captions wait until the final Signs is known. In the last body "12" and
    // "-1" are both taken because Signs ends as True, and "x" is refused, which leaves "-1" and
    // one overflow.
    const char* Body;
    const char* Caption;
    int Overflows;
  } cases[] = {
      {"    Signs = True\n    Caption = '12:30'\n", "12:30", 0},
      {"    Caption = '-12.5'\n    Signs = True\n", "-12.5", 0},
      {"    Caption = '-12.5'\n", "", 1},  // refused without the option, as ever
      {"    Caption = '-12.5'\n    Signs = False\n", "", 1},
      {"    Caption = '125'\n", "125", 0},
      {"    Caption = '4711'\n    Caption = '47x1'\n", "4711", 1},
      {"    Caption = '176136'\n    Caption = '1761.36'\n", "176136", 1},
      {"    Caption = '176136'\n    Caption = '1761.36'\n    Signs = True\n", "1761.36", 0},
      {"    Signs = True\n    Caption = '1:2'\n    Caption = '1a'\n    Signs = False\n", "", 2},
      {"    Caption = '12'\n    Caption = '-1'\n    Caption = '34'\n", "34", 1},
      {"    Caption = '12'\n    Caption = '-1'\n    Signs = True\n    Caption = 'x'\n", "-1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Body);
    TForm form;
    ReadFormText(std::string("object F: TForm\n  object S: TGXSegment\n") + c.Body + "  end\nend\n",
                 "signs.form", form);
    auto* s = form.findChild<TGXSegment*>("S");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Caption(), c.Caption);
    {
      // The same values as the reader sets them, with overflow() watched.
      TGXSegment loaded;
      QSignalSpy overflows(&loaded, &TGXSegment::overflow);
      // Stands in for the form reader, which gives no chance to attach the spy before the values
      // are set.
      loaded.BeginLoading();
      for (const QString& line : QString::fromLatin1(c.Body).split('\n', Qt::SkipEmptyParts)) {
        // Each line is split into name and value. Captions keep their quotes in the text, and
        // these are cut off before the setter is called.
        const QStringList parts = line.trimmed().split(" = ");
        if (parts[0] == "Signs")
          loaded.SetSigns(parts[1] == "True");
        else
          loaded.SetCaption(parts[1].mid(1, parts[1].size() - 2).toStdString());
      }
      // At this point even "47x1" has not been judged. The refusals are reported by EndLoading.
      EXPECT_TRUE(overflows.isEmpty()) << "nothing is refused before the form's values are in";
      loaded.EndLoading();
      EXPECT_EQ(loaded.Caption(), c.Caption);
      EXPECT_EQ(overflows.size(), c.Overflows);
    }
    const std::string written = WriteFormText(form, "F");
    // Signs is written when it is True and left out otherwise: either the first mention is "Signs
    // = True" or there is none.
    EXPECT_EQ(written.find("Signs"), s->Signs() ? written.find("Signs = True") : std::string::npos);
    TForm again;
    ReadFormText(written, "written.form", again);
    EXPECT_EQ(again.findChild<TGXSegment*>("S")->Caption(), c.Caption);
    // Writing what was read back must give the same text again, so saving a form twice does not
    // change it.
    EXPECT_EQ(WriteFormText(again, "F"), written);
  }
}

TEST(SegmentFit, LargestFontSizeThatFits) {
  // The row is given as wide cells and narrow slots. "12:30" is {4, 1}, or 4 x 5 + 1 = 21 units
  // with four gaps of 2: (400 - 8) / 21 gives 18, less than the 20 that the height allows.
  const struct {
    I64 Width, Height;
    TSegmentRowCells Row;
    int Space;
    TGXSEGFONT Font;
    int Size;
  } cases[] = {
      {400, 200, {2, 0}, 2, GXF_21x40, 20},  // the height decides: 10 units of 20
      {100, 200, {2, 0}, 2, GXF_21x40, 9},   // the width: 2 x 5 x 9 + 2 = 92 <= 100
      {92, 200, {2, 0}, 2, GXF_21x40, 9},    // exactly
      {91, 200, {2, 0}, 2, GXF_21x40, 8},
      {400, 200, {4, 1}, 2, GXF_21x40, 18},  // "12:30": 21 units, 4 gaps
      {400, 200, {2, 0}, 2, GXF_55x74, 28},  // 7 units high
      {400, 200, {0, 0}, 2, GXF_21x40, 20},  // nothing across: the height alone
      {5, 200, {2, 0}, 2, GXF_21x40, 0},     // not even size 1
      {400, 9, {2, 0}, 2, GXF_21x40, 0},
      {-10, -10, {2, 0}, 2, GXF_21x40, 0},
      {400, 200, {2, 0}, -50, GXF_21x40, 20},  // overlapping cells fit more easily
      {I64{1} << 40, I64{1} << 40, {2147483647, 0}, 2147483647, GXF_21x40, 0},
      {I64{1} << 40, I64{1} << 40, {1, 0}, 0, GXF_21x40, 2147483647},
  };
  // The last two rows test the limits. The gaps alone, about 2^62 pixels, still fit 64 bits and
  // leave no room, and a result above the int range is held at 2147483647.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    EXPECT_EQ(FittingFontSize(c.Width, c.Height, c.Row, c.Space, c.Font), c.Size);
  }
  EXPECT_EQ(SegmentRowCells("42", 6, false), (TSegmentRowCells{6, 0}));
  // The fit counts all seven digits although the count is 6: the larger of the two numbers
  // decides.
  EXPECT_EQ(SegmentRowCells("1234567", 6, false), (TSegmentRowCells{7, 0}));
  EXPECT_EQ(SegmentRowCells("12:30", 0, true), (TSegmentRowCells{4, 1}));
}

// Off, FontSize stays what it was set to; on, the digits fill the room the
// display has, again after every resize and change of what decides it, and
// the minimum size hint is the room of the smallest readable size.
TEST(SegmentFit, DigitsFillTheDisplayAndFollowItsSize) {
  TGXSegment s;
  s.resize(400, 200);
  s.show();  // resize events reach a widget that shows
  s.setDigitCount(2);
  s.SetCaption("88");
  EXPECT_EQ(s.FontStyle()->FontSize(), 3);
  // The spy takes the signal by its text form, and the option is set by its lower-case property
  // name, as Qt code and Designer would.
  QSignalSpy told(&s, SIGNAL(fitDigitsChanged(bool)));
  ASSERT_TRUE(s.setProperty("fitDigits", true));
  EXPECT_EQ(told.count(), 1);
  const int big = s.FontStyle()->FontSize();
  EXPECT_GT(big, 10);

  // The lit segments of "88" span most of the display's height (two digits
  // are narrower than it is wide).
  s.FontStyle()->SetFontOnColor(clRed);
  const QImage img = Render(s);
  // Starts as a null rectangle, and each lit pixel widens it to the bounding box of all of them.
  QRect lit;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (At(img, x, y) == clRed) lit |= QRect(x, y, 1, 1);
  EXPECT_GT(lit.height(), 200 * 8 / 10);
  EXPECT_GT(lit.width(), 400 * 4 / 10);

  // Inside the outline 148 x 98 pixels remain. The height allows 9 for "88"; the four digits below
  // need 20 units and three gaps of 2, so (148 - 6) / 20 brings the size down to 7.
  s.resize(150, 100);
  const int smaller = s.FontStyle()->FontSize();
  EXPECT_LT(smaller, big);
  s.SetCaption("8888");  // more cells than DigitCount: they must fit too
  EXPECT_LT(s.FontStyle()->FontSize(), smaller);
  s.FontStyle()->SetFontSize(50);  // set by hand, the fit takes over again
  EXPECT_LT(s.FontStyle()->FontSize(), smaller);

  // At its minimum size hint the display fits the smallest readable size.
  s.resize(s.minimumSizeHint());
  EXPECT_EQ(s.FontStyle()->FontSize(), kFitMinimumFontSize);
  EXPECT_LE(s.minimumSizeHint().width(), s.sizeHint().width());

  // Switching the fit off keeps the size it reached last and does not bring back the earlier 3.
  // The resize that follows must then leave it alone.
  s.SetFitDigits(false);
  s.resize(400, 200);
  EXPECT_EQ(s.FontStyle()->FontSize(), kFitMinimumFontSize);
}

TEST(SegmentFit, StoredFormsKeepTheOptionAndLeaveItOutWhenOff) {
  // The option comes before the size, after it and not at all, so a fit made too early against the
  // default size would show in one of them.
  for (const char* body : {"    FitDigits = True\n    Width = 300\n    Height = 120\n",
                           "    Width = 300\n    Height = 120\n    FitDigits = True\n",
                           "    Width = 300\n    Height = 120\n"}) {
    SCOPED_TRACE(body);
    TForm form;
    ReadFormText(std::string("object F: TForm\n  object S: TGXSegment\n") + body +
                     "    Caption = '42'\n  end\nend\n",
                 "fit.form", form);
    auto* s = form.findChild<TGXSegment*>("S");
    ASSERT_NE(s, nullptr);
    // The expectation is read from the body itself, so a new body needs no extra column.
    const bool fit = std::string(body).find("FitDigits") != std::string::npos;
    EXPECT_EQ(s->FitDigits(), fit);
    // Applied once the form's values are in, whatever their order.
    if (fit)
      EXPECT_GT(s->FontStyle()->FontSize(), 3);
    else
      EXPECT_EQ(s->FontStyle()->FontSize(), 3);
    const std::string written = WriteFormText(form, "F");
    EXPECT_EQ(written.find("FitDigits") != std::string::npos, fit);
    TForm again;
    ReadFormText(written, "written.form", again);
    // The fitted font size must not upset this: reading the written form and writing it again
    // gives the same text.
    EXPECT_EQ(WriteFormText(again, "F"), written);
  }
}

// A display that fits its digits, beside a fixed widget in a vertical and
// a horizontal layout, in a window resized across sizes: at each, its
// FontSize is the largest whose row fits inside its frame and margins, and
// its cells lie whole inside it (as many segment pixels as a display of the
// same FontSize with room to spare).
TEST(Segment, ALayoutIsAskedAgainOnlyWhenTheHintsMayChange) {
  // Counts the requests to lay the window out again.
  struct TRequests : QObject {
    int Count = 0;
    // Returns false so that the window still gets its events and really lays itself out; the
    // filter just counts.
    bool eventFilter(QObject*, QEvent* e) override {
      Count += e->type() == QEvent::LayoutRequest;
      return false;
    }
  };
  const auto none = [](TGXSegment&) {};
  // Before prepares the display, and its own requests are not counted. The steps share one
  // display, so the digit count of 6 set in the fourth still holds for the last two.
  struct Step {
    const char* What;
    std::function<void(TGXSegment&)> Before, Do;
    bool Asks;
  } steps[] = {
      {"a reading as long", none, [](auto& s) { s.SetCaption("4321"); }, false},
      {"a reading longer", none, [](auto& s) { s.SetCaption("54321"); }, true},
      {"a digit typed", none, [](auto& s) { SendMessage(s, WM_CHAR, '0'); }, true},
      {"with a count, a reading shorter", [](auto& s) { s.FontStyle()->SetDigitCount(6); },
       [](auto& s) { s.SetCaption("12"); }, false},
      {"signs, a point for a colon", [](auto& s) { s.SetSigns(true), s.SetCaption("1.5"); },
       [](auto& s) { s.SetCaption("1:5"); }, true},
      {"signs, another digit", none, [](auto& s) { s.SetCaption("1:6"); }, false},
  };
  QWidget window;
  // A point is no cell but a colon is, so from "1.5" to "1:5" at a count of 6 one padding blank
  // goes and the row gets narrower. A new digit in the same place changes no width.
  auto* layout = new QHBoxLayout(&window);
  auto* s = new TGXSegment;
  s->SetCaption("1234");
  layout->addWidget(s);
  window.show();
  QCoreApplication::processEvents();
  TRequests requests;
  window.installEventFilter(&requests);
  for (const Step& step : steps) {
    step.Before(*s);
    // Requests are posted and may lead to more of them, so the queue is emptied several times
    // before counting starts.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    requests.Count = 0;
    step.Do(*s);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.Count > 0, step.Asks) << step.What;
  }
}

TEST(Segment, AnUnstyledDisplayPaintsAndSizesWithoutStyleObjectsOfItsOwn) {
  for (const bool signs : {false, true}) {
    TGXSegment plain, made;
    for (TGXSegment* s : {&plain, &made}) {
      s->resize(90, 34);
      s->SetSigns(signs);
      s->SetCaption(signs ? "-1.5" : "1234");
    }
    // Reading a getter makes the object behind it. This display gets them all with their default
    // values, and its looks and sizes must not differ from the one without.
    made.Color(), made.Outline(), made.Style()->Margin(), made.Bevel();
    EXPECT_EQ(plain.sizeHint(), made.sizeHint()) << signs;
    EXPECT_EQ(plain.minimumSizeHint(), made.minimumSizeHint()) << signs;
    EXPECT_EQ(Render(plain), Render(made)) << signs;
    // Changing the caption after painting must not make the style objects either.
    plain.SetCaption(signs ? "-2.5" : "1235");
    const TGXSegmentPrivate& d = *TGXSegmentPrivate::Get(&plain);
    // Peek looks without making the object; the ordinary getter would create what the test says is
    // absent.
    EXPECT_EQ(d.FColor.Peek(), nullptr);
    EXPECT_EQ(d.FOutline.Peek(), nullptr);
    EXPECT_EQ(d.FStyle.Peek(), nullptr);
    EXPECT_EQ(d.FBevel.Peek(), nullptr);
  }
  // A style made without its margin keeps it unmade.
  TGXSegment s;
  s.resize(90, 34);
  s.Style()->SetAlignment(taLeftJustify);
  Render(s);
  EXPECT_FALSE(TGXSegmentPrivate::Get(&s)->FStyle.Peek()->HasMargin());
}

TEST(SegmentFit, InALayoutTheLargestSizeThatFitsAtEverySize) {
  // Both colours differ from the background and the outline, so segment pixels can be counted by
  // colour alone.
  constexpr TColor on = clRed, off = 0x00C0C000;
  const auto look = [](TGXSegment& s) {
    s.SetSigns(true);
    s.SetCaption("-12:30");  // five cells and the colon's narrow slot
    s.FontStyle()->SetFontSpace(3);
    s.FontStyle()->SetFontOnColor(on);
    s.FontStyle()->SetFontOffColor(off);
    s.Outline()->SetWidth(2);
    s.Style()->Margin()->SetLeft(4);
    s.Style()->Margin()->SetRight(6);
    s.Style()->Margin()->SetTop(3);
  };
  const auto segmentPixels = [](TGXSegment& s, QSize size) {
    // Counts lit and unlit segment pixels together, which gives the area of the whole row whatever
    // the digits are.
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    s.PaintTo(img);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const TColor c = PixelToColor(img.pixel(x, y));
        n += c == on || c == off;
      }
    return n;
  };
  // The row of "-12:30" at FontSize f: 5 cells of 5 units and a slot of 1,
  // 5 spaces of 3 between the six; 10 units high in this template.
  const auto rowWidth = [](I64 f) { return f * (5 * 5 + 1) + 3 * 5; };
  const auto rowHeight = [](I64 f) { return f * 10; };
  for (const bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    QWidget window;
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(&window))
                                  : static_cast<QBoxLayout*>(new QHBoxLayout(&window));
    auto* fixed = new QWidget;
    fixed->setFixedSize(60, 40);
    layout->addWidget(fixed);
    auto* s = new TGXSegment;
    look(*s);
    s->SetFitDigits(true);
    layout->addWidget(s, 1);
    window.show();
    std::set<int> sizesSeen;
    for (const QSize size : {QSize(200, 120), QSize(420, 90), QSize(640, 300), QSize(130, 260),
                             QSize(900, 140), QSize(60, 60)}) {
      SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
      window.resize(size);
      // Lays the window out at once, so the display has its new size before it is read.
      layout->activate();
      ASSERT_EQ(s->size(), s->geometry().size());
      const int f = s->FontStyle()->FontSize();
      sizesSeen.insert(f);
      // The outline of 2 counts on both sides and the left and right margins once each. Vertically
      // the top margin of 3 is taken off at both ends, as the row is centred.
      const I64 width = s->width() - 2 * 2 - 4 - 6, height = s->height() - 2 * (2 + 3);
      EXPECT_LE(rowWidth(f), width);
      EXPECT_LE(rowHeight(f), height);
      // One size larger must break at least one limit, or the fit stopped too early.
      EXPECT_TRUE(rowWidth(f + 1) > width || rowHeight(f + 1) > height) << "FontSize " << f;

      TGXSegment roomy;
      look(roomy);
      roomy.FontStyle()->SetFontSize(f);
      // With 200 pixels more each way nothing is cut off. An equal count means that the fitted
      // display shows its cells whole.
      roomy.resize(s->size() + QSize(200, 200));
      EXPECT_EQ(segmentPixels(*s, s->size()), segmentPixels(roomy, roomy.size()));
    }
    // Guards against a display that keeps one font size throughout, which could pass the checks
    // above at some window sizes.
    EXPECT_GE(sizesSeen.size(), 4u) << "the sizes should call for different FontSizes";
  }
}

// The slots a QLCDNumber user reaches for, and overflow() for every refusal.
TEST(Segment, DisplaySlotsAndOverflowAsADigitDisplay) {
  TGXSegment s;
  s.setDigitCount(6);
  QSignalSpy overflows(&s, &TGXSegment::overflow);
  QSignalSpy captions(&s, &TGXSegment::captionChanged);
  // Overflows is the running total and not the count of one step. It rises when a value is
  // refused, and a refusal leaves the old caption in place.
  const struct {
    const char* What;
    std::function<void(TGXSegment&)> Do;
    const char* Caption;
    int Overflows;
  } steps[] = {
      {"an int", [](auto& d) { d.display(4711); }, "4711", 0},
      {"a negative int without signs", [](auto& d) { d.display(-5); }, "4711", 1},
      {"a double without signs", [](auto& d) { d.display(1.5); }, "4711", 2},
      {"a text", [](auto& d) { d.display(QStringLiteral("0042")); }, "0042", 2},
      {"a refused text", [](auto& d) { d.display(QStringLiteral("12a")); }, "0042", 3},
      {"typed refused", [](auto& d) { SendMessage(d, WM_CHAR, 'x'); }, "0042", 4},
      {"signs on", [](auto& d) { d.setSigns(true); }, "0042", 4},
      {"a negative int", [](auto& d) { d.display(-5); }, "-5", 4},
      {"a double", [](auto& d) { d.display(-1761.36); }, "-1761.36", 4},
      {"a double of many digits", [](auto& d) { d.display(3.14159265); }, "3.14159", 4},
      {"a double with an exponent", [](auto& d) { d.display(1e300); }, "3.14159", 5},
      {"not a number", [](auto& d) { d.display(std::nan("")); }, "3.14159", 6},
      {"the same caption again", [](auto& d) { d.display(QStringLiteral("3.14159")); }, "3.14159",
       6},
  };
  // Doubles are written with six significant digits, so 3.14159265 becomes "3.14159". The exponent
  // of 1e300 and the text for a NaN hold letters and are refused. "-1761.36" needs seven cells
  // against a count of 6 and is still no overflow.
  for (const auto& step : steps) {
    step.Do(s);
    EXPECT_EQ(s.Caption(), step.Caption) << step.What;
    EXPECT_EQ(overflows.size(), step.Overflows) << step.What;
  }
  // The captions that were taken are "4711", "0042", "-5", "-1761.36" and "3.14159". Refusals, the
  // Signs switch and the repeated text send no signal.
  EXPECT_EQ(captions.size(), 5);
}
