#include "controls/GXDotFont.h"

static_assert(DotFontTable.size() == 96 * 7);
