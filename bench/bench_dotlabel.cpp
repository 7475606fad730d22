// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The dot-matrix label side by side with QLCDNumber (BM_QLCDNumber_345x57_Flat
// in bench_core.cpp): BM_GXDotLabel1_Paint, the demonstration form's dot
// label, against it, and BM_GXDotLabel_ScrollStep, a step of the same label
// as a scrolling sign; HugeDots and AllMax paint what shows of rows far
// larger than the control.
#include "controls/GXDotLabel.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <string>

using namespace gx;

namespace {

void BM_GXDotLabel1_Paint(benchmark::State& state) {
  TGXDotLabel label;
  label.resize(249, 53);
  label.Style()->SetAlignment(taRightJustify);
  label.SetCaption("test123456789");
  QImage img(249, 53, QImage::Format_RGB32);
  for (auto _ : state) {
    label.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXDotLabel1_Paint);

// The demonstration's dot label as a scrolling sign: its caption twice, too
// wide for it, one step and the repaint that follows it.
void BM_GXDotLabel_ScrollStep(benchmark::State& state) {
  TGXDotLabel label;
  label.resize(249, 53);
  label.Style()->SetAlignment(taRightJustify);
  label.SetCaption("test123456789 test123456789");
  label.SetScrollInterval(50);
  QImage img(249, 53, QImage::Format_RGB32);
  for (auto _ : state) {
    label.ScrollStep();
    label.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
  if (!label.Scrolls()) state.SkipWithError("the caption does not scroll");
}
BENCHMARK(BM_GXDotLabel_ScrollStep);

// Dots far larger than the control: FontSize 2147483646 with the default
// PixelSpace, DigitCount as the argument. Every cell lands on the control,
// but only the last dot over each pixel can show.
void BM_GXDotLabel_HugeDots(benchmark::State& state) {
  TGXDotLabel label;
  label.resize(249, 53);
  label.Dot()->SetFontSize(2147483646);
  label.Dot()->SetDigitCount(static_cast<int>(state.range(0)));
  label.SetCaption("test123456789");
  QImage img(249, 53, QImage::Format_RGB32);
  for (auto _ : state) {
    label.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXDotLabel_HugeDots)->Arg(1024)->Arg(16384)->Arg(1048576)->Arg(2147483647);

// DigitCount, FontSize and PixelSpace all 2147483647 and a caption of
// 100,000 characters.
void BM_GXDotLabel_AllMax(benchmark::State& state) {
  TGXDotLabel label;
  label.resize(249, 53);
  label.Dot()->SetFontSize(2147483647);
  label.Dot()->SetPixelSpace(2147483647);
  label.Dot()->SetDigitCount(2147483647);
  label.SetCaption(std::string(100000, '8'));
  QImage img(249, 53, QImage::Format_RGB32);
  for (auto _ : state) {
    label.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXDotLabel_AllMax);

}  // namespace
