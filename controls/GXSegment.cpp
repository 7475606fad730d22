// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The seven-segment display: its caption, its style objects, its size hints
// and its paint, composed in pictures the displays share.
#include "GXSegment.h"

#include "GXAccessible.h"
#include "GXPaint.h"
#include "GXSegment_p.h"
#include "GXSizeHints.h"

#include "../platform/Messages.h"

#include <QEvent>
#include <QMetaMethod>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace gx {

namespace {

// The displays alive: the default styles go with the last.
int gDisplays = 0;

// What a display reads in the place of the style objects it has not made:
// one of each, with a display's defaults, made on first use and freed with
// the last display. Nothing changes them: they are never linked or handed
// out.
struct TDefaultStyles {
  TGXGradient Color;
  TGXOutline Outline;
  TGXStyleBasic Style;
  TGXBorderBevel Bevel;
  TGXMargin Margin;
  TDefaultStyles() { Color.SetSolidColor(clBtnFace); }
};

std::unique_ptr<TDefaultStyles>& DefaultStylesSlot() {
  static std::unique_ptr<TDefaultStyles> styles;
  return styles;
}

const TDefaultStyles& DefaultStyles() {
  std::unique_ptr<TDefaultStyles>& styles = DefaultStylesSlot();
  if (!styles) styles = std::make_unique<TDefaultStyles>();
  return *styles;
}

}  // namespace

// One look of the font style displays read while they have made none of
// their own, with how many read it.
struct TSegmentSharedLook {
  TColor On, Off;
  std::unique_ptr<TGXSegmentFontStyle> Style;
  int Readers = 0;
};

namespace {

// Never freed: a display left alive at exit must not take its look's
// QObject with it after the application.
std::vector<std::unique_ptr<TSegmentSharedLook>>& SharedLooks() {
  static auto* const looks = new std::vector<std::unique_ptr<TSegmentSharedLook>>;
  return *looks;
}

TColor ShownIn(TColor c, const QPalette& palette) {
  return IsSystemColor(c) ? ColorToRGB(c, palette) : c;
}

}  // namespace

const TGXSegmentFontStyle& TGXSegmentPrivate::ShownFontStyle() const {
  if (const TGXSegmentFontStyle* own = FFontStyle.Peek()) return *own;
  if (!FSharedLook) {
    const QPalette palette = q->palette();
    const TColor on = ShownIn(TGXSegmentFontStyle::kDefaultOnColor, palette);
    const TColor off = ShownIn(TGXSegmentFontStyle::kDefaultOffColor, palette);
    auto& looks = SharedLooks();
    const auto found = std::find_if(looks.begin(), looks.end(), [&](const auto& look) {
      return look->On == on && look->Off == off;
    });
    if (found != looks.end()) {
      FSharedLook = found->get();
    } else {
      auto look = std::make_unique<TSegmentSharedLook>();
      look->On = on;
      look->Off = off;
      look->Style = std::make_unique<TGXSegmentFontStyle>();
      TGXSegmentFontStylePrivate::Get(look->Style.get())->SetPalette(palette);
      looks.push_back(std::move(look));
      FSharedLook = looks.back().get();
    }
    ++FSharedLook->Readers;
  }
  return *FSharedLook->Style;
}

void TGXSegmentPrivate::StopSharing() const {
  TSegmentSharedLook* look = std::exchange(FSharedLook, nullptr);
  if (!look || --look->Readers > 0) return;
  auto& looks = SharedLooks();
  looks.erase(std::find_if(looks.begin(), looks.end(),
                           [look](const auto& entry) { return entry.get() == look; }));
}

const TGXGradient& TGXSegmentPrivate::ShownColor() const {
  return FColor.Peek() ? *FColor.Peek() : DefaultStyles().Color;
}
const TGXOutline& TGXSegmentPrivate::ShownOutline() const {
  return FOutline.Peek() ? *FOutline.Peek() : DefaultStyles().Outline;
}
const TGXBorderBevel& TGXSegmentPrivate::ShownBevel() const {
  return FBevel.Peek() ? *FBevel.Peek() : DefaultStyles().Bevel;
}
const TGXStyleBasic& TGXSegmentPrivate::ShownStyle() const {
  return FStyle.Peek() ? *FStyle.Peek() : DefaultStyles().Style;
}
const TGXMargin& TGXSegmentPrivate::ShownMargin() const {
  // A style whose margin was never asked for has the default one; asking
  // for it would make it.
  const TGXStyleBasic* style = FStyle.Peek();
  if (!style || !style->HasMargin()) return DefaultStyles().Margin;
  return *style->Margin();
}

