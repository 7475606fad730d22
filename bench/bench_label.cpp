// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The styled label against a QLabel of the same size and text with a
// style-sheet gradient and border: BM_GXLabel2_Paint with
// BM_QLabel_241x89_StyleSheet.
#include "controls/GXLabel.h"
#include "platform/Canvas.h"
#include "platform/Canvas_p.h"
#include "platform/TextShaping.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QLabel>

#include <cstdio>
#include <string>
#include <vector>

using namespace gx;

namespace {

// The demonstration form's second label.
void LookOfLabel2(TGXLabel& label) {
  label.resize(241, 89);
  label.SetCaption("GXLabel1");
  label.Style()->SetColor(33023);
  label.Color()->SetStartColor(clSilver);
  label.Color()->SetEndColor(clWhite);
  label.Color()->SetVertical(true);
}

void BM_GXLabel2_Paint(benchmark::State& state) {
  TGXLabel label;
  LookOfLabel2(label);
  QImage img(241, 89, QImage::Format_RGB32);
  for (auto _ : state) {
    label.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXLabel2_Paint);

// A caption set and the repaint it asks for, two captions in turn: what
// python/bench measures of the same label from Python.
void BM_GXLabel2_CaptionAndPaint(benchmark::State& state) {
  TGXLabel label;
  LookOfLabel2(label);
  QImage img(241, 89, QImage::Format_RGB32);
  const char* captions[] = {"GXLabel1", "GXLabel2"};
  int i = 0;
  for (auto _ : state) {
    label.SetCaption(captions[i ^= 1]);
    label.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXLabel2_CaptionAndPaint);

// A counter cycling through 101 values, painted at each: every caption has
// been seen before after the first cycle.
void BM_GXLabel2_Cycle101AndPaint(benchmark::State& state) {
  TGXLabel label;
  LookOfLabel2(label);
  QImage img(241, 89, QImage::Format_RGB32);
  std::vector<std::string> captions;
  for (int i = 0; i <= 100; ++i) captions.push_back(std::to_string(i) + " %");
  std::size_t i = 0;
  for (auto _ : state) {
    label.SetCaption(captions[i]);
    i = (i + 1) % captions.size();
    label.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXLabel2_Cycle101AndPaint);

// A new six-digit number at each paint: every caption is shaped afresh.
void BM_GXLabel2_NewNumberAndPaint(benchmark::State& state) {
  TGXLabel label;
  LookOfLabel2(label);
  QImage img(241, 89, QImage::Format_RGB32);
  int n = 100000;
  for (auto _ : state) {
    label.SetCaption(std::to_string(n));
    n = n == 999999 ? 100000 : n + 1;
    label.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXLabel2_NewNumberAndPaint);

// A new reading each time, measured and drawn as a dashboard's label does,
// composed of the font's characters, and shaped as Qt shapes every text
// (the same readings after a kerned pair, which is never composed).
void TextOfNewReadings(benchmark::State& state, const char* prefix) {
  TShapedTexts::Shared().Clear();
  QImage img(100, 28, QImage::Format_RGB32);
  img.fill(0xFFFFFFFFu);
  TCanvas canvas(&img);
  canvas.Brush.Style = bsClear;
  canvas.Font.SetName("Liberation Sans");
  int n = 100000;
  char text[32];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%s%d", prefix, n);
    n = n == 999999 ? 100000 : n + 1;
    const std::string s(text);
    benchmark::DoNotOptimize(canvas.TextWidth(s));
    canvas.TextOut(2, 2, s);
  }
  benchmark::DoNotOptimize(img.constBits());
}

void BM_Text_NewReadingComposed(benchmark::State& state) { TextOfNewReadings(state, ""); }
BENCHMARK(BM_Text_NewReadingComposed);

void BM_Text_NewReadingShaped(benchmark::State& state) { TextOfNewReadings(state, "AV"); }
BENCHMARK(BM_Text_NewReadingShaped);

// A text the canvas has shaped already, drawn again: what a repaint costs.
void BM_Text_CachedDraw(benchmark::State& state) {
  QImage img(100, 28, QImage::Format_RGB32);
  img.fill(0xFFFFFFFFu);
  TCanvas canvas(&img);
  canvas.Brush.Style = bsClear;
  const std::string text = "123456";
  for (auto _ : state) canvas.TextOut(2, 2, text);
  benchmark::DoNotOptimize(img.constBits());
}
BENCHMARK(BM_Text_CachedDraw);

void BM_QLabel_241x89_StyleSheet(benchmark::State& state) {
  QLabel label(QStringLiteral("GXLabel1"));
  label.resize(241, 89);
  label.setAlignment(Qt::AlignCenter);
  label.setStyleSheet(QStringLiteral(
      "QLabel { border: 1px solid black; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
      "stop:0 silver, stop:1 white); }"));
  QImage img(241, 89, QImage::Format_RGB32);
  for (auto _ : state) {
    label.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_QLabel_241x89_StyleSheet);

}  // namespace
