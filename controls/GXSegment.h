// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The seven-segment display.
#include <GXControls/gxcontrols_export.h>
#include "../platform/Controls.h"
#include "GXCustom.h"
#include "GXSegmentFontStyle.h"

#include <memory>
#include <string>

namespace gx {

class TGXSegmentPrivate;
}  // namespace gx

class GXCONTROLS_EXPORT TGXSegment : public gx::TGraphicControl {
  Q_OBJECT
  Q_CLASSINFO("Default.Visible", "True")
  Q_CLASSINFO("Default.ParentColor", "True")
  Q_CLASSINFO("Default.ParentShowHint", "True")
  Q_CLASSINFO("Default.Signs", "False")
  Q_CLASSINFO("Default.FitDigits", "False")
  Q_PROPERTY(gx::TGXGradient* Color READ Color WRITE SetColor)
  Q_PROPERTY(gx::TGXStyleBasic* Style READ Style WRITE SetStyle)
  Q_PROPERTY(gx::TGXBorderBevel* Bevel READ Bevel WRITE SetBevel)
  Q_PROPERTY(gx::TGXOutline* Outline READ Outline WRITE SetOutline)
  Q_PROPERTY(gx::TGXSegmentFontStyle* FontStyle READ FontStyle WRITE SetFontStyle)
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
  // After the designed properties; a stored caption waits for it (Loaded).
  Q_PROPERTY(bool Signs READ Signs WRITE SetSigns NOTIFY signsChanged DESIGNABLE false)
  Q_PROPERTY(
      bool FitDigits READ FitDigits WRITE SetFitDigits NOTIFY fitDigitsChanged DESIGNABLE false)
  // Qt code's view of Caption: a QString (stored forms hold Caption), with
  // captionChanged as its notification.
  Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
  // Qt code's names of FontStyle.DigitCount, FontOnColor and FontOffColor;
  // a QColor is the colour it names.
  Q_PROPERTY(int digitCount READ digitCount WRITE setDigitCount NOTIFY digitCountChanged)
  Q_PROPERTY(QColor onColor READ onColor WRITE setOnColor NOTIFY onColorChanged)
  Q_PROPERTY(QColor offColor READ offColor WRITE setOffColor NOTIFY offColorChanged)
  Q_PROPERTY(bool signs READ Signs WRITE setSigns NOTIFY signsChanged)
  Q_PROPERTY(bool fitDigits READ FitDigits WRITE setFitDigits NOTIFY fitDigitsChanged)
 public:
  explicit TGXSegment(QWidget* parent = nullptr);
  ~TGXSegment() override;

  gx::TGXGradient* Color();
  void SetColor(const gx::TGXGradient* v);
  gx::TGXStyleBasic* Style();
  void SetStyle(const gx::TGXStyleBasic* v);
  gx::TGXBorderBevel* Bevel();
  void SetBevel(const gx::TGXBorderBevel* v);
  gx::TGXOutline* Outline();
  void SetOutline(const gx::TGXOutline* v);
  // Creating the font style loads its template and may throw EResNotFound;
  // the display then stays without one and tries again on the next read.
  gx::TGXSegmentFontStyle* FontStyle();
  void SetFontStyle(const gx::TGXSegmentFontStyle* v);

  // Off (the default), a caption holds digits only. On, it may also hold
  // "-" (the middle segment alone), " " (a blank cell), "." (a decimal
  // point at the foot of the gap after the character before it, which is
  // no cell and which DigitCount does not count) and ":" (two dots in a
  // narrow cell), drawn in FontOnColor. Switched off, a caption holding any
  // of them is emptied, as a caption change.
  bool Signs() const;
  void SetSigns(bool v);
  // Off (the default), FontStyle.FontSize is what it was set to. On, the
  // display sets it itself to the largest size at which max(DigitCount, the
  // caption's cells) fit inside the frame and margins, again on every
  // resize and every change of what decides it.
  bool FitDigits() const;
  void SetFitDigits(bool v);
  const std::string& Caption() const;
  // Digits, and with Signs the four signs: a value with any other character
  // is refused whole, changes nothing and emits overflow(). A change is
  // stored, repainted and reported through OnChange. While a stored form is
  // read each value waits for the form's other values (Loaded) and is then
  // taken or refused in turn, so Signs may come before or after it.
  void SetCaption(const std::string& v);
  QString caption() const;
  int digitCount() const;
  QColor onColor() const;
  QColor offColor() const;

 public Q_SLOTS:
  void setCaption(const QString& v) { SetCaption(v.toStdString()); }
  void setDigitCount(int v) { FontStyle()->SetDigitCount(v); }
  void setOnColor(const QColor& c) { FontStyle()->SetFontOnColor(gx::ToTColor(c)); }
  void setOffColor(const QColor& c) { FontStyle()->SetFontOffColor(gx::ToTColor(c)); }
  void setSigns(bool v) { SetSigns(v); }
  void setFitDigits(bool v) { SetFitDigits(v); }
  // As a QLCDNumber's: the number as a caption (a negative one needs
  // Signs), a double shown with its point and sign while Signs is on and
  // refused otherwise, a text as setCaption. What is refused changes
  // nothing and emits overflow().
  void display(int n) { SetCaption(std::to_string(n)); }
  void display(double v);
  void display(const QString& s) { setCaption(s); }

 public:
  bool Transparent() const { return !(ControlStyle() & gx::csOpaque); }
  void SetTransparent(bool v);

  // The row with its margins and frame; the row does not shrink.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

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
  void onColorChanged(const QColor& color);
  void offColorChanged(const QColor& color);
  void signsChanged(bool signs);
  void fitDigitsChanged(bool fitDigits);
  // A caption was refused, from code, typing or a stored form; the display
  // kept what it showed.
  void overflow();

 protected:
  // Composes frame and cells off screen and copies them in one block
  // transfer.
  void Paint() override;
  // Draws the frame and background and shrinks Rect to the inside.
  virtual void PaintFrame(gx::TCanvas& canvas, gx::TRect& Rect);
  // Draws the cells; writes their Left and Top into Rect, whose size plays
  // no part.
  virtual void PaintContent(gx::TCanvas& canvas, gx::TRect& Rect);
  // A style object changed: repaints, fits the digits again and tells Qt
  // code of the font style's new values.
  virtual void StyleChanged(gx::TObject* Sender);
  // WM_CHAR appends a digit, or with Signs a sign, and swallows anything
  // else.
  void WndProc(gx::TMessage& message) override;
  void Loaded() override;
  // A new palette shows system colours of the font style anew.
  void changeEvent(QEvent* event) override;

 private:
  friend class gx::TGXSegmentPrivate;
  const std::unique_ptr<gx::TGXSegmentPrivate> d;
};