TGXSegmentPrivate::TGXSegmentPrivate(TGXSegment* q) : q(q) {}

TGXGradient* TGXSegmentPrivate::MadeColor() {
  if (FColor.Peek()) return FColor.Get(TNotifyEvent());
  TGXGradient* color = FColor.Get(TNotifyEvent());
  color->SetSolidColor(clBtnFace);
  color->OnStyleChange = StyleChangeHandler(q);
  return color;
}

TGXSegmentFontStyle* TGXSegmentPrivate::MadeFontStyle() {
  if (FFontStyle.Peek()) return FFontStyle.Get(TNotifyEvent());
  TGXSegmentFontStyle* style = FFontStyle.Get(TNotifyEvent());
  TGXSegmentFontStylePrivate::Get(style)->SetPalette(q->palette());
  style->OnStyleChange = StyleChangeHandler(q);
  // Made before the shared one may go, so that its glyphs stay listed.
  StopSharing();
  return style;
}

const TGXSegmentPrivate::TEvents& TGXSegmentPrivate::Events() const {
  static const TEvents none;
  return FEvents ? *FEvents : none;
}

TGXSegmentPrivate::TEvents& TGXSegmentPrivate::MadeEvents() {
  if (!FEvents) FEvents = std::make_unique<TEvents>();
  return *FEvents;
}

TNotifyEvent TGXSegmentPrivate::StyleChangeHandler(TGXSegment* q) {
  return [q](TObject* sender) { q->StyleChanged(sender); };
}

}  // namespace gx

using namespace gx;

TGXSegment::TGXSegment(QWidget* parent)
    : TGraphicControl(parent), d(std::make_unique<TGXSegmentPrivate>(this)) {
  SetParentColor(true);
  SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
  // As a QLCDNumber: at least its row, and it may grow.
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  InstallGXAccessibility();
  ++gDisplays;
}

TGXSegment::~TGXSegment() {
  Destroying();
  d->StopSharing();
  if (--gDisplays == 0) DefaultStylesSlot().reset();
}

TGXGradient* TGXSegment::Color() { return d->MadeColor(); }
TGXStyleBasic* TGXSegment::Style() {
  return d->FStyle.Get(TGXSegmentPrivate::StyleChangeHandler(this));
}
TGXBorderBevel* TGXSegment::Bevel() {
  return d->FBevel.Get(TGXSegmentPrivate::StyleChangeHandler(this));
}
TGXOutline* TGXSegment::Outline() {
  return d->FOutline.Get(TGXSegmentPrivate::StyleChangeHandler(this));
}
TGXSegmentFontStyle* TGXSegment::FontStyle() { return d->MadeFontStyle(); }

void TGXSegment::SetColor(const TGXGradient* v) {
  d->MadeColor()->Assign(v);
  // Linked again after the copy: a refused source leaves a linked object.
  d->MadeColor()->OnStyleChange = TGXSegmentPrivate::StyleChangeHandler(this);
  Invalidate();
}
void TGXSegment::SetStyle(const TGXStyleBasic* v) {
  d->FStyle.Assign(v, TGXSegmentPrivate::StyleChangeHandler(this));
  Invalidate();
}
void TGXSegment::SetBevel(const TGXBorderBevel* v) {
  d->FBevel.Assign(v, TGXSegmentPrivate::StyleChangeHandler(this));
  Invalidate();
}
void TGXSegment::SetOutline(const TGXOutline* v) {
  d->FOutline.Assign(v, TGXSegmentPrivate::StyleChangeHandler(this));
  Invalidate();
}
void TGXSegment::SetFontStyle(const TGXSegmentFontStyle* v) {
  d->MadeFontStyle()->Assign(v);
  d->MadeFontStyle()->OnStyleChange = TGXSegmentPrivate::StyleChangeHandler(this);
  Invalidate();
  if (!IsDestroying()) d->TellLook();
}

