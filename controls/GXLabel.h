// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// A styled label: lines of text as one block in four rotations, with
// shadow, halo and a disabled relief, an on/off image, a gradient
// background and a hover look.
#include <GXControls/gxcontrols_export.h>
#include "../platform/Controls.h"
#include "../platform/StringList.h"
#include "GXCustom.h"

#include <memory>
#include <string>

namespace gx {
class TGXLabelPrivate;
}

class GXCONTROLS_EXPORT TGXLabel : public gx::TGraphicControl {
  Q_OBJECT
  Q_CLASSINFO("Default.Text", "()")
  Q_CLASSINFO("Default.Caption", "''")
  Q_CLASSINFO("Default.Align", "alNone")
  Q_CLASSINFO("Default.Anchors", "[akLeft, akTop]")
  Q_CLASSINFO("Default.Visible", "True")
  Q_CLASSINFO("Default.Enabled", "True")
  Q_CLASSINFO("Default.ShowHint", "False")
  Q_CLASSINFO("Default.ParentFont", "True")
  Q_CLASSINFO("Default.ParentShowHint", "True")
  Q_PROPERTY(gx::TStrings Text READ TextLines WRITE SetTextLines NOTIFY linesChanged)
  Q_PROPERTY(gx::TGXStyle* Style READ Style WRITE SetStyle)
  Q_PROPERTY(gx::TGXImageEx* Image READ Image WRITE SetImage)
  Q_PROPERTY(gx::TGXGradient* Color READ Color WRITE SetColor)
  Q_PROPERTY(gx::TGXShadow* Shadow READ Shadow WRITE SetShadow)
  Q_PROPERTY(gx::TGXBorderBevel* Bevel READ Bevel WRITE SetBevel)
  Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption DESIGNABLE false)
  Q_PROPERTY(gx::TGXOutline* Outline READ Outline WRITE SetOutline)
  Q_PROPERTY(gx::TCustomImageList* ImageList READ ImageList WRITE SetImageList)
  Q_PROPERTY(gx::TGXGradient* EnterColor READ EnterColor WRITE SetEnterColor)
  Q_PROPERTY(bool MouseInControl READ MouseInControl)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  Q_PROPERTY(bool EnterEnabled READ EnterEnabled WRITE SetEnterEnabled)
  Q_PROPERTY(bool OutlineDrawing READ OutlineDrawing WRITE SetOutlineDrawing)
  Q_PROPERTY(gx::TNotifyEvent OnMouseEnter READ OnMouseEnter WRITE SetOnMouseEnter)
  Q_PROPERTY(gx::TNotifyEvent OnMouseLeave READ OnMouseLeave WRITE SetOnMouseLeave)
  Q_PROPERTY(gx::TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(gx::Plat::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(gx::Plat::TAnchors Anchors READ Anchors WRITE SetAnchors)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible DESIGNABLE false)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled DESIGNABLE false)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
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
  // Qt code's name of Style.Alignment with Style.LayOut.
  Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
  // Qt code's names of Font.Color and of the background (Color, both ends
  // of its gradient), as QColor; a system colour reads as the palette has it.
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
  Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
 public:
  explicit TGXLabel(QWidget* parent = nullptr);
  ~TGXLabel() override;

  gx::TStringList* Text();
  const gx::TStringList* Text() const;
  void SetText(const gx::TStringList* v);
  gx::TGXStyle* Style();
  const gx::TGXStyle* Style() const;
  void SetStyle(const gx::TGXStyle* v);
  gx::TGXImageEx* Image();
  const gx::TGXImageEx* Image() const;
  void SetImage(const gx::TGXImageEx* v);
  gx::TGXGradient* Color();
  const gx::TGXGradient* Color() const;
  void SetColor(const gx::TGXGradient* v);
  gx::TGXShadow* Shadow();
  const gx::TGXShadow* Shadow() const;
  void SetShadow(const gx::TGXShadow* v);
  gx::TGXBorderBevel* Bevel();
  const gx::TGXBorderBevel* Bevel() const;
  void SetBevel(const gx::TGXBorderBevel* v);
  gx::TGXOutline* Outline();
  const gx::TGXOutline* Outline() const;
  void SetOutline(const gx::TGXOutline* v);
  gx::TGXGradient* EnterColor();
  const gx::TGXGradient* EnterColor() const;
  void SetEnterColor(const gx::TGXGradient* v);

  // Line 0 of Text, or the empty string; writing replaces line 0 or adds
  // it as the only line (the list's change repaints).
  std::string Caption();
  void SetCaption(const std::string& v);
  QString caption() const;
  Qt::Alignment alignment() const;
  QColor textColor() const;
  QColor backgroundColor() const;

 public Q_SLOTS:
  void setCaption(const QString& v) { SetCaption(v.toStdString()); }
  // The horizontal part sets Style.Alignment (left, right, centre), the
  // vertical part Style.LayOut (top, bottom, centre); a part not given, or
  // one the label has no counterpart for (justified, baseline), is left.
  void setAlignment(Qt::Alignment a);
  // The font becomes the label's own, as any change of its font makes it.
  void setTextColor(const QColor& c) { Font()->SetColor(c); }
  void setBackgroundColor(const QColor& c) { Color()->SetSolidColor(c); }

 public:
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  gx::TCustomImageList* ImageList() const;
  // Repaints also when the same list is set again.
  void SetImageList(gx::TCustomImageList* v);

  bool MouseInControl() const;
  bool Transparent() const { return !(ControlStyle() & gx::csOpaque); }
  void SetTransparent(bool v);
  bool EnterEnabled() const;
  void SetEnterEnabled(bool v);
  bool OutlineDrawing() const;
  // Repaints only while the hover look is showing.
  void SetOutlineDrawing(bool v);

  const gx::TNotifyEvent& OnMouseEnter() const;
  void SetOnMouseEnter(const gx::TNotifyEvent& v);
  const gx::TNotifyEvent& OnMouseLeave() const;
  void SetOnMouseLeave(const gx::TNotifyEvent& v);

  void Notification(QObject* component, gx::TOperation operation) override;

  // A click: switches Image.Value when Image.ClickLink is set, then fires
  // OnClick. Mouse clicks come through here.
  virtual void ImageClick();

 Q_SIGNALS:
  // Line 0 of Text changed.
  void captionChanged(const QString& caption);
  void alignmentChanged(Qt::Alignment alignment);
  // Any line of Text changed.
  void linesChanged();

 protected:
  // Any of the owned style objects or Text changed.
  virtual void StyleChanged(gx::TObject* Sender);
  // The frame, background and hover ring; `rect` comes back as the content
  // rectangle inside them.
  virtual void PaintFrame(gx::TRect& rect);
  virtual void PaintContent(gx::TRect rect);
  void FontChanged() override;
  void Paint() override;
  void WndProc(gx::TMessage& message) override;
  void Click() override { ImageClick(); }

 private:
  friend class gx::TGXLabelPrivate;
  gx::TStrings TextLines() { return Text()->Strings(); }
  void SetTextLines(const gx::TStrings& lines) { Text()->SetStrings(lines); }

  const std::unique_ptr<gx::TGXLabelPrivate> d;
};
