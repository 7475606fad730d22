// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Qt Designer's own form editor in this process, with the plugin: a form
// gets one control of each kind, each is given a text, a nested colour, a
// margin, an enumeration and a font (or a size) through Designer's property
// sheet, and the form Designer saves is loaded back through QUiLoader and
// through the code uic generates from it (tests/data/designer_form.ui, which
// must be what Designer saves, byte for byte). Every value must arrive, and
// each control must paint the picture a stored form with the same values
// paints.
//
// The controls are made by the plugin (for QUiLoader and Designer) and by
// this program (uic's code, the stored form); both use the shared library.
#include "controls/GXRegister.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"
#include "platform/Theme.h"

#include "ui_bar_order.h"
#include "ui_designer_form.h"
#include "ui_stored_paths.h"

#include <QtDesigner/private/formwindowbase_p.h>
#include <QtDesigner/private/qdesigner_dnditem_p.h>
#include <QtDesigner/private/qdesigner_utils_p.h>
#include <QtDesigner/private/qdesigner_widgetbox_p.h>
#include <QtDesigner/QDesignerActionEditorInterface>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerMemberSheetExtension>
#include <QtDesigner/QDesignerMetaDataBaseInterface>
#include <QtDesigner/QDesignerObjectInspectorInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerWidgetBoxInterface>
#include <QtDesigner/QDesignerWidgetFactoryInterface>
#include <QtDesigner/QExtensionManager>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColor>
#include <QCursor>
#include <QFile>
#include <QFont>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QUiLoader>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace gx;
using qdesigner_internal::PropertySheetEnumValue;
using qdesigner_internal::PropertySheetFlagValue;
using qdesigner_internal::PropertySheetPixmapValue;
using qdesigner_internal::PropertySheetStringListValue;

// Designer's own components keep objects of their action editor's menus in
// cycles they never break; this program runs them in process, so what they
// hold at exit is theirs, not the plugin's. LeakSanitizer asks for this in
// a sanitizer build; elsewhere nothing calls it.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libQt6Designer.so\nleak:libQt6DesignerComponents.so\n";
}

