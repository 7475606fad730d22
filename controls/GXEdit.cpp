// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXEdit.h"
#include "GXEdit_p.h"

#include "GXAccessible.h"
#include "GXPaint.h"
#include "GXEditRules.h"
#include "GXSizeHints.h"
#include "GXTextLayout.h"
#include "../platform/Caret.h"
#include "../platform/Ime.h"
#include "../platform/Messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>

using namespace gx;

TGXEdit::TGXEdit(QWidget* parent)
    : TCustomControl(parent), d(std::make_unique<TGXEditPrivate>(this)) {
  SetControlStyle(ControlStyle() | csCaptureMouse | csClickEvents | csOpaque | csDoubleClicks |
                  csReplicatable);
  SetParentColor(true);
  // A click gives the focus (after the press's own events), Tab too while
  // TabStop is set; nothing on a designer's form.
  SetFocusKind(fkClick);
  setAttribute(Qt::WA_InputMethodEnabled);
  // As a QLineEdit: as wide as the layout gives, one line high.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  InstallGXAccessibility();
}

TGXEdit::~TGXEdit() {
  Destroying();
  CaretService().DestroyCaret(this);
}

TGXImageEx* TGXEdit::Image() { return d->FImage.Get(); }
TGXGradient* TGXEdit::Color() { return d->FColor.Get(); }
TGXShadow* TGXEdit::Shadow() { return d->FShadow.Get(); }
TGXStyleCustom* TGXEdit::Style() { return d->FStyle.Get(); }
TGXBorderBevel* TGXEdit::Bevel() { return d->FBevel.Get(); }
TGXOutline* TGXEdit::Outline() { return d->FOutline.Get(); }
TGXGradient* TGXEdit::FocusColor() { return d->FFocusColor.Get(); }

void TGXEdit::SetImage(const TGXImageEx* v) {
  d->FImage.Assign(v);
  Invalidate();
}
void TGXEdit::SetColor(const TGXGradient* v) {
  d->FColor.Assign(v);
  Invalidate();
}
void TGXEdit::SetShadow(const TGXShadow* v) {
  d->FShadow.Assign(v);
  Invalidate();
}
void TGXEdit::SetStyle(const TGXStyleCustom* v) {
  d->FStyle.Assign(v);
  Invalidate();
}
void TGXEdit::SetBevel(const TGXBorderBevel* v) {
  d->FBevel.Assign(v);
  Invalidate();
}
void TGXEdit::SetOutline(const TGXOutline* v) {
  d->FOutline.Assign(v);
  Invalidate();
}
void TGXEdit::SetFocusColor(const TGXGradient* v) {
  d->FFocusColor.Assign(v);
  Invalidate();
}

void TGXEdit::SetImageList(TCustomImageList* v) {
  d->FImages.SetList(v);
  Invalidate();
}

void TGXEdit::Notification(QObject* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation == opRemove) d->FImages.Forget(component);
}

void TGXEdit::StyleChanged(TObject*) {
  Invalidate();
  if (!IsDestroying()) updateGeometry();
}

void TGXEdit::FontChanged() {
  TCustomControl::FontChanged();
  if (!IsDestroying()) updateGeometry();
}

void TGXEditPrivate::NotifyText() {
  if (FAnnouncedRevision == FTextRevision || q->IsDestroying()) return;
  FAnnouncedRevision = FTextRevision;
  // The whole text becomes a QString only for a receiver or for assistive
  // technology: with nobody listening a key costs the same at any length.
  const bool receiver = q->isSignalConnected(QMetaMethod::fromSignal(&TGXEdit::textChanged));
  // Nothing of a masked text is told, not even that it changed.
  const bool accessible = !FMask && AccessibleEventsWanted();
  if (!receiver && !accessible) {
    FAccessibleText.clear();
    return;
  }
  const QString now = q->text();
  if (receiver) emit q->textChanged(now);
  if (accessible) {
    // Unheard changes before it started listening count as one replacement.
    AccessibleTextReplaced(q, FAccessibleText, now);
    FAccessibleText = now;
  } else {
    FAccessibleText.clear();
  }
}

void TGXEditPrivate::ReplaceTail(std::size_t drop, std::string_view add) {
  const std::size_t keep = FText.size() - std::min(drop, FText.size());
  if (std::string_view(FText).substr(keep) == add) return;
  FText.resize(keep);
  FText += add;
  ++FTextRevision;
}

