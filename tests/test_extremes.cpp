// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Every integer property of every control, and of every style object it
// owns, set to the extremes of 32 bits, one at a time and all at once, and
// painted: nothing may crash, trip the sanitizers or paint outside the
// control. The properties are found through the meta-object system, so a
// property added later is covered without touching this file.
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QMetaProperty>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace gx;

namespace {

constexpr int kControlW = 64, kControlH = 40;
// The image is larger than the control on every side it can grow to.
constexpr int kImageW = 100, kImageH = 70;
constexpr std::uint32_t kSentinelPixel = 0xFF123456u;

constexpr int kExtremes[] = {INT_MIN, -1, 0, 1, INT_MAX};

std::unique_ptr<TBitmap> SmallPicture() {
  auto picture = std::make_unique<TBitmap>();
  picture->SetSize(8, 6);
  picture->Canvas().Brush.Color = clRed;
  picture->Canvas().FillRect(TRect{0, 0, 8, 6});
  return picture;
}

struct TControlKind {
  const char* Name;
  std::function<std::unique_ptr<TControl>()> Make;
};

// The five controls with something to show: text, digits, a picture.
const std::vector<TControlKind>& ControlKinds() {
  static const std::vector<TControlKind> kinds = {
      {"TGXLabel",
       [] {
         auto c = std::make_unique<TGXLabel>();
         c->SetCaption("Ag 12\nsecond line");
         c->Image()->SetVisible(true);
         c->Image()->SetOnImage(SmallPicture().get());
         c->Image()->SetOffImage(SmallPicture().get());
         return std::unique_ptr<TControl>(std::move(c));
       }},
      {"TGXEdit",
       [] {
         auto c = std::make_unique<TGXEdit>();
         c->SetText("Edit 123");
         c->Image()->SetVisible(true);
         c->Image()->SetOnImage(SmallPicture().get());
         return std::unique_ptr<TControl>(std::move(c));
       }},
      {"TGXGraphicBar",
       [] {
         auto c = std::make_unique<TGXGraphicBar>();
         c->SetCaption("Bar");
         c->SetValue(40);
         return std::unique_ptr<TControl>(std::move(c));
       }},
      {"TGXDotLabel",
       [] {
         auto c = std::make_unique<TGXDotLabel>();
         c->SetCaption("12:34");
         return std::unique_ptr<TControl>(std::move(c));
       }},
      {"TGXSegment",
       [] {
         auto c = std::make_unique<TGXSegment>();
         c->SetCaption("1234");
         return std::unique_ptr<TControl>(std::move(c));
       }},
  };
  return kinds;
}

std::unique_ptr<TControl> MakeSized(const TControlKind& kind) {
  auto control = kind.Make();
  control->resize(kControlW, kControlH);
  return control;
}

// An integer property reached from the control, as the stored-form path
// that names it ("Style.Margin.Top").
struct TIntProperty {
  std::string Path;
  QObject* Owner;
  QMetaProperty Property;
};

void CollectIntProperties(QObject* object, const std::string& prefix,
                          std::vector<TIntProperty>& out, int depth = 0) {
  const QMetaObject* meta = object->metaObject();
  // The published properties: those of QWidget and QObject are Qt's.
  const int from = qobject_cast<QWidget*>(object) ? QWidget::staticMetaObject.propertyCount()
                                                  : QObject::staticMetaObject.propertyCount();
  for (int i = from; i < meta->propertyCount(); ++i) {
    const QMetaProperty prop = meta->property(i);
    if (!prop.isWritable()) continue;
    const std::string path = prefix + prop.name();
    if (prop.metaType().id() == QMetaType::Int) {
      out.push_back({path, object, prop});
    } else if (prop.metaType().flags() & QMetaType::PointerToQObject) {
      // Nested style objects (their getters create them); component
      // references are left alone.
      auto* child = prop.read(object).value<QObject*>();
      if (qobject_cast<TPersistent*>(child) && depth < 4)
        CollectIntProperties(child, path + ".", out, depth + 1);
    }
  }
}

std::vector<TIntProperty> IntProperties(TControl& control) {
  std::vector<TIntProperty> out;
  CollectIntProperties(&control, "", out);
  return out;
}

// The control's geometry stays within what a widget can be: Qt takes any
// position, and a size up to its own limit.
int SaneValue(const std::string& path, int value) {
  if (path == "Width" || path == "Height") return std::clamp(value, 0, 4000);
  return value;
}

void Set(const TIntProperty& p, int value) { p.Property.write(p.Owner, SaneValue(p.Path, value)); }

// Paints into an image larger than the control, filled with a sentinel,
// and checks that every pixel outside the control's bounds kept it.
::testing::AssertionResult PaintsInsideItself(TControl& control) {
  QImage image(kImageW, kImageH, QImage::Format_ARGB32_Premultiplied);
  image.fill(kSentinelPixel);
  control.PaintTo(image);
  const int w = control.width(), h = control.height();
  for (int y = 0; y < kImageH; ++y)
    for (int x = 0; x < kImageW; ++x)
      if ((x >= w || y >= h) && image.pixel(x, y) != kSentinelPixel)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") outside a " << w
                                             << " x " << h << " control changed";
  return ::testing::AssertionSuccess();
}

}  // namespace

