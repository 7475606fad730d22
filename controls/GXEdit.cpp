// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXEdit.h"
#include "GXEdit_p.h"

#include "../platform/Caret.h"
#include "../platform/Controls_p.h"
#include "../platform/Ime.h"
#include "../platform/Messages.h"
#include "GXAccessible.h"
#include "GXEditRules.h"
#include "GXPaint.h"
#include "GXSizeHints.h"
#include "GXTextLayout.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QTextLayout>
#include <QUtf8StringView>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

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
const TGXImageEx* TGXEdit::Image() const { return std::as_const(d->FImage).Get(); }
TGXGradient* TGXEdit::Color() { return d->FColor.Get(); }
const TGXGradient* TGXEdit::Color() const { return std::as_const(d->FColor).Get(); }
TGXShadow* TGXEdit::Shadow() { return d->FShadow.Get(); }
const TGXShadow* TGXEdit::Shadow() const { return std::as_const(d->FShadow).Get(); }
TGXStyleCustom* TGXEdit::Style() { return d->FStyle.Get(); }
const TGXStyleCustom* TGXEdit::Style() const { return std::as_const(d->FStyle).Get(); }
TGXBorderBevel* TGXEdit::Bevel() { return d->FBevel.Get(); }
const TGXBorderBevel* TGXEdit::Bevel() const { return std::as_const(d->FBevel).Get(); }
TGXOutline* TGXEdit::Outline() { return d->FOutline.Get(); }
const TGXOutline* TGXEdit::Outline() const { return std::as_const(d->FOutline).Get(); }
TGXGradient* TGXEdit::FocusColor() { return d->FFocusColor.Get(); }
const TGXGradient* TGXEdit::FocusColor() const { return std::as_const(d->FFocusColor).Get(); }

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
  const std::size_t keep = Bytes().size() - std::min(drop, Bytes().size());
  const std::string_view tail = std::string_view(Bytes()).substr(keep);
  if (tail == add) return;
  const auto same = std::mismatch(tail.begin(), tail.end(), add.begin(), add.end()).first;
  TextKept(keep + static_cast<std::size_t>(same - tail.begin()));
  Bytes().resize(keep);
  Bytes() += add;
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
const std::string& TGXEdit::Text() const { return d->Bytes(); }
QString TGXEdit::text() const { return d->Units(); }

const QString& TGXEditPrivate::Units() const {
  if (FGap) CloseGap();
  if (FUnitsRevision != FTextRevision || !FUnitsValid) {
    FUnits = QString::fromStdString(Bytes());
    FUnitsRevision = FTextRevision;
    FUnitsExact = QUtf8StringView(Bytes()).isValidUtf8();
    FUnitsValid = true;
  }
  return FUnits;
}

QColor TGXEdit::textColor() const { return ToQColor(Font()->Color(), palette()); }

QColor TGXEdit::backgroundColor() const { return ToQColor(Color()->StartColor(), palette()); }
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
  if (v == d->Bytes()) return;
  // A stored form's Text is taken as it is; Loaded applies Numeral after it.
  std::string next = d->FNumeral && !IsLoading() ? NumeralText(v) : v;
  if (d->Line()) {
    // As QLineEdit's setText: cut to maxLength, the caret at the end, a
    // fresh history.
    const QString all = QString::fromStdString(next);
    if (all.size() > d->FMaxLength) next = d->Clamped(all, d->FMaxLength).toStdString();
  }
  d->ReplaceTail(d->Bytes().size(), next);
  d->FComposing = false;
  if (d->Line()) {
    d->FUndo.Clear();
    d->SetCursor(static_cast<int>(text().size()), false);
  }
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
    d->ReplaceTail(d->Bytes().size(), v ? "0" : "");
  }
  d->FComposing = false;
  d->RepaintAll();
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
    d->ReplaceTail(d->Bytes().size(), "0");
    d->FComposing = false;
  }
  d->NotifyText();
}

void TGXEditPrivate::TextChanged() {
  NotifyText();
  q->Raise(FOnChange);
  RepaintChange();
}

void TGXEditPrivate::RepaintAll() {
  FTextPending = false;
  FPendingCaret.reset();
  q->Invalidate();
}

I64 TGXEditPrivate::LineHeightNow(const TCanvas& canvas, const TFont& font) {
  // The canvas's line height is the font's, whatever the text.
  const std::uint64_t typeface = font.TypefaceId();
  if (FHeightTypeface != typeface || FHeightTypeface == 0) {
    FHeightTypeface = typeface;
    FHeight = canvas.TextHeight("A");
  }
  return FHeight;
}

I64 TGXEditPrivate::TextWidthNow(TCanvas& canvas, const TFont& font) {
  const std::uint64_t typeface = font.TypefaceId();
  if (FWidthRevision == FTextRevision && FWidthTypeface == typeface && FWidthMask == FMask &&
      FWidthRuns == (!FWholeLine && Bytes().size() >= TEditTextRuns::kWholeBytes))
    return FWidth;
  FWidthRevision = FTextRevision;
  FWidthTypeface = typeface;
  FWidthMask = FMask;
  FWidthRuns = !FWholeLine && Bytes().size() >= TEditTextRuns::kWholeBytes;
  if (FMask) {
    FWidth = MaskRowWidth(font.Size(), Bytes().size());
  } else if (Bytes().empty()) {
    FWidth = 0;
  } else {
    // A short text's width is known without shaping it when its font
    // composes it: a new reading is shaped only if Qt is to draw it.
    std::optional<I64> w = RunsWidth(canvas);
    if (!w) w = WidthIfKnown(canvas, Bytes());
    FWidth = w ? *w : canvas.TextWidth(Bytes());
  }
  return FWidth;
}

std::optional<TRect> TGXEditPrivate::ChangedPart(std::size_t from) {
  if (!FTextBox || !FTextOrigin || FScrolled || FPlaceholderShown) return std::nullopt;
  // A placeholder coming or an image placed beside the text moves more
  // than the text.
  if (Line() && Bytes().empty() && !FPlaceholder.isEmpty()) return std::nullopt;
  TGXImageEx& image = *q->Image();
  if (image.Visible()) return std::nullopt;
  TCanvas& canvas = q->Canvas();
  TFont& font = *q->Font();
  canvas.Font.Assign(&font);
  const I64 width = TextWidthNow(canvas, font);
  const TRect box = *FTextBox;
  const TMargins margins = MarginsOf(*q->Style()->Margin());
  const I64 left = box.Left + margins.Left, right = box.Right - margins.Right;
  // A line that scrolls now is painted whole, as it was before.
  if (Line() && width > right - left - 3) return std::nullopt;
  const TPoint64 origin = *FTextOrigin;
  const I64 reach = FInkReach;
  // Ink that reaches past the text box, before or after, takes the frame's
  // rows and columns too.
  const bool rows =
      origin.Y - FInkReachY >= box.Top && origin.Y + FLineHeight + FInkReachY <= box.Bottom;
  const I64 top = rows ? box.Top : 0, bottom = rows ? box.Bottom : q->height();
  const auto toInt = [](I64 v) {
    return static_cast<int>(std::clamp<I64>(v, INT_MIN / 2, INT_MAX / 2));
  };
  if (q->Style()->Alignment() != taLeftJustify) {
    // Centred or right: the whole text moves with its width.
    const bool inside = origin.X - reach >= box.Left &&
                        origin.X + FPaintedWidth + reach <= box.Right &&
                        width + 2 * reach <= right - left;
    if (!inside) return std::nullopt;
    return Rect(box.Left, toInt(top), box.Right, toInt(bottom));
  }
  const bool fits = origin.X + std::max(width, FPaintedWidth) + reach <= box.Right;
  const I64 x = origin.X + ByteX(from) - reach;
  return Rect(toInt(std::max<I64>(x, 0)), toInt(top), fits ? box.Right : q->width(), toInt(bottom));
}

void TGXEditPrivate::RepaintChange() {
  if (!FTextPending) {
    // Nothing of the text changed: a repaint all the same, as ever.
    RepaintAll();
    return;
  }
  FTextPending = false;
  std::optional<TRect> part = ChangedPart(FChangedFrom);
  if (!part) {
    RepaintAll();
    return;
  }
  if (FPendingCaret) {
    const TRect& c = *FPendingCaret;
    part = Rect(std::min(part->Left, c.Left), std::min(part->Top, c.Top),
                std::max(part->Right, c.Right), std::max(part->Bottom, c.Bottom));
    FPendingCaret.reset();
  }
  q->InvalidateRect(*part);
}

