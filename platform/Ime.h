// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The input method's conversion status, as an interface of ours: Qt gives a
// widget no access to the modes of an input method, so the Qt service keeps
// nothing, and tests put a fake in place. The composition string and the
// finished characters come with Qt's input method events (TCustomControl).
#include <GXControls/gxplatform_export.h>
#include <QWidget>
#include <cstdint>

namespace gx {

inline constexpr std::uint32_t IME_CMODE_ALPHANUMERIC = 0x0000;
inline constexpr std::uint32_t IME_CMODE_NATIVE = 0x0001;
inline constexpr std::uint32_t IME_SMODE_NONE = 0x0000;

class GXPLATFORM_EXPORT TImeService {
 public:
  virtual ~TImeService() = default;
  // The conversion mode of the window's input context.
  virtual std::uint32_t GetConversionStatus(const QWidget* window) = 0;
  virtual void SetConversionStatus(const QWidget* window, std::uint32_t conversion,
                                   std::uint32_t sentence) = 0;
};

// The service the controls call: the Qt one unless another was put in place.
GXPLATFORM_EXPORT TImeService& ImeService();
// Puts `service` in place; nullptr puts the Qt one back.
GXPLATFORM_EXPORT void SetImeService(TImeService* service);

}  // namespace gx
