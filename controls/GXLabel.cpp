// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXLabel.h"

#include "../platform/Controls_p.h"
#include "../platform/Messages.h"
#include "GXAccessible.h"
#include "GXLabel_p.h"
#include "GXPaint.h"
#include "GXSizeHints.h"
#include "GXTextLayout.h"

#include <cstdlib>
#include <utility>

using namespace gx;

// Keeps a label's text, style, image and frame settings, and turns them into a size hint, a placed
// block of lines and pixels. A change reported to StyleChanged asks for a repaint, then for a new
// layout, then announces text and alignment if they differ from what was told last. Place works
// out where the lines and the image go; painting and the narrow repaint after a text change share
// one kept result of it, found again by a key. The narrow repaint compares the present lines with
// those told last, so it has to run before TextChanged. Painting does the frame first, because the
// content is laid out in what the frame leaves.
TGXLabelPrivate::TGXLabelPrivate(TGXLabel* q) : q(q), FImages(*q, StyleChangeHandler()) {}

// SetEnterEnabled leaves FMouseInControl as it is, so switching EnterEnabled off under the mouse
// drops the hover look through this test.
bool TGXLabelPrivate::Hovering() const {
  return FMouseInControl && FEnterEnabled && !q->Designing();
}

TGXLabel::TGXLabel(QWidget* parent)
    : TGraphicControl(parent), d(std::make_unique<TGXLabelPrivate>(this)) {
  SetParentColor(true);
  // Transparent is the absence of csOpaque, so a new label starts with a painted background.
  SetControlStyle(ControlStyle() | csOpaque | csReplicatable);
  InstallGXAccessibility();
}

// The body runs while d and this class's overrides are still there; in the base destructor both
// would be gone.
TGXLabel::~TGXLabel() { Destroying(); }

// Get makes the object when there is none yet, which is why it takes the handler each time. Code
// that must not make one uses Read for the values or Peek for a pointer that may be null.
TStringList* TGXLabel::Text() { return d->FText.Get(d->StyleChangeHandler()); }
const TStringList* TGXLabel::Text() const {
  return std::as_const(d->FText).Get(d->StyleChangeHandler());
}
TGXStyle* TGXLabel::Style() { return d->FStyle.Get(d->StyleChangeHandler()); }
const TGXStyle* TGXLabel::Style() const {
  return std::as_const(d->FStyle).Get(d->StyleChangeHandler());
}
TGXImageEx* TGXLabel::Image() { return d->FImage.Get(d->StyleChangeHandler()); }
const TGXImageEx* TGXLabel::Image() const {
  return std::as_const(d->FImage).Get(d->StyleChangeHandler());
}
TGXGradient* TGXLabel::Color() { return d->FColor.Get(d->StyleChangeHandler()); }
const TGXGradient* TGXLabel::Color() const {
  return std::as_const(d->FColor).Get(d->StyleChangeHandler());
}
TGXShadow* TGXLabel::Shadow() { return d->FShadow.Get(d->StyleChangeHandler()); }
const TGXShadow* TGXLabel::Shadow() const {
  return std::as_const(d->FShadow).Get(d->StyleChangeHandler());
}
TGXBorderBevel* TGXLabel::Bevel() { return d->FBevel.Get(d->StyleChangeHandler()); }
const TGXBorderBevel* TGXLabel::Bevel() const {
  return std::as_const(d->FBevel).Get(d->StyleChangeHandler());
}
TGXOutline* TGXLabel::Outline() { return d->FOutline.Get(d->StyleChangeHandler()); }
const TGXOutline* TGXLabel::Outline() const {
  return std::as_const(d->FOutline).Get(d->StyleChangeHandler());
}
TGXGradient* TGXLabel::EnterColor() { return d->FEnterColor.Get(d->StyleChangeHandler()); }
const TGXGradient* TGXLabel::EnterColor() const {
  return std::as_const(d->FEnterColor).Get(d->StyleChangeHandler());
}

