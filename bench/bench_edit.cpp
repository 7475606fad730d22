// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The edit box side by side with Qt's own. Pairs to compare:
// BM_GXEdit1_Paint with BM_QLineEdit_301x65_Focused (the same size, text and
// font, both focused), and BM_GXEdit_HandleChar_100k with
// BM_GXEdit_HandleChar_Empty: a key at the end of a long text costs what it
// costs on an empty one. Each HandleChar iteration types one character and
// takes it back with Backspace, so the text keeps its length. The Paste
// benchmarks paste a long clipboard into a digits-only box holding "0": its
// cost should grow with the clipboard's length, not with its square.
// BM_GXEditLine_KeyMiddle_100k with BM_GXEditLine_Key_Empty: line mode, a key
// typed at a caret in the middle of a 100 kB text and taken back, against
// the same on an empty box: what the text's length adds to a key (nothing
// but the gap's upkeep: keys at one place leave a gap there in the bytes and
// units, and the caret's byte is counted from the last edit's place).
#include "controls/GXEdit.h"
#include "controls/GXEditRules.h"
#include "platform/Controls_p.h"
#include "platform/Messages.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QRadialGradient>

#include <string>

using namespace gx;

namespace {

// A shaded disc on a see-through ground, as the lamp pictures are.
QImage Lamp(QColor color) {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient shade(12, 11, 18);
  shade.setColorAt(0, color.lighter(170));
  shade.setColorAt(1, color.darker(160));
  p.setBrush(shade);
  p.setPen(Qt::NoPen);
  p.drawEllipse(2, 2, 28, 28);
  return img;
}

void SetDemoFont(TFont& font) {
  font.SetName("Arial");
  font.SetHeight(-13);
  font.SetStyle(fsBold);
  font.SetCharset(ANSI_CHARSET);
  font.SetColor(clWindowText);
}

void BM_GXEdit1_Paint(benchmark::State& state) {
  TImageList list;
  list.SetWidth(32);
  list.SetHeight(32);
  list.Add(Lamp(QColor(220, 30, 30)));
  list.Add(Lamp(QColor(240, 150, 20)));
  TGXEdit edit;
  edit.resize(301, 65);
  TGXImageEx& image = *edit.Image();
  image.SetVisible(true);
  image.Margin()->SetLeft(10);
  image.SetAlignment(taRightJustify);
  image.SetOnIndex(1);
  image.SetOffIndex(0);
  edit.Style()->Margin()->SetTop(10);
  edit.Style()->Margin()->SetBottom(10);
  edit.SetImageList(&list);
  edit.SetText("GXEdit (Focus)");
  SetDemoFont(*edit.Font());
  edit.SetParentFont(false);
  SendMessage(edit, WM_SETFOCUS);  // the focus gradient and the caret
  if (!edit.EditingFocus()) state.SkipWithError("the edit did not take the focus");
  QImage img(301, 65, QImage::Format_RGB32);
  for (auto _ : state) {
    edit.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_GXEdit1_Paint);

void BM_QLineEdit_301x65_Focused(benchmark::State& state) {
  QLineEdit line;
  line.resize(301, 65);
  line.setText(QStringLiteral("GXEdit (Focus)"));
  TFont font;
  SetDemoFont(font);
  line.setFont(font.ToQFont());
  line.show();
  line.activateWindow();
  for (int i = 0; i < 100 && !line.isActiveWindow(); ++i) QApplication::processEvents();
  line.setFocus();
  if (!line.hasFocus()) state.SkipWithError("the line edit did not take the focus");
  QImage img(301, 65, QImage::Format_RGB32);
  for (auto _ : state) {
    line.render(&img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_QLineEdit_301x65_Focused);

void TypeAtTheEnd(benchmark::State& state, std::size_t length) {
  TGXEdit edit;
  edit.SetText(std::string(length, 'x'));
  for (auto _ : state) {
    edit.HandleChar('a');
    edit.HandleChar('\b');
  }
  if (edit.Text().size() != length) state.SkipWithError("the text changed its length");
}
void BM_GXEdit_HandleChar_Empty(benchmark::State& state) { TypeAtTheEnd(state, 0); }
void BM_GXEdit_HandleChar_100k(benchmark::State& state) { TypeAtTheEnd(state, 100000); }
BENCHMARK(BM_GXEdit_HandleChar_Empty);
BENCHMARK(BM_GXEdit_HandleChar_100k);

void TypeInTheMiddle(benchmark::State& state, std::size_t length) {
  TGXEdit edit;
  edit.setLineEditing(true);
  edit.setMaxLength(static_cast<int>(length) + 1);
  edit.SetText(std::string(length, 'x'));
  edit.setCursorPosition(static_cast<int>(length / 2));
  for (auto _ : state) {
    edit.HandleChar('a');
    edit.HandleChar('\b');
  }
  if (edit.Text().size() != length || edit.cursorPosition() != static_cast<int>(length / 2))
    state.SkipWithError("the text or the caret moved");
}
void BM_GXEditLine_Key_Empty(benchmark::State& state) { TypeInTheMiddle(state, 0); }
void BM_GXEditLine_KeyMiddle_100k(benchmark::State& state) { TypeInTheMiddle(state, 100000); }
BENCHMARK(BM_GXEditLine_Key_Empty);
BENCHMARK(BM_GXEditLine_KeyMiddle_100k);

// Numeric clipboards of `length` bytes. Digits then points: every point
// after the first is refused, which a search of the whole text decides.
// Interleaved digits and points: "1.2.3...". Digits then "-+" pairs: each
// pair puts a sign on the front of the long number and takes it off again.
std::string DigitsThenPoints(std::size_t length) {
  std::string s;
  for (std::size_t i = 0; i < length / 2; ++i) s.push_back(static_cast<char>('1' + i % 9));
  s.append(length - s.size(), '.');
  return s;
}
std::string DigitsAndPoints(std::size_t length) {
  std::string s;
  for (std::size_t i = 0; i < length; ++i)
    s.push_back(i % 2 ? '.' : static_cast<char>('1' + i / 2 % 9));
  return s;
}
std::string DigitsThenSignPairs(std::size_t length) {
  std::string s;
  for (std::size_t i = 0; i < length / 2; ++i) s.push_back(static_cast<char>('1' + i % 9));
  while (s.size() + 2 <= length) s.append("-+");
  return s;
}

constexpr benchmark::TimeUnit kMs = benchmark::kMillisecond;

// The paste's rule alone, on the text the box holds.
void PasteRule(benchmark::State& state, std::string (*clipboard)(std::size_t)) {
  const std::string pasted = clipboard(static_cast<std::size_t>(state.range(0)));
  std::size_t length = 0;
  for (auto _ : state) {
    std::string text = "0";
    ApplyPastedText(text, pasted, true);
    length = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(pasted.size()));
  state.counters["text"] = static_cast<double>(length);
}
void BM_GXEdit_PasteRule_DigitsThenPoints(benchmark::State& state) {
  PasteRule(state, DigitsThenPoints);
}
void BM_GXEdit_PasteRule_DigitsAndPoints(benchmark::State& state) {
  PasteRule(state, DigitsAndPoints);
}
void BM_GXEdit_PasteRule_SignPairs(benchmark::State& state) {
  PasteRule(state, DigitsThenSignPairs);
}
BENCHMARK(BM_GXEdit_PasteRule_DigitsThenPoints)->Arg(20000)->Arg(200000)->Unit(kMs);
BENCHMARK(BM_GXEdit_PasteRule_DigitsAndPoints)->Arg(20000)->Arg(200000)->Unit(kMs);
BENCHMARK(BM_GXEdit_PasteRule_SignPairs)->Arg(20000)->Arg(200000)->Unit(kMs);

// The whole paste: the clipboard read, the rule, and the box taking its new
// text. The box is set back to "0" outside the timing.
void PasteIntoEdit(benchmark::State& state, std::string (*clipboard)(std::size_t)) {
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(clipboard(static_cast<std::size_t>(state.range(0)))));
  TGXEdit edit;
  edit.SetNumeral(true);
  for (auto _ : state) {
    state.PauseTiming();
    edit.SetText("0");
    state.ResumeTiming();
    edit.paste();
  }
  if (edit.Text() == "0") state.SkipWithError("the paste changed nothing");
}
void BM_GXEdit_Paste_DigitsThenPoints(benchmark::State& state) {
  PasteIntoEdit(state, DigitsThenPoints);
}
void BM_GXEdit_Paste_SignPairs(benchmark::State& state) {
  PasteIntoEdit(state, DigitsThenSignPairs);
}
BENCHMARK(BM_GXEdit_Paste_DigitsThenPoints)->Arg(20000)->Arg(200000)->Unit(kMs);
BENCHMARK(BM_GXEdit_Paste_SignPairs)->Arg(20000)->Arg(200000)->Unit(kMs);
// A focused edit box of the demonstration's size holding `text`: what one
// paint costs, which should not grow with the text's length.
void PaintHolding(benchmark::State& state, const std::string& text, bool mask,
                  TAlignment alignment = taLeftJustify) {
  TGXEdit edit;
  edit.resize(301, 65);
  SetDemoFont(*edit.Font());
  edit.SetParentFont(false);
  edit.Style()->SetAlignment(alignment);
  edit.SetMask(mask);
  edit.SetText(text);
  SendMessage(edit, WM_SETFOCUS);
  QImage img(301, 65, QImage::Format_RGB32);
  edit.PaintTo(img);  // the first paint after a change measures the text
  for (auto _ : state) {
    edit.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
}
std::string LongText(std::size_t bytes) {
  const std::string word = "Lorem ipsum dolor sit amet, ";
  std::string text;
  while (text.size() < bytes) text += word;
  text.resize(bytes);
  return text;
}
constexpr std::size_t k2MB = std::size_t{2} << 20;
void BM_GXEdit_Paint_40(benchmark::State& state) { PaintHolding(state, LongText(40), false); }
void BM_GXEdit_Paint_2MB(benchmark::State& state) { PaintHolding(state, LongText(k2MB), false); }
void BM_GXEdit_Paint_2MB_RightAligned(benchmark::State& state) {
  PaintHolding(state, LongText(k2MB), false, taRightJustify);
}
void BM_GXEdit_Paint_2MB_Masked(benchmark::State& state) {
  PaintHolding(state, LongText(k2MB), true);
}
BENCHMARK(BM_GXEdit_Paint_40);
BENCHMARK(BM_GXEdit_Paint_2MB);
BENCHMARK(BM_GXEdit_Paint_2MB_RightAligned);
BENCHMARK(BM_GXEdit_Paint_2MB_Masked);

// A paste of 2 MB into an empty box and the paint that shows it; each
// paste is another text, so that nothing shaped before is found again.
void BM_GXEdit_Paste_2MB_Paint(benchmark::State& state) {
  TGXEdit edit;
  edit.resize(301, 65);
  SetDemoFont(*edit.Font());
  edit.SetParentFont(false);
  edit.Style()->SetAlignment(taRightJustify);
  SendMessage(edit, WM_SETFOCUS);
  QImage img(301, 65, QImage::Format_RGB32);
  std::string text = LongText(k2MB);
  char first = 'A';
  for (auto _ : state) {
    state.PauseTiming();
    edit.SetText("");
    text[0] = first++;
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    state.ResumeTiming();
    edit.paste();
    edit.PaintTo(img);
    benchmark::DoNotOptimize(img.constBits());
  }
  if (edit.Text().size() != k2MB) state.SkipWithError("the paste went missing");
}
BENCHMARK(BM_GXEdit_Paste_2MB_Paint)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