QSize TGXEditPrivate::TextBoxSize(bool minimum) const {
  TGXEdit& self = *q;  // the getters make the style objects
  TGXStyleCustom& style = *self.Style();
  TGXImageEx& image = *self.Image();
  TCanvas canvas;
  canvas.Font.Assign(self.Font());
  TTextBoxHintInput in;
  in.TextW = minimum ? canvas.TextWidth("W") : 17 * I64{canvas.TextWidth("x")};
  in.TextH = std::max<I64>({canvas.TextHeight("A"), self.Font()->Size(), 14});
  in.Style = MarginsOf(*style.Margin());
  TBitmap img;
  LoadWorkingImage(img, image, self.ImageList());
  SetBlockImage(in, img, image);
  in.Frame = FrameBand(*self.Outline(), *self.Bevel());
  return TextBoxHint(in);
}

QSize TGXEdit::sizeHint() const { return d->TextBoxSize(false); }
QSize TGXEdit::minimumSizeHint() const { return d->TextBoxSize(true); }

TCustomImageList* TGXEdit::ImageList() const { return d->FImages.List(); }
bool TGXEdit::Mask() const { return d->FMask; }
const std::string& TGXEdit::Text() const { return d->FText; }
QString TGXEdit::text() const { return QString::fromStdString(d->FText); }

QColor TGXEdit::textColor() const {
  return ToQColor(const_cast<TGXEdit*>(this)->Font()->Color(), palette());
}

QColor TGXEdit::backgroundColor() const {
  return ToQColor(const_cast<TGXEdit*>(this)->Color()->StartColor(), palette());
}
bool TGXEdit::Caret() const { return d->FCaret; }
bool TGXEdit::Enabled() const { return d->FEnabled; }
bool TGXEdit::Numeral() const { return d->FNumeral; }
bool TGXEdit::ReadOnly() const { return d->FReadOnly; }
bool TGXEdit::EditingFocus() const { return d->FFocused; }
bool TGXEdit::Composing() const { return d->FComposing; }

const TNotifyEvent& TGXEdit::OnChange() const { return d->FOnChange; }
void TGXEdit::SetOnChange(const TNotifyEvent& v) { d->FOnChange = v; }
const TNotifyEvent& TGXEdit::OnMouseEnter() const { return d->FOnMouseEnter; }
void TGXEdit::SetOnMouseEnter(const TNotifyEvent& v) { d->FOnMouseEnter = v; }
const TNotifyEvent& TGXEdit::OnMouseLeave() const { return d->FOnMouseLeave; }
void TGXEdit::SetOnMouseLeave(const TNotifyEvent& v) { d->FOnMouseLeave = v; }

void TGXEdit::SetMask(bool v) {
  if (v == d->FMask) return;
  d->FMask = v;
  Invalidate();
  emit maskChanged(d->FMask);
  QAccessible::State changed;
  changed.passwordEdit = true;
  AccessibleStateChanged(this, changed);
}

void TGXEdit::SetText(const std::string& v) {
  if (v == d->FText) return;
  // A stored form's Text is taken as it is; Loaded applies Numeral after it.
  d->ReplaceTail(d->FText.size(), d->FNumeral && !IsLoading() ? NumeralText(v) : v);
  d->FComposing = false;
  d->TextChanged();
}

void TGXEdit::SetCaret(bool v) {
  if (v == d->FCaret) return;
  if (d->FCaret && d->FFocused && !d->FReadOnly) CaretService().DestroyCaret(this);
  d->FCaret = v;
  if (d->FCaret && d->FFocused && !d->FReadOnly) d->CreateEditCaret();
  Invalidate();
}

void TGXEdit::SetEnabled(bool v) {
  if (v == d->FEnabled) return;
  d->FEnabled = v;
  Invalidate();
}

void TGXEdit::SetNumeral(bool v) {
  if (v == d->FNumeral) return;
  d->FNumeral = v;
  if (IsLoading()) {
    // Loaded applies it once every stored value is in.
  } else {
    d->ReplaceTail(d->FText.size(), v ? "0" : "");
  }
  d->FComposing = false;
  Invalidate();
  d->NotifyText();
  if (!IsDestroying()) emit numeralChanged(d->FNumeral);
}

