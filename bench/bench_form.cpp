// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The whole demonstration form against a form of Qt's own widgets at the
// same places: BM_Form1_Paint with BM_QtForm_725x527, and both at device
// pixel ratio 2 (the _2x ones). Both forms are shown, as on screen: Qt then
// leaves out of a form's own paint what its visible opaque children cover
// (the children of a hidden form are not visible to it). BM_Form1_Tick is
// one timer tick with the repaints of the three controls it changes.
// BM_Form1_Paint_2x_WithoutText takes the 2x paint apart: what its text
// costs; BM_Form1_FilledRects and BM_Form1_FilledRects_2x are what writing
// its pixels once costs at either ratio.
// BM_Form_ReadTopAligned reads a stored form of N bars against the top edge.
#include "controls/GXRegister.h"
#include "demo/Unit1.h"
#include "platform/FormReader.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QWidget>
#include <string>

using namespace gx;

namespace {

// An image as a 24-bit X display's backing store at a device pixel ratio.
QImage BackingStore(QSize size, int ratio) {
  QImage img(size * ratio, QImage::Format_RGB32);
  img.setDevicePixelRatio(ratio);
  return img;
}

void Form1Paint(benchmark::State& state, int ratio) {
  RegisterGXClasses();
  TForm1 form;
  form.Timer1->SetEnabled(false);
  form.show();
  QImage img = BackingStore(form.size(), ratio);
  for (auto _ : state) {
    form.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
void BM_Form1_Paint(benchmark::State& state) { Form1Paint(state, 1); }
BENCHMARK(BM_Form1_Paint);
void BM_Form1_Paint_2x(benchmark::State& state) { Form1Paint(state, 2); }
BENCHMARK(BM_Form1_Paint_2x);

// What text costs at ratio 2: the same form with no text drawn.
void BM_Form1_Paint_2x_WithoutText(benchmark::State& state) {
  TCanvas::SetTextDrawn(false);
  Form1Paint(state, 2);
  TCanvas::SetTextDrawn(true);
}
BENCHMARK(BM_Form1_Paint_2x_WithoutText);

// The least a paint of Form1 can cost: its pixels written once.
// Each control is a plain widget that fills its rectangle, opaque as the
// controls are, on the same form.
class TFilledRect : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0xF0F0F0)); }
};

void Form1FilledRects(benchmark::State& state, int ratio) {
  RegisterGXClasses();
  TForm1 form;
  form.Timer1->SetEnabled(false);
  for (TControl* c : form.findChildren<TControl*>()) {
    auto* plain = new TFilledRect(&form);
    plain->setAttribute(Qt::WA_OpaquePaintEvent);
    plain->setGeometry(c->geometry());
    c->hide();
  }
  form.show();
  QImage img = BackingStore(form.size(), ratio);
  for (auto _ : state) {
    form.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
void BM_Form1_FilledRects(benchmark::State& state) { Form1FilledRects(state, 1); }
BENCHMARK(BM_Form1_FilledRects);
void BM_Form1_FilledRects_2x(benchmark::State& state) { Form1FilledRects(state, 2); }
BENCHMARK(BM_Form1_FilledRects_2x);

void BM_Form1_Tick(benchmark::State& state) {
  RegisterGXClasses();
  TForm1 form;
  form.Timer1->SetEnabled(false);
  TControl* changed[] = {form.GXEdit2, form.GXSegment1, form.GXDotLabel1};
  std::vector<QImage> images;
  for (TControl* c : changed) images.emplace_back(c->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    form.Timer1Timer(form.Timer1);
    for (std::size_t i = 0; i < images.size(); ++i) changed[i]->PaintTo(images[i]);
    benchmark::DoNotOptimize(images[0].constBits());
  }
}
BENCHMARK(BM_Form1_Tick);

// A form of `count` bars aligned to the top, in the order they stack.
std::string TopAlignedForm(int count) {
  std::string text = "object F: TForm\n  ClientWidth = 400\n  ClientHeight = 300\n";
  for (int i = 0; i < count; ++i) {
    text += "  object Bar" + std::to_string(i + 1) + ": TGXGraphicBar\n";
    text += "    Top = " + std::to_string(i * 8) + "\n";
    text += "    Height = 8\n";
    text += "    Align = alTop\n";
    text += "  end\n";
  }
  return text + "end\n";
}

// Reading the form, with creating and destroying its controls.
void BM_Form_ReadTopAligned(benchmark::State& state) {
  RegisterGXClasses();
  const std::string text = TopAlignedForm(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TForm form;
    ReadFormText(text, "bars.form", form);
    benchmark::DoNotOptimize(form.children().size());
  }
}
BENCHMARK(BM_Form_ReadTopAligned)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void QtForm(benchmark::State& state, int ratio) {
  QWidget form;
  form.resize(725, 527);
  const auto label = [&](int x, int y, int w, int h, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), &form);
    l->setGeometry(x, y, w, h);
    l->setFrameStyle(QFrame::Panel | QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
  };
  label(352, 4, 169, 49, "GXLabel1(Bevel 적용)");
  label(352, 184, 241, 89, "GXLabel1");
  label(352, 60, 169, 49, "GXLabel1 (OutLine 적용)");
  label(352, 120, 169, 49, "GXLabel1");
  label(524, 120, 169, 49, "GXLabel1");
  const auto edit = [&](int x, int y, const char* text, bool password) {
    auto* e = new QLineEdit(QString::fromUtf8(text), &form);
    e->setGeometry(x, y, 301, 65);
    if (password) e->setEchoMode(QLineEdit::Password);
  };
  edit(16, 1, "GXEdit (Focus)", false);
  edit(16, 72, "0", false);
  edit(16, 140, "GXEDIT 테스트", true);
  const auto bar = [&](int y, int value, const char* format) {
    auto* b = new QProgressBar(&form);
    b->setGeometry(20, y, 233, 33);
    b->setValue(value);
    b->setFormat(QString::fromUtf8(format));
  };
  bar(216, 50, "%v/%m (%p.00%)");
  bar(252, 70, "%v (%p.00%)");
  const auto lcd = [&](int x, int y, int w, int h, int digits, const char* text) {
    auto* n = new QLCDNumber(digits, &form);
    n->setGeometry(x, y, w, h);
    n->setSegmentStyle(QLCDNumber::Flat);
    n->display(QString::fromUtf8(text));
  };
  lcd(16, 292, 249, 53, 13, "test123456789");
  lcd(16, 356, 249, 53, 10, "12");
  lcd(16, 416, 345, 57, 12, "1234567890");
  lcd(352, 320, 273, 65, 6, "000000");
  form.show();
  QImage img = BackingStore(form.size(), ratio);
  for (auto _ : state) {
    form.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
void BM_QtForm_725x527(benchmark::State& state) { QtForm(state, 1); }
BENCHMARK(BM_QtForm_725x527);
void BM_QtForm_725x527_2x(benchmark::State& state) { QtForm(state, 2); }
BENCHMARK(BM_QtForm_725x527_2x);

}  // namespace
