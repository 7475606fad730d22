// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Texts drawn again from the pixels Qt drew them with: every drawing, kept
// or not, gives the pixels Qt's own drawing gives, over any background, at
// any ratio, in part outside the image; what is kept stays within its
// bound, and a text seen once keeps nothing.
#include "platform/Canvas.h"
#include "platform/Canvas_p.h"
#include "platform/TextPixels.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

using namespace gx;

namespace {

// Backgrounds as a text's box meets them: one colour, a gradient across
// (every pixel of a row differs), and noise.
void Paint(QImage& image, int look) {
  std::uint32_t seed = 12345;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      std::uint32_t px = 0xFFF0F0F0u;
      if (look == 1) px = 0xFF000000u | static_cast<std::uint32_t>(x * 3 % 256) << 16 | 0x4080u;
      if (look == 2) {
        seed = seed * 1103515245u + 12345u;
        px = 0xFF000000u | (seed >> 8 & 0xFFFFFFu);
      }
      image.setPixel(x, y, px);
    }
}

struct TFontCase {
  const char* Name;
  int Height;
  TFontStyles Style;
  TColor Color;
};

class TextPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    TTextPixels::Shared().Clear();
    TTextPixels::Shared().SetEnabled(true);
  }
  void TearDown() override {
    TTextPixels::Shared().SetEnabled(true);
    TTextPixels::Shared().SetBound(std::size_t{4} << 20);
    TTextPixels::Shared().Clear();
  }
};

// Draws `text` on `image` as a canvas over it does.
void Draw(QImage& image, const TFontCase& f, const std::string& text, int x, int y, double shift) {
  TCanvas canvas(&image);
  canvas.Font.SetName(f.Name);
  canvas.Font.SetHeight(f.Height);
  canvas.Font.SetStyle(f.Style);
  canvas.Font.SetColor(f.Color);
  canvas.Brush.Style = bsClear;
  canvas.TextOut(x, y, text, shift);
}

}  // namespace

TEST_F(TextPixels, EveryDrawingGivesQtsPixelsWhetherKeptOrNot) {
  const TFontCase fonts[] = {
      {"Sans", -11, {}, clBlack},
      {"Serif", -20, TFontStyles(fsItalic), 0x2040C0},
      {"Sans", -13, fsBold | fsUnderline, clWhite},
  };
  const std::string texts[] = {"123457", "57/100 (57.00%)", "AVfi Wj|",
                               "\xC3\xA9 \xC3\xBC \xC3\x9F", "   "};
  const double ratios[] = {1.0, 2.0, 1.5};
  const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};
  const double shifts[] = {0.0, 0.25};
  // Where each text goes, and over which background, in turn: the same
  // place over the same background again (kept after the second), another
  // background under it, and places cut by the image's edges.
  struct TStep {
    int X, Y, Look;
  };
  const TStep steps[] = {{20, 12, 0}, {20, 12, 0}, {20, 12, 0}, {20, 12, 1},
                         {20, 12, 1}, {20, 12, 1}, {20, 12, 2}, {20, 12, 2},
                         {20, 12, 2}, {-6, 30, 0}, {-6, 30, 0}, {-6, 30, 0},
                         {60, 44, 1}, {60, 44, 1}, {60, 44, 1}, {23, 13, 0}};
  const std::uint64_t drawnBefore = TTextPixels::Shared().Counts().Drawn;
  for (const TFontCase& f : fonts)
    for (const std::string& text : texts)
      for (const double ratio : ratios)
        for (const QImage::Format format : formats)
          for (const double shift : shifts) {
            SCOPED_TRACE(testing::Message()
                         << f.Name << " " << f.Height << " '" << text << "' ratio " << ratio
                         << " format " << format << " shift " << shift);
            TTextPixels::Shared().Clear();
            QImage kept(static_cast<int>(120 * ratio), static_cast<int>(54 * ratio), format);
            kept.setDevicePixelRatio(ratio);
            QImage plain = kept;
            for (std::size_t i = 0; i < std::size(steps); ++i) {
              const TStep& s = steps[i];
              Paint(kept, s.Look);
              Paint(plain, s.Look);
              TTextPixels::Shared().SetEnabled(true);
              Draw(kept, f, text, s.X, s.Y, shift);
              TTextPixels::Shared().SetEnabled(false);
              Draw(plain, f, text, s.X, s.Y, shift);
              ASSERT_EQ(kept, plain) << "step " << i;
            }
          }
  EXPECT_GT(TTextPixels::Shared().Counts().Drawn, drawnBefore)
      << "some of them must have been drawn from what was kept";
}

