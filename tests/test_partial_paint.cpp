// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// A control paints only what shows: any part of it, painted on its own in
// the control's own coordinates, has the pixels of the same part of the
// whole picture; and a control far larger than its window, partly outside
// it, paints the part in the window through the widget's own paint path
// with a picture no larger than that part.
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace gx;

namespace {

constexpr std::uint32_t kSentinelPixel = 0xFF123456u;

QImage Blank(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kSentinelPixel);
  return image;
}

// The parts worth trying on a w x h control: each corner, the middle, a
// one-pixel column and row through it, and a rectangle over an edge.
std::vector<QRect> PartsOf(int w, int h) {
  const int hw = w / 2, hh = h / 2;
  return {QRect(0, 0, hw, hh),
          QRect(hw, 0, w - hw, hh),
          QRect(0, hh, hw, h - hh),
          QRect(hw, hh, w - hw, h - hh),
          QRect(w / 4, h / 4, hw, hh),
          QRect(hw, 0, 1, h),
          QRect(0, hh, w, 1),
          QRect(w - 3, h - 3, 10, 10),
          QRect(-5, h / 3, w / 3, h / 3)};
}

}  // namespace

TEST(PartialPaint, EveryPartOfEveryStoredControlIsTheSameAsInTheWhole) {
  QStringList forms;
  for (const QString& name : QDir(GX_SOURCE "/samples").entryList({"*.form"}))
    forms << QString(GX_SOURCE "/samples/") + name;
  forms << GX_SOURCE "/demo/Unit1.form";
  int controls = 0;
  for (const QString& path : forms) {
    SCOPED_TRACE(path.toStdString());
    TForm form;
    ReadFormFile(path.toStdString(), form);
    for (TControl* c : form.findChildren<TControl*>()) {
      SCOPED_TRACE(c->objectName().toStdString());
      ++controls;
      QImage whole = Blank(c->size());
      c->PaintTo(whole);
      for (const QRect& part : PartsOf(c->width(), c->height())) {
        SCOPED_TRACE(testing::Message() << part.x() << ", " << part.y() << " " << part.width()
                                        << " x " << part.height());
        QImage piece = Blank(part.size());
        c->PaintTo(piece, part.topLeft());
        // Pixels outside the control keep the sentinel.
        QImage want = Blank(part.size());
        const QRect inside = part & c->rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
          for (int x = inside.left(); x <= inside.right(); ++x)
            want.setPixel(x - part.x(), y - part.y(), whole.pixel(x, y));
        EXPECT_EQ(piece, want);
      }
    }
  }
  EXPECT_GT(controls, 30);
}

namespace {

struct THugeCase {
  const char* Name;
  std::function<TControl*(QWidget*)> Make;
};

const std::vector<THugeCase>& HugeCases() {
  static const std::vector<THugeCase> cases = {
      {"label",
       [](QWidget* p) {
         auto* c = new TGXLabel(p);
         c->SetCaption("Ag 12");
         return c;
       }},
      {"edit",
       [](QWidget* p) {
         auto* c = new TGXEdit(p);
         c->SetText("typed text");
         return c;
       }},
      {"bar",
       [](QWidget* p) {
         auto* c = new TGXGraphicBar(p);
         c->SetValue(37);
         return c;
       }},
      {"dot label",
       [](QWidget* p) {
         auto* c = new TGXDotLabel(p);
         c->SetCaption("HELLO 42");
         return c;
       }},
      {"segment",
       [](QWidget* p) {
         auto* c = new TGXSegment(p);
         c->SetCaption("1234");
         return c;
       }},
  };
  return cases;
}

}  // namespace

TEST(PartialPaint, HugeControlsAtTheWindowsEdgePaintWhatShows) {
  constexpr int kHuge = 16777215;
  struct TPlace {
    const char* Name;
    QRect Bounds;
  } places[] = {
      {"wide, from left of the window", QRect(-100, 5, kHuge, 60)},
      {"tall, from far above", QRect(100, -16777115, 200, kHuge)},
      {"wide and tall, down and right", QRect(30, 20, kHuge, kHuge)},
  };
  for (const THugeCase& kind : HugeCases())
    for (const TPlace& place : places) {
      SCOPED_TRACE(std::string(kind.Name) + ", " + place.Name);
      TForm form;
      form.SetClientWidth(400);
      form.SetClientHeight(150);
      TControl* c = kind.Make(&form);
      c->SetBounds(place.Bounds.x(), place.Bounds.y(), place.Bounds.width(), place.Bounds.height());
      ASSERT_EQ(c->geometry(), place.Bounds);
      const int failures = TControl::PaintFailures();
      const QImage got = form.RenderClient();
      EXPECT_EQ(TControl::PaintFailures(), failures);

      // The form without the control, then the part of the control in the
      // window painted over it at its place.
      c->hide();
      QImage want = form.RenderClient().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      const QRect shown = place.Bounds & QRect(0, 0, 400, 150);
      ASSERT_FALSE(shown.isEmpty());
      QImage view(want.bits() + shown.y() * want.bytesPerLine() + shown.x() * 4, shown.width(),
                  shown.height(), want.bytesPerLine(), want.format());
      c->PaintTo(view, shown.topLeft() - place.Bounds.topLeft());
      EXPECT_EQ(got, want.convertToFormat(QImage::Format_RGB32));
    }
}
