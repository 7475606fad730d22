// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Pixels.h"
#include "controls/GXDotLabel.h"
#include "controls/GXDotLabel_p.h"
#include "platform/Controls_p.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

using namespace gx;

namespace {

// The 5 x 7 dots of the cell whose top-left dot is at (x, y), read back as
// glyph rows: 1 where the dot is lit.
TGXGlyph ReadCell(const QImage& img, int x, int y, int pitch, TColor lit) {
  TGXGlyph g{};
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 5; ++c)
      if (At(img, x + c * pitch, y + r * pitch) == lit) g[r] |= 1 << (4 - c);
  return g;
}

}  // namespace

TEST(DotLabel, PlacementFollowsTheStoredRules) {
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
    EXPECT_EQ(p.Cells, c.DigitCount > 0 ? c.DigitCount : c.Len);
  }
}

TEST(DotLabel, CellCharacters) {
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
    std::string shown;
    for (int i = 0; i < static_cast<int>(std::string(c.Shown).size()); ++i)
      shown += DotCellChar(c.Caption, c.DigitCount, c.DigitChar, i);
    EXPECT_EQ(shown, c.Shown) << c.Caption << " / " << c.DigitCount;
  }
}

TEST(DotLabel, WorkedExamplePaintsFrameBackgroundAndDots) {
  TGXDotLabel label;
  label.resize(249, 53);
  label.Style()->SetAlignment(taRightJustify);
  label.SetCaption("test123456789");
  const QImage img = Render(label);
  EXPECT_EQ(At(img, 0, 0), clBlack);  // outline ring
  EXPECT_EQ(At(img, 248, 52), clBlack);
  EXPECT_EQ(At(img, 1, 1), clBlack);  // black background from the Color getter
  const std::string caption = "test123456789";
  TGXDot glyphs;
  for (int i = 0; i < 13; ++i) {
    const int x = 118 + 10 * i;
    EXPECT_EQ(ReadCell(img, x, 20, 2, clLime), glyphs.Glyph(caption[static_cast<std::size_t>(i)]))
        << "cell " << i;
    // every dot is painted, lit or unlit; the gaps show the background
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c) {
        const TColor dot = At(img, x + 2 * c, 20 + 2 * r);
        EXPECT_TRUE(dot == clLime || dot == clGreen);
      }
    EXPECT_EQ(At(img, x + 1, 20), clBlack);
    EXPECT_EQ(At(img, x, 21), clBlack);
  }
  EXPECT_EQ(At(img, 246, 32), label.Dot()->Glyph('9')[6] & 1 ? clLime : clGreen);
  EXPECT_EQ(At(img, 247, 32), clBlack);
}

TEST(DotLabel, LargeDotsAreSquaresAndBadBytesAreBlank) {
  TGXDotLabel label;
  label.resize(60, 30);
  label.Outline()->SetVisible(false);
  label.Style()->SetAlignment(taLeftJustify);
  label.Style()->SetLayOut(tlTop);
  label.Dot()->SetFontSize(2);
  label.SetCaption("\x7f");
  QImage img = Render(label);
  // FontSize 2, PixelSpace 1: 2 x 2 squares 3 pixels apart, all unlit
  EXPECT_EQ(At(img, 1, 1), clGreen);
  EXPECT_EQ(At(img, 2, 2), clGreen);
  EXPECT_EQ(At(img, 3, 1), clBlack);
  EXPECT_EQ(At(img, 4, 1), clGreen);
  EXPECT_EQ(At(img, 0, 0), clBlack);  // the hidden outline still shifts the row

  label.SetCaption("\xed\x95\x9c");  // one Hangul character: one blank cell
  img = Render(label);
  EXPECT_EQ(ReadCell(img, 1, 1, 3, clLime), TGXGlyph{});
  EXPECT_EQ(At(img, 1, 1), clGreen);
  EXPECT_EQ(At(img, 1 + 15, 1), clBlack);  // and no second one
}

