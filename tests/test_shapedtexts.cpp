// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The texts shaped for every canvas: a text seen before is not shaped
// again, whichever control of the same font shows it, and the cache keeps
// to its bound in bytes however many texts go through it.
#include "Pixels.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "platform/Canvas.h"
#include "platform/Canvas_p.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace gx;

namespace {}  // namespace

// Counts shapings per repaint while a control steps through 0 to 100. The first cycle may shape
// one text for each of the 101 values; the three that follow must find them all in the shared
// cache. The cache is cleared once, before both cases, so the bar passes its first cycle only if
// it shapes something the label did not leave behind.
TEST(ShapedTexts, ACounterCyclingThroughItsValuesRepaintsWithoutShapingAfterOneCycle) {
  TShapedTexts::Shared().Clear();
  struct Case {
    const char* Name;
    std::unique_ptr<TControl> Control;
    std::function<void(int)> Set;
  };
  auto label = std::make_unique<TGXLabel>();
  label->resize(120, 40);
  // The raw pointer is taken before the label moves into its case. The move hands over ownership
  // but leaves the object where it is, so the setter's copy stays valid as long as cases lives.
  TGXLabel* l = label.get();
  auto bar = std::make_unique<TGXGraphicBar>();
  bar->resize(200, 30);
  TGXGraphicBar* b = bar.get();
  Case cases[2];
  cases[0] = {"label", std::move(label), [l](int v) { l->SetCaption(std::to_string(v) + " %"); }};
  cases[1] = {"bar", std::move(bar), [b](int v) { b->SetValue(v); }};
  for (Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::uint64_t first = 0;
    for (int v = 0; v <= 100; ++v) {
      c.Set(v);
      first += ShapingsOfPaint(*c.Control);
    }
    EXPECT_GT(first, 0u);
    EXPECT_LE(first, 101u);
    for (int cycle = 0; cycle < 3; ++cycle) {
      for (int v = 0; v <= 100; ++v) {
        c.Set(v);
        EXPECT_EQ(ShapingsOfPaint(*c.Control), 0u) << "value " << v << ", cycle " << cycle;
      }
    }
  }
}

TEST(ShapedTexts, ControlsOfTheSameFontShareTheirShapedTexts) {
  TShapedTexts::Shared().Clear();
  const auto make = [](const std::string& caption, int height) {
    auto label = std::make_unique<TGXLabel>();
    label->resize(160, 40);
    label->Font()->SetName("Liberation Sans");
    label->Font()->SetHeight(height);
    label->SetCaption(caption);
    return label;
  };
  const auto one = make("Shared 12345", -15), two = make("Shared 12345", -15);
  EXPECT_EQ(ShapingsOfPaint(*one), 1u);
  EXPECT_EQ(ShapingsOfPaint(*two), 0u) << "the same text in an equal font";
  const std::size_t kept = TShapedTexts::Shared().Count();
  const auto other = make("Shared 12345", -16);
  EXPECT_EQ(ShapingsOfPaint(*other), 1u) << "another size";
  EXPECT_EQ(TShapedTexts::Shared().Count(), kept + 1);
  // Two canvases measuring the same text in fonts set apart.
  TCanvas a, c;
  a.Font.SetName("DejaVu Serif");
  c.Font.SetName("DejaVu Serif");
  c.Font.SetColor(clRed);  // colour is not the typeface
  const std::uint64_t before = TCanvasPrivate::ShapingCount();
  const int width = a.TextWidth("a text both measure");
  EXPECT_EQ(c.TextWidth("a text both measure"), width);
  // Both canvases measure between the two readings of the counter, yet one shaping is due: the
  // second finds what the first put in the cache, red or not.
  EXPECT_EQ(TCanvasPrivate::ShapingCount() - before, 1u);
}

