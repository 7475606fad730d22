// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The look the controls take from the application: system colours resolved
// through a palette by one table, and the classic palette and font that
// paint the designed pictures the same on every machine.
#include <GXControls/gxplatform_export.h>
#include "Types.h"

#include <QFont>
#include <QPalette>
#include <optional>
#include <string_view>

namespace gx {

// The palette role a system colour takes: clBtnFace Button, clBtnShadow
// Dark, clBtnHighlight Light, clWindow Base, clWindowText WindowText.
// Nothing for a fixed colour or a system colour outside the table.
GXPLATFORM_EXPORT std::optional<QPalette::ColorRole> SystemColorRole(TColor c);

// A colour as red, green and blue: a system colour of the table from its
// role in the palette's Active group (a control's disabled look is its own
// relief, not another group's colours), any other system colour from the
// fixed table (ColorToRGB), a fixed colour as it is.
GXPLATFORM_EXPORT TColor ColorToRGB(TColor c, const QPalette& palette);

// The designed colours: the system colours as the fixed table holds them
// (button face 240, 240, 240; shadow 160; highlight, window 255; window
// text 0), the other roles in the same classic spirit, every colour group
// alike but for greyed text when disabled.
GXPLATFORM_EXPORT QPalette ClassicPalette();
// A dark palette in the manner of Qt's Fusion style on a dark desktop: the
// README's picture and tests use it to show the controls following one.
GXPLATFORM_EXPORT QPalette DarkPalette();
// The classic font, "MS Sans Serif" at 11 pixels: what a TFont starts as.
GXPLATFORM_EXPORT QFont ClassicFont();

// What a program paints with: the classic palette and font, the dark
// palette with the classic font, or the application's own palette and
// font (the desktop's, or Qt's where there is none).
enum class TLook : std::uint8_t { Classic, Dark, System };
// "classic", "dark" or "system".
GXPLATFORM_EXPORT std::optional<TLook> LookNamed(std::string_view name);
// Gives the application that look. Call it after the QApplication exists.
GXPLATFORM_EXPORT void UseLook(TLook look);

}  // namespace gx