bool TGXSegment::Signs() const { return d->FSigns; }
bool TGXSegment::FitDigits() const { return d->FFitDigits; }
const std::string& TGXSegment::Caption() const { return d->FCaption; }
QString TGXSegment::caption() const { return QString::fromStdString(d->FCaption); }
int TGXSegment::digitCount() const { return d->Look().DigitCount(); }
QColor TGXSegment::onColor() const { return ToQColor(d->Look().FontOnColor(), palette()); }
QColor TGXSegment::offColor() const { return ToQColor(d->Look().FontOffColor(), palette()); }

const TNotifyEvent& TGXSegment::OnChange() const { return d->Events().FOnChange; }
void TGXSegment::SetOnChange(const TNotifyEvent& v) { d->MadeEvents().FOnChange = v; }
const TNotifyEvent& TGXSegment::OnMouseEnter() const { return d->Events().FOnMouseEnter; }
void TGXSegment::SetOnMouseEnter(const TNotifyEvent& v) { d->MadeEvents().FOnMouseEnter = v; }
const TNotifyEvent& TGXSegment::OnMouseLeave() const { return d->Events().FOnMouseLeave; }
void TGXSegment::SetOnMouseLeave(const TNotifyEvent& v) { d->MadeEvents().FOnMouseLeave = v; }

void TGXSegment::SetCaption(const std::string& v) {
  if (IsLoading()) {
    if (!d->FLoaded) d->FLoaded = std::make_unique<TGXSegmentPrivate::TLoadedCaptions>();
    TGXSegmentPrivate::TLoadedCaptions& loaded = *d->FLoaded;
    if (SegmentCaptionAccepted(v, false))
      loaded.Digits = v;
    else
      ++loaded.RefusedDigits;
    if (SegmentCaptionAccepted(v, true))
      loaded.Signed = v;
    else
      ++loaded.RefusedSigned;
    return;
  }
  if (v == d->FCaption) return;
  if (!SegmentCaptionAccepted(v, d->FSigns)) {
    if (!IsDestroying()) emit overflow();
    return;
  }
  const std::string before = std::exchange(d->FCaption, v);
  d->InvalidateCaption(before);
  d->CaptionChanged(d->HintRow(before) != d->HintRow(d->FCaption));
  Raise(d->Events().FOnChange);
}

void TGXSegment::SetSigns(bool v) {
  if (v == d->FSigns) return;
  d->FSigns = v;
  if (!IsDestroying()) emit signsChanged(d->FSigns);
  if (!IsLoading() && !SegmentCaptionAccepted(d->FCaption, d->FSigns)) {
    d->FCaption.clear();
    Invalidate();
    d->CaptionChanged();
    Raise(d->Events().FOnChange);
  }
}

void TGXSegment::Loaded() {
  TGraphicControl::Loaded();
  const std::unique_ptr<TGXSegmentPrivate::TLoadedCaptions> taken = std::move(d->FLoaded);
  const TGXSegmentPrivate::TLoadedCaptions loaded =
      taken ? *taken : TGXSegmentPrivate::TLoadedCaptions{};
  const std::optional<std::string>& caption = d->FSigns ? loaded.Signed : loaded.Digits;
  const int refused = d->FSigns ? loaded.RefusedSigned : loaded.RefusedDigits;
  if (caption) {
    SetCaption(*caption);
  } else if (!SegmentCaptionAccepted(d->FCaption, d->FSigns)) {
    // Signs switched off by the form empties a caption with signs, as the
    // setter does outside a form.
    d->FCaption.clear();
    Invalidate();
    d->CaptionChanged();
    Raise(d->Events().FOnChange);
  }
  for (int i = 0; i < refused && !IsDestroying(); ++i) emit overflow();
  d->ApplyFit();
}

void TGXSegment::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) {
    if (d->FFontStyle.Peek())
      TGXSegmentFontStylePrivate::Get(d->MadeFontStyle())->SetPalette(palette());
    else
      d->StopSharing();  // the next read finds the look of the new palette
  }
  TGraphicControl::changeEvent(event);
}

void TGXSegment::display(double v) {
  // Without Signs a number with a point or a sign cannot show; a value
  // that prints with an exponent, or not at all, is refused by the caption.
  if (!d->FSigns || !std::isfinite(v)) {
    if (!IsDestroying()) emit overflow();
    return;
  }
  setCaption(QString::number(v, 'g', std::max(1, digitCount())));
}