TEST(DotLabel, OneCellPerUtf8Character) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"test123", "test123"},
      {"\x7f~ ", "\x7f~ "},  // ASCII stays as it is
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC",
       "Gr  e  "},  // Grüße €
      {"\xED\x95\x9C"
       "1",
       " 1"},  // a Hangul syllable
      {"a\xF0\x9F\x98\x80"
       "b",
       "a b"},             // four bytes
      {"\xFF\xFE", "  "},  // each bad byte a cell
      {"\xC3"
       "a",
       " a"},                   // a lead byte without its trail
      {"\xE2\x82", "  "},       // a character cut short
      {"\xC0\xAF", "  "},       // overlong
      {"\xED\xA0\x80", "   "},  // a surrogate
  };
  for (const auto& [caption, cells] : cases)
    EXPECT_EQ(DotCellText(caption), cells) << testing::PrintToString(std::string(caption));
}

TEST(DotLabel, AnyCaptionPaintsAsItsCells) {
  struct Case {
    const char* Caption;
    int DigitCount;
    const char* Cells;  // the ASCII caption that paints the same
  } cases[] = {
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC",
       0, "Gr  e  "},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC",
       9, "00Gr  e  "},  // filled with DigitChar
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC",
       3, "Gr "},
      {"\xE2\x82\xAC"
       "5",
       4, "00 5"},
      {"x\xFFy", 0, "x y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    const auto make = [&](const char* caption) {
      auto label = std::make_unique<TGXDotLabel>();
      label->resize(120, 20);
      label->Dot()->SetDigitCount(c.DigitCount);
      label->Dot()->SetDigitChar('0');
      label->SetCaption(caption);
      return label;
    };
    const auto text = make(c.Caption), cells = make(c.Cells);
    EXPECT_EQ(Render(*text), Render(*cells));
    EXPECT_EQ(text->sizeHint(), cells->sizeHint());
  }
}

TEST(DotLabel, WrappedHitsFindExactlyTheCellsInTheWindow) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    const std::uint32_t start = rng(), step = round % 3 == 0 ? rng() % 64 : rng();
    const std::int64_t count = rng() % 3000;
    const std::int32_t lo = static_cast<std::int32_t>(rng() % 2000) - 1000;
    const std::int32_t hi = lo + static_cast<std::int32_t>(rng() % 3000);
    std::vector<std::int64_t> want;
    for (std::int64_t k = 0; k < count; ++k) {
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
  EXPECT_LT(hits.size(), 100u);
}

TEST(DotLabel, HugeCountsPaintWhatIsVisible) {
  TGXDotLabel a;
  a.resize(249, 53);
  a.Style()->SetAlignment(taRightJustify);
  a.SetCaption(std::string(1000000, '8'));
  const QImage img = Render(a);
  TGXDot glyphs;
  EXPECT_EQ(ReadCell(img, 238, 20, 2, clLime), glyphs.Glyph('8'));

  // DigitCount and sizes near the integer limit: 32-bit positions wrap,
  // without undefined behaviour, and painting stays quick.
  for (auto setup : std::vector<std::function<void(TGXDot&)>>{
           [](TGXDot& d) { d.SetDigitCount(INT_MAX); },
           [](TGXDot& d) { d.SetDigitCount(INT_MAX), d.SetFontSpace(INT_MAX); },
           [](TGXDot& d) { d.SetFontSize(INT_MAX); }, [](TGXDot& d) { d.SetPixelSpace(INT_MAX); },
           [](TGXDot& d) { d.SetFontSpace(INT_MAX - 8), d.SetDigitCount(1000); }}) {
    TGXDotLabel b;
    b.resize(100, 40);
    b.SetCaption("12");
    setup(*b.Dot());
    const QImage out = Render(b);
    EXPECT_EQ(out.width(), 100);
  }
}

