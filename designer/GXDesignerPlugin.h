// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The Qt Designer plugin: the five controls in a "GX Controls" group of the
// widget box, each with its palette icon, tool tip, what's-this text and the
// size it has on the demonstration form.
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QIcon>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

// What Designer shows of one control and how it makes one.
struct TGXDesignerEntry {
  QString ClassName;
  QString Header;    // as a consumer includes it
  QString IconFile;  // a resource under :/gxdesigner/
  QString ToolTip;
  QString WhatsThis;
  int Width;
  int Height;
  std::function<QWidget*(QWidget*)> Create;
};

class TGXDesignerWidget : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  TGXDesignerWidget(TGXDesignerEntry entry, QObject* parent);

  QString name() const override { return FEntry.ClassName; }
  QString group() const override;
  QString toolTip() const override { return FEntry.ToolTip; }
  QString whatsThis() const override { return FEntry.WhatsThis; }
  QString includeFile() const override { return FEntry.Header; }
  QIcon icon() const override;
  bool isContainer() const override { return false; }
  QWidget* createWidget(QWidget* parent) override { return FEntry.Create(parent); }
  QString domXml() const override;
  bool isInitialized() const override { return FInitialized; }
  // Installs the property sheets of the nested style properties (once per
  // editor: each control's entry calls it).
  void initialize(QDesignerFormEditorInterface* core) override;

 private:
  TGXDesignerEntry FEntry;
  bool FInitialized = false;
};

class TGXDesignerCollection : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

 public:
  explicit TGXDesignerCollection(QObject* parent = nullptr);
  QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return FWidgets; }

 private:
  QList<QDesignerCustomWidgetInterface*> FWidgets;
};
