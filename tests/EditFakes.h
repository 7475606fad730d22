// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Fakes of the caret and conversion-status services that log what the edit
// asks of them, put in place for the life of the object.
#include "platform/Caret.h"
#include "platform/Ime.h"

#include <optional>
#include <string>
#include <vector>

using namespace gx;

// Requests go into a fake's Log as short text, and the fake keeps just enough state to answer
// later questions, so a test can check both the order of the calls and where they lead. The caret
// has one owner at a time: CreateCaret takes it over for the widget given, and the other calls
// from a widget that is not the owner are logged but change nothing. FakeServices registers the
// addresses of its own members, so it cannot be copied and must outlive the controls' use of the
// services.
class FakeCaret : public TCaretService {
 public:
  std::vector<std::string> Log;
  const QWidget* Owner = nullptr;
  TRect Rect;
  bool Shown = false;

  void CreateCaret(QWidget* owner, int w, int h) override {
    Log.push_back("create " + std::to_string(w) + "x" + std::to_string(h));
    Owner = owner;
    Rect = {0, 0, w, h};
    Shown = false;
  }
  void DestroyCaret(const QWidget* owner) override {
    Log.push_back("destroy");
    if (owner == Owner) {
      Owner = nullptr;
      Shown = false;
    }
  }
  void SetCaretPos(const QWidget* owner, int x, int y) override {
    Log.push_back("pos " + std::to_string(x) + "," + std::to_string(y));
    // Only the corner moves, the size from CreateCaret stays: a 2x20 caret moved to 5,7 gets the
    // edges 5,7,7,27.
    if (owner == Owner) Rect = {x, y, x + Rect.Width(), y + Rect.Height()};
  }
  void ShowCaret(const QWidget* owner) override {
    Log.push_back("show");
    if (owner == Owner) Shown = true;
  }
  std::optional<TRect> CaretRect(const QWidget* owner) const override {
    // Owner is null while there is no caret, so a null argument would match it and get an old
    // rectangle.
    if (!owner || owner != Owner) return std::nullopt;
    return Rect;
  }
  TPoint Pos() const { return {Rect.Left, Rect.Top}; }
};

class FakeIme : public TImeService {
 public:
  std::uint32_t Mode = IME_CMODE_ALPHANUMERIC;
  std::vector<std::string> Log;

  std::uint32_t GetConversionStatus(const QWidget*) override {
    Log.push_back("get " + std::to_string(Mode));
    return Mode;
  }
  void SetConversionStatus(const QWidget*, std::uint32_t conversion,
                           std::uint32_t sentence) override {
    Log.push_back("set " + std::to_string(conversion) + "," + std::to_string(sentence));
    Mode = conversion;
  }
};

struct FakeServices {
  FakeCaret Caret;
  FakeIme Ime;
  FakeServices() {
    SetCaretService(&Caret);
    SetImeService(&Ime);
  }
  ~FakeServices() {
    SetCaretService(nullptr);
    SetImeService(nullptr);
  }
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;
};