// The setters repaint the whole label after the assignment, whatever narrower part StyleChanged
// may have asked for.
void TGXLabel::SetText(const TStringList* v) {
  d->FText.Assign(v, d->StyleChangeHandler());
  Invalidate();
}
void TGXLabel::SetStyle(const TGXStyle* v) {
  d->FStyle.Assign(v, d->StyleChangeHandler());
  Invalidate();
  // TellAlignment compares with what was told last, so a call from StyleChanged during the
  // assignment and this one together emit one signal at most.
  if (!IsDestroying()) d->TellAlignment();
}
void TGXLabel::SetImage(const TGXImageEx* v) {
  d->FImage.Assign(v, d->StyleChangeHandler());
  Invalidate();
}
void TGXLabel::SetColor(const TGXGradient* v) {
  d->FColor.Assign(v, d->StyleChangeHandler());
  Invalidate();
}
void TGXLabel::SetShadow(const TGXShadow* v) {
  d->FShadow.Assign(v, d->StyleChangeHandler());
  Invalidate();
}
void TGXLabel::SetBevel(const TGXBorderBevel* v) {
  d->FBevel.Assign(v, d->StyleChangeHandler());
  Invalidate();
}
void TGXLabel::SetOutline(const TGXOutline* v) {
  d->FOutline.Assign(v, d->StyleChangeHandler());
  Invalidate();
}
void TGXLabel::SetEnterColor(const TGXGradient* v) {
  d->FEnterColor.Assign(v, d->StyleChangeHandler());
  Invalidate();
}

std::string TGXLabel::Caption() {
  TStringList& text = *Text();
  return text.Count() > 0 ? text[0] : std::string();
}

// Lines after the first stay: with "a" and "b" in the list, setting "c" leaves "c" and "b".
void TGXLabel::SetCaption(const std::string& v) {
  TStringList& text = *Text();
  if (text.Count() > 0)
    text.Put(0, v);
  else
    text.Add(v);
}

QString TGXLabel::caption() const {
  // Unlike Caption, this leaves a label that has no list without one; no list and an empty list
  // both read as a null QString.
  const TStringList* text = d->FText.Peek();
  return text && text->Count() > 0 ? QString::fromStdString((*text)[0]) : QString();
}

TCustomImageList* TGXLabel::ImageList() const { return d->FImages.List(); }

void TGXLabel::SetImageList(TCustomImageList* v) {
  d->FImages.SetList(v);
  Invalidate();
}

void TGXLabel::Notification(QObject* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // The list can go away before the label does, and must then not stay behind in FImages.
  if (operation == opRemove) d->FImages.Forget(component);
}

bool TGXLabel::MouseInControl() const { return d->FMouseInControl; }
bool TGXLabel::EnterEnabled() const { return d->FEnterEnabled; }
bool TGXLabel::OutlineDrawing() const { return d->FOutlineDrawing; }

const TNotifyEvent& TGXLabel::OnMouseEnter() const { return d->Handlers().FOnMouseEnter; }
void TGXLabel::SetOnMouseEnter(const TNotifyEvent& v) { d->OwnHandlers().FOnMouseEnter = v; }
const TNotifyEvent& TGXLabel::OnMouseLeave() const { return d->Handlers().FOnMouseLeave; }
void TGXLabel::SetOnMouseLeave(const TNotifyEvent& v) { d->OwnHandlers().FOnMouseLeave = v; }

void TGXLabel::SetTransparent(bool v) { SetOpaque(!v); }

void TGXLabel::SetEnterEnabled(bool v) {
  if (v == d->FEnterEnabled) return;
  d->FEnterEnabled = v;
  Invalidate();
}

void TGXLabel::SetOutlineDrawing(bool v) {
  if (v == d->FOutlineDrawing) return;
  d->FOutlineDrawing = v;
  if (d->FMouseInControl) Invalidate();
}

// Sender is matched by address against the list from Peek, so the test makes no list. A null
// Sender counts as a change of anything and repaints the whole label.
void TGXLabel::StyleChanged(TObject* Sender) {
  // A change of the lines alone moves nothing but lines: the frame, the
  // background and the image's place (unless it docks beside the block)
  // stay.
  if (Sender && Sender == d->FText.Peek() && !IsDestroying())
    d->RepaintChangedLines();
  else
    Invalidate();
  // While the label is being destroyed it asks for no layout and emits no signals, since listeners
  // would get a label half taken down.
  if (IsDestroying()) return;
  updateGeometry();
  d->TextChanged();
  d->TellAlignment();
}

