// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Types.h"

#include <array>
#include <cstdlib>
#include <limits>
#include <utility>

namespace gx {

// Converts colours, keeps the process-wide system colour table, and supplies rounding division,
// rectangle growth and UTF-8 checking. ColorToRGB sends a system colour to GetSysColor, which
// reads a table filled from ClassicSysColor at first use; SetSysColor and ResetSysColors change
// that same table, without a lock. The other functions keep no state. A QColor is turned into its
// RGB form before its channels are read, and its alpha is dropped.
TColorArg::TColorArg(const QColor& c) {
  const QColor rgb = c.toRgb();
  FValue = RGB(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
               static_cast<std::uint8_t>(rgb.blue()));
}

namespace {

std::array<TColor, 256> DefaultSysColors() {
  std::array<TColor, 256> t{};
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = ClassicSysColor(static_cast<std::uint8_t>(i));
  return t;
}

std::array<TColor, 256>& SysColors() {
  // Built on the first call, so code running during static initialisation also finds it filled.
  // Its 256 entries cover every 8-bit index, hence no range check in the accessors.
  static std::array<TColor, 256> table = DefaultSysColors();
  return table;
}

constexpr std::pair<std::string_view, TColor> kColorNames[] = {
    {"clBlack", clBlack},     {"clMaroon", clMaroon},       {"clGreen", clGreen},
    {"clOlive", clOlive},     {"clNavy", clNavy},           {"clPurple", clPurple},
    {"clTeal", clTeal},       {"clGray", clGray},           {"clSilver", clSilver},
    {"clRed", clRed},         {"clLime", clLime},           {"clYellow", clYellow},
    {"clBlue", clBlue},       {"clFuchsia", clFuchsia},     {"clAqua", clAqua},
    {"clWhite", clWhite},     {"clWindow", clWindow},       {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow}, {"clBtnHighlight", clBtnHighlight},
};

}  // namespace

TColor ClassicSysColor(std::uint8_t index) {
  switch (index) {
    case 5: return RGB(255, 255, 255);   // window
    case 15: return RGB(240, 240, 240);  // button face
    case 16: return RGB(160, 160, 160);  // button shadow
    case 20: return RGB(255, 255, 255);  // button highlight
    default: return RGB(0, 0, 0);        // window text (8), and the rest
  }
}

TColor GetSysColor(std::uint8_t index) { return SysColors()[index]; }
// The mask clears the top byte, so an entry can never itself be a system colour and one lookup
// always ends the resolution.
void SetSysColor(std::uint8_t index, TColor rgb) { SysColors()[index] = rgb & 0xFFFFFF; }
void ResetSysColors() { SysColors() = DefaultSysColors(); }

TColor ColorToRGB(TColor c) {
  if (IsSystemColor(c)) return GetSysColor(static_cast<std::uint8_t>(c & 0xFF));
  return c;
}

std::optional<TColor> IdentToColor(std::string_view ident) {
  return ValueOfName(kColorNames, ident);
}

// Compares unresolved values: clWindow and clWhite may both show as white, yet each gives its own
// name.
std::optional<std::string> ColorToIdent(TColor c) { return NameOfValue(kColorNames, c); }

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  // With |c| below 2^30 the remainder is too, so doubling it below stays within 32 bits.
  if (product > -(1 << 30) && product < (1 << 30) && c > -(1 << 30) && c < (1 << 30)) {
    // Small operands, the common case in colour ramps: 32-bit division is
    // several times cheaper than 64-bit division.
    const auto p32 = static_cast<std::int32_t>(product);
    std::int32_t q = p32 / c;
    const std::int32_t r = p32 % c;
    // Division truncates towards zero, so a remainder of at least half moves q one away from it: 7
    // / 2 goes from 3 to 4, -7 / 2 from -3 to -4. A zero remainder never passes, as c is not 0.
    if (2 * std::abs(r) >= std::abs(c)) q += ((p32 < 0) != (c < 0)) ? -1 : 1;
    return q;
  }
  // |product| < 2^62 and |c| >= 1, so these cannot overflow.
  std::int64_t q = product / c;
  const std::int64_t r = product % c;
  if (r != 0) {
    const std::uint64_t twice = 2 * static_cast<std::uint64_t>(std::llabs(r));
    if (twice >= static_cast<std::uint64_t>(std::llabs(static_cast<std::int64_t>(c))))
      q += ((product < 0) != (c < 0)) ? -1 : 1;
  }
  // INT32_MIN * -1 / 1 is 2^31 and ends here. Since -1 is also a genuine quotient, the result
  // alone does not tell a caller that the call failed.
  if (q > std::numeric_limits<std::int32_t>::max() || q < std::numeric_limits<std::int32_t>::min())
    return -1;
  return static_cast<std::int32_t>(q);
}

void InflateRect(TRect& r, int dx, int dy) {
  // Negative amounts shrink, and nothing stops the edges crossing: 10..20 with dx -6 becomes
  // 16..14.
  r.Left = WrapSub(r.Left, dx);
  r.Top = WrapSub(r.Top, dy);
  r.Right = WrapAdd(r.Right, dx);
  r.Bottom = WrapAdd(r.Bottom, dy);
}

std::size_t Utf8CharLength(std::string_view s) {
  if (s.empty()) return 0;
  const auto at = [&](std::size_t i) {
    // Past the end this reads 0, which is no continuation byte, so a truncated character fails
    // without separate length checks.
    return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u;
  };
  const unsigned b0 = at(0);
  if (b0 < 0x80) return 1;
  const auto cont = [&](std::size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
    return at(i) >= lo && at(i) <= hi;
  };
  if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
  if (b0 == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  // Must precede the general E1 to EF test, which would accept surrogates: ED A0 80 (U+D800) fails
  // here because A0 is above 9F.
  if (b0 == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  if (b0 >= 0xE1 && b0 <= 0xEF) return cont(1) && cont(2) ? 3 : 0;
  if (b0 == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (b0 >= 0xF1 && b0 <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if (b0 == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  // Left over are stray continuation bytes, C0 and C1, and F5 upwards.
  return 0;
}

}  // namespace gx
