// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "platform/Types.h"

#include <gtest/gtest.h>

#include <climits>

using namespace gx;

// Checks the integer arithmetic, colour, rectangle and UTF-8 helpers on fixed inputs and exact
// results, mostly at the edges of int or of an encoding. The tests share one piece of state, the
// system colour table, which the colour test resets before reading and again after changing an
// entry.
TEST(Types, MulDivRoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit) {
  struct Case {
    int a, b, c, want;
  } cases[] = {
      {10, 3, 4, 8},    // 7.5 -> 8
      {-10, 3, 4, -8},  // -7.5 -> -8
      {10, -3, 4, -8},
      {-10, -3, 4, 8},
      {10, 3, -4, -8},
      {7, 1, 3, 2},  // 2.33 -> 2
      {8, 1, 3, 3},  // 2.67 -> 3
      {5, 90, 9, 50},
      {1, 1, 0, -1},                         // zero divisor
      {INT_MAX, 2, 1, -1},                   // result does not fit
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // 64-bit product
      {INT_MIN, 1, -1, -1},                  // 2^31 does not fit either
      {INT_MIN, 1, 1, INT_MIN},
  };
  for (const Case& t : cases)
    EXPECT_EQ(MulDiv(t.a, t.b, t.c), t.want) << t.a << "*" << t.b << "/" << t.c;
}

TEST(Types, SystemColoursResolveThroughTheTableAndOthersStay) {
  ResetSysColors();
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
  EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(160, 160, 160));
  EXPECT_EQ(ColorToRGB(clBtnHighlight), RGB(255, 255, 255));
  EXPECT_EQ(ColorToRGB(clWindow), RGB(255, 255, 255));
  EXPECT_EQ(ColorToRGB(clWindowText), RGB(0, 0, 0));
  // A plain colour passes through unchanged. 4227200 is 0x408080 with red in the lowest byte: red
  // 128, green 128, blue 64.
  EXPECT_EQ(ColorToRGB(4227200), 4227200);
  EXPECT_EQ(RGB(128, 128, 64), 4227200);
  EXPECT_EQ(GetRValue(33023), 255);
  EXPECT_EQ(GetGValue(33023), 128);
  EXPECT_EQ(GetBValue(33023), 0);
  // Index 15 is the entry behind clBtnFace, so the new value shows at the next lookup.
  SetSysColor(15, RGB(1, 2, 3));
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(1, 2, 3));
  // The table outlives this test, so the changed entry must not stay behind for others.
  ResetSysColors();
}

TEST(Types, ColourNamesRoundTrip) {
  EXPECT_EQ(IdentToColor("clSilver"), clSilver);
  EXPECT_EQ(IdentToColor("clBtnFace"), clBtnFace);
  EXPECT_EQ(IdentToColor("clNope"), std::nullopt);
  EXPECT_EQ(ColorToIdent(clOlive), "clOlive");
  EXPECT_EQ(ColorToIdent(4227200), std::nullopt);
}

TEST(Types, InflateRectAndWrappingHelpers) {
  TRect r{10, 20, 30, 40};
  // A negative dx shrinks: left 10 + 3 = 13, right 30 - 3 = 27, while dy 2 grows top to 18 and
  // bottom to 42.
  InflateRect(r, -3, 2);
  EXPECT_EQ(r, (TRect{13, 18, 27, 42}));
  TRect edge{INT_MAX, 0, INT_MIN, 0};
  InflateRect(edge, -1, 0);  // wraps instead of overflowing
  EXPECT_EQ(edge.Left, INT_MIN);
  EXPECT_EQ(edge.Right, INT_MAX);
  EXPECT_EQ(WrapAdd(INT_MAX, 1), INT_MIN);
  // The product is 2^32, whose low 32 bits are all zero.
  EXPECT_EQ(WrapMul(65536, 65536), 0);
  // The quotient 2^31 does not fit an int and wraps back to INT_MIN; the plain division would be
  // undefined.
  EXPECT_EQ(WrapDiv(INT_MIN, -1), INT_MIN);
}

TEST(Types, Utf8CharLengthTakesOnlyWholeShortestCharacters) {
  const struct {
    std::string_view bytes;
    // Zero stands for both empty input and a malformed or incomplete first character.
    std::size_t length;
  } cases[] = {
      {"", 0},
      {"a", 1},
      {"\xC3\xA9x", 2},         // é
      {"\xED\x95\x9C", 3},      // 한
      {"\xF0\x9F\x98\x80", 4},  // U+1F600
      {"\xC3", 0},              // cut short
      {"\x80", 0},              // a continuation byte alone
      {"\xC0\xAF", 0},          // overlong
      {"\xE0\x80\xAF", 0},      // overlong
      {"\xED\xA0\x80", 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", 0},
      {"\xFF", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8CharLength(c.bytes), c.length) << testing::PrintToString(std::string(c.bytes));
}
