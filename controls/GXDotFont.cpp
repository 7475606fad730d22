#include "controls/GXDotFont.h"

namespace gx {

static_assert(DotFontTable.size() == 96 * 7);

}  // namespace gx
