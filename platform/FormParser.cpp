// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "FormParser.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gx {

// A name, path or value of the form as a message quotes it: at most 64
// characters of it, whole UTF-8 characters, and "..." when there is more;
// the file, line and column tell the rest.
std::string Excerpt(std::string_view s) {
  constexpr std::size_t kQuotedChars = 64;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;  // continues a character
    // The cut falls at the first byte of the 65th character, so everything before it is whole; a
    // text of exactly 64 characters comes back unchanged, without dots.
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

namespace {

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

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Gives 0 to 15, or -1 for a character that is no hex digit; ReadBinary relies on the negative
// result to refuse the byte.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Printable ASCII is shown as itself and other bytes, the blank included, as two hex digits: a
// lone 0xC3 reads "byte 0xC3". The unsigned copy keeps b >> 4 within 0 to 15 when char is signed.
std::string DescribeByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 0x21 && b < 0x7F) return std::string("character '") + c + "'";
  static const char digits[] = "0123456789ABCDEF";
  return std::string("byte 0x") + digits[b >> 4] + digits[b & 0xF];
}

// Cuts the text into tokens, one for each call of Next. It holds a view of the text and a
// reference to the file name, so both must outlive it. Past the byte order mark, FAt (bytes) and
// FPos (line and column) move together in Advance; moving one alone would put messages at the
// wrong place.
class TLexer {
 public:
  TLexer(std::string_view text, const std::string& file) : FText(text), FFile(file) {
    if (FText.substr(0, 3) == "\xEF\xBB\xBF") FAt = 3;
  }

  TToken Next() {
    while (!AtEnd() && IsBlank(Peek())) Advance();
    TToken t;
    t.Pos = FPos;
    // A fresh token already has the kind End, so at the end of the text each further call gives
    // another End token at the same position.
    if (AtEnd()) return t;
    const char c = Peek();
    if (IsIdentStart(c)) {
      t.Kind = TTokenKind::Ident;
      while (!AtEnd() && IsIdentChar(Peek())) t.Text += Take();
    } else if (IsDigit(c) || (c == '-' && IsDigit(Peek(1)))) {
      t.Kind = TTokenKind::Integer;
      // The first character is taken unseen because it may be the minus sign. The digits stay text
      // here; whether they fit is decided against the property's type later.
      t.Text += Take();
      while (!AtEnd() && IsDigit(Peek())) t.Text += Take();
      // A number that runs into a letter or underscore, such as 12px, is refused here instead of
      // being split into the tokens 12 and px.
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
  // Past the end this gives a NUL, so looking ahead needs no bounds check; AtEnd tells a real NUL
  // byte from the end.
  char Peek(std::size_t ahead = 0) const {
    return FAt + ahead < FText.size() ? FText[FAt + ahead] : '\0';
  }
  // Columns count characters, so the bytes that continue a UTF-8 sequence
  // do not advance them; CR LF, LF and a lone CR each end a line.
  void Advance() {
    const char c = FText[FAt++];
    // FAt has already moved on, so Peek sees the byte after c. At the CR of a CR LF neither branch
    // applies, and the line is counted once, at the LF.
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

  // Collects the bytes up to the closing quote, with a doubled quote standing for one: 'it''s'
  // gives it's. A string cannot run over a line end, and that error is reported at its opening
  // quote.
  void ReadString(TToken& t) {
    Advance();  // the opening quote
    for (;;) {
      if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(t.Pos, "unterminated string");
      if (static_cast<unsigned char>(Peek()) >= 0x80) {
        std::size_t n = Utf8CharLength(FText.substr(FAt));
        // A length of 0 means that no valid character starts here. The one byte is taken as it is
        // and reading goes on with the next; the position is noted before Take moves it, and for
        // the first such byte alone.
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

  // Puts pairs of hex digits together into bytes, high half first; blanks and line ends may stand
  // anywhere, even inside a pair. {} gives no bytes, and an odd number of digits is an error.
  void ReadBinary(TToken& t) {
    Advance();  // the opening brace
    // The first half of a pair while it waits for the second, or -1 between pairs.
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
        // The shift binds tighter than the or: digits 4 and 1 give 4 x 16 + 1 = 65, the byte 0x41.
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

// A recursive descent parser that decides everything by one token of lookahead. An unexpected
// token throws at its position, so a caller gets a complete tree or none.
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
  // Hands out the lookahead token and reads the one after it, so a lexical error in the following
  // token is thrown from here. End is put back, which keeps Peek valid at the end of the text.
  TToken Take() {
    TToken t = std::move(FToken);
    FToken = t.Kind == TTokenKind::End ? t : FLexer.Next();
    return t;
  }
  // Keywords reach the parser as plain identifiers and are compared with case, so "End" is not the
  // keyword "end".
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
    // The root is at depth 1, so MaxFormNesting levels are still accepted. The check comes before
    // the recursion and bounds the call stack, whatever the text holds.
    if (depth > MaxFormNesting)
      throw EFormError(
          FFile, Peek().Pos.Line, Peek().Pos.Column,
          "objects nested more than " + std::to_string(MaxFormNesting) + " levels deep");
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
    // A property written after a child object also ends here, since the loop over properties is
    // already over.
    if (!IsKeyword("end")) Fail(Peek(), "expected 'object' or 'end'");
    Take();
    return node;
  }

  // The caller has seen an identifier, so the first Take needs no check. The path is joined again
  // from its tokens, which drops blanks around the dots.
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
      case TTokenKind::Integer:
        v.Kind = TValueKind::Integer;
        v.Text = Take().Text;
        return v;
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
      case TTokenKind::Binary:
        v.Kind = TValueKind::Binary;
        v.Text = Take().Text;
        return v;
      case TTokenKind::Symbol:
        if (t.Symbol == '[') {
          v.Kind = TValueKind::Set;
          Take();
          // [] is the empty set. After a comma a member must follow, so [a,] is refused; a member
          // named twice is kept twice.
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
          // The strings of a list follow each other without commas; a comma stops this loop and
          // fails below.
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
    // The keywords, a stray symbol and the end of the text arrive here. None of them has been
    // taken, so the message points at the token itself.
    Fail(t, "expected a value");
  }

  // Must stay declared before FToken: members are initialised in this order, and FToken's first
  // value comes from FLexer.Next().
  TLexer FLexer;
  const std::string& FFile;
  TToken FToken;  // the next token, not yet taken
};

}  // namespace

// The tree owns copies of its strings, so text and file need to live no longer than this call.
TObjectNode ParseFormText(std::string_view text, const std::string& file) {
  return TParser(text, file).ParseForm();
}

}  // namespace gx