void TGXLabelPrivate::TellAlignment() {
  // A style not made yet holds the defaults, which were told; setAlignment
  // tells once, after both of its parts.
  if (!FStyle.Peek() || FSettingAlignment) return;
  const Qt::Alignment now = q->alignment();
  // The new value is stored before the signal goes out, so a slot that sets the alignment again is
  // compared with the present one. Setting the same alignment twice emits once.
  if (std::exchange(FAnnouncedAlignment, now) != now) emit q->alignmentChanged(now);
}

QColor TGXLabel::textColor() const { return ToQColor(Font()->Color(), palette()); }

QColor TGXLabel::backgroundColor() const {
  return ToQColor(d->FColor.Read().StartColor(), palette());
}

// The result has exactly one horizontal and one vertical flag: taRightJustify with tlTop gives
// AlignRight with AlignTop, and a value not named in a switch reads as centre.
Qt::Alignment TGXLabel::alignment() const {
  const TGXStyleBasic& style = d->FStyle.Read();
  Qt::Alignment a;
  switch (style.Alignment()) {
    case taLeftJustify: a = Qt::AlignLeft; break;
    case taRightJustify: a = Qt::AlignRight; break;
    default: a = Qt::AlignHCenter; break;
  }
  switch (style.LayOut()) {
    case tlTop: return a | Qt::AlignTop;
    case tlBottom: return a | Qt::AlignBottom;
    default: return a | Qt::AlignVCenter;
  }
}

void TGXLabel::setAlignment(Qt::Alignment a) {
  TGXStyleBasic& style = *Style();
  // Each setter below can come back through StyleChanged to TellAlignment. Without the flag, going
  // from left and top to right and bottom would also announce right and top on the way.
  d->FSettingAlignment = true;
  // The first match wins, so left and right given together set left.
  if (a & Qt::AlignLeft)
    style.SetAlignment(taLeftJustify);
  else if (a & Qt::AlignRight)
    style.SetAlignment(taRightJustify);
  else if (a & Qt::AlignHCenter)
    style.SetAlignment(taCenter);
  if (a & Qt::AlignTop)
    style.SetLayOut(tlTop);
  else if (a & Qt::AlignBottom)
    style.SetLayOut(tlBottom);
  else if (a & Qt::AlignVCenter)
    style.SetLayOut(tlCenter);
  // Lowered before the call, because TellAlignment returns at once while the flag is up.
  d->FSettingAlignment = false;
  d->TellAlignment();
}

void TGXLabelPrivate::TextChanged() {
  // StyleChanged comes here for a change of any style object, so the lines are compared with those
  // told last and an unchanged text ends here. Changing only the second line emits linesChanged
  // without captionChanged.
  const TLinesChange change = TakeLinesChange(FNotifiedLines, q->Text()->Strings());
  if (!change.Lines) return;
  emit q->linesChanged();
  if (change.Caption) emit q->captionChanged(q->caption());
  AccessibleNameChanged(q);
}

void TGXLabel::FontChanged() {
  TGraphicControl::FontChanged();
  // The size hint is measured in the label's font, so a new font makes the old hint stale.
  if (!IsDestroying()) updateGeometry();
}

QSize TGXLabel::sizeHint() const {
  // The const getters make the style objects as the others do.
  const TGXStyle& style = *Style();
  const TGXImageEx& image = *Image();
  // A hint can be asked for outside a paint, so the text is measured on a canvas of its own.
  TCanvas canvas;
  canvas.Font.Assign(Font());
  const TBlockMeasures m =
      MeasureBlock(Text()->Strings(), canvas.TextHeight("Text.Text"), style.LineFeed(),
                   [&canvas](const std::string& s) { return canvas.TextWidth(s); });
  const TTextLook look = TextLookOf(*Shadow(), style, *Font(), Enabled());
  TTextBoxHintInput in;
  // A shadow to the left needs as much room as one to the right: a width of 80 with DepthX -3
  // gives 83. A negative text length below counts as 0.
  in.TextW = m.W + std::abs(look.DepthX);
  in.TextH = std::max<I64>(m.L, 0) + std::abs(look.DepthY);
  // At a quarter turn the text runs down the label, so 83 by 20 becomes 20 by 83; a half turn
  // keeps the size.
  if (style.Rotation() == GXR_90 || style.Rotation() == GXR_270) std::swap(in.TextW, in.TextH);
  in.Style = MarginsOf(*style.Margin());
  TBitmap img;
  LoadWorkingImage(img, image, ImageList());
  SetBlockImage(in, img, image);
  in.Frame = FrameBand(*Outline(), *Bevel());
  return TextBoxHint(in);
}

