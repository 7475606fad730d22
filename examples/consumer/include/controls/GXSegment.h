// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The application's own controls/GXSegment.h, first on its include path.
namespace app {
struct Segment {
  int Digits = 6;
};
}  // namespace app
