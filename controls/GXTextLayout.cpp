// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXTextLayout.h"

#include "../platform/Canvas_p.h"

#include <QFontMetrics>
#include <algorithm>
#include <limits>
#include <optional>

namespace gx {

// Places a block of text lines and an optional image in a rectangle, then paints them. The widths
// and pitch from MeasureBlock feed LayoutTextBlock, which starts the block in the rectangle's
// corner, shifts it alone or grouped with a docked image, and derives one origin per line for
// PaintTextLine. SelectRotatedFont has to come before that painting, which sets just the colour of
// the canvas font. LineInkBox mirrors the offset copies PaintTextLine draws, and ChangedLinesBox
// builds repaint areas from it, so the two must change together. Callers own what lasts between
// calls: the announced lines and the font measures.
TMargins MarginsOf(const TGXMargin& margin) {
  return {margin.Left(), margin.Top(), margin.Right(), margin.Bottom()};
}

TBlockMeasures MeasureBlock(const TStrings& lines, I64 lineHeight, I64 lineFeed,
                            const TTextWidthFn& width) {
  TBlockMeasures m;
  m.Widths.reserve(lines.size());
  for (const std::string& line : lines) {
    m.Widths.push_back(width(line));
    m.W = std::max(m.W, m.Widths.back());
  }
  m.H = lineHeight;
  m.P = lineHeight + lineFeed;
  // The feed lies between lines, so the one after the last line is taken off: three lines of
  // height 10 with a feed of 2 have a pitch of 12 and a length of 36 - 2 = 34.
  m.L = static_cast<I64>(lines.size()) * m.P - lineFeed;
  return m;
}

TRect64 StartBlock(const TRect64& r, I64 w, I64 l, TGXRotation rotation) {
  // A quarter turn makes the text run vertically, so width and length swap: w = 50 and l = 20 give
  // a box 20 wide and 50 high.
  const bool across = rotation == GXR_90 || rotation == GXR_270;
  return {r.Left, r.Top, r.Left + (across ? l : w), r.Top + (across ? w : l)};
}

// The width is the block's extent on screen, after any swap in StartBlock. In a rectangle 100
// wide, a block of 30 with a right margin of 5 moves by 100 - 30 - 5 - 1 = 64, and a centred one
// by 35 - 1 = 34.
I64 FreeShiftX(const TRect64& r, I64 width, const TPlacement& style) {
  switch (style.Alignment) {
    case taLeftJustify: return style.Margin.Left;
    case taRightJustify: return r.Width() - width - style.Margin.Right - 1;
    default: return Half(r.Width() - width) - 1;
  }
}

I64 FreeShiftY(const TRect64& r, I64 height, const TPlacement& style) {
  switch (style.LayOut) {
    case tlTop: return style.Margin.Top;
    case tlBottom: return r.Height() - height - style.Margin.Bottom - 1;
    default: return Half(r.Height() - height) - 1;
  }
}

// No pixel is taken off here, unlike in FreeShiftX: an image 30 wide with a right margin of 5 in a
// rectangle 0 to 100 starts at 65, where a text block would start at 64.
TPoint64 PlaceImageFree(const TRect64& r, I64 w, I64 h, const TPlacement& image) {
  TPoint64 at;
  switch (image.Alignment) {
    case taLeftJustify: at.X = r.Left + image.Margin.Left; break;
    case taRightJustify: at.X = r.Right - w - image.Margin.Right; break;
    default: at.X = r.Left + Half(r.Width() - w); break;
  }
  switch (image.LayOut) {
    case tlTop: at.Y = r.Top + image.Margin.Top; break;
    case tlBottom: at.Y = r.Bottom - h - image.Margin.Bottom; break;
    default: at.Y = r.Top + Half(r.Height() - h); break;
  }
  return at;
}

bool ImageDocks(bool hasImage, bool dock, const TPlacement& image) {
  // Centred both ways, an image has no side to dock on: PlaceDocked would push the block neither
  // across nor down, and image and text would overlap.
  return hasImage && dock && !(image.Alignment == taCenter && image.LayOut == tlCenter);
}

TDockedPlacement PlaceDocked(TRect64 block, const TRect64& r, I64 w, I64 h, const TPlacement& image,
                             const TPlacement& style) {
  // Block and group start equal. The group then grows by the image and its gap, while the block
  // moves only when the image stands before it. With a block 50 wide at 0, an image of 16 and a
  // gap of 4, an image on the left puts the block at 20 to 70; one on the right starts at 54 and
  // leaves the block alone. Both groups span 0 to 70.
  TDockedPlacement d{block, block, {}, style.Alignment, style.LayOut};
  TRect64& b = d.Block;
  TRect64& u = d.Group;
  switch (image.Alignment) {
    case taLeftJustify:
      b.Offset(w + image.Margin.Right, 0);
      u.Right += w + image.Margin.Right;
      d.Image.X = u.Left;
      // The docking side replaces the style's alignment for the lines, so that lines shorter than
      // the widest one stay next to the image. The style still places the group as a whole below.
      d.Alignment = taLeftJustify;
      break;
    case taRightJustify:
      u.Right += w + image.Margin.Left;
      d.Image.X = u.Right - w;
      d.Alignment = taRightJustify;
      break;
    default: d.Image.X = u.Left + Half(u.Width() - w); break;
  }
  switch (image.LayOut) {
    case tlTop:
      b.Offset(0, h + image.Margin.Bottom);
      u.Bottom += h + image.Margin.Bottom;
      d.Image.Y = u.Top;
      d.LayOut = tlTop;
      break;
    case tlBottom:
      u.Bottom += h + image.Margin.Top;
      d.Image.Y = u.Bottom - h;
      d.LayOut = tlBottom;
      break;
    // The group isn't enlarged for an image larger than the text in this direction. For a block 10
    // high and an image 16 high, Half(-6) = -3 starts the image 3 above the group, and it
    // overhangs at both ends.
    default: d.Image.Y = u.Top + Half(u.Height() - h); break;
  }
  I64 dx = 0, dy = 0;
  switch (style.Alignment) {
    case taLeftJustify: dx = style.Margin.Left; break;
    case taRightJustify: dx = r.Width() - u.Width() - style.Margin.Right; break;
    default: dx = Half(r.Width() - u.Width()); break;
  }
  switch (style.LayOut) {
    case tlTop: dy = style.Margin.Top; break;
    case tlBottom: dy = r.Height() - u.Height() - style.Margin.Bottom; break;
    default: dy = Half(r.Height() - u.Height()); break;
  }
  // Block, group and image take the same shift, which keeps the gap between text and image as set
  // above.
  u.Offset(dx, dy);
  b.Offset(dx, dy);
  d.Image.X += dx;
  d.Image.Y += dy;
  return d;
}

TPoint64 LineOrigin(TGXRotation rotation, const TRect64& b, I64 index, I64 pitch, I64 tw,
                    TAlignment ae, TTextLayout le) {
  // The one-pixel terms differ by rotation, alignment and layout; each is
  // kept as it is because stored forms were laid out with them.
  const I64 across = index * pitch;
  TPoint64 o;
  switch (rotation) {
    case GXR_90:
      switch (le) {
        case tlTop: o.Y = b.Top + tw + 1; break;
        case tlBottom: o.Y = b.Bottom - 1; break;
        default: o.Y = b.Bottom - Half(b.Height() - tw) + 1; break;
      }
      o.X = b.Left + across + (ae == taRightJustify ? 0 : 1);
      break;
    case GXR_180:
      switch (ae) {
        case taLeftJustify: o.X = b.Left + tw; break;
        case taRightJustify: o.X = b.Right - 1; break;
        default: o.X = b.Right - Half(b.Width() - tw) + 1; break;
      }
      if (ae != taRightJustify) o.X += 1;
      // Turned by 180, the origin is the line's lower right corner on screen, so successive lines
      // stack upwards from the bottom of the block.
      o.Y = b.Bottom - across;
      break;
    case GXR_270:
      switch (le) {
        case tlTop: o.Y = b.Top + 1; break;
        case tlBottom: o.Y = b.Bottom - tw - 1; break;
        default: o.Y = b.Top + Half(b.Height() - tw) + 1; break;
      }
      // Text at 270 runs downwards and its lines advance to the left, so the pitch is subtracted
      // from the right edge.
      o.X = b.Right - across + (ae == taRightJustify ? 0 : 1);
      break;
    default:
      switch (ae) {
        case taLeftJustify: o.X = b.Left; break;
        case taRightJustify: o.X = b.Right - tw - 1; break;
        default: o.X = b.Left + Half(b.Width() - tw); break;
      }
      // For right-aligned lines this cancels the pixel taken off above: in a block 0 to 50 wide, a
      // line of 30 starts at 20 and its cell ends exactly at 50.
      o.X += 1;
      o.Y = b.Top + across + (le == tlBottom ? 0 : 1);
      break;
  }
  return o;
}

TLinesChange TakeLinesChange(TStrings& announced, const TStrings& lines) {
  if (lines == announced) return {};
  const auto first = [](const TStrings& l) { return l.empty() ? std::string() : l.front(); };
  // Has to be worked out before the assignment below overwrites the old lines. No lines and a
  // single empty line have the same caption, so going from one to the other reports changed lines
  // but an unchanged caption.
  const TLinesChange change{true, first(lines) != first(announced)};
  announced = lines;
  return change;
}

TTextBlockLayout LayoutTextBlock(const TTextBlockInput& in) {
  const TBlockMeasures& m = in.Measures;
  TTextBlockLayout out;
  out.Block = StartBlock(in.R, m.W, m.L, in.Rotation);
  out.Alignment = in.Style.Alignment;
  out.LayOut = in.Style.LayOut;
  if (ImageDocks(in.HasImage, in.Dock, in.Image)) {
    const TDockedPlacement d =
        PlaceDocked(out.Block, in.R, in.ImageW, in.ImageH, in.Image, in.Style);
    out.Block = d.Block;
    out.Image = d.Image;
    out.Alignment = d.Alignment;
    out.LayOut = d.LayOut;
  } else {
    // Takes the block's own width and height rather than W and L, because StartBlock has already
    // swapped them for a quarter turn.
    out.Block.Offset(FreeShiftX(in.R, out.Block.Width(), in.Style),
                     FreeShiftY(in.R, out.Block.Height(), in.Style));
    if (in.HasImage) out.Image = PlaceImageFree(in.R, in.ImageW, in.ImageH, in.Image);
  }
  // One origin for each width, in the same order: ChangedLinesBox later reads both by the same
  // index.
  out.Origins.reserve(m.Widths.size());
  for (std::size_t i = 0; i < m.Widths.size(); ++i)
    out.Origins.push_back(LineOrigin(in.Rotation, out.Block, static_cast<I64>(i), m.P, m.Widths[i],
                                     out.Alignment, out.LayOut));
  return out;
}

void SelectRotatedFont(TCanvas& canvas, const TFont& font, TGXRotation rotation) {
  canvas.Font.Assign(&font);
  // Set after the Assign, so the turn applies to the copied font and the caller's font stays as it
  // was. The factor relies on the numeric values of the rotation's enumerators.
  canvas.Font.SetOrientation(900 * static_cast<int>(rotation));
  canvas.Brush.Style = bsClear;
}

void LoadWorkingImage(TBitmap& img, const TGXImage& image, const TCustomImageList* list) {
  if (!image.Visible()) return;
  img.Assign(image.Value() ? image.OnImage() : image.OffImage());
  // The list is asked only if the object's own bitmap for the current state turned out empty, and
  // a null list is skipped. The same Value() picks bitmap and index, so both sources show the same
  // state.
  if (list && img.Empty())
    list->GetBitmap(image.Value() ? image.OnIndex() : image.OffIndex(), &img);
}

void SetBlockImage(TBlockImage& in, const TBitmap& img, const TGXImageEx& image) {
  // Presence and size come from the loaded bitmap, so LoadWorkingImage must have filled it first.
  in.HasImage = !img.Empty();
  in.ImageW = img.Width();
  in.ImageH = img.Height();
  in.Dock = image.Dock();
  in.Image = {image.Alignment(), image.LayOut(), MarginsOf(*image.Margin())};
}

namespace {

// A point that fits the canvas's int coordinates when something of a w x h
// picture there can reach the canvas; nothing otherwise.
std::optional<TPoint> Reaching(const TCanvas& canvas, I64 x, I64 y, I64 w, I64 h) {
  const TRect clip = canvas.ClipRect();
  // Tested in 64 bits before the casts, so an x of 2^32 is turned away instead of narrowing to 0.
  // Edges are half-open: with the clip starting at 0, a picture 10 wide at -10 is skipped, and at
  // -9 its last column counts.
  if (x + w <= clip.Left || y + h <= clip.Top || x >= clip.Right || y >= clip.Bottom) return {};
  return TPoint{static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace

void DrawWorkingImage(TCanvas& canvas, const TBitmap& img, TPoint64 at, bool enabled) {
  if (img.Empty()) return;
  // One pixel more each way covers the embossed stamp at +1, +1.
  const auto p = Reaching(canvas, at.X, at.Y, img.Width() + 1LL, img.Height() + 1LL);
  if (!p) return;
  if (enabled)
    canvas.Draw(p->X, p->Y, img);
  else
    canvas.DrawEmbossed(p->X, p->Y, img, clBtnHighlight, clBtnShadow);
}

TTextLook TextLookOf(const TGXShadow& shadow, const TGXStyleCustom& style, const TFont& font,
                     bool enabled) {
  TTextLook look;
  look.Enabled = enabled;
  look.Shadow = shadow.Visible();
  look.ShadowColor = shadow.Color();
  look.DepthX = shadow.DepthX();
  look.DepthY = shadow.DepthY();
  look.Halo = style.Outline();
  look.HaloColor = style.Color();
  look.FontColor = font.Color();
  return look;
}

namespace {

// TextOut of a line whose cell starts at (x, y), unless the cell, with a
// line height of room for overhanging glyphs, lies wholly off the canvas.
void TextOutReaching(TCanvas& canvas, I64 x, I64 y, const std::string& s, I64 tw, I64 h,
                     TGXRotation rotation) {
  const TRect64 cell = LineCell({x, y}, tw, h, rotation);
  const I64 room = std::max<I64>(h, 0);
  // The room is added on both sides, hence twice in the size. A cell from -50 to -10 with a height
  // of 16 is tested as -66 to 6, so it is still drawn on a canvas starting at 0.
  if (!Reaching(canvas, cell.Left - room, cell.Top - room, cell.Width() + 2 * room,
                cell.Height() + 2 * room))
    return;
  canvas.TextOut(static_cast<int>(x), static_cast<int>(y), s);
}

}  // namespace

// The origin is the corner where the text begins, and the cell extends from it in the turned
// direction. Origin (10, 50) with a width of 30 and a height of 12 at 90 gives 10, 20, 22, 50.
TRect64 LineCell(TPoint64 origin, I64 tw, I64 h, TGXRotation rotation) {
  const I64 x = origin.X, y = origin.Y;
  switch (rotation) {
    case GXR_90: return {x, y - tw, x + h, y};
    case GXR_180: return {x - tw, y - h, x, y};
    case GXR_270: return {x - h, y, x, y + tw};
    default: return {x, y, x + tw, y + h};
  }
}

bool IsEmptyBox(const TRect64& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

TRect64 UnitedBoxes(const TRect64& a, const TRect64& b) {
  // Empty boxes are dropped rather than merged by their coordinates, so ChangedLinesBox can start
  // from an empty box without stretching the result to where that box lies.
  if (IsEmptyBox(a)) return IsEmptyBox(b) ? TRect64{} : b;
  if (IsEmptyBox(b)) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

TRect ClampedBox(const TRect64& r) {
  const auto c = [](I64 v) {
    return static_cast<int>(
        std::clamp<I64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  return {c(r.Left), c(r.Top), c(r.Right), c(r.Bottom)};
}

TRect64 LineInkBox(TPoint64 origin, I64 tw, I64 h, TGXRotation rotation, const TTextLook& look,
                   I64 reach) {
  // A line with no width still shows the glyphs that stand out of it.
  const TRect64 cell = LineCell(origin, std::max<I64>(tw, 0), std::max<I64>(h, 0), rotation);
  TRect64 ink = cell;
  // Grows the ink by a copy of the cell, only on the sides the copy passes: offsets 3, -2 on a
  // cell 0, 0, 40, 16 give 0, -2, 43, 16.
  const auto copyAt = [&](I64 dx, I64 dy) {
    ink.Left = std::min(ink.Left, cell.Left + dx);
    ink.Top = std::min(ink.Top, cell.Top + dy);
    ink.Right = std::max(ink.Right, cell.Right + dx);
    ink.Bottom = std::max(ink.Bottom, cell.Bottom + dy);
  };
  if (look.Enabled) {
    if (look.Shadow) copyAt(look.DepthX, look.DepthY);
    // Two diagonal copies span the same box as the four sideways and vertical ones PaintTextLine
    // draws.
    if (look.Halo) {
      copyAt(-1, -1);
      copyAt(1, 1);
    }
  } else {
    copyAt(1, 1);
  }
  return {ink.Left - reach, ink.Top - reach, ink.Right + reach, ink.Bottom + reach};
}

TRect64 ChangedLinesBox(const TLinesAt& before, const TLinesAt& after, I64 h, TGXRotation rotation,
                        const TTextLook& look, I64 reach) {
  const auto box = [&](const TLinesAt& at, std::size_t i) {
    return LineInkBox(at.Origins[i], at.Widths[i], h, rotation, look, reach);
  };
  // A line without an origin has not been placed and is left out. Widths is indexed without a
  // check, so it must be at least as long as the shorter of the other two.
  const std::size_t nb = std::min(before.Lines.size(), before.Origins.size());
  const std::size_t na = std::min(after.Lines.size(), after.Origins.size());
  TRect64 out;
  for (std::size_t i = 0; i < std::max(nb, na); ++i) {
    // Lines are compared by index, so one inserted at the front normally marks those after it as
    // changed. Height, rotation and look serve both states; a change in them goes unnoticed here.
    if (i < nb && i < na && before.Lines[i] == after.Lines[i] &&
        before.Origins[i] == after.Origins[i] && before.Widths[i] == after.Widths[i])
      continue;
    if (i < nb) out = UnitedBoxes(out, box(before, i));
    if (i < na) out = UnitedBoxes(out, box(after, i));
  }
  return out;
}

TRect64 AlongTheText(TRect64 box, TGXRotation rotation) {
  // Stretching would give an empty box an area and cause a repaint where nothing changed.
  if (IsEmptyBox(box)) return box;
  // Beyond the int range, yet far from overflowing 64 bits when a caller adds to it; ClampedBox
  // brings it back to the int limits.
  constexpr I64 kFar = I64{1} << 40;
  if (rotation == GXR_90 || rotation == GXR_270) {
    box.Top = -kFar;
    box.Bottom = kFar;
  } else {
    box.Left = -kFar;
    box.Right = kFar;
  }
  return box;
}

// The test is for presence, not value, so a known width of 0 is returned as 0 and stays distinct
// from nothing.
std::optional<I64> WidthIfKnown(const TCanvas& canvas, const std::string& text) {
  // A new reading on a dashboard is mostly composed: its width is known
  // without shaping it.
  if (const std::optional<int> w = TCanvasPrivate::Get(&canvas)->KnownWidth(text, canvas.Font))
    return *w;
  return std::nullopt;
}

const TFontReach& FontReachOf(TFontReach& cache, const TCanvas& canvas) {
  const std::uint64_t typeface = canvas.Font.TypefaceId();
  // The cache holds one typeface, so a caller alternating between two fonts measures at each
  // switch. The reference returned is to that cache, and a later call with another font changes
  // what it shows.
  if (cache.Typeface == typeface) return cache;
  const QFontMetrics metrics(canvas.Font.ToQFont());
  cache.Typeface = typeface;
  cache.LineHeight = canvas.TextHeight(std::string());
  // How far the printable ASCII glyphs stand out of their advance and of
  // the font's height; one pixel more covers a device pixel that a
  // fractional ratio shares between a box's edge and the next pixel, and
  // one more a width rounded to whole pixels.
  const int ascent = metrics.ascent(), descent = metrics.descent();
  int out = 0;
  for (char16_t c = 0x21; c < 0x7F; ++c) {
    const QRect r = metrics.boundingRect(QChar(c));
    if (r.isEmpty()) continue;
    // QRect's right and bottom are inclusive, hence the + 1: a right of 9 with an advance of 8
    // stands out by 2. Tops are negative above the baseline, so an ascent of 12 and a top of -14
    // also give 2.
    out = std::max({out, -r.left(), r.right() + 1 - metrics.horizontalAdvance(QChar(c)),
                    -(ascent + r.top()), r.bottom() + 1 - descent});
  }
  cache.Reach = out + 2;
  // Other text may come from other fonts, or be marks drawn over the glyph
  // before them: as far as a paint looks for text reaching the canvas.
  cache.WideReach = std::max(cache.Reach, cache.LineHeight + 2);
  return cache;
}

// One character outside printable ASCII in any line selects the wide reach. Bytes of multibyte
// UTF-8 characters are caught whether char is signed (below 0x20) or unsigned (above 0x7E).
I64 ReachOf(const TFontReach& font, std::initializer_list<const TStrings*> texts) {
  for (const TStrings* lines : texts)
    for (const std::string& line : *lines)
      for (const char c : line)
        if (c < 0x20 || c > 0x7E) return font.WideReach;
  return font.Reach;
}

void PaintTextLine(TCanvas& canvas, TPoint64 origin, const std::string& s, I64 textWidth,
                   I64 lineHeight, TGXRotation rotation, const TTextLook& look) {
  const auto out = [&](I64 dx, I64 dy, TColor color) {
    canvas.Font.SetColor(color);
    TextOutReaching(canvas, origin.X + dx, origin.Y + dy, s, textWidth, lineHeight, rotation);
  };
  // Later copies cover earlier ones, so the text must come last in both branches. The canvas font
  // keeps the last colour used.
  if (look.Enabled) {
    // The shadow's offsets are screen offsets whatever the rotation.
    if (look.Shadow) out(look.DepthX, look.DepthY, look.ShadowColor);
    if (look.Halo) {
      out(-1, 0, look.HaloColor);
      out(1, 0, look.HaloColor);
      out(0, -1, look.HaloColor);
      out(0, 1, look.HaloColor);
    }
    out(0, 0, look.FontColor);
  } else {
    out(1, 1, clBtnHighlight);
    out(0, 0, clBtnShadow);
  }
}

}  // namespace gx