// The text is not cut or wrapped, so it needs all of its block.
QSize TGXLabel::minimumSizeHint() const { return sizeHint(); }

void TGXLabel::ImageClick() {
  if (IsDestroying()) return;
  TGXImageEx& image = *Image();
  // Switched before OnClick fires, so the handler already sees the new Value.
  if (image.ClickLink()) image.SetValue(!image.Value());
  // Named with its class on purpose: this class's Click calls ImageClick, so a plain Click() would
  // recurse without end.
  TGraphicControl::Click();
}

void TGXLabel::WndProc(TMessage& message) {
  TGraphicControl::WndProc(message);
  if (message.Msg == CM_MOUSEENTER) {
    // No hover look while transparent (there is no background to swap) or
    // on a designer's form.
    if (!d->FMouseInControl && d->FEnterEnabled && !Transparent() && !Designing()) {
      // Set only when the hover look may show, so MouseInControl stays false under the mouse on a
      // transparent label.
      d->FMouseInControl = true;
      Invalidate();
    }
    // Raised whatever the test above decided: a label without a hover look still reports the
    // mouse.
    Raise(d->Handlers().FOnMouseEnter);
  } else if (message.Msg == CM_MOUSELEAVE) {
    if (d->FMouseInControl && d->FEnterEnabled && !Transparent()) {
      d->FMouseInControl = false;
      Invalidate();
    }
    Raise(d->Handlers().FOnMouseLeave);
  }
}

void TGXLabel::Paint() {
  TRect r = ClientRect();
  PaintFrame(r);
  PaintContent(r);
}

void TGXLabel::PaintFrame(TRect& rect) {
  TCanvas& canvas = Canvas();
  TRect r = rect;
  PaintFrameSequence(canvas, r, d->FOutline.Read(), d->FBevel.Read(), nullptr);
  // There are two hover looks. With OutlineDrawing the background keeps Color and a ring in the
  // two colours of EnterColor goes over it; without it EnterColor takes the place of Color.
  if (d->Hovering() && d->FOutlineDrawing) {
    if (!Transparent()) DrawGradient(canvas, r, 3, d->FColor.Read(), false);
    // The hover ring is drawn inside the content rectangle without
    // shrinking it, so the text does not move while the mouse is over.
    TRect ring = r;
    const TGXGradient& enter = d->FEnterColor.Read();
    DrawFrameLines(canvas, ring, enter.StartColor(), enter.StartColor(), 1, false);
    DrawFrameLines(canvas, ring, enter.EndColor(), enter.EndColor(), 2, false);
  } else if (!Transparent()) {
    DrawGradient(canvas, r, 0, d->Hovering() ? d->FEnterColor.Read() : d->FColor.Read(), false);
  }
  rect = r;
}

// The arithmetic of PaintFrame without the drawing. Both must give the same rectangle, or the
// block kept by a text change would not match the key of the next paint. With an outline of 1,
// both bevels of width 2 and a border of 3, each side loses 8, so 100 by 40 becomes 84 by 24.
TRect gx::LabelContent(TRect client, const TGXOutline& outline, const TGXBorderBevel& bevel) {
  // As the frame's rings shrink it: a ring of no width takes nothing off.
  const auto ring = [&client](int width) {
    // InflateRect grows a rectangle by positive amounts, hence the turned sign; a negative width
    // would make the content larger than the client area, so it is passed over.
    if (width > 0) InflateRect(client, WrapSub(0, width), WrapSub(0, width));
  };
  if (outline.Visible()) ring(outline.Width());
  if (BevelColors(bevel.Outer())) ring(bevel.Width());
  ring(bevel.BorderWidth());
  if (BevelColors(bevel.Inner())) ring(bevel.Width());
  return client;
}

