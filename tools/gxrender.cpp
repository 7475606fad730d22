// gxrender [--without-text] [--palette classic|dark|system] [--scale R] FORM OUT.png:
// paints a stored form's client area to a PNG file without a display, at a
// device pixel ratio R from 1 to 4 (fractions allowed; 1 without it). No
// timer runs and no event handler is bound. --without-text leaves all text
// out: the rest of the picture is the same on every machine, whatever its
// fonts. The classic palette and font are the default, so a stored form
// paints the same everywhere; --palette system takes the application's.
#include "controls/GXRegister.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"
#include "platform/Theme.h"

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <vector>

using namespace gx;

namespace {

const char kUsage[] =
    "usage: gxrender [--without-text] [--palette classic|dark|system] [--scale R] FORM OUT.png\n"
    "  --scale R  paint at device pixel ratio R, from 1 to 4 (1.5 allowed)\n";

struct TOptions {
  bool WithoutText = false;
  TLook Look = TLook::Classic;
  double Scale = 1.0;
  const char* Form = nullptr;
  const char* Out = nullptr;
};

// A ratio from 1 to 4 as Qt reads a number in the C locale.
std::optional<double> ParseScale(const char* text) {
  bool ok = false;
  const double scale = QByteArray(text).toDouble(&ok);
  if (!ok || !(scale >= 1.0 && scale <= 4.0)) return std::nullopt;
  return scale;
}

std::optional<TOptions> Parse(int argc, char** argv) {
  TOptions o;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--without-text") == 0) {
      o.WithoutText = true;
    } else if (std::strcmp(argv[i], "--palette") == 0 && i + 1 < argc) {
      const auto look = LookNamed(argv[++i]);
      if (!look) return std::nullopt;
      o.Look = *look;
    } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
      const std::optional<double> scale = ParseScale(argv[++i]);
      if (!scale) return std::nullopt;
      o.Scale = *scale;
    } else if (argv[i][0] == '-' && argv[i][1] == '-') {
      return std::nullopt;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.size() != 2) return std::nullopt;
  o.Form = files[0];
  o.Out = files[1];
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TOptions> options = Parse(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const char* formPath = options->Form;
  const char* outPath = options->Out;
  if (options->WithoutText) TCanvas::SetTextDrawn(false);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UseLook(options->Look);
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
  const QImage image = form.RenderClient(options->Scale);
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
