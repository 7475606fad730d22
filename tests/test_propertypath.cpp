// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Properties named by path, as Qt's form loaders hand them to a control: the
// conversions from what a .ui file gives, and the dynamic properties a
// control takes as its nested properties.
#include "controls/GXDotLabel.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "platform/Controls_p.h"
#include "platform/PropertyPath.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QMetaEnum>

#include <string>

using namespace gx;

namespace {

QVariant Converted(QObject& control, const char* path, const QVariant& value) {
  const TPropertyPath target = ResolvePropertyPath(&control, path);
  EXPECT_TRUE(target) << path;
  return target ? ToPropertyType(target.Property, value) : QVariant();
}

TEST(PropertyPath, ResolveNamesWhereAPathStops) {
  TGXLabel label;
  const struct {
    const char* Path;
    TPropertyPath::TFailure Failure;
    const char* Prefix;
  } cases[] = {
      {"Style.Margin.Top", TPropertyPath::None, "Style.Margin"},
      {"Caption", TPropertyPath::None, ""},
      {"Style.Nothing", TPropertyPath::Unknown, "Style"},
      {"Style..Top", TPropertyPath::Unknown, "Style"},
      {"Caption.Length", TPropertyPath::NotAnObject, "Caption"},
      {"objectName", TPropertyPath::Unknown, ""},  // Qt's own, not published
      {"", TPropertyPath::Unknown, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    const TPropertyPath p = ResolvePropertyPath(&label, c.Path);
    EXPECT_EQ(p.Failure, c.Failure);
    if (c.Failure != TPropertyPath::None) {
      EXPECT_EQ(p.Prefix, c.Prefix);
    }
  }
  EXPECT_EQ(ResolvePropertyPath(&label, "Style.Margin.Top").Object, label.Style()->Margin());
}

// What .ui files and Designer give, turned into the property's own type.
TEST(PropertyPath, ValuesConvertFromWhatLoadersGive) {
  TGXLabel label;
  TGXSegment segment;
  TGXDotLabel dots;
  const struct {
    QObject* Control;
    const char* Path;
    QVariant Given;
    QVariant Wanted;  // invalid: refused
  } cases[] = {
      {&label, "Color.StartColor", QColor(200, 40, 40), int(RGB(200, 40, 40))},
      {&label, "Color.StartColor", QColor(), QVariant()},
      {&label, "Color.StartColor", 255, 255},  // a number is a TColor already
      {&label, "Color.StartColor", QString("clBtnFace"), int(clBtnFace)},
      {&label, "Color.StartColor", QString("clNoSuchColour"), QVariant()},
      {&label, "Style.Alignment", QString("taRightJustify"), QVariant::fromValue(taRightJustify)},
      {&label, "Style.Alignment", QString("gx::Plat::taCenter"), QVariant::fromValue(taCenter)},
      {&label, "Style.Alignment", 0, QVariant::fromValue(taLeftJustify)},
      {&label, "Style.Alignment", QString("center"), QVariant()},
      {&label, "Font.Style", QString("fsBold|gx::Plat::fsItalic"),
       QVariant::fromValue(TFontStyles(fsBold | fsItalic))},
      {&label, "Font.Style", QString(""), QVariant::fromValue(TFontStyles())},
      {&label, "Font.Style", QString("fsBold|fsWide"), QVariant()},
      {&label, "Font.Name", QString("Liberation Sans"),
       QVariant::fromValue(std::string("Liberation Sans"))},
      {&label, "Style.Margin.Top", QString("7"), 7},
      {&label, "Text", QStringList{"one", "two"}, QVariant::fromValue(TStrings{"one", "two"})},
      {&label, "Color.Vertical", true, true},
      {&dots, "Dot.DigitChar", QString("#"), QVariant::fromValue('#')},
      {&dots, "Dot.DigitChar", QString("##"), QVariant()},
      {&dots, "Dot.DigitChar", QString::fromUtf8("\u00b0"), QVariant::fromValue(char(0xB0))},
      {&dots, "Dot.DigitChar", QString::fromUtf8("\u20ac"), QVariant()},
      {&segment, "FontStyle.Font", QString("GXF_55x74"), QVariant::fromValue(GXF_55x74)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " from " + c.Given.toString().toStdString());
    const QVariant got = Converted(*c.Control, c.Path, c.Given);
    EXPECT_EQ(got.isValid(), c.Wanted.isValid());
    if (c.Wanted.isValid()) {
      EXPECT_EQ(got, c.Wanted);
    }
  }
}

// QUiLoader and uic's code set a nested path as a dynamic property; the
// control takes it where a stored form's value goes, and leaves other
// dynamic properties and values it cannot take alone.
TEST(PropertyPath, DynamicPropertiesReachNestedProperties) {
  TGXLabel label;
  label.setProperty("Style.Margin.Top", 5);
  label.setProperty("Color.EndColor", QColor(0, 0, 255));
  label.setProperty("Style.LayOut", QString("tlBottom"));
  EXPECT_EQ(label.Style()->Margin()->Top(), 5);
  EXPECT_EQ(label.Color()->EndColor(), clBlue);
  EXPECT_EQ(label.Style()->LayOut(), tlBottom);

  label.setProperty("Style.Margin.Left", QString("wide"));  // not a number
  label.setProperty("Style.Nothing", 3);                    // no such path
  label.setProperty("Style", 3);                            // declared: refused by Qt
  label.setProperty("userData", 42);                        // the application's own
  EXPECT_EQ(label.Style()->Margin()->Left(), 0);
  EXPECT_EQ(label.property("userData").toInt(), 42);

  const int repaints = InvalidateCount(label);
  label.setProperty("Style.Margin.Top", 9);
  EXPECT_GT(InvalidateCount(label), repaints);

  // A picture goes into the bitmap; a null one empties it.
  QImage picture(5, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  label.setProperty("Image.OnImage", picture);
  EXPECT_EQ(label.Image()->OnImage()->Width(), 5);
  EXPECT_EQ(label.Image()->OnImage()->Image().pixel(4, 2), picture.pixel(4, 2));
  label.setProperty("Image.OnImage", QImage());
  EXPECT_TRUE(label.Image()->OnImage()->Empty());
}

}  // namespace
