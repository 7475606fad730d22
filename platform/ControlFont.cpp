// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The control's font: TFont fields kept in step with the widget's font()
// and ParentFont.
#include "Controls.h"

#include "Controls_p.h"

#include <QEvent>
#include <QFont>
#include <QMetaProperty>

namespace gx {

namespace {

// Sets a flag for a scope.
struct TFlagScope {
  explicit TFlagScope(bool& flag) : Flag(flag) { Flag = true; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;
  ~TFlagScope() { Flag = false; }
  bool& Flag;
};

}  // namespace

TFont& TControlPrivate::Font() {
  if (!FFont) {
    FFont = std::make_unique<TFont>();
    FFont->OnChange = [this](TObject*) {
      if (FTakingFont) return;
      FParentFont = false;
      ApplyOwnFont();
      q->FontChanged();
    };
  }
  return *FFont;
}

namespace {

// The font object a parent widget shows as its Font property, if any: the
// property's index is looked up once per class (by name, a search of the
// class's properties), as every paint of a control asks again.
const TFont* ParentFontOf(const QWidget* parent) {
  thread_local const QMetaObject* lastClass = nullptr;
  thread_local int lastIndex = -1;
  const QMetaObject* mo = parent->metaObject();
  if (mo != lastClass) {
    lastClass = mo;
    lastIndex = mo->indexOfProperty("Font");
  }
  if (lastIndex < 0) {
    // A dynamic property is read by name; most parents have none at all,
    // and QObject::property would search the class's properties first.
    if (parent->dynamicPropertyNames().isEmpty()) return nullptr;
    return parent->property("Font").value<TFont*>();
  }
  return mo->property(lastIndex).read(parent).value<TFont*>();
}

}  // namespace

void TControlPrivate::TakeWidgetFont() {
  // Without a font object there is nothing to keep in step: the first use
  // makes one and takes the widget's font then.
  if (!FFont) return;
  const TFont* parentFont = nullptr;
  if (FParentFont && q->parentWidget()) parentFont = ParentFontOf(q->parentWidget());
  TFont& font = *FFont;
  const bool recolour = parentFont && parentFont != &font && parentFont->Color() != font.Color();
  if (font.HoldsQFont(q->font()) && !recolour) return;
  const TFlagScope taking(FTakingFont);
  font.SetQFont(q->font());
  if (recolour) font.SetColor(parentFont->Color());
}

void TControlPrivate::ApplyOwnFont() {
  // What the fields say is the control's own; what they cannot say (the
  // hinting, say) Qt still inherits.
  constexpr auto kFace = QFont::FamilyResolved | QFont::FamiliesResolved | QFont::SizeResolved |
                         QFont::WeightResolved | QFont::StyleResolved | QFont::UnderlineResolved |
                         QFont::StrikeOutResolved;
  QFont own = Font().ToQFont();
  own.setResolveMask(own.resolveMask() | kFace);
  {
    const TFlagScope taking(FTakingFont);
    q->setFont(own);
  }
  TakeWidgetFont();
}

const TFont& TControl::PaintFont() {
  if (d->FFont || !d->FPaintFont) return *Font();
  // What Font() would make now: the widget's font, in a parent's font
  // colour while ParentFont is set, else in a new font's.
  TFont& shown = *d->FPaintFont;
  static const TColor kNewColour = TFont().Color();
  TColor colour = kNewColour;
  if (d->FParentFont && parentWidget())
    if (const TFont* parentFont = ParentFontOf(parentWidget())) colour = parentFont->Color();
  shown.OnChange = nullptr;
  if (!shown.HoldsQFont(font())) {
    // Taken afresh, as by a new font object.
    static const TFont* const fresh = new TFont;
    shown.Assign(fresh);
    shown.SetQFont(font());
  }
  shown.SetColor(colour);
  return shown;
}

TFont* TControl::Font() {
  d->Font();
  d->TakeWidgetFont();
  return d->FFont.get();
}

const TFont* TControl::Font() const {
  d->Font();
  d->TakeWidgetFont();
  return d->FFont.get();
}

void TControl::SetParentFont(bool v) {
  if (v == d->FParentFont) return;
  if (!v) {
    // The font shown now stays, as the control's own.
    d->Font();
    d->TakeWidgetFont();
    d->FParentFont = false;
    d->ApplyOwnFont();
    return;
  }
  d->FParentFont = true;
  {
    const TFlagScope taking(d->FTakingFont);
    setFont(QFont());
  }
  d->TakeWidgetFont();
  FontChanged();
}

void TControl::changeEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::FontChange:
      if (!d->FTakingFont) {
        // QWidget::setFont makes the font the control's own, as setting
        // Font does; setFont(QFont()) gives it back to the parent.
        d->FParentFont = !testAttribute(Qt::WA_SetFont);
        FontChanged();
      }
      break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange: Invalidate(); break;
    default: break;
  }
  QWidget::changeEvent(e);
}
}  // namespace gx
