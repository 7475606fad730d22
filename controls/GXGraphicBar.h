#pragma once
// A bar gauge: Value against Maximum as a filled bar, growing to the right
// or upwards, with a text chosen by View that sits freely in the track or
// follows the end of the bar, and an optional rounded look.
#include "controls/GXCustom.h"
#include "controls/GXTextLayout.h"
#include "platform/Controls.h"
#include "platform/StringList.h"

#include <QRegion>
#include <array>
#include <cstdint>
#include <string>

namespace GXBar {
Q_NAMESPACE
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

// The bar's arithmetic, apart from pixels.

// value / maximum x 100, divided and multiplied in extended precision and
// kept as a double, as every floating step of the bar is; 0 when maximum is
// 0.
double BarPercent(int value, int maximum);

// The track: the client rectangle shrunk by every ring of the frame band
// (outline, outer bevel, border, inner bevel, margin), in 64 bits.
TRect64 BarTrack(const TRect64& client, const TGXOutline& outline, const TGXBorderBevel& bevel,
                 int margin);

// Filled length in pixels of a track `track` long. The exact length is
// (track / 100) x percent, worked out in extended precision and kept as a
// double; ties go to even. A horizontal bar adds 0.5 first, in extended
// precision too, and a vertical one does not: stored forms were laid out
// with both.
I64 BarLength(I64 track, double percent, bool vertical);

// The filled part and the unfilled rest of the track for a filled length.
struct TBarParts {
  TRect64 Filled;
  TRect64 Rest;
};
TBarParts SplitTrack(const TRect64& track, I64 length, bool vertical);

// The four pixels that round the end of the filled part with the rounded look.
std::array<TPoint64, 4> BarEndCorners(const TRect64& track, I64 length, bool vertical);

// "%0.2f" of a percentage with the given decimal separator; a value exactly
// halfway between two hundredths rounds away from zero (0.125 gives "0.13"),
// as people round.
std::string FormatPercent(double percent, const std::string& decimalPoint);

// The lines a view mode shows: none, one, or a copy of the user's lines.
TStrings ViewLines(TGXGraphicBarStyle view, int value, int maximum, double percent,
                   const std::string& decimalPoint, const TStrings& user);

struct TBarTextBlock {
  TRect64 Block;
  TAlignment Ae = taCenter;
  TTextLayout Le = tlCenter;
};
// The text block in the track: following the end of the bar when docked
// (inside the filled part when strictly shorter than it, after its end
// otherwise), and placed by the style in the other direction and when free.
TBarTextBlock PlaceBarText(const TRect64& track, I64 blockW, I64 blockL, TGXRotation rotation,
                           const TPlacement& style, I64 length, bool vertical, bool dock);

// The window of the rounded look: the client rectangle without its four
// corner pixels.
QRegion RoundedBarRegion(int width, int height);

class TGXGraphicBar : public TCustomControl {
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
  Q_PROPERTY(TGXGradient* Bar READ Bar WRITE SetBar)
  Q_PROPERTY(TStrings Text READ TextLines WRITE SetTextLines NOTIFY linesChanged)
  Q_PROPERTY(TGXStyle* Style READ Style WRITE SetStyle)
  Q_PROPERTY(TGXShadow* Shadow READ Shadow WRITE SetShadow)
  Q_PROPERTY(TGXBorderBevel* Bevel READ Bevel WRITE SetBevel)
  Q_PROPERTY(TGXOutline* Outline READ Outline WRITE SetOutline)
  Q_PROPERTY(std::string Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(int Value READ Value WRITE SetValue NOTIFY valueChanged)
  Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
  Q_PROPERTY(int Maximum READ Maximum WRITE SetMaximum NOTIFY maximumChanged)
  Q_PROPERTY(GXBar::TGXGraphicBarStyle View READ View WRITE SetView)
  Q_PROPERTY(bool DockText READ DockText WRITE SetDockText)
  Q_PROPERTY(bool Vertical READ Vertical WRITE SetVertical)
  Q_PROPERTY(int BarOutline READ BarOutline WRITE SetBarOutline)
  Q_PROPERTY(bool StyleMaker READ StyleMaker WRITE SetStyleMaker)
  Q_PROPERTY(bool BarOutlineEnabled READ BarOutlineEnabled WRITE SetBarOutlineEnabled)
  Q_PROPERTY(TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
  Q_PROPERTY(TNotifyEvent OnMouseEnter READ OnMouseEnter WRITE SetOnMouseEnter)
  Q_PROPERTY(TNotifyEvent OnMouseLeave READ OnMouseLeave WRITE SetOnMouseLeave)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int Color READ Color WRITE SetColor)
  Q_PROPERTY(Plat::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TComponentName Action READ Action WRITE SetAction)
  Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(Plat::TAnchors Anchors READ Anchors WRITE SetAnchors)
  Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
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
  // Qt code's names of Value, Maximum and Vertical, not stored either.
  Q_PROPERTY(int value READ Value WRITE setValue NOTIFY valueChanged STORED false)
  Q_PROPERTY(int maximum READ Maximum WRITE setMaximum NOTIFY maximumChanged STORED false)
  Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation NOTIFY
                 orientationChanged STORED false)
 public:
  explicit TGXGraphicBar(QWidget* parent = nullptr);
  ~TGXGraphicBar() override;