void TGXEditPrivate::RepaintCaret(int oldCursor, int oldAnchor, int cursor, int anchor) {
  if (!FTextBox || !FTextOrigin || FScrolled || FPlaceholderShown) {
    if (!FTextPending) RepaintAll();
    return;
  }
  const TPoint64 origin = *FTextOrigin;
  const auto toInt = [](I64 v) {
    return static_cast<int>(std::clamp<I64>(v, INT_MIN / 2, INT_MAX / 2));
  };
  // The caret's cells, where it stood and where it goes, and the span
  // whose selected state changed.
  const TPoint at = CaretPosition(origin, ByteX(ByteAt(cursor)));
  TRect part = Rect(at.X - 1, at.Y - 1, at.X + 2, toInt(at.Y + FLineHeight + 1));
  const auto add = [&part](const TRect& r) {
    part = Rect(std::min(part.Left, r.Left), std::min(part.Top, r.Top),
                std::max(part.Right, r.Right), std::max(part.Bottom, r.Bottom));
  };
  if (FCaretCell) add(*FCaretCell);
  int lo0 = std::min(oldCursor, oldAnchor), hi0 = std::max(oldCursor, oldAnchor);
  int lo1 = std::min(cursor, anchor), hi1 = std::max(cursor, anchor);
  if (lo0 == hi0) lo0 = hi0 = lo1;
  if (lo1 == hi1) lo1 = hi1 = lo0;
  int lo = 0, hi = 0;
  if (lo0 == lo1) {
    lo = std::min(hi0, hi1);
    hi = std::max(hi0, hi1);
  } else if (hi0 == hi1) {
    lo = std::min(lo0, lo1);
    hi = std::max(lo0, lo1);
  } else {
    lo = std::min(lo0, lo1);
    hi = std::max(hi0, hi1);
  }
  if (lo != hi) {
    const I64 reach = FInkReach;
    const I64 x0 = origin.X + ByteX(ByteAt(lo)) - reach;
    const I64 x1 = origin.X + ByteX(ByteAt(hi)) + reach;
    const TRect box = *FTextBox;
    const bool rows =
        origin.Y - FInkReachY >= box.Top && origin.Y + FLineHeight + FInkReachY <= box.Bottom;
    add(Rect(toInt(x0), rows ? box.Top : 0, toInt(x1), rows ? box.Bottom : q->height()));
  }
  if (FTextPending) {
    if (FPendingCaret) {
      const TRect p = *FPendingCaret;
      add(p);
    }
    FPendingCaret = part;
    return;
  }
  q->InvalidateRect(part);
}

void TGXEdit::HandleChar(char Key) {
  KeyPress(Key);
  if (d->Line()) {
    if (d->EditingAllowed()) d->LineKey(static_cast<unsigned char>(Key));
    d->TextChanged();
    // Return finishes an entry only while the validator accepts the text,
    // or its fixup makes it acceptable.
    if (Key == '\r' && !IsDestroying() && (d->Acceptable() || d->FixedUp())) {
      emit returnPressed();
      d->FinishEditing();
    }
    return;
  }
  if (d->EditingAllowed()) {
    const auto key = static_cast<unsigned char>(Key);
    // Backspace and any change end a composition: its preview stays as
    // typed text, and no later preview may take bytes that are not its own.
    const std::size_t before = d->Bytes().size();
    const bool changed = ApplyEditKey(d->Bytes(), key, d->FNumeral);
    if (changed) {
      ++d->FTextRevision;
      // A key changes the end of the text only, but a digit may take the
      // place of a lone "0" and a sign goes in front.
      d->TextKept(d->FNumeral ? 0 : std::min(before, d->Bytes().size()));
    }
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
  if (d->Line()) {
    // The finished character takes the place of its preview, as an edit.
    d->DropPreview();
    d->Insert(QString::fromStdString(character));
    d->TextChanged();
    return 0;
  }
  // The finished character takes the place of its preview.
  d->ReplaceTail(d->FComposing ? d->FPreviewBytes : 0, character);
  d->FComposing = false;
  d->TextChanged();
  return 0;
}

std::intptr_t TGXEdit::HandleImeComposition(std::intptr_t, std::intptr_t LParam) {
  if (d->ImeEditingAllowed() && d->Line() && (LParam & GCS_COMPSTR)) {
    d->ShowPreview(CompositionString());
    d->TextChanged();
  } else if (d->ImeEditingAllowed() && (LParam & GCS_COMPSTR)) {
    const std::string& preview = CompositionString();
    d->ReplaceTail(d->FComposing ? d->FPreviewBytes : 0, preview);
    d->FPreviewBytes = preview.size();
    d->FComposing = !preview.empty();
    d->TextChanged();
  }
  return 0;  // what the platform's default handling answers
}

namespace {

// The standard keys line mode takes as its own commands.
constexpr QKeySequence::StandardKey kLineKeys[] = {
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
    QKeySequence::SelectAll,
    QKeySequence::Delete,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::Undo,
    QKeySequence::Redo,
};

bool IsLineKey(const QKeyEvent& e) {
  for (const QKeySequence::StandardKey key : kLineKeys)
    if (e.matches(key)) return true;
  const bool plain = (e.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
  return plain && (e.key() == Qt::Key_Home || e.key() == Qt::Key_End);
}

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
  if (d->Line() && d->LineCommand(event)) return true;
  const std::uint32_t message = ClipboardMessage(event);
  if (message == 0) return false;
  Perform(message);
  return true;
}

bool TGXEdit::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride &&
      (ClipboardMessage(*static_cast<QKeyEvent*>(e)) ||
       (d->Line() && IsLineKey(*static_cast<QKeyEvent*>(e))))) {
    e->accept();
    return true;
  }
  return TCustomControl::event(e);
}

void TGXEditPrivate::Paste() {
  if (!EditingAllowed()) return;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return;
  if (Line()) {
    // The first line, without the controls that typing would not give.
    const std::string pasted = clipboard->text().toStdString();
    QString line = QString::fromStdString(std::string(FirstLine(pasted)));
    line.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    if (Insert(line)) TextChanged();
    return;
  }
  std::string next = Bytes();
  if (!ApplyPastedText(next, clipboard->text().toStdString(), FNumeral)) return;
  // Like a typed change, the paste ends a composition: its preview stays.
  ReplaceTail(Bytes().size(), next);
  FComposing = false;
  TextChanged();
}

void TGXEditPrivate::Copy() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (FMask || Bytes().empty() || !clipboard) return;
  if (Line()) {
    // The selection only, as a line edit copies.
    if (FCursor != FAnchor) clipboard->setText(q->selectedText());
    return;
  }
  clipboard->setText(q->text());
}

