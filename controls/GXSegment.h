// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The seven-segment display: the font style that keeps twelve
// ready-coloured glyphs (from the templates GXSegmentFont shares), and the
// display control.
#include <GXControls/gxcontrols_export.h>
#include "GXCustom.h"
#include "GXSegmentFont.h"
#include "../platform/Bitmap.h"
#include "../platform/Controls.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// How one template column of a cell shows on the canvas.
enum class TColumnShow : std::uint8_t { Clear, Mixed, Solid };

class GXCONTROLS_EXPORT TGXSegmentFontStyle : public TPersistent, public TGXStyleNotifier {
  Q_OBJECT
  Q_PROPERTY(gx::GXSeg::TGXSEGFONT Font READ Font WRITE SetFont)
  Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
  Q_PROPERTY(int FontSpace READ FontSpace WRITE SetFontSpace)
  Q_PROPERTY(int DigitCount READ DigitCount WRITE SetDigitCount)
  Q_PROPERTY(int FontOnColor READ FontOnColor WRITE SetFontOnColor)
  Q_PROPERTY(int FontOffColor READ FontOffColor WRITE SetFontOffColor)
 public:
  // Takes a reference to the glyph source and builds the glyphs. When the
  // template cannot be loaded it throws, holding no reference.
  TGXSegmentFontStyle();
  ~TGXSegmentFontStyle() override;

  // Each style selects its own template. Another template rebuilds the
  // glyphs from it before anything changes, so a template that fails to
  // load leaves the style as it was; a value naming no template is ignored.
  TGXSEGFONT Font() const { return FFont; }
  void SetFont(TGXSEGFONT v);
  int FontSize() const { return FFontSize; }
  void SetFontSize(int v) { if (Change(FFontSize, v)) Report(this); }
  int FontSpace() const { return FFontSpace; }
  void SetFontSpace(int v) { if (Change(FFontSpace, v)) Report(this); }
  static constexpr int kDefaultDigitCount = 0;
  static constexpr TColor kDefaultOnColor = clBlack, kDefaultOffColor = clGray;
  int DigitCount() const { return FDigitCount; }
  void SetDigitCount(int v) { if (Change(FDigitCount, v)) Report(this); }
  TColor FontOnColor() const { return FFontOnColor; }
  void SetFontOnColor(TColorArg v);
  TColor FontOffColor() const { return FFontOffColor; }
  void SetFontOffColor(TColorArg v);

  // Copies the six published values and rebuilds the glyphs; reports
  // nothing. Any other source throws EConvertError.
  void Assign(const TPersistent* Source) override;

  // Rewrites the segment pixels of the twelve glyphs from the template and
  // the two colours, in one pass over the template. Colours are written from
  // their raw low three bytes: a system colour is not resolved.
  void ColorGlyphs();
  // Draws the cell of `Ch` with its top-left corner at (X, Y), 5 x FontSize
  // by unit height x FontSize pixels: lit segments in FontOnColor, unlit
  // ones in FontOffColor, the canvas showing between them. A FontSize of 0
  // or less draws nothing.
  void DrawChar(TCanvas& Canvas, char Ch, int X, int Y) const;
  // How each template column shows in a cell whose top is at `Top` on a
  // canvas `CanvasHeight` pixels high: over the rows of the cell on the
  // canvas, see-through in all, drawn in all, or some of each. Empty when
  // the cell is empty or misses the canvas.
  // The answer is kept until it is asked for another cell or font.
  const std::vector<TColumnShow>& ColumnShows(std::int64_t Top, int CanvasHeight) const;
  // DrawChar for glyph `Glyph` (0 to kSegmentGlyphs - 1) itself.
  void DrawGlyph(TCanvas& Canvas, int Glyph, int X, int Y) const;
  // Glyph k: 0 to 9 the digits, 10 the blank glyph, 11 the minus sign.
  const TBitmap& Glyph(int k) const { return *FGlyphs.at(static_cast<std::size_t>(k)); }