void TGXEdit::SetReadOnly(bool v) {
  if (v == d->FReadOnly) return;
  d->FReadOnly = v;
  Invalidate();
  emit readOnlyChanged(d->FReadOnly);
  QAccessible::State changed;
  changed.readOnly = true;
  changed.editable = true;
  AccessibleStateChanged(this, changed);
}

void TGXEdit::Loaded() {
  // Text comes before Numeral whatever their order in the file, so a stored
  // numeric edit starts at "0", as switching Numeral on leaves it.
  if (d->FNumeral) {
    d->ReplaceTail(d->FText.size(), "0");
    d->FComposing = false;
  }
  d->NotifyText();
}

void TGXEditPrivate::TextChanged() {
  NotifyText();
  q->Raise(FOnChange);
  q->Invalidate();
}

void TGXEdit::HandleChar(char Key) {
  KeyPress(Key);
  if (d->EditingAllowed()) {
    const auto key = static_cast<unsigned char>(Key);
    // Backspace and any change end a composition: its preview stays as
    // typed text, and no later preview may take bytes that are not its own.
    const bool changed = ApplyEditKey(d->FText, key, d->FNumeral);
    if (changed) ++d->FTextRevision;
    if (changed || key == kBackspace) d->FComposing = false;
  }
  d->TextChanged();
  // Return, unless OnKeyPress took it, finishes an entry as in a line edit.
  if (Key == '\r' && !IsDestroying()) {
    emit returnPressed();
    d->FinishEditing();
  }
}

void TGXEditPrivate::FinishEditing() {
  FFinishedRevision = FTextRevision;
  if (!q->IsDestroying()) emit q->editingFinished();
}

int TGXEdit::HandleImeChar(std::uint32_t CharCode) {
  // A digits-only edit takes no input-method text, but plain ASCII from an
  // input method is typing: without this, digits would go missing while an
  // input method is active.
  if (d->FNumeral && CharCode < 0x80) {
    HandleChar(static_cast<char>(CharCode));
    return 0;
  }
  if (!d->ImeEditingAllowed()) return 0;
  std::string character;
  if (!AppendUtf8(character, CharCode)) return 0;
  // The finished character takes the place of its preview.
  d->ReplaceTail(d->FComposing ? d->FPreviewBytes : 0, character);
  d->FComposing = false;
  d->TextChanged();
  return 0;
}

std::intptr_t TGXEdit::HandleImeComposition(std::intptr_t, std::intptr_t LParam) {
  if (d->ImeEditingAllowed() && (LParam & GCS_COMPSTR)) {
    const std::string& preview = CompositionString();
    d->ReplaceTail(d->FComposing ? d->FPreviewBytes : 0, preview);
    d->FPreviewBytes = preview.size();
    d->FComposing = !preview.empty();
    d->TextChanged();
  }
  return 0;  // what the platform's default handling answers
}

namespace {

// The message of a clipboard key, or 0.
std::uint32_t ClipboardMessage(const QKeyEvent& e) {
  if (e.matches(QKeySequence::Paste)) return WM_PASTE;
  if (e.matches(QKeySequence::Copy)) return WM_COPY;
  if (e.matches(QKeySequence::Cut)) return WM_CUT;
  return 0;
}

}  // namespace

void TGXEdit::cut() { Perform(WM_CUT); }
void TGXEdit::copy() { Perform(WM_COPY); }
void TGXEdit::paste() { Perform(WM_PASTE); }

bool TGXEdit::KeyCommand(const QKeyEvent& event) {
  const std::uint32_t message = ClipboardMessage(event);
  if (message == 0) return false;
  Perform(message);
  return true;
}

bool TGXEdit::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride && ClipboardMessage(*static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  return TCustomControl::event(e);
}

void TGXEditPrivate::Paste() {
  if (!EditingAllowed()) return;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return;
  std::string next = FText;
  if (!ApplyPastedText(next, clipboard->text().toStdString(), FNumeral)) return;
  // Like a typed change, the paste ends a composition: its preview stays.
  ReplaceTail(FText.size(), next);
  FComposing = false;
  TextChanged();
}

void TGXEditPrivate::Copy() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (FMask || FText.empty() || !clipboard) return;
  clipboard->setText(q->text());
}

void TGXEditPrivate::Cut() {
  if (FMask || !EditingAllowed()) return;
  const std::string empty = FNumeral ? "0" : "";
  if (FText == empty) return;
  Copy();
  ReplaceTail(FText.size(), empty);
  FComposing = false;
  TextChanged();
}