TSegmentRowView TGXSegmentPrivate::RowView(std::string_view caption) const {
  const TGXSegmentFontStyle& font = ShownFontStyle();
  const TGXStyleBasic& style = ShownStyle();
  const TGXMargin& margin = ShownMargin();
  const int outline = ShownOutline().Width();
  const bool signs = FSigns && SegmentCaptionHasSigns(caption);
  const TSegmentRowPlacement p =
      signs ? PlaceSegmentSignsRow(q->width(), q->height(), caption, font.FontSize(),
                                   font.FontSpace(), font.DigitCount(), font.Font(), margin,
                                   outline, style.LayOut(), style.Alignment())
            : PlaceSegmentRow(q->width(), q->height(), caption.size(), font.FontSize(),
                              font.FontSpace(), font.DigitCount(), font.Font(), margin, outline,
                              style.LayOut(), style.Alignment());
  return {p, caption, signs};
}

void TGXSegmentPrivate::InvalidateCaption(std::string_view before) {
  if (q->IsDestroying()) return;
  const TGXSegmentFontStyle& font = ShownFontStyle();
  const std::optional<TRect64> part =
      SegmentRowChange(RowView(before), RowView(FCaption), font.DigitCount(), font.FontSize(),
                       font.FontSpace(), q->width(), q->height());
  if (!part) {
    q->Invalidate();
    return;
  }
  // Cut to the display, so it holds in an int.
  q->InvalidateRect({static_cast<int>(part->Left), static_cast<int>(part->Top),
                     static_cast<int>(part->Right), static_cast<int>(part->Bottom)});
}

void TGXSegmentPrivate::CaptionChanged(bool hintsMayChange) {
  if (q->IsDestroying()) return;
  ApplyFit();
  // Each call asks the parent's layout, or the parent, to look again: a
  // dashboard of readings of one width would ask on every reading.
  if (hintsMayChange) q->updateGeometry();
  // The text is made only for someone listening.
  static const QMetaMethod captionSignal = QMetaMethod::fromSignal(&TGXSegment::captionChanged);
  if (q->isSignalConnected(captionSignal)) emit q->captionChanged(q->caption());
  AccessibleNameChanged(q);
}

TGXSegmentPrivate::THintRow TGXSegmentPrivate::HintRow(std::string_view caption) const {
  // As RowHint reads it.
  if (!FFitDigits && (!FSigns || !SegmentCaptionHasSigns(caption))) {
    const int count = Look().DigitCount();
    return {false, {count > 0 ? I64{count} : static_cast<I64>(caption.size()), 0}};
  }
  return {true, SegmentRowCells(caption, Look().DigitCount(), FSigns)};
}

void TGXSegment::SetTransparent(bool v) { SetOpaque(!v); }

void TGXSegment::StyleChanged(TObject*) {
  Invalidate();
  if (IsDestroying()) return;
  d->ApplyFit();  // a size it sets itself comes back here unchanged
  updateGeometry();
  d->TellLook();
}

void TGXSegmentPrivate::TellLook() {
  // A font style not made yet holds the defaults, which were told.
  if (!FFontStyle.Peek()) return;
  const TGXSegmentFontStyle& look = *FFontStyle.Peek();
  const TAnnouncedLook now{look.DigitCount(), look.FontOnColor(), look.FontOffColor()};
  const TAnnouncedLook before = std::exchange(FAnnouncedLook, now);
  if (now.DigitCount != before.DigitCount) emit q->digitCountChanged(now.DigitCount);
  if (now.On != before.On) emit q->onColorChanged(ToQColor(now.On));
  if (now.Off != before.Off) emit q->offColorChanged(ToQColor(now.Off));
}

QSize TGXSegmentPrivate::RowHint(std::optional<int> fontSize) const {
  const TGXSegmentFontStyle& font = ShownFontStyle();
  const TGXMargin& margin = ShownMargin();
  const I64 frame = FrameBand(ShownOutline(), ShownBevel());
  if (!FFitDigits && (!FSigns || !SegmentCaptionHasSigns(FCaption)))
    return SegmentRowHint(font, FCaption.size(), margin, frame, fontSize);
  // The cells the fit makes room for: max(DigitCount, the caption's).
  const TSegmentRowCells row = SegmentRowCells(FCaption, font.DigitCount(), FSigns);
  return SegmentSignsRowHint(font, row.Cells, row.Narrow, margin, frame, fontSize);
}

