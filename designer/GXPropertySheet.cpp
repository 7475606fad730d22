// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "designer/GXPropertySheet.h"

#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/FormReader.h"
#include "platform/PropertyPath.h"
#include "platform/StringList.h"

#include <QtDesigner/private/qdesigner_utils_p.h>
#include <QtDesigner/private/ui4_p.h>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QMetaEnum>

#include <string>

using qdesigner_internal::DesignerMetaEnum;
using qdesigner_internal::DesignerMetaFlags;
using qdesigner_internal::PropertySheetEnumValue;
using qdesigner_internal::PropertySheetFlagValue;
using qdesigner_internal::PropertySheetPixmapValue;
using qdesigner_internal::PropertySheetStringListValue;
using qdesigner_internal::PropertySheetStringValue;

namespace gx {

namespace {

// Adds the controls' nested style values to Designer's property editor and to saved forms.
// CollectPaths turns a control's object properties into dotted paths, and TGXPropertySheet lists
// these after the base sheet's entries, reading and writing them by path while DesignerValue and
// PlainValue convert between Designer's wrappers and plain values. TGXExtraInfo reshapes such
// paths when a form is saved and applies twinned ones when it is loaded. TGXExtensionFactory makes
// both objects per control, and has to obtain the base sheet from the manager before it can wrap
// it.
bool IsControl(const QObject* object) {
  static const QMetaObject* const kControls[] = {
      &TGXLabel::staticMetaObject, &TGXEdit::staticMetaObject, &TGXGraphicBar::staticMetaObject,
      &TGXDotLabel::staticMetaObject, &TGXSegment::staticMetaObject};
  for (const QMetaObject* mo : kControls)
    if (object->metaObject()->inherits(mo)) return true;
  return false;
}

// A nested object Designer opens: a style object, the font, the size
// constraints; not a picture, a text list or another component.
bool IsNestedStyle(const QMetaProperty& p) {
  if (!(p.metaType().flags() & QMetaType::PointerToQObject) || !p.isWritable()) return false;
  // The meta-object is null when the pointed-to type is not known to the meta-type system; such a
  // property counts as not nested.
  const QMetaObject* mo = p.metaType().metaObject();
  return mo && mo->inherits(&TPersistent::staticMetaObject) &&
         !mo->inherits(&TBitmap::staticMetaObject) && !mo->inherits(&TStringList::staticMetaObject);
}

// A value Designer has an editor for (pictures apart).
bool IsEditable(const QMetaProperty& p) {
  if (!p.isWritable() || !p.isReadable()) return false;
  if (p.isEnumType()) return true;
  switch (p.metaType().id()) {
    // A colour held as an int passes here too; DesignerValue later tells it apart with
    // IsColorProperty.
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Char: return true;
    // std::string has no built-in id to use as a case label, so it is recognised by comparing
    // meta-types.
    default: return p.metaType() == QMetaType::fromType<std::string>();
  }
}

// The nested paths a control's Qt-style twin edits, which the property
// editor shows once, as the twin: a stored form still names the path, and
// both loaders still hand it to the control. The controls name these pairs
// only in comments, so the table is kept here; a path shows again when its
// control loses the twin.
struct TTwinnedPath {
  const QMetaObject* Class;
  const char* Twin;
  const char* Path;
};

const TTwinnedPath kTwinnedPaths[] = {
    {&TGXSegment::staticMetaObject, "onColor", "FontStyle.FontOnColor"},
    {&TGXSegment::staticMetaObject, "offColor", "FontStyle.FontOffColor"},
    {&TGXSegment::staticMetaObject, "digitCount", "FontStyle.DigitCount"},
    {&TGXDotLabel::staticMetaObject, "digitCount", "Dot.DigitCount"},
    {&TGXDotLabel::staticMetaObject, "color", "Dot.Color"},
    {&TGXDotLabel::staticMetaObject, "backgroundColor", "Dot.BackGroundColor"},
    // One Qt::Alignment holds both the horizontal and the vertical place.
    {&TGXLabel::staticMetaObject, "alignment", "Style.Alignment"},
    {&TGXLabel::staticMetaObject, "alignment", "Style.LayOut"},
};

// The twin of `path` on `control`, or nullptr.
const char* TwinOf(const QObject* control, const QString& path) {
  // The class test accepts subclasses, and the path must match exactly. "Style.LayOut" on a
  // TGXLabel gives "alignment"; on a control that is not a TGXLabel it gives nullptr. The result
  // points at a string literal and stays valid for the whole run.
  const QMetaObject* mo = control->metaObject();
  for (const TTwinnedPath& t : kTwinnedPaths)
    if (mo->inherits(t.Class) && path == QLatin1String(t.Path) && mo->indexOfProperty(t.Twin) >= 0)
      return t.Twin;
  return nullptr;
}

bool IsTwinned(const QObject* control, const QString& path) { return TwinOf(control, path); }

// A saved value as QUiLoader hands a dynamic property over; invalid for
// kinds no twinned path holds.
QVariant DomValue(const DomProperty& p) {
  // Enumerations and sets come back as their names in text, the same form in which
  // saveWidgetExtraInfo stores them.
  switch (p.kind()) {
    case DomProperty::Number: return p.elementNumber();
    case DomProperty::Bool: return p.elementBool() == QLatin1String("true");
    case DomProperty::String: return p.elementString()->text();
    case DomProperty::Enum: return p.elementEnum();
    case DomProperty::Set: return p.elementSet();
    case DomProperty::Color: {
      const DomColor* c = p.elementColor();
      return QColor(c->elementRed(), c->elementGreen(), c->elementBlue());
    }
    default: return {};
  }
}

void CollectPaths(QObject* object, const QString& prefix, const QString& className,
                  QList<TDesignerPath>& paths, int depth) {
  // Style objects nest two deep (Style.Margin); the bound only guards
  // against an object that would hold itself.
  if (depth > 8) return;
  const QMetaObject* mo = object->metaObject();
  // Starting at the first published property leaves out the inherited ones before it, at the
  // control and at every nested object alike.
  for (int i = FirstPublishedProperty(object); i < mo->propertyCount(); ++i) {
    const QMetaProperty p = mo->property(i);
    const QString path = prefix.isEmpty() ? QString::fromLatin1(p.name())
                                          : prefix + '.' + QString::fromLatin1(p.name());
    if (IsNestedStyle(p)) {
      // A null nested object simply contributes no paths.
      if (QObject* nested = p.read(object).value<QObject*>())
        CollectPaths(nested, path, className, paths, depth + 1);
    } else if (!prefix.isEmpty() && (IsEditable(p) || IsPictureProperty(p))) {
      // Only reached with a prefix, because the control's direct properties are already in the
      // base sheet. For a TGXLabel, Style is entered at depth 1 and Margin at depth 2, giving the
      // path "Style.Margin.Top" in the group "TGXLabel.Style.Margin".
      paths.append({path, className + '.' + prefix});
    }
  }
}

QString Scope(const QMetaEnum& e) { return QString::fromLatin1(e.scope()); }

// The value of a path as Designer's editors take it.
QVariant DesignerValue(QWidget* control, const TPropertyPath& target) {
  const QMetaProperty& p = target.Property;
  const QVariant raw = p.read(target.Object);
  // Tested before the other kinds, since a colour would otherwise fall through to the end and be
  // shown as a bare number.
  if (IsColorProperty(p)) return ToQColor(raw.toInt(), control->palette());
  if (p.isEnumType()) {
    const QMetaEnum e = p.enumerator();
    // The raw variant holds the enumeration's own type, while Designer's wrappers take an int,
    // hence the conversion on a copy.
    QVariant asInt = raw;
    asInt.convert(QMetaType::fromType<int>());
    if (e.isFlag()) {
      // The wrapper carries the full list of keys, from which the editor offers the members; a set
      // needs the flags variant so that several can be ticked.
      DesignerMetaFlags flags(QString::fromLatin1(e.enumName()), Scope(e), QStringLiteral("::"));
      for (int k = 0; k < e.keyCount(); ++k)
        flags.addKey(static_cast<uint>(e.value(k)), QString::fromLatin1(e.key(k)));
      return QVariant::fromValue(PropertySheetFlagValue(asInt.toInt(), flags));
    }
    DesignerMetaEnum meta(QString::fromLatin1(e.enumName()), Scope(e), QStringLiteral("::"));
    for (int k = 0; k < e.keyCount(); ++k) meta.addKey(e.value(k), QString::fromLatin1(e.key(k)));
    return QVariant::fromValue(PropertySheetEnumValue(asInt.toInt(), meta));
  }
  // The false marks the text as not translatable.
  if (p.metaType() == QMetaType::fromType<std::string>())
    return QVariant::fromValue(
        PropertySheetStringValue(QString::fromStdString(raw.value<std::string>()), false));
  if (p.metaType().id() == QMetaType::Char) {
    // A lone char has no terminator, so the length 1 is passed along with its address.
    const char c = raw.value<char>();
    return QVariant::fromValue(PropertySheetStringValue(QString::fromLatin1(&c, 1), false));
  }
  return raw;
}

// Designer's wrapped values back to plain ones the path conversion takes.
QVariant PlainValue(const QVariant& value) {
  // The counterpart of DesignerValue for setProperty. Enumerations and sets become ints, texts
  // become QString or QStringList, and whatever Designer does not wrap, such as a QColor or a
  // bool, passes through unchanged.
  if (value.metaType() == QMetaType::fromType<PropertySheetEnumValue>())
    return value.value<PropertySheetEnumValue>().value;
  if (value.metaType() == QMetaType::fromType<PropertySheetFlagValue>())
    return value.value<PropertySheetFlagValue>().value;
  if (value.metaType() == QMetaType::fromType<PropertySheetStringValue>())
    return value.value<PropertySheetStringValue>().value();
  if (value.metaType() == QMetaType::fromType<PropertySheetStringListValue>())
    return value.value<PropertySheetStringListValue>().value();
  return value;
}

// "gx::Plat::taCenter" -> "taCenter"; each member of a set alike.
QString Unqualified(const QString& names) {
  // "gx::Plat::fsBold|gx::Plat::fsItalic" becomes "fsBold|fsItalic". An empty set has no parts and
  // stays an empty string.
  QStringList parts = names.split('|', Qt::SkipEmptyParts);
  for (QString& part : parts) {
    part = part.trimmed();
    // This finds the second colon of the last "::", so the name starts one place further on; -1
    // means the name was not qualified.
    const qsizetype colon = part.lastIndexOf(':');
    if (colon >= 0) part = part.mid(colon + 1);
  }
  return parts.join('|');
}

}  // namespace

QList<TDesignerPath> DesignerPaths(QObject* control) {
  QList<TDesignerPath> paths;
  CollectPaths(control, QString(), QString::fromLatin1(control->metaObject()->className()), paths,
               0);
  // Twinned paths are dropped after the walk, which leaves the declared order of the others
  // intact.
  paths.removeIf([control](const TDesignerPath& p) { return IsTwinned(control, p.Path); });
  return paths;
}

// The base is kept three ways: the QPointer tells whether it still exists, and the two interface
// pointers are cast from it once. Those do not clear themselves, so they may be used only after
// FBaseObject or BaseCount has shown that the base is alive. FBaseDynamic is null if the base
// lacks that interface.
TGXPropertySheet::TGXPropertySheet(QWidget* control, QObject* base, QObject* parent)
    : QObject(parent),
      FControl(control),
      FBaseObject(base),
      FBase(qobject_cast<QDesignerPropertySheetExtension*>(base)),
      FBaseDynamic(qobject_cast<QDesignerDynamicPropertySheetExtension*>(base)) {
  for (const TDesignerPath& p : DesignerPaths(control)) {
    const TPropertyPath target = ResolvePropertyPath(control, p.Path.toStdString());
    if (!target) continue;
    TEntry e;
    e.Path = p.Path;
    e.Group = p.Group;
    e.Picture = IsPictureProperty(target.Property);
    // Read while the sheet is being built, so reset returns to the value the control has at this
    // moment. A picture keeps no default, because resetting it means emptying it.
    if (!e.Picture) e.Default = target.Property.read(target.Object);
    FEntries.push_back(std::move(e));
  }
}

// The dividing line for every index in this class: those below it belong to the base sheet, the
// rest to FEntries. It drops to 0 once the base is gone, which also keeps the methods below from
// reaching through FBase.
int TGXPropertySheet::BaseCount() const { return FBaseObject && FBase ? FBase->count() : 0; }

bool TGXPropertySheet::IsLines(int index) const {
  if (!FControl || index < 0 || index >= BaseCount()) return false;
  const QMetaObject* mo = FControl->metaObject();
  // Sheet indices and meta-object indices are numbered differently, so the lookup goes by name. A
  // name the class does not declare gives -1 and fails the next test.
  const int i = mo->indexOfProperty(FBase->propertyName(index).toLatin1().constData());
  return i >= FirstPublishedProperty(FControl) &&
         mo->property(i).metaType() == QMetaType::fromType<TStrings>();
}

bool TGXPropertySheet::HasNoEditor(int index) const {
  if (!FControl || index < 0 || index >= BaseCount()) return false;
  const QMetaObject* mo = FControl->metaObject();
  const int i = mo->indexOfProperty(FBase->propertyName(index).toLatin1().constData());
  if (i < FirstPublishedProperty(FControl)) return false;
  const QMetaType type = mo->property(i).metaType();
  // Events are recognised by the start of the type name, which covers std::function with whatever
  // signature.
  return (type.flags() & QMetaType::PointerToQObject) ||
         type == QMetaType::fromType<TComponentName>() ||
         QByteArrayView(type.name()).startsWith("std::function<");
}

// With 60 base properties and 5 nested ones, indices 60 to 64 map to entries 0 to 4, and others
// give nullptr. The pointer goes into FEntries, which is filled only in the constructor.
const TGXPropertySheet::TEntry* TGXPropertySheet::Own(int index) const {
  const int i = index - BaseCount();
  if (index < 0 || i < 0 || i >= static_cast<int>(FEntries.size())) return nullptr;
  return &FEntries[static_cast<std::size_t>(i)];
}

TGXPropertySheet::TEntry* TGXPropertySheet::Own(int index) {
  // Casting const away is allowed here because this overload is called on a non-const sheet.
  return const_cast<TEntry*>(static_cast<const TGXPropertySheet*>(this)->Own(index));
}

// Worked out on each call: a dynamic property added to the base moves every nested index up by
// one, so an index must not be kept across such a change.
int TGXPropertySheet::count() const { return BaseCount() + static_cast<int>(FEntries.size()); }

int TGXPropertySheet::indexOf(const QString& name) const {
  // The base is asked first, so its property wins if a name occurs in both.
  if (const int i = BaseCount() > 0 ? FBase->indexOf(name) : -1; i >= 0) return i;
  for (std::size_t k = 0; k < FEntries.size(); ++k)
    if (FEntries[k].Path == name) return BaseCount() + static_cast<int>(k);
  return -1;
}

QString TGXPropertySheet::propertyName(int index) const {
  if (const TEntry* e = Own(index)) return e->Path;
  return index < BaseCount() ? FBase->propertyName(index) : QString();
}

QString TGXPropertySheet::propertyGroup(int index) const {
  if (const TEntry* e = Own(index)) return e->Group;
  return index < BaseCount() ? FBase->propertyGroup(index) : QString();
}

void TGXPropertySheet::setPropertyGroup(int index, const QString& group) {
  if (TEntry* e = Own(index))
    e->Group = group;
  else if (index < BaseCount())
    FBase->setPropertyGroup(index, group);
}

bool TGXPropertySheet::hasReset(int index) const {
  if (Own(index)) return true;
  return index < BaseCount() && FBase->hasReset(index);
}

// Changed is cleared only once the write has succeeded; on failure the entry keeps its state and
// false is returned.
bool TGXPropertySheet::reset(int index) {
  if (TEntry* e = Own(index)) {
    if (!FControl) return false;
    if (e->Picture) {
      // Writing a null image empties the bitmap; the remembered path goes with it so that the two
      // agree.
      if (!WritePropertyPath(FControl, e->Path.toStdString(), QImage())) return false;
      e->PicturePath.clear();
    } else {
      const TPropertyPath target = ResolvePropertyPath(FControl, e->Path.toStdString());
      if (!target || !target.Property.write(target.Object, e->Default)) return false;
    }
    e->Changed = false;
    return true;
  }
  return index < BaseCount() && FBase->reset(index);
}

bool TGXPropertySheet::isVisible(int index) const {
  if (const TEntry* e = Own(index)) return e->Visible;
  // HasNoEditor overrules the base sheet, which would report these properties as visible.
  return index < BaseCount() && !HasNoEditor(index) && FBase->isVisible(index);
}

void TGXPropertySheet::setVisible(int index, bool visible) {
  if (TEntry* e = Own(index))
    e->Visible = visible;
  else if (index < BaseCount())
    FBase->setVisible(index, visible);
}

bool TGXPropertySheet::isAttribute(int index) const {
  if (Own(index)) return false;
  return index < BaseCount() && FBase->isAttribute(index);
}

void TGXPropertySheet::setAttribute(int index, bool attribute) {
  // Nested entries cannot become attributes, so a request for one is ignored.
  if (!Own(index) && index < BaseCount()) FBase->setAttribute(index, attribute);
}

QVariant TGXPropertySheet::property(int index) const {
  if (const TEntry* e = Own(index)) {
    if (!FControl) return {};
    // The editor gets the path and not the pixels, so a bitmap that was not set through
    // setProperty shows an empty path.
    if (e->Picture) return QVariant::fromValue(PropertySheetPixmapValue(e->PicturePath));
    // The path is resolved again on each access, so the sheet holds no pointers to nested objects
    // that could go stale.
    const TPropertyPath target = ResolvePropertyPath(FControl, e->Path.toStdString());
    return target ? DesignerValue(FControl, target) : QVariant();
  }
  if (IsLines(index)) {
    const QVariant lines = FControl->property(FBase->propertyName(index).toLatin1().constData());
    return QVariant::fromValue(PropertySheetStringListValue(lines.value<QStringList>(), false));
  }
  return index < BaseCount() ? FBase->property(index) : QVariant();
}

void TGXPropertySheet::setProperty(int index, const QVariant& value) {
  if (TEntry* e = Own(index)) {
    if (!FControl) return;
    if (e->Picture && value.canConvert<PropertySheetPixmapValue>()) {
      // A file or resource Designer's picture editor chose; the bitmap
      // holds its pixels, the sheet its path for the saved form.
      const QString path = value.value<PropertySheetPixmapValue>().path();
      QImage image;
      // A file that cannot be read leaves bitmap, path and Changed as they were. An empty path
      // skips loading, so the null image is written and clears the picture.
      if (!path.isEmpty() && !image.load(path)) return;
      if (WritePropertyPath(FControl, e->Path.toStdString(), image)) {
        e->PicturePath = path;
        // A cleared picture counts as unchanged, the same state that reset leaves.
        e->Changed = !path.isEmpty();
      }
      return;
    }
    // A refused value leaves Changed alone. Writing a value equal to the default still marks the
    // entry as changed; only reset or setChanged takes the mark away.
    if (WritePropertyPath(FControl, e->Path.toStdString(), PlainValue(value))) e->Changed = true;
    return;
  }
  if (IsLines(index)) {
    // The value goes straight to the control and bypasses the base sheet, so the base has to be
    // told separately that the property changed.
    if (FControl->setProperty(FBase->propertyName(index).toLatin1().constData(), PlainValue(value)))
      FBase->setChanged(index, true);
    return;
  }
  if (index < BaseCount()) FBase->setProperty(index, value);
}

bool TGXPropertySheet::isChanged(int index) const {
  if (const TEntry* e = Own(index)) return e->Changed;
  return index < BaseCount() && FBase->isChanged(index);
}

void TGXPropertySheet::setChanged(int index, bool changed) {
  if (TEntry* e = Own(index))
    e->Changed = changed;
  else if (index < BaseCount())
    FBase->setChanged(index, changed);
}

bool TGXPropertySheet::isEnabled(int index) const {
  if (Own(index)) return true;
  return index < BaseCount() && FBase->isEnabled(index);
}

bool TGXPropertySheet::dynamicPropertiesAllowed() const {
  return FBaseObject && FBaseDynamic && FBaseDynamic->dynamicPropertiesAllowed();
}

int TGXPropertySheet::addDynamicProperty(const QString& name, const QVariant& value) {
  // This check also establishes that the base is alive and FBaseDynamic is not null, which the
  // next line relies on.
  if (!canAddDynamicProperty(name)) return -1;
  return FBaseDynamic->addDynamicProperty(name, value);
}

bool TGXPropertySheet::removeDynamicProperty(int index) {
  // With the base gone, BaseCount is 0 and the index test returns before FBaseDynamic is touched.
  if (Own(index) || index >= BaseCount() || !FBaseDynamic) return false;
  return FBaseDynamic->removeDynamicProperty(index);
}

bool TGXPropertySheet::isDynamicProperty(int index) const {
  if (Own(index) || index >= BaseCount() || !FBaseDynamic) return false;
  return FBaseDynamic->isDynamicProperty(index);
}

bool TGXPropertySheet::canAddDynamicProperty(const QString& name) const {
  // A dot is what marks a nested path, here and in saveWidgetExtraInfo, so a user's own property
  // may not contain one.
  if (!dynamicPropertiesAllowed() || name.contains('.')) return false;
  return FBaseDynamic->canAddDynamicProperty(name);
}

TGXExtraInfo::TGXExtraInfo(QWidget* control, QDesignerFormEditorInterface* core, QObject* parent)
    : QObject(parent), FControl(control), FCore(core) {}

// Works on the properties already placed in the DOM and only changes how they are written. Dotted
// numbers, booleans, colours and texts keep their kind; only enumerations and sets are turned into
// strings.
bool TGXExtraInfo::saveWidgetExtraInfo(DomWidget* ui_widget) {
  const QMetaObject* mo = FControl ? FControl->metaObject() : nullptr;
  for (DomProperty* p : ui_widget->elementProperty()) {
    if (!p->attributeName().contains('.')) {
      // A property of the control's own whose setter is not setX (Text has
      // SetTextLines) is set through setProperty too.
      const int i = mo ? mo->indexOfProperty(p->attributeName().toLatin1().constData()) : -1;
      if (i >= FirstPublishedProperty(FControl) && !mo->property(i).hasStdCppSet())
        p->setAttributeStdset(0);
      continue;
    }
    // A dotted name cannot correspond to a setter, so uic must not generate a setX call for it.
    p->setAttributeStdset(0);
    QString names;
    if (p->kind() == DomProperty::Enum)
      names = p->elementEnum();
    else if (p->kind() == DomProperty::Set)
      names = p->elementSet();
    else
      continue;
    auto* text = new DomString;
    text->setText(Unqualified(names));
    // Keeps the name out of translation; a translated member name would no longer match the
    // enumeration.
    text->setAttributeNotr(QStringLiteral("true"));
    // Replaces the old value, switches the property's kind to String and takes ownership of text.
    // The names were copied out beforehand because the old value is cleared here.
    p->setElementString(text);
  }
  return true;
}

bool TGXExtraInfo::loadWidgetExtraInfo(DomWidget* ui_widget) {
  if (!FControl) return true;
  // May be null, in which case the values are still applied and only the changed marks are left
  // out.
  auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(FCore->extensionManager(), FControl);
  for (const DomProperty* p : ui_widget->elementProperty()) {
    const char* twin = TwinOf(FControl, p->attributeName());
    if (!twin) continue;
    const QVariant value = DomValue(*p);
    // A kind DomValue does not handle, or a value the control refuses, is passed over without
    // marking the twin.
    if (!value.isValid() || !WritePropertyPath(FControl, p->attributeName().toStdString(), value))
      continue;
    // A form holding FontStyle.DigitCount for a TGXSegment has by now set that value on the
    // control; marking digitCount makes the next save write it under that name.
    if (sheet) sheet->setChanged(sheet->indexOf(QString::fromLatin1(twin)), true);
  }
  return true;
}

TGXExtensionFactory::TGXExtensionFactory(QDesignerFormEditorInterface* core,
                                         QExtensionManager* parent)
    : QExtensionFactory(parent), FCore(core) {}

void TGXExtensionFactory::Install(QDesignerFormEditorInterface* core) {
  QExtensionManager* manager = core->extensionManager();
  // The factory is a direct child of the manager, and finding one there is how a repeated call for
  // the same editor is recognised.
  if (!manager || manager->findChild<TGXExtensionFactory*>(QString(), Qt::FindDirectChildrenOnly))
    return;
  auto* factory = new TGXExtensionFactory(core, manager);
  // The manager looks up factories by interface id, so each of the three interfaces needs its own
  // registration of the same factory.
  manager->registerExtensions(factory, Q_TYPEID(QDesignerPropertySheetExtension));
  manager->registerExtensions(factory, Q_TYPEID(QDesignerDynamicPropertySheetExtension));
  manager->registerExtensions(factory, Q_TYPEID(QDesignerExtraInfoExtension));
}

QObject* TGXExtensionFactory::extension(QObject* object, const QString& iid) const {
  // Returning nullptr lets the manager go on to other factories, which is how ordinary widgets get
  // Designer's own extensions.
  if (FAskingBase || !object || !IsControl(object)) return nullptr;
  // The base class caches by object and id, and calls createExtension only when it has nothing
  // stored.
  return QExtensionFactory::extension(object, iid);
}

QObject* TGXExtensionFactory::createExtension(QObject* object, const QString& iid,
                                              QObject* /*parent*/) const {
  auto* control = qobject_cast<QWidget*>(object);
  if (!control) return nullptr;
  // Owned by the control, so a sheet goes with it; the cache forgets it then.
  if (iid == Q_TYPEID(QDesignerExtraInfoExtension))
    return new TGXExtraInfo(control, FCore, control);
  // Both sheet interfaces must be served by one object. Going through extension returns the cached
  // TGXPropertySheet or makes it; a second instance would have its own entries and changed flags.
  if (iid == Q_TYPEID(QDesignerDynamicPropertySheetExtension))
    return extension(object, Q_TYPEID(QDesignerPropertySheetExtension));
  if (iid != Q_TYPEID(QDesignerPropertySheetExtension)) return nullptr;
  // Without the flag, the manager's question would come back to this method for the same uncached
  // object and recurse without end. It is cleared right after the call so that later requests are
  // answered again.
  FAskingBase = true;
  QObject* base = extensionManager()->extension(object, iid);
  FAskingBase = false;
  // With nothing to wrap, no sheet is made.
  if (!base) return nullptr;
  return new TGXPropertySheet(control, base, control);
}

}  // namespace gx
