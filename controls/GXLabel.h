// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// A styled label: lines of text as one block in four rotations, with
// shadow, halo and a disabled relief, an on/off image, a gradient
// background and a hover look.
#include <GXControls/gxcontrols_export.h>
#include "GXCustom.h"
#include "../platform/Controls.h"
#include "../platform/StringList.h"

#include <string>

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
 public:
  explicit TGXLabel(QWidget* parent = nullptr);
  ~TGXLabel() override;

  gx::TStringList* Text();
  void SetText(const gx::TStringList* v);
  gx::TGXStyle* Style();
  void SetStyle(const gx::TGXStyle* v);
  gx::TGXImageEx* Image();
  void SetImage(const gx::TGXImageEx* v);
  gx::TGXGradient* Color();
  void SetColor(const gx::TGXGradient* v);
  gx::TGXShadow* Shadow();
  void SetShadow(const gx::TGXShadow* v);
  gx::TGXBorderBevel* Bevel();
  void SetBevel(const gx::TGXBorderBevel* v);
  gx::TGXOutline* Outline();
  void SetOutline(const gx::TGXOutline* v);
  gx::TGXGradient* EnterColor();
  void SetEnterColor(const gx::TGXGradient* v);

  // Line 0 of Text, or the empty string; writing replaces line 0 or adds
  // it as the only line (the list's change repaints).
  std::string Caption();
  void SetCaption(const std::string& v);
  QString caption() const {
    const gx::TStringList* text = FText.Peek();
    return text && text->Count() > 0 ? QString::fromStdString((*text)[0]) : QString();
  }
  Qt::Alignment alignment() const;

 public Q_SLOTS:
  void setCaption(const QString& v) { SetCaption(v.toStdString()); }
  // The horizontal part sets Style.Alignment (left, right, centre), the
  // vertical part Style.LayOut (top, bottom, centre); a part not given, or
  // one the label has no counterpart for (justified, baseline), is left.
  void setAlignment(Qt::Alignment a);

 public:

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  gx::TCustomImageList* ImageList() const { return FImages.List(); }
  // Repaints also when the same list is set again.
  void SetImageList(gx::TCustomImageList* v);

  bool MouseInControl() const { return FMouseInControl; }
  bool Transparent() const { return !(ControlStyle() & gx::csOpaque); }
  void SetTransparent(bool v);
  bool EnterEnabled() const { return FEnterEnabled; }
  void SetEnterEnabled(bool v);
  bool OutlineDrawing() const { return FOutlineDrawing; }
  // Repaints only while the hover look is showing.
  void SetOutlineDrawing(bool v);

  const gx::TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(const gx::TNotifyEvent& v) { FOnMouseEnter = v; }
  const gx::TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
  void SetOnMouseLeave(const gx::TNotifyEvent& v) { FOnMouseLeave = v; }

  void StyleChanged(gx::TObject* Sender);
  void Notification(QObject* component, gx::TOperation operation) override;

  // A click: switches Image.Value when Image.ClickLink is set, then fires
  // OnClick. Mouse clicks come through here.
  virtual void ImageClick();

  virtual void PaintContent(gx::TRect rect);
  virtual void PaintFrame(gx::TRect& rect);

 Q_SIGNALS:
  // Line 0 of Text changed.
  void captionChanged(const QString& caption);
  void alignmentChanged(Qt::Alignment alignment);
  // Any line of Text changed.
  void linesChanged();

 protected:
  void FontChanged() override;
  void Paint() override;
  void WndProc(gx::TMessage& message) override;
  void Click() override { ImageClick(); }

 private:
  gx::TNotifyEvent StyleChangeHandler() {
    return [this](gx::TObject* sender) { StyleChanged(sender); };
  }
  // Tells Qt and assistive technology what changed in Text since last time.
  void TextChanged();
  gx::TStrings FNotifiedLines;
  // The alignment Qt code was last told of.
  Qt::Alignment FAnnouncedAlignment = Qt::AlignCenter;
  void TellAlignment();
  bool FSettingAlignment = false;
  gx::TStrings TextLines() { return Text()->Strings(); }
  void SetTextLines(const gx::TStrings& lines) { Text()->SetStrings(lines); }
  // The hover look shows while the mouse is in and the designer is not.
  bool Hovering() const { return FMouseInControl && FEnterEnabled && !Designing(); }

  gx::TOwned<gx::TGXStyle> FStyle{StyleChangeHandler()};
  gx::TOwned<gx::TStringList> FText{StyleChangeHandler()};
  gx::TOwned<gx::TGXShadow> FShadow{StyleChangeHandler()};
  gx::TOwned<gx::TGXImageEx> FImage{StyleChangeHandler()};
  gx::TOwned<gx::TGXGradient> FColor{StyleChangeHandler()};
  gx::TOwned<gx::TGXOutline> FOutline{StyleChangeHandler()};
  gx::TOwned<gx::TGXBorderBevel> FBevel{StyleChangeHandler()};
  gx::TOwned<gx::TGXGradient> FEnterColor{StyleChangeHandler()};
  gx::TGXImageListLink FImages;
  bool FEnterEnabled = false;
  bool FOutlineDrawing = false;
  bool FMouseInControl = false;
  gx::TNotifyEvent FOnMouseEnter;
  gx::TNotifyEvent FOnMouseLeave;
};