// A display that fits its digits asks for the row at the class's FontSize,
// and at least for the smallest readable one; otherwise for its own row.
QSize TGXSegment::sizeHint() const {
  return d->RowHint(d->FFitDigits ? std::optional<int>(TGXSegmentFontStyle::kDefaultFontSize)
                                  : std::nullopt);
}

QSize TGXSegment::minimumSizeHint() const {
  return d->RowHint(d->FFitDigits ? std::optional<int>(kFitMinimumFontSize) : std::nullopt);
}

void TGXSegment::SetFitDigits(bool v) {
  if (v == d->FFitDigits) return;
  d->FFitDigits = v;
  if (IsDestroying()) return;
  emit fitDigitsChanged(d->FFitDigits);
  updateGeometry();
  d->ApplyFit();
}

void TGXSegmentPrivate::ApplyFit() {
  if (!FFitDigits || q->IsLoading() || q->IsDestroying()) return;
  TGXSegmentFontStyle& font = *q->FontStyle();
  const TGXMargin& margin = ShownMargin();
  const I64 frame = FrameBand(ShownOutline(), ShownBevel());
  const I64 width =
      I64{q->width()} - NonNegative(margin.Left()) - NonNegative(margin.Right()) - 2 * frame;
  const I64 height = I64{q->height()} - 2 * (NonNegative(margin.Top()) + frame);
  const int size =
      FittingFontSize(width, height, SegmentRowCells(FCaption, font.DigitCount(), FSigns),
                      font.FontSpace(), font.Font());
  // Too small for any size: the smallest, clipped, rather than nothing.
  font.SetFontSize(std::max(size, 1));
}

void TGXSegment::WndProc(TMessage& message) {
  if (message.Msg == WM_CHAR) {
    // The whole character code: a code whose low byte happens to be a digit
    // is not one.
    const std::intptr_t code = message.WParam;
    const char ch = code >= 0 && code < 0x80 ? static_cast<char>(code) : 'x';
    if (SegmentCaptionAccepted(std::string_view(&ch, 1), d->FSigns)) {
      d->FCaption += ch;
      const std::string_view before =
          std::string_view(d->FCaption).substr(0, d->FCaption.size() - 1);
      d->InvalidateCaption(before);
      d->CaptionChanged(d->HintRow(before) != d->HintRow(d->FCaption));
      Raise(d->Events().FOnChange);
    } else if (!IsDestroying()) {
      emit overflow();
    }
    return;
  }
  TGraphicControl::WndProc(message);
  if (message.Msg == WM_SIZE)
    d->ApplyFit();
  else if (message.Msg == CM_MOUSEENTER)
    Raise(d->Events().FOnMouseEnter);
  else if (message.Msg == CM_MOUSELEAVE)
    Raise(d->Events().FOnMouseLeave);
}

void TGXSegment::Paint() {
  // Frame and cells cover every pixel of the display, so they are drawn
  // on the canvas itself, which maps them to device pixels at any ratio
  // and holds only what shows of a display far larger than any canvas.
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  PaintFrame(canvas, r);
  PaintContent(canvas, r);
}

void TGXSegment::PaintFrame(TCanvas& canvas, TRect& Rect) {
  PaintFrameSequence(canvas, Rect, d->ShownOutline(), d->ShownBevel(), &d->ShownColor());
}

void TGXSegment::PaintContent(TCanvas& canvas, TRect& Rect) {
  const std::string& caption = d->FCaption;
  if (d->FSigns && SegmentCaptionHasSigns(caption)) {
    d->PaintSigns(canvas, Rect);
    return;
  }
  const TGXSegmentFontStyle& font = d->ShownFontStyle();
  const TGXStyleBasic& style = d->ShownStyle();
  const TSegmentRowPlacement p = PlaceSegmentRow(
      width(), height(), caption.size(), font.FontSize(), font.FontSpace(), font.DigitCount(),
      font.Font(), d->ShownMargin(), d->ShownOutline().Width(), style.LayOut(), style.Alignment());
  Rect.Left = p.Left;
  Rect.Top = p.Top;
  // Cells are found as the canvas's image sees the row: moved by the
  // image's origin, a wrapping shift like every other step.
  TSegmentRowPlacement seen = p;
  seen.Left = WrapSub(p.Left, canvas.Origin().X);
  seen.Top = WrapSub(p.Top, canvas.Origin().Y);
  const auto draw = [&](std::int64_t cell) {
    font.DrawChar(canvas, SegmentCellChar(caption, font.DigitCount(), cell),
                  SegmentCellLeft(p, cell), p.Top);
  };
  // Side by side, the cells that reach the canvas are all drawn: none
  // paints over another, and one that shows nothing changes nothing.
  if (const auto span = SideBySideSegmentCells(seen, canvas.Width(), canvas.Height())) {
    for (std::int64_t cell = span->First; cell < span->Last; ++cell) draw(cell);
    return;
  }
  const std::vector<TColumnShow>& shows =
      TGXSegmentFontStylePrivate::Get(&font)->ColumnShows(seen.Top, canvas.Height());
  for (std::int64_t cell : VisibleSegmentCells(seen, canvas.Width(), canvas.Height(), shows))
    draw(cell);
}