TEST_F(TextPixels, ATextSeenOnceKeepsNothingAndOneSeenAgainIsKept) {
  QImage image(200, 40, QImage::Format_RGB32);
  const TFontCase f{"Sans", -12, {}, clBlack};
  for (int i = 0; i < 300; ++i) {
    image.fill(0xFFFFFFFFu);
    Draw(image, f, std::to_string(100000 + i), 10, 10, 0);
  }
  EXPECT_EQ(TTextPixels::Shared().Count(), 0u) << "a counter that never comes back";
  EXPECT_EQ(TTextPixels::Shared().Bytes(), 0u);
  const auto counts = TTextPixels::Shared().Counts();
  for (int round = 0; round < 3; ++round) {
    image.fill(0xFFFFFFFFu);
    Draw(image, f, "42 %", 10, 10, 0);
  }
  EXPECT_EQ(TTextPixels::Shared().Count(), 1u);
  EXPECT_EQ(TTextPixels::Shared().Counts().Learned, counts.Learned + 1);
  EXPECT_EQ(TTextPixels::Shared().Counts().Drawn, counts.Drawn + 1);
}

TEST_F(TextPixels, WhatIsKeptStaysWithinItsBoundAndLearningThinsOutWhenItIsTooSmall) {
  TTextPixels& kept = TTextPixels::Shared();
  constexpr std::size_t kBound = 32 * 1024;
  kept.SetBound(kBound);
  QImage image(200, 40, QImage::Format_RGB32);
  const TFontCase f{"Sans", -12, {}, clBlack};
  // Far more texts than the bound holds, each drawn over and over in turn.
  const auto cycle = [&] {
    for (int i = 0; i < 400; ++i) {
      image.fill(0xFFFFFFFFu);
      Draw(image, f, "value " + std::to_string(i), 10, 10, 0);
      EXPECT_LE(kept.Bytes(), kBound + 16 * 1024);
    }
  };
  cycle();
  cycle();
  const std::uint64_t learned = kept.Counts().Learned;
  cycle();
  cycle();
  EXPECT_LT(kept.Counts().Learned - learned, 200u)
      << "a bound too small for what is drawn must not cost a learning per text";
  EXPECT_GT(kept.Count(), 0u);
}

TEST_F(TextPixels, ATextQtDrewBeyondWhereItsInkWasSeenIsNeverKept) {
  // The cache's own bookkeeping, by hand: ink seen in a small box, then a
  // drawing that changes a pixel round it.
  TTextPixels& kept = TTextPixels::Shared();
  const TTextPixels::TKey key{1, "x", 0xFF000000u, 1, 0.0, QImage::Format_RGB32};
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(0xFFFFFFFFu);
  EXPECT_EQ(kept.Find(image, key, 10, 10), TTextPixels::TFound::Plain);
  ASSERT_EQ(kept.Find(image, key, 10, 10), TTextPixels::TFound::Ink);
  QImage ink(20, 20, QImage::Format_ARGB32_Premultiplied);
  ink.fill(0u);
  ink.setPixel(6, 6, 0xFF000000u);  // one pixel of ink, 1 right and down of the origin
  kept.SetInk(ink, 5, 5);
  kept.Before(image);
  image.setPixel(11, 11, 0xFF000000u);  // the ink
  image.setPixel(14, 11, 0xFF000000u);  // and beyond its box
  kept.After(image);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(kept.Find(image, key, 10, 10), TTextPixels::TFound::Plain) << i;

  // The same, drawn within the box: kept, and drawn from then on.
  const TTextPixels::TKey other{1, "y", 0xFF000000u, 1, 0.0, QImage::Format_RGB32};
  image.fill(0xFFFFFFFFu);
  kept.Find(image, other, 10, 10);
  ASSERT_EQ(kept.Find(image, other, 10, 10), TTextPixels::TFound::Ink);
  kept.SetInk(ink, 5, 5);
  kept.Before(image);
  image.setPixel(11, 11, 0xFF000000u);
  kept.After(image);
  image.fill(0xFFFFFFFFu);
  EXPECT_EQ(kept.Find(image, other, 20, 5), TTextPixels::TFound::Drawn);
  EXPECT_EQ(image.pixel(21, 6), 0xFF000000u);
  EXPECT_EQ(image.pixel(11, 11), 0xFFFFFFFFu);
  // Over other pixels it must be learned again.
  image.fill(0xFF808080u);
  EXPECT_EQ(kept.Find(image, other, 20, 5), TTextPixels::TFound::Learn);
}
