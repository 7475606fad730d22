// Painting speed side by side with Qt's own widgets. Pairs to compare:
// BM_Fill_725x527 with BM_GradientH/V_725x527 (a full-form gradient against a
// plain fill), and BM_GXDotLabel1_Paint with BM_QLCDNumber_345x57_Flat.
#include "controls/GXCustom.h"
#include "controls/GXCustom_p.h"
#include "controls/GXDotLabel.h"

#include <QImage>
#include <string>
#include <QLCDNumber>
#include <benchmark/benchmark.h>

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
