// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Makes the controls and the platform components known to the form reader.
#include <GXControls/gxcontrols_export.h>

namespace gx {

GXCONTROLS_EXPORT void RegisterGXClasses();

}  // namespace gx
