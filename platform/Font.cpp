// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Font.h"

#include <QHash>

#include "Font_p.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace gx {

namespace {

constexpr std::pair<std::string_view, int> kCharsets[] = {
    {"ANSI_CHARSET", ANSI_CHARSET},
    {"DEFAULT_CHARSET", DEFAULT_CHARSET},
    {"HANGEUL_CHARSET", HANGEUL_CHARSET},
};

QString ToQString(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

std::optional<int> IdentToCharset(std::string_view ident) { return ValueOfName(kCharsets, ident); }

std::optional<std::string> CharsetToIdent(int charset) { return NameOfValue(kCharsets, charset); }

void TFont::SetCharset(int v) {
  if (v == FCharset) return;
  FCharset = v;
  Changed();
}
void TFont::SetColor(TColorArg v) {
  if (v == FColor) return;
  FColor = v;
  CallHandler(OnChange, this);  // the colour is not part of the typeface
}
void TFont::SetHeight(int v) {
  if (v == FHeight) return;
  FHeight = v;
  FieldChanged();
}
void TFont::SetName(const std::string& v) {
  if (v == FName) return;
  FName = v;
  FieldChanged();
}
void TFont::SetStyle(TFontStyles v) {
  if (v == FStyle) return;
  FStyle = v;
  FieldChanged();
}
int TFont::Size() const { return -MulDiv(FHeight, 72, 96); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, 96, 72)); }
void TFont::SetOrientation(int tenths) {
  if (tenths == FOrientation) return;
  FOrientation = tenths;
  Changed();
}

std::uint64_t TFont::TypefaceId() const {
  ToQFont();
  return FTypefaceId;
}

QFont TFont::FieldsFont() const {
  QFont f(ToQString(FName));
  // Qt refuses pixel sizes beyond its own limit; a stored height of two
  // billion pixels is drawn at the largest size Qt takes.
  constexpr int kMaxPixelSize = 0xFFFF;
  f.setPixelSize(static_cast<int>(
      std::clamp<long long>(std::llabs(static_cast<long long>(FHeight)), 1, kMaxPixelSize)));
  f.setBold(FStyle.testFlag(fsBold));
  f.setItalic(FStyle.testFlag(fsItalic));
  f.setUnderline(FStyle.testFlag(fsUnderline));
  f.setStrikeOut(FStyle.testFlag(fsStrikeOut));
  return f;
}

namespace {

// Whether two fonts are alike in all a TFont's fields say: typeface, size
// and style.
bool SameFace(const QFont& a, const QFont& b) {
  return a.families() == b.families() && a.pixelSize() == b.pixelSize() &&
         (a.pixelSize() > 0 || a.pointSizeF() == b.pointSizeF()) && a.bold() == b.bold() &&
         a.italic() == b.italic() && a.underline() == b.underline() &&
         a.strikeOut() == b.strikeOut();
}

}  // namespace

void TFont::SetQFont(const QFont& font) {
  if (HoldsQFont(font)) return;
  FTaken = font;
  if (!SameFace(FieldsFont(), font)) {
    FName = font.family().toStdString();
    // A font given in points has its height at 96 pixels per inch.
    const long pixels =
        font.pixelSize() > 0 ? font.pixelSize() : std::lround(font.pointSizeF() * 96 / 72);
    FHeight = -static_cast<int>(std::clamp(pixels, 1L, 0xFFFFL));
    TFontStyles style;
    style.setFlag(fsBold, font.bold());
    style.setFlag(fsItalic, font.italic());
    style.setFlag(fsUnderline, font.underline());
    style.setFlag(fsStrikeOut, font.strikeOut());
    FStyle = style;
  }
  Changed();
}

namespace {

// One number for all equal fonts, so that fonts of different controls share
// the texts shaped in them. Fonts in use are few; the table is never freed,
// its fonts outliving any application.
std::uint64_t InternedTypeface(const QFont& font) {
  static auto* const ids = new QHash<QFont, std::uint64_t>;
  const auto it = ids->constFind(font);
  if (it != ids->constEnd()) return *it;
  const std::uint64_t id = static_cast<std::uint64_t>(ids->size()) + 1;
  ids->insert(font, id);
  return id;
}

}  // namespace

const QFont& TFont::ToQFont() const {
  if (FQFontStale) {
    const QFont f = FTaken ? *FTaken : FieldsFont();
    if (FTypefaceId == 0 || !(f == FQFont)) {
      FTypefaceId = InternedTypeface(f);
      FQFont = f;
    }
    FQFontStale = false;
  }
  return FQFont;
}

bool TFont::SameAs(const TFont& other) const {
  return FCharset == other.FCharset && FHeight == other.FHeight && FName == other.FName &&
         FStyle == other.FStyle && FOrientation == other.FOrientation && FTaken == other.FTaken;
}

void TFont::Assign(const TPersistent* Source) {
  if (auto* src = qobject_cast<const TFont*>(Source)) {
    const TColor color = src->FColor;
    if (!SameAs(*src)) {
      FCharset = src->FCharset;
      FHeight = src->FHeight;
      FName = src->FName;
      FStyle = src->FStyle;
      FOrientation = src->FOrientation;
      FTaken = src->FTaken;
      FQFontStale = true;
    }
    FColor = color;
    CallHandler(OnChange, this);
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace gx
