// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// A dashboard: a shown window of N controls of 100 x 28 of one kind, every
// value changed on each iteration and the window's pending paint then
// processed once, as a screen of live readings would be. Each control is
// beside its Qt peer, so that a filter picks a pair
// (--benchmark_filter='BM_Dashboard_(GXSegment|QLCDNumber)/100$'):
//   GXSegment   / QLCDNumber      a new six-digit number
//   GXGraphicBar/ QProgressBar    a new value
//   GXLabel     / QLabel, QLabelStyled (a gradient background and a border)
//   GXDotLabel  / QLabel          a new caption
//   GXEdit      / QLineEdit       a new text
// and BM_Dashboard_Fill is the floor: plain opaque widgets that only fill
// their rectangle with a colour that changes each iteration. per_control_us
// is the CPU time of an iteration over N.
// Only device pixel ratio 1: the offscreen platform reads its scale factor
// (QT_SCALE_FACTOR, its screens' configuration) once, when the application
// starts, so a second ratio needs a second process
// (QT_SCALE_FACTOR=2 gxbench --benchmark_filter=BM_Dashboard).
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace gx;

namespace {

constexpr int kWidth = 100, kHeight = 28;

// Captions are made once, so that neither side pays for formatting a number;
// neighbouring entries differ, so every control's value changes each time.
constexpr int kCaptions = 1024;

struct TCaptions {
  std::vector<std::string> Std;
  std::vector<QString> Qt;
  TCaptions() {
    for (int i = 0; i < kCaptions; ++i) {
      char text[16];
      std::snprintf(text, sizeof text, "%06d", (i * 7919 + 123457) % 1000000);
      Std.emplace_back(text);
      Qt.push_back(QString::fromLatin1(text));
    }
  }
};

const TCaptions& Captions() {
  static const TCaptions captions;
  return captions;
}

// 1 to 100, never a bar's first value of 0, and never the same for
// neighbouring entries (1023 and 0 included).
int BarValue(int i) { return 1 + i % 100; }

// Counts the paints of the widgets it watches.
class TPaintCounter : public QObject {
 public:
  int Count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Count;
    return QObject::eventFilter(watched, event);
  }
};

// The floor: an opaque widget that only fills its rectangle.
class TFill : public QWidget {
 public:
  explicit TFill(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
  void SetColor(QColor c) {
    FColor = c;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), FColor); }

 private:
  QColor FColor{0xF0F0F0};
};