// The canvas must already hold the turned font. The caller supplies `width`: a paint measures
// exactly, while a text change may give 0 for a text whose width is not known yet.
TLabelBlock TGXLabelPrivate::Place(const TCanvas& canvas, const TRect& content,
                                   const TStrings& lines, const TBitmap& img,
                                   const TTextWidthFn& width) {
  const TGXStyle& style = FStyle.Read();
  TTextBlockInput in;
  in.R = ToRect64(content);
  in.Measures =
      MeasureBlock(lines, FontReachOf(FReach, canvas).LineHeight, style.LineFeed(), width);
  in.Rotation = style.Rotation();
  in.Style = {style.Alignment(), style.LayOut(), MarginsOf(*style.Margin())};
  SetBlockImage(in, img, FImage.Read());
  TLabelBlock out;
  out.Layout = LayoutTextBlock(in);
  // Moved out only now, because LayoutTextBlock reads the measures from `in`.
  out.Measures = std::move(in.Measures);
  return out;
}

void TGXLabelPrivate::RepaintChangedLines() {
  const TStrings& lines = FText.Read().Strings();
  // The list can report a change that leaves the same lines, and then there is nothing to repaint.
  if (lines == FNotifiedLines) return;
  // Nothing to ask for a part of yet: a control of no size shows nothing,
  // and is repainted whole once it has one.
  if (q->width() <= 0 || q->height() <= 0) {
    q->Invalidate();
    return;
  }
  // Measured on a lent canvas: the control keeps none of its own for it.
  const TLentCanvas lent(*q);
  TCanvas& canvas = lent.Canvas();
  const TGXStyle& style = FStyle.Read();
  const TGXRotation rotation = style.Rotation();
  const TFont& font = q->PaintFont();
  SelectRotatedFont(canvas, font, rotation);
  TBitmap img;
  LoadWorkingImage(img, FImage.Read(), q->ImageList());
  const TRect content = LabelContent(q->ClientRect(), FOutline.Read(), FBevel.Read());
  bool unknown = false;
  // A width not known counts as 0 and raises the flag, so a placement made with it is never taken
  // for an exact one.
  const auto width = [&](const std::string& s) {
    const std::optional<I64> w = WidthIfKnown(canvas, s);
    unknown |= !w;
    return w.value_or(0);
  };
  // The lines as the last paint placed them, unless something their place
  // follows from moved since.
  const TBlockKey key = KeyOf(canvas, content, img);
  TLabelBlock placedBefore;
  const TLabelBlock* placed = PlacedFor(key, FNotifiedLines);
  if (!placed) {
    placedBefore = Place(canvas, content, FNotifiedLines, img, width);
    placed = &placedBefore;
  }
  const TLabelBlock& before = *placed;
  // Lowered between the two placements to tell them apart: either one being inexact widens the
  // repaint, but only an inexact new one must not be kept.
  const bool unknownBefore = std::exchange(unknown, false);
  TLabelBlock after = Place(canvas, content, lines, img, width);
  const bool unknownAfter = unknown;
  unknown |= unknownBefore;
  const TTextLook look = TextLookOf(FShadow.Read(), style, font, q->isEnabled());
  // The reach takes in both sets of lines, since the old ink has to be wiped and the new drawn.
  const I64 h = before.Measures.H, reach = ReachOf(FReach, {&FNotifiedLines, &lines});
  if (unknown) {
    // A text not shaped yet: its lines, and the lines a wider block moves,
    // are repainted along their whole length; an image docked beside them
    // moves too.
    if (!img.Empty() && ImageDocks(true, FImage.Read().Dock(),
                                   {FImage.Read().Alignment(), FImage.Read().LayOut(), {}})) {
      q->Invalidate();
      return;
    }
    TRect64 box;
    for (const TLabelBlock* b : {&before, static_cast<const TLabelBlock*>(&after)})
      for (const TPoint64& at : b->Layout.Origins)
        box = UnitedBoxes(box, LineInkBox(at, 0, h, rotation, look, reach));
    if (!IsEmptyBox(box)) q->InvalidateRect(ClampedBox(AlongTheText(box, rotation)));
    if (!unknownAfter) KeepPlaced(key, lines, std::move(after));
    return;
  }
  TRect64 box = ChangedLinesBox({FNotifiedLines, before.Measures.Widths, before.Layout.Origins},
                                {lines, after.Measures.Widths, after.Layout.Origins}, h, rotation,
                                look, reach);
  // An image docked beside the block moves with it; its disabled stamp
  // reaches one pixel further.
  if (!img.Empty() && before.Layout.Image != after.Layout.Image)
    for (const TPoint64& at : {before.Layout.Image, after.Layout.Image})
      box = UnitedBoxes(box, {at.X, at.Y, at.X + img.Width() + 1LL, at.Y + img.Height() + 1LL});
  if (!IsEmptyBox(box)) q->InvalidateRect(ClampedBox(box));
  // Placed with their exact widths, the new lines are where the paint
  // draws them.
  KeepPlaced(key, lines, std::move(after));
}

