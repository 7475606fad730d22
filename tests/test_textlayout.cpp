// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "controls/GXTextLayout.h"

#include <gtest/gtest.h>

#include <climits>

using namespace gx;

namespace {

// Every character is 10 pixels wide: the arithmetic is checked without a font.
I64 TenPerChar(const std::string& s) { return 10 * static_cast<I64>(s.size()); }

TTextBlockInput OneLine(I64 width, TAlignment align, TTextLayout layout,
                        TGXRotation rotation = GXR_0) {
  TTextBlockInput in;
  in.R = {0, 0, 100, 60};
  in.Measures =
      MeasureBlock({std::string(static_cast<std::size_t>(width / 10), 'x')}, 13, 4, TenPerChar);
  in.Rotation = rotation;
  in.Style = {align, layout, {}};
  return in;
}

TPoint64 Origin(const TTextBlockInput& in) { return LayoutTextBlock(in).Origins.at(0); }

}  // namespace

TEST(TextLayout, MeasuresOfABlock) {
  const TBlockMeasures m = MeasureBlock({"ab", "abcd", ""}, 13, 4, TenPerChar);
  EXPECT_EQ(m.Widths, (std::vector<I64>{20, 40, 0}));
  EXPECT_EQ(m.W, 40);
  EXPECT_EQ(m.P, 17);
  EXPECT_EQ(m.L, 3 * 17 - 4);

  // No lines: nothing wide, and a block of minus one line feed across.
  const TBlockMeasures none = MeasureBlock({}, 13, 4, TenPerChar);
  EXPECT_EQ(none.W, 0);
  EXPECT_EQ(none.L, -4);
}

TEST(TextLayout, OneLineOfFiftyInAHundred) {
  // Left starts one column in; right ends one column before the last column
  // of R; centre sits one column left of the true centre of the block.
  EXPECT_EQ(Origin(OneLine(50, taLeftJustify, tlTop)).X, 1);
  const TTextBlockLayout right = LayoutTextBlock(OneLine(50, taRightJustify, tlTop));
  EXPECT_EQ(right.Block.Left, 49);
  EXPECT_EQ(right.Origins[0].X, 49);
  const TTextBlockLayout centre = LayoutTextBlock(OneLine(50, taCenter, tlTop));
  EXPECT_EQ(centre.Block.Left, 24);
  EXPECT_EQ(centre.Origins[0].X, 25);
}

TEST(TextLayout, TextWiderThanTheRectangleCentresTowardZero) {
  // Width(R) - Width(B) = -7: half(-7) - 1 = -4, not -5.
  TPlacement centre{taCenter, tlCenter, {}};
  EXPECT_EQ(FreeShiftX({0, 0, 100, 10}, 107, centre), -4);
  EXPECT_EQ(FreeShiftY({0, 0, 10, 100}, 107, centre), -4);
}

TEST(TextLayout, FreeShiftsUseTheirOwnMargins) {
  const TPlacement style{taRightJustify, tlBottom, {3, 5, 7, 11}};
  const TRect64 r{10, 20, 110, 80};
  EXPECT_EQ(FreeShiftX(r, 30, style), 100 - 30 - 7 - 1);
  EXPECT_EQ(FreeShiftY(r, 13, style), 60 - 13 - 11 - 1);
  const TPlacement topLeft{taLeftJustify, tlTop, {3, 5, 7, 11}};
  EXPECT_EQ(FreeShiftX(r, 30, topLeft), 3);
  EXPECT_EQ(FreeShiftY(r, 13, topLeft), 5);
}

