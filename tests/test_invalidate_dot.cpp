// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// What the dot label asks to be repainted when its caption changes or its
// row scrolls: the cells whose dots change, checked against a whole paint,
// and the rectangles themselves, worked out from the row's layout.
#include "Invalidate.h"
#include "Pixels.h"
#include "controls/GXDotLabel.h"
#include "controls/GXDotLabel_p.h"

#include <gtest/gtest.h>
#include <QRegion>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace gx;

namespace {

constexpr double kRatios[] = {1, 1.5, 2};

// A look given to a label before its first caption.
using TSetup = std::function<void(TGXDotLabel&)>;

TSetup Aligned(TAlignment alignment) {
  return [alignment](TGXDotLabel& l) { l.Style()->SetAlignment(alignment); };
}

void Framed(TGXDotLabel& l) {
  l.Bevel()->SetWidth(2);
  l.Bevel()->SetOuter(bvRaised);
  l.Bevel()->SetInner(bvLowered);
  l.Bevel()->SetBorderWidth(1);
  l.Color()->SetStartColor(clNavy);
  l.Color()->SetEndColor(clTeal);
  l.Color()->SetVertical(true);
}

void LargeDots(TGXDotLabel& l) {
  l.Dot()->SetFontSize(2);
  l.Dot()->SetPixelSpace(0);
  l.Dot()->SetFontSpace(3);
}

void Scrolling(TGXDotLabel& l) { l.SetScrollInterval(50); }

struct TChange {
  const char* What;
  TSetup Setup;
  const char* From;
  const char* To;
  // How many neighbouring cells the request may cover at most, the gaps
  // between them included; -1 for no bound.
  int Cells;
};

// The pixels of `cells` neighbouring cells of a label's look and the gaps
// between them.
long long CellsArea(TGXDotLabel& label, int cells) {
  if (cells <= 0) return 0;
  const TGXDot& dot = *label.Dot();
  const long long pitch = dot.CharPixelWidth() + dot.FontSpace();
  return (cells * pitch - dot.FontSpace()) * dot.CharPixelHeight();
}

std::unique_ptr<TGXDotLabel> Made(const TChange& c, int width = 100, int height = 28) {
  auto label = std::make_unique<TGXDotLabel>();
  label->resize(width, height);
  if (c.Setup) c.Setup(*label);
  label->SetCaption(c.From);
  return label;
}

}  // namespace

// Each change, at each ratio: the picture before with only what was asked
// for painted again is the whole picture after, and the request covers no
// more cells than changed.
TEST(InvalidateDot, CaptionChangesRepaintTheirCells) {
  const TChange changes[] = {
      {"one character", {}, "123456", "123956", 1},
      {"every character", {}, "123456", "654321", 6},
      {"the first and the last", {}, "123456", "023450", 6},
      {"same dots: a character the font lacks and a space", {}, "12\x7f", "12 ", 0},
      {"another character with the same dots", {}, "1\xC3\xA9", "1\xE2\x82\xAC", 0},
      {"longer, centred: the row moves", {}, "1234", "12345", -1},
      {"shorter, centred", {}, "12345", "123", -1},
      {"to empty", {}, "123", "", -1},
      {"from empty", {}, "", "42", -1},
      {"longer, left-aligned: the new cells", Aligned(taLeftJustify), "12", "1234", 2},
      {"shorter, left-aligned: the cells that go", Aligned(taLeftJustify), "1234", "1", 3},
      {"one character, right-aligned", Aligned(taRightJustify), "98765", "98705", 1},
      {"longer, right-aligned", Aligned(taRightJustify), "987", "9876", -1},
      {"digit count: the caption grows inside its cells",
       [](TGXDotLabel& l) { l.Dot()->SetDigitCount(6), l.Dot()->SetDigitChar('0'); }, "12", "123",
       3},
      {"digit count wider than the control",
       [](TGXDotLabel& l) {
         l.Dot()->SetDigitCount(40);
         l.Style()->SetAlignment(taRightJustify);
       },
       "1", "2", 1},
      {"cut at the control's edge",
       [](TGXDotLabel& l) {
         l.Style()->SetAlignment(taLeftJustify);
         l.Style()->Margin()->SetLeft(5);
       },
       "123456789012", "123456789112", 1},
      {"with a frame and a gradient", Framed, "123456", "124456", 1},
      {"large touching dots", LargeDots, "1234", "1294", 1},
      {"transparent",
       [](TGXDotLabel& l) {
         l.SetTransparent(true);
         l.Style()->SetLayOut(tlTop);
       },
       "123456", "023456", 1},
      {"scrolling on, the row fits", Scrolling, "123456", "123457", 1},
      {"scrolling: one character", Scrolling, "SCROLLING 1", "SCROLLING 2", 1},
      {"scrolling: another length", Scrolling, "SCROLLING 1", "SCROLLING 12", -1},
      {"scrolling starts", Scrolling, "123", "SCROLLING ON", -1},
      {"scrolling stops", Scrolling, "SCROLLING ON", "123", -1},
      {"wrapping positions: the whole control",
       [](TGXDotLabel& l) { l.Dot()->SetFontSpace(INT_MAX - 8), l.Dot()->SetDigitCount(1000); },
       "12", "13", -1},
  };
  for (const TChange& c : changes) {
    for (const double ratio : kRatios) {
      const auto label = Made(c);
      const QRegion asked = ExpectRepaintOfChange(
          *label, [&] { label->SetCaption(c.To); }, ratio, c.What);
      if (c.Cells >= 0) {
        EXPECT_LE(AreaOf(asked), CellsArea(*label, c.Cells)) << c.What << " at ratio " << ratio;
      }
    }
  }
}