void TGXEditPrivate::CreateEditCaret() {
  TCanvas& canvas = q->Canvas();
  canvas.Font.Assign(q->Font());
  CaretService().CreateCaret(q, 1, canvas.TextHeight("A"));
}

void TGXEditPrivate::FocusGained() {
  FSavedConversion = ImeService().GetConversionStatus(q);
  // A focus gain starts no composition: the input method opens its own, and
  // a flag set here would make its first preview eat the text before it.
  FComposing = false;
  if (FEnabled && !FReadOnly) {
    FFocused = true;
    CreateEditCaret();
    if (q->Image()->ClickLink()) q->Image()->SetValue(true);
  } else {
    if (q->Image()->ClickLink()) q->Image()->SetValue(false);
    FFocused = false;
    CaretService().DestroyCaret(q);
  }
}

void TGXEditPrivate::FocusLeaving() {
  ImeService().SetConversionStatus(q, FSavedConversion, IME_SMODE_NONE);
  FComposing = false;
  if (q->Image()->ClickLink()) q->Image()->SetValue(false);
}

void TGXEditPrivate::FocusLost() {
  FFocused = false;
  CaretService().DestroyCaret(q);
  q->Invalidate();
  // Leaving a text changed since the last finished entry finishes it too.
  if (FFinishedRevision != FTextRevision) FinishEditing();
}

void TGXEdit::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_SETFOCUS:
      d->FocusGained();
      TCustomControl::WndProc(message);
      Invalidate();
      break;
    case WM_KILLFOCUS:
      d->FocusLeaving();
      // OnExit still finds the editing focus.
      TCustomControl::WndProc(message);
      d->FocusLost();
      break;
    case WM_CHAR: HandleChar(static_cast<char>(message.WParam & 0xFF)); break;
    case WM_IME_STARTCOMPOSITION: message.Result = 0; break;
    case WM_IME_COMPOSITION:
      message.Result = HandleImeComposition(message.WParam, message.LParam);
      break;
    case WM_IME_CHAR: {
      // A code beyond the character range stays one, rather than wrapping
      // into some other character.
      const std::intptr_t code = message.WParam;
      const bool character = code >= 0 && code <= 0x10FFFF;
      message.Result = HandleImeChar(character ? static_cast<std::uint32_t>(code) : 0x110000u);
      break;
    }
    case WM_CUT: d->Cut(); break;
    case WM_COPY: d->Copy(); break;
    case WM_PASTE: d->Paste(); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      TCustomControl::WndProc(message);
      if (!Designing() && !d->FFocused && !IsDestroying()) SetFocus();
      break;
    case CM_MOUSEENTER:
      TCustomControl::WndProc(message);
      Raise(d->FOnMouseEnter);
      break;
    case CM_MOUSELEAVE:
      TCustomControl::WndProc(message);
      Raise(d->FOnMouseLeave);
      break;
    default: TCustomControl::WndProc(message); break;
  }
}

void TGXEdit::Paint() {
  TRect r = ClientRect();
  PaintFrame(r);
  PaintContent(r);
}

void TGXEdit::PaintFrame(TRect& rect) {
  // Out of sight until PaintContent puts it after the text again.
  if (d->FFocused && d->FCaret) CaretService().SetCaretPos(this, -100, -100);
  PaintFrameSequence(Canvas(), rect, *Outline(), *Bevel(), d->FFocused ? FocusColor() : Color());
}

void TGXEdit::PaintContent(TRect rect) {
  TCanvas& canvas = Canvas();
  TGXStyleCustom& style = *Style();
  TGXImageEx& image = *Image();
  SelectRotatedFont(canvas, *Font(), GXR_0);

  // The text box. Masked, it is the row of dots, and everything placed from
  // the text's width uses the row's instead: the real text's width would
  // tell the hidden glyphs through the caret's place.
  const I64 pitch = Font()->Size();
  I64 tw = 0, th = 0;
  if (d->FMask) {
    tw = MaskRowWidth(pitch, d->FText.size());
    th = pitch;
  } else if (!d->FText.empty()) {
    tw = canvas.TextWidth(d->FText);
    th = canvas.TextHeight(d->FText);
  } else {
    th = canvas.TextHeight("A");
  }

  TTextBlockInput in;
  in.R = ToRect64(rect);
  in.Measures = {{tw}, tw, th, th, th};
  in.Rotation = GXR_0;
  in.Style = {style.Alignment(), style.LayOut(), MarginsOf(*style.Margin())};
  TBitmap img;
  LoadWorkingImage(img, image, ImageList());
  SetBlockImage(in, img, image);

  const TTextBlockLayout layout = LayoutTextBlock(in);
  DrawWorkingImage(canvas, img, layout.Image, d->LooksEnabled());
  const TPoint64 origin = layout.Origins.front();
  d->FTextOrigin = origin;
  d->FLineHeight = th;
  if (d->FMask)
    d->PaintMaskDots(origin, pitch);
  else
    PaintTextLine(canvas, origin, d->FText, tw, th, GXR_0,
                  TextLookOf(*Shadow(), style, *Font(), d->LooksEnabled()));

  if (d->FFocused && d->FCaret) {
    const TPoint at = CaretPosition(origin, tw);
    CaretService().SetCaretPos(this, at.X, at.Y);
    CaretService().ShowCaret(this);
  }
}

