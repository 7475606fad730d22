// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// What a thousand controls hold on the heap once each has been painted,
// side by side with Qt's nearest widget: the segment display with
// QLCDNumber, the bar with QProgressBar, the label and the dot label with
// QLabel, the edit box with QLineEdit. bytes_per_control is the heap in use
// (as the allocator counts it) with the thousand alive, less what was in use
// before they were made, over a thousand. Run with one iteration:
//   gxbench --benchmark_filter=BM_Memory --benchmark_min_time=1x
// Painting is Qt's own (QWidget::render into a picture), as a window's
// paint would be, so whatever a control keeps from a paint counts.
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <QImage>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>

#include <memory>
#include <vector>

using namespace gx;

namespace {

constexpr int kControls = 1000;
constexpr int kWidth = 100, kHeight = 28;

long long HeapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

// Makes, sizes and paints one control under `parent`.
template <class Make>
QWidget* MadeAndPainted(QWidget& parent, QImage& picture, const Make& make) {
  QWidget* w = make(&parent);
  w->resize(kWidth, kHeight);
  w->render(&picture);
  return w;
}

// One control is made, painted and thrown away first, so that what the
// process keeps once for every widget of a kind (fonts, styles) is not
// counted against the thousand.
template <class Make>
void Memory(benchmark::State& state, const Make& make) {
  for (auto _ : state) {
    QWidget parent;
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    delete MadeAndPainted(parent, picture, make);
    std::vector<QWidget*> made;
    made.reserve(kControls);
    malloc_trim(0);
    const long long before = HeapInUse();
    for (int i = 0; i < kControls; ++i) made.push_back(MadeAndPainted(parent, picture, make));
    const long long after = HeapInUse();
    benchmark::DoNotOptimize(picture.constBits());
    state.counters["bytes_per_control"] = static_cast<double>(after - before) / kControls;
    for (QWidget* w : made) delete w;
  }
}

void BM_Memory_GXSegment(benchmark::State& state) {
  Memory(state, [](QWidget* parent) {
    auto* s = new TGXSegment(parent);
    s->SetCaption("1234");
    return s;
  });
}
BENCHMARK(BM_Memory_GXSegment)->Iterations(1);

void BM_Memory_QLCDNumber(benchmark::State& state) {
  Memory(state, [](QWidget* parent) {
    auto* n = new QLCDNumber(parent);
    n->display(1234);
    return n;
  });
}
BENCHMARK(BM_Memory_QLCDNumber)->Iterations(1);

void BM_Memory_GXGraphicBar(benchmark::State& state) {
  Memory(state, [](QWidget* parent) {
    auto* b = new TGXGraphicBar(parent);
    b->SetValue(50);
    return b;
  });
}
BENCHMARK(BM_Memory_GXGraphicBar)->Iterations(1);

void BM_Memory_QProgressBar(benchmark::State& state) {
  Memory(state, [](QWidget* parent) {
    auto* b = new QProgressBar(parent);
    b->setValue(50);
    return b;
  });
}
BENCHMARK(BM_Memory_QProgressBar)->Iterations(1);

void BM_Memory_GXLabel(benchmark::State& state) {
  Memory(state, [](QWidget* parent) {
    auto* l = new TGXLabel(parent);
    l->SetCaption("GXLabel1");
    return l;
  });
}
BENCHMARK(BM_Memory_GXLabel)->Iterations(1);

void BM_Memory_GXDotLabel(benchmark::State& state) {
  Memory(state, [](QWidget* parent) {
    auto* l = new TGXDotLabel(parent);
    l->SetCaption("GXLabel1");
    return l;
  });
}
BENCHMARK(BM_Memory_GXDotLabel)->Iterations(1);

void BM_Memory_QLabel(benchmark::State& state) {
  Memory(state, [](QWidget* parent) { return new QLabel(QStringLiteral("GXLabel1"), parent); });
}
BENCHMARK(BM_Memory_QLabel)->Iterations(1);

void BM_Memory_GXEdit(benchmark::State& state) {
  Memory(state, [](QWidget* parent) {
    auto* e = new TGXEdit(parent);
    e->SetText("GXEdit1");
    return e;
  });
}
BENCHMARK(BM_Memory_GXEdit)->Iterations(1);

void BM_Memory_QLineEdit(benchmark::State& state) {
  Memory(state, [](QWidget* parent) { return new QLineEdit(QStringLiteral("GXEdit1"), parent); });
}
BENCHMARK(BM_Memory_QLineEdit)->Iterations(1);

}  // namespace
