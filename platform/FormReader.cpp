#include "platform/FormReader.h"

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

EFormError::EFormError(const std::string& file, int line, int column, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                         message),
      FFile(file), FLine(line), FColumn(column), FMessage(message) {}

namespace {

std::map<std::string, TComponentFactory>& Registry() {
  static std::map<std::string, TComponentFactory> registry;
  return registry;
}

}  // namespace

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

struct TPos {
  int Line = 0;
  int Column = 0;
};

enum class TTokenKind { End, Ident, Integer, String, Binary, Symbol };

struct TToken {
  TTokenKind Kind = TTokenKind::End;
  std::string Text;  // identifier, digits, string bytes or binary bytes
  char Symbol = 0;
  TPos Pos;
  // A string's first byte that does not start a valid UTF-8 character; a
  // text property refuses such a string, a one-byte (char) property takes
  // any byte.
  std::optional<TPos> BadUtf8;
};

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A name, path or value of the form as a message quotes it: at most 64
// characters of it, whole UTF-8 characters, and "..." when there is more;
// the file, line and column tell the rest.
std::string Excerpt(std::string_view s) {
  constexpr std::size_t kQuotedChars = 64;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;  // continues a character
    if (chars++ == kQuotedChars) return std::string(s.substr(0, i)) + "...";
  }
  return std::string(s);
}

std::string Quoted(std::string_view s) {
  std::string quoted(1, '\'');
  quoted += Excerpt(s);
  quoted += '\'';
  return quoted;
}

std::string DescribeByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 0x21 && b < 0x7F) return std::string("character '") + c + "'";
  static const char digits[] = "0123456789ABCDEF";
  return std::string("byte 0x") + digits[b >> 4] + digits[b & 0xF];
}

class TLexer {
 public:
  TLexer(std::string_view text, const std::string& file) : FText(text), FFile(file) {
    if (FText.substr(0, 3) == "\xEF\xBB\xBF") FAt = 3;
  }

  TToken Next() {
    while (!AtEnd() && IsBlank(Peek())) Advance();
    TToken t;
    t.Pos = FPos;
    if (AtEnd()) return t;
    const char c = Peek();
    if (IsIdentStart(c)) {
      t.Kind = TTokenKind::Ident;
      while (!AtEnd() && IsIdentChar(Peek())) t.Text += Take();
    } else if (IsDigit(c) || (c == '-' && IsDigit(Peek(1)))) {
      t.Kind = TTokenKind::Integer;
      t.Text += Take();
      while (!AtEnd() && IsDigit(Peek())) t.Text += Take();
      if (!AtEnd() && IsIdentChar(Peek())) Fail(t.Pos, "malformed number");
    } else if (c == '\'') {
      t.Kind = TTokenKind::String;
      ReadString(t);
    } else if (c == '{') {
      t.Kind = TTokenKind::Binary;
      ReadBinary(t);
    } else if (c == '=' || c == ':' || c == '.' || c == ',' || c == '[' || c == ']' || c == '(' ||
               c == ')') {
      t.Kind = TTokenKind::Symbol;
      t.Symbol = Take();
    } else {
      Fail(t.Pos, "unexpected " + DescribeByte(c));
    }
    return t;
  }

