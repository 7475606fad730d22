// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include <GXControls/TGXGraphicBar>
#include <GXControls/TGXSegment>

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

// Stacks a digit display above a bar gauge and advances both from one counter on every timer tick,
// ten times a second, while the event loop runs.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* counter = new TGXSegment;   // a seven-segment display
  auto* gauge = new TGXGraphicBar;  // a bar gauge, 0 to 100
  counter->setDigitCount(6);
  counter->setOnColor(Qt::darkRed);
  layout->addWidget(counter);
  layout->addWidget(gauge);
  int n = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    counter->setCaption(QString::number(++n));
    // At n = 101 the gauge drops back to 0, while the display goes on counting.
    gauge->setValue(n % 101);
  });
  timer.start(100);
  window.show();
  return app.exec();
}
