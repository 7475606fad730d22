#pragma once
// A dot-matrix text display driven by the built-in 5 x 7 dot font.
#include "controls/GXCellRow.h"
#include "controls/GXCustom.h"
#include "platform/Controls.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The character of cell `cell` (0-based, cell < N): the caption filled on
// the left with DigitChar when DigitCount exceeds its length.
char DotCellChar(std::string_view caption, int digitCount, char digitChar, std::int64_t cell);

class TGXDotLabel : public TGraphicControl {
  Q_OBJECT
  Q_CLASSINFO("Default.Visible", "True")
  Q_CLASSINFO("Default.ParentColor", "True")
  Q_CLASSINFO("Default.ParentShowHint", "True")
  Q_PROPERTY(TGXDot* Dot READ Dot WRITE SetDot)
  Q_PROPERTY(TGXGradient* Color READ Color WRITE SetColor)
  Q_PROPERTY(TGXStyleBasic* Style READ Style WRITE SetStyle)
  Q_PROPERTY(TGXBorderBevel* Bevel READ Bevel WRITE SetBevel)
  Q_PROPERTY(TGXOutline* Outline READ Outline WRITE SetOutline)
  Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  Q_PROPERTY(TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
  Q_PROPERTY(TNotifyEvent OnMouseEnter READ OnMouseEnter WRITE SetOnMouseEnter)
  Q_PROPERTY(TNotifyEvent OnMouseLeave READ OnMouseLeave WRITE SetOnMouseLeave)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
  Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
  Q_PROPERTY(TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
  Q_PROPERTY(TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)
  // Qt code's view of Caption: a QString, not stored (Caption is), with
  // captionChanged as its notification.
  Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged STORED false)
  // Qt code's names of Dot.DigitCount, Dot.Color and Dot.BackGroundColor,
  // not stored either; a QColor is the colour it names.
  Q_PROPERTY(int digitCount READ digitCount WRITE setDigitCount NOTIFY digitCountChanged
                 STORED false)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged STORED false)
  Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY
                 backgroundColorChanged STORED false)
 public:
  explicit TGXDotLabel(QWidget* parent = nullptr);
  ~TGXDotLabel() override;

  TGXDot* Dot();
  void SetDot(const TGXDot* v);
  TGXGradient* Color();
  void SetColor(const TGXGradient* v);
  TGXStyleBasic* Style();
  void SetStyle(const TGXStyleBasic* v);
  TGXBorderBevel* Bevel();
  void SetBevel(const TGXBorderBevel* v);
  TGXOutline* Outline();
  void SetOutline(const TGXOutline* v);

  const std::string& Caption() const { return FCaption; }
  // A changed caption is stored, repainted and reported through OnChange.
  void SetCaption(const std::string& v);
  QString caption() const { return QString::fromStdString(FCaption); }
  int digitCount() const { return Look().DigitCount(); }
  QColor color() const { return ToQColor(Look().Color()); }
  QColor backgroundColor() const { return ToQColor(Look().BackGroundColor()); }

 public Q_SLOTS:
  void setCaption(const QString& v) { SetCaption(v.toStdString()); }
  void setDigitCount(int v) { Dot()->SetDigitCount(v); }
  void setColor(const QColor& c) { Dot()->SetColor(ToTColor(c)); }
  void setBackgroundColor(const QColor& c) { Dot()->SetBackGroundColor(ToTColor(c)); }

 public:
  bool Transparent() const { return !(ControlStyle() & csOpaque); }
  void SetTransparent(bool v);

  // The row with its margins and frame; the row does not shrink.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& v) { FOnChange = v; }
  const TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(const TNotifyEvent& v) { FOnMouseEnter = v; }
  const TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
  void SetOnMouseLeave(const TNotifyEvent& v) { FOnMouseLeave = v; }

  void StyleChanged(TObject* Sender);

  virtual void PaintContent(TRect rect);
  virtual void PaintFrame(TRect& rect);

 Q_SIGNALS:
  // Caption changed, by any route (OnChange fires after it).
  void captionChanged(const QString& caption);
  void digitCountChanged(int digitCount);
  void colorChanged(const QColor& color);
  void backgroundColorChanged(const QColor& color);

 protected:
  void Paint() override;
  void WndProc(TMessage& message) override;

 private:
  // The dot parameters as the Qt-style getters read them (made on first use).
  const TGXDot& Look() const { return *const_cast<TGXDotLabel*>(this)->Dot(); }
  // What Qt code was last told of them, to tell it of changes made by any
  // route.
  struct TToldLook {
    int DigitCount;
    TColor On, Off;
  };
  TToldLook FToldLook{TGXDot::kDefaultDigitCount, TGXDot::kDefaultColor,
                      TGXDot::kDefaultBackGroundColor};
  void TellLook();
  TNotifyEvent Changed() {
    return [this](TObject* sender) { StyleChanged(sender); };
  }
  void CaptionChanged();

  TGXDot* FDot = nullptr;
  TGXGradient* FColor = nullptr;
  TGXOutline* FOutline = nullptr;
  TGXStyleBasic* FStyle = nullptr;
  TGXBorderBevel* FBevel = nullptr;
  std::string FCaption;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnMouseEnter;
  TNotifyEvent FOnMouseLeave;
};
