// gxeditwindow: a window with one edit box, for the test that clicks and
// types into it in a real X server. It prints "focused" when the edit takes
// the editing focus, "down", "up" and "click" for its mouse events and
// "text=<Text>" after every change, and quits, printing "final=<Text>", when
// its standard input closes. Its arguments set the edit up: "numeral",
// "mask", "readonly" and "text=<Text>", applied in that order.
#include "controls/GXEdit.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

using namespace gx;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TForm form;
  form.SetCaption("gxeditwindow");
  form.SetClientWidth(321);
  form.SetClientHeight(85);
  auto* edit = new TGXEdit(&form);
  edit->SetBounds(10, 10, 301, 65);
  for (const QString& arg : app.arguments().mid(1)) {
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