// Holds what Place works from except the lines, which PlacedFor compares separately. A new input
// to Place has to go in here too, or a paint would reuse a block placed without it.
TGXLabelPrivate::TBlockKey TGXLabelPrivate::KeyOf(const TCanvas& canvas, const TRect& content,
                                                  const TBitmap& img) const {
  const TGXStyle& style = FStyle.Read();
  TBlockKey key{content,          canvas.Font.TypefaceId(),
                style.Rotation(), {style.Alignment(), style.LayOut(), MarginsOf(*style.Margin())},
                style.LineFeed(), {}};
  SetBlockImage(key.Image, img, FImage.Read());
  return key;
}

// The pointer leads into FPlaced, which KeepPlaced overwrites. RepaintChangedLines therefore keeps
// its new block only after its last use of the old one.
const TLabelBlock* TGXLabelPrivate::PlacedFor(const TBlockKey& key, const TStrings& lines) const {
  return FPlacedValid && FPlacedKey == key && FPlacedLines == lines ? &FPlaced : nullptr;
}

void TGXLabelPrivate::KeepPlaced(const TBlockKey& key, const TStrings& lines, TLabelBlock block) {
  FPlacedKey = key;
  // Assigned into the lines kept before: no allocation while they are as
  // long as those.
  FPlacedLines = lines;
  FPlaced = std::move(block);
  FPlacedValid = true;
}

void TGXLabel::PaintContent(TRect rect) {
  TCanvas& canvas = Canvas();
  // Read without making what was never set: the class defaults show.
  const TGXStyle& style = d->FStyle.Read();
  const TGXRotation rotation = style.Rotation();
  const TFont& font = PaintFont();
  // Selected before the key is made: the key takes the typeface from the canvas, and Place
  // measures with it.
  SelectRotatedFont(canvas, font, rotation);

  const TStrings& lines = d->FText.Read().Strings();
  TBitmap img;
  LoadWorkingImage(img, d->FImage.Read(), ImageList());
  const TGXLabelPrivate::TBlockKey key = d->KeyOf(canvas, rect, img);
  if (!d->PlacedFor(key, lines))
    d->KeepPlaced(key, lines, d->Place(canvas, rect, lines, img, [&canvas](const std::string& s) {
      return canvas.TextWidth(s);
    }));
  // Holds this key's block either way: PlacedFor found it there or KeepPlaced has just stored it.
  const TLabelBlock& block = d->FPlaced;
  // Disabled by itself or by a disabled parent.
  DrawWorkingImage(canvas, img, block.Layout.Image, isEnabled());

  // Worked out at each paint: Place does not use the shadow, the colours or the enabled state, so
  // changing them keeps the placed lines.
  const TTextLook look = TextLookOf(d->FShadow.Read(), style, font, isEnabled());
  // Origins and Widths run parallel to the lines. The text is drawn after the image and so lies
  // over it where they meet.
  for (std::size_t i = 0; i < lines.size(); ++i)
    PaintTextLine(canvas, block.Layout.Origins[i], lines[i], block.Measures.Widths[i],
                  block.Measures.H, rotation, look);
}