// A window of `count` controls made by `make` in a near-square grid at
// fixed places. Once shown, one round of changes must paint every control
// once: a paint left out or done twice would make the numbers mean nothing.
template <class Control, class Make, class Change>
void Dashboard(benchmark::State& state, const Make& make, const Change& change,
               const QString& styleSheet = {}) {
  const int count = static_cast<int>(state.range(0));
  const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
  const int rows = (count + columns - 1) / columns;
  QWidget window;
  if (!styleSheet.isEmpty()) window.setStyleSheet(styleSheet);
  window.setFixedSize(columns * kWidth, rows * kHeight);
  std::vector<Control*> controls;
  controls.reserve(count);
  for (int i = 0; i < count; ++i) {
    Control* c = make(&window);
    c->setGeometry((i % columns) * kWidth, (i / columns) * kHeight, kWidth, kHeight);
    controls.push_back(c);
  }
  window.show();
  QCoreApplication::processEvents();

  int round = 0;
  const auto changeAll = [&] {
    for (int i = 0; i < count; ++i) change(*controls[i], (round + i) % kCaptions);
    round = (round + 1) % kCaptions;
  };
  {
    TPaintCounter counter;
    for (Control* c : controls) c->installEventFilter(&counter);
    changeAll();
    QCoreApplication::processEvents();
    for (Control* c : controls) c->removeEventFilter(&counter);
    if (counter.Count != count) {
      std::fprintf(stderr, "dashboard: %d paints for %d controls\n", counter.Count, count);
      std::abort();
    }
  }

  for (auto _ : state) {
    changeAll();
    QCoreApplication::processEvents();
  }
  // Shown in microseconds by the console; stored in seconds.
  state.counters["per_control_us"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Args(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);
}

void BM_Dashboard_GXSegment(benchmark::State& state) {
  Dashboard<TGXSegment>(
      state,
      [](QWidget* parent) {
        auto* s = new TGXSegment(parent);
        s->FontStyle()->SetDigitCount(6);
        return s;
      },
      [](TGXSegment& s, int i) { s.SetCaption(Captions().Std[i]); });
}
BENCHMARK(BM_Dashboard_GXSegment)->Apply(Args);

void BM_Dashboard_QLCDNumber(benchmark::State& state) {
  Dashboard<QLCDNumber>(
      state,
      [](QWidget* parent) {
        auto* n = new QLCDNumber(6, parent);
        n->setSegmentStyle(QLCDNumber::Flat);
        return n;
      },
      [](QLCDNumber& n, int i) { n.display(Captions().Qt[i]); });
}
BENCHMARK(BM_Dashboard_QLCDNumber)->Apply(Args);

void BM_Dashboard_GXGraphicBar(benchmark::State& state) {
  Dashboard<TGXGraphicBar>(
      state, [](QWidget* parent) { return new TGXGraphicBar(parent); },
      [](TGXGraphicBar& b, int i) { b.SetValue(BarValue(i)); });
}
BENCHMARK(BM_Dashboard_GXGraphicBar)->Apply(Args);

void BM_Dashboard_QProgressBar(benchmark::State& state) {
  Dashboard<QProgressBar>(
      state, [](QWidget* parent) { return new QProgressBar(parent); },
      [](QProgressBar& b, int i) { b.setValue(BarValue(i)); });
}
BENCHMARK(BM_Dashboard_QProgressBar)->Apply(Args);

void BM_Dashboard_GXLabel(benchmark::State& state) {
  Dashboard<TGXLabel>(
      state, [](QWidget* parent) { return new TGXLabel(parent); },
      [](TGXLabel& l, int i) { l.SetCaption(Captions().Std[i]); });
}
BENCHMARK(BM_Dashboard_GXLabel)->Apply(Args);

void BM_Dashboard_GXDotLabel(benchmark::State& state) {
  Dashboard<TGXDotLabel>(
      state, [](QWidget* parent) { return new TGXDotLabel(parent); },
      [](TGXDotLabel& l, int i) { l.SetCaption(Captions().Std[i]); });
}
BENCHMARK(BM_Dashboard_GXDotLabel)->Apply(Args);

void QLabels(benchmark::State& state, const QString& styleSheet) {
  Dashboard<QLabel>(
      state,
      [](QWidget* parent) {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignCenter);
        return l;
      },
      [](QLabel& l, int i) { l.setText(Captions().Qt[i]); }, styleSheet);
}

void BM_Dashboard_QLabel(benchmark::State& state) { QLabels(state, {}); }
BENCHMARK(BM_Dashboard_QLabel)->Apply(Args);

// The nearest a QLabel comes to the label's own look.
void BM_Dashboard_QLabelStyled(benchmark::State& state) {
  QLabels(state, QStringLiteral("QLabel { border: 1px solid #404040; background: "
                                "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, "
                                "stop:1 #0080ff); }"));
}
BENCHMARK(BM_Dashboard_QLabelStyled)->Apply(Args);

void BM_Dashboard_GXEdit(benchmark::State& state) {
  Dashboard<TGXEdit>(
      state, [](QWidget* parent) { return new TGXEdit(parent); },
      [](TGXEdit& e, int i) { e.SetText(Captions().Std[i]); });
}
BENCHMARK(BM_Dashboard_GXEdit)->Apply(Args);

void BM_Dashboard_QLineEdit(benchmark::State& state) {
  Dashboard<QLineEdit>(
      state, [](QWidget* parent) { return new QLineEdit(parent); },
      [](QLineEdit& e, int i) { e.setText(Captions().Qt[i]); });
}
BENCHMARK(BM_Dashboard_QLineEdit)->Apply(Args);

void BM_Dashboard_Fill(benchmark::State& state) {
  Dashboard<TFill>(
      state, [](QWidget* parent) { return new TFill(parent); },
      [](TFill& f, int i) { f.SetColor(QColor::fromRgb(0x404040 + i * 0x010203)); });
}
BENCHMARK(BM_Dashboard_Fill)->Apply(Args);

}  // namespace
