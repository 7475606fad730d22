// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QApplication>

#include "controls/GXRegister.h"
#include "platform/Theme.h"

using namespace gx;

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Pixels are checked against the designed colours and font, whatever the
  // machine's desktop.
  UseLook(TLook::Classic);
  RegisterGXClasses();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
