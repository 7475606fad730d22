// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXDotLabel.h"

#include "../platform/Messages.h"
#include "../platform/Raster.h"
#include "GXAccessible.h"
#include "GXDotFont.h"
#include "GXDotLabel_p.h"
#include "GXPaint.h"
#include "GXSizeHints.h"

#include <QMetaMethod>
#include <QTimerEvent>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

namespace gx {

namespace {

int Clamp32(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Paints a row's dots, lit or unlit, each row of dots DotPitch below the
// one before from `top` (32-bit positions that wrap, as the row's).
class TDotWriter {
 public:
  TDotWriter(TCanvas& canvas, const TGXDot& dot, int top, int dotPitch)
      : FCanvas(canvas),
        FDot(dot),
        FFontSize(dot.FontSize()),
        FGlyphW(dot.GlyphWidth()),
        FGlyphH(std::min<int>(dot.GlyphHeight(), static_cast<int>(FRows.size()))),
        FClip(canvas.ClipRect()) {
    canvas.Pen.Width = 1;
    canvas.Brush.Style = bsSolid;
    // Small dots go straight into the rows they are on: a label of a few
    // hundred dots would spend most of its time asking for them one by one.
    // At a whole device pixel ratio k a dot is a block k times its size,
    // from k times its corner; a fractional ratio puts dots between device
    // pixels, and those go through the canvas.
    const double ratio = canvas.Ratio();
    const auto k = static_cast<std::int64_t>(ratio);
    FBlock = FFontSize * k;
    FDirect = canvas.Target() && k >= 1 && k == ratio && FFontSize >= 1 && FBlock <= kDirectBlock;
    std::optional<raster::TPixels> pixels;
    if (FDirect) {
      FLitPixel = canvas.PixelOf(dot.Color());
      FUnlitPixel = canvas.PixelOf(dot.BackGroundColor());
      pixels.emplace(*canvas.Target());
      FStride = pixels->Stride() / 4;
      FImageWidth = pixels->Width();
    }
    for (int r = 0; r < FGlyphH; ++r) {
      TRow& row = FRows[static_cast<std::size_t>(r)];
      // Row tops are 32-bit positions that wrap, as the row's.
      row.Y = WrapAdd(top, WrapMul(r, dotPitch));
      if (row.Y + FFontSize <= FClip.Top || row.Y >= FClip.Bottom) continue;  // off the canvas
      row.Shows = true;
      // Only rows of whole dots on the image go straight: a row cut at its
      // edge goes through the canvas.
      if (!FDirect) continue;
      const std::int64_t device = canvas.ImageRow(row.Y);
      if (row.Y >= FClip.Top && row.Y + FFontSize <= FClip.Bottom && device >= 0 &&
          device + FBlock <= pixels->Height())
        row.Pixels = pixels->Row(device);
    }
  }

  // Column `c` of glyph `g`, its dots starting at `x`, cut to [lo, hi)
  // across; lo and hi lie on the canvas, and the caller has checked that
  // the column's squares reach them.
  void Column(const TGXGlyph& g, int c, std::int64_t x, std::int64_t lo, std::int64_t hi) {
    const int shift = FGlyphW - 1 - c;
    std::int64_t at = 0;
    bool whole = false;
    if (FDirect) {
      at = FCanvas.ImageColumn(x);
      whole = x >= lo && x + FFontSize <= hi && at >= 0 && at + FBlock <= FImageWidth;
    }
    for (int r = 0; r < FGlyphH; ++r) {
      const TRow& row = FRows[static_cast<std::size_t>(r)];
      if (!row.Shows) continue;
      const bool lit = (g[static_cast<std::size_t>(r)] >> shift) & 1;
      if (whole && row.Pixels) {
        const std::uint32_t px = lit ? FLitPixel : FUnlitPixel;
        std::uint32_t* out = row.Pixels + at;
        if (FBlock == 1) {
          *out = px;
          continue;
        }
        for (std::int64_t dy = 0; dy < FBlock; ++dy, out += FStride)
          for (std::int64_t dx = 0; dx < FBlock; ++dx) out[dx] = px;
        continue;
      }
      // The square ends at x + FontSize, worked out without wrapping and cut
      // at the edges.
      const TColor color = lit ? FDot.Color() : FDot.BackGroundColor();
      FCanvas.Pen.Color = color;
      FCanvas.Brush.Color = color;
      FCanvas.Rectangle(Clamp32(std::max(x, lo)), Clamp32(std::max<std::int64_t>(row.Y, FClip.Top)),
                        Clamp32(std::min(x + FFontSize, hi)),
                        Clamp32(std::min<std::int64_t>(row.Y + FFontSize, FClip.Bottom)));
    }
  }

 private:
  // Dots up to this many device pixels across are written straight.
  static constexpr std::int64_t kDirectBlock = 16;
  // A glyph row: its top, whether any of it is on the canvas, and the first
  // device row of its dots when they are written straight.
  struct TRow {
    std::int64_t Y = 0;
    bool Shows = false;
    std::uint32_t* Pixels = nullptr;
  };
  TCanvas& FCanvas;
  const TGXDot& FDot;
  std::int64_t FFontSize;
  std::array<TRow, std::tuple_size_v<TGXGlyph>> FRows{};
  int FGlyphW, FGlyphH;
  TRect FClip;
  std::int64_t FStride = 0;
  std::int64_t FImageWidth = 0;
  std::int64_t FBlock = 1;
  std::uint32_t FLitPixel = 0, FUnlitPixel = 0;
  bool FDirect = false;
};

}  // namespace

TDotRowPlacement PlaceDotRow(int width, int height, std::size_t captionLength, const TGXDot& dot,
                             const TGXMargin& margin, int outlineWidth, TTextLayout layOut,
                             TAlignment alignment) {
  const int len =
      static_cast<int>(std::min<std::size_t>(captionLength, std::numeric_limits<int>::max()));
  TDotRowPlacement p;
  p.Cells = dot.DigitCount() > 0 ? dot.DigitCount() : len;
  const int cw = dot.CharPixelWidth(), ch = dot.CharPixelHeight();
  p.CellPitch = WrapAdd(cw, dot.FontSpace());
  p.DotPitch = WrapAdd(dot.FontSize(), dot.PixelSpace());
  const int ow = outlineWidth;
  switch (layOut) {
    case tlTop: p.Top = WrapAdd(margin.Top(), ow); break;
    case tlBottom: p.Top = WrapSub(WrapSub(WrapSub(height, ch), margin.Top()), ow); break;
    default: p.Top = WrapSub(WrapSub(height, ch), margin.Top()) / 2; break;
  }
  // One PixelSpace more than the drawn width: a right-aligned row ends
  // PixelSpace pixels before its limit.
  const int rowWidth =
      WrapAdd(WrapAdd(WrapMul(p.CellPitch, WrapSub(p.Cells, 1)), cw), dot.PixelSpace());
  switch (alignment) {
    case taLeftJustify: p.Left = WrapAdd(margin.Left(), ow); break;
    case taRightJustify:
      p.Left = WrapSub(WrapSub(WrapSub(width, rowWidth), margin.Right()), ow);
      break;
    default: p.Left = WrapSub(WrapSub(width, rowWidth), margin.Right()) / 2; break;
  }
  return p;
}

std::vector<TDotColumn> VisibleDotColumns(const TDotRowPlacement& p, int fontSize, int glyphWidth,
                                          int canvasWidth) {
  std::vector<TDotColumn> columns;
  if (p.Cells <= 0 || fontSize <= 0 || canvasWidth <= 0) return columns;
  const auto pitch = static_cast<std::uint32_t>(p.CellPitch);
  const std::int64_t first = FirstCellOfLastPeriod(p.Cells, pitch);
  const std::int64_t count = p.Cells - first;
  const auto firstLeft =
      static_cast<std::uint32_t>(p.Left) + static_cast<std::uint32_t>(first) * pitch;
  const std::int64_t w = canvasWidth, fs = fontSize;
  const auto colStart = [&](int c) {
    return firstLeft + static_cast<std::uint32_t>(WrapMul(c, p.DotPitch));
  };
  // A square starting at X reaches the canvas when 1 - FontSize <= X < width
  // and spans it when width - FontSize <= X <= 0.
  const bool spans = fs >= w;
  std::optional<TDotColumn> cover;  // the last column that spans the canvas
  if (spans) {
    for (int c = 0; c < glyphWidth; ++c) {
      const auto k =
          LastWrappedHit(colStart(c), pitch, count, static_cast<std::int32_t>(w - fs), 0);
      if (k && (!cover || TDotColumn{*k, c} > *cover)) cover = TDotColumn{*k, c};
    }
  }
  // The rest of the reach: squares that cut into the canvas without
  // spanning it, after the covering column.
  struct TWindow {
    std::int64_t Lo, Hi;
  };
  std::vector<TWindow> windows;
  if (spans)
    windows = {{1 - fs, w - fs - 1}, {1, w - 1}};
  else
    windows = {{1 - fs, w - 1}};
  const std::int64_t from = cover ? cover->Cell : 0;
  for (int c = 0; c < glyphWidth; ++c) {
    const std::uint32_t start = colStart(c) + static_cast<std::uint32_t>(from) * pitch;
    for (const TWindow& win : windows) {
      if (win.Lo > win.Hi) continue;
      for (std::int64_t k :
           WrappedHits(start, pitch, count - from, static_cast<std::int32_t>(win.Lo),
                       static_cast<std::int32_t>(win.Hi))) {
        const TDotColumn col{from + k, c};
        if (!cover || col > *cover) columns.push_back(col);
      }
    }
  }
  if (cover) columns.push_back(*cover);
  std::sort(columns.begin(), columns.end());
  if (spans) {
    // Each square reaching the canvas now covers a run of its columns that
    // starts at the left edge or ends at the right one, the same on every
    // row of dots. Walked backwards, the columns not yet painted over stay
    // one run [lo, hi); a square wholly painted over by later ones goes.
    std::int64_t lo = 0, hi = w;
    std::vector<TDotColumn> shown;
    for (auto it = columns.rbegin(); it != columns.rend() && lo < hi; ++it) {
      const std::int64_t x = static_cast<std::int32_t>(
          colStart(it->Column) + static_cast<std::uint32_t>(it->Cell) * pitch);
      if (x <= 0) {
        const std::int64_t end = std::min(x + fs, w);
        if (end <= lo) continue;
        lo = end;
      } else {
        if (x >= hi) continue;
        hi = x;
      }
      shown.push_back(*it);
    }
    columns.assign(shown.rbegin(), shown.rend());
  }
  for (TDotColumn& col : columns) col.Cell += first;
  return columns;
}

std::string DotCellText(std::string_view caption) {
  std::string cells;
  cells.reserve(caption.size());
  while (!caption.empty()) {
    const std::size_t n = Utf8CharLength(caption);
    cells.push_back(n == 1 ? caption[0] : ' ');
    caption.remove_prefix(std::max<std::size_t>(n, 1));
  }
  return cells;
}

char DotCellChar(std::string_view caption, int digitCount, char digitChar, std::int64_t cell) {
  const auto len = static_cast<std::int64_t>(caption.size());
  if (digitCount <= len) return caption[static_cast<std::size_t>(cell)];
  const std::int64_t pad = digitCount - len;
  return cell < pad ? digitChar : caption[static_cast<std::size_t>(cell - pad)];
}

QSize DotRowHint(const TGXDot& dot, std::size_t captionLength, const TGXMargin& margin, I64 frame) {
  const I64 cells = dot.DigitCount() > 0
                        ? I64{dot.DigitCount()}
                        : static_cast<I64>(std::min<std::size_t>(captionLength, QWIDGETSIZE_MAX));
  const I64 dotPitch = NonNegative(I64{dot.FontSize()} + dot.PixelSpace());
  const I64 charW = Capped((dot.GlyphWidth() - 1) * dotPitch + dot.FontSize());
  const I64 charH = Capped((dot.GlyphHeight() - 1) * dotPitch + dot.FontSize());
  const I64 cellPitch = Capped(charW + dot.FontSpace());
  // One PixelSpace beyond the last cell, as the right-aligned row keeps it.
  const I64 row = cells > 0 ? (cells - 1) * cellPitch + charW + NonNegative(dot.PixelSpace()) : 0;
  const I64 left = NonNegative(margin.Left()), right = NonNegative(margin.Right());
  const I64 top = NonNegative(margin.Top());
  return HintSize(row + left + right + 2 * frame, charH + 2 * (top + frame));
}

bool TDotScrollRow::Overflows() const {
  if (Cells <= 0) return false;
  const auto rowWidth = static_cast<__int128>(Cells - 1) * CellPitch + CharWidth;
  return rowWidth > WindowRight - WindowLeft;
}

TDotScrollRow DotScrollRow(int width, const TGXDot& dot, I64 cells, const TGXMargin& margin,
                           I64 frame) {
  TDotScrollRow row;
  row.WindowLeft = frame + NonNegative(margin.Left());
  row.WindowRight = I64{width} - frame - NonNegative(margin.Right());
  row.Cells = NonNegative(cells);
  row.DotPitch = NonNegative(I64{dot.FontSize()} + dot.PixelSpace());
  row.CharWidth = (dot.GlyphWidth() - 1) * row.DotPitch + NonNegative(dot.FontSize());
  row.CellPitch = row.CharWidth + NonNegative(dot.FontSpace());
  return row;
}

TDotScrollPos DotScrollAfter(const TDotScrollRow& row, TDotScrollPos from, I64 steps,
                             TGXScrollDirection direction) {
  if (row.Cells <= 0 || row.CellPitch <= 0) return {};
  // Cells below 2^31 and pitches below 2^36 keep every product here far
  // inside 128 bits.
  using I128 = __int128;
  const I128 period = static_cast<I128>(row.Cells + 1) * row.CellPitch;
  const I128 move = static_cast<I128>(steps) * row.DotPitch;
  I128 at = static_cast<I128>(from.Cell) * row.CellPitch + from.Pixel;
  at = direction == sdRight ? at - move : at + move;
  at %= period;
  if (at < 0) at += period;
  return {static_cast<I64>(at / row.CellPitch), static_cast<I64>(at % row.CellPitch)};
}

std::vector<TDotScrollCell> VisibleScrollCells(const TDotScrollRow& row, TDotScrollPos pos, I64 lo,
                                               I64 hi) {
  std::vector<TDotScrollCell> cells;
  lo = std::max(lo, row.WindowLeft);
  hi = std::min(hi, row.WindowRight);
  if (lo >= hi || row.Cells <= 0 || row.CellPitch <= 0) return cells;
  const TDotScrollPos at = DotScrollAfter(row, pos, 0, sdLeft);
  I64 cell = at.Cell;
  I64 x = row.WindowLeft - at.Pixel;
  if (x + row.CharWidth <= lo) {
    // Straight to the first cell that ends after lo.
    const I64 skip = (lo - x - row.CharWidth) / row.CellPitch + 1;
    x += skip * row.CellPitch;
    cell = (cell + skip) % (row.Cells + 1);
  }
  for (; x < hi; x += row.CellPitch) {
    cells.push_back({cell, x});
    if (++cell > row.Cells) cell = 0;
  }
  return cells;
}

bool DotRowHeightIsExact(const TDotRowPlacement& p, const TGXDot& dot) {
  const I64 fontSize = dot.FontSize(), dotPitch = fontSize + dot.PixelSpace();
  const I64 charH = (dot.GlyphHeight() - 1) * dotPitch + fontSize;
  return fontSize >= 1 && dot.PixelSpace() >= 0 && dotPitch == p.DotPitch &&
         charH == dot.CharPixelHeight() && I64{p.Top} + charH <= std::numeric_limits<int>::max();
}

bool DotRowIsExact(const TDotRowPlacement& p, const TGXDot& dot) {
  if (p.Cells <= 0) return true;
  if (!DotRowHeightIsExact(p, dot) || dot.FontSpace() < 0) return false;
  const I64 charW = (dot.GlyphWidth() - 1) * I64{p.DotPitch} + dot.FontSize();
  const I64 pitch = charW + dot.FontSpace();
  return charW == dot.CharPixelWidth() && pitch == p.CellPitch &&
         I64{p.Left} + (p.Cells - 1) * pitch + charW <= std::numeric_limits<int>::max();
}

namespace {

I64 FloorDiv(I64 a, I64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The rectangle that holds both; an empty one adds nothing.
TRect Joined(const TRect& a, const TRect& b) {
  if (a.Width() <= 0 || a.Height() <= 0) return b;
  if (b.Width() <= 0 || b.Height() <= 0) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

// Whether two characters show different dots.
bool DotsDiffer(char a, char b) { return a != b && DotGlyphOf(a) != DotGlyphOf(b); }

}  // namespace

TDotCellSpan DotCellsMeeting(const TDotRowPlacement& p, const TGXDot& dot, I64 lo, I64 hi) {
  if (p.Cells <= 0 || lo >= hi) return {};
  const I64 pitch = p.CellPitch, charW = dot.CharPixelWidth(), left = p.Left;
  // Cell k covers [left + k * pitch, left + k * pitch + charW).
  const I64 first = std::clamp<I64>(FloorDiv(lo - left - charW, pitch) + 1, 0, p.Cells);
  const I64 last = std::clamp<I64>(-FloorDiv(left - hi, pitch), 0, p.Cells);
  return {first, std::max(first, last)};
}

TRect DotCellsRect(const TDotRowPlacement& p, const TGXDot& dot, TDotCellSpan cells) {
  if (cells.Empty()) return {};
  const I64 pitch = p.CellPitch;
  return {static_cast<int>(p.Left + cells.First * pitch), p.Top,
          static_cast<int>(p.Left + (cells.Last - 1) * pitch + dot.CharPixelWidth()),
          p.Top + dot.CharPixelHeight()};
}

std::optional<TRect> DotCaptionRepaint(const TDotRowPlacement& was, std::string_view before,
                                       const TDotRowPlacement& now, std::string_view after,
                                       const TGXDot& dot, int width) {
  if (!DotRowIsExact(was, dot) || !DotRowIsExact(now, dot)) return std::nullopt;
  if (was.CellPitch != now.CellPitch || was.DotPitch != now.DotPitch) return std::nullopt;
  if (was.Left != now.Left || was.Top != now.Top)
    return Joined(DotCellsRect(was, dot, {0, was.Cells}), DotCellsRect(now, dot, {0, now.Cells}));
  TDotRowPlacement both = now;
  both.Cells = std::max(was.Cells, now.Cells);
  TDotCellSpan seen = DotCellsMeeting(both, dot, 0, width);
  // The cells before the first character of both captions hold DigitChar
  // both times.
  const auto longest = static_cast<I64>(std::min<std::size_t>(std::max(before.size(), after.size()),
                                                              std::numeric_limits<int>::max()));
  seen.First = std::max(seen.First, both.Cells - longest);
  TDotCellSpan changed{seen.Last, seen.First};
  for (I64 cell = seen.First; cell < seen.Last; ++cell) {
    const bool had = cell < was.Cells, has = cell < now.Cells;
    if (had && has &&
        !DotsDiffer(DotCellChar(before, dot.DigitCount(), dot.DigitChar(), cell),
                    DotCellChar(after, dot.DigitCount(), dot.DigitChar(), cell)))
      continue;
    changed.First = std::min(changed.First, cell);
    changed.Last = cell + 1;
  }
  return DotCellsRect(both, dot, changed);
}

std::optional<TRect> DotScrollArea(const TDotScrollRow& row, const TDotRowPlacement& p,
                                   const TGXDot& dot) {
  if (!DotRowHeightIsExact(p, dot)) return std::nullopt;
  if (row.WindowLeft >= row.WindowRight) return TRect{};
  return TRect{Clamp32(row.WindowLeft), p.Top, Clamp32(row.WindowRight),
               p.Top + dot.CharPixelHeight()};
}

std::optional<TRect> DotScrollCaptionRepaint(const TDotScrollRow& row, TDotScrollPos pos,
                                             const TDotRowPlacement& p, std::string_view before,
                                             std::string_view after, const TGXDot& dot) {
  if (!DotRowHeightIsExact(p, dot)) return std::nullopt;
  I64 lo = row.WindowRight, hi = row.WindowLeft;
  for (const TDotScrollCell& cell : VisibleScrollCells(row, pos, row.WindowLeft, row.WindowRight)) {
    if (cell.Cell >= row.Cells) continue;  // the gap stays blank
    if (!DotsDiffer(DotCellChar(before, dot.DigitCount(), dot.DigitChar(), cell.Cell),
                    DotCellChar(after, dot.DigitCount(), dot.DigitChar(), cell.Cell)))
      continue;
    lo = std::min(lo, std::max(cell.Left, row.WindowLeft));
    hi = std::max(hi, std::min(cell.Left + row.CharWidth, row.WindowRight));
  }
  if (lo >= hi) return TRect{};
  return TRect{Clamp32(lo), p.Top, Clamp32(hi), p.Top + dot.CharPixelHeight()};
}

}  // namespace gx

using namespace gx;

TGXDotLabel::TGXDotLabel(QWidget* parent)
    : TGraphicControl(parent), d(std::make_unique<TGXDotLabelPrivate>(this)) {
  SetParentColor(true);
  SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
  // As a QLCDNumber: at least its row, and it may grow.
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  InstallGXAccessibility();
}

TGXDotLabel::~TGXDotLabel() { Destroying(); }

namespace {

// The defaults a label paints and reads while it has no object of its own:
// made once, and never freed, so that a label painted or read while the
// process ends still finds them.
template <class T>
const T& Unmade() {
  static const T* const object = new T;
  return *object;
}

template <>
const TGXGradient& Unmade<TGXGradient>() {
  static const TGXGradient* const object = [] {
    auto* gradient = new TGXGradient;
    gradient->SetSolidColor(clBlack);
    return gradient;
  }();
  return *object;
}

}  // namespace

const TGXDot& TGXDotLabelPrivate::DotLook() const { return FDot ? *FDot : Unmade<TGXDot>(); }
const TGXGradient& TGXDotLabelPrivate::ColorLook() const {
  return FColor ? *FColor : Unmade<TGXGradient>();
}
const TGXOutline& TGXDotLabelPrivate::OutlineLook() const {
  return FOutline ? *FOutline : Unmade<TGXOutline>();
}
const TGXStyleBasic& TGXDotLabelPrivate::StyleLook() const {
  return FStyle ? *FStyle : Unmade<TGXStyleBasic>();
}
const TGXMargin& TGXDotLabelPrivate::MarginLook() const {
  // A style whose margin was never asked for has the margin's defaults.
  return FStyle && FStyle->HasMargin() ? *FStyle->Margin() : Unmade<TGXMargin>();
}
const TGXBorderBevel& TGXDotLabelPrivate::BevelLook() const {
  return FBevel ? *FBevel : Unmade<TGXBorderBevel>();
}

const TGXDotLabelPrivate::TEvents& TGXDotLabelPrivate::Events() const {
  return FEvents ? *FEvents : Unmade<TEvents>();
}

TGXDotLabelPrivate::TEvents& TGXDotLabelPrivate::MadeEvents() {
  if (!FEvents) FEvents = std::make_unique<TEvents>();
  return *FEvents;
}

// The const getters make the objects as the others do.
TGXDot* TGXDotLabel::Dot() { return d->Made(d->FDot); }
const TGXDot* TGXDotLabel::Dot() const { return d->Made(d->FDot); }
const TGXDot& TGXDotLabel::Look() const { return d->DotLook(); }
TGXGradient* TGXDotLabel::Color() { return d->Made(d->FColor); }
const TGXGradient* TGXDotLabel::Color() const { return d->Made(d->FColor); }
TGXStyleBasic* TGXDotLabel::Style() { return d->Made(d->FStyle); }
const TGXStyleBasic* TGXDotLabel::Style() const { return d->Made(d->FStyle); }
TGXBorderBevel* TGXDotLabel::Bevel() { return d->Made(d->FBevel); }
const TGXBorderBevel* TGXDotLabel::Bevel() const { return d->Made(d->FBevel); }
TGXOutline* TGXDotLabel::Outline() { return d->Made(d->FOutline); }
const TGXOutline* TGXDotLabel::Outline() const { return d->Made(d->FOutline); }

void TGXDotLabel::SetDot(const TGXDot* v) {
  Dot()->Assign(v);
  Invalidate();
  if (IsDestroying()) return;
  d->TellLook();
  d->UpdateScroll();
}
void TGXDotLabel::SetColor(const TGXGradient* v) {
  Color()->Assign(v);
  Invalidate();
}
void TGXDotLabel::SetStyle(const TGXStyleBasic* v) {
  Style()->Assign(v);
  Invalidate();
  d->UpdateScroll();
}
void TGXDotLabel::SetBevel(const TGXBorderBevel* v) {
  Bevel()->Assign(v);
  Invalidate();
  d->UpdateScroll();
}
void TGXDotLabel::SetOutline(const TGXOutline* v) {
  Outline()->Assign(v);
  Invalidate();
  d->UpdateScroll();
}

void TGXDotLabel::SetCaption(const std::string& v) {
  if (v == d->FCaption) return;
  // An ASCII caption is its own cells and is not kept twice.
  const bool ascii = std::all_of(v.begin(), v.end(), [](char c) { return (c & 0x80) == 0; });
  auto cells = ascii ? nullptr : std::make_unique<std::string>(DotCellText(v));
  const std::optional<TRect> part = d->CaptionRepaint(cells ? *cells : std::string_view(v));
  const std::size_t cellsBefore = d->Cells().size();
  d->FCaption = v;
  d->FCells = std::move(cells);
  if (part)
    InvalidateRect(*part);
  else
    Invalidate();
  d->CaptionChanged(cellsBefore);
  Raise(d->Events().OnChange);
}

TDotRowPlacement TGXDotLabelPrivate::Placement(std::size_t cells) const {
  const TGXStyleBasic& style = StyleLook();
  return PlaceDotRow(q->width(), q->height(), cells, DotLook(), MarginLook(), OutlineLook().Width(),
                     style.LayOut(), style.Alignment());
}

std::optional<TRect> TGXDotLabelPrivate::CaptionRepaint(std::string_view after) const {
  const std::string_view before = Cells();
  const TDotRowPlacement was = Placement(before.size());
  const TDotRowPlacement now = after.size() == before.size() ? was : Placement(after.size());
  if (FScrollInterval > 0) {
    const TGXDot& dot = DotLook();
    const I64 frame = FrameBand(OutlineLook(), BevelLook());
    const TDotScrollRow wasRow = DotScrollRow(q->width(), dot, was.Cells, MarginLook(), frame);
    const TDotScrollRow nowRow = DotScrollRow(q->width(), dot, now.Cells, MarginLook(), frame);
    const bool scrolled = wasRow.Overflows(), scrolls = nowRow.Overflows();
    // A row that starts or stops scrolling moves, and one of another
    // length comes round at another period: those repaint everything.
    if (scrolled && scrolls && wasRow == nowRow)
      return DotScrollCaptionRepaint(nowRow, FScroll, now, before, after, dot);
    if (scrolled || scrolls) return std::nullopt;
  }
  return DotCaptionRepaint(was, before, now, after, DotLook(), q->width());
}

const std::string& TGXDotLabel::Caption() const { return d->FCaption; }
QString TGXDotLabel::caption() const { return QString::fromStdString(d->FCaption); }

void TGXDotLabelPrivate::CaptionChanged(std::size_t cellsBefore) {
  if (q->IsDestroying()) return;
  UpdateScroll();
  // The size hint counts the cells only: a dashboard's readings of one
  // width leave the layout alone.
  if (Cells().size() != cellsBefore) q->updateGeometry();
  // Made into a QString only for someone listening.
  static const QMetaMethod changed = QMetaMethod::fromSignal(&TGXDotLabel::captionChanged);
  if (q->isSignalConnected(changed)) emit q->captionChanged(q->caption());
  AccessibleNameChanged(q);
}

void TGXDotLabel::SetTransparent(bool v) { SetOpaque(!v); }

void TGXDotLabel::StyleChanged(TObject*) {
  Invalidate();
  if (IsDestroying()) return;
  d->UpdateScroll();
  updateGeometry();
  d->TellLook();
}

TDotScrollRow TGXDotLabelPrivate::ScrollRow() const {
  const TGXDot& dot = DotLook();
  const I64 cells = dot.DigitCount() > 0 ? I64{dot.DigitCount()}
                                         : static_cast<I64>(std::min<std::size_t>(
                                               Cells().size(), std::numeric_limits<int>::max()));
  return DotScrollRow(q->width(), dot, cells, MarginLook(), FrameBand(OutlineLook(), BevelLook()));
}

bool TGXDotLabel::Scrolls() const { return d->FScrollInterval > 0 && d->ScrollRow().Overflows(); }

TDotScrollPos TGXDotLabel::ScrollPosition() const {
  if (d->FScrollInterval <= 0) return {};
  const TDotScrollRow row = d->ScrollRow();
  return row.Overflows() ? DotScrollAfter(row, d->FScroll, 0, sdLeft) : TDotScrollPos{};
}

int TGXDotLabel::ScrollInterval() const { return d->FScrollInterval; }
TGXScrollDirection TGXDotLabel::ScrollDirection() const { return d->FScrollDirection; }
bool TGXDotLabel::ScrollRunning() const { return d->FScrollTimer.isActive(); }
int TGXDotLabel::ScrollTimerId() const { return d->FScrollTimer.timerId(); }

void TGXDotLabel::SetScrollInterval(int v) {
  if (v == d->FScrollInterval) return;
  const bool scrolled = Scrolls();
  d->FScrollInterval = v;
  if (IsDestroying()) return;
  emit scrollIntervalChanged(d->FScrollInterval);
  d->FScrollTimer.stop();  // started again at the new interval
  d->UpdateScroll();
  if (Scrolls() != scrolled) Invalidate();
}

void TGXDotLabel::SetScrollDirection(TGXScrollDirection v) {
  if (v == d->FScrollDirection) return;
  d->FScrollDirection = v;
  if (!IsDestroying()) emit scrollDirectionChanged(d->FScrollDirection);
}

void TGXDotLabel::ScrollStep() {
  if (d->FScrollInterval <= 0 || IsDestroying()) return;
  const TDotScrollRow row = d->ScrollRow();
  if (!row.Overflows()) return;
  d->FScroll = DotScrollAfter(row, d->FScroll, 1, d->FScrollDirection);
  // Only the content's rows of dots move.
  if (const auto area = DotScrollArea(row, d->Placement(d->Cells().size()), d->DotLook()))
    InvalidateRect(*area);
  else
    Invalidate();
}

void TGXDotLabelPrivate::UpdateScroll() {
  if (q->IsDestroying()) return;
  const bool scrolls = q->Scrolls();
  if (!scrolls) FScroll = {};
  if (scrolls && !q->IsLoading() && q->isVisible()) {
    if (!FScrollTimer.isActive()) FScrollTimer.start(FScrollInterval, q);
  } else {
    FScrollTimer.stop();
  }
}

void TGXDotLabel::Loaded() {
  TGraphicControl::Loaded();
  d->UpdateScroll();
}

void TGXDotLabel::showEvent(QShowEvent* event) {
  TGraphicControl::showEvent(event);
  d->UpdateScroll();
}

void TGXDotLabel::hideEvent(QHideEvent* event) {
  TGraphicControl::hideEvent(event);
  d->FScrollTimer.stop();
}

void TGXDotLabel::timerEvent(QTimerEvent* event) {
  if (event->timerId() == d->FScrollTimer.timerId())
    ScrollStep();
  else
    TGraphicControl::timerEvent(event);
}

void TGXDotLabelPrivate::TellLook() {
  // Dot parameters not made yet hold the defaults, which were told.
  if (!FDot) return;
  const TGXDot& look = *FDot;
  const TAnnouncedLook now{look.DigitCount(), look.Color(), look.BackGroundColor()};
  const TAnnouncedLook before = std::exchange(FAnnouncedLook, now);
  if (now.DigitCount != before.DigitCount) emit q->digitCountChanged(now.DigitCount);
  if (now.On != before.On) emit q->colorChanged(ToQColor(now.On));
  if (now.Off != before.Off) emit q->backgroundColorChanged(ToQColor(now.Off));
}

QSize TGXDotLabel::sizeHint() const {
  // The const getters make the style objects as the others do.
  return DotRowHint(*Dot(), d->Cells().size(), *Style()->Margin(), FrameBand(*Outline(), *Bevel()));
}

const TNotifyEvent& TGXDotLabel::OnChange() const { return d->Events().OnChange; }
void TGXDotLabel::SetOnChange(const TNotifyEvent& v) {
  if (v || d->FEvents) d->MadeEvents().OnChange = v;
}
const TNotifyEvent& TGXDotLabel::OnMouseEnter() const { return d->Events().OnMouseEnter; }
void TGXDotLabel::SetOnMouseEnter(const TNotifyEvent& v) {
  if (v || d->FEvents) d->MadeEvents().OnMouseEnter = v;
}
const TNotifyEvent& TGXDotLabel::OnMouseLeave() const { return d->Events().OnMouseLeave; }
void TGXDotLabel::SetOnMouseLeave(const TNotifyEvent& v) {
  if (v || d->FEvents) d->MadeEvents().OnMouseLeave = v;
}

void TGXDotLabel::WndProc(TMessage& message) {
  TGraphicControl::WndProc(message);
  if (message.Msg == WM_SIZE)
    d->UpdateScroll();
  else if (message.Msg == CM_MOUSEENTER)
    Raise(d->Events().OnMouseEnter);
  else if (message.Msg == CM_MOUSELEAVE)
    Raise(d->Events().OnMouseLeave);
}

void TGXDotLabel::Paint() {
  TRect r = ClientRect();
  PaintFrame(r);
  PaintContent(r);
}

void TGXDotLabel::PaintFrame(TRect& rect) {
  TCanvas& canvas = Canvas();
  const TGXOutline& outline = d->OutlineLook();
  const TGXBorderBevel& bevel = d->BevelLook();
  // A part inside the rings (the cells a caption change repaints) meets
  // none of them: only the background is painted there, as the whole
  // sequence would paint it.
  I64 band =
      (outline.Visible() ? NonNegative(outline.Width()) : 0) + NonNegative(bevel.BorderWidth());
  if (BevelColors(bevel.Outer())) band += NonNegative(bevel.Width());
  if (BevelColors(bevel.Inner())) band += NonNegative(bevel.Width());
  const TRect64 inside{rect.Left + band, rect.Top + band, rect.Right - band, rect.Bottom - band};
  const TRect clip = canvas.ClipRect();
  if (inside.Left < inside.Right && inside.Top < inside.Bottom && clip.Left >= inside.Left &&
      clip.Top >= inside.Top && clip.Right <= inside.Right && clip.Bottom <= inside.Bottom) {
    rect = TRect{static_cast<int>(inside.Left), static_cast<int>(inside.Top),
                 static_cast<int>(inside.Right), static_cast<int>(inside.Bottom)};
    DrawGradient(canvas, rect, 0, d->ColorLook(), false);
    return;
  }
  PaintFrameSequence(canvas, rect, outline, bevel, &d->ColorLook());
}

void TGXDotLabel::PaintContent(TRect rect) {
  (void)rect;  // the row is placed from the control's size, not the rectangle
  TCanvas& canvas = Canvas();
  const TGXDot& dot = d->DotLook();
  const TGXStyleBasic& style = d->StyleLook();
  const std::string& cells = d->Cells();
  const TDotRowPlacement p =
      PlaceDotRow(width(), height(), cells.size(), dot, d->MarginLook(), d->OutlineLook().Width(),
                  style.LayOut(), style.Alignment());
  if (p.Cells <= 0) return;
  if (d->FScrollInterval > 0) {
    const TDotScrollRow row = d->ScrollRow();
    if (row.Overflows()) {
      // Placed across from the content's left edge; down as any row.
      d->PaintScrollingRow(row, p.Top);
      return;
    }
  }

  const int fontSize = dot.FontSize();
  const int glyphW = dot.GlyphWidth();
  const auto pitch = static_cast<std::uint32_t>(p.CellPitch);
  const TRect clip = canvas.ClipRect();
  if (DotRowIsExact(p, dot)) {
    // The cells stand apart, so none paints over another: only the cells
    // that meet the part being painted are looked at, found by division.
    TDotWriter writer(canvas, dot, p.Top, p.DotPitch);
    const std::int64_t x0 = clip.Left, x1 = clip.Right;
    const TDotCellSpan span = DotCellsMeeting(p, dot, x0, x1);
    for (std::int64_t cell = span.First; cell < span.Last; ++cell) {
      const TGXGlyph& g = DotGlyphOf(DotCellChar(cells, dot.DigitCount(), dot.DigitChar(), cell));
      const std::int64_t cellLeft = p.Left + cell * p.CellPitch;
      for (int c = 0; c < glyphW; ++c) {
        const std::int64_t x = cellLeft + std::int64_t{c} * p.DotPitch;
        if (x + fontSize <= x0 || x >= x1) continue;
        writer.Column(g, c, x, x0, x1);
      }
    }
    return;
  }
  // The columns are found as the canvas's image sees the row: the row
  // moved by the image's origin, a wrapping shift like every other step.
  TDotRowPlacement seen = p;
  seen.Left = WrapSub(p.Left, clip.Left);
  const std::vector<TDotColumn> columns =
      VisibleDotColumns(seen, fontSize, glyphW, std::max(canvas.Width(), 1));

  TDotWriter writer(canvas, dot, p.Top, p.DotPitch);
  const std::int64_t x0 = clip.Left, x1 = clip.Right;
  std::int64_t glyphCell = -1;
  TGXGlyph g{};
  for (const TDotColumn& col : columns) {
    const std::int64_t cell = col.Cell;
    if (cell != glyphCell) {
      g = dot.Glyph(DotCellChar(cells, dot.DigitCount(), dot.DigitChar(), cell));
      glyphCell = cell;
    }
    const int cellLeft = static_cast<int>(static_cast<std::uint32_t>(p.Left) +
                                          static_cast<std::uint32_t>(cell) * pitch);
    const int c = col.Column;
    const std::int64_t x = WrapAdd(cellLeft, WrapMul(c, p.DotPitch));
    if (x + fontSize <= x0 || x >= x1) continue;
    writer.Column(g, c, x, x0, x1);
  }
}

void TGXDotLabelPrivate::PaintScrollingRow(const TDotScrollRow& row, int top) {
  TCanvas& canvas = q->Canvas();
  const TGXDot& dot = DotLook();
  const std::string& cells = Cells();
  const TRect clip = canvas.ClipRect();
  // The row is cut at the content's edges, so the frame and margins stay.
  const std::int64_t lo = std::max<std::int64_t>(row.WindowLeft, clip.Left);
  const std::int64_t hi = std::min<std::int64_t>(row.WindowRight, clip.Right);
  TDotWriter writer(canvas, dot, top, WrapAdd(dot.FontSize(), dot.PixelSpace()));
  const int glyphW = dot.GlyphWidth();
  const std::int64_t fontSize = dot.FontSize();
  for (const TDotScrollCell& cell : VisibleScrollCells(row, FScroll, lo, hi)) {
    const TGXGlyph g = dot.Glyph(
        cell.Cell < row.Cells ? DotCellChar(cells, dot.DigitCount(), dot.DigitChar(), cell.Cell)
                              : ' ');
    for (int c = 0; c < glyphW; ++c) {
      const std::int64_t x = cell.Left + c * row.DotPitch;
      if (x + fontSize <= lo || x >= hi) continue;
      writer.Column(g, c, x, lo, hi);
    }
  }
}
