#pragma once
// A styled label: lines of text as one block in four rotations, with
// shadow, halo and a disabled relief, an on/off image, a gradient
// background and a hover look.
#include "controls/GXCustom.h"
#include "platform/Controls.h"
#include "platform/StringList.h"

#include <string>

class TGXLabel : public TGraphicControl {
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
  Q_PROPERTY(TStrings Text READ TextLines WRITE SetTextLines NOTIFY linesChanged)
  Q_PROPERTY(TGXStyle* Style READ Style WRITE SetStyle)
  Q_PROPERTY(TGXImageEx* Image READ Image WRITE SetImage)
  Q_PROPERTY(TGXGradient* Color READ Color WRITE SetColor)
  Q_PROPERTY(TGXShadow* Shadow READ Shadow WRITE SetShadow)
  Q_PROPERTY(TGXBorderBevel* Bevel READ Bevel WRITE SetBevel)
  Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(TGXOutline* Outline READ Outline WRITE SetOutline)
  Q_PROPERTY(TCustomImageList* ImageList READ ImageList WRITE SetImageList)
  Q_PROPERTY(TGXGradient* EnterColor READ EnterColor WRITE SetEnterColor)
  Q_PROPERTY(bool MouseInControl READ MouseInControl)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  Q_PROPERTY(bool EnterEnabled READ EnterEnabled WRITE SetEnterEnabled)
  Q_PROPERTY(bool OutlineDrawing READ OutlineDrawing WRITE SetOutlineDrawing)
  Q_PROPERTY(TNotifyEvent OnMouseEnter READ OnMouseEnter WRITE SetOnMouseEnter)
  Q_PROPERTY(TNotifyEvent OnMouseLeave READ OnMouseLeave WRITE SetOnMouseLeave)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(Plat::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(Plat::TAnchors Anchors READ Anchors WRITE SetAnchors)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
  Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
  Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
  Q_PROPERTY(TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
  Q_PROPERTY(TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)
  // Qt code's view of Caption: a QString, not stored (Caption is), with
  // captionChanged as its notification.
  Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged STORED false)
  // Qt code's name of Style.Alignment with Style.LayOut, not stored either.
  Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged
                 STORED false)
 public:
  explicit TGXLabel(QWidget* parent = nullptr);
  ~TGXLabel() override;

  TStringList* Text();
  void SetText(const TStringList* v);
  TGXStyle* Style();
  void SetStyle(const TGXStyle* v);
  TGXImageEx* Image();
  void SetImage(const TGXImageEx* v);
  TGXGradient* Color();
  void SetColor(const TGXGradient* v);
  TGXShadow* Shadow();
  void SetShadow(const TGXShadow* v);
  TGXBorderBevel* Bevel();
  void SetBevel(const TGXBorderBevel* v);
  TGXOutline* Outline();
  void SetOutline(const TGXOutline* v);
  TGXGradient* EnterColor();
  void SetEnterColor(const TGXGradient* v);

  // Line 0 of Text, or the empty string; writing replaces line 0 or adds
  // it as the only line (the list's change repaints).
  std::string Caption();
  void SetCaption(const std::string& v);
  QString caption() const {
    return FText && FText->Count() > 0 ? QString::fromStdString((*FText)[0]) : QString();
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

  TCustomImageList* ImageList() const { return FImages.List(); }
  // Repaints also when the same list is set again.
  void SetImageList(TCustomImageList* v);

  bool MouseInControl() const { return FMouseInControl; }
  bool Transparent() const { return !(ControlStyle() & csOpaque); }
  void SetTransparent(bool v);
  bool EnterEnabled() const { return FEnterEnabled; }
  void SetEnterEnabled(bool v);
  bool OutlineDrawing() const { return FOutlineDrawing; }
  // Repaints only while the hover look is showing.
  void SetOutlineDrawing(bool v);

  const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(const TNotifyEvent& v) { FOnMouseEnter = v; }
  const TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
  void SetOnMouseLeave(const TNotifyEvent& v) { FOnMouseLeave = v; }

  void StyleChanged(TObject* Sender);
  void Notification(QObject* component, TOperation operation) override;

  // A click: switches Image.Value when Image.ClickLink is set, then fires
  // OnClick. Mouse clicks come through here.
  virtual void ImageClick();

  virtual void PaintContent(TRect rect);
  virtual void PaintFrame(TRect& rect);

 Q_SIGNALS:
  // Line 0 of Text changed.
  void captionChanged(const QString& caption);
  void alignmentChanged(Qt::Alignment alignment);
  // Any line of Text changed.
  void linesChanged();

 protected:
  void FontChanged() override;
  void Paint() override;
  void WndProc(TMessage& message) override;
  void Click() override { ImageClick(); }

 private:
  TNotifyEvent Changed() {
    return [this](TObject* sender) { StyleChanged(sender); };
  }
  // Tells Qt and assistive technology what changed in Text since last time.
  void TextChanged();
  TStrings FNotifiedLines;
  // The alignment Qt code was last told of.
  Qt::Alignment FToldAlignment = Qt::AlignCenter;
  void TellAlignment();
  bool FSettingAlignment = false;
  TStrings TextLines() { return Text()->Strings(); }
  void SetTextLines(const TStrings& lines) { Text()->SetStrings(lines); }
  // The hover look shows while the mouse is in and the designer is not.
  bool Hovering() const { return FMouseInControl && FEnterEnabled && !Designing(); }

  TGXStyle* FStyle = nullptr;
  TStringList* FText = nullptr;
  TGXShadow* FShadow = nullptr;
  TGXImageEx* FImage = nullptr;
  TGXGradient* FColor = nullptr;
  TGXOutline* FOutline = nullptr;
  TGXBorderBevel* FBevel = nullptr;
  TGXGradient* FEnterColor = nullptr;
  TGXImageListLink FImages;
  bool FEnterEnabled = false;
  bool FOutlineDrawing = false;
  bool FMouseInControl = false;
  TNotifyEvent FOnMouseEnter;
  TNotifyEvent FOnMouseLeave;
};
