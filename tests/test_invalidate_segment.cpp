// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// A segment display asks for the repaint of the cells a new caption
// changes, and of the whole display when the cells move.
#include "Invalidate.h"
#include "controls/GXSegment.h"
#include "controls/GXSegment_p.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <QRegion>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace gx;

namespace {

// The rows of a display of width x height with margins of 0 and an
// outline of 1, centred both ways unless told otherwise.
struct TRowGeometry {
  int Width = 100, Height = 28;
  int FontSize = 3, FontSpace = 2, DigitCount = 6;
  TTextLayout LayOut = tlCenter;
  TAlignment Alignment = taCenter;

  TSegmentRowView View(std::string_view caption, bool signs) const {
    const TGXMargin margin;
    const bool withSigns = signs && SegmentCaptionHasSigns(caption);
    const TSegmentRowPlacement p =
        withSigns ? PlaceSegmentSignsRow(Width, Height, caption, FontSize, FontSpace, DigitCount,
                                         GXF_21x40, margin, 1, LayOut, Alignment)
                  : PlaceSegmentRow(Width, Height, caption.size(), FontSize, FontSpace, DigitCount,
                                    GXF_21x40, margin, 1, LayOut, Alignment);
    return {p, caption, withSigns};
  }
  std::optional<TRect64> Change(std::string_view before, std::string_view after,
                                bool signs = false) const {
    return SegmentRowChange(View(before, signs), View(after, signs), DigitCount, FontSize,
                            FontSpace, Width, Height);
  }
};

constexpr TRect64 kWhole{0, 0, 100, 28};

// Two billion cells 17 apart on a display 100 wide: their places wrap
// round 2^32 eight times, and the last lands at 21, on the display.
constexpr int kWrappingCount = 2021161079;

}  // namespace

TEST(SegmentInvalidate, CellRectanglesComeFromThePlacement) {
  // Six cells of 15 x 30, 17 apart, filling 100 pixels across and standing
  // one pixel over each edge of 28 down.
  const TRowGeometry g;
  const TSegmentRowPlacement p = g.View("123456", false).Place;
  EXPECT_EQ(p.Left, 0);
  EXPECT_EQ(p.Top, -1);
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(SegmentCellRect(p, k), (TRect64{17 * k, -1, 17 * k + 15, 29})) << k;

  // Left and top: from the outline's width; a wrapping row wraps as its
  // cells are drawn, and the cell size stays exact.
  TRowGeometry lt;
  lt.LayOut = tlTop;
  lt.Alignment = taLeftJustify;
  EXPECT_EQ(SegmentCellRect(lt.View("42", false).Place, 1), (TRect64{18, 1, 33, 31}));
  TSegmentRowPlacement wide = p;
  wide.Left = INT32_MAX - 10;
  wide.CellWidth = std::int64_t{5} * INT32_MAX;
  EXPECT_EQ(SegmentCellRect(wide, 1),
            (TRect64{INT32_MIN + 6, -1, INT32_MIN + 6 + std::int64_t{5} * INT32_MAX, 29}));
}

