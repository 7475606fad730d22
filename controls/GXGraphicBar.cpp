// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXGraphicBar.h"

#include "../platform/Controls_p.h"
#include "../platform/Messages.h"
#include "GXAccessible.h"
#include "GXGraphicBar_p.h"
#include "GXPaint.h"
#include "GXSizeHints.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace gx {

namespace {

// Edges beyond this lie far off any canvas (a 32-bit image is at most 2^29
// pixels wide): moving them here changes no pixel a fill, ring or ramp
// line covers, and keeps every width the primitives work out within int.
constexpr I64 kFar = (I64{1} << 30) - 1;

TRect Drawable(const TRect64& r) {
  const auto c = [](I64 v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
  return {c(r.Left), c(r.Top), c(r.Right), c(r.Bottom)};
}

TRect64 Shrunk(TRect64 r, I64 n) {
  r.Left += n;
  r.Top += n;
  r.Right -= n;
  r.Bottom -= n;
  return r;
}

bool FitsInt(const TRect64& r) {
  constexpr I64 lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return std::min({r.Left, r.Top, r.Right, r.Bottom}) >= lo &&
         std::max({r.Left, r.Top, r.Right, r.Bottom}) <= hi;
}

// One group of rings of the frame band, shrinking `r` by what it draws.
// The band starts from the client rectangle and only shrinks, so a group
// starting beyond the int range has every one of its rings off the canvas.
void BandRings(TCanvas& canvas, TRect64& r, TColor c1, TColor c2, int count, bool cut) {
  if (count <= 0) return;
  if (FitsInt(r)) {
    TRect ring{static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Right),
               static_cast<int>(r.Bottom)};
    DrawFrameLines(canvas, ring, c1, c2, count, cut);
  }
  r = Shrunk(r, count);
}

// The default locale's decimal point, kept while that locale stays: a
// dashboard asks for it with every change and paint of every bar.
const std::string& DecimalPoint() {
  static QLocale locale;
  static std::string point = locale.decimalPoint().toStdString();
  if (const QLocale now; now != locale) {
    locale = now;
    point = locale.decimalPoint().toStdString();
  }
  return point;
}

}  // namespace

double BarPercent(int value, int maximum) {
  if (maximum == 0) return 0;
  return static_cast<double>(static_cast<long double>(value) / maximum * 100);
}

TRect64 BarTrack(const TRect64& client, const TGXOutline& outline, const TGXBorderBevel& bevel,
                 int margin) {
  I64 band = 0;
  if (outline.Visible()) band += outline.Width();
  if (BevelColors(bevel.Outer())) band += bevel.Width();
  // A negative border widens the track although its ring draws nothing.
  band += bevel.BorderWidth();
  if (BevelColors(bevel.Inner())) band += bevel.Width();
  band += margin;
  return Shrunk(client, band);
}

I64 BarLength(I64 track, double percent, bool vertical) {
  const auto exact = static_cast<double>(static_cast<long double>(track) / 100 * percent);
  // The half is added in extended precision: in double, 0.99999999999999989
  // + 0.5 would already round to 1.5 and then to 2, where the length is 1.
  // nearbyintl under the default rounding mode: ties to even, so a track of
  // 56 at 25 % fills 14 pixels where rounding half away would give 15.
  const long double x = exact;
  const long double rounded = std::nearbyint(vertical ? x : x + 0.5L);
  constexpr long double kLimit = 0x1p62L;
  return static_cast<I64>(std::clamp(rounded, -kLimit, kLimit));
}

TBarParts SplitTrack(const TRect64& t, I64 length, bool vertical) {
  if (vertical)
    return {{t.Left, t.Bottom - length, t.Right, t.Bottom},
            {t.Left, t.Top, t.Right, t.Bottom - length}};
  return {{t.Left, t.Top, t.Left + length, t.Bottom}, {t.Left + length, t.Top, t.Right, t.Bottom}};
}

std::array<TPoint64, 4> BarEndCorners(const TRect64& t, I64 length, bool vertical) {
  if (vertical) {
    const I64 y = t.Bottom - length;
    return {{{t.Left, y}, {t.Left, y - 1}, {t.Right - 1, y}, {t.Right - 1, y - 1}}};
  }
  const I64 x = t.Left + length;
  return {{{x - 1, t.Top}, {x, t.Top}, {x - 1, t.Bottom - 1}, {x, t.Bottom - 1}}};
}

