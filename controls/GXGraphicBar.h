// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// A bar gauge: Value against Maximum as a filled bar, growing to the right
// or upwards, with a text chosen by View that sits freely in the track or
// follows the end of the bar, and an optional rounded look.
#include <GXControls/gxcontrols_export.h>
#include "../platform/Controls.h"
#include "../platform/StringList.h"
#include "GXCustom.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gx {

class TGXGraphicBarPrivate;

namespace GXBar {
Q_NAMESPACE_EXPORT(GXCONTROLS_EXPORT)
enum TGXGraphicBarStyle : std::uint8_t {
  GXBS_NONE,
  GXBS_AVERAGE,
  GXBS_VALUE_AVERAGE,
  GXBS_VALUE,
  GXBS_ALL_AVERAGE,
  GXBS_ALL,
  GXBS_USER
};
Q_ENUM_NS(TGXGraphicBarStyle)
}  // namespace GXBar
using GXBar::TGXGraphicBarStyle;
using enum GXBar::TGXGraphicBarStyle;

}  // namespace gx

class GXCONTROLS_EXPORT TGXGraphicBar : public gx::TCustomControl {
  Q_OBJECT
  // No empty string or list is stored: a Caption of '' read back into an
  // empty Text would add a line to it.
  Q_CLASSINFO("Default.Text", "()")
  Q_CLASSINFO("Default.Caption", "''")
  Q_CLASSINFO("Default.Color", "clWindow")
  Q_CLASSINFO("Default.Align", "alNone")
  Q_CLASSINFO("Default.Cursor", "crDefault")
  Q_CLASSINFO("Default.Visible", "True")
  Q_CLASSINFO("Default.Anchors", "[akLeft, akTop]")
  Q_CLASSINFO("Default.TabOrder", "-1")
  Q_CLASSINFO("Default.ShowHint", "False")
  Q_CLASSINFO("Default.ParentFont", "True")
  Q_CLASSINFO("Default.ParentColor", "True")
  Q_CLASSINFO("Default.ParentShowHint", "True")
  Q_PROPERTY(gx::TGXGradient* Bar READ Bar WRITE SetBar)
  Q_PROPERTY(gx::TStrings Text READ TextLines WRITE SetTextLines NOTIFY linesChanged)
  Q_PROPERTY(gx::TGXStyle* Style READ Style WRITE SetStyle)
  Q_PROPERTY(gx::TGXShadow* Shadow READ Shadow WRITE SetShadow)
  Q_PROPERTY(gx::TGXBorderBevel* Bevel READ Bevel WRITE SetBevel)
  Q_PROPERTY(gx::TGXOutline* Outline READ Outline WRITE SetOutline)
  Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption DESIGNABLE false)
  Q_PROPERTY(int Value READ Value WRITE SetValue NOTIFY valueChanged DESIGNABLE false)
  Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
  Q_PROPERTY(int Maximum READ Maximum WRITE SetMaximum NOTIFY maximumChanged DESIGNABLE false)
  Q_PROPERTY(gx::GXBar::TGXGraphicBarStyle View READ View WRITE SetView)
  Q_PROPERTY(bool DockText READ DockText WRITE SetDockText)
  Q_PROPERTY(bool Vertical READ Vertical WRITE SetVertical DESIGNABLE false)
  Q_PROPERTY(int BarOutline READ BarOutline WRITE SetBarOutline DESIGNABLE false)
  Q_PROPERTY(bool StyleMaker READ StyleMaker WRITE SetStyleMaker)
  Q_PROPERTY(bool BarOutlineEnabled READ BarOutlineEnabled WRITE SetBarOutlineEnabled)
  Q_PROPERTY(gx::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
  Q_PROPERTY(gx::TNotifyEvent OnMouseEnter READ OnMouseEnter WRITE SetOnMouseEnter)
  Q_PROPERTY(gx::TNotifyEvent OnMouseLeave READ OnMouseLeave WRITE SetOnMouseLeave)
  Q_PROPERTY(gx::TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int Color READ Color WRITE SetColor DESIGNABLE false)
  Q_PROPERTY(gx::Plat::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(gx::TComponentName Action READ Action WRITE SetAction)
  Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible DESIGNABLE false)
  Q_PROPERTY(gx::Plat::TAnchors Anchors READ Anchors WRITE SetAnchors)
  Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(gx::TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
  Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
  Q_PROPERTY(gx::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
  Q_PROPERTY(gx::TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
  Q_PROPERTY(gx::TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(gx::TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(gx::TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)
  // Qt code's view of Caption: a QString (stored forms hold Caption), with
  // captionChanged as its notification.
  Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
  // Qt code's names of Maximum, Value and Vertical. Maximum comes first:
  // Designer and uic write and set properties in this order, and a value is
  // held to the maximum it meets.
  Q_PROPERTY(int maximum READ Maximum WRITE setMaximum NOTIFY maximumChanged)
  Q_PROPERTY(int value READ Value WRITE setValue NOTIFY valueChanged)
  Q_PROPERTY(
      Qt::Orientation orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
  // Qt code's and Designer's colours of Color (the track) and BarOutline,
  // as QColor: a system colour reads as the palette gives it.
  Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
  Q_PROPERTY(QColor barOutlineColor READ barOutlineColor WRITE setBarOutlineColor)
 public:
  explicit TGXGraphicBar(QWidget* parent = nullptr);
  ~TGXGraphicBar() override;

  gx::TGXGradient* Bar();
  const gx::TGXGradient* Bar() const;
  void SetBar(const gx::TGXGradient* v);
  gx::TStringList* Text();
  const gx::TStringList* Text() const;
  void SetText(const gx::TStringList* v);
  gx::TGXStyle* Style();
  const gx::TGXStyle* Style() const;
  void SetStyle(const gx::TGXStyle* v);
  gx::TGXShadow* Shadow();
  const gx::TGXShadow* Shadow() const;
  void SetShadow(const gx::TGXShadow* v);
  gx::TGXBorderBevel* Bevel();
  const gx::TGXBorderBevel* Bevel() const;
  void SetBevel(const gx::TGXBorderBevel* v);
  gx::TGXOutline* Outline();
  const gx::TGXOutline* Outline() const;
  void SetOutline(const gx::TGXOutline* v);

  // Line 0 of Text, or the empty string; writing replaces line 0 or adds
  // it as the only line (the list's change repaints).
  std::string Caption();
  void SetCaption(const std::string& v);
  QString caption() const;
  Qt::Orientation orientation() const { return Vertical() ? Qt::Vertical : Qt::Horizontal; }
  QColor backgroundColor() const;
  QColor barOutlineColor() const;

 public Q_SLOTS:
  void setCaption(const QString& v) { SetCaption(v.toStdString()); }
  void setValue(int v) { SetValue(v); }
  void setMaximum(int v) { SetMaximum(v); }
  void setOrientation(Qt::Orientation o) { SetVertical(o == Qt::Vertical); }
  void setBackgroundColor(const QColor& c) { SetColor(c); }
  void setBarOutlineColor(const QColor& c) { SetBarOutline(c); }

 public:
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  int Value() const;
  // Clamps to Maximum and fires OnChange, also when the clamped value is
  // the one already held; a negative value is ignored. Before the bar's
  // first Maximum the value asked for is also remembered, and that Maximum
  // takes it in: value 150 then maximum 200 gives 150, as the other order
  // does.
  void SetValue(int v);
  int Margin() const;
  void SetMargin(int v);
  int Maximum() const;
  // Lowers Value when it lies above; the first Maximum given also raises it
  // to a value asked for before (see SetValue). Fires no OnChange.
  void SetMaximum(int v);
  double Percent() const;
  // The lines the view shows now, one text with line feeds between them.
  std::string ViewText();
  gx::TGXGraphicBarStyle View() const;
  void SetView(gx::TGXGraphicBarStyle v);
  bool DockText() const;
  void SetDockText(bool v);
  bool Vertical() const;
  void SetVertical(bool v);
  gx::TColor BarOutline() const;
  // Repaints only while the ring is drawn.
  void SetBarOutline(gx::TColorArg v);
  bool StyleMaker() const;
  void SetStyleMaker(bool v);
  bool BarOutlineEnabled() const;
  void SetBarOutlineEnabled(bool v);
  gx::TColor Color() const;
  void SetColor(gx::TColorArg v);

  const gx::TNotifyEvent& OnChange() const;
  void SetOnChange(const gx::TNotifyEvent& v);
  const gx::TNotifyEvent& OnMouseEnter() const;
  void SetOnMouseEnter(const gx::TNotifyEvent& v);
  const gx::TNotifyEvent& OnMouseLeave() const;
  void SetOnMouseLeave(const gx::TNotifyEvent& v);

 Q_SIGNALS:
  // Line 0 of Text changed.
  void captionChanged(const QString& caption);
  // Any line of Text changed.
  void linesChanged();
  // Value changed, by any route (OnChange fires after it when it does).
  void valueChanged(int value);
  void maximumChanged(int maximum);
  void orientationChanged(Qt::Orientation orientation);

 protected:
  // Any of the style objects or the lines of Text changed.
  virtual void StyleChanged(gx::TObject* Sender);
  // The filled bar, the rest of the track and the frame band around it;
  // `rect` becomes the track.
  virtual void PaintFrame(gx::TRect& rect);
  // The view's text in the track.
  virtual void PaintContent(gx::TRect rect);

  void FontChanged() override;
  void Paint() override;
  // The cut corners of the track show what lies under the bar.
  bool PaintsEveryPixel() const override;
  void WndProc(gx::TMessage& message) override;
  void Loaded() override;

 private:
  // Text as a property: the list's lines.
  gx::TStrings TextLines() { return Text()->Strings(); }
  void SetTextLines(const gx::TStrings& lines) { Text()->SetStrings(lines); }

  friend class gx::TGXGraphicBarPrivate;
  const std::unique_ptr<gx::TGXGraphicBarPrivate> d;
};
