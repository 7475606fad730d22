// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// A dot-matrix text display driven by the built-in 5 x 7 dot font.
#include <GXControls/gxcontrols_export.h>
#include "../platform/Controls.h"
#include "GXCustom.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gx {

namespace GXDot {
Q_NAMESPACE_EXPORT(GXCONTROLS_EXPORT)
// Which way a scrolling caption moves: sdLeft, as a ticker reads, brings
// its next characters in from the right; sdRight moves it the other way.
enum TGXScrollDirection : std::uint8_t { sdLeft, sdRight };
Q_ENUM_NS(TGXScrollDirection)
}  // namespace GXDot
using GXDot::TGXScrollDirection;
using enum GXDot::TGXScrollDirection;

// Where a scrolling row stands: moved to the left by Cell whole cells and
// Pixel pixels from the start of its window (GXDotLabel_p.h).
struct GXCONTROLS_EXPORT TDotScrollPos {
  std::int64_t Cell = 0;
  std::int64_t Pixel = 0;
  friend bool operator==(const TDotScrollPos&, const TDotScrollPos&) = default;
};

class TGXDotLabelPrivate;

}  // namespace gx

class GXCONTROLS_EXPORT TGXDotLabel : public gx::TGraphicControl {
  Q_OBJECT
  Q_CLASSINFO("Default.Visible", "True")
  Q_CLASSINFO("Default.ParentColor", "True")
  Q_CLASSINFO("Default.ParentShowHint", "True")
  Q_CLASSINFO("Default.ScrollInterval", "0")
  Q_CLASSINFO("Default.ScrollDirection", "sdLeft")
  Q_PROPERTY(gx::TGXDot* Dot READ Dot WRITE SetDot)
  Q_PROPERTY(gx::TGXGradient* Color READ Color WRITE SetColor)
  Q_PROPERTY(gx::TGXStyleBasic* Style READ Style WRITE SetStyle)
  Q_PROPERTY(gx::TGXBorderBevel* Bevel READ Bevel WRITE SetBevel)
  Q_PROPERTY(gx::TGXOutline* Outline READ Outline WRITE SetOutline)
  Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption DESIGNABLE false)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  Q_PROPERTY(gx::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
  Q_PROPERTY(gx::TNotifyEvent OnMouseEnter READ OnMouseEnter WRITE SetOnMouseEnter)
  Q_PROPERTY(gx::TNotifyEvent OnMouseLeave READ OnMouseLeave WRITE SetOnMouseLeave)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible DESIGNABLE false)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
  Q_PROPERTY(gx::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
  Q_PROPERTY(gx::TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
  Q_PROPERTY(gx::TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(gx::TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(gx::TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)
  // After the designed properties.
  Q_PROPERTY(int ScrollInterval READ ScrollInterval WRITE SetScrollInterval NOTIFY
                 scrollIntervalChanged DESIGNABLE false)
  Q_PROPERTY(gx::GXDot::TGXScrollDirection ScrollDirection READ ScrollDirection WRITE
                 SetScrollDirection NOTIFY scrollDirectionChanged DESIGNABLE false)
  // Qt code's view of Caption: a QString (stored forms hold Caption), with
  // captionChanged as its notification.
  Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
  // Qt code's names of Dot.DigitCount, Dot.Color and Dot.BackGroundColor;
  // a QColor is the colour it names.
  Q_PROPERTY(int digitCount READ digitCount WRITE setDigitCount NOTIFY digitCountChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY
                 backgroundColorChanged)
  Q_PROPERTY(
      int scrollInterval READ ScrollInterval WRITE setScrollInterval NOTIFY scrollIntervalChanged)
  Q_PROPERTY(gx::GXDot::TGXScrollDirection scrollDirection READ ScrollDirection WRITE
                 setScrollDirection NOTIFY scrollDirectionChanged)
 public:
  explicit TGXDotLabel(QWidget* parent = nullptr);
  ~TGXDotLabel() override;

  gx::TGXDot* Dot();
  const gx::TGXDot* Dot() const;
  void SetDot(const gx::TGXDot* v);
  gx::TGXGradient* Color();
  const gx::TGXGradient* Color() const;
  void SetColor(const gx::TGXGradient* v);
  gx::TGXStyleBasic* Style();
  const gx::TGXStyleBasic* Style() const;
  void SetStyle(const gx::TGXStyleBasic* v);
  gx::TGXBorderBevel* Bevel();
  const gx::TGXBorderBevel* Bevel() const;
  void SetBevel(const gx::TGXBorderBevel* v);
  gx::TGXOutline* Outline();
  const gx::TGXOutline* Outline() const;
  void SetOutline(const gx::TGXOutline* v);

  const std::string& Caption() const;
  // A changed caption is stored, repainted and reported through OnChange.
  // It takes one cell per UTF-8 character (DigitCount counts characters):
  // a character the 5 x 7 font does not hold shows as the blank cell, as
  // does each byte that belongs to no valid character.
  void SetCaption(const std::string& v);
  QString caption() const;
  int digitCount() const { return Look().DigitCount(); }
  QColor color() const { return gx::ToQColor(Look().Color()); }
  QColor backgroundColor() const { return gx::ToQColor(Look().BackGroundColor()); }

 public Q_SLOTS:
  void setCaption(const QString& v) { SetCaption(v.toStdString()); }
  void setDigitCount(int v) { Dot()->SetDigitCount(v); }
  void setColor(const QColor& c) { Dot()->SetColor(gx::ToTColor(c)); }
  void setBackgroundColor(const QColor& c) { Dot()->SetBackGroundColor(gx::ToTColor(c)); }
  void setScrollInterval(int v) { SetScrollInterval(v); }
  void setScrollDirection(gx::GXDot::TGXScrollDirection v) { SetScrollDirection(v); }
  // One step of the scrolling sign: the row moves one column of dots
  // (FontSize + PixelSpace pixels) in ScrollDirection and the control
  // repaints. Nothing happens while the row does not scroll. The timer
  // calls it every ScrollInterval milliseconds; code and tests may call it
  // at any time.
  void ScrollStep();

 public:
  bool Transparent() const { return !(ControlStyle() & gx::csOpaque); }
  void SetTransparent(bool v);

  // The scrolling sign, off by default (0). With an interval of 1 or more
  // milliseconds, a row of cells wider than the content (the control less
  // its frame band and its left and right margins) starts at the content's
  // left edge, whatever Style.Alignment says, and moves one column of dots
  // per step; it comes round again after a gap of one blank cell, so the
  // content shows the caption, a blank cell, the caption, ... cut at the
  // content's edges. A row that fits stays where it is placed. The timer
  // runs only while the row scrolls and the control is visible: it stops
  // when the control is hidden and goes on from where it was when shown.
  // 0 or less is off; turned off, the row goes back to its place and the
  // next start is from the beginning again, as after the row fits once.
  int ScrollInterval() const;
  void SetScrollInterval(int v);
  gx::TGXScrollDirection ScrollDirection() const;
  // Changes which way the next steps go; the row stays where it is.
  void SetScrollDirection(gx::TGXScrollDirection v);
  // Whether the row is wider than the content and ScrollInterval is on,
  // so that it is painted as a scrolling sign.
  bool Scrolls() const;
  // Whether the timer runs (Scrolls, and the control is visible).
  bool ScrollRunning() const;
  // Where the row stands after the steps so far, each step one column of
  // dots to the left for sdLeft and to the right for sdRight, round the
  // period of the row and its gap.
  gx::TDotScrollPos ScrollPosition() const;

  // The row with its margins and frame; the row does not shrink.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  const gx::TNotifyEvent& OnChange() const;
  void SetOnChange(const gx::TNotifyEvent& v);
  const gx::TNotifyEvent& OnMouseEnter() const;
  void SetOnMouseEnter(const gx::TNotifyEvent& v);
  const gx::TNotifyEvent& OnMouseLeave() const;
  void SetOnMouseLeave(const gx::TNotifyEvent& v);

 Q_SIGNALS:
  // Caption changed, by any route (OnChange fires after it).
  void captionChanged(const QString& caption);
  void digitCountChanged(int digitCount);
  void colorChanged(const QColor& color);
  void backgroundColorChanged(const QColor& color);
  void scrollIntervalChanged(int scrollInterval);
  void scrollDirectionChanged(gx::GXDot::TGXScrollDirection scrollDirection);

 protected:
  // Any of the owned style objects changed.
  virtual void StyleChanged(gx::TObject* Sender);
  // The frame and background; `rect` comes back as the content rectangle
  // inside them.
  virtual void PaintFrame(gx::TRect& rect);
  virtual void PaintContent(gx::TRect rect);
  void Paint() override;
  void WndProc(gx::TMessage& message) override;
  void Loaded() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  // The scroll timer's id while it runs (0 otherwise), for a subclass that
  // drives the steps itself.
  int ScrollTimerId() const;

 private:
  friend class gx::TGXDotLabelPrivate;
  // The dot parameters as the Qt-style getters read them (made on first use).
  const gx::TGXDot& Look() const;

  const std::unique_ptr<gx::TGXDotLabelPrivate> d;
};