std::string FormatPercent(double percent, const std::string& decimalPoint) {
  // percent x 100 is exact in extended precision (53 + 7 bits of 64), so an
  // exact tie is found for sure; the next double away from zero then rounds
  // the way people round, and every other value is rounded correctly as it
  // is.
  const long double hundredths = static_cast<long double>(percent) * 100;
  if (std::isfinite(percent) && hundredths - std::floor(hundredths) == 0.5L)
    percent = std::nextafter(percent, percent > 0 ? HUGE_VAL : -HUGE_VAL);
  char buf[400];  // wide enough for any double in fixed notation
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::fixed, 2);
  std::string s(buf, ec == std::errc() ? end : buf);
  if (const auto dot = s.find('.'); dot != std::string::npos) s.replace(dot, 1, decimalPoint);
  return s;
}

TStrings ViewLines(TGXGraphicBarStyle view, int value, int maximum, double percent,
                   const std::string& decimalPoint, const TStrings& user) {
  const auto pct = [&] { return FormatPercent(percent, decimalPoint); };
  const std::string v = std::to_string(value);
  switch (view) {
    case GXBS_AVERAGE: return {pct() + "%"};
    case GXBS_VALUE_AVERAGE: return {v + " (" + pct() + "%)"};
    case GXBS_VALUE: return {v};
    case GXBS_ALL_AVERAGE: return {v + "/" + std::to_string(maximum) + " (" + pct() + "%)"};
    case GXBS_ALL: return {v + "/" + std::to_string(maximum)};
    case GXBS_USER: return user;
    default: return {};
  }
}

TBarTextBlock PlaceBarText(const TRect64& t, I64 blockW, I64 blockL, TGXRotation rotation,
                           const TPlacement& style, I64 length, bool vertical, bool dock) {
  TBarTextBlock out{StartBlock(t, blockW, blockL, rotation), style.Alignment, style.LayOut};
  TRect64& b = out.Block;
  const TMargins& m = style.Margin;
  if (dock && !vertical) {
    if (m.Right + b.Width() < length) {
      b.Offset(length - b.Width() - m.Right, 0);
      out.Alignment = taRightJustify;
    } else {
      b.Offset(m.Left + length, 0);
      out.Alignment = taLeftJustify;
    }
  } else if (dock) {
    if (m.Top + b.Height() < length) {
      b.Offset(0, m.Top + t.Height() - length);
      out.LayOut = tlTop;
    } else {
      b.Offset(0, t.Height() - length - b.Height() - m.Bottom);
      out.LayOut = tlBottom;
    }
  }
  // Across the bar, and wherever the text is free, the label's placement
  // with its one-pixel-short terms.
  if (!dock || vertical) b.Offset(FreeShiftX(t, b.Width(), style), 0);
  if (!dock || !vertical) b.Offset(0, FreeShiftY(t, b.Height(), style));
  return out;
}

TRect64 BarEdgeBand(const TRect64& t, I64 before, I64 after, bool vertical, bool rampAlong) {
  if (before == after) return {};
  // A part shorter than this cuts its corners, rings and fills unlike a
  // longer one.
  constexpr I64 kShort = 4;
  const I64 s = vertical ? t.Height() : t.Width();
  const I64 shorter = std::min(before, after), longer = std::max(before, after);
  // Lengths from the track's start: [lo, hi).
  const I64 lo = rampAlong || shorter < kShort ? -1 : shorter - 2;
  const I64 hi = s - longer < kShort ? std::max(s, longer) + 1 : longer + 2;
  if (vertical) return {t.Left, t.Bottom - hi, t.Right, t.Bottom - lo};
  return {t.Left + lo, t.Top, t.Left + hi, t.Bottom};
}

QRegion RoundedBarRegion(int width, int height) {
  const int w = std::max(width, 0), h = std::max(height, 0);
  QRegion region(0, 0, w, h);
  // Cutting the corners of a 2 x 2 window would leave no pixel, and an
  // empty region lifts the mask altogether.
  if (w < 2 || h < 2 || (w == 2 && h == 2)) return region;
  for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
    region -= QRegion(x, y, 1, 1);
  return region;
}

}  // namespace gx

