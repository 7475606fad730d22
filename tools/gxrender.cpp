// gxrender [--without-text] FORM OUT.png: paints a stored form's client area
// to a PNG file without a display. No timer runs and no event handler is
// bound. --without-text leaves all text out: the rest of the picture is the
// same on every machine, whatever its fonts.
#include "controls/GXRegister.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <exception>

using namespace gx;

int main(int argc, char** argv) {
  const bool withoutText = argc == 4 && std::strcmp(argv[1], "--without-text") == 0;
  if (argc != 3 && !withoutText) {
    std::fprintf(stderr, "usage: gxrender [--without-text] FORM OUT.png\n");
    return 2;
  }
  const char* formPath = argv[argc - 2];
  const char* outPath = argv[argc - 1];
  if (withoutText) TCanvas::SetTextDrawn(false);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterGXClasses();
  TForm form;
  try {
    ReadFormFile(formPath, form);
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
                 formPath, form.ClientWidth(), form.ClientHeight(), kMaxSide, kMaxSide);
    return 1;
  }
  const QImage image = form.RenderClient();
  if (TControl::PaintFailures() > 0) {
    std::fprintf(stderr, "gxrender: %s: a control could not be painted\n", formPath);
    return 1;
  }
  if (!image.save(QString::fromLocal8Bit(outPath), "PNG")) {
    std::fprintf(stderr, "gxrender: cannot write %s\n", outPath);
    return 1;
  }
  return 0;
}
