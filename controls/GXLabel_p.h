// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the styled label's state behind its public class.
#include "../platform/StringList.h"
#include "GXCustom.h"
#include "GXLabel.h"

#include <memory>

namespace gx {

class TGXLabelPrivate {
 public:
  explicit TGXLabelPrivate(TGXLabel* q);

  static TGXLabelPrivate* Get(TGXLabel* q) { return q->d.get(); }
  static const TGXLabelPrivate* Get(const TGXLabel* q) { return q->d.get(); }

  // The hover look shows while the mouse is in and the designer is not.
  bool Hovering() const;
  // Tells Qt and assistive technology what changed in Text since last time.
  void TextChanged();
  // Tells Qt code of a changed alignment, once for both of its parts.
  void TellAlignment();

  TGXLabel* const q;

  TOwnedSlot<TGXStyle> FStyle;
  TOwnedSlot<TStringList> FText;
  TOwnedSlot<TGXShadow> FShadow;
  TOwnedSlot<TGXImageEx> FImage;
  TOwnedSlot<TGXGradient> FColor;
  TOwnedSlot<TGXOutline> FOutline;
  TOwnedSlot<TGXBorderBevel> FBevel;
  TOwnedSlot<TGXGradient> FEnterColor;
  TGXImageListLink FImages;
  bool FEnterEnabled = false;
  bool FOutlineDrawing = false;
  bool FMouseInControl = false;
  // The hover handlers, made when one is set.
  struct THandlers {
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnMouseLeave;
  };
  const THandlers& Handlers() const;
  THandlers& OwnHandlers();
  std::unique_ptr<THandlers> FHandlers;
  // The lines Qt code was last told of.
  TStrings FNotifiedLines;
  // The alignment Qt code was last told of.
  Qt::Alignment FAnnouncedAlignment = Qt::AlignCenter;
  bool FSettingAlignment = false;

  // What every style object reports its changes to.
  TNotifyEvent StyleChangeHandler() const {
    return [q = q](TObject* sender) { q->StyleChanged(sender); };
  }
};

}  // namespace gx
