// Creates each control, paints a seven-segment display and checks that its
// segments light: the segment templates travel inside the static library.
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"

#include <QApplication>
#include <QImage>

#include <cstdio>

bool ColoursFromQtTypesAreExact();  // collide.cpp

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
  std::printf("%s '%s', %s '%s', %s %d, %s '%s', %s: %d lit pixels for 8, %d for 1\n",
              label->metaObject()->className(), label->Caption().c_str(),
              edit->metaObject()->className(), edit->Text().c_str(),
              bar->metaObject()->className(), bar->Value(),
              dots->metaObject()->className(), dots->Caption().c_str(),
              segment->metaObject()->className(), eight, one);
  const bool exact = ColoursFromQtTypesAreExact();
  std::printf("colours from QColor, Qt::GlobalColor and gx::RGB: %s\n", exact ? "exact" : "WRONG");
  // An 8 lights all seven segments, a 1 two of them.
  return one > 0 && eight > one && exact ? 0 : 1;
}