TEST(DotLabel, ShellCreatesLinksCopiesAndRepaints) {
  TGXDotLabel label;
  EXPECT_FALSE(label.Transparent());
  EXPECT_TRUE(label.ParentColor());
  EXPECT_EQ(label.Color()->StartColor(), clBlack);
  EXPECT_EQ(label.Color()->EndColor(), clBlack);
  EXPECT_EQ(label.Dot(), label.Dot());

  int changes = 0;
  label.SetOnChange([&](TObject* s) {
    EXPECT_EQ(s, &label);
    ++changes;
  });
  label.SetCaption("12");
  label.SetCaption("12");
  label.SetCaption("7");
  EXPECT_EQ(changes, 2);

  TGXOutline given;
  given.SetWidth(3);
  label.SetOutline(&given);
  EXPECT_EQ(label.Outline()->Width(), 3);
  EXPECT_NE(label.Outline(), &given);

  TGXGradient wrong;
  EXPECT_THROW(label.Dot()->Assign(&wrong), EConvertError);
  EXPECT_THROW(label.SetBevel(nullptr), EConvertError);
  const int repaints = InvalidateCount(label);
  label.Bevel()->SetWidth(3);  // the object made for the refused copy is linked
  EXPECT_EQ(InvalidateCount(label), repaints + 1);

  label.SetTransparent(true);
  EXPECT_TRUE(label.Transparent());
  EXPECT_FALSE(label.ControlStyle() & csOpaque);
  // The background is painted whatever the value.
  label.resize(20, 20);
  EXPECT_EQ(At(Render(label), 1, 1), clBlack);

  int enter = 0, leave = 0;
  label.SetOnMouseEnter([&](TObject*) { ++enter; });
  label.SetOnMouseLeave([&](TObject*) { ++leave; });
  SendMessage(label, CM_MOUSEENTER);
  SendMessage(label, CM_MOUSELEAVE);
  SendMessage(label, CM_MOUSELEAVE);
  EXPECT_EQ(enter, 1);
  EXPECT_EQ(leave, 2);
}

TEST(DotLabel, RepaintsExactlyWhenSomethingChanged) {
  TGXDotLabel label;
  label.SetCaption("12");
  struct Step {
    const char* What;
    std::function<void(TGXDotLabel&)> Do;
    int Repaints;
  } steps[] = {
      {"same caption", [](TGXDotLabel& l) { l.SetCaption("12"); }, 0},
      {"new caption", [](TGXDotLabel& l) { l.SetCaption("7"); }, 1},
      {"Transparent True twice",
       [](TGXDotLabel& l) { l.SetTransparent(true), l.SetTransparent(true); }, 1},
      {"Transparent False", [](TGXDotLabel& l) { l.SetTransparent(false); }, 1},
      {"first read of the gradient", [](TGXDotLabel& l) { l.Color(); }, 0},
      {"gradient colour", [](TGXDotLabel& l) { l.Color()->SetEndColor(clRed); }, 1},
      {"nested margin", [](TGXDotLabel& l) { l.Style()->Margin()->SetTop(5); }, 1},
      {"refused dot size", [](TGXDotLabel& l) { l.Dot()->SetFontSize(0); }, 0},
      {"hidden outline colour",
       [](TGXDotLabel& l) { l.Outline()->SetVisible(false), l.Outline()->SetColor(clRed); }, 1},
      {"style object copied in",
       [](TGXDotLabel& l) {
         TGXBorderBevel b;
         l.SetBevel(&b);
       },
       1},
  };
  for (const Step& s : steps) {
    const int before = InvalidateCount(label);
    s.Do(label);
    EXPECT_EQ(InvalidateCount(label) - before, s.Repaints) << s.What;
  }
}

