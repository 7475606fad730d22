// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "FormReader.h"

#include "Canvas_p.h"
#include "Controls_p.h"
#include "FormParser.h"
#include "PropertyPath.h"

#include <QByteArray>
#include <QFile>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace gx {

// Turns the text of a stored form into live components under an existing root form. The text is
// parsed to a tree first; TReader then creates the objects through the registered factories,
// converts each value to the type of its property, and only then writes, plain values before
// component references and event handlers. A failure on the way puts back the root's old values,
// deletes the created objects and is thrown on. Events go through a table of known signatures,
// which finds a matching method of the root and wraps it in a callable that remembers the method's
// name, for BoundHandlerName to read back.
EFormError::EFormError(const std::string& file, int line, int column, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                         message),
      FFile(file),
      FLine(line),
      FColumn(column),
      FMessage(message) {}

namespace {

// The map is built at its first use, so a class registered from a static initialiser of another
// source file finds it ready whatever the order of initialisation.
std::map<std::string, TComponentFactory>& Registry() {
  static std::map<std::string, TComponentFactory> registry;
  return registry;
}

}  // namespace

// A second registration of a name replaces the first, and an empty factory removes the name.
void RegisterComponentClass(const std::string& className, TComponentFactory factory) {
  if (factory)
    Registry()[className] = std::move(factory);
  else
    Registry().erase(className);
}

bool IsComponentClassRegistered(const std::string& className) {
  return Registry().count(className) != 0;
}