using namespace gx;

TGXGraphicBar::TGXGraphicBar(QWidget* parent)
    : TCustomControl(parent), d(std::make_unique<TGXGraphicBarPrivate>(this)) {
  SetParentColor(true);
  SetControlStyle(ControlStyle() | csCaptureMouse | csClickEvents | csOpaque | csDoubleClicks |
                  csReplicatable);
  // A gauge takes no keys: a click on it leaves the focus where it was.
  SetFocusKind(fkNone);
  // As a QProgressBar: long along its orientation, fixed across it.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_WState_OwnSizePolicy, false);
  InstallGXAccessibility();
}

TGXGraphicBar::~TGXGraphicBar() { Destroying(); }

TGXGradient* TGXGraphicBar::Bar() { return d->FBar.Get(d->StyleChangeHandler()); }
const TGXGradient* TGXGraphicBar::Bar() const {
  return std::as_const(d->FBar).Get(d->StyleChangeHandler());
}
TStringList* TGXGraphicBar::Text() { return d->FText.Get(d->StyleChangeHandler()); }
const TStringList* TGXGraphicBar::Text() const {
  return std::as_const(d->FText).Get(d->StyleChangeHandler());
}
TGXStyle* TGXGraphicBar::Style() { return d->FStyle.Get(d->StyleChangeHandler()); }
const TGXStyle* TGXGraphicBar::Style() const {
  return std::as_const(d->FStyle).Get(d->StyleChangeHandler());
}
TGXShadow* TGXGraphicBar::Shadow() { return d->FShadow.Get(d->StyleChangeHandler()); }
const TGXShadow* TGXGraphicBar::Shadow() const {
  return std::as_const(d->FShadow).Get(d->StyleChangeHandler());
}
TGXBorderBevel* TGXGraphicBar::Bevel() { return d->FBevel.Get(d->StyleChangeHandler()); }
const TGXBorderBevel* TGXGraphicBar::Bevel() const {
  return std::as_const(d->FBevel).Get(d->StyleChangeHandler());
}
TGXOutline* TGXGraphicBar::Outline() { return d->FOutline.Get(d->StyleChangeHandler()); }
const TGXOutline* TGXGraphicBar::Outline() const {
  return std::as_const(d->FOutline).Get(d->StyleChangeHandler());
}

void TGXGraphicBar::SetBar(const TGXGradient* v) {
  d->FBar.Assign(v, d->StyleChangeHandler());
  Invalidate();
}
void TGXGraphicBar::SetText(const TStringList* v) {
  d->FText.Assign(v, d->StyleChangeHandler());
  Invalidate();
}
void TGXGraphicBar::SetStyle(const TGXStyle* v) {
  d->FStyle.Assign(v, d->StyleChangeHandler());
  Invalidate();
}
void TGXGraphicBar::SetShadow(const TGXShadow* v) {
  d->FShadow.Assign(v, d->StyleChangeHandler());
  Invalidate();
}
void TGXGraphicBar::SetBevel(const TGXBorderBevel* v) {
  d->FBevel.Assign(v, d->StyleChangeHandler());
  Invalidate();
}
void TGXGraphicBar::SetOutline(const TGXOutline* v) {
  d->FOutline.Assign(v, d->StyleChangeHandler());
  Invalidate();
}

std::string TGXGraphicBar::Caption() {
  TStringList& text = *Text();
  return text.Count() > 0 ? text[0] : std::string();
}

void TGXGraphicBar::SetCaption(const std::string& v) {
  TStringList& text = *Text();
  if (text.Count() > 0)
    text.Put(0, v);
  else
    text.Add(v);
}

QString TGXGraphicBar::caption() const {
  const TStringList* text = d->FText.Peek();
  return text && text->Count() > 0 ? QString::fromStdString((*text)[0]) : QString();
}
QColor TGXGraphicBar::backgroundColor() const { return ToQColor(d->FColor, palette()); }
QColor TGXGraphicBar::barOutlineColor() const { return ToQColor(d->FBarOutline, palette()); }

