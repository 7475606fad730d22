// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The text block the label, the bar gauge and the edit box share: lines
// measured as one block, placed in a rectangle by a style's alignment,
// layout and margins, beside an on/off image (docked) or apart from it, and
// the origin of every line in the four rotations; then the painting of the
// lines (shadow, halo, disabled relief, text) and of the working image.
//
// The arithmetic is done in 64 bits, so no margin, line feed, offset or
// size at the integer limits can overflow it; painting skips what lands
// wholly outside the canvas.
#include "../platform/Forms.h"
#include "GXCustom.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace gx {

// v / 2 with the fraction dropped toward zero: Half(-7) is -3.
constexpr I64 Half(I64 v) { return v / 2; }

struct TMargins {
  I64 Left = 0;
  I64 Top = 0;
  I64 Right = 0;
  I64 Bottom = 0;
  friend bool operator==(const TMargins&, const TMargins&) = default;
};
TMargins MarginsOf(const TGXMargin& margin);

// Where a block or an image sits in a rectangle.
struct TPlacement {
  TAlignment Alignment = taCenter;
  TTextLayout LayOut = tlCenter;
  TMargins Margin;
  friend bool operator==(const TPlacement&, const TPlacement&) = default;
};

// Widest line W, line height H, pitch P = H + LineFeed and the block's
// length across the lines L = n x P - LineFeed (negative for no lines).
struct TBlockMeasures {
  std::vector<I64> Widths;  // of each line, along the text
  I64 W = 0;
  I64 H = 0;
  I64 P = 0;
  I64 L = 0;
};
using TTextWidthFn = std::function<I64(const std::string&)>;
TBlockMeasures MeasureBlock(const TStrings& lines, I64 lineHeight, I64 lineFeed,
                            const TTextWidthFn& width);

// The block at the top-left corner of R: W along the text, L across it.
TRect64 StartBlock(const TRect64& r, I64 w, I64 l, TGXRotation rotation);

// How far a block placed freely moves from the top-left corner of R. The
// right, bottom and centred cases are one pixel short on purpose: stored
// forms rely on it.
I64 FreeShiftX(const TRect64& r, I64 width, const TPlacement& style);
I64 FreeShiftY(const TRect64& r, I64 height, const TPlacement& style);

// The top-left corner of an image placed in R on its own.
TPoint64 PlaceImageFree(const TRect64& r, I64 w, I64 h, const TPlacement& image);

// An image docks beside the text unless it is centred both ways.
bool ImageDocks(bool hasImage, bool dock, const TPlacement& image);

struct TDockedPlacement {
  TRect64 Block;
  TRect64 Group;
  TPoint64 Image;
  TAlignment Alignment;
  TTextLayout LayOut;
};
// Image and block as one group placed by the style; the side facing the
// text uses the image's margin on that side, and no pixel is taken off.
TDockedPlacement PlaceDocked(TRect64 block, const TRect64& r, I64 w, I64 h, const TPlacement& image,
                             const TPlacement& style);

// The origin of line `index` of a block: where TextOut starts it.
TPoint64 LineOrigin(TGXRotation rotation, const TRect64& block, I64 index, I64 pitch, I64 textWidth,
                    TAlignment ae, TTextLayout le);

// The working image as the placement sees it: its size, whether it docks
// beside the text, and its own placement.
struct TBlockImage {
  bool HasImage = false;  // the working image is not empty
  I64 ImageW = 0;
  I64 ImageH = 0;
  bool Dock = true;
  TPlacement Image;
  friend bool operator==(const TBlockImage&, const TBlockImage&) = default;
};

struct TTextBlockInput : TBlockImage {
  TRect64 R;
  TBlockMeasures Measures;
  TGXRotation Rotation = GXR_0;
  TPlacement Style;
};

// What changed since the lines last announced: any line, and the first one
// (the caption). `announced` takes the new lines.
struct TLinesChange {
  bool Lines = false;
  bool Caption = false;
};
TLinesChange TakeLinesChange(TStrings& announced, const TStrings& lines);

struct TTextBlockLayout {
  TRect64 Block;
  TAlignment Alignment = taCenter;
  TTextLayout LayOut = tlCenter;
  TPoint64 Image;  // meaningful when the input had an image
  std::vector<TPoint64> Origins;
};
// The whole placement of the label and the edit box: block, image and the
// origin of each line.
TTextBlockLayout LayoutTextBlock(const TTextBlockInput& in);