void TGXEditPrivate::Cut() {
  if (FMask || !EditingAllowed()) return;
  if (Line()) {
    if (FCursor == FAnchor) return;
    Copy();
    if (Insert(QString())) TextChanged();
    return;
  }
  const std::string empty = FNumeral ? "0" : "";
  if (Bytes() == empty) return;
  Copy();
  ReplaceTail(Bytes().size(), empty);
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
  // Leaving a text changed since the last finished entry finishes it too;
  // one the validator does not accept gets its fixup first, as a line edit's.
  const bool acceptable = Acceptable() || (!q->IsDestroying() && FixedUp());
  if (FFinishedRevision != FTextRevision && acceptable) FinishEditing();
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
      if (d->Line() && !Designing() && !IsDestroying()) d->Press(message);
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
  // Taken once: each call asks the parent for its font.
  TFont& font = *Font();
  SelectRotatedFont(canvas, font, GXR_0);

  // The text box. Masked, it is the row of dots, and everything placed from
  // the text's width uses the row's instead: the real text's width would
  // tell the hidden glyphs through the caret's place.
  const I64 pitch = font.Size();
  I64 tw = 0, th = 0;
  bool runs = false;
  if (d->FMask) {
    tw = d->TextWidthNow(canvas, font);
    th = pitch;
  } else if (!d->Bytes().empty()) {
    // A long text is measured in runs and only what shows is shaped; its
    // width is the one the whole line has.
    tw = d->TextWidthNow(canvas, font);
    runs = d->RunsWidth(canvas).has_value();
    th = d->LineHeightNow(canvas, font);
  } else {
    th = d->LineHeightNow(canvas, font);
  }
  // The placeholder stands where the text would.
  const bool placeholder = d->Line() && d->Bytes().empty() && !d->FPlaceholder.isEmpty();
  if (placeholder) tw = canvas.TextWidth(d->FPlaceholder.toStdString());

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
  TPoint64 origin = layout.Origins.front();
  // Line mode: a line wider than its box scrolls to keep the caret in view.
  I64 caretX = tw;
  d->FScrolled = false;
  if (d->Line() && !placeholder) {
    caretX = d->CaretX(d->Clamp(text(), d->FCursor));
    origin.X = d->Scrolled(ToRect64(rect), MarginsOf(*style.Margin()), origin.X, tw, caretX);
  }
  d->FTextOrigin = origin;
  d->FLineHeight = th;
  const TTextLook look = TextLookOf(*Shadow(), style, font, d->LooksEnabled());
  // What a later change needs to repaint only its part: the glyphs' ink
  // reaches past their cells by the shadow, the halo and an overhang.
  d->FTextBox = rect;
  d->FPaintedWidth = tw;
  d->FInkReach = std::abs(look.DepthX) + std::abs(look.DepthY) + 2 + (th + 1) / 2;
  d->FInkReachY = std::abs(look.DepthY) + 2;
  d->FPlaceholderShown = placeholder;
  d->FTextPending = false;
  d->FPendingCaret.reset();
  d->FCaretCell.reset();
  // A scrolled line reaches past its box: the frame beside the text's rows
  // is kept and put back over it, as the canvas paints without clipping.
  std::vector<std::pair<TPoint, TColor>> frame;
  if (d->Line() && d->FScrolled) {
    const TRect clip = canvas.ClipRect();
    const I64 reach = std::abs(look.DepthY) + 2;
    const int top = static_cast<int>(std::max<I64>(origin.Y - reach, clip.Top));
    const int bottom = static_cast<int>(std::min<I64>(origin.Y + th + reach, clip.Bottom));
    const TMargins margins = MarginsOf(*style.Margin());
    const I64 left = rect.Left + margins.Left, right = rect.Right - margins.Right;
    for (int y = top; y < bottom; ++y)
      for (int x = clip.Left; x < clip.Right; ++x)
        if (x < left || x >= right) frame.push_back({TPoint{x, y}, canvas.Pixel(x, y)});
  }
  if (placeholder)
    d->PaintPlaceholder(origin);
  else if (d->FMask)
    d->PaintMaskDots(origin, pitch);
  else if (runs)
    d->PaintTextRuns(origin, th, look);
  else
    PaintTextLine(canvas, origin, d->Bytes(), tw, th, GXR_0, look);
  if (d->Line() && !placeholder) d->PaintSelection(origin, th, pitch);
  for (const auto& [p, color] : frame) canvas.SetPixel(p.X, p.Y, color);

  if (d->FFocused && d->FCaret) {
    const TPoint at = CaretPosition(origin, d->Line() ? (placeholder ? 0 : caretX) : tw);
    d->FCaretCell =
        Rect(at.X - 1, at.Y - 1, at.X + 2,
             static_cast<int>(std::clamp<I64>(at.Y + th + 1, INT_MIN / 2, INT_MAX / 2)));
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
  const TTextLine line(all, Font()->ToQFont());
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
  const TTextLine line(all, Font()->ToQFont());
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
      VisibleMaskDots(origin.X, pitch, static_cast<I64>(Bytes().size()), clip.Left, clip.Right);
  // Only dots with a pixel on the canvas are drawn, so their corners fit in
  // an int.
  for (I64 i = dots.First; i < dots.Last; ++i) {
    const I64 x = origin.X + i * pitch;
    canvas.Ellipse(static_cast<int>(x), static_cast<int>(origin.Y), static_cast<int>(x + d),
                   static_cast<int>(origin.Y + d));
  }
}

namespace {

// The code point at `i` and its byte length; length 0 for bytes that are
// not UTF-8.
std::pair<std::uint32_t, std::size_t> CodePointAt(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char lead = b(0);
  std::size_t n = lead < 0x80         ? 1
                  : (lead >> 5) == 6  ? 2
                  : (lead >> 4) == 14 ? 3
                  : (lead >> 3) == 30 ? 4
                                      : 0;
  if (n == 0 || i + n > s.size()) return {0, 0};
  std::uint32_t c = n == 1 ? lead : lead & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (b(k) & 0x3F);
  }
  // Overlong forms, surrogates and values past the range are no characters.
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {0, 0};
  return {c, n};
}

// Characters whose shaping or placement depends on text beyond their
// neighbours: controls and tabs (placed by tab stops), line and paragraph
// separators, right-to-left scripts and the marks that set a direction.
bool ReachesFar(std::uint32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x0590 && c <= 0x08FF) ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0xFFF9 && c <= 0xFFFB) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

// Characters a run may end before or after: letters, digits, punctuation
// and spaces of scripts that need no cluster of several characters (no
// combining marks, joiners or selectors).
bool TakesCut(std::uint32_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F && c != 0xAD) ||
         (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x481) || (c >= 0x48A && c <= 0x4FF) ||
         (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3);
}

// The advance of a part of the text in 1/64 pixel, the unit Qt adds
// glyph advances in.
I64 Advance(const QFontMetricsF& metrics, std::string_view s) {
  const QString text = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  return std::llround(metrics.horizontalAdvance(text) * 64);
}