TEST(DotLabel, LastWrappedHitIsTheLastCellInTheWindow) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    const std::uint32_t start = rng(), step = round % 3 == 0 ? rng() % 64 : rng();
    const std::int64_t count = rng() % 3000;
    const std::int32_t lo = static_cast<std::int32_t>(rng() % 2000) - 1000;
    const std::int32_t hi = lo + static_cast<std::int32_t>(rng() % 3000) - 100;
    std::optional<std::int64_t> want;
    for (std::int64_t k = 0; k < count; ++k) {
      const auto v = static_cast<std::int32_t>(start + static_cast<std::uint32_t>(k) * step);
      if (v >= lo && v <= hi) want = k;
    }
    ASSERT_EQ(LastWrappedHit(start, step, count, lo, hi), want)
        << "start " << start << " step " << step << " count " << count;
  }
  EXPECT_EQ(LastWrappedHit(0, 1, INT_MAX, INT_MIN, INT_MAX), INT_MAX - 1);
  EXPECT_EQ(LastWrappedHit(5, 0, INT_MAX, 5, 5), INT_MAX - 1);
  EXPECT_EQ(LastWrappedHit(5, 0, INT_MAX, 6, 9), std::nullopt);
}

namespace {

// Which dot paints each pixel last, dots painted in order cell by cell,
// column by column, row by row; -1 where none does.
using TOwners = std::vector<std::int64_t>;

void PaintOwners(TOwners& owners, const TDotRowPlacement& p, int fontSize, std::int64_t cell,
                 int column, int w, int h) {
  const auto x = static_cast<std::int64_t>(static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p.Left) +
      static_cast<std::uint32_t>(cell) * static_cast<std::uint32_t>(p.CellPitch) +
      static_cast<std::uint32_t>(column) * static_cast<std::uint32_t>(p.DotPitch)));
  for (int r = 0; r < 7; ++r) {
    const auto y = static_cast<std::int64_t>(static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p.Top) +
        static_cast<std::uint32_t>(r) * static_cast<std::uint32_t>(p.DotPitch)));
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
TEST(DotLabel, VisibleDotColumnsLeaveEveryPixelToItsLastDot) {
  struct Case {
    int Left, Top, Cells, CellPitch, DotPitch, FontSize;
  };
  constexpr int w = 13, h = 7;
  std::vector<Case> cases = {
      {0, 0, 40, 12, 2, 1},     {-30, 1, 60, 12, 2, 2},       {-5, -3, 30, 7, 5, 13},
      {-20, -2, 50, 3, -2, 20}, {-1000, -5, 300, 31, 9, 900}, {0, 0, 500, 1 << 30, 1, 7},
  };
  std::mt19937 rng(3);
  for (int i = 0; i < 60; ++i) {
    const int fs =
        i % 3 == 0 ? static_cast<int>(rng() % 40 + 1) : static_cast<int>(INT_MAX - rng() % 100);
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
    const auto columns = VisibleDotColumns(p, c.FontSize, 5, w);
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
TEST(DotLabel, HugeDotsVisitFewColumns) {
  struct Case {
    int FontSize, PixelSpace, DigitCount, CaptionLength;
  };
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
    for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) {
      const TDotRowPlacement p = PlaceDotRow(249, 53, static_cast<std::size_t>(c.CaptionLength),
                                             dot, margin, 1, tlCenter, a);
      // The columns still showing something once all are painted.
      EXPECT_LE(VisibleDotColumns(p, c.FontSize, 5, 249).size(), 8u)
          << c.FontSize << " " << c.PixelSpace << " " << c.DigitCount;
    }
  }
  // And the label paints them.
  TGXDotLabel label;
  label.resize(249, 53);
  label.Dot()->SetFontSize(2147483646);
  label.Dot()->SetDigitCount(2147483647);
  label.SetCaption("test123456789");
  QImage img(249, 53, QImage::Format_RGB32);
  label.PaintTo(img);
}

// The scrolling sign.

TEST(DotLabelScroll, TheRowItsWindowAndWhenItOverflows) {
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
    const TDotScrollRow row = DotScrollRow(c.Width, dot, c.Cells, margin, c.Frame);
    EXPECT_EQ(row, c.Row);
    EXPECT_EQ(row.Overflows(), c.Overflows);
  }
}

