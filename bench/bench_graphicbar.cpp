// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The bar gauge of the demonstration form against Qt's progress bar of the
// same size showing the same text: BM_GXGraphicBar1_Paint with
// BM_QProgressBar_233x33.
#include "controls/GXGraphicBar.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QProgressBar>

using namespace gx;

namespace {

constexpr int kBarW = 233, kBarH = 33;
const QString kText = QStringLiteral("50/100 (50.00%)");

void BM_GXGraphicBar1_Paint(benchmark::State& state) {
  TGXGraphicBar bar;
  bar.resize(kBarW, kBarH);
  bar.Bar()->SetStartColor(clWhite);
  bar.Bar()->SetEndColor(clBlue);
  bar.SetValue(50);
  bar.SetColor(clWhite);
  bar.SetParentColor(false);
  QImage img(kBarW, kBarH, QImage::Format_RGB32);
  for (auto _ : state) {
    bar.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXGraphicBar1_Paint);

void BM_QProgressBar_233x33(benchmark::State& state) {
  QProgressBar bar;
  bar.resize(kBarW, kBarH);
  bar.setRange(0, 100);
  bar.setValue(50);
  bar.setFormat(kText);
  bar.setTextVisible(true);
  if (bar.text() != kText) state.SkipWithError("the progress bar shows another text");
  QImage img(kBarW, kBarH, QImage::Format_RGB32);
  for (auto _ : state) {
    bar.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_QProgressBar_233x33);

}  // namespace
