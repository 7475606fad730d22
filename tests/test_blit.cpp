// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Pixels.h"
#include "platform/Bitmap.h"
#include "platform/Blit.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>

using namespace gx;

namespace {

// A w x h bitmap of the given format filled with random colours.
void FillRandom(TBitmap& bmp, int w, int h, TPixelFormat pf, std::mt19937& rng) {
  // Setting the format first works because SetSize keeps it, so the rows come out in the layout
  // that the byte loop below counts on.
  bmp.SetPixelFormat(pf);
  bmp.SetSize(w, h);
  const int bytes = pf == pf24bit ? 3 : 4;
  // Only the three colour bytes of a pixel are written; in pf32bit the fourth byte stays as
  // SetSize left it. The draws from rng come in a fixed order, so a given seed gives the same
  // picture on each run.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int b = 0; b < 3; ++b) bmp.ScanLine(y)[x * bytes + b] = static_cast<std::uint8_t>(rng());
}

// A bitmap of only black and white pixels, as a mask is.
void FillRandomMask(TBitmap& bmp, int w, int h, TPixelFormat pf, std::mt19937& rng) {
  bmp.SetPixelFormat(pf);
  bmp.SetSize(w, h);
  const int bytes = pf == pf24bit ? 3 : 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // One draw serves all three bytes, which keeps the pixel pure black or pure white; separate
      // draws would give colours such as plain red.
      const std::uint8_t v = rng() % 2 ? 255 : 0;
      for (int b = 0; b < 3; ++b) bmp.ScanLine(y)[x * bytes + b] = v;
    }
}

// The source colour that destination pixel (x, y) of `dest` samples.
TColor Sampled(const TBitmap& src, const TBlitRect& dest, int x, int y) {
  // Positions count from the rectangle's own corner, even where that lies off the canvas. With
  // Left -4, Width 9 and a source 3 wide, canvas column 0 is index 4 of 9; its centre, 4.5 / 9 * 3
  // = 1.5, falls in source column 1.
  return PixelToColor(src.Image().pixel(SampleIndex(x - dest.Left, dest.Width, src.Width()),
                                        SampleIndex(y - dest.Top, dest.Height, src.Height())));
}

}  // namespace

TEST(Bitmap, PixelFormatsConvertAndRowsRunBlueGreenRed) {
  TBitmap bmp;
  EXPECT_EQ(bmp.PixelFormat(), pf32bit);
  bmp.SetSize(3, 1);
  bmp.Canvas().SetPixel(0, 0, RGB(10, 20, 30));
  bmp.Canvas().SetPixel(1, 0, clBtnFace);
  int changes = 0;
  // The handler is attached only now, so that the drawing above does not count and the one change
  // expected below is the conversion's.
  bmp.OnChange = [&](TObject*) { ++changes; };
  bmp.SetPixelFormat(pf24bit);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(bmp.Image().format(), QImage::Format_BGR888);
  const std::uint8_t* row = bmp.ScanLine(0);
  // RGB(10, 20, 30) lies in memory as 30, 20, 10, then come the three 240s of clBtnFace, and byte
  // 6 is the blue of the third pixel, which was never drawn.
  EXPECT_EQ((std::vector<int>{row[0], row[1], row[2], row[3], row[4], row[5], row[6]}),
            (std::vector<int>{30, 20, 10, 240, 240, 240, 0}));
  // Canvas() refuses a 24-bit bitmap; it has to be converted to pf32bit before it can be drawn on,
  // as happens at the end of this test.
  EXPECT_THROW(bmp.Canvas(), std::logic_error);

  bmp.SetSize(4, 2);  // keeps the format, new pixels black
  EXPECT_EQ(bmp.Image().format(), QImage::Format_BGR888);
  // Byte 9 is 3 * 3 + 0, the blue of pixel (3, 1), which lies in both the added column and the
  // added row.
  EXPECT_EQ(bmp.ScanLine(1)[9], 0);
  bmp.ScanLine(1)[0] = 200;  // blue of pixel (0, 1)

  TBitmap copy;
  copy.Assign(&bmp);
  EXPECT_EQ(copy.PixelFormat(), pf24bit);
  EXPECT_EQ(copy.ScanLine(1)[0], 200);

  // Drawn onto a canvas, a 24-bit bitmap gives its own colours.
  TestCanvas target(5, 3);
  // With its corner at (1, 1), the bitmap's pixel (0, 1) lands on (1, 2) and its black pixel (1,
  // 1) on (2, 2), while (0, 0) is left of and above it.
  target.Canvas.Draw(1, 1, bmp);
  EXPECT_EQ(target.At(1, 2), RGB(0, 0, 200));
  EXPECT_EQ(target.At(2, 2), clBlack);
  EXPECT_EQ(target.At(0, 0), kSentinel);

  bmp.SetPixelFormat(pf32bit);
  EXPECT_EQ(bmp.Canvas().Pixel(0, 1), RGB(0, 0, 200));
}