// A scrolling row repaints what changed after it moved, too.
TEST(InvalidateDot, ChangesOfAScrollingRowAfterStepsRepaintTheirCells) {
  for (const int steps : {1, 5, 13, 40}) {
    for (const double ratio : kRatios) {
      const TChange c{"scrolled", Scrolling, "TICKER 0001", "TICKER 0002", 1};
      const auto label = Made(c, 70, 20);
      for (int i = 0; i < steps; ++i) label->ScrollStep();
      const std::string what = "after " + std::to_string(steps) + " steps";
      const QRegion asked = ExpectRepaintOfChange(
          *label, [&] { label->SetCaption(c.To); }, ratio, what);
      // The changed cell shows once, perhaps cut in two at the window.
      EXPECT_LE(AreaOf(asked), CellsArea(*label, 1)) << what;
    }
  }
}

// A step repaints the content's rows of dots, not the frame.
TEST(InvalidateDot, AScrollStepRepaintsTheRowsOfDots) {
  const TSetup looks[] = {Scrolling, [](TGXDotLabel& l) { Scrolling(l), Framed(l); },
                          [](TGXDotLabel& l) {
                            Scrolling(l), LargeDots(l);
                            l.Style()->Margin()->SetLeft(4);
                            l.Style()->Margin()->SetRight(3);
                          }};
  int look = 0;
  for (const TSetup& setup : looks) {
    for (const double ratio : kRatios) {
      const TChange c{"step", setup, "A SCROLLING SIGN", "", -1};
      const auto label = Made(c, 70, 30);
      ASSERT_TRUE(label->Scrolls());
      for (int step = 0; step < 3; ++step) {
        const std::string what = "look " + std::to_string(look) + ", step " + std::to_string(step);
        const QRegion asked = ExpectRepaintOfChange(
            *label, [&] { label->ScrollStep(); }, ratio, what);
        const TDotScrollRow row = TGXDotLabelPrivate::Get(label.get())->ScrollRow();
        EXPECT_EQ(asked.boundingRect().left(), row.WindowLeft) << what;
        EXPECT_EQ(asked.boundingRect().right() + 1, row.WindowRight) << what;
        EXPECT_EQ(asked.boundingRect().height(), label->Dot()->CharPixelHeight()) << what;
      }
    }
    ++look;
  }
}

// The label asks for what the layout gives, and for nothing when the
// caption stays.
TEST(InvalidateDot, TheLabelAsksForTheLayoutsRectangle) {
  TGXDotLabel label;
  label.resize(100, 28);
  label.SetCaption("123456");
  RecordInvalidated(label);
  label.SetCaption("123456");
  EXPECT_TRUE(Invalidated(label).isEmpty());
  label.SetCaption("123956");
  // Six cells 10 pixels apart, 9 x 13 each, centred: the row starts at 20
  // and 7; the fourth cell changed.
  EXPECT_EQ(Invalidated(label), QRegion(50, 7, 9, 13));
}

namespace {

TDotRowPlacement Placed(const TGXDot& dot, int width, std::size_t cells, TAlignment alignment) {
  return PlaceDotRow(width, 28, cells, dot, TGXMargin(), 1, tlCenter, alignment);
}

}  // namespace