TEST(DotLabelScroll, PositionAfterStepsComesRoundAfterTheGap) {
  // Three cells and the gap, 10 pixels apart: a period of 40 pixels, 20
  // steps of 2.
  const TDotScrollRow small{1, 20, 3, 9, 10, 2};
  // Dots 3 apart, cells 17 apart: the period of 102 pixels is no multiple
  // of a step, so each round lands elsewhere.
  const TDotScrollRow odd{0, 50, 5, 14, 17, 3};
  const I64 hugePitch = 4 * (I64{INT_MAX} * 2) + 2 * I64{INT_MAX};
  const TDotScrollRow huge{1, 248, INT_MAX, hugePitch - INT_MAX, hugePitch, I64{INT_MAX} * 2};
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
  for (int i = 0; i < 250; ++i) {
    stepped = DotScrollAfter(odd, stepped, 1, i % 3 == 2 ? sdRight : sdLeft);
    ASSERT_EQ(stepped, DotScrollAfter(odd, {}, (i + 1) - 2 * ((i + 1) / 3), sdLeft)) << i;
  }
}

TEST(DotLabelScroll, VisibleCellsAreThoseThatReachTheWindow) {
  // The window [1, 20) of a row of three cells and the gap, 10 apart, 9 wide.
  const TDotScrollRow row{1, 20, 3, 9, 10, 2};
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
  EXPECT_EQ(VisibleScrollCells(huge, {INT_MAX, hugePitch - 100}, 0, 249),
            (std::vector<TDotScrollCell>{{0, 101}}));
  EXPECT_EQ(VisibleScrollCells(huge, {INT_MAX, 5}, 0, 249),
            (std::vector<TDotScrollCell>{{INT_MAX, -4}}));
  EXPECT_EQ(VisibleScrollCells({0, 1000, 1000000000, 5, 5, 1}, {12345, 2}, 0, 1000).size(), 201u);
}

namespace {

// Where two pictures differ, for a readable failure: the count and the
// first few places.
std::string Differences(const QImage& got, const QImage& want) {
  if (got.size() != want.size()) return "sizes differ";
  int count = 0;
  std::string where;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x)
      if (got.pixel(x, y) != want.pixel(x, y) && ++count <= 5)
        where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + where;
}

struct TScrollLook {
  const char* Name;
  int FontSize, PixelSpace, FontSpace, MarginLeft, MarginRight, BevelWidth;
};

void ApplyLook(TGXDotLabel& label, const TScrollLook& look) {
  label.Dot()->SetFontSize(look.FontSize);
  label.Dot()->SetPixelSpace(look.PixelSpace);
  label.Dot()->SetFontSpace(look.FontSpace);
  label.Style()->Margin()->SetLeft(look.MarginLeft);
  label.Style()->Margin()->SetRight(look.MarginRight);
  if (look.BevelWidth > 0) {
    label.Bevel()->SetWidth(look.BevelWidth);
    label.Bevel()->SetOuter(bvRaised);
    label.Bevel()->SetInner(bvLowered);
  }
}

}  // namespace

