// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: where the seven-segment display's cells go, and
// Private to the library: what the seven-segment display keeps behind its
// public face.
#include "GXCellRow.h"
#include "GXSegment.h"
#include "GXSegmentFontStyle_p.h"
#include "GXSegmentLayout.h"
#include "GXSizeHints.h"

#include <QPalette>
#include <QSize>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gx {

struct TSegmentSharedLook;

// A display's style objects and caption, and the steps its public
// functions share.
class TGXSegmentPrivate {
 public:
  explicit TGXSegmentPrivate(TGXSegment* q);
  // What every style object reports its changes to.
  static TNotifyEvent StyleChangeHandler(TGXSegment* q);

  static TGXSegmentPrivate* Get(TGXSegment* q) { return q->d.get(); }
  static const TGXSegmentPrivate* Get(const TGXSegment* q) { return q->d.get(); }

  // The font style as the Qt-style getters read it (made on first use).
  const TGXSegmentFontStyle& Look() const { return ShownFontStyle(); }
  // The font style the display paints, places and sizes itself with: its
  // own, or while it has made none, one shared by the displays whose
  // palettes show the default colours alike (freed with the last of them),
  // so that a display nobody styles holds no font style of its own.
  const TGXSegmentFontStyle& ShownFontStyle() const;
  void StopSharing() const;
  // Tells Qt code of what changed in the font style since it was last told.
  void TellLook();
  // After a new caption: fits the digits again and tells layouts (when the
  // size hints may have changed), Qt code and assistive technology.
  void CaptionChanged(bool hintsMayChange = true);
  // What the size hints read of a caption: they change only with it.
  struct THintRow {
    bool Signs = false;
    TSegmentRowCells Row;
    friend bool operator==(const THintRow&, const THintRow&) = default;
  };
  THintRow HintRow(std::string_view caption) const;
  // The row of `caption` as PaintContent places it now.
  TSegmentRowView RowView(std::string_view caption) const;
  // Asks for the repaint of what changed since the caption was `before`:
  // the cells whose glyph changed while the cells stay where they were,
  // the whole display when they move.
  void InvalidateCaption(std::string_view before);
  // Draws the row of a caption with signs.
  void PaintSigns(TCanvas& canvas, TRect& Rect);
  QSize RowHint(std::optional<int> fontSize) const;
  // The style objects as the display reads them to paint, place and size
  // itself: its own, or while it has made none, defaults shared by every
  // display, so that a display nobody styles holds no style objects of its
  // own (the getters still make one on first use, to be changed).
  const TGXGradient& ShownColor() const;
  const TGXOutline& ShownOutline() const;
  const TGXBorderBevel& ShownBevel() const;
  const TGXStyleBasic& ShownStyle() const;
  const TGXMargin& ShownMargin() const;
  void ApplyFit();

  TGXSegment* const q;
  // The objects the getters make: one pointer each, as a form of many
  // displays has most of them unmade.
  TOwnedSlot<TGXGradient> FColor;
  TOwnedSlot<TGXOutline> FOutline;
  TOwnedSlot<TGXStyleBasic> FStyle;
  TOwnedSlot<TGXBorderBevel> FBevel;
  TOwnedSlot<TGXSegmentFontStyle> FFontStyle;
  // The background and the font style start from the display's own
  // defaults, given before they are linked so that giving them reports
  // nothing.
  TGXGradient* MadeColor();
  TGXSegmentFontStyle* MadeFontStyle();
  mutable TSegmentSharedLook* FSharedLook = nullptr;
  std::string FCaption;
  bool FSigns = false;
  bool FFitDigits = false;
  // A stored form's captions, taken once its other values are in: each is
  // taken or refused as the setter takes or refuses it, so the form's last
  // caption accepted under its Signs is shown, whatever the order of
  // Caption and Signs. Digits alone pass either way, so two candidates and
  // two counts of refusals hold what any number of captions would.
  struct TLoadedCaptions {
    std::optional<std::string> Digits;  // the last holding digits only
    std::optional<std::string> Signed;  // the last holding digits and signs
    int RefusedDigits = 0;              // refused without Signs
    int RefusedSigned = 0;              // refused with Signs too
  };
  // Made by the first caption a form gives, gone once the form is read.
  std::unique_ptr<TLoadedCaptions> FLoaded;
  // What Qt code was last told of the font style, to tell it of changes
  // made by any route.
  struct TAnnouncedLook {
    int DigitCount;
    TColor On, Off;
  };
  TAnnouncedLook FAnnouncedLook{TGXSegmentFontStyle::kDefaultDigitCount,
                                TGXSegmentFontStyle::kDefaultOnColor,
                                TGXSegmentFontStyle::kDefaultOffColor};
  // The handlers, made when the first is set: most displays have none.
  struct TEvents {
    TNotifyEvent FOnChange;
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnMouseLeave;
  };
  std::unique_ptr<TEvents> FEvents;
  const TEvents& Events() const;
  TEvents& MadeEvents();
};

}  // namespace gx
