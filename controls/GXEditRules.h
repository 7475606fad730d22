// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The edit box's rules as pure functions over its text and numbers: what a
// typed byte does, with and without digits-only entry; the last UTF-8
// character; number text read and written with "." whatever the locale; and
// where mask dots and the caret go.
#include "../platform/Types.h"
#include "GXTextLayout.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gx {

inline constexpr unsigned char kBackspace = 8;

// Applies one typed byte to `text`: printable ASCII is appended, Backspace
// takes the last character, everything else changes nothing. With `numeral`
// the text stays a signed decimal number with at most one ".": "+" and "-"
// set the sign, digits replace a lone "0", and a Backspace that leaves no
// number ("", "0", "-0", "0.", "-0.") leaves "0", as does a "+" that leaves
// none ("" or "."). True when the text changed.
bool ApplyEditKey(std::string& text, unsigned char key, bool numeral);

inline constexpr unsigned char kDelete = 127;

// Applies one typed byte to a digits-only text at a caret, as line editing
// does: the selection [from, to) (from == to for none) is replaced by a
// digit or ".", Backspace and Delete take the selection or the character
// before or after it, "+" and "-" set the sign of the whole number as
// appending does. The text stays a number under the appending rules: one
// ".", a sign only in front, no leading zeros ("0" then "5" gives "5"), and
// what leaves no number (IsEmptyNumeral's cases) leaves "0". `from` becomes
// the caret. True when the text changed.
bool ApplyNumeralKeyAt(std::string& text, std::size_t& from, std::size_t to, unsigned char key);

// The part of pasted text a one-line box takes: everything before the first
// line break (CR, LF, NEL, U+2028 or U+2029). A clipboard holding several
// lines gives its first; one ending in a line break, as text copied from a
// terminal often does, gives the line without it.
std::string_view FirstLine(std::string_view pasted);

// Applies pasted UTF-8 text to `text` as typing it would, character by
// character (FirstLine of it only): printable ASCII through ApplyEditKey,
// other characters appended whole as the input method appends them unless
// `numeral`; control characters (a Backspace among them) and bytes that are
// not UTF-8 change nothing. With `numeral` a sign that starts the pasted
// text is applied after the rest, so "-12.5" pasted on "0" gives "-12.5"
// rather than losing its sign to a "0" that cannot take one. True when the
// text changed.
bool ApplyPastedText(std::string& text, std::string_view pasted, bool numeral);

// The byte length of the UTF-8 character that ends `text`; 0 when the text
// is empty or its tail is not a valid UTF-8 character.
std::size_t LastCharLength(std::string_view text);

// Removes the last character, all of its bytes: a lone byte would leave half
// a character. A tail that is not valid UTF-8 (Text takes any bytes) loses
// one byte. An empty text stays empty.
void RemoveLastChar(std::string& text);

// Appends the UTF-8 bytes of a code point. A value that is no character (a
// surrogate, or beyond U+10FFFF) appends nothing and gives false.
bool AppendUtf8(std::string& text, std::uint32_t codePoint);

// Written text of a digits-only edit: parsed whole and strictly (blanks
// around it, an optional sign, digits with an optional "." part and an
// optional exponent) and written back by FloatToStr. Anything else, "nan",
// "1e999" and other numbers that are not finite included, gives "0".
std::string NumeralText(std::string_view text);

// A number in the general format with 15 significant digits: no trailing
// zeros, no "." for whole numbers, "E" with the exponent for magnitudes of
// 1E15 and more or below 0.0001 ("1E15", "1.5E-7"); "." whatever the locale,
// and "0" for either zero.
std::string FloatToStr(double value);

// Mask dots: one per byte, S pixels apart, each D = S - S div 5 across.
constexpr I64 MaskDotSize(I64 s) { return s - s / 5; }

// S x N, the width of a row of N dots; held within 2^62 either way, so that
// the sums of the layout stay in range for any text.
I64 MaskRowWidth(I64 pitch, std::size_t count);

// The dots [First, Last) of a row of `count` dots, the first at x, that have
// a pixel in the columns [clipLeft, clipRight). Empty when the pitch is 0 or
// below. Worked out in 64 bits, without walking the dots off the canvas.
struct TDotSpan {
  I64 First = 0;
  I64 Last = 0;
  friend bool operator==(const TDotSpan&, const TDotSpan&) = default;
};
TDotSpan VisibleMaskDots(I64 x, I64 pitch, I64 count, I64 clipLeft, I64 clipRight);

// The caret stands two pixels after the text: (X + TW + 2, Y), kept within
// the int range the caret takes.
TPoint CaretPosition(TPoint64 origin, I64 textWidth);

}  // namespace gx
