// The Designer plugin as QUiLoader uses it: a form holding one of each
// control, its text given as a <string> property, built through the plugin.
// This program does not link the controls: all it knows of them comes from
// the plugin.
#include <QApplication>
#include <QBuffer>
#include <QUiLoader>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
