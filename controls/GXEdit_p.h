// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the edit box's state and the helpers that work on
// it, apart from its API.
#include "GXCustom.h"
#include "GXEdit.h"
#include "GXTextLayout.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QValidator>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// The text's advance, measured in runs that meet at cuts where shaping
// carries nothing across, so that a paint shapes only the runs that can
// show, and a change at the end of the text measures again only from the
// last cut before it. Qt shapes a text in items of one script and at most
// 4096 UTF-16 units, nothing carrying from one item to the next: the runs
// are cut where the items of the whole text end, and elsewhere only between
// characters that measure apart what they measure together.
struct TEditTextRuns {
  // Runs of about this many bytes, so that the part of a text a box of
  // usual width shows stays among the short texts a canvas keeps shaped;
  // texts of fewer than kWholeBytes are painted whole, as they always were.
  static constexpr std::size_t kRunBytes = 256;
  static constexpr std::size_t kWholeBytes = 2048;
  static constexpr std::size_t kItemUnits = 4096;

  struct TCut {
    std::size_t Byte = 0;
    I64 At = 0;  // the advance before the cut, in 1/64 pixel
    // Where an item of the whole text starts here.
    bool Item = true;
    // Qt's itemizing where the cut is: its UTF-16 offset, the start of the
    // item it falls in and the script of that item.
    std::size_t Units = 0;
    std::size_t ItemStart = 0;
    int Script = 0;
    friend bool operator==(const TCut&, const TCut&) = default;
  };

  std::uint64_t Typeface = 0;
  std::vector<TCut> Cuts{TCut{}};  // ascending, the first at 0
  I64 Total = 0;                   // the whole text's advance, in 1/64 pixel
  // Whether the runs describe the text as it is.
  bool Valid = false;
  // False when the text holds a character whose shaping reaches beyond its
  // neighbours (right-to-left text, tabs, controls): it is painted whole.
  bool Plain = true;

  // The first `same` bytes of the text are all that is left as it was.
  void Keep(std::size_t same);
  // Measures what the runs do not hold yet.
  void Measure(const std::string& text, const TFont& font);
  // The whole text's width in pixels, as the canvas measures it.
  I64 Width() const;
  // The parts of the text to shape for the pixels [lo, hi) along it: one
  // for each item of the whole text they meet.
  struct TPart {
    std::size_t Begin = 0;
    std::size_t End = 0;
    I64 X = 0;  // from the text's origin to Begin, in 1/64 pixel
  };
  std::vector<TPart> Window(I64 lo, I64 hi, std::size_t size) const;
};

// One edit of line mode, as the bytes it replaced at a place and the
// caret and selection around it, so that a step costs what it changed.
struct TEditUndoStep {
  std::size_t At = 0;
  std::string Removed;
  std::string Inserted;
  int CursorBefore = 0, AnchorBefore = 0;
  int CursorAfter = 0;
};

// The undo history of line mode, bounded in steps and in bytes: the oldest
// steps go first, as a line edit's memory is not the text's many times over.
struct TEditUndo {
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  std::deque<TEditUndoStep> Done;
  std::vector<TEditUndoStep> Undone;
  std::size_t Bytes = 0;  // held by Done and Undone together
  // The text's revision the steps lead to: a change that went round them
  // (setText, Numeral switched) leaves them pointing at other bytes, and they
  // are dropped.
  std::uint64_t Revision = 0;
  void Push(TEditUndoStep step);
  void Clear();
};

class TGXEditPrivate {
 public:
  explicit TGXEditPrivate(TGXEdit* owner) : q(owner) {}
  TGXEditPrivate(const TGXEditPrivate&) = delete;
  TGXEditPrivate& operator=(const TGXEditPrivate&) = delete;

  static TGXEditPrivate* Get(TGXEdit* edit) { return edit->d.get(); }
  static const TGXEditPrivate* Get(const TGXEdit* edit) { return edit->d.get(); }