  TGXGradient* Bar();
  void SetBar(const TGXGradient* v);
  TStringList* Text();
  void SetText(const TStringList* v);
  TGXStyle* Style();
  void SetStyle(const TGXStyle* v);
  TGXShadow* Shadow();
  void SetShadow(const TGXShadow* v);
  TGXBorderBevel* Bevel();
  void SetBevel(const TGXBorderBevel* v);
  TGXOutline* Outline();
  void SetOutline(const TGXOutline* v);

  // Line 0 of Text, or the empty string; writing replaces line 0 or adds
  // it as the only line (the list's change repaints).
  std::string Caption();
  void SetCaption(const std::string& v);
  QString caption() const {
    return FText && FText->Count() > 0 ? QString::fromStdString((*FText)[0]) : QString();
  }
  Qt::Orientation orientation() const { return FVertical ? Qt::Vertical : Qt::Horizontal; }

 public Q_SLOTS:
  void setCaption(const QString& v) { SetCaption(v.toStdString()); }
  void setValue(int v) { SetValue(v); }
  void setMaximum(int v) { SetMaximum(v); }
  void setOrientation(Qt::Orientation o) { SetVertical(o == Qt::Vertical); }

 public:

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  int Value() const { return FValue; }
  // Clamps to Maximum and fires OnChange, also when the clamped value is
  // the one already held; a negative value is ignored.
  void SetValue(int v);
  int Margin() const { return FMargin; }
  void SetMargin(int v);
  int Maximum() const { return FMaximum; }
  // Lowers Value when it lies above; fires no OnChange.
  void SetMaximum(int v);
  double Percent() const { return FPercent; }
  // The lines the view shows now, one text with line feeds between them.
  std::string ViewText();
  TGXGraphicBarStyle View() const { return FView; }
  void SetView(TGXGraphicBarStyle v);
  bool DockText() const { return FDockText; }
  void SetDockText(bool v);
  bool Vertical() const { return FVertical; }
  void SetVertical(bool v);
  TColor BarOutline() const { return FBarOutline; }
  // Repaints only while the ring is drawn.
  void SetBarOutline(TColor v);
  bool StyleMaker() const { return FStyleMaker; }
  void SetStyleMaker(bool v);
  bool BarOutlineEnabled() const { return FBarOutlineEnabled; }
  void SetBarOutlineEnabled(bool v);
  TColor Color() const { return FColor; }
  void SetColor(TColor v);

  // The filled length the last frame painting worked out.
  I64 BarLength() const { return FBarLength; }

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
  // Line 0 of Text changed.
  void captionChanged(const QString& caption);
  // Any line of Text changed.
  void linesChanged();
  // Value changed, by any route (OnChange fires after it when it does).
  void valueChanged(int value);
  void maximumChanged(int maximum);
  void orientationChanged(Qt::Orientation orientation);

 protected:
  void FontChanged() override;
  void Paint() override;
  void WndProc(TMessage& message) override;
  void Loaded() override;

 private:
  TNotifyEvent Changed() {
    return [this](TObject* sender) { StyleChanged(sender); };
  }
  // Tells Qt and assistive technology what changed in Text since last time.
  void TextChanged();
  TStrings FNotifiedLines;
  TStrings TextLines() { return Text()->Strings(); }
  void SetTextLines(const TStrings& lines) { Text()->SetStrings(lines); }
  void TakeValue(int v);
  void UpdateRegion();

  TGXStyle* FStyle = nullptr;
  TGXGradient* FBar = nullptr;
  TStringList* FText = nullptr;
  TGXShadow* FShadow = nullptr;
  TGXOutline* FOutline = nullptr;
  TGXBorderBevel* FBevel = nullptr;
  int FValue = 0;
  int FMargin = 1;
  int FMaximum = 100;
  bool FVertical = false;
  bool FDockText = false;
  TColor FBarOutline = clBlack;
  bool FStyleMaker = false;
  TGXGraphicBarStyle FView = GXBS_ALL_AVERAGE;
  bool FBarOutlineEnabled = true;
  double FPercent = 0;
  I64 FBarLength = 0;
  TColor FColor = clWindow;
  // A stored form's Value, applied once its Maximum is in.
  int FLoadedValue = -1;
  // How deep the bar is inside its own OnChange.
  int FInChange = 0;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnMouseEnter;
  TNotifyEvent FOnMouseLeave;
};