namespace {

// One value set through Designer's sheet: a Qt property or a nested path.
// An enumeration is given by its name and set as Designer's editor sets it.
struct TSetting {
  const char* Name;
  QVariant Value;
};

struct TDesigned {
  const char* ClassName;
  const char* ObjectName;
  QRect Geometry;
  std::vector<TSetting> Settings;
  const char* StoredForm;  // the same values as a stored form's object body
};

// The label's off image, a resource of this program. It is opaque: a
// bitmap keeps no alpha (transparency is its bottom-left colour), and the
// loaders hand pictures over as QPixmap, whose premultiplied pixels would
// round a partly transparent one differently from a stored form's bytes.
const QString kLamp = QStringLiteral(":/gxtest/lamp.png");

QFont DesignedFont() {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSize(9);
  f.setBold(true);
  return f;
}

// Liberation Sans, 9 points bold, as a stored form gives it (12 pixels).
#define GX_STORED_FONT                  \
  "    Font.Name = 'Liberation Sans'\n" \
  "    Font.Height = -12\n"             \
  "    Font.Style = [fsBold]\n"

const std::vector<TDesigned>& Designed() {
  static const std::vector<TDesigned> designed = {
      {"TGXLabel",
       "label",
       {8, 8, 169, 49},
       {{"Text", QStringList{QString::fromUtf8("Designer \u00b0C"), QStringLiteral("two lines")}},
        {"Color.StartColor", QColor(200, 40, 40)},
        {"Color.Vertical", true},
        {"Style.Margin.Left", 6},
        {"alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter))},
        {"Image.Visible", true},
        {"Image.OffImage", QVariant::fromValue(PropertySheetPixmapValue(kLamp))},
        {"font", DesignedFont()}},
       "    Color.StartColor = 2631880\n"
       "    Color.Vertical = True\n"
       "    Style.Margin.Left = 6\n"
       "    Style.Alignment = taLeftJustify\n"
       "    Image.Visible = True\n" GX_STORED_FONT "    Text = (\n      'Designer \xc2\xb0"
       "C'\n      'two lines')\n"},
      {"TGXEdit",
       "edit",
       {8, 64, 301, 65},
       {{"text", QStringLiteral("12.5")},
        {"Color.EndColor", QColor(30, 160, 90)},
        {"Style.Margin.Left", 9},
        {"Bevel.Outer", "bvRaised"},
        {"font", DesignedFont()}},
       "    Color.EndColor = 5939230\n"
       "    Style.Margin.Left = 9\n"
       "    Bevel.Outer = bvRaised\n" GX_STORED_FONT "    Text = '12.5'\n"},
      {"TGXGraphicBar",
       "bar",
       {8, 136, 233, 33},
       {{"caption", QStringLiteral("load")},
        {"maximum", 200},
        {"value", 150},
        {"Bar.EndColor", QColor(20, 60, 220)},
        {"Style.Margin.Top", 2},
        {"View", "GXBS_VALUE"},
        {"Bevel.Inner", "bvLowered"},
        {"font", DesignedFont()}},
       "    Bar.EndColor = 14433300\n"
       "    Style.Margin.Top = 2\n"
       "    Bevel.Inner = bvLowered\n" GX_STORED_FONT "    Caption = 'load'\n"
       "    Value = 150\n"
       "    Maximum = 200\n"
       "    View = GXBS_VALUE\n"},
      {"TGXDotLabel",
       "dots",
       {8, 176, 249, 53},
       {{"caption", QStringLiteral("HELLO")},
        {"color", QColor(250, 200, 0)},
        {"Style.Margin.Left", 5},
        {"Style.LayOut", "tlTop"},
        {"Dot.FontSize", 3}},
       "    Dot.Color = 51450\n"
       "    Dot.FontSize = 3\n"
       "    Style.Margin.Left = 5\n"
       "    Style.LayOut = tlTop\n"
       "    Caption = 'HELLO'\n"},
      {"TGXSegment",
       "segment",
       {8, 236, 273, 65},
       {{"caption", QStringLiteral("0042")},
        {"onColor", QColor(255, 0, 0)},
        {"Style.Margin.Top", 4},
        {"FontStyle.Font", "GXF_21x40"},
        {"digitCount", 6},
        {"FontStyle.FontSize", 2}},
       "    FontStyle.FontOnColor = clRed\n"
       "    FontStyle.Font = GXF_21x40\n"
       "    FontStyle.DigitCount = 6\n"
       "    FontStyle.FontSize = 2\n"
       "    Style.Margin.Top = 4\n"
       "    Caption = '0042'\n"},
  };
  return designed;
}

std::string StoredForm() {
  std::string text = "object Form: TForm\n  ClientWidth = 400\n  ClientHeight = 320\n";
  for (const TDesigned& d : Designed()) {
    text += std::string("  object ") + d.ObjectName + ": " + d.ClassName + "\n";
    text += "    Left = " + std::to_string(d.Geometry.x()) + "\n";
    text += "    Top = " + std::to_string(d.Geometry.y()) + "\n";
    text += "    Width = " + std::to_string(d.Geometry.width()) + "\n";
    text += "    Height = " + std::to_string(d.Geometry.height()) + "\n";
    text += d.StoredForm;
    for (const TSetting& s : d.Settings) {
      if (!s.Value.canConvert<PropertySheetPixmapValue>()) continue;
      QFile picture(s.Value.value<PropertySheetPixmapValue>().path());
      picture.open(QIODevice::ReadOnly);
      text += "    " + std::string(s.Name) + ".Data = {" + picture.readAll().toHex().toStdString() +
              "}\n";
    }
    text += "  end\n";
  }
  return text + "end\n";
}

QString FormFile(const char* name) { return QStringLiteral(GX_TEST_DATA "/") + name; }

// A property of `object` or of one of its nested objects, by path.
QVariant ReadPath(QObject* object, const QString& path) {
  const QStringList names = path.split('.');
  for (qsizetype i = 0; i + 1 < names.size() && object; ++i)
    object = object->property(names[i].toLatin1().constData()).value<QObject*>();
  return object ? object->property(names.back().toLatin1().constData()) : QVariant();
}

// The enumeration key a path holds, for enumerations.
QString KeyAt(QObject* object, const QString& path) {
  QObject* holder = object;
  const QStringList names = path.split('.');
  for (qsizetype i = 0; i + 1 < names.size() && holder; ++i)
    holder = holder->property(names[i].toLatin1().constData()).value<QObject*>();
  if (!holder) return {};
  const QMetaObject* mo = holder->metaObject();
  const QMetaProperty p = mo->property(mo->indexOfProperty(names.back().toLatin1().constData()));
  if (!p.isEnumType()) return {};
  QVariant v = p.read(holder);
  v.convert(QMetaType::fromType<int>());
  return QString::fromLatin1(p.enumerator().valueToKey(v.toInt()));
}

// Checks that `control` holds every designed value of its entry.
void ExpectDesignedValues(QWidget* control, const TDesigned& d) {
  ASSERT_NE(control, nullptr) << d.ObjectName;
  SCOPED_TRACE(d.ObjectName);
  EXPECT_STREQ(control->metaObject()->className(), d.ClassName);
  EXPECT_EQ(control->geometry(), d.Geometry);
  for (const TSetting& s : d.Settings) {
    SCOPED_TRACE(s.Name);
    const QString name = QString::fromLatin1(s.Name);
    if (s.Value.metaType().id() == QMetaType::QFont) {
      // Nine points are twelve pixels, as the font's stored height says.
      const QFont f = control->font();
      EXPECT_EQ(f.family(), DesignedFont().family());
      EXPECT_TRUE(f.bold());
      EXPECT_EQ(ReadPath(control, QStringLiteral("Font.Height")).toInt(), -12);
      EXPECT_EQ(ReadPath(control, QStringLiteral("Font.Name")).toString(), f.family());
    } else if (s.Value.metaType().id() == QMetaType::QColor && name.front().isLower()) {
      EXPECT_EQ(control->property(s.Name).value<QColor>(), s.Value.value<QColor>());
    } else if (s.Value.metaType().id() == QMetaType::QColor) {
      const QColor c = s.Value.value<QColor>();
      EXPECT_EQ(ReadPath(control, name).toInt(), c.red() | (c.green() << 8) | (c.blue() << 16));
    } else if (s.Value.canConvert<PropertySheetPixmapValue>()) {
      const QImage held = QImage::fromData(ReadPath(control, name + ".Data").toByteArray());
      const QImage given(s.Value.value<PropertySheetPixmapValue>().path());
      EXPECT_EQ(held.convertToFormat(QImage::Format_RGB32),
                given.convertToFormat(QImage::Format_RGB32));
    } else if (s.Value.metaType().id() == QMetaType::QStringList) {
      EXPECT_EQ(ReadPath(control, name).value<QStringList>(), s.Value.toStringList());
    } else if (s.Value.metaType().id() == QMetaType::QString && name.front().isUpper()) {
      EXPECT_EQ(KeyAt(control, name), s.Value.toString());
    } else {
      EXPECT_EQ(ReadPath(control, name), s.Value);
    }
  }
}

QImage Picture(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Qt Designer's form editor, made once, with the plugins of the build, and
// taken down before the application (main).
struct TDesigner {
  QDesignerFormEditorInterface* Core = nullptr;
  QObject* Integration = nullptr;
  std::vector<QWidget*> Views;
};

bool DesignerMade = false;

TDesigner& Designer() {
  static TDesigner designer = [] {
    DesignerMade = true;
    QCoreApplication::addLibraryPath(QStringLiteral(GX_PLUGIN_DIR));
    TDesigner d;
    QDesignerFormEditorInterface* c = QDesignerComponents::createFormEditor(nullptr);
    QDesignerComponents::initializeResources();
    QDesignerWidgetBoxInterface* box = QDesignerComponents::createWidgetBox(c, nullptr);
    QDesignerPropertyEditorInterface* editor =
        QDesignerComponents::createPropertyEditor(c, nullptr);
    QDesignerObjectInspectorInterface* inspector =
        QDesignerComponents::createObjectInspector(c, nullptr);
    QDesignerActionEditorInterface* actions = QDesignerComponents::createActionEditor(c, nullptr);
    c->setWidgetBox(box);
    c->setPropertyEditor(editor);
    c->setObjectInspector(inspector);
    c->setActionEditor(actions);
    d.Views = {box, editor, inspector, actions};
    QDesignerComponents::initializePlugins(c);
    d.Integration = new QDesignerIntegration(c, nullptr);
    d.Core = c;
    return d;
  }();
  return designer;
}

QDesignerFormEditorInterface* Core() { return Designer().Core; }

void TakeDesignerDown() {
  if (!DesignerMade) return;
  TDesigner& d = Designer();
  delete d.Integration;
  for (auto it = d.Views.rbegin(); it != d.Views.rend(); ++it) delete *it;
  delete d.Core;
  d = {};
}

// A form window with one control of each kind, given its values through
// Designer's own commands (those of its property editor); the window goes
// with it.
struct TDesignerForm {
  TDesignerForm() = default;
  TDesignerForm(const TDesignerForm&) = delete;
  TDesignerForm& operator=(const TDesignerForm&) = delete;
  ~TDesignerForm() { delete Window; }
  QDesignerFormWindowInterface* Window = nullptr;
  std::vector<QWidget*> Controls;
};

void DesignForm(TDesignerForm& form) {
  QDesignerFormEditorInterface* core = Core();
  form.Window = core->formWindowManager()->createFormWindow(nullptr);
  form.Window->setContents(QStringLiteral(
      "<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
      "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width><height>320</height>"
      "</rect></property></widget><resources/><connections/></ui>"));
  core->formWindowManager()->setActiveFormWindow(form.Window);
  QExtensionManager* manager = core->extensionManager();
  for (const TDesigned& d : Designed()) {
    QWidget* w = core->widgetFactory()->createWidget(QString::fromLatin1(d.ClassName),
                                                     form.Window->mainContainer());
    if (!w) return;
    form.Window->manageWidget(w);
    auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(manager, w);
    form.Window->cursor()->setWidgetProperty(w, QStringLiteral("objectName"),
                                             QString::fromLatin1(d.ObjectName));
    form.Window->cursor()->setWidgetProperty(w, QStringLiteral("geometry"), d.Geometry);
    for (const TSetting& s : d.Settings) {
      const QString name = QString::fromLatin1(s.Name);
      QVariant value = s.Value;
      const QVariant held = sheet->property(sheet->indexOf(name));
      if (held.canConvert<PropertySheetEnumValue>()) {
        // As the editor's drop-down gives it: the sheet's value, another key.
        auto e = held.value<PropertySheetEnumValue>();
        bool ok = false;
        e.value = e.metaEnum.keyToValue(s.Value.toString(), &ok);
        EXPECT_TRUE(ok) << s.Name;
        value = QVariant::fromValue(e);
      } else if (held.canConvert<PropertySheetFlagValue>()) {
        // As Designer's alignment and set editors give it.
        auto f = held.value<PropertySheetFlagValue>();
        QVariant bits = s.Value;
        EXPECT_TRUE(bits.convert(QMetaType::fromType<int>())) << s.Name;
        f.value = bits.toInt();
        value = QVariant::fromValue(f);
      }
      form.Window->cursor()->setWidgetProperty(w, name, value);
    }
    form.Controls.push_back(w);
  }
}

QUiLoader& Loader() {
  static QUiLoader* loader = [] {
    auto* l = new QUiLoader(qApp);
    l->clearPluginPaths();
    l->addPluginPath(QStringLiteral(GX_PLUGIN_DIR "/designer"));
    return l;
  }();
  return *loader;
}

std::unique_ptr<QWidget> LoadUi(QByteArray ui) {
  QBuffer buffer(&ui);
  buffer.open(QIODevice::ReadOnly);
  std::unique_ptr<QWidget> form(Loader().load(&buffer));
  EXPECT_TRUE(form) << Loader().errorString().toStdString();
  return form;
}

TEST(DesignerEditor, ListsNestedPropertiesWithDesignersEditors) {
  TDesignerForm form;
  DesignForm(form);
  ASSERT_EQ(form.Controls.size(), Designed().size());
  QExtensionManager* manager = Core()->extensionManager();
  // Per control: a nested path, its group, and the kind of value Designer
  // edits it as.
  struct TListed {
    std::size_t Control;
    const char* Path;
    const char* Group;
    int Type;  // a QMetaType id, or -1 enumeration, -2 set, -3 string list, -4 picture
  } const listed[] = {
      {0, "Style.Margin.Top", "TGXLabel.Style.Margin", QMetaType::Int},
      {0, "Color.StartColor", "TGXLabel.Color", QMetaType::QColor},
      {0, "Color.Vertical", "TGXLabel.Color", QMetaType::Bool},
      {0, "Image.LayOut", "TGXLabel.Image", -1},
      {0, "Font.Style", "TGXLabel.Font", -2},
      {0, "Image.Alignment", "TGXLabel.Image", -1},
      {0, "Text", "TGXLabel", -3},
      {0, "Image.OnImage", "TGXLabel.Image", -4},
      {1, "Image.OffImage", "TGXEdit.Image", -4},
      {2, "Text", "TGXGraphicBar", -3},
      {1, "FocusColor.StartColor", "TGXEdit.FocusColor", QMetaType::QColor},
      {2, "Bar.EndColor", "TGXGraphicBar.Bar", QMetaType::QColor},
      {2, "Style.Rotation", "TGXGraphicBar.Style", -1},
      {3, "Dot.PixelSpace", "TGXDotLabel.Dot", QMetaType::Int},
      {3, "Style.LayOut", "TGXDotLabel.Style", -1},
      {3, "Color.EndColor", "TGXDotLabel.Color", QMetaType::QColor},
      {4, "FontStyle.FontSpace", "TGXSegment.FontStyle", QMetaType::Int},
      {4, "FontStyle.Font", "TGXSegment.FontStyle", -1},
      {4, "Bevel.BorderColor", "TGXSegment.Bevel", QMetaType::QColor},
  };
  for (const TListed& l : listed) {
    SCOPED_TRACE(l.Path);
    auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(manager, form.Controls[l.Control]);
    ASSERT_NE(sheet, nullptr);
    const int index = sheet->indexOf(QString::fromLatin1(l.Path));
    ASSERT_GE(index, 0);
    EXPECT_TRUE(sheet->isVisible(index));
    EXPECT_EQ(sheet->propertyGroup(index), QString::fromLatin1(l.Group));
    const QVariant v = sheet->property(index);
    if (l.Type == -1) {
      EXPECT_TRUE(v.canConvert<PropertySheetEnumValue>());
    } else if (l.Type == -2) {
      EXPECT_TRUE(v.canConvert<PropertySheetFlagValue>());
    } else if (l.Type == -3) {
      EXPECT_TRUE(v.canConvert<PropertySheetStringListValue>());
    } else if (l.Type == -4) {
      EXPECT_TRUE(v.canConvert<PropertySheetPixmapValue>());
    } else {
      EXPECT_EQ(v.metaType().id(), l.Type);
    }
  }
  // The stored-form names of what Qt properties already show stay hidden,
  // and so do the bar's integer colours, shown as colours by their twins.
  auto* bar = qt_extension<QDesignerPropertySheetExtension*>(manager, form.Controls[2]);
  for (const char* hidden : {"Value", "Caption", "Color", "BarOutline"})
    EXPECT_FALSE(bar->isVisible(bar->indexOf(QString::fromLatin1(hidden)))) << hidden;
  EXPECT_EQ(bar->property(bar->indexOf("backgroundColor")).metaType().id(), QMetaType::QColor);
  // So are the properties Designer has no editor for: the style objects
  // themselves (their values are the nested paths), references to other
  // components and events.
  const std::pair<std::size_t, const char*> noEditor[] = {
      {0, "Style"},     {0, "Font"},       {0, "Constraints"}, {0, "OnClick"},
      {1, "ImageList"}, {1, "OnKeyPress"}, {2, "Action"},      {2, "Bar"},
      {3, "Dot"},       {4, "FontStyle"},  {4, "OnChange"}};
  for (const auto& [control, name] : noEditor) {
    auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(manager, form.Controls[control]);
    const int index = sheet->indexOf(QString::fromLatin1(name));
    ASSERT_GE(index, 0) << name;
    EXPECT_FALSE(sheet->isVisible(index)) << name;
  }
}

// A nested path that a Qt-style twin of the control edits is not in the
// sheet: the property editor shows the twin alone.
TEST(DesignerEditor, TwinnedPathsAreLeftToTheirTwins) {
  TDesignerForm form;
  DesignForm(form);
  ASSERT_EQ(form.Controls.size(), Designed().size());
  QExtensionManager* manager = Core()->extensionManager();
  const struct {
    std::size_t Control;
    const char* Path;
    const char* Twin;
  } twinned[] = {
      {4, "FontStyle.FontOnColor", "onColor"},
      {4, "FontStyle.FontOffColor", "offColor"},
      {4, "FontStyle.DigitCount", "digitCount"},
      {3, "Dot.DigitCount", "digitCount"},
      {3, "Dot.Color", "color"},
      {3, "Dot.BackGroundColor", "backgroundColor"},
      {0, "Style.Alignment", "alignment"},
      {0, "Style.LayOut", "alignment"},
  };
  for (const auto& t : twinned) {
    SCOPED_TRACE(t.Path);
    auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(manager, form.Controls[t.Control]);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->indexOf(QString::fromLatin1(t.Path)), -1);
    for (int i = 0; i < sheet->count(); ++i) EXPECT_NE(sheet->propertyName(i), t.Path);
    const int twin = sheet->indexOf(QString::fromLatin1(t.Twin));
    ASSERT_GE(twin, 0);
    EXPECT_TRUE(sheet->isVisible(twin));
  }
  // Only the label's style has the twin; the dot label's keeps its places.
  auto* dots = qt_extension<QDesignerPropertySheetExtension*>(manager, form.Controls[3]);
  for (const char* shown : {"Style.Alignment", "Style.LayOut"})
    EXPECT_GE(dots->indexOf(QString::fromLatin1(shown)), 0) << shown;
}

TEST(DesignerEditor, AnEditRepaintsTheControlAtOnce) {
  TDesignerForm form;
  DesignForm(form);
  ASSERT_FALSE(form.Controls.empty());
  QWidget* label = form.Controls[0];
  const QImage before = Picture(label);
  form.Window->cursor()->setWidgetProperty(label, QStringLiteral("Color.EndColor"),
                                           QColor(0, 0, 255));
  EXPECT_NE(Picture(label), before);
}

// Designer's undo and the property editor's reset put a nested value back,
// with its picture, and clear its changed mark.
TEST(DesignerEditor, UndoAndResetPutValuesBack) {
  TDesignerForm form;
  DesignForm(form);
  ASSERT_FALSE(form.Controls.empty());
  QWidget* label = form.Controls[0];
  auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(Core()->extensionManager(), label);
  const struct {
    const char* Path;
    QVariant Value;
  } edits[] = {
      {"Color.EndColor", QColor(0, 0, 255)},
      {"Style.Margin.Top", 7},
      {"Shadow.Visible", true},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.Path);
    const int index = sheet->indexOf(QString::fromLatin1(e.Path));
    ASSERT_GE(index, 0);
    const QVariant was = sheet->property(index);
    const QImage before = Picture(label);
    form.Window->cursor()->setWidgetProperty(label, QString::fromLatin1(e.Path), e.Value);
    EXPECT_TRUE(sheet->isChanged(index));
    form.Window->commandHistory()->undo();
    EXPECT_EQ(sheet->property(index), was);
    EXPECT_FALSE(sheet->isChanged(index));
    EXPECT_EQ(Picture(label), before);

    form.Window->cursor()->setWidgetProperty(label, QString::fromLatin1(e.Path), e.Value);
    form.Window->cursor()->resetWidgetProperty(label, QString::fromLatin1(e.Path));
    EXPECT_EQ(sheet->property(index), was);
    EXPECT_FALSE(sheet->isChanged(index));
    EXPECT_EQ(Picture(label), before);
  }
}

// The controls' public slots are in Designer's signal and slot editor.
TEST(DesignerEditor, SlotsAreOffered) {
  TDesignerForm form;
  DesignForm(form);
  ASSERT_EQ(form.Controls.size(), Designed().size());
  const std::pair<std::size_t, std::vector<const char*>> offered[] = {
      {0, {"setCaption(QString)", "setAlignment(Qt::Alignment)"}},
      {1, {"setText(QString)", "setReadOnly(bool)", "setMask(bool)"}},
      {2, {"setValue(int)", "setMaximum(int)", "setOrientation(Qt::Orientation)"}},
      {3, {"setCaption(QString)", "setDigitCount(int)", "setColor(QColor)"}},
      {4, {"setCaption(QString)", "setOnColor(QColor)", "setDigitCount(int)"}},
  };
  for (const auto& [control, names] : offered) {
    auto* members = qt_extension<QDesignerMemberSheetExtension*>(Core()->extensionManager(),
                                                                 form.Controls[control]);
    ASSERT_NE(members, nullptr);
    for (const char* name : names) {
      SCOPED_TRACE(name);
      int found = -1;
      for (int i = 0; i < members->count(); ++i)
        if (members->signature(i) == QString::fromLatin1(name)) found = i;
      ASSERT_GE(found, 0);
      EXPECT_TRUE(members->isSlot(found));
      EXPECT_TRUE(members->isVisible(found));
    }
  }
}

// What Designer saves is tests/data/designer_form.ui, which uic turned into
// this program's ui_designer_form.h.
TEST(DesignerEditor, SavesTheFormUicWasGiven) {
  TDesignerForm form;
  DesignForm(form);
  ASSERT_EQ(form.Controls.size(), Designed().size());
  const QString saved = form.Window->contents();
  QFile file(FormFile("designer_form.ui"));
  if (qEnvironmentVariableIsSet("GX_WRITE_DESIGNER_FORM")) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(saved.toUtf8());
    file.close();
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved, QString::fromUtf8(file.readAll()))
      << "run with GX_WRITE_DESIGNER_FORM=1 to take Designer's form as it now is";
  // Nested paths are dynamic properties to both loaders, enumerations by
  // name; so is the label's Text, whose setter is not setText.
  EXPECT_TRUE(saved.contains(QStringLiteral(
      "<property name=\"Style.LayOut\" stdset=\"0\">\n    <string notr=\"true\">tlTop</string>")));
  EXPECT_TRUE(saved.contains(QStringLiteral("<property name=\"Text\" stdset=\"0\">")));
}

