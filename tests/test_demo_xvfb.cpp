// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The demonstration program in a real X server: the counter runs, and the
// edit boxes take clicks and keys, seen only through photographs of the
// screen, as a person would see them.
#include "Xvfb.h"

#include <QThread>

#include <algorithm>
#include <chrono>

namespace {

// Form1's client area on the screen, found from its window.
struct TScreenForm {
  TXvfb& X;
  QString Window;
  int Left = 0;
  int Top = 0;

  QImage Part(const QImage& screen, int x, int y, int w, int h) const {
    return screen.copy(Left + x, Top + y, w, h);
  }
  void Click(int x, int y) {
    X.Xdotool(
        {"mousemove", "--window", Window, QString::number(x), QString::number(y), "click", "1"});
  }
};

bool Dark(QRgb p) { return qGray(p) < 80; }

// The most runs of dark pixels on any row, three pixels wide or more: the
// number of dots in a row of mask dots, without the one-pixel caret.
int MostDarkRuns(const QImage& img) {
  int most = 0;
  for (int y = 0; y < img.height(); ++y) {
    int runs = 0, length = 0;
    for (int x = 0; x <= img.width(); ++x) {
      if (x < img.width() && Dark(img.pixel(x, y))) {
        ++length;
        continue;
      }
      if (length >= 3) ++runs;
      length = 0;
    }
    most = std::max(most, runs);
  }
  return most;
}

// The first column holding a dark pixel: where the text starts.
int FirstDarkColumn(const QImage& img) {
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (Dark(img.pixel(x, y))) return x;
  return img.width();
}

// Photographs until `done` holds for a photograph, or patience ends.
QImage PhotographUntil(TXvfb& x, const std::function<bool(const QImage&)>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
  QImage shot = x.Photograph();
  while (!done(shot) && std::chrono::steady_clock::now() < until) {
    QThread::msleep(100);
    shot = x.Photograph();
  }
  return shot;
}

}  // namespace

TEST(DemoInXvfb, CountsAndTakesClicksAndKeys) {
  TXvfb x("1280x1024x24");
  ASSERT_TRUE(x.Ok()) << "no Xvfb (scripts/deps.sh installs it): " << x.Errors().toStdString();
  QProcess demo;
  Stopper stopDemo{demo};
  demo.setProcessEnvironment(x.Env());
  demo.start(GX_DEMO, {});
  ASSERT_TRUE(demo.waitForStarted(kPatienceMs));

  TScreenForm form{x, x.Xdotool({"search", "--sync", "--name", "^Form1$"})};
  ASSERT_FALSE(form.Window.isEmpty());
  for (const QString& line :
       x.Run("sh", {"-c", "xdotool getwindowgeometry --shell " + form.Window + " | tr '\\n' ' '"})
           .split(' ')) {
    if (line.startsWith("X=")) form.Left = line.mid(2).toInt();
    if (line.startsWith("Y=")) form.Top = line.mid(2).toInt();
  }
  // No window manager runs here: the window gets the keyboard from us.
  x.Xdotool({"windowfocus", "--sync", form.Window});

  // The segment display (16, 416, 345 x 57) counts: two photographs a
  // second apart differ there, once the form is painted at all.
  const auto segment = [&](const QImage& s) { return form.Part(s, 16, 416, 345, 57); };
  const QImage first = PhotographUntil(x, [&](const QImage& s) {
    const QImage part = segment(s);
    return part.pixel(0, 0) == qRgb(0, 0, 0) && part.pixel(5, 5) != qRgb(0, 0, 0);
  });
  QThread::msleep(1000);
  const QImage second = x.Photograph();
  EXPECT_NE(segment(first), segment(second)) << "the counter did not move";

  // GXEdit1 (16, 1, 301 x 65): a click gives it the focus and its white
  // focus background; "ab" typed widens the centred text to the left.
  const auto edit1 = [&](const QImage& s) { return form.Part(s, 17, 2, 299, 63); };
  form.Click(16 + 40, 1 + 32);
  const QImage focused = PhotographUntil(
      x, [&](const QImage& s) { return edit1(s).pixel(2, 2) == qRgb(255, 255, 255); });
  ASSERT_EQ(edit1(focused).pixel(2, 2), qRgb(255, 255, 255)) << "GXEdit1 did not take the focus";
  const int before = FirstDarkColumn(edit1(focused));
  x.Xdotool({"type", "--window", form.Window, "--delay", "50", "ab"});
  const QImage typed =
      PhotographUntil(x, [&](const QImage& s) { return FirstDarkColumn(edit1(s)) < before - 4; });
  EXPECT_LT(FirstDarkColumn(edit1(typed)), before - 4) << "the text did not grow";

  // GXEdit3 (16, 140, 301 x 65) shows a dot per byte of its UTF-8 text,
  // sixteen, the last of them cut by the control's edge; a Backspace takes
  // its last character, three bytes of Hangul, and leaves thirteen dots.
  const auto edit3 = [&](const QImage& s) { return form.Part(s, 17, 141, 298, 63); };
  form.Click(16 + 150, 140 + 5);
  const QImage clicked = PhotographUntil(
      x, [&](const QImage& s) { return edit3(s).pixel(2, 2) == qRgb(255, 255, 255); });
  const int dots = MostDarkRuns(edit3(clicked));
  EXPECT_GE(dots, 15);
  x.Xdotool({"key", "--window", form.Window, "BackSpace"});
  const QImage erased =
      PhotographUntil(x, [&](const QImage& s) { return MostDarkRuns(edit3(s)) < dots; });
  EXPECT_EQ(MostDarkRuns(edit3(erased)), 13);
}
