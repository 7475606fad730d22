#include "controls/GXDotLabel.h"

#include "controls/GXAccessible.h"
#include "controls/GXSizeHints.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

int Clamp32(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

TDotRowPlacement PlaceDotRow(int width, int height, std::size_t captionLength, const TGXDot& dot,
                             const TGXMargin& margin, int outlineWidth, TTextLayout layOut,
                             TAlignment alignment) {
  const int len = static_cast<int>(
      std::min<std::size_t>(captionLength, std::numeric_limits<int>::max()));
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

char DotCellChar(std::string_view caption, int digitCount, char digitChar, std::int64_t cell) {
  const auto len = static_cast<std::int64_t>(caption.size());
  if (digitCount <= len) return caption[static_cast<std::size_t>(cell)];
  const std::int64_t pad = digitCount - len;
  return cell < pad ? digitChar : caption[static_cast<std::size_t>(cell - pad)];
}

TGXDotLabel::TGXDotLabel(QWidget* parent) : TGraphicControl(parent) {
  SetParentColor(true);
  SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
  InstallGXAccessibility();
}

TGXDotLabel::~TGXDotLabel() {
  delete FOutline;
  delete FBevel;
  delete FColor;
  delete FStyle;
  delete FDot;
}

TGXDot* TGXDotLabel::Dot() { return GetOwned(FDot, Changed()); }
TGXGradient* TGXDotLabel::Color() { return GetOwnedGradient(FColor, Changed(), clBlack); }
TGXStyleBasic* TGXDotLabel::Style() { return GetOwned(FStyle, Changed()); }
TGXBorderBevel* TGXDotLabel::Bevel() { return GetOwned(FBevel, Changed()); }
TGXOutline* TGXDotLabel::Outline() { return GetOwned(FOutline, Changed()); }

void TGXDotLabel::SetDot(const TGXDot* v) {
  SetOwned(FDot, v, Changed());
  Invalidate();
}
void TGXDotLabel::SetColor(const TGXGradient* v) {
  SetOwned(FColor, v, Changed());
  Invalidate();
}
void TGXDotLabel::SetStyle(const TGXStyleBasic* v) {
  SetOwned(FStyle, v, Changed());
  Invalidate();
}
void TGXDotLabel::SetBevel(const TGXBorderBevel* v) {
  SetOwned(FBevel, v, Changed());
  Invalidate();
}
void TGXDotLabel::SetOutline(const TGXOutline* v) {
  SetOwned(FOutline, v, Changed());
  Invalidate();
}

void TGXDotLabel::SetCaption(const std::string& v) {
  if (v == FCaption) return;
  FCaption = v;
  Invalidate();
  CaptionChanged();
  Fire(FOnChange, this);
}

void TGXDotLabel::CaptionChanged() {
  if (IsDestroying()) return;
  updateGeometry();
  emit captionChanged(caption());
  AccessibleNameChanged(this);
}

void TGXDotLabel::SetTransparent(bool v) {
  if (v == Transparent()) return;
  if (v)
    SetControlStyle(ControlStyle() & ~static_cast<TControlStyle>(csOpaque));
  else
    SetControlStyle(ControlStyle() | csOpaque);
  Invalidate();
}

void TGXDotLabel::StyleChanged(TObject*) {
  Invalidate();
  if (!IsDestroying()) updateGeometry();
}

QSize TGXDotLabel::sizeHint() const {
  auto& self = const_cast<TGXDotLabel&>(*this);  // the getters make the style objects
  return DotRowHint(*self.Dot(), FCaption.size(), *self.Style()->Margin(),
                    FrameBand(*self.Outline(), *self.Bevel()));
}

void TGXDotLabel::WndProc(TMessage& message) {
  TGraphicControl::WndProc(message);
  if (message.Msg == CM_MOUSEENTER)
    Fire(FOnMouseEnter, this);
  else if (message.Msg == CM_MOUSELEAVE)
    Fire(FOnMouseLeave, this);
}

void TGXDotLabel::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Lock();
  TRect r = ClientRect();
  PaintFrame(r);
  PaintContent(r);
  canvas.Unlock();
}

void TGXDotLabel::PaintFrame(TRect& rect) {
  PaintFrameSequence(Canvas(), rect, *Outline(), *Bevel(), Color());
}

void TGXDotLabel::PaintContent(TRect rect) {
  (void)rect;  // the row is placed from the control's size, not the rectangle
  TCanvas& canvas = Canvas();
  TGXDot& dot = *Dot();
  TGXStyleBasic& style = *Style();
  const TDotRowPlacement p =
      PlaceDotRow(width(), height(), FCaption.size(), dot, *style.Margin(), Outline()->Width(),
                  style.LayOut(), style.Alignment());
  if (p.Cells <= 0) return;

  const int fontSize = dot.FontSize();
  const int glyphW = dot.GlyphWidth(), glyphH = dot.GlyphHeight();
  const auto pitch = static_cast<std::uint32_t>(p.CellPitch);
  const std::int64_t first = FirstCellOfLastPeriod(p.Cells, pitch);
  const auto firstLeft =
      static_cast<std::uint32_t>(p.Left) + static_cast<std::uint32_t>(first) * pitch;

  // A dot square starting at X reaches the canvas when 1 - FontSize <= X < width.
  std::vector<std::int64_t> cells;
  for (int c = 0; c < glyphW; ++c) {
    const auto colStart = firstLeft + static_cast<std::uint32_t>(WrapMul(c, p.DotPitch));
    for (std::int64_t k : WrappedHits(colStart, pitch, p.Cells - first, 1 - fontSize,
                                      std::max(canvas.Width(), 1) - 1))
      cells.push_back(first + k);
  }
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());

  canvas.Pen.Width = 1;
  canvas.Brush.Style = bsSolid;
  const std::int64_t w = canvas.Width(), h = canvas.Height();
  // One-pixel dots go straight into the rows they are on: a label of a few
  // hundred dots would spend most of its time asking for them one by one.
  std::array<std::uint32_t*, 8> rows{};
  const std::uint32_t litPixel = ColorToPixel(dot.Color());
  const std::uint32_t unlitPixel = ColorToPixel(dot.BackGroundColor());
  if (fontSize == 1 && canvas.Target()) {
    for (int r = 0; r < glyphH && r < static_cast<int>(rows.size()); ++r) {
      const std::int64_t y = WrapAdd(p.Top, WrapMul(r, p.DotPitch));
      if (y >= 0 && y < h)
        rows[static_cast<std::size_t>(r)] =
            reinterpret_cast<std::uint32_t*>(canvas.Target()->scanLine(static_cast<int>(y)));
    }
  }
  for (std::int64_t cell : cells) {
    const TGXGlyph g =
        dot.Glyph(DotCellChar(FCaption, dot.DigitCount(), dot.DigitChar(), cell));
    const int cellLeft = static_cast<int>(static_cast<std::uint32_t>(p.Left) +
                                          static_cast<std::uint32_t>(cell) * pitch);
    for (int c = 0; c < glyphW; ++c) {
      const std::int64_t x = WrapAdd(cellLeft, WrapMul(c, p.DotPitch));
      if (x + fontSize <= 0 || x >= w) continue;
      for (int r = 0; r < glyphH; ++r) {
        const std::int64_t y = WrapAdd(p.Top, WrapMul(r, p.DotPitch));
        if (y + fontSize <= 0 || y >= h) continue;
        const bool lit = (g[static_cast<std::size_t>(r)] >> (glyphW - 1 - c)) & 1;
        const TColor color = lit ? dot.Color() : dot.BackGroundColor();
        if (fontSize == 1) {
          if (std::uint32_t* row = rows[static_cast<std::size_t>(r)])
            row[x] = lit ? litPixel : unlitPixel;
        } else {
          // The square ends at x + FontSize, worked out without wrapping and
          // cut at the canvas edge (one pixel beyond, so the clipped pen edge
          // falls outside).
          canvas.Pen.Color = color;
          canvas.Brush.Color = color;
          canvas.Rectangle(Clamp32(std::max<std::int64_t>(x, -1)),
                           Clamp32(std::max<std::int64_t>(y, -1)),
                           Clamp32(std::min(x + fontSize, w + 1)),
                           Clamp32(std::min(y + fontSize, h + 1)));
        }
      }
    }
  }
}