// Painting into a larger image touches only the control's own rectangle,
// for each control as made and with its frame, margins and content pushed
// outwards.
TEST(Extremes, PaintingStaysInsideTheControl) {
  for (const TControlKind& kind : ControlKinds()) {
    auto control = MakeSized(kind);
    EXPECT_TRUE(PaintsInsideItself(*control)) << kind.Name;
    QImage image(kImageW, kImageH, QImage::Format_ARGB32_Premultiplied);
    image.fill(kSentinelPixel);
    control->PaintTo(image);
    EXPECT_NE(image.pixel(kControlW / 2, kControlH / 2), kSentinelPixel) << kind.Name;
    EXPECT_NE(image.pixel(kControlW - 1, kControlH - 1), kSentinelPixel) << kind.Name;
    for (const TIntProperty& p : IntProperties(*control)) {
      if (p.Path == "Width" || p.Path == "Height" || p.Path == "Left" || p.Path == "Top") continue;
      for (int value : {-40, 200}) {
        auto fresh = MakeSized(kind);
        const auto props = IntProperties(*fresh);
        const auto it = std::find_if(props.begin(), props.end(),
                                     [&](const TIntProperty& q) { return q.Path == p.Path; });
        ASSERT_NE(it, props.end()) << p.Path;
        Set(*it, value);
        EXPECT_TRUE(PaintsInsideItself(*fresh)) << kind.Name << "." << p.Path << " = " << value;
      }
    }
  }
}

// Each integer property alone at each extreme, then all of them at once,
// painted into a larger image: nothing crashes or trips the sanitizers, and
// nothing lands outside the control.
TEST(Extremes, EveryIntegerPropertyAtTheExtremesPaints) {
  std::size_t covered = 0;
  for (const TControlKind& kind : ControlKinds()) {
    const auto probe = MakeSized(kind);
    const auto paths = IntProperties(*probe);
    for (const TIntProperty& p : paths) {
      std::cout << "[ covered  ] " << kind.Name << "." << p.Path << "\n";
      for (int value : kExtremes) {
        auto control = MakeSized(kind);
        const auto props = IntProperties(*control);
        const auto it = std::find_if(props.begin(), props.end(),
                                     [&](const TIntProperty& q) { return q.Path == p.Path; });
        ASSERT_NE(it, props.end()) << p.Path;
        Set(*it, value);
        EXPECT_TRUE(PaintsInsideItself(*control)) << kind.Name << "." << p.Path << " = " << value;
      }
    }
    covered += paths.size();
    for (int value : kExtremes) {
      auto control = MakeSized(kind);
      for (const TIntProperty& p : IntProperties(*control)) Set(p, value);
      EXPECT_TRUE(PaintsInsideItself(*control)) << kind.Name << ", all at " << value;
    }
  }
  std::cout << "[ covered  ] " << covered << " integer properties\n";
  EXPECT_GT(covered, 100u);
}

// Qt keeps a widget's right and bottom edges in 32 bits: whatever position
// and size a control is given, both edges stay representable.
TEST(Extremes, PositionsKeepTheEdgesInThirtyTwoBits) {
  for (int position : kExtremes)
    for (int size : kExtremes) {
      TGXDotLabel control;
      control.SetLeft(position);
      control.SetTop(position);
      control.SetWidth(size);
      control.SetHeight(size);
      for (const auto& [origin, extent] : {std::pair{control.Left(), control.Width()},
                                           std::pair{control.Top(), control.Height()}}) {
        EXPECT_GE(extent, 0);
        EXPECT_LE(std::int64_t{origin} + extent, INT_MAX) << position << " " << size;
      }
      if (position == 0) {
        EXPECT_EQ(control.Left(), 0);
      }
      if (position == INT_MAX) {
        EXPECT_GT(control.Left(), 2'000'000'000);
      }
      control.SetBounds(position, position, size, size);
      EXPECT_LE(std::int64_t{control.Left()} + control.Width(), INT_MAX);
    }
}
