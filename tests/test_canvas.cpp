// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Pixels.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>

using namespace gx;

TEST(Canvas, LinesExcludeTheirEndPointInEveryDirection) {
  struct Case {
    TPoint from, to;
    const char* picture;  // 5 x 3, '#' drawn
  } cases[] = {
      {{0, 1}, {4, 1}, ".....\n####.\n.....\n"},  {{4, 1}, {0, 1}, ".....\n.####\n.....\n"},
      {{2, 0}, {2, 3}, "..#..\n..#..\n..#..\n"},  {{2, 2}, {2, 0}, ".....\n..#..\n..#..\n"},
      {{0, 0}, {2, 2}, "#....\n.#...\n.....\n"},  {{1, 1}, {1, 1}, ".....\n.....\n.....\n"},
      {{-5, 1}, {9, 1}, ".....\n#####\n.....\n"},  // clipped, no crash
  };
  for (const Case& t : cases) {
    TestCanvas tc(5, 3);
    tc.Image.fill(0xFFFFFFFF);
    tc.Canvas.Pen.Color = clBlack;
    tc.Canvas.MoveTo(t.from.X, t.from.Y);
    tc.Canvas.LineTo(t.to.X, t.to.Y);
    EXPECT_EQ(Picture(tc.Image, {{clWhite, '.'}, {clBlack, '#'}}), t.picture)
        << t.from.X << "," << t.from.Y << " -> " << t.to.X << "," << t.to.Y;
    EXPECT_EQ(tc.Canvas.PenPos(), t.to);
  }
}

TEST(Canvas, FillRectAndRectangleCoverLeftToRightMinusOne) {
  TestCanvas tc(6, 5);
  tc.Image.fill(0xFFFFFFFF);
  tc.Canvas.Brush.Color = clRed;
  tc.Canvas.FillRect({0, 0, 2, 2});
  tc.Canvas.FillRect({5, 5, 3, 3});  // reversed: nothing
  tc.Canvas.Pen.Color = clBlack;
  tc.Canvas.Brush.Color = clLime;
  tc.Canvas.Rectangle(2, 1, 6, 5);
  EXPECT_EQ(Picture(tc.Image, {{clWhite, '.'}, {clRed, 'r'}, {clBlack, '#'}, {clLime, 'g'}}),
            "rr....\n"
            "rr####\n"
            "..#gg#\n"
            "..#gg#\n"
            "..####\n");
}

TEST(Canvas, PixelsResolveSystemColoursAndIgnoreOutsideWrites) {
  TestCanvas tc(2, 2);
  tc.Canvas.SetPixel(1, 1, clBtnFace);
  EXPECT_EQ(tc.At(1, 1), RGB(240, 240, 240));
  EXPECT_EQ(tc.Canvas.Pixel(1, 1), RGB(240, 240, 240));
  tc.Canvas.SetPixel(-1, 0, clRed);
  tc.Canvas.SetPixel(2, 0, clRed);
  EXPECT_EQ(tc.Canvas.Pixel(5, 5), -1);
  EXPECT_EQ(tc.At(0, 0), kSentinel);
}

TEST(Canvas, DrawLeavesTheTransparentColourOfATransparentBitmap) {
  TBitmap bmp;
  bmp.SetSize(2, 2);
  bmp.Canvas().SetPixel(0, 0, clRed);
  bmp.Canvas().SetPixel(1, 0, clBlue);
  // bottom row stays black: the transparent colour is the bottom-left pixel
  TestCanvas tc(3, 3);
  tc.Canvas.Draw(1, 1, bmp);
  EXPECT_EQ(tc.At(1, 1), clRed);
  EXPECT_EQ(tc.At(2, 2), clBlack);
  bmp.SetTransparent(true);
  TestCanvas tt(3, 3);
  tt.Canvas.Draw(1, 1, bmp);
  EXPECT_EQ(tt.At(1, 1), clRed);
  EXPECT_EQ(tt.At(2, 1), clBlue);
  EXPECT_EQ(tt.At(1, 2), kSentinel);
  EXPECT_EQ(tt.At(2, 2), kSentinel);
}

TEST(Canvas, BitmapReportsChangesAndRoundTripsThroughPng) {
  TBitmap bmp;
  int changes = 0;
  bmp.OnChange = [&](TObject*) { ++changes; };
  bmp.SetSize(3, 2);
  bmp.Canvas().SetPixel(2, 1, clLime);
  EXPECT_EQ(changes, 2);
  TBitmap copy;
  copy.SetData(bmp.Data());
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(PixelToColor(copy.Image().pixel(2, 1)), clLime);
  EXPECT_THROW(copy.SetData("not a picture"), EConvertError);
}

TEST(Canvas, TextAndEllipsesGoThroughQtAndStayInside) {
  TestCanvas tc(60, 20);
  tc.Canvas.Font.SetName("Liberation Sans");
  tc.Canvas.Font.SetHeight(-13);
  tc.Canvas.Font.SetColor(clBlack);
  EXPECT_GT(tc.Canvas.TextWidth("Wide"), tc.Canvas.TextWidth("i"));
  EXPECT_GE(tc.Canvas.TextHeight("Ag"), 13);
  tc.Canvas.Brush.Style = bsClear;
  tc.Canvas.TextOut(2, 2, "Ag");
  int dark = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) dark += tc.At(x, y) != kSentinel;
  EXPECT_GT(dark, 10);

  TestCanvas e(10, 10);
  e.Canvas.Pen.Color = clRed;
  e.Canvas.Brush.Color = clBlue;
  e.Canvas.Ellipse(1, 1, 9, 9);
  EXPECT_EQ(e.At(5, 5), clBlue);
  EXPECT_EQ(e.At(0, 0), kSentinel);
  EXPECT_EQ(e.At(9, 9), kSentinel);
  e.Canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // no overflow
}

TEST(Canvas, DrawAtAnyPositionIsClipped) {
  TBitmap bmp;
  bmp.SetSize(4, 4);
  bmp.Canvas().Brush.Color = clRed;
  bmp.Canvas().FillRect({0, 0, 4, 4});
  TestCanvas tc(3, 3);
  for (TPoint at : {TPoint{INT_MIN, INT_MIN}, TPoint{INT_MAX, 0}, TPoint{0, INT_MAX}})
    tc.Canvas.Draw(at.X, at.Y, bmp);
  EXPECT_EQ(tc.At(1, 1), kSentinel);
  tc.Canvas.Draw(-2, -2, bmp);
  EXPECT_EQ(tc.At(1, 1), clRed);
  EXPECT_EQ(tc.At(2, 2), kSentinel);
}
