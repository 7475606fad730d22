// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXEditRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace gx {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// What a Backspace may leave that is no number at all. "." is left of ".5"
// (what "+" makes of "-.5"): no number either, so "0" too. "-" and "-." stay:
// a sign being typed.
bool IsEmptyNumeral(const std::string& t) {
  return t.empty() || t == "0" || t == "-0" || t == "0." || t == "-0." || t == ".";
}

I64 FloorDiv(I64 a, I64 b) {
  const I64 q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int ClampToInt(I64 v) {
  return static_cast<int>(
      std::clamp<I64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::size_t LastCharLength(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t start = text.size() - 1;
  while (start > 0 && text.size() - start < 4 &&
         IsContinuation(static_cast<unsigned char>(text[start])))
    --start;
  const std::string_view tail = text.substr(start);
  return Utf8CharLength(tail) == tail.size() ? tail.size() : 0;
}

void RemoveLastChar(std::string& text) {
  if (text.empty()) return;
  text.resize(text.size() - std::max<std::size_t>(1, LastCharLength(text)));
}

bool AppendUtf8(std::string& text, std::uint32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
  const auto put = [&text](std::uint32_t byte) { text.push_back(static_cast<char>(byte)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return true;
}

bool ApplyEditKey(std::string& text, unsigned char key, bool numeral) {
  if (!numeral) {
    if (key == kBackspace) {
      if (text.empty()) return false;
      RemoveLastChar(text);
      return true;
    }
    if (key < 32 || key > 126) return false;
    text.push_back(static_cast<char>(key));
    return true;
  }
  switch (key) {
    case kBackspace: {
      const bool wasZero = text == "0";
      RemoveLastChar(text);
      if (IsEmptyNumeral(text)) text.assign(1, '0');
      return !wasZero;
    }
    case '+':
      if (text.empty() || text == "0" || text[0] != '-') return false;
      text.erase(0, 1);
      // "-" and "-." lose their sign to no number at all: that is "0", as
      // a Backspace that leaves no number gives "0".
      if (text.empty() || text == ".") text.assign(1, '0');
      return true;
    case '-':
      if (text.empty() || text == "0" || text[0] == '-') return false;
      text.insert(text.begin(), '-');
      return true;
    case '.':
      if (text.find('.') != std::string::npos) return false;
      text.push_back('.');
      return true;
    default:
      if (key < '0' || key > '9') return false;
      if (text == "0") {
        if (key == '0') return false;
        text.assign(1, static_cast<char>(key));
      } else {
        text.push_back(static_cast<char>(key));
      }
      return true;
  }
}

bool ApplyNumeralKeyAt(std::string& text, std::size_t& from, std::size_t to, unsigned char key) {
  to = std::min(to, text.size());
  from = std::min(from, to);
  std::string t = text;
  std::size_t caret = from;
  switch (key) {
    case kBackspace:
    case kDelete:
      if (from != to) {
        t.erase(from, to - from);
      } else if (key == kBackspace) {
        if (from == 0) return false;
        t.erase(from - 1, 1);
        caret = from - 1;
      } else {
        if (from >= t.size()) return false;
        t.erase(from, 1);
      }
      if (IsEmptyNumeral(t)) {
        t.assign(1, '0');
        caret = 1;
      }
      break;
    case '+':
    case '-': {
      if (!ApplyEditKey(t, key, true)) return false;
      // The sign comes or goes in front: the caret keeps its digit.
      const bool grew = t.size() > text.size();
      caret = grew ? from + 1 : (from > 0 ? from - 1 : 0);
      caret = std::min(caret, t.size());
      break;
    }
    default:
      if (key != '.' && (key < '0' || key > '9')) return false;
      t.replace(from, to - from, 1, static_cast<char>(key));
      caret = from + 1;
      break;
  }
  // A sign only in front, one ".", digits otherwise.
  const std::size_t sign = !t.empty() && t[0] == '-' ? 1 : 0;
  if (std::count(t.begin(), t.end(), '.') > 1) return false;
  for (std::size_t i = sign; i < t.size(); ++i)
    if (t[i] != '.' && (t[i] < '0' || t[i] > '9')) return false;
  // No leading zeros, as a digit takes the place of a lone "0".
  while (t.size() > sign + 1 && t[sign] == '0' && t[sign + 1] >= '0' && t[sign + 1] <= '9') {
    t.erase(sign, 1);
    if (caret > sign) --caret;
  }
  if (t.empty()) {
    t.assign(1, '0');
    caret = 1;
  }
  if (t == text) return false;
  text = std::move(t);
  from = std::min(caret, text.size());
  return true;
}

std::string_view FirstLine(std::string_view pasted) {
  for (std::size_t i = 0; i < pasted.size(); ++i) {
    const std::string_view rest = pasted.substr(i);
    if (rest[0] == '\n' || rest[0] == '\r' || rest.starts_with("\xC2\x85") ||
        rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9"))
      return pasted.substr(0, i);
  }
  return pasted;
}

namespace {

// Digits-only typing of a long paste, key by key as ApplyEditKey types, in
// time linear in the keys: inserting a sign at the front or searching the
// whole text for a "." on every key made a long paste take quadratic time.
// The keys look only at the text's first character, whether it holds a ".",
// and whether it is "" or "0"; so the text is kept as a sign put on its
// front, what is left of the text it started from (FBody from FHead on, of
// which a "+" takes leading "-" away), the keys appended to it, and how many
// "." these hold.
class TNumeralTyping {
 public:
  explicit TNumeralTyping(std::string&& text)
      : FBody(std::move(text)),
        FPoints(static_cast<std::size_t>(std::count(FBody.begin(), FBody.end(), '.'))) {}

  void Type(unsigned char key) {
    switch (key) {
      case '+':
        if (Empty() || IsZero() || Front() != '-') return;
        // Only a "-" goes, never a "."; the count of points stays.
        if (FMinus)
          FMinus = false;
        else
          ++FHead;
        if (Empty() || (Length() == 1 && Front() == '.')) Assign('0');
        return;
      case '-':
        if (Empty() || IsZero() || Front() == '-') return;
        FMinus = true;
        return;
      case '.':
        if (FPoints > 0) return;
        FBody.push_back('.');
        ++FPoints;
        return;
      default:
        if (key < '0' || key > '9') return;
        if (!IsZero())
          FBody.push_back(static_cast<char>(key));
        else if (key != '0')
          Assign(static_cast<char>(key));
        return;
    }
  }

  std::string Text() && {
    if (FHead > 0) FBody.erase(0, FHead);
    if (FMinus) FBody.insert(FBody.begin(), '-');
    return std::move(FBody);
  }

 private:
  std::size_t Length() const { return (FMinus ? 1 : 0) + FBody.size() - FHead; }
  bool Empty() const { return Length() == 0; }
  char Front() const { return FMinus ? '-' : FBody[FHead]; }
  bool IsZero() const { return !FMinus && FBody.size() - FHead == 1 && FBody[FHead] == '0'; }
  void Assign(char c) {
    FMinus = false;
    FBody.assign(1, c);
    FHead = 0;
    FPoints = c == '.' ? 1 : 0;
  }

  bool FMinus = false;
  std::string FBody;
  std::size_t FHead = 0;
  std::size_t FPoints = 0;
};

}  // namespace

bool ApplyPastedText(std::string& text, std::string_view pasted, bool numeral) {
  std::string_view line = FirstLine(pasted);
  const std::string before = text;
  char sign = 0;
  if (numeral && !line.empty() && (line[0] == '-' || line[0] == '+')) {
    sign = line[0];
    line.remove_prefix(1);
  }
  if (numeral) {
    // Only printable ASCII types anything here; every byte of a longer or
    // broken character is 0x80 or above.
    TNumeralTyping typing(std::move(text));
    for (const char c : line) {
      const auto b = static_cast<unsigned char>(c);
      if (b >= 32 && b < 127) typing.Type(b);
    }
    text = std::move(typing).Text();
  } else {
    while (!line.empty()) {
      const std::size_t n = Utf8CharLength(line);
      const auto b = static_cast<unsigned char>(line[0]);
      if (n == 1) {
        if (b >= 32 && b < 127) ApplyEditKey(text, b, numeral);
      } else if (n > 1) {
        text.append(line.substr(0, n));
      }
      line.remove_prefix(std::max<std::size_t>(n, 1));
    }
  }
  if (sign) ApplyEditKey(text, static_cast<unsigned char>(sign), numeral);
  return text != before;
}

std::string NumeralText(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return "0";
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes a "-" but no "+"; one "+" before the digits is a sign.
  if (text[0] == '+') {
    text.remove_prefix(1);
    if (text.empty() || text[0] == '+' || text[0] == '-') return "0";
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return "0";
  return FloatToStr(value);
}

std::string FloatToStr(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  // d.dddddddddddddde±x: the 15 significant digits, rounded once.
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const bool negative = sci[0] == '-';
  const std::size_t e = sci.find('e');
  std::string digits;
  for (const char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
    if (c != '.') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = 0;
  std::string_view exp = sci.substr(e + 1);
  if (exp[0] == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);

  std::string out;
  if (negative) out.push_back('-');
  const std::size_t n = digits.size();
  if (exponent >= 15 || exponent < -4) {
    out.push_back(digits[0]);
    if (n > 1) out.append(1, '.').append(digits, 1);
    out.push_back('E');
    out.append(std::to_string(exponent));
  } else if (exponent >= 0) {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    out.append(digits, 0, whole);
    if (whole > n) out.append(whole - n, '0');
    if (n > whole) out.append(1, '.').append(digits, whole);
  } else {
    out.append("0.");
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits);
  }
  return out;
}

TDotSpan VisibleMaskDots(I64 x, I64 pitch, I64 count, I64 clipLeft, I64 clipRight) {
  const I64 d = MaskDotSize(pitch);
  if (pitch <= 0 || d <= 0 || count <= 0 || clipLeft >= clipRight) return {};
  // Dot i covers [x + i * pitch, x + i * pitch + d): it shows when its right
  // end passes clipLeft and its left end comes before clipRight.
  const I64 first = std::max<I64>(0, FloorDiv(clipLeft - d - x, pitch) + 1);
  const I64 last = std::min(count, -FloorDiv(x - clipRight, pitch));
  return first < last ? TDotSpan{first, last} : TDotSpan{};
}

I64 MaskRowWidth(I64 pitch, std::size_t count) {
  constexpr I64 kLimit = I64{1} << 62;
  const I64 n = static_cast<I64>(std::min<std::size_t>(count, static_cast<std::size_t>(kLimit)));
  if (pitch == 0 || n == 0) return 0;
  if (n > kLimit / (pitch < 0 ? -pitch : pitch)) return pitch < 0 ? -kLimit : kLimit;
  return pitch * n;
}

TPoint CaretPosition(TPoint64 origin, I64 textWidth) {
  return {ClampToInt(origin.X + textWidth + 2), ClampToInt(origin.Y)};
}

}  // namespace gx