 private:
  [[noreturn]] void Fail(TPos pos, const std::string& message) const {
    throw EFormError(FFile, pos.Line, pos.Column, message);
  }
  bool AtEnd() const { return FAt >= FText.size(); }
  char Peek(std::size_t ahead = 0) const {
    return FAt + ahead < FText.size() ? FText[FAt + ahead] : '\0';
  }
  // Columns count characters, so the bytes that continue a UTF-8 sequence
  // do not advance them; CR LF, LF and a lone CR each end a line.
  void Advance() {
    const char c = FText[FAt++];
    if (c == '\n' || (c == '\r' && Peek() != '\n')) {
      ++FPos.Line;
      FPos.Column = 1;
    } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++FPos.Column;
    }
  }

  char Take() {
    const char c = Peek();
    Advance();
    return c;
  }

  void ReadString(TToken& t) {
    Advance();  // the opening quote
    for (;;) {
      if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(t.Pos, "unterminated string");
      if (static_cast<unsigned char>(Peek()) >= 0x80) {
        std::size_t n = Utf8CharLength(FText.substr(FAt));
        if (n == 0) {
          if (!t.BadUtf8) t.BadUtf8 = FPos;
          n = 1;
        }
        while (n--) t.Text += Take();
        continue;
      }
      const char c = Take();
      if (c != '\'') {
        t.Text += c;
      } else if (Peek() == '\'') {
        Advance();
        t.Text += '\'';
      } else {
        return;
      }
    }
  }

  void ReadBinary(TToken& t) {
    Advance();  // the opening brace
    int high = -1;
    for (;;) {
      if (AtEnd()) Fail(t.Pos, "unterminated binary data");
      const char c = Peek();
      if (c == '}') {
        if (high >= 0) Fail(t.Pos, "binary data has an odd number of hex digits");
        Advance();
        return;
      }
      if (IsBlank(c)) {
        Advance();
        continue;
      }
      const int v = HexValue(c);
      if (v < 0) Fail(FPos, "unexpected " + DescribeByte(c) + " in binary data");
      Advance();
      if (high < 0) {
        high = v;
      } else {
        t.Text += static_cast<char>(high << 4 | v);
        high = -1;
      }
    }
  }

  std::string_view FText;
  const std::string& FFile;
  std::size_t FAt = 0;
  TPos FPos{1, 1};
};

enum class TValueKind { Integer, Ident, String, Set, List, Binary };

struct TValue {
  TValueKind Kind = TValueKind::Integer;
  TPos Pos;
  std::string Text;                                   // Integer, Ident, String, Binary
  std::vector<std::pair<std::string, TPos>> Members;  // Set
  TStrings Strings;                                   // List
  std::optional<TPos> BadUtf8;  // the first byte of a String or List that is not UTF-8
};

struct TPropertyNode {
  std::string Path;
  TPos Pos;
  TValue Value;
};

struct TObjectNode {
  std::string Name;
  std::string ClassName;
  TPos NamePos, ClassPos;
  std::vector<TPropertyNode> Properties;
  std::vector<TObjectNode> Children;
};

const char* KindName(TValueKind kind) {
  switch (kind) {
    case TValueKind::Integer: return "an integer";
    case TValueKind::Ident: return "an identifier";
    case TValueKind::String: return "a string";
    case TValueKind::Set: return "a set";
    case TValueKind::List: return "a string list";
    case TValueKind::Binary: return "binary data";
  }
  return "a value";
}

std::string Describe(const TToken& t) {
  switch (t.Kind) {
    case TTokenKind::End: return "end of file";
    case TTokenKind::Ident: return Quoted(t.Text);
    case TTokenKind::Integer: return "integer " + Excerpt(t.Text);
    case TTokenKind::String: return "a string";
    case TTokenKind::Binary: return "binary data";
    case TTokenKind::Symbol: return std::string("'") + t.Symbol + "'";
  }
  return "?";
}

class TParser {
 public:
  TParser(std::string_view text, const std::string& file)
      : FLexer(text, file), FFile(file), FToken(FLexer.Next()) {}

  TObjectNode ParseForm() {
    TObjectNode root = ParseObject(1);
    if (Peek().Kind != TTokenKind::End)
      Fail(Peek(), "expected end of file after the root object's 'end'");
    return root;
  }

 private:
  [[noreturn]] void Fail(const TToken& at, const std::string& message) const {
    throw EFormError(FFile, at.Pos.Line, at.Pos.Column, message + ", found " + Describe(at));
  }
  const TToken& Peek() const { return FToken; }
  TToken Take() {
    TToken t = std::move(FToken);
    FToken = t.Kind == TTokenKind::End ? t : FLexer.Next();
    return t;
  }
  bool IsKeyword(const char* word) const {
    return Peek().Kind == TTokenKind::Ident && Peek().Text == word;
  }
  bool IsSymbol(char symbol) const {
    return Peek().Kind == TTokenKind::Symbol && Peek().Symbol == symbol;
  }
  void ExpectSymbol(char symbol) {
    if (!IsSymbol(symbol)) Fail(Peek(), std::string("expected '") + symbol + "'");
    Take();
  }
  TToken ExpectIdent(const char* what) {
    if (Peek().Kind != TTokenKind::Ident) Fail(Peek(), std::string("expected ") + what);
    return Take();
  }

