// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Ime.h"

namespace gx {

namespace {

// Falls back on a stateless service that always reports alphanumeric mode while no other is set.
class TQtIme final : public TImeService {
 public:
  std::uint32_t GetConversionStatus(const QWidget*) override { return IME_CMODE_ALPHANUMERIC; }
  void SetConversionStatus(const QWidget*, std::uint32_t, std::uint32_t) override {}
};

TImeService* gService = nullptr;

}  // namespace

TImeService& ImeService() {
  static TQtIme qt;
  return gService ? *gService : qt;
}

// Only the pointer is kept, so `service` must stay alive until it is replaced.
void SetImeService(TImeService* service) { gService = service; }

}  // namespace gx
