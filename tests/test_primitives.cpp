// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Pixels.h"
#include "controls/GXCustom.h"
#include "controls/GXPaint.h"

#include <gtest/gtest.h>

using namespace gx;

namespace {

// The ramp and ring algorithms written out step by step with plain canvas
// lines, as a reference for the clipped, row-copying versions.
TColor RefStep(TColor s, TColor e, int t, int d) {
  // A ramp one pixel long has a d of 0, so the start colour is returned before anything is divided
  // by d.
  if (d == 0) return s;
  // MulDiv rounds to the nearest value, so 0 to 90 over a d of 9 gives 30 at step 3. With an inset
  // longer than the ramp, t falls outside 0..d and the channel runs past its ends; the mask then
  // keeps the low eight bits.
  auto ch = [&](int sc, int ec) { return (sc + MulDiv(t, ec - sc, d)) & 0xFF; };
  return RGB(ch(GetRValue(s), GetRValue(e)), ch(GetGValue(s), GetGValue(e)),
             ch(GetBValue(s), GetBValue(e)));
}

// Works from both ends towards the middle, a pair of lines at a time. Positions come from the
// shrunk rectangle while steps are counted along the whole one, so an inset skips the first
// colours instead of squeezing the ramp.
void RefGradient(TCanvas& c, TRect r, int inset, TColor s0, TColor e0, bool vertical, bool cut) {
  TRect in = r;
  InflateRect(in, -inset, -inset);
  // The colours are compared as stored, before system colours are resolved: two different values
  // that resolve to one RGB still take the ramp path below.
  if (s0 == e0) {
    FillRectSolid(c, in, s0, cut);
    return;
  }
  const TColor s = ColorToRGB(s0), e = ColorToRGB(e0);
  const int a = vertical ? r.Top : r.Left, b = vertical ? r.Bottom : r.Right;
  // Ten columns give d 9 and mid 4: x1 draws 0 to 4 and x2 draws 9 to 5. With five columns both
  // reach column 2, which is drawn twice at the same step.
  const int d = b - a - 1, mid = a + d / 2;
  const int a1 = vertical ? in.Top : in.Left, b1 = vertical ? in.Bottom : in.Right;
  const int c1 = vertical ? in.Left : in.Top, d1 = vertical ? in.Right : in.Bottom;
  auto line = [&](int along, int from, int to) {
    if (vertical) {
      c.MoveTo(from, along);
      c.LineTo(to, along);
    } else {
      c.MoveTo(along, from);
      c.LineTo(along, to);
    }
  };
  // The first pair is drawn without a check, even where the inset has emptied or reversed the
  // rectangle, and it is the pair that cut shortens. LineTo leaves out its end point, so d1 itself
  // is the limit of an uncut line.
  int x1 = a1, p = inset, x2 = b1 - 1, q = d - inset;
  c.Pen.Color = RefStep(s, e, p, d);
  line(x1, cut ? c1 + 1 : c1, cut ? d1 - 1 : d1);
  c.Pen.Color = RefStep(s, e, q, d);
  line(x2, cut ? c1 + 1 : c1, cut ? d1 - 1 : d1);
  for (;;) {
    ++x1, ++p, --x2, --q;
    if (x1 > mid) break;
    c.Pen.Color = RefStep(s, e, p, d);
    line(x1, c1, d1);
    c.Pen.Color = RefStep(s, e, q, d);
    line(x2, c1, d1);
  }
}

// Leaves r at what remains inside the rings. The cut and the drawing directions are fixed from the
// starting rectangle, so later rings keep them even after r has shrunk past its own middle.
void RefFrame(TCanvas& c, TRect& r, TColor c1, TColor c2, int count, bool cutCorners) {
  const bool cut = cutCorners && std::abs(r.Right - r.Left) >= 2 && std::abs(r.Bottom - r.Top) >= 2;
  // For a reversed rectangle the lines run backwards: with Left 9 and Right 2 the top line goes
  // from 9 to an excluded 0 and ends in column 1, where the side line at R - 1 stands.
  const int e = r.Left < r.Right ? 0 : -2, f = r.Top < r.Bottom ? 1 : -1;
  const int dx1 = r.Left < r.Right ? 1 : -1, dx2 = r.Left < r.Right ? -2 : 0;
  const int dy1 = r.Top < r.Bottom ? 1 : -1, dy2 = r.Top < r.Bottom ? -2 : 0;
  auto line = [&](TColor col, int x0, int y0, int x1, int y1) {
    c.Pen.Color = col;
    c.MoveTo(x0, y0);
    c.LineTo(x1, y1);
  };
  for (int i = 0; i < count; ++i) {
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    if (!cut) {
      // The horizontal lines own the corners: both side lines start one row in and stop before row
      // B - 1.
      line(c1, L, T, R + e, T);
      line(c2, L, B - 1, R + e, B - 1);
      line(c1, L, T + f, L, B - 1);
      line(c2, R - 1, T + f, R - 1, B - 1);
    } else {
      line(c1, L + dx1, T, R - 1, T);
      // The single pixels close the diagonal inside each missing corner. In a 6 x 5 frame they are
      // (1,1) and (1,3) in c1, (4,1) and (4,3) in c2.
      c.SetPixel(L + dx1, T + dy1, c1);
      c.SetPixel(L + dx1, B + dy2, c1);
      line(c2, L + dx1, B - 1, R - 1, B - 1);
      line(c1, L, T + dy1, L, B - 1);
      c.SetPixel(R + dx2, T + dy1, c2);
      c.SetPixel(R + dx2, B + dy2, c2);
      line(c2, R - 1, T + dy1, R - 1, B - 1);
    }
    InflateRect(r, -1, -1);
  }
}

// Includes reversed, one-pixel-thin and zero-wide rectangles, and one that reaches past a 12 x 10
// canvas on all four sides.
const TRect kRects[] = {{0, 0, 10, 4},  {0, 0, 1, 5},  {0, 0, 5, 1},     {3, 2, 9, 9},
                        {9, 8, 2, 1},   {0, 0, 2, 2},  {-3, -2, 15, 12}, {4, 4, 4, 9},
                        {1, 1, 12, 10}, {2, 3, 11, 4}, {5, 5, 0, 0}};

}  // namespace

