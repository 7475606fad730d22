// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXDotFont.h"

namespace gx {

static_assert(DotFontTable.size() == 96 * 7);

}  // namespace gx