// The byte offset `n` characters before or after `i` (or the text's end).
std::size_t StepBack(std::string_view s, std::size_t i, int n) {
  for (; n > 0 && i > 0; --n) {
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  }
  return i;
}
std::size_t StepOn(std::string_view s, std::size_t i, int n) {
  for (; n > 0 && i < s.size(); --n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// Whether the text shapes at `i` as two texts would: the characters around
// it measure what the two sides measure apart. Kerning, ligatures and the
// like reach a few characters at most.
bool CutHolds(const QFontMetricsF& metrics, std::string_view s, std::size_t i) {
  constexpr int kContext = 8;
  const std::size_t from = StepBack(s, i, kContext), to = StepOn(s, i, kContext);
  return Advance(metrics, s.substr(from, to - from)) ==
         Advance(metrics, s.substr(from, i - from)) + Advance(metrics, s.substr(i, to - i));
}

// How many bytes past a cut its check looked at.
constexpr std::size_t kCutContextBytes = 8 * 4;

}  // namespace

void TEditTextRuns::Keep(std::size_t same) {
  if (!Valid && Cuts.size() == 1) return;
  Valid = false;
  // A cut stays while everything its check looked at is unchanged.
  std::size_t n = 1;
  while (n < Cuts.size() && Cuts[n].Byte + kCutContextBytes <= same) ++n;
  Cuts.resize(n);
}

void TEditTextRuns::Measure(const std::string& text, const TFont& font) {
  const std::uint64_t typeface = font.TypefaceId();
  if (typeface != Typeface) {
    Typeface = typeface;
    Cuts.assign(1, TCut{});
    Valid = false;
  }
  if (Valid) return;
  Valid = true;
  Plain = true;
  const QFontMetricsF metrics(font.ToQFont());
  const std::string_view s = text;
  TCut at = Cuts.back();
  std::size_t tryAt = at.Byte + kRunBytes;  // where the next cut is looked for
  bool cutAfter = false;                    // the character before i takes a cut
  const auto cut = [&](std::size_t i, bool item) {
    const I64 w = Advance(metrics, s.substr(at.Byte, i - at.Byte));
    if (w < 0) return false;
    at.At += w;
    at.Byte = i;
    at.Item = item;
    Cuts.push_back(at);
    tryAt = i + kRunBytes;
    return true;
  };
  for (std::size_t i = at.Byte; i < s.size();) {
    const auto [c, n] = CodePointAt(s, i);
    if (n == 0 || ReachesFar(c)) {
      Plain = false;
      return;
    }
    // Qt's items: a character of another script starts one (characters of
    // no script and marks go with the one before them), and so does every
    // 4096th unit of an item.
    const int script = QChar::script(c);
    const bool strong = script > QChar::Script_Common;
    bool item = false;
    if (strong && script != at.Script) {
      const QChar::Category category = QChar::category(c);
      const bool mark = category == QChar::Mark_NonSpacing ||
                        category == QChar::Mark_SpacingCombining ||
                        category == QChar::Mark_Enclosing;
      if (at.Script <= QChar::Script_Common) {
        at.Script = script;
      } else if (!mark) {
        at.Script = script;
        item = true;
      }
    }
    if (!item && at.Units - at.ItemStart >= kItemUnits) {
      // An item ending within a character cannot be painted in parts.
      if (at.Units - at.ItemStart > kItemUnits) {
        Plain = false;
        return;
      }
      item = true;
    }
    const bool takesCut = TakesCut(c);
    bool cutHere = false;
    if (item) {
      at.ItemStart = at.Units;
      cutHere = true;
      if (i == at.Byte) {
        // The item starts at the last cut, measured before this character.
        Cuts.back().Item = true;
        Cuts.back().ItemStart = at.ItemStart;
        Cuts.back().Script = at.Script;
      }
    } else if (i >= tryAt && takesCut && strong && cutAfter) {
      // A run starts at a letter, so that it takes the script it has in
      // the whole text.
      if (CutHolds(metrics, s, i))
        cutHere = true;
      else
        tryAt = i + 16;  // tried again a little further on
    }
    if (cutHere && i > at.Byte && !cut(i, item)) {
      Plain = false;
      return;
    }
    cutAfter = takesCut;
    at.Units += c > 0xFFFF ? 2 : 1;
    i += n;
  }
  const I64 w = Advance(metrics, s.substr(at.Byte));
  if (w < 0) {
    Plain = false;
    return;
  }
  Total = at.At + w;
}

I64 TEditTextRuns::Width() const {
  // Rounded as Qt rounds its advances, and no wider than the canvas measures.
  return std::min<I64>((Total + 32) >> 6, INT_MAX);
}

std::vector<TEditTextRuns::TPart> TEditTextRuns::Window(I64 lo, I64 hi, std::size_t size) const {
  constexpr I64 kFar = I64{1} << 50;
  const I64 lo64 = std::clamp<I64>(lo, -kFar, kFar) * 64;
  const I64 hi64 = std::clamp<I64>(hi, -kFar, kFar) * 64;
  const auto before = [](I64 v, const TCut& c) { return v < c.At; };
  const auto after = [](const TCut& c, I64 v) { return c.At < v; };
  // The last cut at or before lo, and the first at or after hi.
  auto a = static_cast<std::size_t>(std::upper_bound(Cuts.begin(), Cuts.end(), lo64, before) -
                                    Cuts.begin());
  a = a == 0 ? 0 : a - 1;
  const auto b = static_cast<std::size_t>(std::lower_bound(Cuts.begin(), Cuts.end(), hi64, after) -
                                          Cuts.begin());
  const std::size_t end = b < Cuts.size() && b > a ? Cuts[b].Byte : size;
  // Items are shaped apart, as in the whole text.
  std::vector<TPart> parts{{Cuts[a].Byte, end, Cuts[a].At}};
  for (std::size_t k = a + 1; k < Cuts.size() && Cuts[k].Byte < end; ++k) {
    if (!Cuts[k].Item) continue;
    parts.back().End = Cuts[k].Byte;
    parts.push_back({Cuts[k].Byte, end, Cuts[k].At});
  }
  return parts;
}

std::optional<I64> TGXEditPrivate::RunsWidth(const TCanvas& canvas) {
  if (FWholeLine || Bytes().size() < TEditTextRuns::kWholeBytes) return std::nullopt;
  FRuns.Measure(Bytes(), canvas.Font);
  if (!FRuns.Plain) return std::nullopt;
  return FRuns.Width();
}

void TGXEditPrivate::PaintTextRuns(TPoint64 origin, I64 lineHeight, const TTextLook& look) {
  TCanvas& canvas = q->Canvas();
  // Glyphs whose ink may reach the canvas, drawn from any of the offsets of
  // the shadow and the halo: the reach the canvas gives a glyph, twice over.
  const QFontMetricsF metrics(canvas.Font.ToQFont());
  const I64 reach = static_cast<I64>(std::ceil(metrics.maxWidth() + 2 * metrics.height() + 2)) +
                    std::max<I64>(lineHeight, 0);
  const I64 margin = 2 * reach + std::abs(look.DepthX) + std::abs(look.DepthY) + 2;
  const TRect clip = canvas.ClipRect();
  if (origin.Y + lineHeight + margin <= clip.Top || origin.Y - margin >= clip.Bottom) return;
  const std::vector<TEditTextRuns::TPart> parts =
      FRuns.Window(clip.Left - origin.X - margin, clip.Right - origin.X + margin, Bytes().size());
  // The passes of PaintTextLine, in its order, each over every part before
  // the next: where the glyphs of the whole line would be.
  struct TPass {
    I64 DX, DY;
    TColor Color;
  };
  std::vector<TPass> passes;
  if (look.Enabled) {
    if (look.Shadow) passes.push_back({look.DepthX, look.DepthY, look.ShadowColor});
    if (look.Halo)
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        passes.push_back({dx, dy, look.HaloColor});
    passes.push_back({0, 0, look.FontColor});
  } else {
    passes.push_back({1, 1, clBtnHighlight});
    passes.push_back({0, 0, clBtnShadow});
  }
  std::vector<std::string> texts;
  for (const TEditTextRuns::TPart& p : parts)
    texts.push_back(Bytes().substr(p.Begin, p.End - p.Begin));
  for (const TPass& pass : passes) {
    canvas.Font.SetColor(pass.Color);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // The advances are never negative, and a part that reaches the
      // canvas starts within the int range.
      const I64 x = origin.X + parts[i].X / 64 + pass.DX, y = origin.Y + pass.DY;
      const double shift = static_cast<double>(parts[i].X % 64) / 64;
      canvas.TextOut(static_cast<int>(std::clamp<I64>(x, INT_MIN, INT_MAX)),
                     static_cast<int>(std::clamp<I64>(y, INT_MIN, INT_MAX)), texts[i], shift);
    }
  }
}

// Line mode.

void TEditUndo::Push(TEditUndoStep step) {
  for (const TEditUndoStep& u : Undone) Bytes -= u.Removed.size() + u.Inserted.size();
  Undone.clear();
  Bytes += step.Removed.size() + step.Inserted.size();
  Done.push_back(std::move(step));
  while (!Done.empty() && (Done.size() > kMaxSteps || Bytes > kMaxBytes)) {
    Bytes -= Done.front().Removed.size() + Done.front().Inserted.size();
    Done.pop_front();
  }
}

void TEditUndo::Clear() {
  Done.clear();
  Undone.clear();
  Bytes = 0;
}

TGXEditMode TGXEdit::EditMode() const { return d->FMode; }

void TGXEdit::SetEditMode(TGXEditMode v) {
  if (v == d->FMode) return;
  d->FMode = v;
  d->FComposing = false;
  d->FUndo.Clear();
  d->FScroll = 0;
  const int end = static_cast<int>(text().size());
  d->FCursor = d->FAnchor = end;
  d->RepaintAll();
  if (!IsDestroying()) emit lineEditingChanged(v == emLine);
}

int TGXEdit::cursorPosition() const {
  const QString all = text();
  return d->Line() ? d->Clamp(all, d->FCursor) : static_cast<int>(all.size());
}

void TGXEdit::setCursorPosition(int position) {
  if (d->Line()) d->SetCursor(position, false);
}

int TGXEdit::selectionStart() const {
  if (!hasSelectedText()) return -1;
  const QString all = text();
  return std::min(d->Clamp(all, d->FCursor), d->Clamp(all, d->FAnchor));
}

int TGXEdit::selectionLength() const {
  if (!hasSelectedText()) return 0;
  const QString all = text();
  return std::abs(d->Clamp(all, d->FCursor) - d->Clamp(all, d->FAnchor));
}

bool TGXEdit::hasSelectedText() const {
  if (!d->Line()) return false;
  const QString all = text();
  return d->Clamp(all, d->FCursor) != d->Clamp(all, d->FAnchor);
}

QString TGXEdit::selectedText() const {
  if (!hasSelectedText()) return {};
  return text().mid(selectionStart(), selectionLength());
}

void TGXEdit::setSelection(int start, int length) {
  if (!d->Line()) return;
  const QString all = text();
  const auto clampAdd = [](int a, int b) {
    return static_cast<int>(std::clamp<I64>(I64{a} + b, INT_MIN, INT_MAX));
  };
  d->Select(d->Clamp(all, start), clampAdd(start, length));
}

void TGXEdit::deselect() {
  if (d->Line()) d->SetCursor(d->FCursor, false);
}

