// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The seven-segment display's glyph source: the two templates and their
// masks, loaded from the library's resources once per process and shared
// by every font style.
#include <GXControls/gxcontrols_export.h>
#include "../platform/Bitmap.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <memory>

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

// The templates and their black-and-white masks, once per process. Font
// styles share it through AcquireSegmentFont and ReleaseSegmentFont.
class GXCONTROLS_EXPORT TGXSegmentFont {
 public:
  TGXSegmentFont() = default;
  TGXSegmentFont(const TGXSegmentFont&) = delete;
  TGXSegmentFont& operator=(const TGXSegmentFont&) = delete;
  ~TGXSegmentFont();

  // A 24-bit template, loaded from the module's resources on first request.
  // A missing resource throws EResNotFound and leaves the slot empty, so a
  // later request tries again.
  const TBitmap& GetTemplate(TGXSEGFONT Font);
  // The template's mask, built on first request: white where the template
  // is white, black everywhere else.
  const TBitmap& GetMask(TGXSEGFONT Font);

  int RefCount() const { return FRefCount; }
  // How often a template was loaded and a mask built, for tests and
  // diagnostics.
  int TemplateLoads() const { return FTemplateLoads; }
  int MaskBuilds() const { return FMaskBuilds; }

 private:
  friend TGXSegmentFont* AcquireSegmentFont();
  friend void ReleaseSegmentFont();

  int FRefCount = 0;
  std::array<std::unique_ptr<TBitmap>, 2> FTemplates;
  std::array<std::unique_ptr<TBitmap>, 2> FMasks;
  int FTemplateLoads = 0;
  int FMaskBuilds = 0;
};

// Hands out the one glyph source, creating it when there is none, and counts
// the reference.
GXCONTROLS_EXPORT TGXSegmentFont* AcquireSegmentFont();
// Gives a reference back; the last one frees the source, so the next
// AcquireSegmentFont starts a fresh one. Without a source it does nothing.
GXCONTROLS_EXPORT void ReleaseSegmentFont();

}  // namespace gx
