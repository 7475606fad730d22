// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The seven-segment display's templates and the glyphs a font style makes
// of them.
#include <GXControls/gxcontrols_export.h>

#include <QObject>
#include <cstdint>

namespace gx {

namespace GXSeg {
Q_NAMESPACE_EXPORT(GXCONTROLS_EXPORT)
enum TGXSEGFONT : std::uint8_t { GXF_21x40, GXF_55x74 };
Q_ENUM_NS(TGXSEGFONT)
}  // namespace GXSeg
using GXSeg::TGXSEGFONT;
using enum GXSeg::TGXSEGFONT;

// A cell is 5 units wide and this many high, whatever the template's size.
constexpr int SegmentUnitHeight(TGXSEGFONT font) { return font == GXF_55x74 ? 7 : 10; }

// The glyph of a character: 0 to 9 for the digits, 10 (the blank glyph, all
// segments unlit) for anything else.
constexpr int SegmentGlyphIndex(char ch) { return ch >= '0' && ch <= '9' ? ch - '0' : 10; }

// A style's glyphs: the ten digits, the blank glyph and the minus sign (the
// middle segment alone), which the display shows for "-" with signs.
constexpr int kSegmentGlyphs = 12;
constexpr int kMinusGlyph = 11;

}  // namespace gx