// After n steps the content shows the caption, a blank cell, the caption
// again, ... moved n columns of dots, cut at the content's edges; the frame
// and the margins keep their pixels. The picture is checked against a
// label that does not scroll, showing caption, blank and caption from the
// same left edge, read from n columns further along.
TEST(DotLabelScroll, StepsMoveTheRowOneColumnOfDotsAndWrapAfterOneBlankCell) {
  const TScrollLook looks[] = {
      {"one-pixel dots", 1, 1, 1, 0, 0, 0},
      {"squares of 2 cut at the margins", 2, 1, 2, 3, 5, 0},
      {"squares of 3 touching, inside a bevel", 3, 0, 1, 0, 0, 2},
  };
  const std::string caption = "SCROLL 42";
  constexpr int w = 70, h = 40;
  for (const TScrollLook& look : looks) {
    for (const TGXScrollDirection direction : {sdLeft, sdRight}) {
      SCOPED_TRACE(std::string(look.Name) + (direction == sdLeft ? ", left" : ", right"));
      TGXDotLabel label;
      label.resize(w, h);
      ApplyLook(label, look);
      label.SetCaption(caption);
      label.SetScrollDirection(direction);
      label.SetScrollInterval(50);
      ASSERT_TRUE(label.Scrolls());

      const I64 frame = 1 + 2 * look.BevelWidth;
      const I64 left = frame + look.MarginLeft, right = w - frame - look.MarginRight;
      const I64 dotPitch = look.FontSize + look.PixelSpace;
      const I64 cellPitch = 4 * dotPitch + look.FontSize + look.FontSpace;
      const I64 period = static_cast<I64>(caption.size() + 1) * cellPitch;

      TGXDotLabel still;  // the frame and background alone
      still.resize(w, h);
      ApplyLook(still, look);
      const QImage frameOnly = Render(still);

      TGXDotLabel wide;  // caption, blank, caption from the same left edge
      wide.resize(static_cast<int>(right + 2 * period), h);
      ApplyLook(wide, look);
      wide.Bevel()->SetOuter(bvNone);
      wide.Bevel()->SetInner(bvNone);
      wide.Style()->SetAlignment(taLeftJustify);
      wide.Style()->Margin()->SetLeft(static_cast<int>(left - 1));
      wide.SetCaption(caption + " " + caption);
      ASSERT_FALSE(wide.Scrolls());
      const QImage reference = Render(wide);

      I64 done = 0;
      const I64 round = period / std::gcd(period, dotPitch);  // steps until it repeats
      for (const I64 n : {I64{0}, I64{1}, I64{2}, I64{7}, round - 1, round, round + 3}) {
        for (; done < n; ++done) label.ScrollStep();
        const I64 shift = ((direction == sdLeft ? n : -n) * dotPitch % period + period) % period;
        QImage want = frameOnly;
        for (I64 y = frame; y < h - frame; ++y)
          for (I64 x = left; x < right; ++x)
            want.setPixel(static_cast<int>(x), static_cast<int>(y),
                          reference.pixel(static_cast<int>(x + shift), static_cast<int>(y)));
        const QImage got = Render(label);
        EXPECT_EQ(Differences(got, want), "") << "after " << n << " steps";
        // Painted in parts, as a window repaints what it must, the same.
        for (const QRect part : {QRect(0, 0, 23, h), QRect(31, 5, 9, 20), QRect(50, 0, 40, h)}) {
          QImage piece(part.size(), QImage::Format_RGB32);
          label.PaintTo(piece, part.topLeft());
          const QRect inside = part & QRect(0, 0, w, h);
          EXPECT_EQ(Differences(piece.copy(inside.translated(-part.topLeft())), got.copy(inside)),
                    "")
              << "after " << n << " steps, part at " << part.x();
        }
        EXPECT_EQ(label.ScrollPosition(), (TDotScrollPos{shift / cellPitch, shift % cellPitch}));
      }
    }
  }
}

