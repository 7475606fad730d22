// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The Designer plugin as QUiLoader uses it: a form holding one of each
// control, its text given as a <string> property, built through the plugin.
// This program does not link the controls: all it knows of them comes from
// the plugin.
#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QMetaProperty>
#include <QUiLoader>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace {

struct Control {
  const char* ClassName;
  const char* ObjectName;
  const char* Property;  // the text property the form sets
  const char* Value;
};

// Texts outside Latin-1 check that the UTF-8 text properties get them whole.
const Control kControls[] = {
    {"TGXLabel", "label", "Caption", "Temperature °C"},
    {"TGXEdit", "edit", "Text", "GXEdit 테스트"},
    {"TGXGraphicBar", "bar", "Caption", "load"},
    {"TGXDotLabel", "dots", "Caption", "test123"},
    {"TGXSegment", "segment", "Caption", "000042"},
};

QByteArray UiFile() {
  QByteArray ui =
      "<ui version=\"4.0\"><class>Form</class>"
      "<widget class=\"QWidget\" name=\"Form\">"
      "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width>"
      "<height>400</height></rect></property>";
  int y = 0;
  for (const Control& c : kControls) {
    ui += QStringLiteral(
              "<widget class=\"%1\" name=\"%2\">"
              "<property name=\"geometry\"><rect><x>0</x><y>%3</y><width>300</width>"
              "<height>60</height></rect></property>"
              "<property name=\"%4\"><string>%5</string></property></widget>")
              .arg(c.ClassName, c.ObjectName)
              .arg(y)
              .arg(c.Property, QString::fromUtf8(c.Value))
              .toUtf8();
    y += 70;
  }
  ui += "</widget><resources/><connections/></ui>";
  return ui;
}

// A loader that looks for plugins in the build's plugin folder only.
QUiLoader& Loader() {
  static QUiLoader* loader = [] {
    auto* l = new QUiLoader(qApp);
    l->clearPluginPaths();
    l->addPluginPath(GX_DESIGNER_PLUGIN_DIR);
    return l;
  }();
  return *loader;
}

TEST(DesignerPlugin, OffersTheFiveControls) {
  const QStringList available = Loader().availableWidgets();
  for (const Control& c : kControls) EXPECT_TRUE(available.contains(c.ClassName)) << c.ClassName;
}

TEST(DesignerPlugin, FormBuildsEachControlWithItsText) {
  QByteArray ui = UiFile();
  QBuffer buffer(&ui);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  std::unique_ptr<QWidget> form(Loader().load(&buffer));
  ASSERT_TRUE(form) << Loader().errorString().toStdString();
  for (const Control& c : kControls) {
    SCOPED_TRACE(c.ClassName);
    auto* w = form->findChild<QWidget*>(c.ObjectName);
    ASSERT_TRUE(w);
    EXPECT_STREQ(w->metaObject()->className(), c.ClassName);
    EXPECT_EQ(w->property(c.Property).toString(), QString::fromUtf8(c.Value));
    EXPECT_EQ(w->geometry(), QRect(0, w->y(), 300, 60));
  }
}

// The Qt-style properties as Designer writes them into a .ui file (texts as
// <string>, colours as <color>, the bar's maximum before its value) reach
// the controls through QUiLoader.
TEST(DesignerPlugin, QtStylePropertiesLoadAsDesignerWritesThem) {
  QByteArray ui =
      "<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
      "<widget class=\"TGXLabel\" name=\"label\">"
      "<property name=\"caption\"><string>Temperature \u00b0C</string></property></widget>"
      "<widget class=\"TGXEdit\" name=\"edit\">"
      "<property name=\"text\"><string>GXEdit \ud14c\uc2a4\ud2b8</string>"
      "</property><property name=\"readOnly\"><bool>true</bool></property></widget>"
      "<widget class=\"TGXGraphicBar\" name=\"bar\">"
      "<property name=\"maximum\"><number>200</number></property>"
      "<property name=\"value\"><number>150</number></property>"
      "<property name=\"orientation\"><enum>Qt::Vertical</enum></property></widget>"
      "<widget class=\"TGXSegment\" name=\"segment\">"
      "<property name=\"caption\"><string>000042</string></property>"
      "<property name=\"onColor\"><color><red>255</red><green>0</green><blue>0</blue></color>"
      "</property></widget>"
      "<widget class=\"TGXDotLabel\" name=\"dots\">"
      "<property name=\"digitCount\"><number>8</number></property>"
      "<property name=\"backgroundColor\"><color><red>0</red><green>0</green><blue>128</blue>"
      "</color></property></widget>"
      "</widget><resources/><connections/></ui>";
  QBuffer buffer(&ui);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  const std::unique_ptr<QWidget> form(Loader().load(&buffer));
  ASSERT_TRUE(form) << Loader().errorString().toStdString();
  const auto find = [&form](const char* name) {
    QWidget* w = form->findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  };
  EXPECT_EQ(find("label")->property("caption").toString(),
            QString::fromUtf8("Temperature \u00b0C"));
  EXPECT_EQ(find("edit")->property("text").toString(),
            QString::fromUtf8("GXEdit \ud14c\uc2a4\ud2b8"));
  EXPECT_TRUE(find("edit")->property("readOnly").toBool());
  EXPECT_EQ(find("bar")->property("maximum").toInt(), 200);
  EXPECT_EQ(find("bar")->property("value").toInt(), 150);
  EXPECT_EQ(find("bar")->property("orientation").value<Qt::Orientation>(), Qt::Vertical);
  EXPECT_EQ(find("segment")->property("caption").toString(), "000042");
  EXPECT_EQ(find("segment")->property("onColor").value<QColor>(), QColor(Qt::red));
  EXPECT_EQ(find("dots")->property("digitCount").toInt(), 8);
  EXPECT_EQ(find("dots")->property("backgroundColor").value<QColor>(), QColor(0, 0, 128));
}

// Designer shows and writes the Qt-style names; the stored-form names that
// duplicate them or Qt's own (Caption, Value, Left, Enabled, ...) are
// hidden, and the bar's maximum comes before its value, as Designer writes
// properties in their declared order.
TEST(DesignerPlugin, DuplicatesAreHiddenAndMaximumComesFirst) {
  const std::pair<const char*, std::vector<const char*>> hidden[] = {
      {"TGXLabel", {"Caption", "Left", "Top", "Width", "Height", "Visible", "Enabled"}},
      {"TGXEdit", {"Text", "ReadOnly", "Mask", "Numeral", "Visible", "Enabled"}},
      {"TGXGraphicBar", {"Caption", "Value", "Maximum", "Vertical", "Visible"}},
      {"TGXDotLabel", {"Caption", "Visible"}},
      {"TGXSegment", {"Caption", "Visible"}},
  };
  QWidget parent;
  for (const auto& [className, names] : hidden) {
    SCOPED_TRACE(className);
    QWidget* w = Loader().createWidget(className, &parent);
    ASSERT_NE(w, nullptr);
    const QMetaObject* mo = w->metaObject();
    for (const char* name : names) {
      const int i = mo->indexOfProperty(name);
      ASSERT_GE(i, 0) << name;
      EXPECT_FALSE(mo->property(i).isDesignable()) << name;
    }
    for (const char* shown : {"caption", "text"}) {
      const int i = mo->indexOfProperty(shown);
      if (i >= 0) {
        EXPECT_TRUE(mo->property(i).isDesignable() && mo->property(i).isStored()) << shown;
      }
    }
    if (QByteArrayView(className) == "TGXGraphicBar") {
      EXPECT_LT(mo->indexOfProperty("maximum"), mo->indexOfProperty("value"));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
