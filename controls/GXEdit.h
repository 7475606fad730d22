// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// A styled one-line edit box that draws everything itself: frame, focus
// gradient, an on/off image, the text with shadow and halo or a row of mask
// dots, and a caret after the text. Editing is append-only by default, as
// stored forms have it: typed characters go to the end, Backspace takes the
// last character. Input-method text is shown as a preview at the end while it
// is being composed. EditMode emLine edits as a line edit does instead: at a
// caret that moves, with a selection, undo, maxLength, a placeholder and a
// validator. Digits-only
// entry (Numeral), masking, ReadOnly and the edit's own Enabled flag shape
// what it takes.
#include <GXControls/gxcontrols_export.h>
#include "../platform/Controls.h"
#include "GXCustom.h"

#include <cstdint>
#include <memory>
#include <string>

class QMenu;
class QValidator;

namespace gx {
class TGXEditPrivate;

namespace GXEditMode {
Q_NAMESPACE_EXPORT(GXCONTROLS_EXPORT)
// How keys edit the text: emAppend, the stored forms' behaviour, types at
// the end and takes the last character; emLine edits as a line edit does,
// at a caret that moves, with a selection and undo.
enum TGXEditMode : std::uint8_t { emAppend, emLine };
Q_ENUM_NS(TGXEditMode)
}  // namespace GXEditMode
using GXEditMode::TGXEditMode;
using enum GXEditMode::TGXEditMode;
}  // namespace gx

