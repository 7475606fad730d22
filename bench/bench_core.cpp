// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Painting speed side by side with Qt's own widgets. Pairs to compare:
// BM_Fill_725x527 with BM_GradientH/V_725x527 (a full-form gradient against a
// plain fill). BM_QLCDNumber_345x57_Flat is Qt's digit display, which the dot
// label (bench_dotlabel.cpp) and the segment display (bench_segment.cpp)
// compare with.
#include "controls/GXCustom.h"
#include "controls/GXPaint.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QLCDNumber>

using namespace gx;

namespace {

constexpr int kFormW = 725, kFormH = 527;

void BM_Fill_725x527(benchmark::State& state) {
  QImage img(kFormW, kFormH, QImage::Format_RGB32);
  for (auto _ : state) {
    img.fill(0xFF808040u);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_Fill_725x527);

void Gradient(benchmark::State& state, bool vertical) {
  QImage img(kFormW, kFormH, QImage::Format_RGB32);
  TCanvas canvas(&img);
  for (auto _ : state) {
    DrawGradientColors(canvas, {0, 0, kFormW, kFormH}, 0, clWhite, 33023, vertical, false);
    benchmark::DoNotOptimize(img.constBits());
  }
}
void BM_GradientH_725x527(benchmark::State& state) { Gradient(state, false); }
void BM_GradientV_725x527(benchmark::State& state) { Gradient(state, true); }
BENCHMARK(BM_GradientH_725x527);
BENCHMARK(BM_GradientV_725x527);

void BM_QLCDNumber_345x57_Flat(benchmark::State& state) {
  QLCDNumber lcd(12);
  lcd.resize(345, 57);
  lcd.setSegmentStyle(QLCDNumber::Flat);
  lcd.display(QStringLiteral("1234567890"));
  QImage img(345, 57, QImage::Format_RGB32);
  for (auto _ : state) {
    lcd.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_QLCDNumber_345x57_Flat);

}  // namespace
