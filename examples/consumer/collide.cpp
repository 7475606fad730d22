// An application's own names beside the library's: the macros <windows.h>
// defines and global types of the names the library uses, all before its
// headers. The headers keep their names in namespace gx and spell no
// message or colour macro, so this compiles and means what it says.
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

#include "controls/GXCustom.h"
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXRegister.h"
#include "controls/GXSegment.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"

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