void TGXEdit::selectAll() {
  if (!d->Line()) return;
  d->Select(0, static_cast<int>(text().size()));
}

int TGXEdit::maxLength() const { return d->FMaxLength; }

void TGXEdit::setMaxLength(int length) {
  d->FMaxLength = std::max(length, 0);
  if (d->Line() && text().size() > d->FMaxLength)
    SetText(TGXEditPrivate::Clamped(text(), d->FMaxLength).toStdString());
}

QString TGXEdit::placeholderText() const { return d->FPlaceholder; }

void TGXEdit::setPlaceholderText(const QString& text) {
  if (text == d->FPlaceholder) return;
  d->FPlaceholder = text;
  if (d->Line() && d->Bytes().empty()) Invalidate();
}

const QValidator* TGXEdit::validator() const { return d->FValidator.data(); }
void TGXEdit::setValidator(const QValidator* validator) { d->FValidator = validator; }
bool TGXEdit::hasAcceptableInput() const { return d->Acceptable(); }
bool TGXEdit::isUndoAvailable() const {
  return d->Line() && d->FUndo.Revision == d->FTextRevision && !d->FUndo.Done.empty();
}
bool TGXEdit::isRedoAvailable() const {
  return d->Line() && d->FUndo.Revision == d->FTextRevision && !d->FUndo.Undone.empty();
}

void TGXEdit::undo() {
  if (d->Line() && d->EditingAllowed()) d->Undo();
}

void TGXEdit::redo() {
  if (d->Line() && d->EditingAllowed()) d->Redo();
}

void TGXEdit::mouseMoveEvent(QMouseEvent* e) {
  TCustomControl::mouseMoveEvent(e);
  if (!d->Line() || !d->FDragging) return;
  if (!(e->buttons() & Qt::LeftButton)) {
    d->FDragging = false;
    return;
  }
  d->SetCursor(d->PositionAt(static_cast<I64>(e->position().toPoint().x())), true);
}

bool TGXEditPrivate::Acceptable() const {
  if (!Line() || !FValidator) return true;
  QString all = Units();
  int position = static_cast<int>(all.size());
  return FValidator->validate(all, position) == QValidator::Acceptable;
}

bool TGXEditPrivate::FixedUp() {
  if (!Line() || !FValidator) return false;
  QString fixed = Units();
  int cursor = Clamp(fixed, FCursor);
  FValidator->fixup(fixed);
  if (FValidator->validate(fixed, cursor) != QValidator::Acceptable) return false;
  if (fixed != Units()) {
    // Put in place as setText does it, not as the user's edit: a fresh
    // history and no textEdited, as a line edit's fixup.
    ReplaceTail(Bytes().size(), fixed.toStdString());
    FComposing = false;
    FUndo.Clear();
    SetCursor(cursor, false);
    TextChanged();
  }
  return true;
}

int TGXEditPrivate::Clamp(const QString& text, int position) const {
  const int size = static_cast<int>(text.size());
  position = std::clamp(position, 0, size);
  if (position > 0 && position < size && text[position].isLowSurrogate() &&
      text[position - 1].isHighSurrogate())
    --position;
  return position;
}

QString TGXEditPrivate::Clamped(const QString& text, int length) {
  QString cut = text.left(std::max(length, 0));
  if (!cut.isEmpty() && cut.back().isHighSurrogate() && cut.size() < text.size()) cut.chop(1);
  return cut;
}

std::size_t TGXEditPrivate::ByteOf(const QString& text, int position) {
  return CountBytes(text, 0, position);
}

namespace {

// The UTF-8 length of n units.
std::size_t CountUnitBytes(const ushort* u, std::size_t n) {
  std::size_t bytes = n, surrogates = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const ushort c = u[i];
    bytes += (c >= 0x80) + (c >= 0x800);
    surrogates += (c & 0xF800) == 0xD800;
  }
  if (surrogates != 0) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if ((u[i] & 0xFC00) == 0xD800 && (u[i + 1] & 0xFC00) == 0xDC00) {
        bytes -= 2;
        ++i;
      }
    }
  }
  return bytes;
}

}  // namespace

std::size_t TGXEditPrivate::CountBytes(const QString& text, int from, int to) {
  // Counted, not converted: a key in a long line measures without copying.
  // Each unit is one to three bytes; a whole pair is four, not six, and a
  // lone surrogate is written as U+FFFD, three.
  const auto last = static_cast<std::size_t>(std::clamp<qsizetype>(to, 0, text.size()));
  const auto first = static_cast<std::size_t>(std::clamp<qsizetype>(from, 0, text.size()));
  if (first >= last) return 0;
  return CountUnitBytes(text.utf16() + first, last - first);
}

std::size_t TGXEditPrivate::CountBytes(const TUnitsView& text, int from, int to) {
  // Each side of the gap apart: the gap never parts a pair.
  from = std::clamp(from, 0, text.Size);
  to = std::clamp(to, 0, text.Size);
  if (from >= to) return 0;
  const auto* u = reinterpret_cast<const ushort*>(text.Data);
  std::size_t bytes = 0;
  if (from < text.GapAt)
    bytes += CountUnitBytes(u + from, static_cast<std::size_t>(std::min(to, text.GapAt) - from));
  if (to > text.GapAt) {
    const int a = std::max(from, text.GapAt);
    bytes += CountUnitBytes(u + a + text.Gap, static_cast<std::size_t>(to - a));
  }
  return bytes;
}

int TGXEditPrivate::Clamp(const TUnitsView& text, int position) const {
  const int size = text.size();
  position = std::clamp(position, 0, size);
  if (position > 0 && position < size && text[position].isLowSurrogate() &&
      text[position - 1].isHighSurrogate())
    --position;
  return position;
}

TGXEditPrivate::TUnitsView TGXEditPrivate::View() const {
  if (!FGap) {
    const QString& units = Units();
    return {units.constData(), 0, 0, static_cast<int>(units.size())};
  }
  return {FUnits.constData(), FGapUnit, FGapUnits, static_cast<int>(FUnits.size()) - FGapUnits};
}

void TGXEditPrivate::CloseGap() const {
  FGap = false;
  if (FGapBytes != 0) FBytes.erase(FGapByte, FGapBytes);
  if (FGapUnits != 0) FUnits.remove(FGapUnit, FGapUnits);
  FGapBytes = 0;
  FGapUnits = 0;
}

std::string TGXEditPrivate::GapBytes(std::size_t begin, std::size_t end) const {
  if (!FGap || end <= FGapByte) return FBytes.substr(begin, end - begin);
  if (begin >= FGapByte) return FBytes.substr(begin + FGapBytes, end - begin);
  return FBytes.substr(begin, FGapByte - begin) +
         FBytes.substr(FGapByte + FGapBytes, end - FGapByte);
}

namespace {

// Moves a gap of `gap` elements at `at` of `s` to `to` (both where the
// text without the gap has them), shifting only what lies between.
template <typename T>
void MoveGap(T* s, std::size_t& at, std::size_t gap, std::size_t to) {
  if (to < at)
    std::memmove(s + to + gap, s + to, (at - to) * sizeof(T));
  else if (to > at)
    std::memmove(s + at, s + at + gap, (to - at) * sizeof(T));
  at = to;
}

}  // namespace

void TGXEditPrivate::GapReplace(std::size_t begin, std::size_t end, std::string_view bytes,
                                int from, int to, const QString& units) {
  // Room for this edit and a little typing after it, made when the gap
  // opens or runs out: keys at one place move the rest of the text once.
  constexpr std::size_t kRoom = 64;
  if (!FGap) {
    FGap = true;
    FGapByte = end;
    FGapBytes = 0;
    FGapUnit = to;
    FGapUnits = 0;
  }
  std::size_t gapByte = FGapByte;
  MoveGap(FBytes.data(), gapByte, FGapBytes, end);
  FGapBytes += end - begin;
  FGapByte = begin;
  if (FGapBytes < bytes.size()) {
    const std::size_t more = bytes.size() - FGapBytes + kRoom;
    FBytes.insert(FGapByte, more, '\0');
    FGapBytes += more;
  }
  std::copy(bytes.begin(), bytes.end(), FBytes.begin() + static_cast<std::ptrdiff_t>(FGapByte));
  FGapByte += bytes.size();
  FGapBytes -= bytes.size();

  auto gapUnit = static_cast<std::size_t>(FGapUnit);
  MoveGap(FUnits.data(), gapUnit, static_cast<std::size_t>(FGapUnits),
          static_cast<std::size_t>(to));
  FGapUnits += to - from;
  FGapUnit = from;
  const auto size = static_cast<int>(units.size());
  if (FGapUnits < size) {
    const int more = size - FGapUnits + static_cast<int>(kRoom);
    FUnits.insert(FGapUnit, QString(more, QChar()));
    FGapUnits += more;
  }
  std::copy(units.begin(), units.end(), FUnits.begin() + FGapUnit);
  FGapUnit += size;
  FGapUnits -= size;
}

