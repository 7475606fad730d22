// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Pixels.h"
#include "platform/Bitmap.h"
#include "platform/Blit.h"
#include "platform/DeviceMap.h"
#include "platform/Raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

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
    // Picture is given characters for white and black only, so the sentinel background is replaced
    // by white first.
    tc.Image.fill(0xFFFFFFFF);
    tc.Canvas.Pen.Color = clBlack;
    tc.Canvas.MoveTo(t.from.X, t.from.Y);
    tc.Canvas.LineTo(t.to.X, t.to.Y);
    EXPECT_EQ(Picture(tc.Image, {{clWhite, '.'}, {clBlack, '#'}}), t.picture)
        << t.from.X << "," << t.from.Y << " -> " << t.to.X << "," << t.to.Y;
    // The pen ends at the exact point asked for, though that pixel is not drawn, and even when it
    // is off the image, as (9, 1) is here.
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
  // The right and bottom edges are exclusive: the outline runs along columns 2 and 5 and rows 1
  // and 4, and the brush fills only columns 3 to 4 of rows 2 to 3.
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
  // The system colour is resolved when it is written, so both reads give a plain RGB value and not
  // the constant clBtnFace.
  tc.Canvas.SetPixel(1, 1, clBtnFace);
  EXPECT_EQ(tc.At(1, 1), RGB(240, 240, 240));
  EXPECT_EQ(tc.Canvas.Pixel(1, 1), RGB(240, 240, 240));
  tc.Canvas.SetPixel(-1, 0, clRed);
  tc.Canvas.SetPixel(2, 0, clRed);
  // A read outside the image gives -1 instead of a colour, so callers can tell it from a pixel.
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
  // Until SetTransparent is called the black row is drawn like any other colour, hence the black
  // at (2, 2).
  tc.Canvas.Draw(1, 1, bmp);
  EXPECT_EQ(tc.At(1, 1), clRed);
  EXPECT_EQ(tc.At(2, 2), clBlack);
  bmp.SetTransparent(true);
  TestCanvas tt(3, 3);
  tt.Canvas.Draw(1, 1, bmp);
  EXPECT_EQ(tt.At(1, 1), clRed);
  EXPECT_EQ(tt.At(2, 1), clBlue);
  // The whole bottom row has the colour of the bottom-left pixel, so both of its pixels leave the
  // target as it was, not only the corner that names the colour.
  EXPECT_EQ(tt.At(1, 2), kSentinel);
  EXPECT_EQ(tt.At(2, 2), kSentinel);
}

TEST(Canvas, BitmapReportsChangesAndRoundTripsThroughPng) {
  TBitmap bmp;
  int changes = 0;
  bmp.OnChange = [&](TObject*) { ++changes; };
  bmp.SetSize(3, 2);
  bmp.Canvas().SetPixel(2, 1, clLime);
  // SetSize reports one change, and drawing through the bitmap's own canvas reports the other.
  EXPECT_EQ(changes, 2);
  TBitmap copy;
  copy.SetData(bmp.Data());
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(PixelToColor(copy.Image().pixel(2, 1)), clLime);
  // Bytes that do not decode as a picture raise EConvertError.
  EXPECT_THROW(copy.SetData("not a picture"), EConvertError);
}

TEST(Canvas, TextAndEllipsesGoThroughQtAndStayInside) {
  TestCanvas tc(60, 20);
  tc.Canvas.Font.SetName("Liberation Sans");
  tc.Canvas.Font.SetHeight(-13);
  tc.Canvas.Font.SetColor(clBlack);
  EXPECT_GT(tc.Canvas.TextWidth("Wide"), tc.Canvas.TextWidth("i"));
  EXPECT_GE(tc.Canvas.TextHeight("Ag"), 13);
  // With a clear brush the text has no filled background, so the pixels counted below belong to
  // the letters.
  tc.Canvas.Brush.Style = bsClear;
  tc.Canvas.TextOut(2, 2, "Ag");
  int dark = 0;
  // Every pixel that differs from the sentinel adds one, blended edge pixels included; the low
  // limit of 10 keeps the test independent of the exact glyph shapes.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) dark += tc.At(x, y) != kSentinel;
  EXPECT_GT(dark, 10);

  TestCanvas e(10, 10);
  e.Canvas.Pen.Color = clRed;
  e.Canvas.Brush.Color = clBlue;
  // The box covers pixels 1 to 8 in both directions, so (0, 0) and (9, 9) lie just outside it.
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
  // The 4 x 4 bitmap now covers -2 to 1 in both directions: (1, 1) is its last pixel and (2, 2) is
  // out of reach.
  tc.Canvas.Draw(-2, -2, bmp);
  EXPECT_EQ(tc.At(1, 1), clRed);
  EXPECT_EQ(tc.At(2, 2), kSentinel);
}

