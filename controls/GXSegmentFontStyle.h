// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The seven-segment display's font style: template, cell size, spacing,
// digit count and the two colours, with the twelve ready-coloured glyphs it
// keeps (from the templates the styles share).
#include <GXControls/gxcontrols_export.h>
#include "GXCustom.h"
#include "GXSegmentFont.h"

#include <memory>

namespace gx {

class TGXSegmentFontStylePrivate;

class GXCONTROLS_EXPORT TGXSegmentFontStyle : public TPersistent, public TGXStyleNotifier {
  Q_OBJECT
  Q_PROPERTY(gx::GXSeg::TGXSEGFONT Font READ Font WRITE SetFont)
  Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
  Q_PROPERTY(int FontSpace READ FontSpace WRITE SetFontSpace)
  Q_PROPERTY(int DigitCount READ DigitCount WRITE SetDigitCount)
  Q_PROPERTY(int FontOnColor READ FontOnColor WRITE SetFontOnColor)
  Q_PROPERTY(int FontOffColor READ FontOffColor WRITE SetFontOffColor)
 public:
  // Takes a reference to the glyph source and builds the glyphs. When the
  // template cannot be loaded it throws, holding no reference.
  TGXSegmentFontStyle();
  ~TGXSegmentFontStyle() override;

  // Each style selects its own template. Another template rebuilds the
  // glyphs from it before anything changes, so a template that fails to
  // load leaves the style as it was; a value naming no template is ignored.
  TGXSEGFONT Font() const;
  void SetFont(TGXSEGFONT v);
  int FontSize() const;
  void SetFontSize(int v);
  int FontSpace() const;
  void SetFontSpace(int v);
  static constexpr int kDefaultFontSize = 3;
  static constexpr int kDefaultDigitCount = 0;
  // Lit segments are in the window text colour by default, so they read on
  // the default background (clBtnFace) in a light palette and a dark one;
  // on the classic palette that is black. System colours resolve through
  // the display's palette, every other colour is taken as it is.
  static constexpr TColor kDefaultOnColor = clWindowText, kDefaultOffColor = clGray;
  int DigitCount() const;
  void SetDigitCount(int v);
  TColor FontOnColor() const;
  void SetFontOnColor(TColorArg v);
  TColor FontOffColor() const;
  void SetFontOffColor(TColorArg v);

  // Copies the six published values and rebuilds the glyphs; reports
  // nothing. Any other source throws EConvertError.
  void Assign(const TPersistent* Source) override;

  // Rewrites the segment pixels of the twelve glyphs from the template and
  // the two colours, in one pass over the template. A system colour is
  // written as the display's palette has it, any other from its raw low
  // three bytes.
  void ColorGlyphs();
  // Draws the cell of `Ch` with its top-left corner at (X, Y), 5 x FontSize
  // by unit height x FontSize pixels: lit segments in FontOnColor, unlit
  // ones in FontOffColor, the canvas showing between them. A FontSize of 0
  // or less draws nothing.
  void DrawChar(TCanvas& canvas, char Ch, int X, int Y) const;
  // DrawChar for glyph `Glyph` (0 to kSegmentGlyphs - 1) itself.
  void DrawGlyph(TCanvas& canvas, int Glyph, int X, int Y) const;
  // Glyph k: 0 to 9 the digits, 10 the blank glyph, 11 the minus sign.
  const TBitmap& Glyph(int k) const;

 private:
  friend class TGXSegmentFontStylePrivate;
  const std::unique_ptr<TGXSegmentFontStylePrivate> d;
};

}  // namespace gx