  TNotifyEvent StyleChangeHandler() const {
    return [edit = q](TObject* sender) { edit->StyleChanged(sender); };
  }
  // Tells Qt and assistive technology about a text other than the last one
  // they were told of.
  void NotifyText();
  // Replaces the last `drop` bytes of the text by `add` (drop = the whole
  // length replaces all of it), noting whether the text really changed.
  void ReplaceTail(std::size_t drop, std::string_view add);
  QSize TextBoxSize(bool minimum) const;
  // Emits editingFinished.
  void FinishEditing();
  bool EditingAllowed() const { return FEnabled && (!FReadOnly || q->Designing()); }
  // The disabled look shows when the edit's own flag or the widget (itself
  // or a parent) says so.
  bool LooksEnabled() const { return FEnabled && q->isEnabled(); }
  bool ImeEditingAllowed() const { return EditingAllowed() && !FNumeral; }
  // A focus change in two steps around the control's own handling of it
  // (OnEnter, OnExit): gained before, leaving before and lost after.
  void FocusGained();
  void FocusLeaving();
  void FocusLost();
  void CreateEditCaret();
  void TextChanged();
  void Paste();
  void Copy() const;
  void Cut();
  void PaintMaskDots(TPoint64 origin, I64 pitch);
  // The width of the text measured in runs, when it is painted from them.
  std::optional<I64> RunsWidth(const TCanvas& canvas);
  // The part of the text that can show, at the place it has in the line.
  void PaintTextRuns(TPoint64 origin, I64 lineHeight, const TTextLook& look);
  // The text changed past its first `same` bytes.
  void TextKept(std::size_t same) {
    FRuns.Keep(same);
    FChangedFrom = FTextPending ? std::min(FChangedFrom, same) : same;
    FTextPending = true;
  }
  // The text's width as the paint measures it, kept for the revision.
  I64 TextWidthNow(TCanvas& canvas, const TFont& font);
  // The line's height in the canvas's font, kept for the typeface.
  I64 LineHeightNow(const TCanvas& canvas, const TFont& font);
  // Asks for the repaint of the text changed since the last request (from
  // FChangedFrom on) and of what a caret move added; the whole control when
  // there is no changed text, as a key always repainted.
  void RepaintChange();
  // The part of the control to paint again for a change of the text from
  // byte `from` on, or none when the whole control is safer.
  std::optional<TRect> ChangedPart(std::size_t from);
  // The caret's or the selection's move from (oldCursor, oldAnchor).
  void RepaintCaret(int oldCursor, int oldAnchor, int cursor, int anchor);
  // The whole control, and nothing of a change left to ask for.
  void RepaintAll();

  // The text as QString positions count it, made again only after a change.
  const QString& Units() const;
  // The text's bytes, without a gap.
  std::string& Bytes() const {
    if (FGap) CloseGap();
    return FBytes;
  }
  void CloseGap() const;
  // Bytes [begin, end) of the text, read around the gap.
  std::string GapBytes(std::size_t begin, std::size_t end) const;
  // The units as they are, gap or not, for the keys' own path.
  struct TUnitsView {
    const QChar* Data = nullptr;
    int GapAt = 0, Gap = 0, Size = 0;
    QChar operator[](int i) const { return Data[i < GapAt ? i : i + Gap]; }
    int size() const { return Size; }
  };
  TUnitsView View() const;
  // Replaces [begin, end) of the bytes and [from, to) of the units through
  // the gap, which is left after what was put in.
  void GapReplace(std::size_t begin, std::size_t end, std::string_view bytes, int from, int to,
                  const QString& units);

  // Line mode.
  bool Line() const { return FMode == emLine; }
  // A position of text() kept within it and off the second half of a pair.
  int Clamp(const QString& text, int position) const;
  int Clamp(const TUnitsView& text, int position) const;
  // `was`: the anchor before a caller moved it, for the repaint.
  void SetCursor(int position, bool keepAnchor, std::optional<int> was = std::nullopt);
  // The selection from `anchor` to a caret at `position`.
  void Select(int anchor, int position);
  // Replaces the selection (or [from, to)) by `insert` as typing does:
  // through maxLength, the numeral rules and the validator. True when the
  // text changed.
  bool Insert(const QString& insert);
  bool Replace(int from, int to, const QString& insert);
  // Puts a text in place as an edit of the user's: undo step, caret,
  // textEdited. False when the validator refuses it.
  bool Commit(const QString& next, int cursor, bool edited = true);
  // A typed byte in line mode: printable ASCII, Backspace, Delete (127).
  void LineKey(unsigned char key);
  void DeleteWord(bool forward);
  void Undo();
  void Redo();
  // Drops the history when the text changed by another route.
  void CheckHistory();
  // Line mode's composition: its preview stands at the caret, outside the
  // history, and goes before the finished character or any edit.
  void ShowPreview(const std::string& preview);
  void DropPreview();
  bool LineCommand(const QKeyEvent& event);
  int WordStep(const QString& text, int from, bool forward) const;
  bool Acceptable() const;
  // The validator's fixup of a text it does not accept, taken when that
  // makes it Acceptable. True when the text is Acceptable after it.
  bool FixedUp();
  // The caret's place along the text, in pixels from its origin.
  I64 CaretX(int position);
  int PositionAt(I64 x);
  void PaintSelection(TPoint64 origin, I64 lineHeight, I64 textWidth);
  void PaintPlaceholder(TPoint64 origin);
  // `text` cut to at most `length` characters, never within a pair.
  static QString Clamped(const QString& text, int length);
  // The text's origin along the line: where the layout put it while the
  // text fits its box, else moved so that the caret shows.
  I64 Scrolled(const TRect64& box, const TMargins& margins, I64 x, I64 width, I64 caretX);
  // A left press or double click of line mode.
  void Press(const TMessage& message);
  // The byte offset of a position of `text`.
  static std::size_t ByteOf(const QString& text, int position);
  // The UTF-8 length of [from, to) of `text`.
  static std::size_t CountBytes(const QString& text, int from, int to);
  static std::size_t CountBytes(const TUnitsView& text, int from, int to);
  // The byte offset of a position of the text, counted from the last edit's
  // place when it still holds.
  std::size_t ByteAt(int position);
  I64 ByteX(std::size_t byte);

