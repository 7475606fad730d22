#include "Pixels.h"
#include "controls/GXDotLabel.h"
#include "controls/GXDotLabel_p.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <functional>
#include <memory>
#include <random>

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
      {"centre ignores the outline", 100, 40, 2, 0, 1, 1, 1, 0, 0, 0, 0, 7, tlCenter, taCenter,
       40, 13},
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
    const TDotRowPlacement p = PlaceDotRow(c.W, c.H, static_cast<std::size_t>(c.Len), dot, m,
                                           c.OW, c.LayOut, c.Align);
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
      {"12", 10, ' ', "        12"},
      {"12345", 3, '0', "123"},
      {"", 4, '0', "0000"},
      {"abc", 0, '0', "abc"},
      {"abc", 3, '0', "abc"},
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
  EXPECT_EQ(At(img, 0, 0), clBlack);      // outline ring
  EXPECT_EQ(At(img, 248, 52), clBlack);
  EXPECT_EQ(At(img, 1, 1), clBlack);      // black background from the Color getter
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
      {"\x7f~ ", "\x7f~ "},                                 // ASCII stays as it is
      {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", "Gr  e  "},  // Grüße €
      {"\xED\x95\x9C" "1", " 1"},                          // a Hangul syllable
      {"a\xF0\x9F\x98\x80" "b", "a b"},                     // four bytes
      {"\xFF\xFE", "  "},                                   // each bad byte a cell
      {"\xC3" "a", " a"},                                   // a lead byte without its trail
      {"\xE2\x82", "  "},                                   // a character cut short
      {"\xC0\xAF", "  "},                                   // overlong
      {"\xED\xA0\x80", "   "},                              // a surrogate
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
      {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", 0, "Gr  e  "},
      {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", 9, "00Gr  e  "},  // filled with DigitChar
      {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", 3, "Gr "},
      {"\xE2\x82\xAC" "5", 4, "00 5"},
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
           [](TGXDot& d) { d.SetFontSize(INT_MAX); },
           [](TGXDot& d) { d.SetPixelSpace(INT_MAX); },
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
  const int repaints = label.InvalidateCount();
  label.Bevel()->SetWidth(3);  // the object made for the refused copy is linked
  EXPECT_EQ(label.InvalidateCount(), repaints + 1);

  label.SetTransparent(true);
  EXPECT_TRUE(label.Transparent());
  EXPECT_FALSE(label.ControlStyle() & csOpaque);
  // The background is painted whatever the value.
  label.resize(20, 20);
  EXPECT_EQ(At(Render(label), 1, 1), clBlack);

  int enter = 0, leave = 0;
  label.SetOnMouseEnter([&](TObject*) { ++enter; });
  label.SetOnMouseLeave([&](TObject*) { ++leave; });
  label.Perform(CM_MOUSEENTER);
  label.Perform(CM_MOUSELEAVE);
  label.Perform(CM_MOUSELEAVE);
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
    const int before = label.InvalidateCount();
    s.Do(label);
    EXPECT_EQ(label.InvalidateCount() - before, s.Repaints) << s.What;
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
      static_cast<std::uint32_t>(p.Left) + static_cast<std::uint32_t>(cell) *
                                               static_cast<std::uint32_t>(p.CellPitch) +
      static_cast<std::uint32_t>(column) * static_cast<std::uint32_t>(p.DotPitch)));
  for (int r = 0; r < 7; ++r) {
    const auto y = static_cast<std::int64_t>(static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p.Top) +
        static_cast<std::uint32_t>(r) * static_cast<std::uint32_t>(p.DotPitch)));
    for (std::int64_t py = std::max<std::int64_t>(y, 0); py < std::min<std::int64_t>(y + fontSize, h); ++py)
      for (std::int64_t px = std::max<std::int64_t>(x, 0); px < std::min<std::int64_t>(x + fontSize, w); ++px)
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
      {0, 0, 40, 12, 2, 1},  {-30, 1, 60, 12, 2, 2},   {-5, -3, 30, 7, 5, 13},
      {-20, -2, 50, 3, -2, 20}, {-1000, -5, 300, 31, 9, 900}, {0, 0, 500, 1 << 30, 1, 7},
  };
  std::mt19937 rng(3);
  for (int i = 0; i < 60; ++i) {
    const int fs = i % 3 == 0 ? static_cast<int>(rng() % 40 + 1)
                              : static_cast<int>(INT_MAX - rng() % 100);
    cases.push_back({static_cast<int>(rng()), -static_cast<int>(rng() % 8), static_cast<int>(rng() % 2000),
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
    for (const TDotColumn& col : columns) PaintOwners(got, p, c.FontSize, col.Cell, col.Column, w, h);
    ASSERT_EQ(got, want) << "left " << c.Left << " top " << c.Top << " cells " << c.Cells
                         << " pitch " << c.CellPitch << " dot pitch " << c.DotPitch
                         << " font size " << c.FontSize;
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