  // Properties come before child objects, as the writer of these files
  // emits them; this keeps the writes of an object together in file order.
  TObjectNode ParseObject(int depth) {
    if (!IsKeyword("object")) Fail(Peek(), "expected 'object'");
    if (depth > MaxFormNesting)
      throw EFormError(FFile, Peek().Pos.Line, Peek().Pos.Column,
                       "objects nested more than " + std::to_string(MaxFormNesting) +
                           " levels deep");
    TObjectNode node;
    Take();
    const TToken name = ExpectIdent("a component name");
    node.Name = name.Text;
    node.NamePos = name.Pos;
    ExpectSymbol(':');
    const TToken cls = ExpectIdent("a class name");
    node.ClassName = cls.Text;
    node.ClassPos = cls.Pos;
    while (Peek().Kind == TTokenKind::Ident && !IsKeyword("object") && !IsKeyword("end"))
      node.Properties.push_back(ParseProperty());
    while (IsKeyword("object")) node.Children.push_back(ParseObject(depth + 1));
    if (!IsKeyword("end")) Fail(Peek(), "expected 'object' or 'end'");
    Take();
    return node;
  }

  TPropertyNode ParseProperty() {
    TPropertyNode prop;
    prop.Pos = Peek().Pos;
    prop.Path = Take().Text;
    while (IsSymbol('.')) {
      Take();
      prop.Path += '.' + ExpectIdent("a property name").Text;
    }
    ExpectSymbol('=');
    prop.Value = ParseValue();
    return prop;
  }

  TValue ParseValue() {
    TValue v;
    const TToken t = Peek();
    v.Pos = t.Pos;
    switch (t.Kind) {
      case TTokenKind::Integer: v.Kind = TValueKind::Integer; v.Text = Take().Text; return v;
      case TTokenKind::Ident:
        // A value left out before the next object or end would otherwise
        // read that keyword as its value.
        if (IsKeyword("object") || IsKeyword("end")) break;
        v.Kind = TValueKind::Ident;
        v.Text = Take().Text;
        return v;
      case TTokenKind::String: {
        TToken s = Take();
        v.Kind = TValueKind::String;
        v.Text = std::move(s.Text);
        v.BadUtf8 = s.BadUtf8;
        return v;
      }
      case TTokenKind::Binary: v.Kind = TValueKind::Binary; v.Text = Take().Text; return v;
      case TTokenKind::Symbol:
        if (t.Symbol == '[') {
          v.Kind = TValueKind::Set;
          Take();
          if (!IsSymbol(']')) {
            for (;;) {
              const TToken m = ExpectIdent("a set member");
              v.Members.emplace_back(m.Text, m.Pos);
              if (!IsSymbol(',')) break;
              Take();
            }
          }
          ExpectSymbol(']');
          return v;
        }
        if (t.Symbol == '(') {
          v.Kind = TValueKind::List;
          Take();
          while (Peek().Kind == TTokenKind::String) {
            TToken s = Take();
            if (!v.BadUtf8) v.BadUtf8 = s.BadUtf8;
            v.Strings.push_back(std::move(s.Text));
          }
          if (!IsSymbol(')')) Fail(Peek(), "expected a string or ')'");
          Take();
          return v;
        }
        break;
      case TTokenKind::End: break;
    }
    Fail(t, "expected a value");
  }

  TLexer FLexer;
  const std::string& FFile;
  TToken FToken;  // the next token, not yet taken
};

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
  const QByteArray name = QByteArray(written).chopped(1);  // without the '&'
  if (name == type.name()) return true;
  if (type == QMetaType::fromType<std::uint16_t>())
    return name == "std::uint16_t" || name == "uint16_t" || name == "quint16";
  return false;
}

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
    if (!Target) return;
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
    return QVariant::fromValue(Event(TBoundHandler<Args...>{name, root, methodIndex}));
  }
  static std::optional<std::string> NameOf(const QVariant& event) {
    const Event f = event.value<Event>();
    if (const auto* bound = f.template target<TBoundHandler<Args...>>()) return bound->Name;
    return std::nullopt;
  }
  static std::vector<TEventParam> Params() {
    return {{QMetaType::fromType<std::remove_reference_t<Args>>(), std::is_reference_v<Args>}...};
  }
};

