// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The edit box fed any sequence of messages: typed bytes (WM_CHAR), input
// method characters (WM_IME_CHAR) and compositions (Qt's input method
// events and WM_IME_COMPOSITION), focus gain and loss, and property writes.
// After every step Text is valid UTF-8 (Text is only ever written with valid
// UTF-8 here: the property itself takes any bytes), and with Numeral set it
// has the shape of a number being typed.
#include "EditFakes.h"
#include "FuzzCommon.h"
#include "controls/GXEdit.h"
#include "platform/Controls_p.h"
#include "platform/Messages.h"

#include <QImage>
#include <QInputMethodEvent>

using namespace gx;

namespace {

// A number as the digits-only rules leave it while it is typed: an optional
// "-", digits with at most one ".", and an exponent as FloatToStr writes it
// ("1.5E-7"), possibly cut short by Backspace (a full stop typed after
// "1E15" is appended too, as the rule for "." only looks for another "."). Backspace on "-5" leaves
// "-", which stays, and a full stop may follow it: "-" and "-." are numbers being typed; a text
// without the sign starts with a digit, or is "." and digits.
bool NumberShaped(const std::string& t) {
  if (t.empty()) return false;
  const bool sign = t[0] == '-';
  std::size_t i = sign ? 1 : 0;
  // ".5" is what "+" leaves of "-.5".
  if (!sign && (t[0] < '0' || t[0] > '9') && !(t[0] == '.' && t.size() > 1)) return false;
  bool dot = false, exponent = false, digit = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !dot) {
      dot = true;
    } else if (c == 'E' && !exponent && digit) {
      exponent = true;
      if (i + 1 < t.size() && t[i + 1] == '-') ++i;
    } else {
      return false;
    }
  }
  return true;
}

std::string AsUtf8(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

void SendInputMethod(TGXEdit& edit, const std::string& preedit, const std::string* commit) {
  QInputMethodEvent e(QString::fromStdString(preedit), {});
  if (commit) e.setCommitString(QString::fromStdString(*commit));
  QApplication::sendEvent(&edit, &e);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFuzzBytes in(data, size);
  FakeServices services;
  auto edit = std::make_unique<TGXEdit>();
  edit->SetBounds(0, 0, 60, 24);
  int steps = 0;
  while (!in.Empty() && ++steps <= 512) {
    switch (in.Byte() % 20) {
      case 0:
      case 1:
      case 2:
      case 3: SendMessage(*edit, WM_CHAR, in.Byte()); break;
      case 4: SendMessage(*edit, WM_IME_CHAR, static_cast<std::intptr_t>(in.U32()) - 16); break;
      case 5: SendInputMethod(*edit, AsUtf8(in.Bytes(12)), nullptr); break;
      case 6: {
        const std::string commit = AsUtf8(in.Bytes(12));
        SendInputMethod(*edit, AsUtf8(in.Bytes(12)), &commit);
        break;
      }
      case 7:
        SendMessage(*edit, WM_IME_COMPOSITION, 0, static_cast<std::intptr_t>(in.U32()));
        break;
      case 8:
        SendMessage(*edit, in.Byte() & 1 ? WM_IME_STARTCOMPOSITION : WM_IME_ENDCOMPOSITION);
        break;
      case 9: SendMessage(*edit, WM_SETFOCUS); break;
      case 10: SendMessage(*edit, WM_KILLFOCUS); break;
      case 11: edit->SetNumeral(in.Byte() & 1); break;
      case 12: edit->SetMask(in.Byte() & 1); break;
      case 13: edit->SetReadOnly(in.Byte() & 1); break;
      case 14: edit->SetEnabled(in.Byte() & 1); break;
      case 15: edit->SetText(AsUtf8(in.Bytes(24))); break;
      case 16: edit->SetCaret(in.Byte() & 1); break;
      case 17: services.Ime.Mode = in.U32(); break;
      case 18: {
        QImage image(64, 24, QImage::Format_ARGB32);
        image.fill(0u);
        edit->PaintTo(image);
        break;
      }
      case 19:
        // A new edit in place of the old one, as a form torn down in the
        // middle of a composition would leave things.
        edit = std::make_unique<TGXEdit>();
        edit->SetBounds(0, 0, 60, 24);
        break;
    }
    const std::string& text = edit->Text();
    if (!ValidUtf8(text)) FuzzFail("Text stays valid UTF-8", text);
    if (edit->Numeral() && !NumberShaped(text)) FuzzFail("a Numeral text is a number", text);
  }
  return 0;
}