int TGXGraphicBar::Value() const { return d->FValue; }
int TGXGraphicBar::Margin() const { return d->FMargin; }
int TGXGraphicBar::Maximum() const { return d->FMaximum; }
double TGXGraphicBar::Percent() const { return d->FPercent; }
TGXGraphicBarStyle TGXGraphicBar::View() const { return d->FView; }
bool TGXGraphicBar::DockText() const { return d->FDockText; }
bool TGXGraphicBar::Vertical() const { return d->FVertical; }
TColor TGXGraphicBar::BarOutline() const { return d->FBarOutline; }
bool TGXGraphicBar::StyleMaker() const { return d->FStyleMaker; }
bool TGXGraphicBar::BarOutlineEnabled() const { return d->FBarOutlineEnabled; }
TColor TGXGraphicBar::Color() const { return d->FColor; }

const TNotifyEvent& TGXGraphicBar::OnChange() const { return d->Handlers().FOnChange; }
void TGXGraphicBar::SetOnChange(const TNotifyEvent& v) { d->OwnHandlers().FOnChange = v; }
const TNotifyEvent& TGXGraphicBar::OnMouseEnter() const { return d->Handlers().FOnMouseEnter; }
void TGXGraphicBar::SetOnMouseEnter(const TNotifyEvent& v) { d->OwnHandlers().FOnMouseEnter = v; }
const TNotifyEvent& TGXGraphicBar::OnMouseLeave() const { return d->Handlers().FOnMouseLeave; }
void TGXGraphicBar::SetOnMouseLeave(const TNotifyEvent& v) { d->OwnHandlers().FOnMouseLeave = v; }

bool TGXGraphicBar::PaintsEveryPixel() const {
  return TCustomControl::PaintsEveryPixel() && !d->FStyleMaker;
}

void TGXGraphicBarPrivate::TakeValue(int v) {
  const int before = FValue;
  FValue = std::min(v, FMaximum);
  FPercent = BarPercent(FValue, FMaximum);
  if (FValue == before || q->IsDestroying()) return;
  emit q->valueChanged(FValue);
  AccessibleValueChanged(q, FValue);
  AccessibleDescriptionChanged(q);
}

void TGXGraphicBar::SetValue(int v) {
  if (IsLoading()) {
    // A stored form gives Value before Maximum; clamping it now would lose
    // a value above the default maximum, so it waits for Loaded.
    if (v >= 0) d->FLoadedValue = v;
    return;
  }
  if (v < 0) return;
  // Until its first Maximum the bar remembers the value it was asked for:
  // Qt's loaders set a .ui file's properties in the file's order, which may
  // put the value before the maximum it needs.
  if (!d->FMaximumGiven) d->FAskedValue = v;
  if (v == d->FValue) return;
  const int before = d->FValue;
  const double percentBefore = d->FPercent;
  d->TakeValue(v);
  // Writing back what is already held from inside OnChange (Value + 1 at
  // Maximum) would raise OnChange again without end.
  if (d->FValue == before && d->FInChange > 0) return;
  // Clamped back to the value held, the bar is repainted as before.
  if (d->FValue == before)
    Invalidate();
  else
    d->RepaintValueChange(before, percentBefore);
  ++d->FInChange;
  try {
    Raise(d->Handlers().FOnChange);
  } catch (...) {
    --d->FInChange;
    throw;
  }
  --d->FInChange;
}

void TGXGraphicBar::Loaded() {
  TCustomControl::Loaded();
  if (d->FLoadedValue < 0) return;
  // Loading raises no OnChange: a form's handlers are not its own yet
  // while its values go in.
  if (d->FLoadedValue != d->FValue) {
    d->TakeValue(d->FLoadedValue);
    Invalidate();
  }
  d->FLoadedValue = -1;
}

void TGXGraphicBar::SetMaximum(int v) {
  if (v < 0) return;
  // The first Maximum takes in a value asked for before it, held to it.
  const int wanted = !d->FMaximumGiven && d->FAskedValue >= 0 ? d->FAskedValue : d->FValue;
  d->FMaximumGiven = true;
  d->FAskedValue = -1;
  if (v == d->FMaximum) {
    if (wanted != d->FValue) {
      d->TakeValue(wanted);
      Invalidate();
    }
    return;
  }
  d->FMaximum = v;
  emit maximumChanged(d->FMaximum);
  d->TakeValue(wanted);
  Invalidate();
  updateGeometry();
}

