// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: where the dot-matrix label's cells and dots go,
// and the label's state behind its public class.
#include "GXCellRow.h"
#include "GXCustom.h"
#include "GXDotLabel.h"
#include "GXSizeHints.h"

#include <QBasicTimer>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gx {

// Where the row of character cells goes. All values are 32-bit and wrap.
struct TDotRowPlacement {
  int Left = 0;
  int Top = 0;
  int Cells = 0;      // N, the number of cells drawn
  int CellPitch = 0;  // CharPixelWidth + FontSpace
  int DotPitch = 0;   // FontSize + PixelSpace
  friend bool operator==(const TDotRowPlacement&, const TDotRowPlacement&) = default;
};

// The row placement of a control of the given size. The centred cases
// ignore the outline and use one margin only, and Margin.Bottom is never
// used: stored forms rely on these rules.
TDotRowPlacement PlaceDotRow(int width, int height, std::size_t captionLength, const TGXDot& dot,
                             const TGXMargin& margin, int outlineWidth, TTextLayout layOut,
                             TAlignment alignment);

// One column of dots of one cell, in painting order.
struct TDotColumn {
  std::int64_t Cell = 0;
  int Column = 0;
  friend auto operator<=>(const TDotColumn&, const TDotColumn&) = default;
};

// The columns of dots worth painting on a canvas `canvasWidth` pixels wide,
// in painting order (cell by cell, column by column). A column reaches the
// canvas when one of its squares of FontSize pixels does. A dot square as
// wide as the canvas hides everything painted before it on its row of dots,
// and every row of a column is as wide as its dots, so the columns before
// the last one that spans the canvas are left out: however many cells the
// row holds, this is a few per canvas pixel at most.
std::vector<TDotColumn> VisibleDotColumns(const TDotRowPlacement& p, int fontSize, int glyphWidth,
                                          int canvasWidth);

// The caption as its cells see it: one byte per UTF-8 character, the
// character itself when the font may hold it (ASCII) and a space, the blank
// cell, for any other character and for each byte that is not part of a
// valid UTF-8 character. An ASCII caption comes back as it is.
std::string DotCellText(std::string_view caption);

// The character of cell `cell` (0-based, cell < N): the caption filled on
// the left with DigitChar when DigitCount exceeds its length.
char DotCellChar(std::string_view caption, int digitCount, char digitChar, std::int64_t cell);

// The row with its margins and the frame on every side. The row is placed
// vertically from Margin.Top alone (centred rows take it off once before
// halving), so Margin.Top stands on both sides.
QSize DotRowHint(const TGXDot& dot, std::size_t captionLength, const TGXMargin& margin, I64 frame);

// The scrolling sign's row, exact in 64 bits (no value a stored form can
// give wraps): Cells cells CellPitch apart, each CharWidth pixels wide,
// and after the last a gap of one blank cell (cell number Cells), so the
// row repeats every (Cells + 1) x CellPitch pixels. It scrolls in the
// window [WindowLeft, WindowRight) when the caption's cells are wider.
struct TDotScrollRow {
  I64 WindowLeft = 0;
  I64 WindowRight = 0;
  I64 Cells = 0;
  I64 CharWidth = 0;
  I64 CellPitch = 0;
  I64 DotPitch = 0;
  // Whether the cells (Cells - 1) x CellPitch + CharWidth wide are wider
  // than the window.
  bool Overflows() const;
  friend bool operator==(const TDotScrollRow&, const TDotScrollRow&) = default;
};

// The row of `cells` cells of a control `width` pixels wide: the window is
// the control less the frame band and Margin.Left and Margin.Right.
TDotScrollRow DotScrollRow(int width, const TGXDot& dot, I64 cells, const TGXMargin& margin,
                           I64 frame);

// The position `steps` steps after `from`, each one DotPitch pixels to the
// left (sdLeft) or to the right (sdRight), round the period (Cells + 1) x
// CellPitch; 0 steps bring any position into 0 <= Cell <= Cells, 0 <=
// Pixel < CellPitch. Exact for every value: the period may exceed 64 bits.
TDotScrollPos DotScrollAfter(const TDotScrollRow& row, TDotScrollPos from, I64 steps,
                             TGXScrollDirection direction);

// One cell of the scrolling row as painted: its number (Cells is the gap)
// and where its dots start.
struct TDotScrollCell {
  I64 Cell = 0;
  I64 Left = 0;
  friend bool operator==(const TDotScrollCell&, const TDotScrollCell&) = default;
};

// The cells of the row at `pos` whose CharWidth pixels meet [lo, hi) and
// the window, left to right: a few per canvas, however long the row.
std::vector<TDotScrollCell> VisibleScrollCells(const TDotScrollRow& row, TDotScrollPos pos, I64 lo,
                                               I64 hi);

// Whether the row's rows of dots lie where their 32-bit positions put
// them: the dot pitch and the cell's height worked out without wrapping,
// and the row's bottom within 32 bits.
bool DotRowHeightIsExact(const TDotRowPlacement& p, const TGXDot& dot);

// Whether every cell lies where its 32-bit position puts it: the pitches
// and sizes worked out without wrapping and the whole row within 32 bits,
// so that the cells stand left to right, none over another, each with all
// its dots inside its CharPixelWidth x CharPixelHeight. An empty row is.
bool DotRowIsExact(const TDotRowPlacement& p, const TGXDot& dot);

