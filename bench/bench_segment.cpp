// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The seven-segment display side by side with QLCDNumber (BM_QLCDNumber_345x57_Flat
// in bench_core.cpp): the whole display repainted, and the recolouring of the
// eleven glyphs that a colour change costs.
#include "controls/GXSegment.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <string>

using namespace gx;

namespace {

// The look of the demonstration form's first segment display.
void LookOfForm1(TGXSegment& segment) {
  segment.resize(345, 57);
  segment.FontStyle()->SetFontSize(5);
  segment.FontStyle()->SetDigitCount(12);
  segment.FontStyle()->SetFontOffColor(clSilver);
  segment.Color()->SetStartColor(clWhite);
  segment.Color()->SetEndColor(33023);
  segment.Color()->SetVertical(true);
}

void BM_GXSegment1_Paint(benchmark::State& state) {
  TGXSegment segment;
  LookOfForm1(segment);
  segment.SetCaption("1234567890");
  QImage img(345, 57, QImage::Format_RGB32);
  for (auto _ : state) {
    segment.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXSegment1_Paint);

// A caption set through the Qt-style slot and the repaint it asks for, two
// captions in turn: what python/bench measures of the same display from
// Python.
void BM_GXSegment1_CaptionAndPaint(benchmark::State& state) {
  TGXSegment segment;
  LookOfForm1(segment);
  segment.SetCaption("1234567890");
  QImage img(345, 57, QImage::Format_RGB32);
  const QString captions[] = {QStringLiteral("1234567890"), QStringLiteral("0987654321")};
  int i = 0;
  for (auto _ : state) {
    segment.setCaption(captions[i ^= 1]);
    segment.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXSegment1_CaptionAndPaint);

// The same display showing signs and separators: as many cells, and a point
// and a colon besides.
void BM_GXSegment_Signs_Paint(benchmark::State& state) {
  TGXSegment segment;
  LookOfForm1(segment);
  segment.SetSigns(true);
  segment.SetCaption("-12:34.5678");
  QImage img(345, 57, QImage::Format_RGB32);
  for (auto _ : state) {
    segment.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXSegment_Signs_Paint);

// Cells far larger than the display: FontSize 2147483646, DigitCount as the
// argument. Every cell lands on the display, but only the last cell over
// each pixel can show.
void BM_GXSegment_HugeCells(benchmark::State& state) {
  TGXSegment segment;
  segment.resize(345, 57);
  segment.FontStyle()->SetFontSize(2147483646);
  segment.FontStyle()->SetDigitCount(static_cast<int>(state.range(0)));
  segment.SetCaption("1234567890");
  QImage img(345, 57, QImage::Format_RGB32);
  for (auto _ : state) {
    segment.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXSegment_HugeCells)->Arg(1024)->Arg(16384)->Arg(1048576)->Arg(2147483647);

// DigitCount, FontSize and FontSpace all 2147483647 and a caption of
// 100,000 digits.
void BM_GXSegment_AllMax(benchmark::State& state) {
  TGXSegment segment;
  segment.resize(345, 57);
  segment.FontStyle()->SetFontSize(2147483647);
  segment.FontStyle()->SetFontSpace(2147483647);
  segment.FontStyle()->SetDigitCount(2147483647);
  segment.SetCaption(std::string(100000, '8'));
  QImage img(345, 57, QImage::Format_RGB32);
  for (auto _ : state) {
    segment.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXSegment_AllMax);

void BM_GXSegment_FontOnColor(benchmark::State& state) {
  TGXSegmentFontStyle style;
  TColor colors[2] = {clRed, clBlue};
  int i = 0;
  for (auto _ : state) {
    style.SetFontOnColor(colors[i ^= 1]);
    benchmark::DoNotOptimize(&style.Glyph(0));
  }
}
BENCHMARK(BM_GXSegment_FontOnColor);

// What a layout asks of a display that fits its digits, against one that
// does not: neither builds glyphs.
void BM_GXSegment_SizeHint(benchmark::State& state) {
  TGXSegment segment;
  segment.SetFitDigits(state.range(0) != 0);
  segment.SetCaption("4711");
  for (auto _ : state) benchmark::DoNotOptimize(segment.sizeHint());
}
BENCHMARK(BM_GXSegment_SizeHint)->ArgName("fit")->Arg(0)->Arg(1);

}  // namespace