 private:
  // One reference to the glyph source, held for the style's whole life and
  // given back however the style ends, a failed construction included.
  class TSourceRef {
   public:
    TSourceRef() : FSource(AcquireSegmentFont()) {}
    TSourceRef(const TSourceRef&) = delete;
    TSourceRef& operator=(const TSourceRef&) = delete;
    ~TSourceRef() { ReleaseSegmentFont(); }
    TGXSegmentFont* operator->() const { return FSource; }

   private:
    TGXSegmentFont* FSource;
  };
  using TGlyphs = std::array<std::unique_ptr<TBitmap>, kSegmentGlyphs>;
  // A stretch of one row of a scaled cell that changes the canvas: where
  // the mask is black the cell's pixel is the glyph's (Copy); elsewhere in
  // the stretch the masked transfer's rule applies. Between stretches the
  // mask and the glyph are both white, which leaves an opaque pixel as it
  // is.
  struct TCellRun {
    int Row = 0;
    int X0 = 0, X1 = 0;
    bool Copy = false;
  };
  using TCellRuns = std::vector<TCellRun>;
  // The mask and the glyphs drawn so far, scaled to one cell size in 32 bits,
  // with each glyph's stretches: a cell is then one unscaled pass without
  // per-pixel sampling, over the pixels it changes.
  struct TScaledCells {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::unique_ptr<TBitmap> Mask;
    TGlyphs Glyphs;
    std::array<TCellRuns, kSegmentGlyphs> Runs;
  };
  // The stretches of a scaled glyph over its scaled mask.
  static TCellRuns CellRuns(const TBitmap& mask, const TBitmap& glyph);
  // Draws scaled glyph `k` at (X, Y) on a canvas over an opaque 32-bit
  // image, stretch by stretch.
  void DrawScaledRuns(TCanvas& Canvas, std::size_t k, int X, int Y) const;

  // New glyphs of one template in two colours, built aside: the style only
  // takes them once they are complete.
  TGlyphs BuildGlyphs(TGXSEGFONT font, TColor on, TColor off) const;
  void CommitGlyphs(TGlyphs& glyphs) noexcept;