// Every write of the raster unit against a pixel-by-pixel reference: the
// pixels of the image inside the asked-for block change, no others, for
// blocks across each edge and corner and far off the image on either side.
TEST(Raster, WritesAreCutAtTheImageEdges) {
  // About 2^61, a quarter of the 64-bit range: even the width of the block from -kFar to kFar,
  // about 2^62, still fits.
  constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max() / 4;
  constexpr std::int64_t kW = 7, kH = 5;
  struct Case {
    std::int64_t X0, Y0, X1, Y1;
  } cases[] = {
      {0, 0, kW, kH},
      {-3, -2, 2, 2},
      {5, -1, 12, 3},
      {-4, 3, 3, 9},
      {6, 4, 20, 20},
      {2, 1, 4, 3},
      {-kFar, -kFar, kFar, kFar},
      {-kFar, 2, 3, 3},
      {4, -kFar, 5, 1},
      {kW, 0, kFar, kH},
      {-5, -5, 0, 0},
      {3, 3, 3, 8},
      {kFar, kFar, kFar + 2, kFar + 2},
      {-kFar, -kFar, -kFar + 3, 2},
  };
  // All colours written below are opaque, so premultiplied and plain storage hold the same values
  // and one expectation serves the three formats.
  const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                    QImage::Format_ARGB32_Premultiplied};
  // The block is half-open, so one with X0 equal to X1, such as 3,3 - 3,8, contains no pixel at
  // all.
  const auto inside = [](const Case& c, std::int64_t x, std::int64_t y) {
    return x >= c.X0 && x < c.X1 && y >= c.Y0 && y < c.Y1;
  };
  // A 3 x 2 source with a distinct pixel each, for the copies.
  QImage source(3, 2, QImage::Format_RGB32);
  // The low byte tells the pixels apart: 0x30 to 0x32 in the upper row and 0x38 to 0x3A in the
  // lower. Pixel (1, 0) is thus 0xFF102031, the value that the scaled copy skips.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      source.setPixel(x, y, 0xFF102030u + static_cast<unsigned>(x + 8 * y));
  struct TRun {
    int Row, X0, X1;
  };
  // X1 is exclusive: the first run takes all of row 0, the second only the middle pixel of row 1.
  const std::vector<TRun> runs = {{0, 0, 3}, {1, 1, 2}};
  for (const QImage::Format f : formats) {
    for (const Case& c : cases) {
      const std::string what = std::to_string(c.X0) + "," + std::to_string(c.Y0) + " - " +
                               std::to_string(c.X1) + "," + std::to_string(c.Y1);
      QImage image(kW, kH, f);
      image.fill(0xFF000000u);
      raster::FillBlock(image, c.X0, c.Y0, c.X1, c.Y1, 0xFFABCDEFu);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          ASSERT_EQ(image.pixel(x, y), inside(c, x, y) ? 0xFFABCDEFu : 0xFF000000u)
              << "fill " << what << " at " << x << "," << y;

      image.fill(0xFF000000u);
      raster::SetPixel(image, c.X0, c.Y0, 0xFF00FF00u);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          ASSERT_EQ(image.pixel(x, y), x == c.X0 && y == c.Y0 ? 0xFF00FF00u : 0xFF000000u)
              << "pixel " << what;

      // The copies and stamps put their corner at (X0, Y0); a block k x k
      // a source pixel.
      for (const std::int64_t k : {1, 2, 3}) {
        image.fill(0xFF000000u);
        // Source columns 0 to 3 and rows 0 to 2 are copied, ends excluded. Where the function
        // returns nullopt, the whole k x k block must keep the black background.
        raster::ScaledCopy(image, c.X0, c.Y0, k, source, 0, 3, 0, 2,
                           [](std::uint32_t px) -> std::optional<std::uint32_t> {
                             if (px == 0xFF102031u) return std::nullopt;  // one is skipped
                             return px;
                           });
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            std::uint32_t want = 0xFF000000u;
            const std::int64_t sx = x - c.X0, sy = y - c.Y0;  // no overflow: |X0| < 2^61
            // The signs are tested before dividing, because integer division rounds towards zero
            // and -1 / 2 would pick source pixel 0. With k = 2 and the corner at (-3, -2), image
            // pixel (0, 0) has sx = 3 and sy = 2, which is source pixel (1, 1).
            if (sx >= 0 && sy >= 0 && sx < 3 * k && sy < 2 * k) {
              const std::uint32_t px =
                  source.pixel(static_cast<int>(sx / k), static_cast<int>(sy / k));
              if (px != 0xFF102031u) want = px;
            }
            ASSERT_EQ(image.pixel(x, y), want) << "scaled " << k << " " << what;
          }
      }
      image.fill(0xFF000000u);
      raster::CopyBlock(image, c.X0, c.Y0, source);
      QImage stamped(kW, kH, f);
      stamped.fill(0xFF000000u);
      raster::StampRuns(stamped, runs, source, c.X0, c.Y0);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const std::int64_t sx = x - c.X0, sy = y - c.Y0;
          const bool on = sx >= 0 && sy >= 0 && sx < 3 && sy < 2;
          const std::uint32_t px =
              on ? source.pixel(static_cast<int>(sx), static_cast<int>(sy)) : 0xFF000000u;
          ASSERT_EQ(image.pixel(x, y), px) << "copy " << what;
          // This restates the runs: any column in row 0, and in row 1 only column 1. Source pixels
          // outside the runs must leave the background.
          const bool run = on && (sy == 0 || sx == 1);
          ASSERT_EQ(stamped.pixel(x, y), run ? px : 0xFF000000u) << "stamp " << what;
        }

      // A view is over the very pixels of a part inside the image, else null.
      const bool fits =
          c.X0 >= 0 && c.Y0 >= 0 && c.X1 <= kW && c.Y1 <= kH && c.X0 < c.X1 && c.Y0 < c.Y1;
      // A block that does not fit may have corners beyond the int range of QRect, so one fixed
      // part that crosses the top left corner stands in for all of them.
      const QRect part = fits ? QRect(static_cast<int>(c.X0), static_cast<int>(c.Y0),
                                      static_cast<int>(c.X1 - c.X0), static_cast<int>(c.Y1 - c.Y0))
                              : QRect(-1, -1, 3, 3);
      image.fill(0xFF000000u);
      QImage view = raster::View(image, part);
      ASSERT_EQ(view.isNull(), !fits) << what;
      if (!fits) continue;
      EXPECT_EQ(view.format(), f);
      // Filling the view must change the image underneath it; a view with a copy of the pixels
      // would leave the image black and fail the check below.
      view.fill(0xFF445566u);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          ASSERT_EQ(image.pixel(x, y), inside(c, x, y) ? 0xFF445566u : 0xFF000000u) << what;
    }
  }
}

