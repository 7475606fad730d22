// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// What assistive technology (a screen reader, through the platform's
// accessibility bridge) sees of the controls. The label, the dot label and
// the segment display are static text named by what they show; the bar
// gauge is a progress bar with a value (0 to Maximum) and its view text as
// description; the edit box is editable text, read-only while ReadOnly, and
// protected, with nothing readable, while Mask is on.
#include <QAccessible>
#include <QString>
class QObject;

namespace gx {

// Installs the factory that gives the controls their interfaces; once per
// process, however often it is called. Every control's constructor calls it.
void InstallGXAccessibility();

// Announcements of changes. They go to QAccessible::updateAccessibility,
// which passes them on only while assistive technology listens (or to
// QAccessible's update handler then); a sink set here takes them instead,
// whether anything listens or not, which is how tests see them on a
// platform without accessibility. Returns the sink it replaces (nullptr
// for Qt's own).
using TAccessibleEventSink = void (*)(QAccessibleEvent* event);
TAccessibleEventSink SetAccessibleEventSink(TAccessibleEventSink sink);

// Whether announcements go anywhere: a sink is set or assistive technology
// listens. Announcements that cost work to build are made only then.
bool AccessibleEventsWanted();

void AccessibleNameChanged(QObject* control);
void AccessibleDescriptionChanged(QObject* control);
void AccessibleValueChanged(QObject* control, int value);
void AccessibleTextReplaced(QObject* control, const QString& before, const QString& after);
void AccessibleStateChanged(QObject* control, QAccessible::State changed);

}  // namespace gx