// Each step is one repaint, and only a row that scrolls takes steps; the
// option itself repaints when it changes what is painted.
TEST(DotLabelScroll, RepaintsExactlyWhenTheRowMoves) {
  TGXDotLabel label;
  label.resize(60, 30);
  label.SetCaption("1");
  struct Step {
    const char* What;
    std::function<void(TGXDotLabel&)> Do;
    int Repaints;
    TDotScrollPos Position;
  } steps[] = {
      {"a step while off", [](TGXDotLabel& l) { l.ScrollStep(); }, 0, {0, 0}},
      {"on, the caption fits", [](TGXDotLabel& l) { l.SetScrollInterval(100); }, 0, {0, 0}},
      {"a step while it fits", [](TGXDotLabel& l) { l.ScrollStep(); }, 0, {0, 0}},
      {"a caption that overflows", [](TGXDotLabel& l) { l.SetCaption("SCROLLING"); }, 1, {0, 0}},
      {"a step", [](TGXDotLabel& l) { l.ScrollStep(); }, 1, {0, 2}},
      {"three steps",
       [](TGXDotLabel& l) { l.ScrollStep(), l.ScrollStep(), l.ScrollStep(); },
       3,
       {0, 8}},
      {"another interval", [](TGXDotLabel& l) { l.SetScrollInterval(30); }, 0, {0, 8}},
      {"the other way", [](TGXDotLabel& l) { l.SetScrollDirection(sdRight); }, 0, {0, 8}},
      {"a step right", [](TGXDotLabel& l) { l.ScrollStep(); }, 1, {0, 6}},
      {"off: back in place", [](TGXDotLabel& l) { l.SetScrollInterval(0); }, 1, {0, 0}},
      {"on again: from the start",
       [](TGXDotLabel& l) { l.SetScrollInterval(-5), l.SetScrollInterval(40); },
       1,
       {0, 0}},
      {"two steps right", [](TGXDotLabel& l) { l.ScrollStep(), l.ScrollStep(); }, 2, {9, 6}},
      {"wide enough to fit", [](TGXDotLabel& l) { l.resize(200, 30); }, 0, {0, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.What);
    const int before = InvalidateCount(label);
    s.Do(label);
    EXPECT_EQ(InvalidateCount(label) - before, s.Repaints);
    EXPECT_EQ(label.ScrollPosition(), s.Position);
  }
}

namespace {

// A label whose test drives the scroll timer's events itself.
class TTimedDotLabel : public TGXDotLabel {
 public:
  using TGXDotLabel::ScrollTimerId;
};

}  // namespace

// The timer runs while the row scrolls and the label shows, and each of
// its events is one step; hidden, the label keeps its place.
TEST(DotLabelScroll, TheTimerRunsOnlyWhileTheRowScrollsAndShows) {
  QWidget window;
  window.resize(300, 100);
  auto* label = new TTimedDotLabel;
  label->setParent(&window);
  label->setGeometry(10, 10, 60, 30);
  label->SetCaption("SCROLLING");
  struct Step {
    const char* What;
    std::function<void()> Do;
    bool Running;
  } steps[] = {
      {"off", [] {}, false},
      {"on, never shown", [&] { label->SetScrollInterval(40); }, false},
      {"shown", [&] { window.show(); }, true},
      {"its window hidden", [&] { window.hide(); }, false},
      {"shown again", [&] { window.show(); }, true},
      {"itself hidden", [&] { label->hide(); }, false},
      {"itself shown", [&] { label->show(); }, true},
      {"a caption that fits", [&] { label->SetCaption("12"); }, false},
      {"one that does not", [&] { label->SetCaption("SCROLLING"); }, true},
      {"room for it", [&] { label->resize(200, 30); }, false},
      {"narrow again", [&] { label->resize(60, 30); }, true},
      {"larger dots", [&] { label->Dot()->SetFontSize(2); }, true},
      {"off", [&] { label->SetScrollInterval(0); }, false},
      {"on", [&] { label->SetScrollInterval(25); }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.What);
    s.Do();
    EXPECT_EQ(label->ScrollRunning(), s.Running);
    EXPECT_EQ(label->ScrollTimerId() != 0, s.Running);
  }

  // Its events step the row; another timer's do not.
  const auto tick = [&](int id) {
    QTimerEvent e(id);
    QCoreApplication::sendEvent(label, &e);
  };
  tick(label->ScrollTimerId());
  tick(label->ScrollTimerId());
  EXPECT_EQ(label->ScrollPosition(), (TDotScrollPos{0, 6}));
  tick(label->ScrollTimerId() + 1000);
  EXPECT_EQ(label->ScrollPosition(), (TDotScrollPos{0, 6}));
  window.hide();
  window.show();
  EXPECT_EQ(label->ScrollPosition(), (TDotScrollPos{0, 6}));
}

TEST(DotLabelScroll, StoredFormsKeepTheOptionsAndLeaveThemOutAtTheirDefaults) {
  const struct {
    const char* Body;
    int Interval;
    TGXScrollDirection Direction;
  } cases[] = {
      {"", 0, sdLeft},
      {"    ScrollInterval = 80\n", 80, sdLeft},
      {"    ScrollDirection = sdRight\n    ScrollInterval = 120\n", 120, sdRight},
      {"    ScrollDirection = sdRight\n", 0, sdRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Body);
    TForm form;
    ReadFormText(std::string("object F: TForm\n  object D: TGXDotLabel\n    Width = 60\n") +
                     c.Body + "    Caption = 'SCROLLING'\n  end\nend\n",
                 "scroll.form", form);
    auto* d = form.findChild<TGXDotLabel*>("D");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ScrollInterval(), c.Interval);
    EXPECT_EQ(d->ScrollDirection(), c.Direction);
    EXPECT_EQ(d->Scrolls(), c.Interval > 0);
    const std::string written = WriteFormText(form, "F");
    EXPECT_EQ(written.find("ScrollInterval") != std::string::npos, c.Interval != 0);
    EXPECT_EQ(written.find("ScrollDirection") != std::string::npos, c.Direction != sdLeft);
    TForm again;
    ReadFormText(written, "written.form", again);
    EXPECT_EQ(WriteFormText(again, "F"), written);
  }
  // Qt code and Designer name the direction as text, too.
  TGXDotLabel label;
  EXPECT_TRUE(label.setProperty("scrollDirection", "sdRight"));
  EXPECT_EQ(label.ScrollDirection(), sdRight);
  EXPECT_TRUE(label.setProperty("scrollInterval", 75));
  EXPECT_EQ(label.ScrollInterval(), 75);
}