std::size_t TGXEditPrivate::ByteAt(int position) {
  const TUnitsView all = View();
  position = Clamp(all, position);
  // From the place of the last edit, so that typing on at the caret counts
  // only what lies between.
  if (FMarkRevision == FTextRevision && FUnitsExact) {
    if (position >= FMarkUnits) return FMarkByte + CountBytes(all, FMarkUnits, position);
    return FMarkByte - CountBytes(all, position, FMarkUnits);
  }
  return CountBytes(all, 0, position);
}

void TGXEditPrivate::Select(int anchor, int position) {
  const int was = FAnchor;
  FAnchor = anchor;
  SetCursor(position, true, was);
}

void TGXEditPrivate::SetCursor(int position, bool keepAnchor, std::optional<int> was) {
  const TUnitsView all = View();
  const int oldCursor = Clamp(all, FCursor), oldAnchor = Clamp(all, was.value_or(FAnchor));
  const int keptAnchor = Clamp(all, FAnchor);
  const int cursor = Clamp(all, position);
  const int anchor = keepAnchor ? keptAnchor : cursor;
  FCursor = cursor;
  FAnchor = anchor;
  if (q->IsDestroying()) return;
  RepaintCaret(oldCursor, oldAnchor, cursor, anchor);
  if (cursor != oldCursor) emit q->cursorPositionChanged(oldCursor, cursor);
  // Told against the anchor a caller set before, as it always was.
  const bool had = oldCursor != keptAnchor, has = cursor != anchor;
  if ((had || has) && (std::min(cursor, anchor) != std::min(oldCursor, keptAnchor) ||
                       std::max(cursor, anchor) != std::max(oldCursor, keptAnchor)))
    emit q->selectionChanged();
}

bool TGXEditPrivate::Commit(const QString& proposed, int cursor, bool edited) {
  QString next = proposed;
  if (FValidator) {
    // The validator may correct the text as it checks it.
    if (FValidator->validate(next, cursor) == QValidator::Invalid) return false;
  }
  std::string bytes = next.toStdString();
  if (bytes == Bytes()) return false;
  const auto head = static_cast<std::size_t>(
      std::mismatch(Bytes().begin(), Bytes().end(), bytes.begin(), bytes.end()).first -
      Bytes().begin());
  std::size_t tail = 0;
  while (tail < Bytes().size() - head && tail < bytes.size() - head &&
         Bytes()[Bytes().size() - 1 - tail] == bytes[bytes.size() - 1 - tail])
    ++tail;
  TEditUndoStep step;
  step.At = head;
  step.Removed = Bytes().substr(head, Bytes().size() - head - tail);
  step.Inserted = bytes.substr(head, bytes.size() - head - tail);
  step.CursorBefore = Clamp(Units(), FCursor);
  step.AnchorBefore = Clamp(Units(), FAnchor);
  step.CursorAfter = cursor;
  CheckHistory();
  FUndo.Push(std::move(step));
  TextKept(head);
  Bytes() = std::move(bytes);
  ++FTextRevision;
  FUndo.Revision = FTextRevision;
  FUnits = next;
  FUnitsRevision = FTextRevision;
  FUnitsExact = true;
  FComposing = false;
  SetCursor(cursor, false);
  if (edited && q->isSignalConnected(QMetaMethod::fromSignal(&TGXEdit::textEdited)))
    emit q->textEdited(Units());
  return true;
}

bool TGXEditPrivate::Insert(const QString& insert) {
  const TUnitsView all = View();
  const int c = Clamp(all, FCursor), a = Clamp(all, FAnchor);
  return Replace(std::min(c, a), std::max(c, a), insert);
}

bool TGXEditPrivate::Replace(int from, int to, const QString& insert) {
  if (!EditingAllowed()) return false;
  // The units through the gap: the edit changes them in place.
  const TUnitsView all = View();
  from = Clamp(all, from);
  to = std::max(from, Clamp(all, to));
  if (FNumeral) {
    // Character by character under the numeral rules; a sign in front of
    // what is put in goes last, so that "-12" put on "0" keeps it.
    const QString& units = Units();
    std::string t = units.toStdString();
    std::size_t f = ByteOf(units, from), e = ByteOf(units, to);
    bool changed = false;
    QString rest = insert;
    QChar sign;
    if (!rest.isEmpty() && (rest[0] == u'-' || rest[0] == u'+')) {
      sign = rest[0];
      rest.remove(0, 1);
    }
    if (rest.isEmpty() && f != e) {
      changed |= ApplyNumeralKeyAt(t, f, e, kDelete);
      e = f;
    }
    for (const QChar ch : rest) {
      if (ch.unicode() >= 0x80) continue;
      changed |= ApplyNumeralKeyAt(t, f, e, static_cast<unsigned char>(ch.unicode()));
      e = f;
    }
    if (!sign.isNull()) {
      e = f;
      changed |= ApplyNumeralKeyAt(t, f, e, static_cast<unsigned char>(sign.unicode()));
    }
    if (!changed || static_cast<int>(t.size()) > FMaxLength) return false;
    return Commit(QString::fromStdString(t), static_cast<int>(f));
  }
  const int room = std::max(0, FMaxLength - static_cast<int>(all.size() - (to - from)));
  const QString in = Clamped(insert, room);
  if (in.isEmpty() && from == to) return false;
  // Bytes that are no UTF-8 read as U+FFFD: such a text is written anew.
  if (FValidator || FComposing || !FUnitsExact) {
    QString next = Units();
    next.replace(from, to - from, in);
    return Commit(next, from + static_cast<int>(in.size()));
  }
  // Nothing to check the whole text with: the bytes and the cached units
  // take the same edit, and a key costs what it moves.
  const std::size_t begin = ByteAt(from), end = begin + CountBytes(all, from, to);
  TEditUndoStep step;
  step.At = begin;
  step.Removed = GapBytes(begin, end);
  step.Inserted = in.toStdString();
  step.CursorBefore = Clamp(all, FCursor);
  step.AnchorBefore = Clamp(all, FAnchor);
  step.CursorAfter = from + static_cast<int>(in.size());
  const int cursor = step.CursorAfter;
  const std::size_t inserted = step.Inserted.size();
  CheckHistory();
  TextKept(begin);
  GapReplace(begin, end, step.Inserted, from, to, in);
  FUndo.Push(std::move(step));
  ++FTextRevision;
  FUndo.Revision = FTextRevision;
  FUnitsRevision = FTextRevision;
  FMarkUnits = cursor;
  FMarkByte = begin + inserted;
  FMarkRevision = FTextRevision;
  SetCursor(cursor, false);
  if (q->isSignalConnected(QMetaMethod::fromSignal(&TGXEdit::textEdited)))
    emit q->textEdited(Units());
  return true;
}

void TGXEditPrivate::LineKey(unsigned char key) {
  if (key == kBackspace || key == kDelete) {
    // The units through the gap: a key moves nothing but at the caret.
    const TUnitsView all = View();
    const int c = Clamp(all, FCursor), a = Clamp(all, FAnchor);
    if (c != a) {
      Replace(std::min(c, a), std::max(c, a), QString());
      return;
    }
    if (FNumeral) {
      std::string t = Bytes();
      std::size_t f = ByteOf(Units(), c);
      if (ApplyNumeralKeyAt(t, f, f, key)) Commit(QString::fromStdString(t), static_cast<int>(f));
      return;
    }
    if (key == kBackspace && c > 0)
      Replace(Clamp(all, c - 1), c, QString());
    else if (key == kDelete && c < all.size())
      Replace(c, c + (all[c].isHighSurrogate() && c + 1 < all.size() ? 2 : 1), QString());
    return;
  }
  if (key >= 32 && key <= 126) Insert(QString(QChar(key)));
}

