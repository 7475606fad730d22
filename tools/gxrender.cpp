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
  // A stored size beyond any screen is a damaged form, not a picture to
  // allocate gigabytes for.
  constexpr int kMaxSide = 16384;
  if (form.ClientWidth() <= 0 || form.ClientHeight() <= 0 || form.ClientWidth() > kMaxSide ||
      form.ClientHeight() > kMaxSide) {
    std::fprintf(stderr, "gxrender: %s: client area %d x %d is not between 1 x 1 and %d x %d\n",
                 argv[1], form.ClientWidth(), form.ClientHeight(), kMaxSide, kMaxSide);
    return 1;
  }
  const QImage image = form.RenderClient();
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "gxrender: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
