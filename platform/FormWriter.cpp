// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "FormWriter.h"

#include "Canvas_p.h"
#include "Controls.h"
#include "FormReader.h"
#include "PropertyPath.h"

#include <QFile>
#include <QMetaEnum>
#include <QMetaProperty>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

namespace gx {

// Turns a form and its components into the text ReadFormText takes, in memory or as a file. Write
// first walks the whole tree to check names and nesting and fill FNames, then walks it again to
// emit text; references are looked up in that map, so they may point to a component written later.
// WriteObject recurses over child objects, WriteProperties over properties and owned sub-objects,
// and Literal spells a single value. A value that has no spelling throws EFormWriteError, and no
// partial text is returned. A property qualifies here if Qt marks it stored and its name starts
// with an ASCII capital.
bool IsStoredFormProperty(const QMetaProperty& property) {
  const char first = property.name()[0];
  return property.isStored() && first >= 'A' && first <= 'Z';
}

namespace {

constexpr int kIndent = 2;
// Counted in hex digits, two to a byte, so a full line holds 32 bytes; keep it even or a byte is
// split across lines.
constexpr std::size_t kHexPerLine = 64;

// A name as the reader takes it: a letter or underscore, then letters,
// digits and underscores, and not one of the two keywords.
bool IsIdent(std::string_view text) {
  const auto letter = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  if (text.empty() || !letter(text[0]) || text == "object" || text == "end") return false;
  return std::all_of(text.begin(), text.end(),
                     [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// Inner quotes are doubled, so it's becomes 'it''s'; other bytes pass through unchanged. `what`
// only names the value in the error.
std::string Quoted(std::string_view text, const std::string& what) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\r' || c == '\n')
      throw EFormWriteError("cannot store " + what + ": a string holds a line break");
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

// Good for one Write: FOut is moved out and FNames stays filled, so a second call would meet its
// own names as duplicates.
class TWriter {
 public:
  explicit TWriter(TForm& root) : FRoot(root) {}
  // FRoot is written first; its components follow from its children.

  std::string Write(const std::string& rootName) {
    if (!IsIdent(rootName))
      throw EFormWriteError("cannot store the form as '" + rootName + "': it is not a name");
    const std::string rootClass = ClassNameOf(&FRoot);
    if (!IsIdent(rootClass))
      throw EFormWriteError("cannot store the form: its class '" + rootClass + "' is not a name");
    FRootName = rootName;
    // The root goes in before its components, so that a component with the same name collides with
    // it in CheckComponents.
    FNames.emplace(rootName, &FRoot);
    CheckComponents(FRoot, 1);
    WriteObject(FRoot, rootName, 0);
    return std::move(FOut);
  }

 private:
  void Line(int depth, const std::string& text) {
    FOut.append(static_cast<std::size_t>(depth * kIndent), ' ');
    FOut += text;
    FOut += '\n';
  }

  // Children failing this test are passed over without an error, along with everything below them.
  // CheckComponents and WriteObject must both use it, so that the objects checked are exactly the
  // objects written.
  static bool IsComponent(const QObject* obj) {
    return obj && !obj->objectName().isEmpty() && IsComponentClassRegistered(ClassNameOf(obj));
  }

  // The reader refuses a name that is not one, a name given twice (the
  // root's included) and objects nested too deep, so such a form is not
  // written at all: renaming a component would lose code that finds it by
  // name. `level` is that of obj, the root's being 1.
  void CheckComponents(QObject& obj, int level) {
    for (QObject* child : obj.children()) {
      if (!IsComponent(child)) continue;
      const std::string name = child->objectName().toStdString();
      const std::string what = "cannot store component '" + name + "'";
      if (!IsIdent(name)) throw EFormWriteError(what + ": it is not a name");
      if (!IsIdent(ClassNameOf(child)))
        throw EFormWriteError(what + ": its class '" + ClassNameOf(child) + "' is not a name");
      // `level` belongs to the parent, so the child would sit one deeper: a parent at 63 may still
      // have components, one at 64 may not.
      if (level >= MaxFormNesting)
        throw EFormWriteError(what + ": objects nest at most " + std::to_string(MaxFormNesting) +
                              " levels deep");
      // emplace leaves an existing entry alone and returns it, which lets the message tell a clash
      // with the root from one between components.
      const auto [at, added] = FNames.emplace(name, child);
      if (!added)
        throw EFormWriteError(what + (at->second == &FRoot
                                          ? ": the form itself is written under that name"
                                          : ": another component has that name"));
      CheckComponents(*child, level + 1);
    }
  }

  // A reference reads back only to a component written with the form.
  std::string ReferenceName(QObject& target, const std::string& path, QObject& component) const {
    // Compared by address, because the root is written under the name given to Write, whatever its
    // objectName is.
    if (&target == &FRoot) return FRootName;
    const std::string name = target.objectName().toStdString();
    const auto found = FNames.find(name);
    // Name and address must both match; otherwise an object outside the form that shares a
    // component's name would be stored as a reference to that component.
    if (found == FNames.end() || found->second != &target)
      throw EFormWriteError("cannot store '" + path + "' of " +
                            component.objectName().toStdString() + ": '" + name +
                            "' is not a component of the form");
    return name;
  }

  void WriteObject(QObject& obj, const std::string& name, int depth) {
    Line(depth, "object " + name + ": " + ClassNameOf(&obj));
    WriteProperties(obj, "", depth + 1, obj);
    for (QObject* child : obj.children())
      if (IsComponent(child)) WriteObject(*child, child->objectName().toStdString(), depth + 1);
    Line(depth, "end");
  }

  // Values left out because of the object's state: a client size that was not set, and a font
  // taken from the parent.
  bool Skipped(QObject& obj, std::string_view name) const {
    if (auto* form = qobject_cast<TForm*>(&obj)) {
      if (name == "ClientWidth") return !form->ClientWidthSet();
      if (name == "ClientHeight") return !form->ClientHeightSet();
    }
    if (auto* control = qobject_cast<TControl*>(&obj))
      if (name == "Font") return control->ParentFont();
    return false;
  }

  // Sub-objects are flattened into dotted paths: the prefix "Font." puts its properties on lines
  // of the same depth as the owner's. `component` stays the enclosing component throughout, for
  // use in error messages.
  void WriteProperties(QObject& obj, const std::string& prefix, int depth, QObject& component) {
    const QMetaObject* mo = obj.metaObject();
    for (int i = FirstPublishedProperty(&obj); i < mo->propertyCount(); ++i) {
      const QMetaProperty prop = mo->property(i);
      const std::string name = prop.name();
      if (!prop.isWritable() || !IsStoredFormProperty(prop) || Skipped(obj, name)) continue;
      const std::string path = prefix + name;
      const QVariant value = prop.read(&obj);
      const QMetaType type = prop.metaType();

      // Recognised by type name so that handlers of every signature match. A handler without a
      // bound method name has no text form and is left out.
      if (QByteArrayView(type.name()).startsWith("std::function<")) {
        if (const auto handler = BoundHandlerName(value)) Line(depth, path + " = " + *handler);
        continue;
      }
      // Holds just a name, so it is checked for form but not looked up in FNames.
      if (type == QMetaType::fromType<TComponentName>()) {
        const std::string target = value.value<TComponentName>().Name;
        if (target.empty()) continue;
        if (!IsIdent(target))
          throw EFormWriteError("cannot store '" + path + "' of " +
                                component.objectName().toStdString() + ": '" + target +
                                "' is not a name");
        Line(depth, path + " = " + target);
        continue;
      }
      // A null pointer is left out, the root or a component becomes a reference, and any other
      // object is expanded in place.
      if (type.flags() & QMetaType::PointerToQObject) {
        QObject* target = value.value<QObject*>();
        if (!target) continue;
        if (IsComponent(target) || target == &FRoot)
          Line(depth, path + " = " + ReferenceName(*target, path, component));
        else
          WriteProperties(*target, path + ".", depth, component);
        continue;
      }
      const std::string literal = Literal(prop, value, name, path, component, depth + 1);
      // Defaults are compared as text, so a "Default." entry must be spelled as Literal spells it,
      // such as True for a Bool. The key is the bare property name, without the path prefix.
      const int info = mo->indexOfClassInfo(("Default." + name).c_str());
      if (info >= 0 && literal == mo->classInfo(info).value()) continue;
      Line(depth, path + " = " + literal);
    }
  }

  // `inner` is the depth of the lines a list or binary value continues on.
  std::string Literal(const QMetaProperty& prop, const QVariant& value, const std::string& name,
                      const std::string& path, QObject& component, int inner) const {
    const std::string what = "'" + path + "' of " + component.objectName().toStdString();
    const QMetaType type = prop.metaType();
    // Must come before the enum test, since Qt reports flag types as enum types too. Keys "A|B"
    // become [A, B], and no keys give [].
    if (prop.isFlagType()) {
      std::string keys = prop.enumerator().valueToKeys(value.toInt()).toStdString();
      std::string out = "[";
      for (char c : keys) out += c == '|' ? std::string(", ") : std::string(1, c);
      return out + "]";
    }
    if (prop.isEnumType()) {
      const char* key = prop.enumerator().valueToKey(value.toInt());
      if (!key) throw EFormWriteError("cannot store " + what + ": no name for its value");
      return key;
    }
    // These types are settled before the integer conversion below, which would also accept them: a
    // Bool would come out as 1 and the string "12" as a bare number.
    switch (type.id()) {
      case QMetaType::Bool: return value.toBool() ? "True" : "False";
      case QMetaType::QString: {
        const QByteArray utf8 = value.toString().toUtf8();
        return Quoted(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                      what);
      }
      case QMetaType::Char:
      case QMetaType::SChar:
      case QMetaType::UChar: {
        const char c = static_cast<char>(value.toInt());
        return Quoted(std::string_view(&c, 1), what);
      }
      case QMetaType::QByteArray: return Binary(value.toByteArray(), inner);
      default: break;
    }
    if (type == QMetaType::fromType<std::string>()) return Quoted(value.value<std::string>(), what);
    if (type == QMetaType::fromType<TStrings>()) return List(value.value<TStrings>(), what, inner);
    bool isInteger = false;
    const qlonglong n = value.toLongLong(&isInteger);
    if (!isInteger)
      throw EFormWriteError("cannot store " + what + ": a value of type " + type.name());
    // The type is a plain integer by now, so the property name decides which constants apply; a
    // value without a constant falls through to its number.
    if (IsColorPropertyName(name))
      if (const auto ident = ColorToIdent(static_cast<TColor>(n))) return *ident;
    if (name == "Charset")
      if (const auto ident = CharsetToIdent(static_cast<int>(n))) return *ident;
    if (name == "Cursor" || name == "DragCursor")
      if (const auto ident = CursorToIdent(static_cast<int>(n))) return *ident;
    return std::to_string(n);
  }

  static void NewLine(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(depth * kIndent), ' ');
  }

  // Each string gets its own line and the closing bracket follows the last one directly; an empty
  // list gives ().
  static std::string List(const TStrings& lines, const std::string& what, int inner) {
    std::string out = "(";
    for (const std::string& line : lines) {
      NewLine(out, inner);
      out += Quoted(line, what);
    }
    return out + ")";
  }

  static std::string Binary(const QByteArray& bytes, int inner) {
    if (bytes.isEmpty()) return "{}";
    const std::string hex = bytes.toHex().toUpper().toStdString();
    std::string out = "{";
    // 40 bytes make 80 digits, written as lines of 64 and 16; append stops at the end of `hex`, so
    // the short last line needs no special case.
    for (std::size_t i = 0; i < hex.size(); i += kHexPerLine) {
      NewLine(out, inner);
      out.append(hex, i, kHexPerLine);
    }
    return out + "}";
  }

  TForm& FRoot;
  std::string FRootName;
  // Every object written, by the name it is written under.
  std::map<std::string, const QObject*> FNames;
  std::string FOut;
};

}  // namespace

std::string WriteFormText(TForm& root, const std::string& rootName) {
  return TWriter(root).Write(rootName);
}

void WriteFormFile(const std::string& path, TForm& root, const std::string& rootName) {
  // The text is complete before the file is opened, because opening truncates it: a form that
  // cannot be stored leaves an existing file as it was.
  const std::string text = WriteFormText(root, rootName);
  QFile file(QString::fromStdString(path));
  // Opened without the Text flag, so line ends stay a single '\n' on every platform. A short write
  // counts as a failure too.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
    throw EFormWriteError("cannot write " + path + ": " + file.errorString().toStdString());
}

}  // namespace gx
