// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the styled label's state behind its public class.
#include "../platform/MadeOnWrite.h"
#include "../platform/StringList.h"
#include "GXCustom.h"
#include "GXLabel.h"
#include "GXTextLayout.h"

#include <cstdint>
#include <memory>

namespace gx {

// The content rectangle inside the frame a label paints around `client`:
// each ring that draws takes its width off every side.
TRect LabelContent(TRect client, const TGXOutline& outline, const TGXBorderBevel& bevel);

// The lines of a label measured and placed in its content rectangle.
struct TLabelBlock {
  TBlockMeasures Measures;
  TTextBlockLayout Layout;
};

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
  // `lines` placed in `content` as a paint places them, in the canvas font
  // (turned already), beside the working image `img`.
  TLabelBlock Place(const TCanvas& canvas, const TRect& content, const TStrings& lines,
                    const TBitmap& img, const TTextWidthFn& width);
  // Asks for the repaint of the lines that changed since Qt code was last
  // told of them, where they were and where they are now.
  void RepaintChangedLines();
  // Everything the place of the lines follows from but the lines.
  struct TBlockKey {
    TRect Content;
    std::uint64_t Typeface = 0;
    TGXRotation Rotation = GXR_0;
    TPlacement Place;
    I64 LineFeed = 0;
    TBlockImage Image;
    friend bool operator==(const TBlockKey&, const TBlockKey&) = default;
  };
  TBlockKey KeyOf(const TCanvas& canvas, const TRect& content, const TBitmap& img) const;
  // The lines placed last with their exact widths, by a paint or by a
  // change that knew them, when they are still `lines` placed as `key` says.
  const TLabelBlock* PlacedFor(const TBlockKey& key, const TStrings& lines) const;
  void KeepPlaced(const TBlockKey& key, const TStrings& lines, TLabelBlock block);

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
  const THandlers& Handlers() const { return FHandlers.Read(); }
  THandlers& OwnHandlers() { return FHandlers.Own(); }
  TMadeOnWrite<THandlers> FHandlers;
  // The lines Qt code was last told of.
  TStrings FNotifiedLines;
  // The alignment Qt code was last told of.
  Qt::Alignment FAnnouncedAlignment = Qt::AlignCenter;
  bool FSettingAlignment = false;
  // The font's measures, kept while its typeface stays.
  TFontReach FReach;
  // The lines as placed last with their exact widths: a change repaints
  // them where they are, and the paint after it draws the lines where the
  // change placed them, without measuring them again.
  bool FPlacedValid = false;
  TBlockKey FPlacedKey;
  TStrings FPlacedLines;
  TLabelBlock FPlaced;

  // What every style object reports its changes to.
  TNotifyEvent StyleChangeHandler() const {
    return [q = q](TObject* sender) { q->StyleChanged(sender); };
  }
};

}  // namespace gx
