// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// gxrender [--without-text] [--palette classic|dark|system] [--scale R]
// [--frames N [--frame-steps K]] FORM OUT.png: paints a stored form's client
// area to a PNG file without a display, at a device pixel ratio R from 1 to
// 4 (fractions allowed; 1 without it). No timer runs and no event handler
// is bound. --without-text leaves all text out: the rest of the picture is
// the same on every machine, whatever its fonts. The classic palette and
// font are the default, so a stored form paints the same everywhere;
// --palette system takes the application's. --frames paints the form N
// times, one picture below the other, and between two pictures moves every
// scrolling dot label K steps (1 unless given) as its timer would: a strip
// of a scrolling sign. The picture, in device pixels, is at most 16384 x
// 16384 pixels in all and 65536 a side; a larger one is refused before it
// is allocated, and a picture that cannot be allocated is said to be so.
#include <GXControls/FormReader>
#include <GXControls/GXRegister>
#include <GXControls/TForm>
#include <GXControls/TGXDotLabel>
#include <GXControls/Theme>

#include <QApplication>
#include <QByteArray>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

using namespace gx;

namespace {

const char kUsage[] =
    "usage: gxrender [--without-text] [--palette classic|dark|system] [--scale R]\n"
    "                [--frames N [--frame-steps K]] FORM OUT.png\n"
    "  --scale R  paint at device pixel ratio R, from 1 to 4 (1.5 allowed)\n";

// A whole number from lo to hi, written in decimal digits alone.
std::optional<int> Count(const char* text, int lo, int hi) {
  if (!*text || std::strspn(text, "0123456789") != std::strlen(text) || std::strlen(text) > 9)
    return std::nullopt;
  const int v = std::atoi(text);
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

struct TOptions {
  bool WithoutText = false;
  TLook Look = TLook::Classic;
  double Scale = 1.0;
  int Frames = 1;
  int FrameSteps = 1;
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
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      const auto n = Count(argv[++i], 1, 1000);
      if (!n) return std::nullopt;
      o.Frames = *n;
    } else if (std::strcmp(argv[i], "--frame-steps") == 0 && i + 1 < argc) {
      const auto n = Count(argv[++i], 0, 1000000);
      if (!n) return std::nullopt;
      o.FrameSteps = *n;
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

// The picture gxrender paints, in device pixels (the client area times the
// ratio, and the frames one below the other), is held to 65536 pixels a
// side, a form's largest side at ratio 4 and far inside what a 32-bit QImage
// holds (rows of up to 67 million pixels, up to 2^31 - 1 of them), and to
// 16384 x 16384 pixels in all: 1 GiB at four bytes a pixel, twice that while
// the form's picture is converted for writing. A larger picture is refused
// before anything is allocated: asked for at a high ratio it would take tens
// of gigabytes and end in the kernel killing the process.
constexpr long long kMaxDeviceSide = 65536;
constexpr long long kMaxDeviceSquare = 16384;
constexpr long long kMaxDevicePixels = kMaxDeviceSquare * kMaxDeviceSquare;

bool Allocated(const QImage& image, long long width, long long height) {
  if (!image.isNull()) return true;
  std::fprintf(stderr, "gxrender: cannot allocate a %lld x %lld picture\n", width, height);
  return false;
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
  if (form.ClientHeight() > kMaxSide / options->Frames) {
    std::fprintf(stderr, "gxrender: %s: %d frames of %d pixels are higher than %d\n", formPath,
                 options->Frames, form.ClientHeight(), kMaxSide);
    return 1;
  }
  const double ratio = SaneRatio(options->Scale);
  const long long frameWidth = DeviceEdge(form.ClientWidth(), ratio);
  const long long frameHeight = DeviceEdge(form.ClientHeight(), ratio);
  const long long stripHeight = frameHeight * options->Frames;
  if (frameWidth > kMaxDeviceSide || stripHeight > kMaxDeviceSide ||
      frameWidth * stripHeight > kMaxDevicePixels) {
    const std::string frames =
        options->Frames > 1 ? ", " + std::to_string(options->Frames) + " frames," : "";
    const std::string limit =
        frameWidth > kMaxDeviceSide || stripHeight > kMaxDeviceSide
            ? "larger than " + std::to_string(kMaxDeviceSide) + " device pixels a side"
            : "more than " + std::to_string(kMaxDeviceSquare) + " x " +
                  std::to_string(kMaxDeviceSquare) + " device pixels in all";
    std::fprintf(stderr,
                 "gxrender: %s: client area %d x %d at scale %s%s is a picture of %lld x %lld "
                 "device pixels, %s\n",
                 formPath, form.ClientWidth(), form.ClientHeight(),
                 QByteArray::number(ratio).constData(), frames.c_str(), frameWidth, stripHeight,
                 limit.c_str());
    return 1;
  }
  // Pixel for pixel from here on, whatever the ratio.
  QImage image = form.RenderClient(options->Scale);
  if (!Allocated(image, frameWidth, frameHeight)) return 1;
  image.setDevicePixelRatio(1);
  if (options->Frames > 1) {
    QImage strip(image.width(), image.height() * options->Frames, QImage::Format_RGB32);
    if (!Allocated(strip, frameWidth, stripHeight)) return 1;
    QPainter painter(&strip);
    const QList<TGXDotLabel*> signs = form.findChildren<TGXDotLabel*>();
    for (int frame = 0; frame < options->Frames; ++frame) {
      if (frame > 0) {
        for (TGXDotLabel* sign : signs)
          for (int step = 0; step < options->FrameSteps; ++step) sign->ScrollStep();
        image = form.RenderClient(options->Scale);
        if (!Allocated(image, frameWidth, frameHeight)) return 1;
        image.setDevicePixelRatio(1);
      }
      painter.drawImage(0, frame * image.height(), image);
    }
    painter.end();
    image = strip;
  }
  if (TControl::PaintFailures() > 0) {
    std::fprintf(stderr, "gxrender: %s: a control could not be painted\n", formPath);
    return 1;
  }
  QImageWriter writer(QString::fromLocal8Bit(outPath), "PNG");
  if (!writer.write(image)) {
    std::fprintf(stderr, "gxrender: cannot write %s: %s\n", outPath,
                 writer.errorString().toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