void TGXGraphicBar::SetMargin(int v) {
  if (v == d->FMargin || v < 0) return;
  d->FMargin = v;
  Invalidate();
  updateGeometry();
}

void TGXGraphicBar::SetView(TGXGraphicBarStyle v) {
  if (v == d->FView || v > GXBS_USER) return;
  d->FView = v;
  Invalidate();
  updateGeometry();
  AccessibleDescriptionChanged(this);
}

void TGXGraphicBar::SetDockText(bool v) {
  if (v == d->FDockText) return;
  d->FDockText = v;
  Invalidate();
}

void TGXGraphicBar::SetVertical(bool v) {
  if (v == d->FVertical) return;
  d->FVertical = v;
  // A policy of the application's own stays; the bar's own turns with it.
  if (!testAttribute(Qt::WA_WState_OwnSizePolicy)) {
    setSizePolicy(sizePolicy().transposed());
    setAttribute(Qt::WA_WState_OwnSizePolicy, false);
  }
  Invalidate();
  updateGeometry();
  if (!IsDestroying()) emit orientationChanged(orientation());
}

void TGXGraphicBar::SetBarOutline(TColorArg v) {
  if (v == d->FBarOutline) return;
  d->FBarOutline = v;
  if (d->FBarOutlineEnabled) Invalidate();
}

void TGXGraphicBar::SetStyleMaker(bool v) {
  if (v == d->FStyleMaker) return;
  d->FStyleMaker = v;
  PaintsEveryPixelChanged();
  d->UpdateRegion();
  Invalidate();
}

void TGXGraphicBar::SetBarOutlineEnabled(bool v) {
  if (v == d->FBarOutlineEnabled) return;
  d->FBarOutlineEnabled = v;
  Invalidate();
}

void TGXGraphicBar::SetColor(TColorArg v) {
  if (v == d->FColor) return;
  d->FColor = v;
  Invalidate();
}

void TGXGraphicBarPrivate::UpdateRegion() {
  if (FStyleMaker)
    q->setMask(RoundedBarRegion(q->width(), q->height()));
  else
    q->clearMask();
}

void TGXGraphicBar::StyleChanged(TObject*) {
  Invalidate();
  if (IsDestroying()) return;
  updateGeometry();
  d->TextChanged();
}

void TGXGraphicBarPrivate::TextChanged() {
  const TLinesChange change = TakeLinesChange(FNotifiedLines, q->Text()->Strings());
  if (!change.Lines) return;
  emit q->linesChanged();
  if (change.Caption) emit q->captionChanged(q->caption());
  AccessibleNameChanged(q);
}

void TGXGraphicBar::FontChanged() {
  TCustomControl::FontChanged();
  if (!IsDestroying()) updateGeometry();
}

