// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXDesignerPlugin.h"

#include "designer/GXPropertySheet.h"

#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"

using namespace gx;

namespace {

// Supplies Designer with one widget entry per control, all built from the table in Entries. The
// collection's constructor registers the icon resources, then moves each table row into its own
// TGXDesignerWidget, which answers Designer's questions from that row. Make gives every row a
// plain function pointer that creates its control under the parent Designer passes. Designer calls
// initialize with its editor core before the controls are edited, which is what installs the
// property sheets.
template <class T>
QWidget* Make(QWidget* parent) {
  return new T(parent);
}

// Sizes are those of the demonstration form's controls of each class.
QList<TGXDesignerEntry> Entries() {
  return {
      {"TGXLabel", "controls/GXLabel.h", "label.png", "Styled label",
       "A label that paints lines of text in four rotations with shadow and halo, "
       "over a gradient background with bevels, a hover look and an on/off image.",
       169, 49, Make<TGXLabel>},
      {"TGXEdit", "controls/GXEdit.h", "edit.png", "Single-line edit box",
       "A single-line edit box that draws its own frame, text, mask dots and caret; "
       "digits-only, masked, read-only and disabled modes.",
       301, 65, Make<TGXEdit>},
      {"TGXGraphicBar", "controls/GXGraphicBar.h", "graphicbar.png", "Bar gauge",
       "A bar gauge from 0 to Maximum showing its value, percentage or own text, "
       "horizontal or vertical, square or rounded.",
       233, 33, Make<TGXGraphicBar>},
      {"TGXDotLabel", "controls/GXDotLabel.h", "dotlabel.png", "Dot-matrix display",
       "A dot-matrix text display with a built-in 5 x 7 font.", 249, 53, Make<TGXDotLabel>},
      {"TGXSegment", "controls/GXSegment.h", "segment.png", "Seven-segment display",
       "A seven-segment digit display in any two colours.", 273, 65, Make<TGXSegment>},
  };
}

// Drops the leading letter and lowers the next two, so "TGXSegment" becomes "GXSegment" and then
// "gxSegment".
QString Lowered(const QString& className) {
  // TGXLabel -> gxLabel, as Designer names new widgets after their class.
  QString n = className.mid(1);
  return n.left(2).toLower() + n.mid(2);
}

}  // namespace

TGXDesignerWidget::TGXDesignerWidget(TGXDesignerEntry entry, QObject* parent)
    : QObject(parent), FEntry(std::move(entry)) {}

// The flag is per entry, so each of the five entries gets as far as Install once; Install itself
// turns away the repeats for one editor.
void TGXDesignerWidget::initialize(QDesignerFormEditorInterface* core) {
  if (FInitialized) return;
  if (core) TGXExtensionFactory::Install(core);
  FInitialized = true;
}

QString TGXDesignerWidget::group() const { return QStringLiteral("GX Controls"); }

QIcon TGXDesignerWidget::icon() const { return QIcon(":/gxdesigner/" + FEntry.IconFile); }

// The two-string arg fills %1 and %2 in one pass, then width and height take %3 and %4. For
// TGXLabel that gives the name gxLabel and a 169 by 49 rectangle.
QString TGXDesignerWidget::domXml() const {
  return QStringLiteral(
             "<ui language=\"c++\">\n"
             " <widget class=\"%1\" name=\"%2\">\n"
             "  <property name=\"geometry\">\n"
             "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
             "  </property>\n"
             " </widget>\n"
             "</ui>\n")
      .arg(FEntry.ClassName, Lowered(FEntry.ClassName))
      .arg(FEntry.Width)
      .arg(FEntry.Height);
}

TGXDesignerCollection::TGXDesignerCollection(QObject* parent) : QObject(parent) {
  // The icons live in this module's own resources.
  Q_INIT_RESOURCE(gxdesigner);
  // Each widget is a child of the collection, which deletes it; FWidgets only refers to them.
  for (TGXDesignerEntry& e : Entries()) FWidgets.append(new TGXDesignerWidget(std::move(e), this));
}