// Painting.

// The canvas font becomes `font` turned by the rotation; the brush clear.
void SelectRotatedFont(TCanvas& canvas, const TFont& font, TGXRotation rotation);

// The picture an image object shows now: a copy of its own bitmap of the
// current state, else that state's picture of the image list; empty when
// the image is not visible. It keeps the copied bitmap's transparent mode.
void LoadWorkingImage(TBitmap& img, const TGXImage& image, const TCustomImageList* list);

// The placement's view of a working image `img` loaded from `image`.
void SetBlockImage(TBlockImage& in, const TBitmap& img, const TGXImageEx& image);

// The image as it is when enabled; its embossed silhouette otherwise.
void DrawWorkingImage(TCanvas& canvas, const TBitmap& img, TPoint64 at, bool enabled);

struct TTextLook {
  bool Enabled = true;
  bool Shadow = false;
  TColor ShadowColor = clWhite;
  I64 DepthX = 0;
  I64 DepthY = 0;
  bool Halo = false;
  TColor HaloColor = clBlack;
  TColor FontColor = clBlack;
};
TTextLook TextLookOf(const TGXShadow& shadow, const TGXStyleCustom& style, const TFont& font,
                     bool enabled);

// One line at its origin: shadow, halo, disabled relief, then the text, in
// the canvas font. `textWidth` and `lineHeight` bound the cell, so that a
// line wholly off the canvas is not drawn at all.
void PaintTextLine(TCanvas& canvas, TPoint64 origin, const std::string& s, I64 textWidth,
                   I64 lineHeight, TGXRotation rotation, const TTextLook& look);

// Repainting a part.

// The smallest rectangle holding both; an empty rectangle (no width or no
// height) holds nothing and adds nothing.
TRect64 UnitedBoxes(const TRect64& a, const TRect64& b);
bool IsEmptyBox(const TRect64& r);
// A box as the int rectangle of a repaint: edges beyond the int range lie
// far off any control, so they are held within it.
TRect ClampedBox(const TRect64& r);

// The cell TextOut fills from a line's origin, turned by the rotation.
TRect64 LineCell(TPoint64 origin, I64 textWidth, I64 lineHeight, TGXRotation rotation);

// Every pixel PaintTextLine can change: the cell and the copies the look
// draws (shadow, halo, disabled relief), widened by `reach` on each side
// for glyphs that stand out of their cells.
TRect64 LineInkBox(TPoint64 origin, I64 textWidth, I64 lineHeight, TGXRotation rotation,
                   const TTextLook& look, I64 reach);

// A block of lines as painted: each line, its width and its origin.
struct TLinesAt {
  const TStrings& Lines;
  const std::vector<I64>& Widths;
  const std::vector<TPoint64>& Origins;
};
// What a change from `before` to `after` repaints of the lines: where each
// line that changed or moved was and is now. Lines that stay put add
// nothing.
TRect64 ChangedLinesBox(const TLinesAt& before, const TLinesAt& after, I64 lineHeight,
                        TGXRotation rotation, const TTextLook& look, I64 reach);

// The same lines laid across the whole control along the text: what a
// change repaints when where the lines lie along it is not known.
TRect64 AlongTheText(TRect64 box, TGXRotation rotation);

// The width of `text` in the canvas font when it is known without shaping
// it: the canvas holds it shaped (one of the last texts it measured or
// drew), or the font's composer can compose it from characters it knows;
// nothing otherwise. A change of a text asks for its repaint without
// shaping it: the paint that follows shapes it, once.
std::optional<I64> WidthIfKnown(const TCanvas& canvas, const std::string& text);

// A font's line height and how far its glyphs may stand out of their cells,
// worked out once for each typeface a control paints in: measuring a font
// costs more than a whole paint of a short line.
struct TFontReach {
  std::uint64_t Typeface = 0;
  I64 LineHeight = 0;
  // Of printable ASCII text, and of any other.
  I64 Reach = 0;
  I64 WideReach = 0;
};
// The measures of the canvas font, from `cache` while its typeface stays.
const TFontReach& FontReachOf(TFontReach& cache, const TCanvas& canvas);
// The reach of a font's glyphs that holds for all of these lines.
I64 ReachOf(const TFontReach& font, std::initializer_list<const TStrings*> texts);

}  // namespace gx