std::string TGXGraphicBar::ViewText() {
  const TStrings lines = ViewLines(d->FView, d->FValue, d->FMaximum, d->FPercent, DecimalPoint(),
                                   d->FView == GXBS_USER ? Text()->Strings() : TStrings());
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

namespace {

// The size of a bar like a progress bar's: the track's band of rings on
// both sides, and a track that holds the view's text at its widest (the
// text at Maximum, so the hint stays put while the value moves) and, along
// the bar, at least seven digits.
QSize BarHint(const TGXGraphicBar& bar, bool minimum) {
  const TGXStyle& style = *bar.Style();
  TCanvas canvas;
  canvas.Font.Assign(bar.Font());
  const TStrings lines = ViewLines(bar.View(), bar.Maximum(), bar.Maximum(), 100.0, DecimalPoint(),
                                   bar.View() == GXBS_USER ? bar.Text()->Strings() : TStrings());
  const TBlockMeasures m =
      MeasureBlock(lines, canvas.TextHeight("0"), style.LineFeed(),
                   [&canvas](const std::string& s) { return canvas.TextWidth(s); });
  I64 along = m.W, across = std::max<I64>(m.L, canvas.TextHeight("0"));
  if (style.Rotation() == GXR_90 || style.Rotation() == GXR_270) std::swap(along, across);
  if (bar.Vertical()) std::swap(along, across);
  if (!minimum) along = std::max<I64>(along, canvas.TextWidth("0000000"));
  // A vertical gauge's text stays level, so its width is the text's: it is
  // hinted twice as long as that, to read as a vertical bar.
  if (!minimum && bar.Vertical()) along = std::max<I64>(along, 2 * across);
  const I64 band = FrameBand(*bar.Outline(), *bar.Bevel()) + bar.Margin();
  along += 2 * band + 4;
  across += 2 * band + 4;
  return bar.Vertical() ? HintSize(across, along) : HintSize(along, across);
}

}  // namespace

QSize TGXGraphicBar::sizeHint() const { return BarHint(*this, false); }

// The text stays whole; only the room for seven digits goes.
QSize TGXGraphicBar::minimumSizeHint() const { return BarHint(*this, true); }

void TGXGraphicBar::WndProc(TMessage& message) {
  TCustomControl::WndProc(message);
  switch (message.Msg) {
    case WM_SIZE:
      if (d->FStyleMaker) d->UpdateRegion();
      break;
    case CM_MOUSEENTER: Raise(d->Handlers().FOnMouseEnter); break;
    case CM_MOUSELEAVE: Raise(d->Handlers().FOnMouseLeave); break;
    default: break;
  }
}

void TGXGraphicBar::Paint() {
  d->FPainted = true;
  TRect r = ClientRect();
  PaintFrame(r);
  PaintContent(r);
}

void TGXGraphicBar::PaintFrame(TRect& rect) {
  TCanvas& canvas = Canvas();
  // Read without making what was never set: the class defaults show.
  const TGXOutline& outline = d->FOutline.Read();
  const TGXBorderBevel& bevel = d->FBevel.Read();
  const bool cut = d->FStyleMaker;
  const TRect64 client = ToRect64(rect);
  const TRect64 track = BarTrack(client, outline, bevel, d->FMargin);
  const I64 s = d->FVertical ? track.Height() : track.Width();
  d->FBarLength = ::BarLength(s, d->FPercent, d->FVertical);
  const TBarParts parts = SplitTrack(track, d->FBarLength, d->FVertical);

  if (d->FBarLength != 0) {
    const TRect filled = Drawable(parts.Filled);
    if (d->FBarOutlineEnabled) {
      DrawGradient(canvas, filled, 1, d->FBar.Read(), cut);
      TRect ring = filled;
      DrawFrameLines(canvas, ring, d->FBarOutline, d->FBarOutline, 1, cut);
    } else {
      DrawGradient(canvas, filled, 0, d->FBar.Read(), cut);
    }
  }
  if (s != d->FBarLength) FillRectSolid(canvas, Drawable(parts.Rest), d->FColor, cut);
  if (cut)
    for (const TPoint64& p : BarEndCorners(track, d->FBarLength, d->FVertical))
      if (const TRect clip = canvas.ClipRect();
          p.X >= clip.Left && p.Y >= clip.Top && p.X < clip.Right && p.Y < clip.Bottom)
        canvas.SetPixel(static_cast<int>(p.X), static_cast<int>(p.Y), d->FColor);

  // The rings go over the band around the track last, with the rounded
  // look's corner cuts, and a ring of the bar's own colour joins the frame
  // to the unfilled track.
  TRect64 band = client;
  if (outline.Visible())
    BandRings(canvas, band, outline.Color(), outline.Color(), outline.Width(), cut);
  if (const auto c = BevelColors(bevel.Outer()))
    BandRings(canvas, band, c->First, c->Second, bevel.Width(), cut);
  BandRings(canvas, band, bevel.BorderColor(), bevel.BorderColor(), bevel.BorderWidth(), cut);
  if (const auto c = BevelColors(bevel.Inner()))
    BandRings(canvas, band, c->First, c->Second, bevel.Width(), cut);
  BandRings(canvas, band, d->FColor, d->FColor, d->FMargin, cut);
  rect = Drawable(track);
}

TStrings TGXGraphicBarPrivate::ViewLinesAt(int value, double percent,
                                           const std::string& decimalPoint) {
  return ViewLines(FView, value, FMaximum, percent, decimalPoint,
                   FView == GXBS_USER ? FText.Read().Strings() : TStrings());
}

TGXGraphicBarPrivate::TPlacedText TGXGraphicBarPrivate::PlaceText(const TCanvas& canvas,
                                                                  const TRect64& track,
                                                                  const TStrings& lines, I64 length,
                                                                  const TTextWidthFn& width) {
  const TGXStyle& style = FStyle.Read();
  const TGXRotation rotation = style.Rotation();
  TPlacedText out;
  // The height of the whole text is that of one line of the font.
  out.Measures =
      MeasureBlock(lines, FontReachOf(FReach, canvas).LineHeight, style.LineFeed(), width);
  const TBlockMeasures& m = out.Measures;
  const TPlacement place{style.Alignment(), style.LayOut(), MarginsOf(*style.Margin())};
  const TBarTextBlock b =
      PlaceBarText(track, m.W, m.L, rotation, place, length, FVertical, FDockText);
  out.Origins.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    out.Origins.push_back(LineOrigin(rotation, b.Block, static_cast<I64>(i), m.P, m.Widths[i],
                                     b.Alignment, b.LayOut));
  return out;
}

void TGXGraphicBarPrivate::RepaintValueChange(int valueBefore, double percentBefore) {
  // Nothing to ask for a part of yet: a bar of no size shows nothing, and
  // is repainted whole once it has one; one never painted shows nothing a
  // part could keep (a bar set up before it is shown measures nothing).
  if (!FPainted || q->width() <= 0 || q->height() <= 0) {
    q->Invalidate();
    return;
  }
  const TRect64 track =
      BarTrack(ToRect64(q->ClientRect()), FOutline.Read(), FBevel.Read(), FMargin);
  const I64 s = FVertical ? track.Height() : track.Width();
  const I64 before = ::BarLength(s, percentBefore, FVertical);
  const I64 after = ::BarLength(s, FPercent, FVertical);
  const TGXGradient& bar = FBar.Read();
  const bool rampAlong = bar.StartColor() != bar.EndColor() && bar.Vertical() == FVertical;
  TRect64 box = BarEdgeBand(track, before, after, FVertical, rampAlong);
  if (FView != GXBS_NONE) {
    // Measured on a lent canvas: the control keeps none of its own for it.
    const TLentCanvas lent(*q);
    TCanvas& canvas = lent.Canvas();
    const TGXStyle& style = FStyle.Read();
    const TFont& font = q->PaintFont();
    SelectRotatedFont(canvas, font, style.Rotation());
    // Placed in the track as the paint gets it.
    const TRect64 area = ToRect64(Drawable(track));
    const std::string& point = DecimalPoint();
    bool unknown = false;
    const auto width = [&](const std::string& s) {
      const std::optional<I64> w = WidthIfKnown(canvas, s);
      unknown |= !w;
      return w.value_or(0);
    };
    // The lines as the last paint placed them, unless something they
    // follow from moved since.
    TPlacedText placedBefore;
    TStrings linesBefore;
    const TPlacedText* a =
        PlacedFor(TextKey(canvas, area, before, valueBefore, percentBefore, point));
    if (a) {
      linesBefore = FPlacedCache->Lines;
    } else {
      linesBefore = ViewLinesAt(valueBefore, percentBefore, point);
      placedBefore = PlaceText(canvas, area, linesBefore, before, width);
      a = &placedBefore;
    }
    const bool unknownBefore = std::exchange(unknown, false);
    TStrings linesAfter = ViewLinesAt(FValue, FPercent, point);
    TPlacedText b = PlaceText(canvas, area, linesAfter, after, width);
    const bool unknownAfter = unknown;
    unknown |= unknownBefore;
    const TTextLook look = TextLookOf(FShadow.Read(), style, font, q->isEnabled());
    const TGXRotation rotation = style.Rotation();
    const I64 h = a->Measures.H, reach = ReachOf(FReach, {&linesBefore, &linesAfter});
    if (unknown) {
      // A text not shaped yet: its lines are repainted along their whole
      // length, across as far as a docked text can go.
      TRect64 lines;
      for (const TPlacedText* placed : {a, static_cast<const TPlacedText*>(&b)})
        for (const TPoint64& at : placed->Origins)
          lines = UnitedBoxes(lines, LineInkBox(at, 0, h, rotation, look, reach));
      if (FDockText) lines = AlongTheText(UnitedBoxes(lines, area), FVertical ? GXR_90 : GXR_0);
      box = UnitedBoxes(box, AlongTheText(lines, rotation));
    } else {
      box = UnitedBoxes(box, ChangedLinesBox({linesBefore, a->Measures.Widths, a->Origins},
                                             {linesAfter, b.Measures.Widths, b.Origins}, h,
                                             rotation, look, reach));
    }
    // Placed with their exact widths, the new lines are what the paint
    // draws.
    if (!unknownAfter) {
      if (!FPlacedCache) FPlacedCache = std::make_unique<TPlacedCache>();
      FPlacedCache->Key = TextKey(canvas, area, after, FValue, FPercent, point);
      FPlacedCache->Lines = std::move(linesAfter);
      FPlacedCache->Placed = std::move(b);
    }
  }
  if (!IsEmptyBox(box)) q->InvalidateRect(ClampedBox(box));
}

void TGXGraphicBar::PaintContent(TRect rect) {
  if (d->FView == GXBS_NONE) return;
  TCanvas& canvas = Canvas();
  // Read without making what was never set: the class defaults show.
  const TGXStyle& style = d->FStyle.Read();
  const TGXRotation rotation = style.Rotation();
  const TFont& font = PaintFont();
  SelectRotatedFont(canvas, font, rotation);
  const TRect64 area = ToRect64(rect);
  const std::string& point = DecimalPoint();
  TGXGraphicBarPrivate::TTextKey key =
      d->TextKey(canvas, area, d->FBarLength, d->FValue, d->FPercent, point);
  const TGXGraphicBarPrivate::TPlacedText* placed = d->PlacedFor(key);
  const TStrings* shown = placed ? &d->FPlacedCache->Lines : nullptr;
  TStrings ownLines;
  TGXGraphicBarPrivate::TPlacedText own;
  if (!placed) {
    ownLines = d->ViewLinesAt(d->FValue, d->FPercent, point);
    own = d->PlaceText(canvas, area, ownLines, d->FBarLength,
                       [&canvas](const std::string& s) { return canvas.TextWidth(s); });
    if (auto* cache = d->FPlacedCache.get()) {
      // Kept for the change that follows, in the cache's own storage.
      cache->Key = std::move(key);
      cache->Lines = std::move(ownLines);
      cache->Placed = std::move(own);
      placed = &cache->Placed;
      shown = &cache->Lines;
    } else {
      placed = &own;
      shown = &ownLines;
    }
  }
  const TStrings& lines = *shown;
  const TGXGraphicBarPrivate::TPlacedText& t = *placed;
  // Disabled by itself or by a disabled parent.
  const TTextLook look = TextLookOf(d->FShadow.Read(), style, font, isEnabled());
  for (std::size_t i = 0; i < lines.size(); ++i)
    PaintTextLine(canvas, t.Origins[i], lines[i], t.Measures.Widths[i], t.Measures.H, rotation,
                  look);
}

TGXGraphicBarPrivate::TTextKey TGXGraphicBarPrivate::TextKey(const TCanvas& canvas,
                                                             const TRect64& area, I64 length,
                                                             int value, double percent,
                                                             const std::string& point) {
  const TGXStyle& style = FStyle.Read();
  return {area,
          length,
          value,
          percent,
          FMaximum,
          FView,
          point,
          canvas.Font.TypefaceId(),
          style.Rotation(),
          {style.Alignment(), style.LayOut(), MarginsOf(*style.Margin())},
          style.LineFeed(),
          FVertical,
          FDockText};
}

const TGXGraphicBarPrivate::TPlacedText* TGXGraphicBarPrivate::PlacedFor(const TTextKey& key) {
  if (!FPlacedCache || !(FPlacedCache->Key == key)) return nullptr;
  if (FView == GXBS_USER && FPlacedCache->Lines != FText.Read().Strings()) return nullptr;
  return &FPlacedCache->Placed;
}