TEST(DesignerEditor, BothLoadersGiveWhatAStoredFormGives) {
  TDesignerForm designed;
  DesignForm(designed);
  ASSERT_EQ(designed.Controls.size(), Designed().size());
  const QByteArray saved = designed.Window->contents().toUtf8();

  const std::unique_ptr<QWidget> loaded = LoadUi(saved);
  ASSERT_TRUE(loaded);
  QWidget generated;
  Ui::Form ui;
  ui.setupUi(&generated);
  TForm stored;
  ReadFormText(StoredForm(), "designer.form", stored);

  for (const TDesigned& d : Designed()) {
    SCOPED_TRACE(d.ObjectName);
    QWidget* fromLoader = loaded->findChild<QWidget*>(d.ObjectName);
    QWidget* fromUic = generated.findChild<QWidget*>(d.ObjectName);
    QWidget* fromStored = stored.findChild<QWidget*>(d.ObjectName);
    ExpectDesignedValues(fromLoader, d);
    ExpectDesignedValues(fromUic, d);
    ExpectDesignedValues(fromStored, d);
    if (!fromLoader || !fromUic || !fromStored) continue;
    const QImage want = Picture(fromStored);
    EXPECT_EQ(Picture(fromLoader), want) << "QUiLoader";
    EXPECT_EQ(Picture(fromUic), want) << "uic";
  }
}

