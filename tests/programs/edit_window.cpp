// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// gxeditwindow: a window with one edit box, for the test that clicks and
// types into it in a real X server. It prints "focused" when the edit takes
// the editing focus, "down", "up" and "click" for its mouse events and
// "text=<Text>" after every change, and quits, printing "final=<Text>", when
// its standard input closes. Its arguments set the edit up: "line" (line
// editing), "numeral", "mask", "readonly" and "text=<Text>", applied in that
// order.
//
// In line mode Escape, which edits nothing, also prints
// "state=<Text>|<caret>|<selection start>|<selection length>|<cells>", the
// cells being the left edges of the characters in the window and the middle
// of their row ("x0,x1,...;y"), so that a test knows where to click.
//
// With --neighbours a QLineEdit ("line") and a bar gauge stand below the
// edit box, first in the tab order, and the window prints "focus=<name>"
// whenever the keyboard focus moves and "line=<text>" when the line edit
// changes.
#include <GXControls/TForm>
#include <GXControls/TGXEdit>
#include <GXControls/TGXGraphicBar>

#include <unistd.h>
#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <cstdio>
#include <string>

using namespace gx;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TForm form;
  form.SetCaption("gxeditwindow");
  form.SetClientWidth(321);
  const bool neighbours = argc > 1 && std::string(argv[1]) == "--neighbours";
  form.SetClientHeight(neighbours ? 120 : 85);
  if (neighbours) {
    auto* line = new QLineEdit(&form);
    line->setObjectName("line");
    line->setGeometry(10, 85, 150, 25);
    QObject::connect(line, &QLineEdit::textChanged, [](const QString& text) {
      std::printf("line=%s\n", text.toUtf8().constData());
      std::fflush(stdout);
    });
    auto* bar = new TGXGraphicBar(&form);
    bar->setObjectName("bar");
    bar->SetBounds(170, 85, 141, 25);
    QObject::connect(&app, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
      std::printf("focus=%s\n", now ? now->objectName().toUtf8().constData() : "");
      std::fflush(stdout);
    });
  }
  auto* edit = new TGXEdit(&form);
  edit->setObjectName("edit");
  // Reached by Tab beside the others; alone it waits for a click.
  edit->SetTabStop(neighbours);
  edit->SetBounds(10, 10, 301, 65);
  for (const QString& arg : app.arguments().mid(1)) {
    if (arg == "line") edit->setLineEditing(true);
    if (arg == "numeral") edit->SetNumeral(true);
    if (arg == "mask") edit->SetMask(true);
    if (arg == "readonly") edit->SetReadOnly(true);
    if (arg.startsWith("text=")) edit->setText(arg.mid(5));
  }
  const auto say = [](const char* what, const std::string& text) {
    std::printf("%s%s\n", what, text.c_str());
    std::fflush(stdout);
  };
  edit->SetOnChange([&](TObject*) { say("text=", edit->Text()); });
  edit->SetOnEnter([&](TObject*) {
    if (edit->EditingFocus()) say("focused", "");
  });
  edit->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { say("down", ""); });
  edit->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) { say("up", ""); });
  edit->SetOnClick([&](TObject*) { say("click", ""); });
  edit->SetOnKeyPress([&](TObject*, char& key) {
    if (key != '\x1b' || !edit->lineEditing()) return;
    std::string cells;
    int y = 0;
    for (int i = 0; i < edit->text().size(); ++i) {
      const QRect r = edit->CharacterRect(i);
      const QPoint at = edit->mapTo(edit->window(), r.topLeft());
      if (i) cells += ',';
      cells += std::to_string(at.x());
      y = at.y() + r.height() / 2;
    }
    std::printf("state=%s|%d|%d|%d|%s;%d\n", edit->Text().c_str(), edit->cursorPosition(),
                edit->selectionStart(), edit->selectionLength(), cells.c_str(), y);
    std::fflush(stdout);
  });
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.quit();
  });
  form.show();
  const int result = app.exec();
  say("final=", edit->Text());
  return result;
}
