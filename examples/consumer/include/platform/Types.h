// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The application's own platform/Types.h, first on its include path: the
// library's headers must not take it for theirs.
namespace app {
struct Types {
  int Answer = 42;
};
}  // namespace app