  TGXEdit* const q;
  // Counts the real changes of the text: Qt and assistive technology were
  // told of it at FAnnouncedRevision, an entry last finished at FFinishedRevision.
  std::uint64_t FTextRevision = 0;
  std::uint64_t FAnnouncedRevision = 0;
  std::uint64_t FFinishedRevision = 0;
  // What assistive technology was last told, while it listens.
  QString FAccessibleText;

  TOwned<TGXImageEx> FImage{StyleChangeHandler()};
  TOwned<TGXGradient> FColor{StyleChangeHandler()};
  TOwned<TGXShadow> FShadow{StyleChangeHandler()};
  TOwned<TGXStyleCustom> FStyle{StyleChangeHandler()};
  TOwned<TGXBorderBevel> FBevel{StyleChangeHandler()};
  TOwned<TGXOutline> FOutline{StyleChangeHandler()};
  // The window colour while focused, so the text reads on it in a light
  // palette and a dark one; white on the classic palette.
  TOwned<TGXGradient> FFocusColor{StyleChangeHandler(), SolidGradient(clWindow)};
  TGXImageListLink FImages{*q, StyleChangeHandler()};
  // The text's bytes. Line mode's keys may leave a gap in them (and in
  // FUnits) at the last edit, so that typing on there moves nothing; every
  // other reader closes it first, through Bytes() and Units().
  mutable std::string FBytes;
  mutable bool FGap = false;
  mutable std::size_t FGapByte = 0, FGapBytes = 0;
  mutable int FGapUnit = 0, FGapUnits = 0;
  TEditTextRuns FRuns;
  // Paints every text as one shaped line: tests compare the painting from
  // runs with it.
  bool FWholeLine = false;
  bool FMask = false;
  bool FCaret = true;
  bool FEnabled = true;
  bool FNumeral = false;
  bool FReadOnly = false;
  bool FFocused = false;
  bool FComposing = false;
  std::size_t FPreviewBytes = 0;  // the length of the preview while composing
  std::size_t FPreviewByte = 0;   // line mode: where the preview starts
  bool FPreviewHistory = false;   // the history held when the preview came
  // Where the last paint put the text line, and how high it is.
  std::optional<TPoint64> FTextOrigin;
  I64 FLineHeight = 0;
  // What else a repaint of a part needs from the last paint: the text box
  // inside the frame, the text's width, how far its ink reaches past its
  // cell, the caret's cell and whether a placeholder or an image showed.
  std::optional<TRect> FTextBox;
  I64 FPaintedWidth = 0;
  I64 FInkReach = 0;
  I64 FInkReachY = 0;
  std::optional<TRect> FCaretCell;
  bool FPlaceholderShown = false;
  // A change of the text not yet asked to be repainted, from this byte on,
  // and the caret's part of it.
  bool FTextPending = false;
  std::size_t FChangedFrom = 0;
  std::optional<TRect> FPendingCaret;
  // The width measured for a revision, so that the paint after a change
  // does not measure again.
  std::uint64_t FWidthRevision = ~std::uint64_t{0};
  std::uint64_t FWidthTypeface = 0;
  bool FWidthMask = false;
  I64 FWidth = 0;
  bool FWidthRuns = false;
  std::uint64_t FHeightTypeface = 0;
  I64 FHeight = 0;
  // The input method's conversion mode found at the last focus gain, given
  // back at the focus loss.
  std::uint32_t FSavedConversion = 0;
  mutable QString FUnits;
  mutable std::uint64_t FUnitsRevision = 0;
  mutable bool FUnitsValid = false;
  // The text is UTF-8 throughout, so that positions of FUnits map to its bytes.
  mutable bool FUnitsExact = false;
  // Where the last edit left the caret, in units and bytes, at a revision.
  int FMarkUnits = 0;
  std::size_t FMarkByte = 0;
  std::uint64_t FMarkRevision = ~std::uint64_t{0};
  TGXEditMode FMode = emAppend;
  int FCursor = 0;  // line mode's caret and the selection's other end
  int FAnchor = 0;
  int FMaxLength = 32767;
  QString FPlaceholder;
  QPointer<const QValidator> FValidator;
  TEditUndo FUndo;
  // How far a line wider than its box is scrolled to keep the caret in view.
  I64 FScroll = 0;
  bool FScrolled = false;  // at the last paint
  bool FDragging = false;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnMouseEnter;
  TNotifyEvent FOnMouseLeave;
};

}  // namespace gx