TEST(SegmentInvalidate, ACaptionChangeTouchesTheCellsWhoseCharacterChanges) {
  const TRowGeometry six;
  TRowGeometry free = six;
  free.DigitCount = 0;
  TRowGeometry stacked = free;  // every cell on the same spot
  stacked.FontSpace = -15;
  const struct {
    const char* What;
    const TRowGeometry& Row;
    const char *Before, *After;
    bool Signs;
    std::optional<TRect64> Expected;
  } cases[] = {
      {"the same caption", six, "123456", "123456", false, TRect64{}},
      {"the last digit", six, "123456", "123457", false, TRect64{85, 0, 100, 28}},
      {"the first digit", six, "123456", "923456", false, TRect64{0, 0, 15, 28}},
      {"two apart", six, "123456", "133466", false, TRect64{17, 0, 83, 28}},
      {"fewer digits shift right", six, "123456", "12345", false, kWhole},
      {"one blank cell more", six, "1234", "234", false, TRect64{34, 0, 49, 28}},
      {"beyond the cells shown", six, "1234567", "1234568", false, TRect64{}},
      {"without a count, same length", free, "12", "13", false, TRect64{51, 0, 66, 28}},
      {"without a count, a cell more", free, "12", "123", false, std::nullopt},
      {"hidden under a later cell", stacked, "123", "023", false, TRect64{}},
      {"the cell on top", stacked, "123", "124", false, TRect64{42, 0, 57, 28}},
      // "1.5" is 15 + 2 + 3 + 2 + 15 = 37 across, from 31.
      {"a digit before a point", free, "1.5", "2.5", true, TRect64{31, 0, 46, 28}},
      {"a point to a colon", free, "1.5", "1:5", true, TRect64{48, 0, 51, 28}},
      {"a digit after a point", free, "1.5", "1.6", true, TRect64{53, 0, 68, 28}},
      {"a minus sign to a blank", free, "-1", " 1", true, TRect64{34, 0, 49, 28}},
      {"as wide, but the point moved", free, "1.5", "15.", true, std::nullopt},
      {"signs to digits", free, "1.5", "105", true, std::nullopt},
      {"digits with signs on", free, "15", "16", true, TRect64{51, 0, 66, 28}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.Row.Change(c.Before, c.After, c.Signs), c.Expected) << c.What;
}

namespace {

struct TCaptionChange {
  const char* What;
  std::function<void(TGXSegment&)> Setup;
  std::function<void(TGXSegment&)> Change;
};

void SixDigits(TGXSegment& s) {
  s.resize(100, 28);
  s.FontStyle()->SetDigitCount(6);
  s.SetCaption("123456");
}

void Framed(TGXSegment& s) {
  // A vertical gradient, a bevel and margins: a part painted again must
  // meet the rest of the background and frame exactly.
  s.resize(131, 47);
  s.Color()->SetStartColor(clRed);
  s.Color()->SetEndColor(clBlue);
  s.Color()->SetVertical(true);
  s.Bevel()->SetOuter(bvRaised);
  s.Bevel()->SetWidth(2);
  s.Style()->Margin()->SetLeft(5);
  s.Style()->Margin()->SetTop(3);
  s.Style()->SetLayOut(tlTop);
  s.Style()->SetAlignment(taLeftJustify);
  s.FontStyle()->SetFontSize(4);
  s.FontStyle()->SetFontSpace(1);
  s.SetCaption("2026");
}

void WithSigns(TGXSegment& s) {
  s.resize(120, 32);
  s.SetSigns(true);
  s.SetCaption("-12.50");
}

void Overlapping(TGXSegment& s) {
  s.resize(70, 30);
  s.FontStyle()->SetFontSpace(-6);
  s.SetCaption("8888");
}

std::function<void(TGXSegment&)> To(const char* caption) {
  return [caption](TGXSegment& s) { s.SetCaption(caption); };
}

std::function<void(TGXSegment&)> Typed(char ch) {
  return [ch](TGXSegment& s) { SendMessage(s, WM_CHAR, ch); };
}

}  // namespace

TEST(SegmentInvalidate, RepaintingWhatACaptionChangeAsksForGivesTheNewPicture) {
  const std::vector<TCaptionChange> changes = {
      {"one digit", SixDigits, To("123457")},
      {"every digit", SixDigits, To("987654")},
      {"fewer digits", SixDigits, To("12")},
      {"more digits than cells", SixDigits, To("1234567")},
      {"emptied", SixDigits, To("")},
      {"typed", [](TGXSegment& s) { SixDigits(s), s.SetCaption("12345"); }, Typed('6')},
      {"typed beyond the cells", [](TGXSegment& s) { SixDigits(s), s.SetCaption("1234567"); },
       Typed('8')},
      {"framed, one digit", Framed, To("2027")},
      {"framed, a digit more", Framed, To("20261")},
      {"framed, moved by a new size", Framed,
       [](TGXSegment& s) {
         s.FontStyle()->SetFontSize(5);
         s.SetCaption("2027");
       }},
      {"signs, a digit", WithSigns, To("-12.51")},
      {"signs, the sign", WithSigns, To(" 12.50")},
      {"signs, the point moved", WithSigns, To("-125.0")},
      {"signs, to digits", WithSigns, To("1250")},
      {"overlapping cells, one", Overlapping, To("8878")},
      {"overlapping cells, the last", Overlapping, To("8881")},
      {"two billion cells that wrap, the last digit",
       [](TGXSegment& s) {
         s.resize(100, 28);
         s.FontStyle()->SetDigitCount(kWrappingCount);
         s.SetCaption("12");
       },
       To("13")},
      {"every cell on one spot",
       [](TGXSegment& s) {
         s.resize(40, 34);
         s.FontStyle()->SetFontSpace(-15);
         s.SetCaption("123");
       },
       To("124")},
      {"fitted, a digit more",
       [](TGXSegment& s) {
         s.resize(90, 30);
         s.SetFitDigits(true);
         s.SetCaption("12");
       },
       To("123")},
  };
  for (const TCaptionChange& c : changes)
    for (const double ratio : {1.0, 1.5, 2.0}) {
      TGXSegment s;
      c.Setup(s);
      ExpectRepaintOfChange(
          s, [&] { c.Change(s); }, ratio, c.What);
    }
}

TEST(SegmentInvalidate, OneDigitAsksForItsCellAndTheSameCaptionForNothing) {
  TGXSegment s;
  SixDigits(s);
  const QRegion one = ExpectRepaintOfChange(
      s, [&] { s.SetCaption("123455"); }, 1.0, "one");
  const long long cell = 15 * 30;
  EXPECT_GT(AreaOf(one), 0);
  EXPECT_LE(AreaOf(one), 2 * cell);
  EXPECT_EQ(one.boundingRect(), QRect(85, 0, 15, 28));

  RecordInvalidated(s);
  const int before = InvalidateCount(s);
  s.SetCaption("123455");
  EXPECT_TRUE(Invalidated(s).isEmpty());
  EXPECT_EQ(InvalidateCount(s), before);

  // Of two billion cells whose places wrap, those that show are compared:
  // the last, with the new digit.
  TGXSegment huge;
  huge.resize(100, 28);
  huge.FontStyle()->SetDigitCount(kWrappingCount);
  huge.SetCaption("12");
  const QRegion last = ExpectRepaintOfChange(
      huge, [&] { huge.SetCaption("13"); }, 1.0, "huge");
  EXPECT_GT(AreaOf(last), 0);
  EXPECT_EQ(last.boundingRect(), QRect(21, 0, 15, 28));

  // Cells that move: the whole display.
  RecordInvalidated(s);
  s.FontStyle()->SetDigitCount(0);
  s.SetCaption("12345");
  EXPECT_EQ(Invalidated(s).boundingRect(), s.rect());
}