TEST(Primitives, GradientWorkedExample) {
  TestCanvas tc(10, 4);
  // The ten columns make nine steps and red spans 90, so each column adds 10.
  DrawGradientColors(tc.Canvas, {0, 0, 10, 4}, 0, RGB(0, 0, 0), RGB(90, 0, 0), false, false);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 4; ++y) EXPECT_EQ(tc.At(x, y), RGB(10 * x, 0, 0)) << x << "," << y;
}

TEST(Primitives, GradientMatchesTheLineByLineAlgorithm) {
  struct Colors {
    TColor Start, End;
  } colors[] = {{RGB(0, 0, 0), RGB(90, 200, 17)},
                {clWhite, clBlue},
                {clBtnFace, RGB(240, 240, 240)},  // differ as stored: a ramp of one colour
                {clRed, clRed}};
  // Insets of 3 and 6 turn the smaller rectangles inside out, which holds the real code to the
  // reference's unchecked first pair as well.
  for (const TRect& r : kRects)
    for (int inset : {0, 1, 3, 6})
      for (bool vertical : {false, true})
        for (bool cut : {false, true})
          for (const Colors& col : colors) {
            TestCanvas got(12, 10), want(12, 10);
            DrawGradientColors(got.Canvas, r, inset, col.Start, col.End, vertical, cut);
            RefGradient(want.Canvas, r, inset, col.Start, col.End, vertical, cut);
            // Whole pictures are compared, so a stray pixel outside the rectangle counts as much
            // as a missing one. The assert stops at the first mismatch, with its inputs.
            ASSERT_EQ(got.Image, want.Image)
                << "rect " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom
                << " inset " << inset << " vertical " << vertical << " cut " << cut << " colours "
                << col.Start << "->" << col.End;
          }
}