namespace {

// The text laid out as the canvas draws it: one line, no wrapping.
struct TTextLine {
  TTextLine(const QString& text, const QFont& font) : Layout(text, font) {
    Layout.beginLayout();
    Line = Layout.createLine();
    if (Line.isValid()) Line.setNumColumns(static_cast<int>(text.size()));
    Layout.endLayout();
  }
  QTextLayout Layout;
  QTextLine Line;
};

}  // namespace

QRect TGXEdit::CharacterRect(int offset) const {
  const QString all = text();
  const std::optional<TPoint64>& origin = d->FTextOrigin;
  if (d->FMask || !origin || offset < 0 || offset >= all.size()) return {};
  const TTextLine line(all, const_cast<TGXEdit*>(this)->Font()->ToQFont());
  if (!line.Line.isValid()) return {};
  const qreal x0 = line.Line.cursorToX(offset), x1 = line.Line.cursorToX(offset + 1);
  const auto left = static_cast<I64>(std::floor(std::min(x0, x1))) + origin->X;
  const auto right = static_cast<I64>(std::ceil(std::max(x0, x1))) + origin->X;
  const auto clamp = [](I64 v) {
    return static_cast<int>(std::clamp<I64>(v, INT_MIN / 2, INT_MAX / 2));
  };
  return QRect(QPoint(clamp(left), clamp(origin->Y)),
               QPoint(clamp(right) - 1, clamp(origin->Y + d->FLineHeight) - 1));
}

int TGXEdit::CharacterAt(QPoint point) const {
  const QString all = text();
  const std::optional<TPoint64>& origin = d->FTextOrigin;
  if (d->FMask || !origin || all.isEmpty()) return -1;
  if (point.y() < origin->Y || point.y() >= origin->Y + d->FLineHeight) return -1;
  const TTextLine line(all, const_cast<TGXEdit*>(this)->Font()->ToQFont());
  if (!line.Line.isValid()) return -1;
  const I64 x = point.x() - origin->X;
  if (x < 0 || x >= static_cast<I64>(std::ceil(line.Line.naturalTextWidth()))) return -1;
  // The character whose cell holds the point, not the nearer edge.
  const int edge = line.Line.xToCursor(static_cast<qreal>(x), QTextLine::CursorOnCharacter);
  return std::clamp(edge, 0, static_cast<int>(all.size()) - 1);
}

void TGXEditPrivate::PaintMaskDots(TPoint64 origin, I64 pitch) {
  TCanvas& canvas = q->Canvas();
  const TColor color = LooksEnabled() ? q->Font()->Color() : clBtnShadow;
  canvas.Pen.Color = color;
  canvas.Brush.Color = color;
  canvas.Brush.Style = bsSolid;  // the dots are filled
  const I64 d = MaskDotSize(pitch);
  const TRect clip = canvas.ClipRect();
  if (origin.Y + d <= clip.Top || origin.Y >= clip.Bottom) return;
  const TDotSpan dots =
      VisibleMaskDots(origin.X, pitch, static_cast<I64>(FText.size()), clip.Left, clip.Right);
  // Only dots with a pixel on the canvas are drawn, so their corners fit in
  // an int.
  for (I64 i = dots.First; i < dots.Last; ++i) {
    const I64 x = origin.X + i * pitch;
    canvas.Ellipse(static_cast<int>(x), static_cast<int>(origin.Y), static_cast<int>(x + d),
                   static_cast<int>(origin.Y + d));
  }
}