namespace {

// A label that records which of its objects reported a change, and still
// lets the label handle it.
class TStyleProbe : public TGXDotLabel {
 public:
  std::vector<TObject*> Senders;

 protected:
  void StyleChanged(TObject* sender) override {
    Senders.push_back(sender);
    TGXDotLabel::StyleChanged(sender);
  }
};

}  // namespace

// Each owned object reports through the overridable StyleChanged, once per
// change, and the label's own handling (the signals) still follows.
TEST(DotLabel, OwnedObjectsReportThroughAnOverriddenStyleChanged) {
  struct Case {
    const char* Name;
    std::function<TObject*(TGXDotLabel&)> Change;
    int DigitCounts;
  };
  const std::vector<Case> cases = {
      {"Dot",
       [](TGXDotLabel& l) {
         l.Dot()->SetDigitCount(l.Dot()->DigitCount() + 1);
         return l.Dot();
       },
       1},
      {"Color",
       [](TGXDotLabel& l) {
         l.Color()->SetVertical(!l.Color()->Vertical());
         return l.Color();
       },
       0},
      {"Style",
       [](TGXDotLabel& l) {
         l.Style()->SetLayOut(l.Style()->LayOut() == tlTop ? tlBottom : tlTop);
         return l.Style();
       },
       0},
      {"Bevel",
       [](TGXDotLabel& l) {
         l.Bevel()->SetBorderWidth(l.Bevel()->BorderWidth() + 1);
         return l.Bevel();
       },
       0},
      {"Outline",
       [](TGXDotLabel& l) {
         l.Outline()->SetVisible(!l.Outline()->Visible());
         return l.Outline();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TStyleProbe label;
    int digitCounts = 0;
    QObject::connect(&label, &TGXDotLabel::digitCountChanged, [&] { ++digitCounts; });
    TObject* sender = c.Change(label);
    EXPECT_EQ(label.Senders, std::vector<TObject*>{sender});
    EXPECT_EQ(digitCounts, c.DigitCounts);
  }
}
