// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// A text font as stored forms and the controls describe it: name, height,
// style, colour and charset, turned into the Qt font a canvas draws with.
#include <GXControls/gxplatform_export.h>
#include "Persistent.h"
#include "Types.h"

#include <QFont>
#include <cstdint>
#include <optional>
#include <string>

namespace gx {

inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int HANGEUL_CHARSET = 129;

class GXPLATFORM_EXPORT TFont : public TPersistent {
  Q_OBJECT
  Q_PROPERTY(int Charset READ Charset WRITE SetCharset)
  Q_PROPERTY(int Color READ Color WRITE SetColor)
  Q_PROPERTY(int Height READ Height WRITE SetHeight)
  Q_PROPERTY(std::string Name READ Name WRITE SetName)
  Q_PROPERTY(gx::Plat::TFontStyles Style READ Style WRITE SetStyle)
 public:
  explicit TFont(QObject* parent = nullptr) : TPersistent(parent) {}

  TNotifyEvent OnChange;

  int Charset() const { return FCharset; }
  void SetCharset(int v);
  TColor Color() const { return FColor; }
  void SetColor(TColorArg v);
  // Negative: character height in pixels; positive: cell height.
  int Height() const { return FHeight; }
  void SetHeight(int v);
  const std::string& Name() const { return FName; }
  void SetName(const std::string& v);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v);
  // Points at 96 pixels per inch: -Height x 72 / 96, rounded.
  int Size() const;
  void SetSize(int points);
  // Direction of the text in tenths of a degree, counter-clockwise (900:
  // the text runs upwards). Not stored: painting code sets it on its canvas.
  int Orientation() const { return FOrientation; }
  void SetOrientation(int tenths);

  // Takes the font Qt gives, a widget's: ToQFont gives exactly that font
  // from then on, whatever the fields can describe. Name, Height and Style
  // are read from it, unless they describe it already (a stored cell height
  // of 20 stays 20 when Qt's font is that size). Setting Name, Height or
  // Style builds the font from the fields again.
  void SetQFont(const QFont& font);
  // Whether ToQFont gives `font` because SetQFont took it.
  bool HoldsQFont(const QFont& font) const { return FTaken && *FTaken == font; }

  const QFont& ToQFont() const;
  // Changes whenever the typeface (not the colour) changes: text shaped in
  // one typeface is kept under this number. A change that leaves the same
  // Qt font (a turn of the orientation and back, an Assign of an equal
  // font) keeps the number.
  std::uint64_t TypefaceId() const;
  bool SameAs(const TFont& other) const;
  void Assign(const TPersistent* Source) override;

 private:
  void Changed() {
    FQFontStale = true;
    CallHandler(OnChange, this);
  }
  // A change of the fields: the font is theirs again.
  void FieldChanged() {
    FTaken.reset();
    Changed();
  }
  QFont FieldsFont() const;
  std::optional<QFont> FTaken;
  mutable QFont FQFont;
  mutable bool FQFontStale = true;
  mutable std::uint64_t FTypefaceId = 0;
  int FOrientation = 0;
  int FCharset = DEFAULT_CHARSET;
  TColor FColor = clWindowText;
  int FHeight = -11;
  std::string FName = "MS Sans Serif";
  TFontStyles FStyle;
};

}  // namespace gx