TEST(TextLayout, LineOriginsKeepTheirOnePixelTerms) {
  // Block (10, 20)-(110, 80), line 1 of pitch 17 and width 30.
  const TRect64 b{10, 20, 110, 80};
  struct Case {
    TGXRotation Rotation;
    TAlignment Alignment;
    TTextLayout LayOut;
    TPoint64 Want;
  } cases[] = {
      // Along the text by Alignment, + 1; across by the pitch, + 1 unless tlBottom.
      {GXR_0, taLeftJustify, tlTop, {11, 38}},
      {GXR_0, taRightJustify, tlCenter, {110 - 30 - 1 + 1, 38}},
      {GXR_0, taCenter, tlBottom, {10 + 35 + 1, 37}},
      // Upwards: along by LayOut; across + 1 unless taRightJustify.
      {GXR_90, taLeftJustify, tlTop, {28, 20 + 30 + 1}},
      {GXR_90, taRightJustify, tlBottom, {27, 79}},
      {GXR_90, taCenter, tlCenter, {28, 80 - 15 + 1}},
      // Upside down: along by Alignment, + 1 unless taRightJustify; across from
      // the bottom without a term.
      {GXR_180, taLeftJustify, tlTop, {10 + 30 + 1, 63}},
      {GXR_180, taRightJustify, tlTop, {109, 63}},
      {GXR_180, taCenter, tlBottom, {110 - 35 + 2, 63}},
      // Downwards: along by LayOut; across from the right, + 1 unless
      // taRightJustify.
      {GXR_270, taLeftJustify, tlTop, {110 - 17 + 1, 21}},
      {GXR_270, taRightJustify, tlBottom, {93, 80 - 30 - 1}},
      {GXR_270, taCenter, tlCenter, {94, 20 + 15 + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << int(c.Rotation) << " align "
                                    << int(c.Alignment) << " layout " << int(c.LayOut));
    EXPECT_EQ(LineOrigin(c.Rotation, b, 1, 17, 30, c.Alignment, c.LayOut), c.Want);
  }
}

TEST(TextLayout, BlocksTurnWithTheRotation) {
  const TRect64 r{5, 6, 200, 100};
  EXPECT_EQ(StartBlock(r, 40, 30, GXR_0), (TRect64{5, 6, 45, 36}));
  EXPECT_EQ(StartBlock(r, 40, 30, GXR_180), (TRect64{5, 6, 45, 36}));
  EXPECT_EQ(StartBlock(r, 40, 30, GXR_90), (TRect64{5, 6, 35, 46}));
  EXPECT_EQ(StartBlock(r, 40, 30, GXR_270), (TRect64{5, 6, 35, 46}));
}

TEST(TextLayout, DockedImageFormsOneGroupWithTheText) {
  // A 40 x 13 block and a 20 x 10 image in R (0, 0)-(200, 100), image
  // margins 1, 2, 3, 4 (left, top, right, bottom), the group centred.
  const TRect64 r{0, 0, 200, 100};
  const TPlacement style{taCenter, tlCenter, {}};
  struct Case {
    const char* Name;
    TAlignment ImageAlign;
    TTextLayout ImageLayout;
    TRect64 Block;
    TPoint64 Image;
    TAlignment Alignment;
    TTextLayout LayOut;
  } cases[] = {
      // Left of the text: 20 + IMR 3 between; group 63 x 13.
      {"left",
       taLeftJustify,
       tlCenter,
       {(200 - 63) / 2 + 23, 43, (200 - 63) / 2 + 63, 56},
       {(200 - 63) / 2, 43 + 1},
       taLeftJustify,
       tlCenter},
      // Right of the text: IML 1 between; group 61 x 13.
      {"right",
       taRightJustify,
       tlCenter,
       {(200 - 61) / 2, 43, (200 - 61) / 2 + 40, 56},
       {(200 - 61) / 2 + 41, 44},
       taRightJustify,
       tlCenter},
      // Above: IMB 4 between; group 40 x 27.
      {"top", taCenter, tlTop, {80, 36 + 14, 120, 36 + 27}, {80 + 10, 36}, taCenter, tlTop},
      // Below: IMT 2 between; group 40 x 25.
      {"bottom", taCenter, tlBottom, {80, 37, 120, 50}, {90, 37 + 15}, taCenter, tlBottom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPlacement image{c.ImageAlign, c.ImageLayout, {1, 2, 3, 4}};
    ASSERT_TRUE(ImageDocks(true, true, image));
    const TDockedPlacement d = PlaceDocked({0, 0, 40, 13}, r, 20, 10, image, style);
    EXPECT_EQ(d.Block, c.Block);
    EXPECT_EQ(d.Image, c.Image);
    EXPECT_EQ(d.Alignment, c.Alignment);
    EXPECT_EQ(d.LayOut, c.LayOut);
  }
}

TEST(TextLayout, ImageCentredBothWaysFallsBackToTheFreeLayout) {
  TTextBlockInput in = OneLine(50, taLeftJustify, tlTop);
  in.HasImage = true;
  in.ImageW = 20;
  in.ImageH = 10;
  in.Image = {taCenter, tlCenter, {}};
  EXPECT_FALSE(ImageDocks(true, true, in.Image));
  const TTextBlockLayout l = LayoutTextBlock(in);
  EXPECT_EQ(l.Image, (TPoint64{40, 25}));     // centred in R on its own
  EXPECT_EQ(l.Origins[0], (TPoint64{1, 1}));  // the text placed as without image
  // Dock False or no image: the same free layout.
  EXPECT_FALSE(ImageDocks(true, false, {taLeftJustify, tlTop, {}}));
  EXPECT_FALSE(ImageDocks(false, true, {taLeftJustify, tlTop, {}}));
}

TEST(TextLayout, DockedLayoutInEveryRotation) {
  // The group is what the style places; the lines follow the effective
  // alignment and layout the image gave them.
  for (TGXRotation rot : {GXR_0, GXR_90, GXR_180, GXR_270}) {
    SCOPED_TRACE(int(rot));
    TTextBlockInput in;
    in.R = {0, 0, 300, 200};
    in.Measures = MeasureBlock({"abcd", "ab"}, 13, 4, TenPerChar);  // W 40, L 30
    in.Rotation = rot;
    in.Style = {taCenter, tlCenter, {}};
    in.HasImage = true;
    in.ImageW = 20;
    in.ImageH = 10;
    in.Image = {taLeftJustify, tlCenter, {0, 0, 5, 0}};
    const TTextBlockLayout l = LayoutTextBlock(in);
    const bool across = rot == GXR_90 || rot == GXR_270;
    const I64 bw = across ? 30 : 40, bh = across ? 40 : 30;
    const I64 gw = bw + 25;
    EXPECT_EQ(l.Block.Width(), bw);
    EXPECT_EQ(l.Block.Height(), bh);
    EXPECT_EQ(l.Image.X, (300 - gw) / 2);
    EXPECT_EQ(l.Block.Left, (300 - gw) / 2 + 25);
    EXPECT_EQ(l.Block.Top, (200 - bh) / 2);
    EXPECT_EQ(l.Image.Y, l.Block.Top + (bh - 10) / 2);
    EXPECT_EQ(l.Alignment, taLeftJustify);
    for (std::size_t i = 0; i < 2; ++i)
      EXPECT_EQ(l.Origins[i], LineOrigin(rot, l.Block, static_cast<I64>(i), 17,
                                         in.Measures.Widths[i], taLeftJustify, tlCenter));
  }
}

TEST(TextLayout, EmptyTextStillPlacesADockedImage) {
  TTextBlockInput in;
  in.R = {0, 0, 100, 60};
  in.Measures = MeasureBlock({}, 13, 4, TenPerChar);
  in.Style = {taCenter, tlCenter, {}};
  in.HasImage = true;
  in.ImageW = 20;
  in.ImageH = 10;
  in.Image = {taLeftJustify, tlCenter, {}};
  const TTextBlockLayout l = LayoutTextBlock(in);
  // The group is the image and a block of -4 across: 20 x -4.
  EXPECT_EQ(l.Image, (TPoint64{40, 32 + (-4 - 10) / 2}));
  EXPECT_TRUE(l.Origins.empty());
}

TEST(TextLayout, ExtremeValuesDoNotOverflow) {
  TTextBlockInput in;
  in.R = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  in.Measures = MeasureBlock({"a", "b", "c"}, INT_MAX, INT_MAX, TenPerChar);
  in.Rotation = GXR_180;
  in.Style = {taRightJustify, tlBottom, {INT_MIN, INT_MAX, INT_MIN, INT_MAX}};
  in.HasImage = true;
  in.ImageW = INT_MAX;
  in.ImageH = INT_MAX;
  in.Image = {taRightJustify, tlBottom, {INT_MAX, INT_MIN, INT_MAX, INT_MIN}};
  const TTextBlockLayout l = LayoutTextBlock(in);  // sanitizers watch this
  EXPECT_EQ(l.Origins.size(), 3u);
}