template <class F>
TEventBinding MakeEventBinding(const char* paramText) {
  return {QMetaType::fromType<F>(), TEventTraits<F>::Params(), paramText, &TEventTraits<F>::Bind,
          &TEventTraits<F>::NameOf};
}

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
  QPointer<QObject> Target;
  QMetaProperty Property;
  QVariant Value;
  TPos Pos;
  std::string What;  // "'Dot.Color' of TGXDotLabel", for messages
  bool OnRoot = false;
};

struct TUndo {
  QPointer<QObject> Target;
  QMetaProperty Property;
  QVariant Old;
};

class TReader {
 public:
  TReader(const std::string& file, TForm& root, const TFormReadOptions& options)
      : FFile(file), FRoot(root), FOptions(options) {}

  void Read(const TObjectNode& rootNode) {
    try {
      FNames[rootNode.Name] = &FRoot;
      FBuilt.push_back({&rootNode, &FRoot});
      for (const TObjectNode& child : rootNode.Children) Create(child, &FRoot);
      for (const TBuilt& b : FBuilt)
        for (const TPropertyNode& p : b.Node->Properties) Convert(b, p);
      ForEachNewControl([](TControl& c) { c.BeginLoading(); });
      for (const TPendingWrite& w : FValues) Write(w);
      for (const TPendingWrite& w : FLinks) Write(w);
      ForEachNewControl([](TControl& c) { c.EndLoading(); });
      ShowNewWidgets();
    } catch (...) {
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
    for (const QPointer<QObject>& obj : FCreated)
      if (auto* control = qobject_cast<TControl*>(obj.data())) f(*control);
  }

  // Qt shows the children of a widget when the widget is shown, but not
  // children added to a widget already on screen. Components are visible
  // unless the form says otherwise, so do what showing would have done.
  void ShowNewWidgets() {
    for (const QPointer<QObject>& obj : FCreated) {
      auto* widget = qobject_cast<QWidget*>(obj.data());
      if (widget && widget->isHidden() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        widget->show();
    }
  }

  void Create(const TObjectNode& node, QObject* enclosing) {
    if (FNames.count(node.Name))
      Fail(node.NamePos, "duplicate component name " + Quoted(node.Name));
    const auto found = Registry().find(node.ClassName);
    if (found == Registry().end()) Fail(node.ClassPos, "unknown class " + Quoted(node.ClassName));
    QWidget* parent = enclosing->isWidgetType() ? static_cast<QWidget*>(enclosing) : &FRoot;
    QObject* obj = nullptr;
    try {
      obj = found->second(&FRoot, parent);
    } catch (const std::exception& e) {
      Fail(node.ClassPos, "cannot create " + Excerpt(node.ClassName) + ": " + e.what());
    }
    if (!obj) Fail(node.ClassPos, "cannot create " + Excerpt(node.ClassName));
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
    FBuilt.push_back({&node, obj});
    for (const TObjectNode& child : node.Children) Create(child, obj);
  }

  // Follows the path through the getters of the nested objects, which
  // creates the style objects that are created on first use.
  std::pair<QObject*, QMetaProperty> Resolve(const TBuilt& b, const TPropertyNode& p) {
    const std::string cls = Excerpt(b.Node->ClassName);
    QObject* obj = b.Object;
    std::string_view rest = p.Path;
    for (;;) {
      const std::size_t dot = rest.find('.');
      const std::string name(rest.substr(0, dot));
      const QMetaObject* mo = obj->metaObject();
      const int index = mo->indexOfProperty(name.c_str());
      if (index < FirstPublishedProperty(obj))
        Fail(p.Pos, "unknown property " + Quoted(p.Path) + " of " + cls);
      const QMetaProperty prop = mo->property(index);
      if (dot == std::string_view::npos) return {obj, prop};
      const std::string prefix = p.Path.substr(0, p.Path.size() - rest.size() + dot);
      if (!(prop.metaType().flags() & QMetaType::PointerToQObject))
        Fail(p.Pos, "unknown property " + Quoted(p.Path) + " of " + cls + " (" + Quoted(prefix) +
                        " has no properties)");
      QObject* next = nullptr;
      try {
        next = prop.read(obj).value<QObject*>();
      } catch (const std::exception& e) {
        Fail(p.Pos, "cannot read " + Quoted(prefix) + " of " + cls + ": " + e.what());
      }
      if (!next) Fail(p.Pos, "property " + Quoted(prefix) + " of " + cls + " holds no object");
      obj = next;
      rest.remove_prefix(dot + 1);
    }
  }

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
      if (!FOptions.BindEvents) return;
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
      const auto found = FNames.find(v.Text);
      if (found == FNames.end()) Fail(v.Pos, "unknown component " + Quoted(v.Text));
      const QMetaObject* wanted = type.metaObject();
      if (wanted && !found->second->metaObject()->inherits(wanted))
        Fail(v.Pos, "component " + Quoted(v.Text) + " (" + ClassNameOf(found->second) +
                        ") is not a " + ClassNameOf(*wanted) + " for property " + w.What);
      w.Value = QVariant::fromValue(found->second);
      if (!w.Value.convert(type)) Fail(v.Pos, "cannot refer to " + Quoted(v.Text) + " from " + w.What);
      FLinks.push_back(std::move(w));
      return;
    }

    if (prop.isFlagType()) {
      if (v.Kind != TValueKind::Set) wrongKind("a set");
      const QMetaEnum e = prop.enumerator();
      long long bits = 0;
      for (const auto& [key, pos] : v.Members) {
        bool ok = false;
        const int value = e.keyToValue(key.c_str(), &ok);
        if (!ok)
          Fail(pos, "unknown member " + Quoted(key) + " of " + e.name() + " for property " + w.What);
        bits |= value;
      }
      w.Value = Cast(QVariant(bits), type, w);
    } else if (prop.isEnumType()) {
      if (v.Kind != TValueKind::Ident) wrongKind("an identifier");
      const QMetaEnum e = prop.enumerator();
      bool ok = false;
      const int value = e.keyToValue(v.Text.c_str(), &ok);
      if (!ok)
        Fail(v.Pos, "unknown value " + Quoted(v.Text) + " of " + e.name() + " for property " + w.What);
      w.Value = Cast(QVariant(static_cast<long long>(value)), type, w);
    } else if (const TIntegerRange* range = IntegerRange(type)) {
      long long value = 0;
      if (v.Kind == TValueKind::Integer) {
        const char* first = v.Text.data();
        const char* last = first + v.Text.size();
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || end != last || value < range->Min || value > range->Max)
          Fail(v.Pos, "integer " + Excerpt(v.Text) + " out of range for property " + w.What);
      } else if (v.Kind == TValueKind::Ident) {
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
      w.Value = QVariant(QString::fromUtf8(v.Text.data(), static_cast<qsizetype>(v.Text.size())));
    } else if (type.id() == QMetaType::Char || type.id() == QMetaType::SChar ||
               type.id() == QMetaType::UChar) {
      if (v.Kind != TValueKind::String) wrongKind("a one-byte string");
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
      if (w.OnRoot) FUndo.push_back({w.Target, w.Property, w.Property.read(w.Target)});
      written = w.Property.write(w.Target, w.Value);
    } catch (const std::exception& e) {
      reason = std::string(": ") + e.what();
    } catch (...) {
      reason = ": unknown exception";
    }
    if (!written) Fail(w.Pos, "cannot set property " + w.What + reason);
  }

  const std::string& FFile;
  TForm& FRoot;
  const TFormReadOptions& FOptions;
  std::map<std::string, QObject*> FNames;
  std::vector<TBuilt> FBuilt;  // in file order, the root first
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
  const TObjectNode tree = TParser(text, fileName).ParseForm();
  TReader(fileName, root, options).Read(tree);
}

void ReadFormFile(const std::string& path, TForm& root, const TFormReadOptions& options) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly))
    throw EFormError(path, 0, 0, "cannot open the form file: " + file.errorString().toStdString());
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw EFormError(path, 0, 0, "cannot read the form file: " + file.errorString().toStdString());
  ReadFormText(bytes.toStdString(), path, root, options);
}

std::optional<std::string> BoundHandlerName(const QVariant& event) {
  if (const TEventBinding* binding = FindEventBinding(event.metaType()))
    return binding->NameOf(event);
  return std::nullopt;
}

}  // namespace gx
