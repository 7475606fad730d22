// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Theme.h"

#include "Canvas.h"

#include <QApplication>
#include <initializer_list>
#include <utility>

namespace gx {

namespace {

// Resolves system colours through a palette and builds the palettes and font an application can be
// given. One small table pairs system colours with palette roles, and the palette-aware ColorToRGB
// reaches it through SystemColorRole. The classic palette takes its main roles from
// ClassicSysColor, not from the table SetSysColor changes, so a changed system colour leaves it as
// designed. UseLook alone touches the application, and nothing is remembered here between calls.
constexpr std::pair<TColor, QPalette::ColorRole> kSystemColorRoles[] = {
    {clBtnFace, QPalette::Button},        {clBtnShadow, QPalette::Dark},
    {clBtnHighlight, QPalette::Light},    {clWindow, QPalette::Base},
    {clWindowText, QPalette::WindowText},
};

// Needs a resolved colour: the top byte is dropped, so clBtnFace passed straight in would become
// (15, 0, 0).
QColor ToQ(TColor rgb) { return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)); }

struct TRoleColor {
  QPalette::ColorRole Role;
  QColor Color;
};

// One palette from a colour per role, the same in every group; text roles
// take `grey` when disabled.
QPalette PaletteOf(std::initializer_list<TRoleColor> colors, const QColor& grey) {
  QPalette p;
  // Without a group, setColor fills all the groups, so the disabled greys have to be set after
  // this loop or they would be overwritten.
  for (const auto& [role, color] : colors) p.setColor(role, color);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, grey);
  return p;
}

}  // namespace

std::optional<QPalette::ColorRole> SystemColorRole(TColor c) {
  // The whole value is compared, top byte included: the fixed colour 0x00000F does not match
  // clBtnFace, 0xFF00000F.
  for (const auto& [color, role] : kSystemColorRoles)
    if (color == c) return role;
  return std::nullopt;
}

TColor ColorToRGB(TColor c, const QPalette& palette) {
  const auto role = SystemColorRole(c);
  // SetSysColor therefore shows here only for system colours that have no role in the table.
  if (!role) return ColorToRGB(c);
  return ToTColor(palette.color(QPalette::Active, *role));
}

QPalette ClassicPalette() {
  // The cast keeps the low byte, which is the index: clBtnShadow, 0xFF000010, gives 16 and so 160,
  // 160, 160.
  const auto sys = [](TColor c) { return ToQ(ClassicSysColor(static_cast<std::uint8_t>(c))); };
  return PaletteOf(
      {
          {QPalette::Button, sys(clBtnFace)},
          {QPalette::Dark, sys(clBtnShadow)},
          {QPalette::Light, sys(clBtnHighlight)},
          {QPalette::Base, sys(clWindow)},
          {QPalette::WindowText, sys(clWindowText)},
          {QPalette::Window, sys(clBtnFace)},
          {QPalette::Text, sys(clWindowText)},
          {QPalette::ButtonText, sys(clWindowText)},
          {QPalette::Midlight, QColor(227, 227, 227)},
          {QPalette::Mid, QColor(200, 200, 200)},
          {QPalette::Shadow, QColor(105, 105, 105)},
          {QPalette::BrightText, QColor(255, 255, 255)},
          {QPalette::AlternateBase, QColor(246, 246, 246)},
          {QPalette::Highlight, QColor(0, 120, 215)},
          {QPalette::HighlightedText, QColor(255, 255, 255)},
          {QPalette::ToolTipBase, QColor(255, 255, 225)},
          {QPalette::ToolTipText, QColor(0, 0, 0)},
          {QPalette::PlaceholderText, QColor(109, 109, 109)},
          {QPalette::Link, QColor(0, 0, 255)},
          {QPalette::LinkVisited, QColor(128, 0, 128)},
      },
      QColor(109, 109, 109));
}

// The relief roles step down in brightness, 90, 66, 53, 42, 30, 20 from Light through Midlight,
// Button, Mid and Dark to Shadow; keep that order so raised edges stay lighter than the face.
QPalette DarkPalette() {
  return PaletteOf(
      {
          {QPalette::Button, QColor(53, 53, 53)},
          {QPalette::Dark, QColor(30, 30, 30)},
          {QPalette::Light, QColor(90, 90, 90)},
          {QPalette::Base, QColor(42, 42, 42)},
          {QPalette::WindowText, QColor(230, 230, 230)},
          {QPalette::Window, QColor(53, 53, 53)},
          {QPalette::Text, QColor(230, 230, 230)},
          {QPalette::ButtonText, QColor(230, 230, 230)},
          {QPalette::Midlight, QColor(66, 66, 66)},
          {QPalette::Mid, QColor(42, 42, 42)},
          {QPalette::Shadow, QColor(20, 20, 20)},
          {QPalette::BrightText, QColor(255, 80, 80)},
          {QPalette::AlternateBase, QColor(66, 66, 66)},
          {QPalette::Highlight, QColor(42, 130, 218)},
          {QPalette::HighlightedText, QColor(255, 255, 255)},
          {QPalette::ToolTipBase, QColor(66, 66, 66)},
          {QPalette::ToolTipText, QColor(230, 230, 230)},
          {QPalette::PlaceholderText, QColor(127, 127, 127)},
          {QPalette::Link, QColor(42, 130, 218)},
          {QPalette::LinkVisited, QColor(160, 110, 220)},
      },
      QColor(127, 127, 127));
}

QFont ClassicFont() { return TFont().ToQFont(); }

// The match is exact and case-sensitive: "Dark" or an empty name gives nothing, leaving the
// fallback to the caller.
std::optional<TLook> LookNamed(std::string_view name) {
  if (name == "classic") return TLook::Classic;
  if (name == "dark") return TLook::Dark;
  if (name == "system") return TLook::System;
  return std::nullopt;
}

void UseLook(TLook look) {
  switch (look) {
    case TLook::Classic:
      QApplication::setPalette(ClassicPalette());
      QApplication::setFont(ClassicFont());
      break;
    case TLook::Dark:
      QApplication::setPalette(DarkPalette());
      QApplication::setFont(ClassicFont());
      break;
    // Sets nothing, so the application keeps the palette and font it has at the time of the call.
    case TLook::System: break;
  }
}

}  // namespace gx