TEST(Primitives, GradientEdgeCases) {
  // Inset 1 leaves the border untouched and starts at step 1.
  TestCanvas a(10, 4);
  DrawGradientColors(a.Canvas, {0, 0, 10, 4}, 1, RGB(0, 0, 0), RGB(90, 0, 0), false, false);
  EXPECT_EQ(a.At(0, 1), kSentinel);
  EXPECT_EQ(a.At(5, 0), kSentinel);
  EXPECT_EQ(a.At(1, 1), RGB(10, 0, 0));
  EXPECT_EQ(a.At(8, 2), RGB(80, 0, 0));

  // Equal colours with inset 3: one solid fill of the shrunk rectangle.
  TestCanvas b(10, 10);
  DrawGradientColors(b.Canvas, {0, 0, 10, 10}, 3, clRed, clRed, true, false);
  EXPECT_EQ(b.At(2, 5), kSentinel);
  EXPECT_EQ(b.At(3, 3), clRed);
  EXPECT_EQ(b.At(6, 6), clRed);
  EXPECT_EQ(b.At(7, 7), kSentinel);

  // CutCorners: only the outermost two lines lose their end pixels.
  TestCanvas c(6, 4);
  DrawGradientColors(c.Canvas, {0, 0, 6, 4}, 0, clBlack, clWhite, false, true);
  EXPECT_EQ(c.At(0, 0), kSentinel);
  EXPECT_EQ(c.At(5, 3), kSentinel);
  EXPECT_NE(c.At(0, 1), kSentinel);
  EXPECT_NE(c.At(1, 0), kSentinel);

  // A one-pixel-wide ramp draws its line in the start colour.
  TestCanvas d(3, 3);
  DrawGradientColors(d.Canvas, {1, 0, 2, 3}, 0, clRed, clBlue, false, false);
  EXPECT_EQ(d.At(1, 1), clRed);

  // A rectangle far larger than the canvas costs what is visible.
  TestCanvas e(4, 4);
  // The width of 2,000,000,000 still fits an int. Column 0 is step 1,000,000,000 of 1,999,999,999;
  // 255 times that fraction is just over 127.5, which rounds to 128.
  DrawGradientColors(e.Canvas, {-1000000000, 0, 1000000000, 4}, 0, clBlack, clWhite, false, false);
  EXPECT_EQ(e.At(0, 0), RGB(128, 128, 128));
}

TEST(Primitives, FillRectSolidNormalisesAndCutsCorners) {
  TestCanvas a(6, 6);
  FillRectSolid(a.Canvas, {5, 5, 0, 0}, clRed, false);
  EXPECT_EQ(a.At(0, 0), clRed);
  EXPECT_EQ(a.At(4, 4), clRed);
  EXPECT_EQ(a.At(5, 5), kSentinel);

  TestCanvas b(4, 3);
  FillRectSolid(b.Canvas, {0, 0, 4, 3}, clRed, true);
  EXPECT_EQ(Picture(b.Image, {{kSentinel, '.'}, {clRed, 'r'}}), ".rr.\nrrrr\n.rr.\n");

  // In a rectangle one pixel wide the corner pixels are the whole first and last rows, so the cut
  // is not applied.
  TestCanvas c(1, 5);
  FillRectSolid(c.Canvas, {0, 0, 1, 5}, clRed, true);
  EXPECT_EQ(Picture(c.Image, {{kSentinel, '.'}, {clRed, 'r'}}), "r\nr\nr\nr\nr\n");
}

TEST(Primitives, FrameLinesWorkedExampleAndCounts) {
  TestCanvas tc(10, 6);
  TRect r{0, 0, 10, 6};
  DrawFrameLines(tc.Canvas, r, clRed, clBlue, 1, false);
  EXPECT_EQ(r, (TRect{1, 1, 9, 5}));
  EXPECT_EQ(Picture(tc.Image, {{kSentinel, '.'}, {clRed, 'a'}, {clBlue, 'b'}}),
            "aaaaaaaaaa\n"
            "a........b\n"
            "a........b\n"
            "a........b\n"
            "a........b\n"
            "bbbbbbbbbb\n");

  // A count of zero or less must leave both the canvas and the caller's rectangle as they were.
  for (int count : {0, -2}) {
    TestCanvas none(4, 4);
    TRect keep{0, 0, 4, 4};
    DrawFrameLines(none.Canvas, keep, clRed, clBlue, count, true);
    EXPECT_EQ(keep, (TRect{0, 0, 4, 4}));
    EXPECT_EQ(none.At(0, 0), kSentinel);
  }
  TestCanvas three(10, 10);
  TRect r3{0, 0, 10, 10};
  DrawFrameLines(three.Canvas, r3, clRed, clBlue, 3, false);
  EXPECT_EQ(r3, (TRect{3, 3, 7, 7}));
}

