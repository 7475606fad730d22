// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXDotLabel.h"

#include "../platform/Messages.h"
#include "GXAccessible.h"
#include "GXDotLabel_p.h"
#include "GXPaint.h"
#include "GXSizeHints.h"

#include <QTimerEvent>

#include <algorithm>
#include <array>
#include <limits>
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
    if (FDirect) {
      FLitPixel = canvas.PixelOf(dot.Color());
      FUnlitPixel = canvas.PixelOf(dot.BackGroundColor());
      FStride = canvas.Target()->bytesPerLine() / 4;
      FImageWidth = canvas.Target()->width();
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
          device + FBlock <= canvas.Target()->height())
        row.Pixels =
            reinterpret_cast<std::uint32_t*>(canvas.Target()->scanLine(static_cast<int>(device)));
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
  qsizetype FStride = 0;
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

TGXDot* TGXDotLabel::Dot() { return d->FDot.Get(); }
const TGXDot* TGXDotLabel::Dot() const { return std::as_const(d->FDot).Get(); }
const TGXDot& TGXDotLabel::Look() const { return *std::as_const(d->FDot).Get(); }
TGXGradient* TGXDotLabel::Color() { return d->FColor.Get(); }
const TGXGradient* TGXDotLabel::Color() const { return std::as_const(d->FColor).Get(); }
TGXStyleBasic* TGXDotLabel::Style() { return d->FStyle.Get(); }
const TGXStyleBasic* TGXDotLabel::Style() const { return std::as_const(d->FStyle).Get(); }
TGXBorderBevel* TGXDotLabel::Bevel() { return d->FBevel.Get(); }
const TGXBorderBevel* TGXDotLabel::Bevel() const { return std::as_const(d->FBevel).Get(); }
TGXOutline* TGXDotLabel::Outline() { return d->FOutline.Get(); }
const TGXOutline* TGXDotLabel::Outline() const { return std::as_const(d->FOutline).Get(); }

void TGXDotLabel::SetDot(const TGXDot* v) {
  d->FDot.Assign(v);
  Invalidate();
  if (IsDestroying()) return;
  d->TellLook();
  d->UpdateScroll();
}
void TGXDotLabel::SetColor(const TGXGradient* v) {
  d->FColor.Assign(v);
  Invalidate();
}
void TGXDotLabel::SetStyle(const TGXStyleBasic* v) {
  d->FStyle.Assign(v);
  Invalidate();
  d->UpdateScroll();
}
void TGXDotLabel::SetBevel(const TGXBorderBevel* v) {
  d->FBevel.Assign(v);
  Invalidate();
  d->UpdateScroll();
}
void TGXDotLabel::SetOutline(const TGXOutline* v) {
  d->FOutline.Assign(v);
  Invalidate();
  d->UpdateScroll();
}

void TGXDotLabel::SetCaption(const std::string& v) {
  if (v == d->FCaption) return;
  d->FCaption = v;
  // An ASCII caption is its own cells and is not kept twice.
  const bool ascii = std::all_of(v.begin(), v.end(), [](char c) { return (c & 0x80) == 0; });
  d->FCells = ascii ? std::string() : DotCellText(v);
  Invalidate();
  d->CaptionChanged();
  Raise(d->FOnChange);
}

const std::string& TGXDotLabel::Caption() const { return d->FCaption; }
QString TGXDotLabel::caption() const { return QString::fromStdString(d->FCaption); }

void TGXDotLabelPrivate::CaptionChanged() {
  if (q->IsDestroying()) return;
  UpdateScroll();
  q->updateGeometry();
  emit q->captionChanged(q->caption());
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
  TGXDotLabel& self = *q;  // the getters make the style objects
  const TGXDot& dot = *self.Dot();
  const I64 cells = dot.DigitCount() > 0 ? I64{dot.DigitCount()}
                                         : static_cast<I64>(std::min<std::size_t>(
                                               Cells().size(), std::numeric_limits<int>::max()));
  return DotScrollRow(self.width(), dot, cells, *self.Style()->Margin(),
                      FrameBand(*self.Outline(), *self.Bevel()));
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
  if (!FDot.Peek()) return;
  const TGXDot& look = *FDot.Peek();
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

const TNotifyEvent& TGXDotLabel::OnChange() const { return d->FOnChange; }
void TGXDotLabel::SetOnChange(const TNotifyEvent& v) { d->FOnChange = v; }
const TNotifyEvent& TGXDotLabel::OnMouseEnter() const { return d->FOnMouseEnter; }
void TGXDotLabel::SetOnMouseEnter(const TNotifyEvent& v) { d->FOnMouseEnter = v; }
const TNotifyEvent& TGXDotLabel::OnMouseLeave() const { return d->FOnMouseLeave; }
void TGXDotLabel::SetOnMouseLeave(const TNotifyEvent& v) { d->FOnMouseLeave = v; }

void TGXDotLabel::WndProc(TMessage& message) {
  TGraphicControl::WndProc(message);
  if (message.Msg == WM_SIZE)
    d->UpdateScroll();
  else if (message.Msg == CM_MOUSEENTER)
    Raise(d->FOnMouseEnter);
  else if (message.Msg == CM_MOUSELEAVE)
    Raise(d->FOnMouseLeave);
}

void TGXDotLabel::Paint() {
  TRect r = ClientRect();
  PaintFrame(r);
  PaintContent(r);
}

void TGXDotLabel::PaintFrame(TRect& rect) {
  PaintFrameSequence(Canvas(), rect, *Outline(), *Bevel(), Color());
}

void TGXDotLabel::PaintContent(TRect rect) {
  (void)rect;  // the row is placed from the control's size, not the rectangle
  TCanvas& canvas = Canvas();
  TGXDot& dot = *Dot();
  TGXStyleBasic& style = *Style();
  const std::string& cells = d->Cells();
  const TDotRowPlacement p = PlaceDotRow(width(), height(), cells.size(), dot, *style.Margin(),
                                         Outline()->Width(), style.LayOut(), style.Alignment());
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
  // The columns are found as the canvas's image sees the row: the row
  // moved by the image's origin, a wrapping shift like every other step.
  const TRect clip = canvas.ClipRect();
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
  const TGXDot& dot = *q->Dot();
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
