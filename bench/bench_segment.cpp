// The seven-segment display side by side with QLCDNumber (BM_QLCDNumber_345x57_Flat
// in bench_core.cpp): the whole display repainted, and the recolouring of the
// eleven glyphs that a colour change costs.
#include "controls/GXSegment.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void BM_GXSegment1_Paint(benchmark::State& state) {
  TGXSegment segment;
  segment.resize(345, 57);
  segment.FontStyle()->SetFontSize(5);
  segment.FontStyle()->SetDigitCount(12);
  segment.FontStyle()->SetFontOffColor(clSilver);
  segment.Color()->SetStartColor(clWhite);
  segment.Color()->SetEndColor(33023);
  segment.Color()->SetVertical(true);
  segment.SetCaption("1234567890");
  QImage img(345, 57, QImage::Format_RGB32);
  for (auto _ : state) {
    segment.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXSegment1_Paint);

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

}  // namespace
