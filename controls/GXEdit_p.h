// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the edit box's state and the helpers that work on
// it, apart from its API.
#include "GXEdit.h"
#include "GXCustom.h"

#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gx {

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
  std::string FText;
  bool FMask = false;
  bool FCaret = true;
  bool FEnabled = true;
  bool FNumeral = false;
  bool FReadOnly = false;
  bool FFocused = false;
  bool FComposing = false;
  std::size_t FPreviewBytes = 0;  // the length of the preview while composing
  // Where the last paint put the text line, and how high it is.
  std::optional<TPoint64> FTextOrigin;
  I64 FLineHeight = 0;
  // The input method's conversion mode found at the last focus gain, given
  // back at the focus loss.
  std::uint32_t FSavedConversion = 0;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnMouseEnter;
  TNotifyEvent FOnMouseLeave;
};

}  // namespace gx