int TGXEditPrivate::WordStep(const QString& text, int from, bool forward) const {
  // A line edit steps by its layout's cursor positions, which stop at spaces
  // and at punctuation: Unicode's word boundaries alone would take "3.14" or
  // "don't" as one word where it stops. What decides a stop is the character
  // itself, so a window of the text around the caret is laid out, widened
  // only when the step runs into its edge.
  const int size = static_cast<int>(text.size());
  const int at = Clamp(text, from);
  for (int reach = 256;; reach *= 2) {
    const int lo = forward ? at : Clamp(text, std::max(0, at - reach));
    const int hi =
        forward ? Clamp(text, static_cast<int>(std::min<I64>(I64{at} + reach, size))) : at;
    QTextLayout layout(text.mid(lo, hi - lo));
    const int step = forward ? lo + layout.nextCursorPosition(at - lo, QTextLayout::SkipWords)
                             : lo + layout.previousCursorPosition(at - lo, QTextLayout::SkipWords);
    if ((forward && (step < hi || hi == size)) || (!forward && (step > lo || lo == 0))) return step;
  }
}

void TGXEditPrivate::DeleteWord(bool forward) {
  const QString all = Units();
  const int c = Clamp(all, FCursor), a = Clamp(all, FAnchor);
  if (c != a)
    Replace(std::min(c, a), std::max(c, a), QString());
  else if (forward)
    Replace(c, WordStep(all, c, true), QString());
  else
    Replace(WordStep(all, c, false), c, QString());
}

void TGXEditPrivate::CheckHistory() {
  if (FUndo.Revision != FTextRevision) FUndo.Clear();
  FUndo.Revision = FTextRevision;
}

void TGXEditPrivate::Undo() {
  CheckHistory();
  if (FUndo.Done.empty()) return;
  TEditUndoStep step = std::move(FUndo.Done.back());
  FUndo.Done.pop_back();
  TextKept(step.At);
  Bytes().replace(step.At, step.Inserted.size(), step.Removed);
  ++FTextRevision;
  FUndo.Revision = FTextRevision;
  FComposing = false;
  Select(step.AnchorBefore, step.CursorBefore);
  FUndo.Undone.push_back(std::move(step));
  if (q->isSignalConnected(QMetaMethod::fromSignal(&TGXEdit::textEdited)))
    emit q->textEdited(Units());
  TextChanged();
}

void TGXEditPrivate::Redo() {
  CheckHistory();
  if (FUndo.Undone.empty()) return;
  TEditUndoStep step = std::move(FUndo.Undone.back());
  FUndo.Undone.pop_back();
  TextKept(step.At);
  Bytes().replace(step.At, step.Removed.size(), step.Inserted);
  ++FTextRevision;
  FUndo.Revision = FTextRevision;
  FComposing = false;
  SetCursor(step.CursorAfter, false);
  FUndo.Done.push_back(std::move(step));
  if (q->isSignalConnected(QMetaMethod::fromSignal(&TGXEdit::textEdited)))
    emit q->textEdited(Units());
  TextChanged();
}