TEST(ShapedTexts, TheCacheKeepsWithinItsBoundUnderManyDistinctTexts) {
  TShapedTexts& cache = TShapedTexts::Shared();
  cache.Clear();
  TCanvas canvas;
  canvas.Font.SetName("Liberation Sans");
  std::size_t most = 0, largest = 0;
  std::vector<int> widths;
  for (int i = 0; i < 10'000; ++i) {
    // The multiplier keeps the texts distinct, and the largest number, 9999 * 7919 = 79182081,
    // still fits an int.
    const std::string text = "text " + std::to_string(i * 7919);
    widths.push_back(canvas.TextWidth(text));
    EXPECT_LE(cache.Bytes(), cache.Bound()) << i;
    most = std::max(most, cache.Count());
    largest = std::max(largest, cache.Bytes());
  }
  EXPECT_LT(most, 10'000u) << "nothing was let go";
  EXPECT_GT(largest, cache.Bound() / 2) << "the bound is not used";
  // The latest texts are still kept, and measure as they did.
  const std::uint64_t before = TCanvasPrivate::ShapingCount();
  for (int i = 9'990; i < 10'000; ++i)
    EXPECT_EQ(canvas.TextWidth("text " + std::to_string(i * 7919)), widths[i]);
  EXPECT_EQ(TCanvasPrivate::ShapingCount() - before, 0u);
  // A text the cache let go is shaped again, as wide as before.
  EXPECT_EQ(canvas.TextWidth("text 0"), widths[0]);
  // Counted from the same reading as the ten texts above, which added none, so the one shaping is
  // that of text 0, the first text measured.
  EXPECT_EQ(TCanvasPrivate::ShapingCount() - before, 1u);
}

TEST(ShapedTexts, ATextStaysWhileItsCanvasHoldsItAfterTheCacheLetsItGo) {
  TShapedTexts& cache = TShapedTexts::Shared();
  cache.Clear();
  TCanvas canvas;
  const std::string text = "held by the canvas";
  // This is a reference, not a copy. It outlives the Clear below only because the canvas keeps its
  // own hold on the shaped text.
  const TShapedText& shaped = TCanvasPrivate::Get(&canvas)->Shaped(text, canvas.Font);
  const int width = shaped.Width();
  cache.Clear();
  EXPECT_EQ(shaped.Width(), width);  // still alive: the canvas holds it
  const std::uint64_t before = TCanvasPrivate::ShapingCount();
  EXPECT_EQ(canvas.TextWidth(text), width);
  // The shared cache was emptied, so a measurement without shaping has to be answered from what
  // the canvas holds.
  EXPECT_EQ(TCanvasPrivate::ShapingCount() - before, 0u);
}

TEST(ShapedTexts, ADashboardsNewReadingsAreComposedAndTheCacheKeepsWithinItsBound) {
  TShapedTexts& cache = TShapedTexts::Shared();
  cache.Clear();
  for (const char* name : {"DejaVu Sans", "Liberation Sans"}) {
    SCOPED_TRACE(name);
    TCanvas canvas;
    canvas.Font.SetName(name);
    const QFont qfont = canvas.Font.ToQFont();
    // Read anew for each font, so the limit at the end applies to one font's 5000 texts and not to
    // both together.
    const std::uint64_t proofs = TTextComposer::ProofShapings();
    std::size_t most = 0;
    for (int i = 0; i < 5000; ++i) {
      // The modulus keeps the readings below a million: i = 0 gives 123457 and i = 200 gives
      // 1707257 % 1000000 = 707257. 7919 shares no factor with 1000000, so the 5000 texts all
      // differ.
      const std::string text = std::to_string((i * 7919 + 123457) % 1000000) + " %";
      const TShapedText& shaped = TCanvasPrivate::Get(&canvas)->Shaped(text, canvas.Font);
      EXPECT_TRUE(shaped.Composed()) << text;
      EXPECT_GT(shaped.EstimatedBytes(), 0u);
      // Every 250th text, 20 per font, is checked against the width Qt gives the whole string.
      if (i % 250 == 0) {
        EXPECT_EQ(shaped.Width(),
                  QFontMetrics(qfont).horizontalAdvance(QString::fromStdString(text)))
            << text;
      }
      ASSERT_LE(cache.Bytes(), cache.Bound()) << i;
      most = std::max(most, cache.Count());
    }
    EXPECT_LT(most, 5000u) << "nothing was let go";
    // The font's characters and the proof of its numerals, once.
    EXPECT_LE(TTextComposer::ProofShapings() - proofs, 30u);
  }
}
