// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The control's font: TFont fields kept in step with the widget's font()
// and ParentFont.
#include "Controls.h"

#include "Controls_p.h"

#include <QEvent>
#include <QFont>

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

void TControlPrivate::TakeWidgetFont() {
  const TFont* parentFont = nullptr;
  if (FParentFont && q->parentWidget())
    parentFont = q->parentWidget()->property("Font").value<TFont*>();
  const bool recolour = parentFont && parentFont != &FFont && parentFont->Color() != FFont.Color();
  if (FFont.HoldsQFont(q->font()) && !recolour) return;
  const TFlagScope taking(FTakingFont);
  FFont.SetQFont(q->font());
  if (recolour) FFont.SetColor(parentFont->Color());
}

void TControlPrivate::ApplyOwnFont() {
  // What the fields say is the control's own; what they cannot say (the
  // hinting, say) Qt still inherits.
  constexpr auto kFace = QFont::FamilyResolved | QFont::FamiliesResolved | QFont::SizeResolved |
                         QFont::WeightResolved | QFont::StyleResolved | QFont::UnderlineResolved |
                         QFont::StrikeOutResolved;
  QFont own = FFont.ToQFont();
  own.setResolveMask(own.resolveMask() | kFace);
  {
    const TFlagScope taking(FTakingFont);
    q->setFont(own);
  }
  TakeWidgetFont();
}

TFont* TControl::Font() {
  d->TakeWidgetFont();
  return &d->FFont;
}

const TFont* TControl::Font() const {
  d->TakeWidgetFont();
  return &d->FFont;
}

void TControl::SetParentFont(bool v) {
  if (v == d->FParentFont) return;
  if (!v) {
    // The font shown now stays, as the control's own.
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