TEST(Primitives, CornerCutRingsLookRounded) {
  TestCanvas tc(6, 5);
  TRect r{0, 0, 6, 5};
  DrawFrameLines(tc.Canvas, r, clRed, clBlue, 1, true);
  EXPECT_EQ(Picture(tc.Image, {{kSentinel, '.'}, {clRed, 'a'}, {clBlue, 'b'}}),
            ".aaaa.\n"
            "aa..bb\n"
            "a....b\n"
            "aa..bb\n"
            ".bbbb.\n");
}

TEST(Primitives, FrameLinesMatchTheRingByRingAlgorithm) {
  for (const TRect& start : kRects)
    for (int count : {1, 2, 3, 7})
      for (bool cut : {false, true}) {
        TestCanvas got(12, 10), want(12, 10);
        // Each side gets its own copy, because the functions move the rectangle inwards and the
        // result is compared too.
        TRect rg = start, rw = start;
        DrawFrameLines(got.Canvas, rg, clRed, clBlue, count, cut);
        RefFrame(want.Canvas, rw, clRed, clBlue, count, cut);
        ASSERT_EQ(rg, rw);
        ASSERT_EQ(got.Image, want.Image)
            << "rect " << start.Left << "," << start.Top << "," << start.Right << ","
            << start.Bottom << " count " << count << " cut " << cut;
      }
}

TEST(Primitives, HugeFrameWidthsStayCheapAndDefined) {
  TestCanvas tc(8, 8);
  TRect r{0, 0, 8, 8};
  // The rectangle must end where 2147483647 single steps would have put it: Left at 0 + 2147483647
  // and Right at 8 - 2147483647, both still within an int.
  DrawFrameLines(tc.Canvas, r, clRed, clBlue, 2147483647, false);
  EXPECT_EQ(r.Left, 2147483647);
  EXPECT_EQ(r.Right, 8 - 2147483647);
}

TEST(Primitives, FrameSequenceTakesItsRingsFromOutsideIn) {
  TGXOutline outline;
  outline.SetColor(clRed);
  TGXBorderBevel bevel;
  bevel.SetOuter(bvRaised);
  bevel.SetInner(bvLowered);
  bevel.SetBorderWidth(1);
  bevel.SetBorderColor(clLime);
  TGXGradient bg;
  bg.SetSolidColor(clBlue);
  TestCanvas tc(10, 10);
  TRect r{0, 0, 10, 10};
  // Outline, outer bevel, border and inner bevel take one pixel each, so the background is left
  // with 4..6 in both directions.
  PaintFrameSequence(tc.Canvas, r, outline, bevel, &bg);
  EXPECT_EQ(r, (TRect{4, 4, 6, 6}));
  // Canvas pixels hold plain RGB, so the system colours are resolved before they are compared.
  const TColor hi = ColorToRGB(clBtnHighlight), sh = ColorToRGB(clBtnShadow);
  EXPECT_EQ(tc.At(0, 5), clRed);
  EXPECT_EQ(tc.At(1, 5), hi);  // raised outer bevel: light top-left
  EXPECT_EQ(tc.At(8, 5), sh);
  EXPECT_EQ(tc.At(2, 5), clLime);
  EXPECT_EQ(tc.At(3, 5), sh);  // lowered inner bevel: dark top-left
  EXPECT_EQ(tc.At(6, 5), hi);
  EXPECT_EQ(tc.At(4, 4), clBlue);

  // Nothing visible: the whole rectangle is left to the background.
  outline.SetVisible(false);
  // A bvSpace bevel takes no room here even with a width of 4, so the rectangle comes back
  // unshrunk.
  bevel.SetOuter(bvSpace);
  bevel.SetWidth(4);
  bevel.SetInner(bvNone);
  bevel.SetBorderWidth(0);
  TRect all{0, 0, 10, 10};
  PaintFrameSequence(tc.Canvas, all, outline, bevel, &bg);
  EXPECT_EQ(all, (TRect{0, 0, 10, 10}));
  EXPECT_EQ(tc.At(0, 0), clBlue);
}
