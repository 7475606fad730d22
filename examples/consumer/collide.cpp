// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// An application's own names beside the library's: the macros <windows.h>
// defines, global types of the names the library uses, and headers of its
// own named platform/Types.h and controls/GXSegment.h first on the include
// path, all before the library's headers. The headers keep their names in
// namespace gx, spell no message or colour macro and include one another
// relative to themselves, so this compiles and means what it says.
#define RGB(r, g, b) 0
#define GetRValue(c) 0
#define GetGValue(c) 0
#define GetBValue(c) 0
#define WM_SIZE 5
#define WM_CHAR 0x0102
#define WM_PAINT 0x000F
#define WM_SETFOCUS 0x0007
#define CM_MOUSEENTER 0xB013
#define GCS_COMPSTR 0x0008
struct TRect {};
struct TPoint {};
struct TColor {};
struct TFont {};
struct TCanvas {};
using I64 = long;
int clRed, bvNone, MulDiv, Rect, Half, taCenter, csOpaque;

#include "controls/GXSegment.h"
#include "platform/Types.h"

#include <GXControls/FormReader>
#include <GXControls/FormWriter>
#include <GXControls/GXCustom>
#include <GXControls/GXRegister>
#include <GXControls/TGXDotLabel>
#include <GXControls/TGXEdit>
#include <GXControls/TGXGraphicBar>
#include <GXControls/TGXLabel>
#include <GXControls/TGXSegment>

#include <QColor>

// The display's on colour set three ways, from Qt's types and the library's
// own; true when each reads back as pure red.
bool ColoursFromQtTypesAreExact() {
  TGXSegment segment;
  segment.FontStyle()->SetFontOnColor(QColor(Qt::red));
  const bool fromQColor = segment.onColor() == QColor(Qt::red);
  segment.FontStyle()->SetFontOnColor(Qt::green);
  segment.FontStyle()->SetFontOnColor(Qt::red);
  const bool fromGlobalColor = segment.FontStyle()->FontOnColor() == gx::clRed;
  segment.setOnColor(Qt::blue);
  // The application's RGB macro hides the library's function, which the
  // parentheses reach.
  segment.FontStyle()->SetFontOnColor((gx::RGB)(255, 0, 0));
  const bool fromRgb = segment.onColor() == QColor(255, 0, 0);
  return fromQColor && fromGlobalColor && fromRgb;
}

bool OwnHeadersAreTheApplicationsOwn() {
  return app::Types{}.Answer == 42 && app::Segment{}.Digits == 6;
}
