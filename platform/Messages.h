// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The message numbers the controls handle. Private to the library and its
// tests: the installed headers name no message, so an application that has
// its own WM_* macros (<windows.h>) can include them.
#include <cstdint>

namespace gx {

// Messages the controls handle; the values are the platform's message numbers.
enum : std::uint32_t {
  WM_SIZE = 0x0005,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_CHAR = 0x0102,
  WM_IME_STARTCOMPOSITION = 0x010D,
  WM_IME_ENDCOMPOSITION = 0x010E,
  WM_IME_COMPOSITION = 0x010F,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_IME_CHAR = 0x0286,
  WM_CUT = 0x0300,
  WM_COPY = 0x0301,
  WM_PASTE = 0x0302,
  CM_MOUSEENTER = 0xB013,
  CM_MOUSELEAVE = 0xB014,
};

// The lParam bit of WM_IME_COMPOSITION saying the composition string changed.
inline constexpr std::intptr_t GCS_COMPSTR = 0x0008;

}  // namespace gx