bool TGXEditPrivate::LineCommand(const QKeyEvent& e) {
  if (!IsLineKey(e)) return false;
  const QString all = Units();
  const int size = static_cast<int>(all.size());
  const int c = Clamp(all, FCursor), a = Clamp(all, FAnchor);
  const int lo = std::min(c, a), hi = std::max(c, a);
  const auto next = [&](int i) {
    return i < size && all[i].isHighSurrogate() && i + 1 < size ? i + 2 : std::min(i + 1, size);
  };
  const auto prev = [&](int i) { return Clamp(all, i - 1); };
  const auto is = [&](QKeySequence::StandardKey key) { return e.matches(key); };
  const bool plain = (e.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
  const bool shift = e.modifiers() & Qt::ShiftModifier;
  using K = QKeySequence;
  if (is(K::MoveToNextChar))
    SetCursor(c != a ? hi : next(c), false);
  else if (is(K::MoveToPreviousChar))
    SetCursor(c != a ? lo : prev(c), false);
  else if (is(K::SelectNextChar))
    SetCursor(next(c), true);
  else if (is(K::SelectPreviousChar))
    SetCursor(prev(c), true);
  else if (is(K::MoveToNextWord))
    SetCursor(WordStep(all, c, true), false);
  else if (is(K::MoveToPreviousWord))
    SetCursor(WordStep(all, c, false), false);
  else if (is(K::SelectNextWord))
    SetCursor(WordStep(all, c, true), true);
  else if (is(K::SelectPreviousWord))
    SetCursor(WordStep(all, c, false), true);
  else if (is(K::SelectStartOfLine) || is(K::SelectStartOfBlock) || is(K::SelectStartOfDocument))
    SetCursor(0, true);
  else if (is(K::SelectEndOfLine) || is(K::SelectEndOfBlock) || is(K::SelectEndOfDocument))
    SetCursor(size, true);
  else if (is(K::MoveToStartOfLine) || is(K::MoveToStartOfBlock) || is(K::MoveToStartOfDocument))
    SetCursor(0, false);
  else if (is(K::MoveToEndOfLine) || is(K::MoveToEndOfBlock) || is(K::MoveToEndOfDocument))
    SetCursor(size, false);
  else if (plain && e.key() == Qt::Key_Home)
    SetCursor(0, shift);
  else if (plain && e.key() == Qt::Key_End)
    SetCursor(size, shift);
  else if (is(K::SelectAll))
    q->selectAll();
  else if (is(K::Undo))
    q->undo();
  else if (is(K::Redo))
    q->redo();
  else if (EditingAllowed()) {
    bool changed = false;
    if (is(K::Delete)) {
      const std::uint64_t before = FTextRevision;
      LineKey(kDelete);
      changed = before != FTextRevision;
    } else if (is(K::DeleteEndOfWord) || is(K::DeleteStartOfWord)) {
      const std::uint64_t before = FTextRevision;
      DeleteWord(is(K::DeleteEndOfWord));
      changed = before != FTextRevision;
    }
    if (changed) TextChanged();
  }
  return true;
}

I64 TGXEditPrivate::ByteX(std::size_t byte) {
  const TFont& font = *q->Font();
  if (FMask) return MaskRowWidth(font.Size(), byte);
  byte = std::min(byte, Bytes().size());
  if (!FWholeLine && Bytes().size() >= TEditTextRuns::kWholeBytes) {
    FRuns.Measure(Bytes(), font);
    if (FRuns.Plain) {
      // From the last cut before it: a caret in a long text measures a run.
      const auto at = std::upper_bound(FRuns.Cuts.begin(), FRuns.Cuts.end(), byte,
                                       [](std::size_t b, const TEditTextRuns::TCut& cut) {
                                         return b < cut.Byte;
                                       }) -
                      1;
      const QFontMetricsF metrics(font.ToQFont());
      const I64 w =
          at->At + Advance(metrics, std::string_view(Bytes()).substr(at->Byte, byte - at->Byte));
      return (w + 32) >> 6;
    }
  }
  const QString all = Units();
  const TTextLine line(all, font.ToQFont());
  if (!line.Line.isValid()) return 0;
  const int position =
      static_cast<int>(QString::fromUtf8(Bytes().data(), static_cast<qsizetype>(byte)).size());
  return std::llround(line.Line.cursorToX(position));
}

I64 TGXEditPrivate::CaretX(int position) { return ByteX(ByteOf(Units(), position)); }

int TGXEditPrivate::PositionAt(I64 x) {
  const QString all = Units();
  if (!FTextOrigin || all.isEmpty()) return 0;
  const I64 along = x - FTextOrigin->X;
  if (FMask) {
    // One dot a byte: the nearest gap between dots, back to a character.
    const I64 pitch = std::max<I64>(q->Font()->Size(), 1);
    const I64 dots =
        std::clamp<I64>((along + pitch / 2) / pitch, 0, static_cast<I64>(Bytes().size()));
    auto byte = static_cast<std::size_t>(dots);
    while (byte > 0 && byte < Bytes().size() &&
           (static_cast<unsigned char>(Bytes()[byte]) & 0xC0) == 0x80)
      --byte;
    return Clamp(all, static_cast<int>(
                          QString::fromUtf8(Bytes().data(), static_cast<qsizetype>(byte)).size()));
  }
  const TTextLine line(all, q->Font()->ToQFont());
  if (!line.Line.isValid()) return 0;
  const qreal at = static_cast<qreal>(std::clamp<I64>(along, -1, INT_MAX / 2));
  return Clamp(all, line.Line.xToCursor(at, QTextLine::CursorBetweenCharacters));
}

I64 TGXEditPrivate::Scrolled(const TRect64& box, const TMargins& margins, I64 x, I64 width,
                             I64 caretX) {
  const I64 left = box.Left + margins.Left, right = box.Right - margins.Right;
  // Room for the caret, which stands two pixels after its place.
  const I64 room = right - left - 3;
  FScrolled = width > room && room > 0;
  if (!FScrolled) {
    FScroll = 0;
    return x;
  }
  if (caretX < FScroll) FScroll = caretX;
  if (caretX > FScroll + room) FScroll = caretX - room;
  FScroll = std::clamp<I64>(FScroll, 0, width - room);
  return left - FScroll;
}

void TGXEditPrivate::Press(const TMessage& message) {
  const TPoint p = MousePoint(message);
  const int at = PositionAt(p.X);
  if (message.Msg == WM_LBUTTONDBLCLK) {
    // A double click selects the word under it, as a line edit takes it:
    // back to the word's start from after the character, on to the next
    // stop, without the spaces before it.
    const QString& all = Units();
    const int size = static_cast<int>(all.size());
    const int after = at + (at + 1 < size && all[at].isHighSurrogate() ? 2 : 1);
    const int from = WordStep(all, std::min(after, size), false);
    int to = WordStep(all, from, true);
    while (to > at && all[to - 1].isSpace()) --to;
    Select(from, to);
    FDragging = false;
    return;
  }
  // Shift with the press (bit 0 of the shift state) extends the selection.
  SetCursor(at, (static_cast<TShiftState>(message.WParam) & 1) != 0);
  FDragging = true;
}

void TGXEditPrivate::PaintPlaceholder(TPoint64 origin) {
  TCanvas& canvas = q->Canvas();
  canvas.Brush.Style = bsClear;
  canvas.Font.SetColor(TColorArg(q->palette().color(QPalette::PlaceholderText)));
  canvas.TextOut(static_cast<int>(std::clamp<I64>(origin.X, INT_MIN, INT_MAX)),
                 static_cast<int>(std::clamp<I64>(origin.Y, INT_MIN, INT_MAX)),
                 FPlaceholder.toStdString());
  canvas.Font.Assign(q->Font());
}

void TGXEditPrivate::PaintSelection(TPoint64 origin, I64 lineHeight, I64) {
  const QString all = Units();
  const int c = Clamp(all, FCursor), a = Clamp(all, FAnchor);
  if (c == a) return;
  TCanvas& canvas = q->Canvas();
  const TRect clip = canvas.ClipRect();
  std::size_t lo = ByteOf(all, std::min(c, a)), hi = ByteOf(all, std::max(c, a));
  I64 x0 = ByteX(lo), x1 = ByteX(hi);
  // Only what can show is drawn again: a long text's visible runs.
  if (!FMask && FRuns.Valid && FRuns.Plain && !FWholeLine &&
      Bytes().size() >= TEditTextRuns::kWholeBytes) {
    const auto parts = FRuns.Window(clip.Left - origin.X, clip.Right - origin.X, Bytes().size());
    lo = std::max(lo, parts.front().Begin);
    hi = std::min(hi, parts.back().End);
    if (lo >= hi) return;
    x0 = ByteX(lo);
    x1 = ByteX(hi);
  }
  const auto toInt = [](I64 v) {
    return static_cast<int>(std::clamp<I64>(v, INT_MIN / 2, INT_MAX / 2));
  };
  const int left = std::max(toInt(origin.X + x0), clip.Left - 1);
  const int right = std::min(toInt(origin.X + x1), clip.Right + 1);
  if (left >= right) return;
  const QPalette& palette = q->palette();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = TColorArg(palette.color(QPalette::Highlight));
  canvas.FillRect(Rect(left, toInt(origin.Y), right, toInt(origin.Y + lineHeight)));
  canvas.Brush.Style = bsClear;
  if (FMask) {
    // The dots of the selection, in the highlighted text's colour.
    const I64 pitch = q->Font()->Size();
    const TColor color = TColorArg(palette.color(QPalette::HighlightedText));
    canvas.Pen.Color = color;
    canvas.Brush.Color = color;
    canvas.Brush.Style = bsSolid;
    const I64 dot = MaskDotSize(pitch);
    const TDotSpan dots =
        VisibleMaskDots(origin.X + x0, pitch, static_cast<I64>(hi - lo), clip.Left, clip.Right);
    for (I64 i = dots.First; i < dots.Last; ++i) {
      const I64 x = origin.X + x0 + i * pitch;
      canvas.Ellipse(toInt(x), toInt(origin.Y), toInt(x + dot), toInt(origin.Y + dot));
    }
    canvas.Brush.Style = bsClear;
    return;
  }
  canvas.Font.SetColor(TColorArg(palette.color(QPalette::HighlightedText)));
  const I64 x = origin.X + x0;
  canvas.TextOut(toInt(x), toInt(origin.Y), Bytes().substr(lo, hi - lo));
  canvas.Font.Assign(q->Font());
}

QMenu* TGXEdit::createStandardContextMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("gx_edit_menu"));
  const bool editable = d->Line() && d->EditingAllowed();
  const bool selected = hasSelectedText();
  const bool hidden = d->FMask;
  const auto add = [&](const QString& name, QKeySequence::StandardKey key, bool enabled,
                       auto slot) {
    QAction* action = menu->addAction(name, this, slot);
    action->setShortcut(key);
    action->setEnabled(enabled);
    return action;
  };
  add(tr("&Undo"), QKeySequence::Undo, editable && isUndoAvailable(), &TGXEdit::undo);
  add(tr("&Redo"), QKeySequence::Redo, editable && isRedoAvailable(), &TGXEdit::redo);
  menu->addSeparator();
  add(tr("Cu&t"), QKeySequence::Cut, editable && selected && !hidden, &TGXEdit::cut);
  add(tr("&Copy"), QKeySequence::Copy, selected && !hidden, &TGXEdit::copy);
  const QClipboard* clipboard = QGuiApplication::clipboard();
  add(tr("&Paste"), QKeySequence::Paste, editable && clipboard && !clipboard->text().isEmpty(),
      &TGXEdit::paste);
  add(tr("Delete"), QKeySequence::Delete, editable && selected, [this] {
    if (d->Insert(QString())) d->TextChanged();
  });
  menu->addSeparator();
  add(tr("Select All"), QKeySequence::SelectAll, d->Line() && !d->Bytes().empty(),
      &TGXEdit::selectAll);
  return menu;
}

void TGXEdit::contextMenuEvent(QContextMenuEvent* e) {
  if (!d->Line() || Designing()) {
    TCustomControl::contextMenuEvent(e);
    return;
  }
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

void TGXEditPrivate::ShowPreview(const std::string& preview) {
  if (!FComposing) {
    // A composition starts by taking the selection, as typing would.
    if (FCursor != FAnchor) Insert(QString());
    FPreviewByte = ByteOf(Units(), Clamp(Units(), FCursor));
    FPreviewBytes = 0;
    FPreviewHistory = FUndo.Revision == FTextRevision;
  }
  DropPreview();
  if (preview.empty()) return;
  TextKept(FPreviewByte);
  Bytes().insert(FPreviewByte, preview);
  ++FTextRevision;
  FPreviewBytes = preview.size();
  FComposing = true;
  // The caret after the preview, as the text shows it while composing.
  const QString& all = Units();
  const int at = static_cast<int>(
      QString::fromUtf8(Bytes().data(), static_cast<qsizetype>(FPreviewByte + FPreviewBytes))
          .size());
  FCursor = FAnchor = Clamp(all, at);
  RepaintAll();
}

void TGXEditPrivate::DropPreview() {
  if (!FComposing) return;
  FComposing = false;
  if (FPreviewByte + FPreviewBytes > Bytes().size()) return;
  TextKept(FPreviewByte);
  Bytes().erase(FPreviewByte, FPreviewBytes);
  ++FTextRevision;
  FPreviewBytes = 0;
  // The text is what the history last left: its steps hold again.
  if (FPreviewHistory) FUndo.Revision = FTextRevision;
  const int at = static_cast<int>(
      QString::fromUtf8(Bytes().data(), static_cast<qsizetype>(FPreviewByte)).size());
  FCursor = FAnchor = Clamp(Units(), at);
}