void TGXSegmentPrivate::PaintSigns(TCanvas& canvas, TRect& Rect) {
  const TGXSegmentFontStyle& font = ShownFontStyle();
  const TGXStyleBasic& style = ShownStyle();
  const int size = font.FontSize(), space = font.FontSpace();
  const TSegmentRowPlacement p = PlaceSegmentSignsRow(
      q->width(), q->height(), FCaption, size, space, font.DigitCount(), font.Font(), ShownMargin(),
      ShownOutline().Width(), style.LayOut(), style.Alignment());
  Rect.Left = p.Left;
  Rect.Top = p.Top;
  // The blank cells in front, found as PaintContent finds a row's cells.
  TSegmentRowPlacement seen = p;
  seen.Left = WrapSub(p.Left, canvas.Origin().X);
  seen.Top = WrapSub(p.Top, canvas.Origin().Y);
  const auto blank = [&](std::int64_t cell) {
    font.DrawGlyph(canvas, SegmentGlyphIndex(' '), SegmentCellLeft(p, cell), p.Top);
  };
  if (const auto span = SideBySideSegmentCells(seen, canvas.Width(), canvas.Height())) {
    for (std::int64_t cell = span->First; cell < span->Last; ++cell) blank(cell);
  } else {
    const std::vector<TColumnShow>& shows =
        TGXSegmentFontStylePrivate::Get(&font)->ColumnShows(seen.Top, canvas.Height());
    for (std::int64_t cell : VisibleSegmentCells(seen, canvas.Width(), canvas.Height(), shows))
      blank(cell);
  }
  if (size <= 0) return;

  // Then the caption, character by character; only what reaches the canvas
  // is drawn. Dots take the lit segments' colour as the glyphs do: its raw
  // low three bytes.
  const TRect clip = canvas.ClipRect();
  const auto fill = [&](std::int64_t x, std::int64_t y, std::int64_t size) {
    const std::int64_t l = std::max<std::int64_t>(x, clip.Left);
    const std::int64_t t = std::max<std::int64_t>(y, clip.Top);
    const std::int64_t r = std::min<std::int64_t>(x + size, clip.Right);
    const std::int64_t b = std::min<std::int64_t>(y + size, clip.Bottom);
    if (l >= r || t >= b) return;
    FillRectSolid(
        canvas,
        {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)},
        TGXSegmentFontStylePrivate::Get(&font)->Shown(font.FontOnColor()) & 0xFFFFFF, false);
  };
  const std::string_view shown =
      std::string_view(FCaption).substr(0, SegmentSignsRow(FCaption, font.DigitCount()).Shown);
  int x = SegmentCellLeft(p, p.Cells);
  for (const char ch : shown) {
    const std::int64_t w = SegmentItemWidth(ch, size);
    if (x + w > clip.Left && x < clip.Right && p.Top + p.CellHeight > clip.Top &&
        p.Top < clip.Bottom) {
      const TSegmentDots dots = SegmentSignDots(ch, size, p.CellHeight);
      if (dots.Count == 0)
        font.DrawGlyph(canvas, ch == '-' ? kMinusGlyph : SegmentGlyphIndex(ch), x, p.Top);
      for (int i = 0; i < dots.Count; ++i) fill(x, p.Top + dots.Top[i], dots.Size);
    }
    x = WrapAdd(x, WrapAdd(static_cast<int>(w), space));
  }
}