class GXCONTROLS_EXPORT TGXEdit : public gx::TCustomControl {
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
  Q_CLASSINFO("Default.EditMode", "emAppend")
  Q_PROPERTY(gx::TGXImageEx* Image READ Image WRITE SetImage)
  Q_PROPERTY(gx::TGXGradient* Color READ Color WRITE SetColor)
  Q_PROPERTY(gx::TGXShadow* Shadow READ Shadow WRITE SetShadow)
  Q_PROPERTY(gx::TGXStyleCustom* Style READ Style WRITE SetStyle)
  Q_PROPERTY(gx::TGXBorderBevel* Bevel READ Bevel WRITE SetBevel)
  Q_PROPERTY(gx::TGXOutline* Outline READ Outline WRITE SetOutline)
  Q_PROPERTY(gx::TGXGradient* FocusColor READ FocusColor WRITE SetFocusColor)
  Q_PROPERTY(gx::TCustomImageList* ImageList READ ImageList WRITE SetImageList)
  Q_PROPERTY(bool Mask READ Mask WRITE SetMask NOTIFY maskChanged DESIGNABLE false)
  Q_PROPERTY(std::string Text READ Text WRITE SetText DESIGNABLE false)
  Q_PROPERTY(bool Caret READ Caret WRITE SetCaret)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled DESIGNABLE false)
  Q_PROPERTY(bool Numeral READ Numeral WRITE SetNumeral DESIGNABLE false)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly NOTIFY readOnlyChanged DESIGNABLE false)
  Q_PROPERTY(gx::GXEditMode::TGXEditMode EditMode READ EditMode WRITE SetEditMode DESIGNABLE false)
  Q_PROPERTY(gx::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
  Q_PROPERTY(gx::TNotifyEvent OnMouseEnter READ OnMouseEnter WRITE SetOnMouseEnter)
  Q_PROPERTY(gx::TNotifyEvent OnMouseLeave READ OnMouseLeave WRITE SetOnMouseLeave)
  Q_PROPERTY(gx::TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
  Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible DESIGNABLE false)
  Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(int DragCursor READ DragCursor WRITE SetDragCursor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
  Q_PROPERTY(gx::TNotifyEvent OnExit READ OnExit WRITE SetOnExit)
  Q_PROPERTY(gx::TNotifyEvent OnEnter READ OnEnter WRITE SetOnEnter)
  Q_PROPERTY(gx::TKeyEvent OnKeyUp READ OnKeyUp WRITE SetOnKeyUp)
  Q_PROPERTY(gx::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
  Q_PROPERTY(gx::TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
  Q_PROPERTY(gx::TKeyEvent OnKeyDown READ OnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(gx::TKeyPressEvent OnKeyPress READ OnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(gx::TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(gx::TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(gx::TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)
  // Qt code's view of Text: a QString (stored forms hold Text), with
  // textChanged as its notification.
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  // Qt code's names of ReadOnly, Mask and Numeral.
  Q_PROPERTY(bool readOnly READ ReadOnly WRITE setReadOnly NOTIFY readOnlyChanged)
  Q_PROPERTY(bool mask READ Mask WRITE setMask NOTIFY maskChanged)
  Q_PROPERTY(bool numeral READ Numeral WRITE setNumeral NOTIFY numeralChanged)
  // Qt code's view of EditMode, and what line editing has of QLineEdit's.
  Q_PROPERTY(bool lineEditing READ lineEditing WRITE setLineEditing NOTIFY lineEditingChanged)
  Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
  Q_PROPERTY(QString placeholderText READ placeholderText WRITE setPlaceholderText)
  Q_PROPERTY(
      int cursorPosition READ cursorPosition WRITE setCursorPosition NOTIFY cursorPositionChanged)
  Q_PROPERTY(QString selectedText READ selectedText)
  Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
  Q_PROPERTY(bool undoAvailable READ isUndoAvailable)
  Q_PROPERTY(bool redoAvailable READ isRedoAvailable)
  // Qt code's names of Font.Color and of the background while unfocused (Color, both ends
  // of its gradient), as QColor; a system colour reads as the palette has it.
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
  Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
 public:
  explicit TGXEdit(QWidget* parent = nullptr);
  ~TGXEdit() override;

  gx::TGXImageEx* Image();
  const gx::TGXImageEx* Image() const;
  void SetImage(const gx::TGXImageEx* v);
  gx::TGXGradient* Color();
  const gx::TGXGradient* Color() const;
  void SetColor(const gx::TGXGradient* v);
  gx::TGXShadow* Shadow();
  const gx::TGXShadow* Shadow() const;
  void SetShadow(const gx::TGXShadow* v);
  gx::TGXStyleCustom* Style();
  const gx::TGXStyleCustom* Style() const;
  void SetStyle(const gx::TGXStyleCustom* v);
  gx::TGXBorderBevel* Bevel();
  const gx::TGXBorderBevel* Bevel() const;
  void SetBevel(const gx::TGXBorderBevel* v);
  gx::TGXOutline* Outline();
  const gx::TGXOutline* Outline() const;
  void SetOutline(const gx::TGXOutline* v);
  // White when created by this getter; the setter starts from the class
  // defaults, which the copy then overwrites.
  gx::TGXGradient* FocusColor();
  const gx::TGXGradient* FocusColor() const;
  void SetFocusColor(const gx::TGXGradient* v);

  gx::TCustomImageList* ImageList() const;
  // Repaints also when the same list is set again.
  void SetImageList(gx::TCustomImageList* v);

  bool Mask() const;
  void SetMask(bool v);
  const std::string& Text() const;
  // With Numeral set the text is stored as the number it reads as
  // (NumeralText). Fires OnChange.
  void SetText(const std::string& v);
  QString text() const;
  QColor textColor() const;

  // Switching keeps the text; the caret goes to its end.
  gx::TGXEditMode EditMode() const;
  void SetEditMode(gx::TGXEditMode v);
  bool lineEditing() const { return EditMode() == gx::emLine; }
  // Positions are in characters of text() (UTF-16 units, as QLineEdit's),
  // kept within the text and never inside a surrogate pair. In append mode
  // the caret stays at the end and nothing is selected.
  int cursorPosition() const;
  void setCursorPosition(int position);
  // The selection's start, or -1 without one.
  int selectionStart() const;
  int selectionLength() const;
  bool hasSelectedText() const;
  QString selectedText() const;
  // Selects `length` characters from `start` (negative: before it), cut to
  // the text.
  void setSelection(int start, int length);
  void deselect();
  // At most this many characters are typed or pasted in line mode (32767,
  // as QLineEdit's); a longer text set from code is cut to it.
  int maxLength() const;
  void setMaxLength(int length);
  QString placeholderText() const;
  void setPlaceholderText(const QString& text);
  // Line mode checks every edit with it: one that would make the text
  // Invalid is refused, and returnPressed and editingFinished come only
  // while the text is Acceptable. Not owned; forgotten when destroyed.
  const QValidator* validator() const;
  void setValidator(const QValidator* validator);
  bool hasAcceptableInput() const;
  bool isUndoAvailable() const;
  bool isRedoAvailable() const;
  // Line mode's context menu, as QLineEdit's: Undo, Redo, Cut, Copy, Paste,
  // Delete and Select All, each enabled when it would do something. The
  // caller owns it.
  QMenu* createStandardContextMenu();
  QColor backgroundColor() const;

 public Q_SLOTS:
  void setText(const QString& v) { SetText(v.toStdString()); }
  void setReadOnly(bool v) { SetReadOnly(v); }
  void setMask(bool v) { SetMask(v); }
  void setNumeral(bool v) { SetNumeral(v); }
  void setLineEditing(bool v) { SetEditMode(v ? gx::emLine : gx::emAppend); }
  void selectAll();
  void undo();
  void redo();
  // The font becomes the edit box's own, as any change of its font makes it.
  void setTextColor(const QColor& c) { Font()->SetColor(c); }
  void setBackgroundColor(const QColor& c) { Color()->SetSolidColor(c); }
  // The clipboard, as Ctrl+X, Ctrl+C and Ctrl+V (and the platform's other
  // keys for them) reach it: see WM_CUT, WM_COPY and WM_PASTE in WndProc.
  void cut();
  void copy();
  void paste();

 public:
  bool Caret() const;
  void SetCaret(bool v);
  // The edit's own flag: cleared, it greys the drawing and stops editing,
  // while the widget still takes the focus, clicks and events.
  bool Enabled() const;
  void SetEnabled(bool v);
  // Switched on the text becomes "0", switched off empty; no OnChange.
  bool Numeral() const;
  void SetNumeral(bool v);
  bool ReadOnly() const;
  void SetReadOnly(bool v);

  const gx::TNotifyEvent& OnChange() const;
  void SetOnChange(const gx::TNotifyEvent& v);
  const gx::TNotifyEvent& OnMouseEnter() const;
  void SetOnMouseEnter(const gx::TNotifyEvent& v);
  const gx::TNotifyEvent& OnMouseLeave() const;
  void SetOnMouseLeave(const gx::TNotifyEvent& v);

  // The edit holds the keyboard focus and took it for editing.
  bool EditingFocus() const;
  // The text ends with the preview of a composition.
  bool Composing() const;

  // One typed byte: OnKeyPress, then the editing rules (ApplyEditKey) when
  // editing is allowed, then OnChange and a repaint in every case.
  void HandleChar(char Key);
  // One finished input-method character, a Unicode code point. Returns 0.
  int HandleImeChar(std::uint32_t CharCode);
  // The composition string changed (GCS_COMPSTR in LParam): it replaces the
  // previous preview at the end of the text (line mode: at the caret).
  // Returns the platform's result.
  std::intptr_t HandleImeComposition(std::intptr_t WParam, std::intptr_t LParam);

  void Notification(QObject* component, gx::TOperation operation) override;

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
  void lineEditingChanged(bool lineEditing);
  // Line mode: the text changed by the user's editing (not by setText), as
  // in QLineEdit; the caret or the selection moved.
  void textEdited(const QString& text);
  void cursorPositionChanged(int oldPosition, int newPosition);
  void selectionChanged();
  // Return typed (and not taken by OnKeyPress), as in QLineEdit.
  void returnPressed();
  // Return typed, or the focus lost with the text changed since the last
  // time, as in QLineEdit.
  void editingFinished();

 protected:
  // Any of the style objects or the image list changed.
  virtual void StyleChanged(gx::TObject* Sender);
  // The frame and the focus background; `rect` becomes what lies inside.
  virtual void PaintFrame(gx::TRect& rect);
  // The image, the text or its mask dots, and the caret after them.
  virtual void PaintContent(gx::TRect rect);

  void FontChanged() override;
  void Paint() override;
  // Besides the typing, focus and input-method messages: WM_PASTE appends
  // the clipboard's text by the typing rules (ApplyPastedText; nothing while
  // editing is not allowed), WM_COPY puts the whole text on the clipboard,
  // WM_CUT does that and leaves the empty value ("" or, with Numeral, "0")
  // while editing is allowed. A masked edit copies and cuts nothing: its
  // text does not leave it.
  void WndProc(gx::TMessage& message) override;
  // The platform's cut, copy and paste keys (QKeySequence::Cut, Copy,
  // Paste) as WM_CUT, WM_COPY and WM_PASTE.
  bool KeyCommand(const QKeyEvent& event) override;
  // Those keys belong to the edit while it has the focus, before any
  // shortcut of the window.
  bool event(QEvent* event) override;
  void Loaded() override;
  // Line mode: a drag extends the selection.
  void mouseMoveEvent(QMouseEvent* event) override;
  // Line mode shows createStandardContextMenu; append mode leaves the event
  // to the parent, as before.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  friend class gx::TGXEditPrivate;
  const std::unique_ptr<gx::TGXEditPrivate> d;
};