TEST(InvalidateDot, RectanglesOfCaptionChanges) {
  TGXDot dot;  // dots of 1, 1 apart, cells 10 apart, 9 x 13 each
  TGXDot padded;
  padded.SetDigitCount(8);
  padded.SetDigitChar('0');
  TGXDot wrapping;
  wrapping.SetFontSpace(INT_MAX - 8);
  wrapping.SetDigitCount(1000);
  struct Case {
    const char* What;
    const TGXDot& Dot;
    TAlignment Alignment;
    const char* Before;
    const char* After;
    std::optional<TRect> Part;
  } cases[] = {
      {"one cell", dot, taCenter, "123456", "123956", TRect{50, 7, 59, 20}},
      {"the second to the fifth", dot, taCenter, "123456", "103406", TRect{30, 7, 69, 20}},
      {"nothing", dot, taCenter, "123456", "123456", TRect{}},
      {"same dots", dot, taCenter, "12\x7f", "12 ", TRect{}},
      {"the row moves: both rows", dot, taCenter, "12345", "123456", TRect{20, 7, 79, 20}},
      {"left-aligned, longer: the new cells", dot, taLeftJustify, "12", "1234",
       TRect{21, 7, 40, 20}},
      {"left-aligned, shorter: the cells that go", dot, taLeftJustify, "1234", "123",
       TRect{31, 7, 40, 20}},
      {"right-aligned", dot, taRightJustify, "123", "124", TRect{89, 7, 98, 20}},
      {"digit count: padding becomes a digit", padded, taLeftJustify, "12", "123",
       TRect{51, 7, 80, 20}},
      {"digit count: a shorter caption", padded, taLeftJustify, "123", "13", TRect{51, 7, 70, 20}},
      {"wrapping positions", wrapping, taCenter, "12", "13", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string before = c.Before, after = c.After;
    const TDotRowPlacement was = Placed(c.Dot, 100, before.size(), c.Alignment);
    const TDotRowPlacement now = Placed(c.Dot, 100, after.size(), c.Alignment);
    EXPECT_EQ(DotCaptionRepaint(was, before, now, after, c.Dot, 100), c.Part);
  }

  // Only the cells on the control are compared: a change beyond its left
  // edge asks for nothing, whatever the caption's length.
  std::string before(100000, '8'), after = before;
  after[0] = '1';
  const TDotRowPlacement p = Placed(dot, 100, before.size(), taRightJustify);
  EXPECT_EQ(DotCaptionRepaint(p, before, p, after, dot, 100), TRect{});
  after.back() = '1';
  EXPECT_EQ(DotCaptionRepaint(p, before, p, after, dot, 100), (TRect{89, 7, 98, 20}));
}

TEST(InvalidateDot, CellsOfAnExactRow) {
  TGXDot dot;
  const TDotRowPlacement p{-15, 7, 6, 10, 2};  // cells at -15, -5, 5, ... 9 wide
  const struct {
    I64 Lo, Hi;
    TDotCellSpan Cells;
  } cases[] = {
      {0, 100, {1, 6}}, {-100, 0, {0, 2}},  {-7, -6, {0, 1}}, {-6, -5, {}},
      {-6, -4, {1, 2}}, {-5, -4, {1, 2}},   {4, 5, {}},       {4, 6, {2, 3}},
      {44, 1000, {}},   {43, 1000, {5, 6}}, {10, 10, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Lo) + ", " + std::to_string(c.Hi));
    const TDotCellSpan got = DotCellsMeeting(p, dot, c.Lo, c.Hi);
    if (c.Cells.Empty())
      EXPECT_TRUE(got.Empty());
    else
      EXPECT_EQ(got, c.Cells);
  }
  EXPECT_EQ(DotCellsRect(p, dot, {1, 3}), (TRect{-5, 7, 14, 20}));
  EXPECT_TRUE(DotRowIsExact(p, dot));
  EXPECT_FALSE(DotRowIsExact({INT_MAX - 20, 7, 6, 10, 2}, dot));
  EXPECT_FALSE(DotRowIsExact({0, INT_MAX - 5, 6, 10, 2}, dot));
}

TEST(InvalidateDot, RectanglesOfAScrollingRow) {
  TGXDot dot;
  TGXMargin margin;
  margin.SetLeft(2);
  margin.SetRight(3);
  // A window from 3 to 66 on a control 70 wide with a frame of 1.
  const TDotScrollRow row = DotScrollRow(70, dot, 12, margin, 1);
  const TDotRowPlacement p{0, 4, 12, 10, 2};
  EXPECT_EQ(DotScrollArea(row, p, dot), (TRect{3, 4, 66, 17}));
  // At its start the row's cell k begins at 3 + 10 k; moved 14 pixels on,
  // at 3 + 10 k - 14.
  const std::string before = "ABCDEFGHIJKL";
  struct Case {
    TDotScrollPos Pos;
    const char* After;
    TRect Part;
  } cases[] = {
      {{0, 0}, "ABCDEFGHIJKL", TRect{}},
      {{0, 0}, "AXCDEFGHIJKL", TRect{13, 4, 22, 17}},
      {{1, 4}, "AXCDEFGHIJKL", TRect{3, 4, 8, 17}},     // cut at the window
      {{0, 0}, "ABCDEFGHIJKX", TRect{}},                // beyond the window
      {{11, 0}, "ABCDEFGHIJKX", TRect{3, 4, 12, 17}},   // the last cell first
      {{12, 0}, "XBCDEFGHIJKL", TRect{13, 4, 22, 17}},  // after the gap
      {{0, 0}, "AXCDEXGHIJKL", TRect{13, 4, 62, 17}},   // two cells apart
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.After);
    EXPECT_EQ(DotScrollCaptionRepaint(row, c.Pos, p, before, c.After, dot), c.Part);
  }
}
