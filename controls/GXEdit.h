#pragma once
// A styled one-line edit box that draws everything itself: frame, focus
// gradient, an on/off image, the text with shadow and halo or a row of mask
// dots, and a caret after the text. Editing is append-only: typed characters
// go to the end, Backspace takes the last character. Input-method text is
// shown as a preview at the end while it is being composed. Digits-only
// entry (Numeral), masking, ReadOnly and the edit's own Enabled flag shape
// what it takes.
#include "controls/GXCustom.h"
#include "controls/GXTextLayout.h"
#include "platform/Controls.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TGXEdit : public TCustomControl {
  Q_OBJECT
  Q_CLASSINFO("Default.Text", "''")
  Q_CLASSINFO("Default.Cursor", "crDefault")
  Q_CLASSINFO("Default.TabStop", "False")
  Q_CLASSINFO("Default.Visible", "True")
  Q_CLASSINFO("Default.TabOrder", "-1")
  Q_CLASSINFO("Default.ShowHint", "False")
  Q_CLASSINFO("Default.DragCursor", "crDrag")
  Q_CLASSINFO("Default.ParentFont", "True")
  Q_CLASSINFO("Default.ParentColor", "True")
  Q_CLASSINFO("Default.ParentShowHint", "True")
  Q_PROPERTY(TGXImageEx* Image READ Image WRITE SetImage)
  Q_PROPERTY(TGXGradient* Color READ Color WRITE SetColor)
  Q_PROPERTY(TGXShadow* Shadow READ Shadow WRITE SetShadow)
  Q_PROPERTY(TGXStyleCustom* Style READ Style WRITE SetStyle)
  Q_PROPERTY(TGXBorderBevel* Bevel READ Bevel WRITE SetBevel)
  Q_PROPERTY(TGXOutline* Outline READ Outline WRITE SetOutline)
  Q_PROPERTY(TGXGradient* FocusColor READ FocusColor WRITE SetFocusColor)
  Q_PROPERTY(TCustomImageList* ImageList READ ImageList WRITE SetImageList)
  Q_PROPERTY(bool Mask READ Mask WRITE SetMask NOTIFY maskChanged)
  Q_PROPERTY(std::string Text READ Text WRITE SetText)
  Q_PROPERTY(bool Caret READ Caret WRITE SetCaret)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(bool Numeral READ Numeral WRITE SetNumeral)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly NOTIFY readOnlyChanged)
  Q_PROPERTY(TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
  Q_PROPERTY(TNotifyEvent OnMouseEnter READ OnMouseEnter WRITE SetOnMouseEnter)
  Q_PROPERTY(TNotifyEvent OnMouseLeave READ OnMouseLeave WRITE SetOnMouseLeave)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
  Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(int DragCursor READ DragCursor WRITE SetDragCursor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
  Q_PROPERTY(TNotifyEvent OnExit READ OnExit WRITE SetOnExit)
  Q_PROPERTY(TNotifyEvent OnEnter READ OnEnter WRITE SetOnEnter)
  Q_PROPERTY(TKeyEvent OnKeyUp READ OnKeyUp WRITE SetOnKeyUp)
  Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
  Q_PROPERTY(TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
  Q_PROPERTY(TKeyEvent OnKeyDown READ OnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TKeyPressEvent OnKeyPress READ OnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)
  // Qt code's view of Text: a QString, not stored (Text is), with
  // textChanged as its notification.
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged STORED false)
  // Qt code's names of ReadOnly, Mask and Numeral, not stored either.
  Q_PROPERTY(bool readOnly READ ReadOnly WRITE setReadOnly NOTIFY readOnlyChanged STORED false)
  Q_PROPERTY(bool mask READ Mask WRITE setMask NOTIFY maskChanged STORED false)
  Q_PROPERTY(bool numeral READ Numeral WRITE setNumeral NOTIFY numeralChanged STORED false)
 public:
  explicit TGXEdit(QWidget* parent = nullptr);
  ~TGXEdit() override;

  TGXImageEx* Image();
  void SetImage(const TGXImageEx* v);
  TGXGradient* Color();
  void SetColor(const TGXGradient* v);
  TGXShadow* Shadow();
  void SetShadow(const TGXShadow* v);
  TGXStyleCustom* Style();
  void SetStyle(const TGXStyleCustom* v);
  TGXBorderBevel* Bevel();
  void SetBevel(const TGXBorderBevel* v);
  TGXOutline* Outline();
  void SetOutline(const TGXOutline* v);
  // White when created by this getter; the setter starts from the class
  // defaults, which the copy then overwrites.
  TGXGradient* FocusColor();
  void SetFocusColor(const TGXGradient* v);

  TCustomImageList* ImageList() const { return FImages.List(); }
  // Repaints also when the same list is set again.
  void SetImageList(TCustomImageList* v);

  bool Mask() const { return FMask; }
  void SetMask(bool v);
  const std::string& Text() const { return FText; }
  // With Numeral set the text is stored as the number it reads as
  // (NumeralText). Fires OnChange.
  void SetText(const std::string& v);
  QString text() const { return QString::fromStdString(FText); }

 public Q_SLOTS:
  void setText(const QString& v) { SetText(v.toStdString()); }
  void setReadOnly(bool v) { SetReadOnly(v); }
  void setMask(bool v) { SetMask(v); }
  void setNumeral(bool v) { SetNumeral(v); }

 public:
  bool Caret() const { return FCaret; }
  void SetCaret(bool v);
  // The edit's own flag: cleared, it greys the drawing and stops editing,
  // while the widget still takes the focus, clicks and events.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  // Switched on the text becomes "0", switched off empty; no OnChange.
  bool Numeral() const { return FNumeral; }
  void SetNumeral(bool v);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v);

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& v) { FOnChange = v; }
  const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(const TNotifyEvent& v) { FOnMouseEnter = v; }
  const TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
  void SetOnMouseLeave(const TNotifyEvent& v) { FOnMouseLeave = v; }

  // The edit holds the keyboard focus and took it for editing.
  bool EditingFocus() const { return FFocused; }
  // The text ends with the preview of a composition.
  bool Composing() const { return FComposing; }
  // The input method's conversion mode found at the last focus gain.
  std::uint32_t SavedConversion() const { return FSavedConversion; }

  // One typed byte: OnKeyPress, then the editing rules (ApplyEditKey) when
  // editing is allowed, then OnChange and a repaint in every case.
  void HandleChar(char Key);
  // One finished input-method character, a Unicode code point. Returns 0.
  int HandleImeChar(std::uint32_t CharCode);
  // The composition string changed (GCS_COMPSTR in LParam): it replaces the
  // previous preview at the end of the text. Returns the platform's result.
  std::intptr_t HandleImeComposition(std::intptr_t WParam, std::intptr_t LParam);

  void StyleChanged(TObject* Sender);
  void Notification(QObject* component, TOperation operation) override;

  virtual void PaintContent(TRect rect);
  virtual void PaintFrame(TRect& rect);

  // Where the character at `offset` of text() (in UTF-16 units) stood at
  // the last paint, in the control's coordinates; empty while masked,
  // before the first paint and beyond the text. What screen magnifiers and
  // flat review ask for.
  QRect CharacterRect(int offset) const;
  // The offset of the character drawn at `point` at the last paint, or -1.
  int CharacterAt(QPoint point) const;

  // Like a line edit's: about seventeen characters of the font, at least
  // its widest one, with the style's margins, the image and the frame.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  // Text changed, by any route, the preview of a composition included
  // (OnChange fires after it). Masked or not, this is the real text.
  void textChanged(const QString& text);
  void readOnlyChanged(bool readOnly);
  void maskChanged(bool mask);
  void numeralChanged(bool numeral);
  // Return typed (and not taken by OnKeyPress), as in QLineEdit.
  void returnPressed();
  // Return typed, or the focus lost with the text changed since the last
  // time, as in QLineEdit.
  void editingFinished();

 protected:
  void FontChanged() override;
  void Paint() override;
  void WndProc(TMessage& message) override;
  void Loaded() override;

 private:
  TNotifyEvent Changed() {
    return [this](TObject* sender) { StyleChanged(sender); };
  }
  // Tells Qt and assistive technology about a text other than the last one
  // they were told of.
  void NotifyText();
  // Replaces the last `drop` bytes of the text by `add` (drop = the whole
  // length replaces all of it), noting whether the text really changed.
  void ReplaceTail(std::size_t drop, std::string_view add);
  QSize TextBoxSize(bool minimum) const;
  // Counts the real changes of the text: Qt and assistive technology were
  // told of it at FToldRevision, an entry last finished at FFinishedRevision.
  std::uint64_t FTextRevision = 0;
  std::uint64_t FToldRevision = 0;
  std::uint64_t FFinishedRevision = 0;
  // Emits editingFinished.
  void FinishEditing();
  // What assistive technology was last told, while it listens.
  QString FAccessibleText;
  bool EditingAllowed() const { return FEnabled && (!FReadOnly || Designing()); }
  bool ImeEditingAllowed() const { return EditingAllowed() && !FNumeral; }
  void FocusGained(TMessage& message);
  void FocusLost(TMessage& message);
  void CreateEditCaret();
  void TextChanged();
  void PaintMaskDots(TPoint64 origin, I64 pitch);

  TGXImageEx* FImage = nullptr;
  TGXGradient* FColor = nullptr;
  TGXShadow* FShadow = nullptr;
  TGXStyleCustom* FStyle = nullptr;
  TGXBorderBevel* FBevel = nullptr;
  TGXOutline* FOutline = nullptr;
  TGXGradient* FFocusColor = nullptr;
  TGXImageListLink FImages;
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
  std::uint32_t FSavedConversion = 0;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnMouseEnter;
  TNotifyEvent FOnMouseLeave;
};