namespace {

// A handler is a method of the root whose parameters are exactly those of
// the event; it is called through the meta-object system so that any class
// with Q_OBJECT can provide handlers without further registration.
struct TEventParam {
  QMetaType Type;
  // A parameter the handler may change (char& Key): Qt has no meta type for
  // a reference, so it is matched by the name moc keeps, "char&".
  bool ByRef;
};

// The names moc may keep for the type of a parameter passed by reference:
// Qt's own name, and the spellings of the fixed-width type a key code is.
bool SameRefType(const QByteArray& written, QMetaType type) {
  // The last character is cut off whatever it is, so the caller checks for the '&' first. Qt's own
  // name for the 16-bit type is "ushort", which is why the typedef spellings are listed apart.
  const QByteArray name = QByteArray(written).chopped(1);  // without the '&'
  if (name == type.name()) return true;
  if (type == QMetaType::fromType<std::uint16_t>())
    return name == "std::uint16_t" || name == "uint16_t" || name == "quint16";
  return false;
}

// One event signature with its C++ types erased: Bind and NameOf point to the functions of the
// matching TEventTraits, so that code which knows just a QMetaType can use them. ParamText serves
// the error message.
struct TEventBinding {
  QMetaType Type;
  std::vector<TEventParam> Params;
  const char* ParamText;
  QVariant (*Bind)(QObject* root, int methodIndex, const std::string& name);
  std::optional<std::string> (*NameOf)(const QVariant& event);
};

// The callable behind a bound event: it keeps the method's name, so that a
// form writer can store the event as it was read.
template <class... Args>
struct TBoundHandler {
  std::string Name;
  QPointer<QObject> Target;
  int MethodIndex = -1;
  void operator()(Args... args) const {
    // The form may be gone while the event's owner lives on; the pointer is then null and the
    // event does nothing.
    if (!Target) return;
    // Qt's calling convention: slot 0 is for the return value, null here to drop it, then the
    // address of each argument. For a reference parameter this is the address of the caller's own
    // variable, so a handler's change to char& Key reaches the caller.
    void* argv[] = {nullptr, const_cast<void*>(static_cast<const void*>(&args))...};
    QMetaObject::metacall(Target.data(), QMetaObject::InvokeMetaMethod, MethodIndex, argv);
  }
};

template <class F>
struct TEventTraits;

template <class... Args>
struct TEventTraits<std::function<void(Args...)>> {
  using Event = std::function<void(Args...)>;
  static QVariant Bind(QObject* root, int methodIndex, const std::string& name) {
    // The variant must hold exactly the std::function type of the property, not the handler
    // struct, for the property to accept it.
    return QVariant::fromValue(Event(TBoundHandler<Args...>{name, root, methodIndex}));
  }
  static std::optional<std::string> NameOf(const QVariant& event) {
    const Event f = event.value<Event>();
    // The target is found only when the function holds a handler of this very signature. An empty
    // event, or one set from code with a lambda, gives no name.
    if (const auto* bound = f.template target<TBoundHandler<Args...>>()) return bound->Name;
    return std::nullopt;
  }
  static std::vector<TEventParam> Params() {
    // The reference is stripped for the meta type and remembered in the flag: char& becomes char
    // with ByRef true.
    return {{QMetaType::fromType<std::remove_reference_t<Args>>(), std::is_reference_v<Args>}...};
  }
};

template <class F>
TEventBinding MakeEventBinding(const char* paramText) {
  return {QMetaType::fromType<F>(), TEventTraits<F>::Params(), paramText, &TEventTraits<F>::Bind,
          &TEventTraits<F>::NameOf};
}

// Looks the type up in a table built at the first call. An event signature without an entry here
// gives null, and Convert then refuses to bind it.
const TEventBinding* FindEventBinding(QMetaType type) {
  static const std::vector<TEventBinding> bindings = {
      MakeEventBinding<TNotifyEvent>("TObject*"),
      MakeEventBinding<TMouseEvent>("TObject*, TMouseButton, TShiftState, int, int"),
      MakeEventBinding<TMouseMoveEvent>("TObject*, TShiftState, int, int"),
      MakeEventBinding<TKeyPressEvent>("TObject*, char&"),
      MakeEventBinding<TKeyEvent>("TObject*, std::uint16_t&, TShiftState"),
  };
  for (const TEventBinding& b : bindings)
    if (b.Type == type) return &b;
  return nullptr;
}

// Searches from the last method to the first. Qt numbers the methods of base classes first, so a
// handler in a derived class is found before one of the same name and parameters in its base.
// Gives -1 when none fits.
int FindHandler(const QMetaObject* mo, const std::string& name, const TEventBinding& binding) {
  for (int i = mo->methodCount() - 1; i >= 0; --i) {
    const QMetaMethod m = mo->method(i);
    if (m.methodType() != QMetaMethod::Slot && m.methodType() != QMetaMethod::Method) continue;
    if (m.name().toStdString() != name) continue;
    if (m.parameterCount() != static_cast<int>(binding.Params.size())) continue;
    bool same = true;
    for (int p = 0; p < m.parameterCount() && same; ++p) {
      const TEventParam& want = binding.Params[static_cast<std::size_t>(p)];
      const QByteArray written = m.parameterTypes().at(p);
      // Parameters by value are compared as types, so the spelling in the handler's declaration
      // does not matter; for references the written text is all there is to compare.
      same = want.ByRef ? written.endsWith('&') && SameRefType(written, want.Type)
                        : m.parameterMetaType(p) == want.Type;
    }
    if (same) return i;
  }
  return -1;
}

struct TIntegerRange {
  int TypeId;
  long long Min;
  long long Max;
};

// The limits each integer property accepts, both ends included: UShort takes 65535 but not 65536.
// The ULongLong entry stops at the long long maximum because Convert carries the value in a long
// long.
constexpr TIntegerRange kIntegerTypes[] = {
    {QMetaType::Int, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
    {QMetaType::UInt, 0, std::numeric_limits<unsigned>::max()},
    {QMetaType::Short, std::numeric_limits<short>::min(), std::numeric_limits<short>::max()},
    {QMetaType::UShort, 0, std::numeric_limits<unsigned short>::max()},
    {QMetaType::Long, std::numeric_limits<long>::min(), std::numeric_limits<long>::max()},
    {QMetaType::ULong, 0, std::numeric_limits<long long>::max()},
    {QMetaType::LongLong, std::numeric_limits<long long>::min(),
     std::numeric_limits<long long>::max()},
    {QMetaType::ULongLong, 0, std::numeric_limits<long long>::max()},
};

const TIntegerRange* IntegerRange(QMetaType type) {
  for (const TIntegerRange& r : kIntegerTypes)
    if (r.TypeId == type.id()) return &r;
  return nullptr;
}

// A value converted to the property's type, waiting to be written.
struct TPendingWrite {
  // Goes null if a setter run earlier deletes the object; Write checks for that.
  QPointer<QObject> Target;
  QMetaProperty Property;
  QVariant Value;
  TPos Pos;
  std::string What;  // "'Dot.Color' of TGXDotLabel", for messages
  // Set by the form object the line belongs to, not by Target, so it also holds for a nested
  // object of the root.
  bool OnRoot = false;
};

// The value a property of the root had just before a write. Created objects need no such record,
// as a failed read deletes them.
struct TUndo {
  QPointer<QObject> Target;
  QMetaProperty Property;
  QVariant Old;
};

// Serves one reading. It keeps references to its arguments and pointers into the tree, so all of
// them must outlive it.
class TReader {
 public:
  TReader(const std::string& file, TForm& root, const TFormReadOptions& options)
      : FFile(file), FRoot(root), FOptions(options) {}

  void Read(const TObjectNode& rootNode) {
    try {
      // The root exists already, so its class name is not looked up; its name is entered so that
      // references can point to it and no component can take it.
      FNames[rootNode.Name] = &FRoot;
      FBuilt.push_back({&rootNode, &FRoot});
      for (const TObjectNode& child : rootNode.Children) Create(child, &FRoot);
      for (const TBuilt& b : FBuilt)
        for (const TPropertyNode& p : b.Node->Properties) Convert(b, p);
      // Comes after all conversions and before the first write, so that every new control is in
      // its loading state when its setters run. The root is not in FCreated and is left out.
      ForEachNewControl([](TControl& c) { c.BeginLoading(); });
      for (const TPendingWrite& w : FValues) Write(w);
      for (const TPendingWrite& w : FLinks) Write(w);
      // Collected as QPointers, so a control that is deleted meanwhile shows as null and not as a
      // dangling pointer.
      std::vector<QPointer<TControl>> loaded;
      ForEachNewControl([&loaded](TControl& c) { loaded.emplace_back(&c); });
      TControlPrivate::EndLoading(loaded);
      ShowNewWidgets();
    } catch (...) {
      // Undoes the work before the same exception goes on to the caller.
      RollBack();
      throw;
    }
  }

 private:
  struct TBuilt {
    const TObjectNode* Node;
    QObject* Object;
  };

  [[noreturn]] void Fail(TPos pos, const std::string& message) const {
    throw EFormError(FFile, pos.Line, pos.Column, message);
  }

  void RollBack() {
    // Newest first, so a property written twice ends at its oldest value: with 10 overwritten by
    // 20 and then 30, the records are 10 and 20, and writing 20 and then 10 restores 10.
    for (auto it = FUndo.rbegin(); it != FUndo.rend(); ++it) {
      if (!it->Target) continue;
      try {
        it->Property.write(it->Target, it->Old);
      } catch (...) {
        // The value was read from this very property a moment ago; a setter
        // that refuses it now has nothing better to be told.
      }
    }
    // Later objects may be children of earlier ones: delete from the back so
    // that no object is deleted twice.
    for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) delete it->data();
  }

  template <class F>
  void ForEachNewControl(F f) {
    // An object deleted since its creation is null here; the cast gives null for it, as for an
    // object that is no control, and both are skipped.
    for (const QPointer<QObject>& obj : FCreated)
      if (auto* control = qobject_cast<TControl*>(obj.data())) f(*control);
  }

  // Qt shows the children of a widget when the widget is shown, but not
  // children added to a widget already on screen. Components are visible
  // unless the form says otherwise, so do what showing would have done.
  void ShowNewWidgets() {
    for (const QPointer<QObject>& obj : FCreated) {
      auto* widget = qobject_cast<QWidget*>(obj.data());
      // The attribute is set once show or hide was called on purpose, so a widget that was hidden
      // that way stays hidden.
      if (widget && widget->isHidden() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        widget->show();
    }
  }

  // Creates a node's object and then its children, so a parent comes before its children in
  // FCreated and FBuilt. Names form one flat space over the whole form: a name used at any other
  // level is a duplicate.
  void Create(const TObjectNode& node, QObject* enclosing) {
    if (FNames.count(node.Name))
      Fail(node.NamePos, "duplicate component name " + Quoted(node.Name));
    const auto found = Registry().find(node.ClassName);
    if (found == Registry().end()) Fail(node.ClassPos, "unknown class " + Quoted(node.ClassName));
    // A widget cannot have a plain object as its parent, so what is nested in a component that is
    // no widget gets the root form instead.
    QWidget* parent = enclosing->isWidgetType() ? static_cast<QWidget*>(enclosing) : &FRoot;
    QObject* obj = nullptr;
    try {
      obj = found->second(&FRoot, parent);
    } catch (const std::exception& e) {
      // Gives the factory's error a place in the file. An exception not derived from
      // std::exception passes as it is and still causes the rollback in Read.
      Fail(node.ClassPos, "cannot create " + Excerpt(node.ClassName) + ": " + e.what());
    }
    if (!obj) Fail(node.ClassPos, "cannot create " + Excerpt(node.ClassName));
    // Recorded before the steps that follow, so that RollBack finds the object if one of them
    // throws.
    FCreated.emplace_back(obj);
    // A factory that leaves its object without a parent would leak it.
    if (!obj->parent()) {
      if (obj->isWidgetType())
        static_cast<QWidget*>(obj)->setParent(parent);
      else
        obj->setParent(&FRoot);
    }
    obj->setObjectName(QString::fromStdString(node.Name));
    FNames[node.Name] = obj;
    // The address stays good because the tree is not changed while it is read.
    FBuilt.push_back({&node, obj});
    for (const TObjectNode& child : node.Children) Create(child, obj);
  }

  // Follows the path through the getters of the nested objects, which
  // creates the style objects that are created on first use.
  std::pair<QObject*, QMetaProperty> Resolve(const TBuilt& b, const TPropertyNode& p) {
    const std::string cls = Excerpt(b.Node->ClassName);
    const TPropertyPath target = ResolvePropertyPath(b.Object, p.Path);
    // Each failure throws, so no case runs into the next, and past the switch the object and the
    // property are valid.
    switch (target.Failure) {
      case TPropertyPath::None: break;
      case TPropertyPath::Unknown: Fail(p.Pos, "unknown property " + Quoted(p.Path) + " of " + cls);
      case TPropertyPath::NotAnObject:
        Fail(p.Pos, "unknown property " + Quoted(p.Path) + " of " + cls + " (" +
                        Quoted(target.Prefix) + " has no properties)");
      case TPropertyPath::ReadFailed:
        Fail(p.Pos, "cannot read " + Quoted(target.Prefix) + " of " + cls + ": " + target.Reason);
      case TPropertyPath::NoObject:
        Fail(p.Pos, "property " + Quoted(target.Prefix) + " of " + cls + " holds no object");
    }
    return {target.Object, target.Property};
  }

  // Checks and converts one value and queues it without writing it, so a bad value late in the
  // file is found before any setter has run. The type of the property picks the branch and the
  // kind of the value must suit it; the order of the tests matters, as one type can pass several.
  void Convert(const TBuilt& b, const TPropertyNode& p) {
    const auto [target, prop] = Resolve(b, p);
    TPendingWrite w;
    w.Target = target;
    w.Property = prop;
    w.Pos = p.Value.Pos;
    w.What = Quoted(p.Path) + " of " + Excerpt(b.Node->ClassName);
    w.OnRoot = b.Object == &FRoot;
    if (!prop.isWritable()) Fail(p.Pos, "property " + w.What + " is read-only");

    const TValue& v = p.Value;
    const QMetaType type = prop.metaType();
    const auto wrongKind = [&](const char* wanted) {
      Fail(v.Pos, "property " + w.What + " takes " + wanted + ", not " + KindName(v.Kind));
    };
    // Text is UTF-8: a string that is not is refused at its first bad byte.
    const auto checkUtf8 = [&] {
      if (v.BadUtf8) Fail(*v.BadUtf8, "invalid UTF-8 in a string for property " + w.What);
    };

    if (const TEventBinding* event = FindEventBinding(type)) {
      if (v.Kind != TValueKind::Ident) wrongKind("a method name");
      // With binding off, the line is checked for its form and dropped; the method need not exist.
      if (!FOptions.BindEvents) return;
      // Handlers are looked for in the root, also for the events of its components.
      const int method = FindHandler(FRoot.metaObject(), v.Text, *event);
      if (method < 0)
        Fail(v.Pos, "no method " + Excerpt(v.Text) + "(" + event->ParamText + ") in " +
                        ClassNameOf(&FRoot) + " for event " + w.What);
      w.Value = event->Bind(&FRoot, method, v.Text);
      FLinks.push_back(std::move(w));
      return;
    }
    // Callbacks of other signatures are events too; they are checked for
    // form so that a file stays valid whether or not events are bound.
    if (QByteArrayView(type.name()).startsWith("std::function<")) {
      if (v.Kind != TValueKind::Ident) wrongKind("a method name");
      if (FOptions.BindEvents)
        Fail(v.Pos,
             std::string("cannot bind ") + type.name() + " events (property " + w.What + ")");
      return;
    }
    // A name kept as it is (a control's Action): nothing to look up.
    if (type == QMetaType::fromType<TComponentName>()) {
      if (v.Kind != TValueKind::Ident) wrongKind("a component name");
      w.Value = QVariant::fromValue(TComponentName{v.Text});
      FValues.push_back(std::move(w));
      return;
    }
    if (type.flags() & QMetaType::PointerToQObject) {
      if (v.Kind != TValueKind::Ident) wrongKind("a component name");
      // Every object has been created by now, so a name that comes later in the file is found too.
      const auto found = FNames.find(v.Text);
      if (found == FNames.end()) Fail(v.Pos, "unknown component " + Quoted(v.Text));
      const QMetaObject* wanted = type.metaObject();
      // The type may come without a meta object; the conversion below then decides alone.
      if (wanted && !found->second->metaObject()->inherits(wanted))
        Fail(v.Pos, "component " + Quoted(v.Text) + " (" + ClassNameOf(found->second) +
                        ") is not a " + ClassNameOf(*wanted) + " for property " + w.What);
      // The variant holds a plain QObject* at first; the conversion turns it into the exact
      // pointer type of the property.
      w.Value = QVariant::fromValue(found->second);
      if (!w.Value.convert(type))
        Fail(v.Pos, "cannot refer to " + Quoted(v.Text) + " from " + w.What);
      FLinks.push_back(std::move(w));
      return;
    }

    // Must come before the enum test, because isEnumType is true for flag types as well.
    if (prop.isFlagType()) {
      if (v.Kind != TValueKind::Set) wrongKind("a set");
      const QMetaEnum e = prop.enumerator();
      long long bits = 0;
      // The empty set gives 0, members worth 1 and 4 give 5, and a member named twice changes
      // nothing.
      for (const auto& [key, pos] : v.Members) {
        bool ok = false;
        const int value = e.keyToValue(key.c_str(), &ok);
        if (!ok)
          Fail(pos,
               "unknown member " + Quoted(key) + " of " + e.name() + " for property " + w.What);
        bits |= value;
      }
      w.Value = Cast(QVariant(bits), type, w);
    } else if (prop.isEnumType()) {
      if (v.Kind != TValueKind::Ident) wrongKind("an identifier");
      const QMetaEnum e = prop.enumerator();
      bool ok = false;
      const int value = e.keyToValue(v.Text.c_str(), &ok);
      if (!ok)
        Fail(v.Pos,
             "unknown value " + Quoted(v.Text) + " of " + e.name() + " for property " + w.What);
      w.Value = Cast(QVariant(static_cast<long long>(value)), type, w);
    } else if (const TIntegerRange* range = IntegerRange(type)) {
      long long value = 0;
      if (v.Kind == TValueKind::Integer) {
        const char* first = v.Text.data();
        const char* last = first + v.Text.size();
        const auto [end, ec] = std::from_chars(first, last, value);
        // from_chars reports digits beyond 64 bits through ec; the range of the property's type is
        // tested after that. For a UShort, 70000 parses well and fails the second test.
        if (ec != std::errc() || end != last || value < range->Min || value > range->Max)
          Fail(v.Pos, "integer " + Excerpt(v.Text) + " out of range for property " + w.What);
      } else if (v.Kind == TValueKind::Ident) {
        // The type int does not tell a colour from a charset or a cursor, so each integer property
        // takes the names of all three, and the first table that knows the name wins.
        // DEFAULT_CHARSET gives 1 unless it is also a colour name.
        if (const auto color = IdentToColor(v.Text))
          value = *color;
        else if (const auto charset = IdentToCharset(v.Text))
          value = *charset;
        else if (const auto cursor = IdentToCursor(v.Text))
          value = *cursor;
        else
          Fail(v.Pos, "unknown identifier " + Quoted(v.Text) + " for integer property " + w.What);
        if (value < range->Min || value > range->Max)
          Fail(v.Pos, Quoted(v.Text) + " out of range for property " + w.What);
      } else {
        wrongKind("an integer");
      }
      w.Value = Cast(QVariant(value), type, w);
    } else if (type.id() == QMetaType::Bool) {
      if (v.Kind != TValueKind::Ident) wrongKind("True or False");
      // The spelling counts: "true" is refused.
      if (v.Text != "True" && v.Text != "False")
        Fail(v.Pos, "property " + w.What + " takes True or False, not " + Quoted(v.Text));
      w.Value = QVariant(v.Text == "True");
    } else if (type == QMetaType::fromType<std::string>()) {
      if (v.Kind != TValueKind::String) wrongKind("a string");
      checkUtf8();
      w.Value = QVariant::fromValue(v.Text);
    } else if (type.id() == QMetaType::QString) {
      if (v.Kind != TValueKind::String) wrongKind("a string");
      checkUtf8();
      // The length is passed along, so a NUL byte inside the text does not end it early.
      w.Value = QVariant(QString::fromUtf8(v.Text.data(), static_cast<qsizetype>(v.Text.size())));
    } else if (type.id() == QMetaType::Char || type.id() == QMetaType::SChar ||
               type.id() == QMetaType::UChar) {
      if (v.Kind != TValueKind::String) wrongKind("a one-byte string");
      // Bytes are counted, not characters: a letter that UTF-8 stores in two bytes is refused.
      if (v.Text.size() != 1)
        Fail(v.Pos, "property " + w.What + " takes a one-byte string, not " +
                        std::to_string(v.Text.size()) + " bytes");
      w.Value = Cast(QVariant::fromValue(v.Text[0]), type, w);
    } else if (type.id() == QMetaType::QByteArray) {
      if (v.Kind != TValueKind::Binary) wrongKind("binary data");
      w.Value = QVariant(QByteArray(v.Text.data(), static_cast<qsizetype>(v.Text.size())));
    } else if (type == QMetaType::fromType<TStrings>()) {
      if (v.Kind != TValueKind::List) wrongKind("a string list");
      checkUtf8();
      w.Value = QVariant::fromValue(v.Strings);
    } else {
      Fail(p.Pos, std::string("property ") + w.What + " has a type the reader cannot set (" +
                      prop.typeName() + ")");
    }
    FValues.push_back(std::move(w));
  }

  // Converts its own copy to the exact type of the property, so a value that cannot be converted
  // fails here, with its position, and not during the writes.
  QVariant Cast(QVariant value, QMetaType type, const TPendingWrite& w) const {
    if (!value.convert(type)) Fail(w.Pos, "cannot convert the value of property " + w.What);
    return value;
  }

  void Write(const TPendingWrite& w) {
    if (!w.Target)
      Fail(w.Pos, "the object behind property " + w.What + " was deleted while reading");
    bool written = false;
    std::string reason;
    try {
      // The old value is saved before the write, so a setter that throws after changing something
      // is undone as well. Reading it may throw too, which is why it stands inside the try.
      if (w.OnRoot) FUndo.push_back({w.Target, w.Property, w.Property.read(w.Target)});
      written = w.Property.write(w.Target, w.Value);
    } catch (const std::exception& e) {
      reason = std::string(": ") + e.what();
    } catch (...) {
      reason = ": unknown exception";
    }
    // Also reached without an exception, when the property reports that it did not take the value;
    // the message then has no reason.
    if (!written) Fail(w.Pos, "cannot set property " + w.What + reason);
  }

  const std::string& FFile;
  TForm& FRoot;
  const TFormReadOptions& FOptions;
  std::map<std::string, QObject*> FNames;
  std::vector<TBuilt> FBuilt;  // in file order, the root first
  // QPointers, because deleting a parent deletes its children: their entries turn null, and
  // deleting null does nothing.
  std::vector<QPointer<QObject>> FCreated;
  std::vector<TPendingWrite> FValues;
  // Component references and event handlers: written after every value,
  // references because they may point forward, handlers so that none runs
  // while the form is half read.
  std::vector<TPendingWrite> FLinks;
  std::vector<TUndo> FUndo;
};

}  // namespace

void ReadFormText(const std::string& text, const std::string& fileName, TForm& root,
                  const TFormReadOptions& options) {
  // The whole text is parsed before the reader exists, so a syntax error leaves the root
  // untouched. The tree is a local because the reader points into it.
  const TObjectNode tree = ParseFormText(text, fileName);
  TReader(fileName, root, options).Read(tree);
}

void ReadFormFile(const std::string& path, TForm& root, const TFormReadOptions& options) {
  QFile file(QString::fromStdString(path));
  // Opened without the Text flag, so line ends arrive as stored and the lexer counts them itself.
  // Line and column 0 mark errors that belong to no place in the text.
  if (!file.open(QIODevice::ReadOnly))
    throw EFormError(path, 0, 0, "cannot open the form file: " + file.errorString().toStdString());
  const QByteArray bytes = file.readAll();
  // readAll gives what it got before an error, so without this check a form cut short would go to
  // the parser.
  if (file.error() != QFileDevice::NoError)
    throw EFormError(path, 0, 0, "cannot read the form file: " + file.errorString().toStdString());
  ReadFormText(bytes.toStdString(), path, root, options);
}

// Gives nothing for a variant that holds no known event type, and for an event that was not bound
// by name.
std::optional<std::string> BoundHandlerName(const QVariant& event) {
  if (const TEventBinding* binding = FindEventBinding(event.metaType()))
    return binding->NameOf(event);
  return std::nullopt;
}

}  // namespace gx
