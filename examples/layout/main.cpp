#include "controls/GXGraphicBar.h"
#include "controls/GXSegment.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* counter = new TGXSegment;    // a seven-segment display
  auto* gauge = new TGXGraphicBar;   // a bar gauge, 0 to 100
  counter->FontStyle()->SetDigitCount(6);
  layout->addWidget(counter);
  layout->addWidget(gauge);
  int n = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    counter->SetCaption(std::to_string(++n));
    gauge->SetValue(n % 101);
  });
  timer.start(100);
  window.show();
  return app.exec();
}
