// gxrender FORM OUT.png: paints a stored form's client area to a PNG file
// without a display. No timer runs and no event handler is bound.
#include "controls/GXRegister.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"

#include <QApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gxrender FORM OUT.png\n");
    return 2;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterGXClasses();
  TForm form;
  try {
    ReadFormFile(argv[1], form);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gxrender: %s\n", e.what());
    return 1;
  }
  const QImage image = form.RenderClient();
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "gxrender: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