TEST(Bitmap, MissingResourceRaisesAndLeavesThePicture) {
  TBitmap bmp;
  bmp.SetSize(2, 2);
  try {
    // The load has to fail before it touches the picture: the width checked after the catch is
    // still the 2 set above.
    bmp.LoadFromResourceName("NO_SUCH_PICTURE");
    FAIL() << "no error";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Resource NO_SUCH_PICTURE not found");
  }
  EXPECT_EQ(bmp.Width(), 2);
}

// The expected index is the whole part of (I + 0.5) * Size / Span. For 21 pixels onto 25, index 3
// gives 3.5 * 21 / 25 = 2.94, so 2, and index 4 gives 3.78, so 3.
TEST(Blit, SampleIndexTakesThePixelUnderTheCentre) {
  struct Case {
    std::int64_t I, Span;
    int Size, Want;
  } cases[] = {
      {0, 21, 21, 0},
      {20, 21, 21, 20},  // one to one
      {0, 42, 21, 0},
      {1, 42, 21, 0},
      {2, 42, 21, 1},  // doubled
      {3, 25, 21, 2},
      {4, 25, 21, 3},
      {24, 25, 21, 20},  // 21 onto 25
      {0, 5, 10, 1},
      {4, 5, 10, 9},              // halved: odd source pixels
      {0, 5'000'000'000, 21, 0},  // spans beyond 32 bits
      {4'999'999'999, 5'000'000'000, 21, 20},
      {2'500'000'000, 5'000'000'000, 21, 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SampleIndex(c.I, c.Span, c.Size), c.Want)
        << c.I << " of " << c.Span << " from " << c.Size;
}

TEST(Blit, OperationsCombineTheColourBytesAndWriteOpaquePixels) {
  struct Case {
    TRasterOp Rop;
    std::uint32_t Want;
  } cases[] = {
      {SRCCOPY, 0xFF3C5A0Fu},
      {SRCAND, 0xFF3C5A0Fu & 0xFFF0A0C3u},
      {SRCINVERT, 0xFF000000u | ((0x3C5A0Fu ^ 0xF0A0C3u) & 0xFFFFFFu)},
  };
  // The source colour is 0x3C5A0F and the target 0xF0A0C3, so SRCAND gives 0x300003 and SRCINVERT
  // gives 0xCCFACC. The top byte takes no part in the operation and must be 0xFF afterwards,
  // whichever format the source has.
  for (TPixelFormat pf : {pf24bit, pf32bit}) {
    TBitmap src;
    src.SetPixelFormat(pf);
    src.SetSize(1, 1);
    src.ScanLine(0)[0] = 0x0F;  // blue, green, red
    src.ScanLine(0)[1] = 0x5A;
    src.ScanLine(0)[2] = 0x3C;
    for (const Case& c : cases) {
      // A see-through target pixel comes out opaque too.
      for (std::uint32_t alpha : {0xFF000000u, 0x00000000u}) {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.fill(alpha | 0xF0A0C3u);
        TCanvas canvas(&img);
        StretchBlt(canvas, {0, 0, 1, 1}, src, c.Rop);
        EXPECT_EQ(img.pixel(0, 0), c.Want) << std::hex << c.Rop << " format " << pf;
      }
    }
  }
}

TEST(Blit, StretchesNearestNeighbourAndClipsBeforeSampling) {
  std::mt19937 rng(11);
  TBitmap src;
  FillRandom(src, 3, 2, pf24bit, rng);
  struct Case {
    const char* Name;
    TBlitRect Dest;
  } cases[] = {
      {"doubled", {1, 1, 6, 4}},
      {"sticking out on the left and top", {-4, -3, 9, 7}},
      {"reaching past the right and bottom", {5, 4, 12, 9}},
      {"shrunk", {2, 2, 2, 1}},
      {"far larger than 32 bits", {-2'000'000'000, -7, 6'000'000'000, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TestCanvas t(10, 8);
    StretchBlt(t.Canvas, c.Dest, src, SRCCOPY);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        // The right and bottom edges are exclusive. The sums are made in 64 bits: for the largest
        // case, -2'000'000'000 + 6'000'000'000 would not fit an int.
        const bool inside = x >= c.Dest.Left && x < c.Dest.Left + c.Dest.Width && y >= c.Dest.Top &&
                            y < c.Dest.Top + c.Dest.Height;
        ASSERT_EQ(t.At(x, y), inside ? Sampled(src, c.Dest, x, y) : kSentinel) << x << "," << y;
      }
  }
  // Empty and reversed rectangles, a rectangle off the canvas and an empty
  // source draw nothing.
  TBitmap empty;
  // The first three have a zero or negative extent. The last two only touch the canvas: one starts
  // at column 10, just past the last column, and the other ends at column 0, which is exclusive.
  for (const TBlitRect& r : {TBlitRect{2, 2, 0, 3}, TBlitRect{2, 2, -3, 3}, TBlitRect{8, 6, 3, -2},
                             TBlitRect{10, 0, 5, 5}, TBlitRect{-5, 0, 5, 5}}) {
    TestCanvas t(10, 8);
    StretchBlt(t.Canvas, r, src, SRCCOPY);
    StretchBlt(t.Canvas, {0, 0, 4, 4}, empty, SRCCOPY);
    EXPECT_EQ(t.At(2, 2), kSentinel);
    EXPECT_EQ(t.At(9, 0), kSentinel);
    EXPECT_EQ(t.At(0, 0), kSentinel);
  }
}

TEST(Blit, MaskedTransferIsTheThreeTransfersInOnePass) {
  std::mt19937 rng(5);
  const TBlitRect rects[] = {{0, 0, 7, 5},
                             {1, 2, 13, 11},
                             {-6, -4, 20, 17},
                             {3, 1, 4, 3},
                             {-1'000'000'000, -900'000'000, 2'000'000'010, 1'800'000'010}};
  for (TPixelFormat pf : {pf24bit, pf32bit}) {
    TBitmap mask, glyph;
    FillRandomMask(mask, 7, 5, pf, rng);
    FillRandom(glyph, 7, 5, pf, rng);
    for (const TBlitRect& r : rects) {
      TestCanvas fused(16, 12), steps(16, 12);
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
          // Both canvases start from the same random opaque pixels, so any difference at the end
          // comes from the transfers alone.
          const auto px = 0xFF000000u | (rng() & 0xFFFFFFu);
          fused.Image.setPixel(x, y, px);
          steps.Image.setPixel(x, y, px);
        }
      // For target d, glyph g and mask m the three steps give (d & m) ^ g ^ m. A black mask pixel
      // yields g; a white one yields the inverse of d ^ g, so d = 0xF0 and g = 0x3C give 0x33. The
      // AND has to come first, while the two inversions could change places.
      StretchBltMasked(fused.Canvas, r, mask, glyph);
      StretchBlt(steps.Canvas, r, mask, SRCAND);
      StretchBlt(steps.Canvas, r, glyph, SRCINVERT);
      StretchBlt(steps.Canvas, r, mask, SRCINVERT);
      EXPECT_EQ(fused.Image, steps.Image) << "format " << pf << " at " << r.Left << "," << r.Top;
    }
  }
  TBitmap small, large;
  small.SetSize(2, 2);
  large.SetSize(3, 2);
  TestCanvas t(4, 4);
  // The mask is 2 wide and the glyph 3 wide; one sample position must serve both pictures, so
  // unequal sizes raise an error.
  EXPECT_THROW(StretchBltMasked(t.Canvas, {0, 0, 4, 4}, small, large), std::invalid_argument);
}
