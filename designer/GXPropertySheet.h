// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// What Designer shows and saves of the controls beyond their own Qt
// properties: every nested style property a stored form can hold
// ("Style.Margin.Top", "Bar.EndColor"), listed in the property editor in a
// group per style object, and written to .ui files under its path as a
// dynamic property (stdset="0"), which both Qt loaders hand the control.
#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QDesignerExtraInfoExtension>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionFactory>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <vector>

class QDesignerFormEditorInterface;

namespace gx {

// One nested property Designer lists: its path from the control and the
// group it appears in ("TGXLabel.Style.Margin").
struct TDesignerPath {
  QString Path;
  QString Group;
};

// The nested properties of `control` Designer edits, in declared order:
// integers, colours, booleans, enumerations, sets, texts and pictures of
// every style object (and font and constraints) reached through the
// control's published object properties. Lists and component references
// are left out, and so are the paths a Qt-style twin of the control edits
// (FontStyle.FontOnColor is onColor).
QList<TDesignerPath> DesignerPaths(QObject* control);

// The property sheet of a control: Designer's own sheet for the control's
// Qt properties (its text lists as string lists), followed by the nested
// paths.
class TGXPropertySheet : public QObject,
                         public QDesignerPropertySheetExtension,
                         public QDesignerDynamicPropertySheetExtension {
  Q_OBJECT
  Q_INTERFACES(QDesignerPropertySheetExtension QDesignerDynamicPropertySheetExtension)

 public:
  // `base` is Designer's own sheet of the control (it stays Designer's).
  TGXPropertySheet(QWidget* control, QObject* base, QObject* parent);

  int count() const override;
  int indexOf(const QString& name) const override;
  QString propertyName(int index) const override;
  QString propertyGroup(int index) const override;
  void setPropertyGroup(int index, const QString& group) override;
  bool hasReset(int index) const override;
  bool reset(int index) override;
  bool isVisible(int index) const override;
  void setVisible(int index, bool visible) override;
  bool isAttribute(int index) const override;
  void setAttribute(int index, bool attribute) override;
  QVariant property(int index) const override;
  void setProperty(int index, const QVariant& value) override;
  bool isChanged(int index) const override;
  void setChanged(int index, bool changed) override;
  bool isEnabled(int index) const override;

  bool dynamicPropertiesAllowed() const override;
  int addDynamicProperty(const QString& name, const QVariant& value) override;
  bool removeDynamicProperty(int index) override;
  bool isDynamicProperty(int index) const override;
  bool canAddDynamicProperty(const QString& name) const override;

 private:
  struct TEntry {
    QString Path;
    QString Group;
    QVariant Default;  // the value as the control was made, for reset
    bool Changed = false;
    bool Visible = true;
    // A bitmap (Image.OnImage): edited as a picture file or resource, whose
    // path the saved form names.
    bool Picture = false;
    QString PicturePath;
  };
  int BaseCount() const;
  // A property of the control's own that Designer has no editor for: a
  // style object (its values are the nested paths), a reference to another
  // component, an event. Designer's own sheet lists it as visible, and its
  // property editor would only warn that the type is not supported.
  bool HasNoEditor(int index) const;
  // A text list of the control's own (a label's Text), which Designer's
  // sheet has no editor for: shown and set as a string list.
  bool IsLines(int index) const;
  // The entry of a sheet index past Designer's own, or nullptr.
  const TEntry* Own(int index) const;
  TEntry* Own(int index);

  QPointer<QWidget> FControl;
  QPointer<QObject> FBaseObject;
  QDesignerPropertySheetExtension* FBase = nullptr;
  QDesignerDynamicPropertySheetExtension* FBaseDynamic = nullptr;
  std::vector<TEntry> FEntries;
};

// Writes the nested paths of a saved control as both loaders read them:
// stdset="0" (uic calls setProperty, QUiLoader sets a dynamic property; so
// are the control's own properties whose setters are not setX),
// and enumerations and sets as their names in a string ("taCenter",
// "fsBold|fsItalic"), since QUiLoader reads <enum> and <set> only for
// properties the class declares.
class TGXExtraInfo : public QObject, public QDesignerExtraInfoExtension {
  Q_OBJECT
  Q_INTERFACES(QDesignerExtraInfoExtension)

 public:
  TGXExtraInfo(QWidget* control, QDesignerFormEditorInterface* core, QObject* parent);
  QDesignerFormEditorInterface* core() const override { return FCore; }
  QWidget* widget() const override { return FControl; }
  bool saveUiExtraInfo(DomUI*) override { return false; }
  bool loadUiExtraInfo(DomUI*) override { return false; }
  bool saveWidgetExtraInfo(DomWidget* ui_widget) override;
  // Takes a form's values of the paths a twin edits, which Designer's sheet
  // does not list (a form written before the twins stood for them), onto
  // the control, marking the twin as set so that the form saves the twin.
  bool loadWidgetExtraInfo(DomWidget* ui_widget) override;

 private:
  QPointer<QWidget> FControl;
  QDesignerFormEditorInterface* FCore;
};

// Makes the sheets and the extra information for the five controls; other
// widgets keep Designer's own.
class TGXExtensionFactory : public QExtensionFactory {
  Q_OBJECT

 public:
  TGXExtensionFactory(QDesignerFormEditorInterface* core, QExtensionManager* parent);
  QObject* extension(QObject* object, const QString& iid) const override;
  // Registers a factory with `core`'s extension manager, once per editor.
  static void Install(QDesignerFormEditorInterface* core);

 protected:
  QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;

 private:
  QDesignerFormEditorInterface* FCore;
  // Set while the factory asks the manager for Designer's own sheet, which
  // it wraps: the manager asks this factory first, which then declines.
  mutable bool FAskingBase = false;
};

}  // namespace gx
