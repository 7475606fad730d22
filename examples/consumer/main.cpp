// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Creates each control, paints a seven-segment display and checks that its
// segments light, then loads a .ui file through QUiLoader and the Designer
// plugin and finds the loaded controls as the classes this program links.
//
//   consumer [DESIGNER_PLUGIN_DIR]
#include <GXControls/GXControlsVersion>
#include <GXControls/TGXDotLabel>
#include <GXControls/TGXEdit>
#include <GXControls/TGXGraphicBar>
#include <GXControls/TGXLabel>
#include <GXControls/TGXSegment>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QUiLoader>

#include <cstdio>
#include <cstring>
#include <memory>

bool ColoursFromQtTypesAreExact();       // collide.cpp
bool OwnHeadersAreTheApplicationsOwn();  // collide.cpp

namespace {

// Pixels of `segment` showing `caption` in pure red.
int LitPixels(TGXSegment& segment, const char* caption) {
  segment.SetCaption(caption);
  QImage image(segment.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  segment.PaintTo(image);
  int lit = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) lit += image.pixel(x, y) == qRgb(255, 0, 0);
  return lit;
}

const char kUi[] =
    "<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
    "<widget class=\"TGXLabel\" name=\"label\">"
    "<property name=\"caption\"><string>loaded</string></property></widget>"
    "<widget class=\"TGXSegment\" name=\"segment\">"
    "<property name=\"caption\"><string>000042</string></property></widget>"
    "</widget><resources/><connections/></ui>";

// The widgets QUiLoader makes through the plugin are of the classes this
// program links: findChild and qobject_cast find them, and their slots run.
bool LoadedThroughThePluginAreOurs(const char* pluginDir) {
  QUiLoader loader;
  if (pluginDir) {
    loader.clearPluginPaths();
    loader.addPluginPath(QString::fromLocal8Bit(pluginDir));
  }
  QByteArray ui(kUi);
  QBuffer buffer(&ui);
  buffer.open(QIODevice::ReadOnly);
  const std::unique_ptr<QWidget> form(loader.load(&buffer));
  if (!form) {
    std::printf("QUiLoader: %s\n", qPrintable(loader.errorString()));
    return false;
  }
  auto* label = form->findChild<TGXLabel*>("label");
  auto* segment = qobject_cast<TGXSegment*>(form->findChild<QWidget*>("segment"));
  if (!label || !segment) {
    std::printf("QUiLoader made no TGXLabel (%p) or TGXSegment (%p)\n", static_cast<void*>(label),
                static_cast<void*>(segment));
    return false;
  }
  label->setCaption(QStringLiteral("set from here"));
  const bool invoked = QMetaObject::invokeMethod(segment, "setCaption", Q_ARG(QString, "4711"));
  std::printf("loaded through the plugin: %s '%s', %s '%s'\n", label->metaObject()->className(),
              label->Caption().c_str(), segment->metaObject()->className(),
              segment->Caption().c_str());
  return invoked && label->Caption() == "set from here" && segment->Caption() == "4711";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* label = new TGXLabel(&window);
  auto* edit = new TGXEdit(&window);
  auto* bar = new TGXGraphicBar(&window);
  auto* dots = new TGXDotLabel(&window);
  auto* segment = new TGXSegment(&window);
  label->SetCaption("label");
  edit->SetText("edit");
  bar->SetValue(42);
  dots->SetCaption("dots");
  segment->setGeometry(0, 0, 60, 60);
  segment->setOnColor(Qt::red);
  segment->setOffColor(QColor(0, 0, 255));

  const int eight = LitPixels(*segment, "8");
  const int one = LitPixels(*segment, "1");
  std::printf(
      "GXControls %s: %s '%s', %s '%s', %s %d, %s '%s', %s: %d lit pixels for 8, %d for 1\n",
      GXCONTROLS_VERSION_STR, label->metaObject()->className(), label->Caption().c_str(),
      edit->metaObject()->className(), edit->Text().c_str(), bar->metaObject()->className(),
      bar->Value(), dots->metaObject()->className(), dots->Caption().c_str(),
      segment->metaObject()->className(), eight, one);
  const bool exact = ColoursFromQtTypesAreExact();
  std::printf("colours from QColor, Qt::GlobalColor and gx::RGB: %s\n", exact ? "exact" : "WRONG");
  const bool own = OwnHeadersAreTheApplicationsOwn();
  const bool loaded = LoadedThroughThePluginAreOurs(argc > 1 ? argv[1] : nullptr);
  // An 8 lights all seven segments, a 1 two of them.
  return one > 0 && eight > one && exact && own && loaded ? 0 : 1;
}
