// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// What the fuzz targets share: one offscreen QApplication for the process,
// the registered classes, and a reader that turns the fuzzer's bytes into
// choices and values (running out of bytes gives zeros).
#include "controls/GXRegister.h"

#include <QApplication>
#include <QUtf8StringView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace gx;

inline void StartFuzzApplication() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  // Qt's warnings (libpng on damaged pictures, fonts) would drown the
  // fuzzer's own output.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  RegisterGXClasses();
}

// Reports a broken rule and stops, so that libFuzzer keeps the input.
[[noreturn]] inline void FuzzFail(const char* rule, std::string_view detail = {}) {
  std::fprintf(stderr, "rule broken: %s [%.*s]\n", rule, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

inline bool ValidUtf8(std::string_view s) { return QUtf8StringView(s).isValidUtf8(); }

class TFuzzBytes {
 public:
  TFuzzBytes(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}
  bool Empty() const { return FAt >= FSize; }
  std::uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return v;
  }
  // A 32-bit value, mostly one of the edges where arithmetic goes wrong.
  int Int() {
    static constexpr std::int64_t kEdges[] = {-2147483647 - 1,
                                              -2147483647,
                                              -65536,
                                              -1,
                                              0,
                                              1,
                                              2,
                                              3,
                                              5,
                                              7,
                                              16,
                                              255,
                                              65535,
                                              65536,
                                              1048576,
                                              1073741824,
                                              2147483646,
                                              2147483647};
    const std::uint8_t pick = Byte();
    if (pick < 2 * std::size(kEdges)) return static_cast<int>(kEdges[pick % std::size(kEdges)]);
    if (pick < 220) return static_cast<int>(pick) - 100;
    return static_cast<int>(U32());
  }
  // Up to `limit` raw bytes, the count taken from the input.
  std::string Bytes(std::size_t limit) {
    std::size_t n = Byte();
    if (n > limit) n = limit;
    std::string s;
    while (n-- && !Empty()) s.push_back(static_cast<char>(Byte()));
    return s;
  }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FAt = 0;
};