// Cells [First, Last) of a row.
struct TDotCellSpan {
  I64 First = 0;
  I64 Last = 0;
  bool Empty() const { return First >= Last; }
  friend bool operator==(const TDotCellSpan&, const TDotCellSpan&) = default;
};

// The cells of an exact row whose pixels meet [lo, hi) across.
TDotCellSpan DotCellsMeeting(const TDotRowPlacement& p, const TGXDot& dot, I64 lo, I64 hi);

// The pixels of the cells of an exact row, the gaps between them included.
TRect DotCellsRect(const TDotRowPlacement& p, const TGXDot& dot, TDotCellSpan cells);

// What a control `width` pixels wide repaints when its row, not scrolling,
// goes from the cells `before` placed at `was` to `after` placed at `now`:
// one rectangle from the first cell on the control whose dots change (a
// cell that comes or goes included) to the last, empty when none does; the
// extents of both rows when the row moved; nothing (the whole control)
// when a row is not exact. One rectangle, as a paint event paints a part
// as its bounding rectangle anyway, and one rectangle is painted in place.
std::optional<TRect> DotCaptionRepaint(const TDotRowPlacement& was, std::string_view before,
                                       const TDotRowPlacement& now, std::string_view after,
                                       const TGXDot& dot, int width);

// The content's rows of dots that a scrolling row placed down at `p`
// paints: its window across; nothing (the whole control) when the rows
// are not exact.
std::optional<TRect> DotScrollArea(const TDotScrollRow& row, const TDotRowPlacement& p,
                                   const TGXDot& dot);

// What a scrolling row at `pos` repaints when its cells go from `before`
// to `after`, as many both times: the cells whose dots change where they
// show in the window, as one rectangle; nothing (the whole control) when
// the rows are not exact.
std::optional<TRect> DotScrollCaptionRepaint(const TDotScrollRow& row, TDotScrollPos pos,
                                             const TDotRowPlacement& p, std::string_view before,
                                             std::string_view after, const TGXDot& dot);

class TGXDotLabelPrivate {
 public:
  explicit TGXDotLabelPrivate(TGXDotLabel* q) : q(q) {}

  static TGXDotLabelPrivate* Get(TGXDotLabel* q) { return q->d.get(); }
  static const TGXDotLabelPrivate* Get(const TGXDotLabel* q) { return q->d.get(); }

  // The caption's cells: FCells, or the caption itself while it is ASCII.
  const std::string& Cells() const { return FCells ? *FCells : FCaption; }
  // Tells Qt code of dot parameters changed by any route.
  void TellLook();
  // The caption changed from one of `cellsBefore` cells.
  void CaptionChanged(std::size_t cellsBefore);
  // The row of cells as it scrolls, for the control's size and look.
  TDotScrollRow ScrollRow() const;
  // Starts or stops the timer as the row and the control's state say, and
  // forgets the position of a row that does not scroll.
  void UpdateScroll();
  // Draws the scrolling row, cut at the content's edges.
  void PaintScrollingRow(const TDotScrollRow& row, int top);
  // The row placed for `cells` cells at the control's size and look.
  TDotRowPlacement Placement(std::size_t cells) const;
  // What the control repaints when its cells become `after`; nothing for
  // the whole control.
  std::optional<TRect> CaptionRepaint(std::string_view after) const;

  // The owned style objects, made and linked when first asked for.
  template <class T>
  T* Made(std::unique_ptr<T>& object) {
    if (!object) {
      auto made = std::make_unique<T>();
      if constexpr (std::is_same_v<T, TGXGradient>) made->SetSolidColor(clBlack);
      made->OnStyleChange = [q = q](TObject* sender) { q->StyleChanged(sender); };
      object = std::move(made);
    }
    return object.get();
  }
  // What painting and reading go by: an object once it was made, else one
  // shared object that holds its defaults, so that a label nobody styles
  // keeps no style objects of its own.
  const TGXDot& DotLook() const;
  const TGXGradient& ColorLook() const;
  const TGXOutline& OutlineLook() const;
  const TGXStyleBasic& StyleLook() const;
  const TGXMargin& MarginLook() const;
  const TGXBorderBevel& BevelLook() const;

  // The events, kept apart: most labels never have one set.
  struct TEvents {
    TNotifyEvent OnChange;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
  };
  const TEvents& Events() const;
  TEvents& MadeEvents();

  TGXDotLabel* const q;

  std::unique_ptr<TGXDot> FDot;
  std::unique_ptr<TGXGradient> FColor;
  std::unique_ptr<TGXOutline> FOutline;
  std::unique_ptr<TGXStyleBasic> FStyle;
  std::unique_ptr<TGXBorderBevel> FBevel;
  std::string FCaption;
  // The caption's cells (DotCellText) while the caption is not ASCII; an
  // ASCII caption is its own cells, and most captions are.
  std::unique_ptr<std::string> FCells;
  std::unique_ptr<TEvents> FEvents;
  int FScrollInterval = 0;
  TGXScrollDirection FScrollDirection = sdLeft;
  TDotScrollPos FScroll;
  QBasicTimer FScrollTimer;
  // What Qt code was last told of the dot parameters.
  struct TAnnouncedLook {
    int DigitCount;
    TColor On, Off;
  };
  TAnnouncedLook FAnnouncedLook{TGXDot::kDefaultDigitCount, TGXDot::kDefaultColor,
                                TGXDot::kDefaultBackGroundColor};
};

}  // namespace gx
