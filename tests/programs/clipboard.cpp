// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// gxclipboard: the X clipboard from outside the program under test.
// "gxclipboard set TEXT" puts TEXT on the clipboard, prints "owned" and
// keeps serving it until its standard input closes; "gxclipboard get"
// prints the clipboard's text and a line break.
#include <unistd.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "get") == 0) {
    std::printf("%s\n", QGuiApplication::clipboard()->text().toUtf8().constData());
    return 0;
  }
  if (argc != 3 || std::strcmp(argv[1], "set") != 0) {
    std::fprintf(stderr, "usage: gxclipboard set TEXT | gxclipboard get\n");
    return 2;
  }
  QGuiApplication::clipboard()->setText(QString::fromUtf8(argv[2]));
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.quit();
  });
  std::printf("owned\n");
  std::fflush(stdout);
  return app.exec();
}