// Designer opens the form it saved with every value in place and marked as
// set, and saves it again unchanged.
TEST(DesignerEditor, ReopensWhatItSaved) {
  TDesignerForm designed;
  DesignForm(designed);
  ASSERT_EQ(designed.Controls.size(), Designed().size());
  const QString saved = designed.Window->contents();
  TDesignerForm reopened;
  reopened.Window = Core()->formWindowManager()->createFormWindow(nullptr);
  ASSERT_TRUE(reopened.Window->setContents(saved));
  EXPECT_EQ(reopened.Window->contents(), saved);
  for (const TDesigned& d : Designed()) {
    QWidget* w = reopened.Window->mainContainer()->findChild<QWidget*>(d.ObjectName);
    ExpectDesignedValues(w, d);
    if (!w) continue;
    auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(Core()->extensionManager(), w);
    for (const TSetting& s : d.Settings)
      EXPECT_TRUE(sheet->isChanged(sheet->indexOf(QString::fromLatin1(s.Name)))) << s.Name;
  }
}

// A .ui written by hand may list the bar's value before its maximum: both
// loaders give 150 of 200 either way.
TEST(DesignerEditor, BarValueAndMaximumInEitherOrder) {
  QFile file(FormFile("bar_order.ui"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::unique_ptr<QWidget> loaded = LoadUi(file.readAll());
  ASSERT_TRUE(loaded);
  QWidget generated;
  Ui::BarOrder ui;
  ui.setupUi(&generated);
  for (QWidget* form : {loaded.get(), &generated}) {
    for (const char* name : {"valueFirst", "maximumFirst"}) {
      SCOPED_TRACE(name);
      QWidget* bar = form->findChild<QWidget*>(name);
      ASSERT_NE(bar, nullptr);
      EXPECT_EQ(bar->property("value").toInt(), 150);
      EXPECT_EQ(bar->property("maximum").toInt(), 200);
    }
  }
}

// A .ui naming the paths the twins stand for (as written before Designer
// showed the twins alone) still gives the controls those values, through
// both loaders and when Designer opens it.
TEST(DesignerEditor, TwinnedPathsStillLoad) {
  QFile file(FormFile("stored_paths.ui"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray ui = file.readAll();
  const std::unique_ptr<QWidget> loaded = LoadUi(ui);
  ASSERT_TRUE(loaded);
  QWidget generated;
  Ui::StoredPaths generatedUi;
  generatedUi.setupUi(&generated);
  TDesignerForm opened;
  opened.Window = Core()->formWindowManager()->createFormWindow(nullptr);
  ASSERT_TRUE(opened.Window->setContents(QString::fromUtf8(ui)));
  const struct {
    const char* ObjectName;
    const char* Twin;
    QVariant Value;
  } expected[] = {
      {"label", "alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignBottom))},
      {"dots", "digitCount", 7},
      {"dots", "color", QColor(0, 200, 100)},
      {"dots", "backgroundColor", QColor(10, 20, 30)},
      {"segment", "digitCount", 5},
      {"segment", "onColor", QColor(0, 255, 0)},
      {"segment", "offColor", QColor(40, 0, 0)},
  };
  const std::pair<const char*, QWidget*> forms[] = {{"QUiLoader", loaded.get()},
                                                    {"uic", &generated},
                                                    {"Designer", opened.Window->mainContainer()}};
  for (const auto& [loader, form] : forms) {
    SCOPED_TRACE(loader);
    for (const auto& e : expected) {
      SCOPED_TRACE(std::string(e.ObjectName) + "." + e.Twin);
      QWidget* control = form->findChild<QWidget*>(e.ObjectName);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->property(e.Twin), e.Value);
    }
  }
  // Designer saves the twins in their place.
  const QString saved = opened.Window->contents();
  for (const char* twin : {"alignment", "digitCount", "color", "onColor", "offColor"})
    EXPECT_TRUE(saved.contains(QStringLiteral("<property name=\"%1\">").arg(twin))) << twin;
  for (const char* path : {"Style.Alignment", "Dot.Color", "FontStyle.FontOnColor"})
    EXPECT_FALSE(saved.contains(QString::fromLatin1(path))) << path;
}

// Designer's property editor warns "The property ... of type (unknown) is
// not supported yet!" for each property of a control it shows that it has
// no editor for, and Qt's form builder "The property ... could not be
// written. The type ... is not supported yet." for each such property it
// saves. Neither may happen in any of Designer's steps with the controls.
// What the widget box hands the form when one of its entries is dropped:
// the entry under a stand-in top level, as the box's drag holds it, and the
// picture dragged along (which the item deletes later).
class TBoxDrag : public qdesigner_internal::QDesignerDnDItem {
 public:
  TBoxDrag(const QString& name, const QString& xml) : QDesignerDnDItem(CopyDrop) {
    auto* decoration = new QWidget;
    decoration->setGeometry(20, 20, 40, 20);
    init(qdesigner_internal::QDesignerWidgetBox::xmlToUi(name, xml, true), nullptr, decoration,
         QPoint(20, 20));
  }
};

std::vector<QString>* Unsupported = nullptr;
QtMessageHandler PreviousHandler = nullptr;

void CollectUnsupported(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (Unsupported && text.contains(QStringLiteral("not supported yet")))
    Unsupported->push_back(text);
  if (PreviousHandler) PreviousHandler(type, context, text);
}

TEST(DesignerEditor, NoStepMeetsAPropertyOfAnUnsupportedType) {
  TDesignerForm form;
  QDesignerFormWindowManagerInterface* manager = Core()->formWindowManager();
  QString saved;
  // The widget box's entries of the plugin, as a drag from it drops them.
  std::vector<std::pair<QString, QString>> boxEntries;
  QDesignerWidgetBoxInterface* box = Core()->widgetBox();
  for (int c = 0; c < box->categoryCount(); ++c) {
    const QDesignerWidgetBoxInterface::Category category = box->category(c);
    if (category.name() != QLatin1String("GX Controls")) continue;
    for (int w = 0; w < category.widgetCount(); ++w)
      boxEntries.emplace_back(category.widget(w).name(), category.widget(w).domXml());
  }
  const auto editor = [&] { return static_cast<qdesigner_internal::FormWindowBase*>(form.Window); };
  const auto drop = [&](const QString& name, const QString& xml) {
    TBoxDrag drag(name, xml);
    ASSERT_TRUE(drag.domUi());
    EXPECT_TRUE(editor()->dropWidgets({&drag}, form.Window->mainContainer(),
                                      form.Window->mainContainer()->mapToGlobal(QPoint(20, 20))));
  };
  // The controls on the form, as Designer manages them.
  const auto controls = [&] {
    QWidgetList managed;
    if (form.Window)
      for (QWidget* w :
           form.Window->mainContainer()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (Core()->metaDataBase()->item(w)) managed << w;
    return managed;
  };
  const auto selectAll = [&] {
    form.Window->clearSelection(false);
    for (QWidget* w : controls()) form.Window->selectWidget(w, true);
  };
  const auto invoke = [&](const char* slot) {
    EXPECT_TRUE(QMetaObject::invokeMethod(form.Window, slot)) << slot;
  };
  const struct {
    const char* Name;
    std::function<void()> Run;
    qsizetype Controls;  // on the form after the step
  } steps[] = {
      {"create", [&] { DesignForm(form); }, 5},
      {"save", [&] { saved = form.Window->contents(); }, 5},
      {"drop from the widget box",
       [&] {
         for (const auto& [name, xml] : boxEntries) drop(name, xml);
       },
       10},
      {"save the dropped", [&] { form.Window->contents(); }, 10},
      {"copy",
       [&] {
         selectAll();
         invoke("copy");
       },
       10},
      {"paste", [&] { editor()->paste(qdesigner_internal::FormWindowBase::PasteAll); }, 20},
      {"cut",
       [&] {
         selectAll();
         invoke("cut");
       },
       0},
      {"undo", [&] { form.Window->commandHistory()->undo(); }, 20},
      {"show in the property editor",
       [&] {
         for (QWidget* w : controls()) Core()->propertyEditor()->setObject(w);
       },
       20},
      {"preview", [&] { manager->createPreviewPixmap(); }, 20},
      {"reopen and save",
       [&] {
         form.Window->setContents(saved);
         form.Window->contents();
       },
       5},
  };
  ASSERT_EQ(boxEntries.size(), 5u);
  std::vector<QString> unsupported;
  Unsupported = &unsupported;
  PreviousHandler = qInstallMessageHandler(CollectUnsupported);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    unsupported.clear();
    step.Run();
    // Designer tells its property editor of a new selection from the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(controls().size(), step.Controls);
    EXPECT_TRUE(unsupported.empty())
        << unsupported.size() << " warnings, the first: "
        << (unsupported.empty() ? std::string() : unsupported.front().toStdString());
  }
  qInstallMessageHandler(PreviousHandler);
  Unsupported = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UseLook(TLook::Classic);
  RegisterGXClasses();
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  TakeDesignerDown();
  return result;
}
