// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Value types of the platform: colours, rectangles, integer helpers and the
// platform enumerations shared by the controls.
#include <GXControls/gxplatform_export.h>
#include <QColor>
#include <QObject>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace gx {

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours carry 0xFF in the top byte and an index into the system
// colour table in the low byte.
constexpr TColor SystemColor(std::uint8_t index) {
  return static_cast<TColor>(0xFF000000u | index);
}
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clBtnHighlight = SystemColor(20);

constexpr bool IsSystemColor(TColor c) { return (static_cast<std::uint32_t>(c) >> 24) == 0xFF; }

// The fixed system colour table: what a system colour is where no palette
// is at hand (a control paints with its palette's, platform/Theme.h). It
// starts with the designed values, ClassicSysColor.
GXPLATFORM_EXPORT TColor ClassicSysColor(std::uint8_t index);
GXPLATFORM_EXPORT TColor GetSysColor(std::uint8_t index);
GXPLATFORM_EXPORT void SetSysColor(std::uint8_t index, TColor rgb);
GXPLATFORM_EXPORT void ResetSysColors();

GXPLATFORM_EXPORT TColor ColorToRGB(TColor c);
constexpr TColor(RGB)(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}
constexpr std::uint8_t(GetRValue)(TColor c) { return static_cast<std::uint32_t>(c) & 0xFF; }
constexpr std::uint8_t(GetGValue)(TColor c) { return (static_cast<std::uint32_t>(c) >> 8) & 0xFF; }
constexpr std::uint8_t(GetBValue)(TColor c) { return (static_cast<std::uint32_t>(c) >> 16) & 0xFF; }

// What a colour setter takes: a TColor (a stored form's value, clRed,
// RGB(255, 0, 0), a system colour), a QColor or a Qt::GlobalColor
// (Qt::red), each meaning exactly that colour. Other integer types do not
// compile: a QRgb (0xAARRGGBB, unsigned) read as a TColor would be another
// colour, or a system colour.
class GXPLATFORM_EXPORT TColorArg {
 public:
  constexpr TColorArg(TColor c) : FValue(c) {}
  TColorArg(const QColor& c);
  TColorArg(Qt::GlobalColor c) : TColorArg(QColor(c)) {}
  TColorArg(unsigned int) = delete;
  TColorArg(long) = delete;
  TColorArg(unsigned long) = delete;
  TColorArg(long long) = delete;
  TColorArg(unsigned long long) = delete;
  TColorArg(bool) = delete;
  TColorArg(double) = delete;
  constexpr operator TColor() const { return FValue; }

 private:
  TColor FValue;
};

// A table of the names stored forms write for values (colours, charsets,
// cursors), read either way; the first entry of a value gives its name.
template <class T, std::size_t N>
std::optional<T> ValueOfName(const std::pair<std::string_view, T> (&table)[N],
                             std::string_view name) {
  for (const auto& [n, value] : table)
    if (n == name) return value;
  return std::nullopt;
}
template <class T, std::size_t N>
std::optional<std::string> NameOfValue(const std::pair<std::string_view, T> (&table)[N], T value) {
  for (const auto& [n, v] : table)
    if (v == value) return std::string(n);
  return std::nullopt;
}

// Names of colours as stored forms write them ("clSilver", "clBtnFace").
GXPLATFORM_EXPORT std::optional<TColor> IdentToColor(std::string_view ident);
GXPLATFORM_EXPORT std::optional<std::string> ColorToIdent(TColor c);

// The length of the valid UTF-8 character at the start of `s` (shortest
// form, no surrogate, at most U+10FFFF), or 0 when there is none.
GXPLATFORM_EXPORT std::size_t Utf8CharLength(std::string_view s);

// 32-bit two's complement arithmetic without signed overflow.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// Truncating division that cannot trap: INT32_MIN div -1 wraps to INT32_MIN.
constexpr std::int32_t WrapDiv(std::int32_t a, std::int32_t b) {
  if (b == -1) return WrapSub(0, a);
  return a / b;
}

// A * B / C with a 64-bit product, rounded half away from zero; -1 when C is 0
// or the result does not fit in 32 bits.
GXPLATFORM_EXPORT std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

struct GXPLATFORM_EXPORT TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct GXPLATFORM_EXPORT TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int l, int t, int r, int b) { return TRect{l, t, r, b}; }

// Positions and rectangles in 64 bits, for arithmetic that must not overflow.
using I64 = std::int64_t;

struct GXPLATFORM_EXPORT TRect64 {
  I64 Left = 0;
  I64 Top = 0;
  I64 Right = 0;
  I64 Bottom = 0;
  constexpr I64 Width() const { return Right - Left; }
  constexpr I64 Height() const { return Bottom - Top; }
  constexpr void Offset(I64 dx, I64 dy) {
    Left += dx;
    Right += dx;
    Top += dy;
    Bottom += dy;
  }
  friend bool operator==(const TRect64&, const TRect64&) = default;
};

struct GXPLATFORM_EXPORT TPoint64 {
  I64 X = 0;
  I64 Y = 0;
  friend bool operator==(const TPoint64&, const TPoint64&) = default;
};

constexpr TRect64 ToRect64(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// Moves Left and Top by -dx, -dy and Right and Bottom by +dx, +dy (wrapping).
GXPLATFORM_EXPORT void InflateRect(TRect& r, int dx, int dy);

namespace Plat {
Q_NAMESPACE_EXPORT(GXPLATFORM_EXPORT)

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TBevelCut)

enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };
Q_ENUM_NS(TTextLayout)

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
Q_ENUM_NS(TMouseButton)

enum TOperation : std::uint8_t { opInsert, opRemove };
Q_ENUM_NS(TOperation)

// Where a control places itself on its parent: against an edge (full width
// or height), filling what the others leave, or where its bounds say.
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

// The parent's edges a control keeps its distance to when the parent resizes.
enum TAnchorKind : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)
}  // namespace Plat

using Plat::TAlign;
using Plat::TAlignment;
using Plat::TAnchorKind;
using Plat::TAnchors;
using Plat::TBevelCut;
using Plat::TFontStyle;
using Plat::TFontStyles;
using Plat::TMouseButton;
using Plat::TOperation;
using Plat::TTextLayout;
using enum Plat::TBevelCut;
using enum Plat::TTextLayout;
using enum Plat::TAlignment;
using enum Plat::TAlign;
using enum Plat::TAnchorKind;
using enum Plat::TFontStyle;
using enum Plat::TMouseButton;
using enum Plat::TOperation;

}  // namespace gx