// What a primitive draws across the edges of an image is what it draws on
// a larger image around it, cut to the smaller one: at ratios 1, 1.5 and 2,
// on each edge and corner and at the 32-bit ends of positions.
TEST(Raster, CanvasPrimitivesAreCutAsInsideALargerImage) {
  // At ratio 1.5 the margin is exactly 6 device pixels. A logical edge at 3 is 4.5 in the small
  // image and 10.5 in the large one, the same fraction, so both can round alike; a margin of 3
  // would shift edges by half a pixel.
  constexpr int kW = 9, kH = 7, kMargin = 4;  // logical; 1.5 x 4 is whole
  TBitmap picture;
  picture.SetSize(4, 3);
  // Each pixel gets its own mix of red and green, so a copy that is off by a row or a column shows
  // up.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) picture.Canvas().SetPixel(x, y, RGB(40 * x, 60 * y, 200));
  picture.Canvas().SetPixel(0, 2, clFuchsia);  // the transparent colour
  picture.SetTransparent(true);
  using TDraw = void (*)(TCanvas&, int, int);
  // Draw is a plain function pointer, which a lambda with captures cannot become. The last two
  // entries need the local picture, so they are null here and are told apart by name in paint.
  const struct Primitive {
    const char* Name;
    TDraw Draw;
  } primitives[] = {
      {"fill",
       [](TCanvas& c, int x, int y) {
         c.Brush.Color = clRed;
         c.FillRect({x, y, x + 5, y + 4});
       }},
      {"pixel", [](TCanvas& c, int x, int y) { c.SetPixel(x, y, clBlue); }},
      {"line",
       [](TCanvas& c, int x, int y) {
         c.Pen.Color = clGreen;
         // The path goes right, down, slanting back to the left and then up past its start to y -
         // 3, which takes in horizontal, vertical and slanted lines. Each LineTo starts where the
         // one before ended.
         c.MoveTo(x, y);
         c.LineTo(x + 6, y);
         c.LineTo(x + 6, y + 5);
         c.LineTo(x, y + 2);
         c.LineTo(x, y - 3);
       }},
      {"rectangle",
       [](TCanvas& c, int x, int y) {
         c.Pen.Color = clNavy;
         c.Brush.Color = clYellow;
         c.Rectangle(x, y, x + 5, y + 4);
         // The second rectangle is 2 x 2 with pen and brush of one colour; it has no interior and
         // ends at x + 8, the farthest reach to the right among these functions.
         c.Brush.Color = clNavy;
         c.Rectangle(x + 6, y, x + 8, y + 2);
       }},
      {"ellipse",
       [](TCanvas& c, int x, int y) {
         c.Pen.Color = clMaroon;
         c.Brush.Color = clAqua;
         c.Ellipse(x, y, x + 6, y + 5);
       }},
      {"draw", nullptr},
      {"stretch", nullptr},
  };
  // The primitives reach 8 right of and 3 above their position.
  const int positions[][2] = {
      {-2, -2}, {6, -1},          {-3, 4},          {7, 5},
      {2, 2},   {INT_MIN + 3, 1}, {1, INT_MAX - 8}, {INT_MAX - 8, INT_MIN + 3}};
  for (const double ratio : {1.0, 1.5, 2.0}) {
    const auto device = [&](int logical) { return static_cast<int>(DeviceEdge(logical, ratio)); };
    for (const Primitive& p : primitives) {
      // At INT_MAX - 8 the sum x + 8 is just INT_MAX, and at INT_MIN + 3 the difference y - 3 is
      // just INT_MIN, so the primitives' own int arithmetic does not overflow.
      for (const auto& at : positions) {
        const auto paint = [&](QImage& image, TPoint origin) {
          TCanvas canvas(&image);
          // An origin of (-4, -4) moves logical (0, 0) to (4, 4) in the large image, so the same
          // drawing calls serve both images.
          canvas.SetOrigin(origin);
          if (p.Draw) {
            p.Draw(canvas, at[0], at[1]);
          } else if (std::string(p.Name) == "draw") {
            canvas.Draw(at[0], at[1], picture);
          } else {
            StretchBlt(canvas, {at[0], at[1], 4, 3}, picture, SRCCOPY);
            // This one stretches the 4 x 3 picture to 7 x 5 right beside the first. It ends 11 to
            // the right of the position, which at INT_MAX - 8 is past the int range and needs the
            // 64-bit fields of the rectangle.
            StretchBlt(canvas, {std::int64_t{at[0]} + 4, at[1], 7, 5}, picture, SRCCOPY);
          }
        };
        QImage small(device(kW), device(kH), QImage::Format_RGB32);
        // The canvas is handed nothing but the image, so the ratio has to be set on it before
        // paint creates the canvas.
        small.setDevicePixelRatio(ratio);
        small.fill(0xFFFFFFFFu);
        paint(small, {0, 0});
        QImage large(device(kW + 2 * kMargin), device(kH + 2 * kMargin), QImage::Format_RGB32);
        large.setDevicePixelRatio(ratio);
        large.fill(0xFFFFFFFFu);
        paint(large, {-kMargin, -kMargin});
        // QImage::copy counts in device pixels, so the margin is converted first; the size is
        // taken from the small image so that both have the same number of pixels.
        const QImage cut =
            large.copy(device(kMargin), device(kMargin), small.width(), small.height());
        for (int y = 0; y < small.height(); ++y)
          for (int x = 0; x < small.width(); ++x)
            ASSERT_EQ(small.pixel(x, y), cut.pixel(x, y))
                << p.Name << " at " << at[0] << "," << at[1] << " ratio " << ratio << " pixel " << x
                << "," << y;
      }
    }
  }
}