  TSourceRef FSegmentFont;
  TGlyphs FGlyphs;
  mutable TScaledCells FScaled;
  struct TColumnShowsKey {
    TGXSEGFONT Font = GXF_21x40;
    int FontSize = 0;
    std::int64_t Top = 0;
    int CanvasHeight = -1;
    friend bool operator==(const TColumnShowsKey&, const TColumnShowsKey&) = default;
  };
  mutable TColumnShowsKey FColumnShowsKey;
  mutable std::vector<TColumnShow> FColumnShows;
  int FFontSize = 3;
  int FFontSpace = 2;
  int FDigitCount = kDefaultDigitCount;
  TColor FFontOnColor = kDefaultOnColor;
  TColor FFontOffColor = kDefaultOffColor;
  TGXSEGFONT FFont = GXF_21x40;
};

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
  Q_PROPERTY(bool FitDigits READ FitDigits WRITE SetFitDigits NOTIFY fitDigitsChanged
                 DESIGNABLE false)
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
  bool Signs() const { return FSigns; }
  void SetSigns(bool v);
  // Off (the default), FontStyle.FontSize is what it was set to. On, the
  // display sets it itself to the largest size at which max(DigitCount, the
  // caption's cells) fit inside the frame and margins, again on every
  // resize and every change of what decides it.
  bool FitDigits() const { return FFitDigits; }
  void SetFitDigits(bool v);
  const std::string& Caption() const { return FCaption; }
  // Digits, and with Signs the four signs: a value with any other character
  // is refused whole. A change is stored, repainted and reported through
  // OnChange. While a stored form is read the value waits for the form's
  // other values (Loaded), so Signs may come before or after it.
  void SetCaption(const std::string& v);
  QString caption() const { return QString::fromStdString(FCaption); }
  int digitCount() const { return Look().DigitCount(); }
  QColor onColor() const { return gx::ToQColor(Look().FontOnColor()); }
  QColor offColor() const { return gx::ToQColor(Look().FontOffColor()); }

 public Q_SLOTS:
  void setCaption(const QString& v) { SetCaption(v.toStdString()); }
  void setDigitCount(int v) { FontStyle()->SetDigitCount(v); }
  void setOnColor(const QColor& c) { FontStyle()->SetFontOnColor(gx::ToTColor(c)); }
  void setOffColor(const QColor& c) { FontStyle()->SetFontOffColor(gx::ToTColor(c)); }
  void setSigns(bool v) { SetSigns(v); }
  void setFitDigits(bool v) { SetFitDigits(v); }

 public:
  bool Transparent() const { return !(ControlStyle() & gx::csOpaque); }
  void SetTransparent(bool v);

  // The row with its margins and frame; the row does not shrink.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  const gx::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const gx::TNotifyEvent& v) { FOnChange = v; }
  const gx::TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(const gx::TNotifyEvent& v) { FOnMouseEnter = v; }
  const gx::TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
  void SetOnMouseLeave(const gx::TNotifyEvent& v) { FOnMouseLeave = v; }

  void StyleChanged(gx::TObject* Sender);

  // Draws the cells; writes their Left and Top into Rect, whose size plays
  // no part.
  virtual void PaintContent(gx::TCanvas& Canvas, gx::TRect& Rect);
  // Draws the frame and background and shrinks Rect to the inside.
  virtual void PaintFrame(gx::TCanvas& Canvas, gx::TRect& Rect);

 Q_SIGNALS:
  // Caption changed, by any route (OnChange fires after it).
  void captionChanged(const QString& caption);
  void digitCountChanged(int digitCount);
  void onColorChanged(const QColor& color);
  void offColorChanged(const QColor& color);
  void signsChanged(bool signs);
  void fitDigitsChanged(bool fitDigits);

 protected:
  // Composes frame and cells in FBuffer and copies it in one block transfer.
  void Paint() override;
  // WM_CHAR appends a digit, or with Signs a sign, and swallows anything
  // else.
  void WndProc(gx::TMessage& message) override;
  void Loaded() override;

 private:
  // The font style as the Qt-style getters read it (made on first use).
  const gx::TGXSegmentFontStyle& Look() const { return *const_cast<TGXSegment*>(this)->FontStyle(); }
  // What Qt code was last told of the font style, to tell it of changes
  // made by any route.
  struct TAnnouncedLook {
    int DigitCount;
    gx::TColor On, Off;
  };
  TAnnouncedLook FAnnouncedLook{gx::TGXSegmentFontStyle::kDefaultDigitCount,
                      gx::TGXSegmentFontStyle::kDefaultOnColor, gx::TGXSegmentFontStyle::kDefaultOffColor};
  void TellLook();
  gx::TNotifyEvent StyleChangeHandler() {
    return [this](gx::TObject* sender) { StyleChanged(sender); };
  }
  void CaptionChanged();
  // Draws the row of a caption with signs.
  void PaintSigns(gx::TCanvas& Canvas, gx::TRect& Rect);
  QSize RowHint(std::optional<int> fontSize) const;
  void ApplyFit();

  std::unique_ptr<gx::TBitmap> FBuffer;
  gx::TOwned<gx::TGXGradient> FColor{StyleChangeHandler(), gx::SolidGradient(gx::clBtnFace)};
  gx::TOwned<gx::TGXOutline> FOutline{StyleChangeHandler()};
  gx::TOwned<gx::TGXStyleBasic> FStyle{StyleChangeHandler()};
  gx::TOwned<gx::TGXBorderBevel> FBevel{StyleChangeHandler()};
  gx::TOwned<gx::TGXSegmentFontStyle> FFontStyle{StyleChangeHandler()};
  std::string FCaption;
  bool FSigns = false;
  bool FFitDigits = false;
  // A stored form's caption, taken once its other values are in.
  std::optional<std::string> FLoadedCaption;
  gx::TNotifyEvent FOnChange;
  gx::TNotifyEvent FOnMouseEnter;
  gx::TNotifyEvent FOnMouseLeave;
};
