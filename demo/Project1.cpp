// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// gxdemo: the demonstration program. It shows Form1, whose timer counts in
// three controls every 100 ms; or, with --screenshot, paints the form after
// a given number of ticks into a PNG file, without a display.
#include <GXControls/GXRegister>
#include <GXControls/Theme>
#include "demo/Unit1.h"

#include <QApplication>
#include <QByteArray>
#include <QFileInfo>
#include <QStringList>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

using namespace gx;

namespace {

const char kHelp[] =
    "usage: gxdemo [--screenshot FILE [--ticks N]] [--palette classic|dark|system]\n"
    "              [--scale R]\n"
    "\n"
    "Shows Form1, the demonstration of the GX display controls; its timer\n"
    "counts in an edit box, a seven-segment display and a dot-matrix label\n"
    "every 100 ms.\n"
    "\n"
    "  --screenshot FILE  paint the form's client area into the PNG file FILE\n"
    "                     and exit; needs no display (QT_QPA_PLATFORM is set\n"
    "                     to offscreen unless it is set already)\n"
    "  --ticks N          run exactly N timer ticks first, at once, without the\n"
    "                     real timer (default 0)\n"
    "  --palette LOOK     the colours and font the controls follow: classic (the\n"
    "                     designed ones), dark (a dark palette, the classic font)\n"
    "                     or system (the desktop's); the window follows the\n"
    "                     desktop's unless told, a screenshot the classic ones\n"
    "  --scale R          device pixel ratio from 1 to 4 (1.5 allowed): the\n"
    "                     screenshot's, or the window's (as QT_SCALE_FACTOR)\n"
    "  --help             show this text\n";

struct TOptions {
  bool Help = false;
  std::optional<std::string> Screenshot;
  long long Ticks = 0;
  std::optional<TLook> Look;
  std::optional<double> Scale;
};

std::optional<TOptions> Parse(int argc, char** argv, std::string& error) {
  TOptions o;
  bool ticksGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o.Help = true;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      o.Screenshot = argv[++i];
    } else if (arg == "--palette" && i + 1 < argc) {
      const char* name = argv[++i];
      o.Look = LookNamed(name);
      if (!o.Look) {
        error = std::string("--palette takes classic, dark or system, not '") + name + "'";
        return std::nullopt;
      }
    } else if (arg == "--scale" && i + 1 < argc) {
      const char* text = argv[++i];
      bool ok = false;
      const double scale = QByteArray(text).toDouble(&ok);
      if (!ok || !(scale >= 1.0 && scale <= 4.0)) {
        error = std::string("--scale takes a ratio from 1 to 4, not '") + text + "'";
        return std::nullopt;
      }
      o.Scale = scale;
    } else if (arg == "--ticks" && i + 1 < argc) {
      const char* text = argv[++i];
      const char* end = text + std::strlen(text);
      const auto [stop, ec] = std::from_chars(text, end, o.Ticks);
      if (ec != std::errc() || stop != end || o.Ticks < 0) {
        error = std::string("--ticks takes a count of 0 or more, not '") + text + "'";
        return std::nullopt;
      }
      ticksGiven = true;
    } else {
      error = "unknown argument '" + arg + "'";
      return std::nullopt;
    }
  }
  if (ticksGiven && !o.Screenshot) {
    error = "--ticks goes with --screenshot";
    return std::nullopt;
  }
  return o;
}

// Whether a window can be shown: a platform chosen by the user, a Wayland
// session, or an X display whose local socket exists (Qt aborts the
// program when it cannot reach the display it is given).
bool HasDisplay() {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
    return true;
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty()) return false;
  if (!display.startsWith(':')) return true;  // a remote display: Qt will tell
  const QByteArray number = display.mid(1).split('.').first();
  return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + QString::fromLatin1(number));
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<TOptions> options = Parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "gxdemo: %s (see gxdemo --help)\n", error.c_str());
    return 2;
  }
  if (options->Help) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (options->Screenshot) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  } else if (!HasDisplay()) {
    std::fprintf(stderr,
                 "gxdemo: no display to show the window on; run headless with "
                 "gxdemo --screenshot form.png [--ticks N]\n");
    return 1;
  }
  // A window at another ratio is Qt's own scaling of the whole program.
  if (options->Scale && !options->Screenshot)
    qputenv("QT_SCALE_FACTOR", QByteArray::number(*options->Scale));

  QApplication app(argc, argv);
  // A picture is made in the designed colours, so it is the same on every
  // machine; a window follows the desktop.
  UseLook(options->Look.value_or(options->Screenshot ? TLook::Classic : TLook::System));
  RegisterGXClasses();
  try {
    TForm1 form;
    if (options->Screenshot) {
      // The ticks run at once, and the real timer not at all, so the
      // picture shows exactly the count asked for.
      form.Timer1->SetEnabled(false);
      for (long long i = 0; i < options->Ticks; ++i) form.Timer1Timer(form.Timer1);
      const QImage image = form.RenderClient(options->Scale.value_or(1.0));
      if (!image.save(QString::fromLocal8Bit(options->Screenshot->c_str()), "PNG")) {
        std::fprintf(stderr, "gxdemo: cannot write %s\n", options->Screenshot->c_str());
        return 1;
      }
      return 0;
    }
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gxdemo: %s\n", e.what());
    return 1;
  }
}
