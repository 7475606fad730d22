// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Input as messages: mouse, enter and leave, size, and on windowed
// controls keys, focus and the input method.
#include "Controls.h"

#include "Caret.h"
#include "Controls_p.h"
#include "Messages.h"

#include <QEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdint>
#include <optional>
#include <utility>

namespace gx {

namespace {

TShiftState ShiftOf(const QInputEvent* e) {
  TShiftState s = 0;
  if (e->modifiers() & Qt::ShiftModifier) s |= 1;
  if (e->modifiers() & Qt::AltModifier) s |= 2;
  if (e->modifiers() & Qt::ControlModifier) s |= 4;
  return s;
}

std::optional<TMouseButton> ButtonOf(const QMouseEvent* e) {
  switch (e->button()) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return std::nullopt;
  }
}

// A point as the platform's mouse messages pack it: x in the low 16 bits
// of LParam, y in the next 16.
std::intptr_t PackPoint(QPoint p) {
  return (static_cast<std::intptr_t>(p.y() & 0xFFFF) << 16) | (p.x() & 0xFFFF);
}

// The mouse message made from a Qt event that is being handled now, and
// the event's whole point, which the message has no room for.
struct TMouseMessage {
  const TMessage* Message = nullptr;
  QPoint Point;
};
TMouseMessage gMouseMessage;

}  // namespace

std::uint16_t VirtualKeyOf(int qtKey) {
  // Qt's codes of letters, digits and the space are the platform's already.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
      qtKey == Qt::Key_Space)
    return static_cast<std::uint16_t>(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return static_cast<std::uint16_t>(0x70 + (qtKey - Qt::Key_F1));
  static constexpr std::pair<int, std::uint16_t> kKeys[] = {
      {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},    {Qt::Key_Backtab, 0x09},
      {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},  {Qt::Key_Shift, 0x10},
      {Qt::Key_Control, 0x11},   {Qt::Key_Alt, 0x12},    {Qt::Key_Pause, 0x13},
      {Qt::Key_CapsLock, 0x14},  {Qt::Key_Escape, 0x1B}, {Qt::Key_PageUp, 0x21},
      {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},    {Qt::Key_Home, 0x24},
      {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},     {Qt::Key_Right, 0x27},
      {Qt::Key_Down, 0x28},      {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},
  };
  for (const auto& [qt, vk] : kKeys)
    if (qt == qtKey) return vk;
  return 0;
}

TPoint MousePoint(const TMessage& message) {
  if (&message == gMouseMessage.Message) return {gMouseMessage.Point.x(), gMouseMessage.Point.y()};
  return {static_cast<std::int16_t>(message.LParam & 0xFFFF),
          static_cast<std::int16_t>((message.LParam >> 16) & 0xFFFF)};
}

void TControlPrivate::PerformMouse(std::uint32_t msg, const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  TMessage message{msg, static_cast<std::intptr_t>(ShiftOf(event)), PackPoint(p), 0};
  // Kept while the message is handled; a press that a handler causes in
  // turn has its own, and this one is back after it.
  struct TScope {
    TMouseMessage Outer;
    ~TScope() { gMouseMessage = Outer; }
  } scope{std::exchange(gMouseMessage, {&message, p})};
  q->WndProc(message);
}

void TControl::WndProc(TMessage& message) {
  // A left press or double click: WParam holds the shift state.
  const auto shift = static_cast<TShiftState>(message.WParam);
  switch (message.Msg) {
    case WM_LBUTTONDOWN: {
      const TPoint p = MousePoint(message);
      RaiseMouseDown(mbLeft, shift, p.X, p.Y);
      break;
    }
    case WM_LBUTTONDBLCLK: Raise(d->Rare().FOnDblClick); break;
    default: break;
  }
}

void TControl::Click() {
  Raise(d->Rare().FOnClick);
  if (!IsDestroying()) emit clicked();
}

void TControl::enterEvent(QEnterEvent*) { Perform(CM_MOUSEENTER); }
void TControl::leaveEvent(QEvent*) { Perform(CM_MOUSELEAVE); }
void TControl::resizeEvent(QResizeEvent*) {
  Perform(WM_SIZE, 0, (static_cast<std::intptr_t>(height() & 0xFFFF) << 16) | (width() & 0xFFFF));
}

void TControl::mousePressEvent(QMouseEvent* e) {
  // The left button goes through WM_LBUTTONDOWN, whose inherited handling
  // raises OnMouseDown, so a control that acts on the message (the edit
  // takes the focus) does so after the event, as on the desktop platform.
  if (e->button() == Qt::LeftButton) {
    d->PerformMouse(WM_LBUTTONDOWN, e);
  } else if (auto b = ButtonOf(e)) {
    const QPoint p = e->position().toPoint();
    RaiseMouseDown(*b, ShiftOf(e), p.x(), p.y());
  }
}

void TControl::mouseReleaseEvent(QMouseEvent* e) {
  if (auto b = ButtonOf(e); b && d->Rare().FOnMouseUp && !IsDestroying()) {
    const QPoint p = e->position().toPoint();
    d->Rare().FOnMouseUp(this, *b, ShiftOf(e), p.x(), p.y());
  }
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Click();
}

void TControl::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) d->PerformMouse(WM_LBUTTONDBLCLK, e);
}

void TControl::RaiseMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (d->Rare().FOnMouseDown && !IsDestroying()) d->Rare().FOnMouseDown(this, button, shift, x, y);
}

void TControl::mouseMoveEvent(QMouseEvent* e) {
  if (d->Rare().FOnMouseMove) {
    const QPoint p = e->position().toPoint();
    d->Rare().FOnMouseMove(this, ShiftOf(e), p.x(), p.y());
  }
}

void TCustomControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CHAR: {
      char key = static_cast<char>(message.WParam & 0xFF);
      KeyPress(key);
      break;
    }
    case WM_SETFOCUS: Raise(d->Handlers().FOnEnter); break;
    case WM_KILLFOCUS: Raise(d->Handlers().FOnExit); break;
    default: TControl::WndProc(message); break;
  }
}

void TCustomControl::KeyPress(char& key) {
  if (d->Handlers().FOnKeyPress && !IsDestroying()) d->Handlers().FOnKeyPress(this, key);
}

void TCustomControlPrivate::RaiseKey(const TKeyEvent& handler, const QKeyEvent* event) {
  std::uint16_t key = VirtualKeyOf(event->key());
  if (handler && key != 0 && !q->IsDestroying()) handler(q, key, ShiftOf(event));
}

bool TCustomControl::KeyCommand(const QKeyEvent&) { return false; }

void TCustomControl::keyPressEvent(QKeyEvent* e) {
  d->TellPendingFocus();  // should a filter have eaten the click's press
  d->RaiseKey(d->Handlers().FOnKeyDown, e);
  if (KeyCommand(*e)) return;
  QString text;
  switch (e->key()) {
    case Qt::Key_Backspace: text = QStringLiteral("\b"); break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: text = QStringLiteral("\t"); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: text = QStringLiteral("\r"); break;
    case Qt::Key_Escape: text = QStringLiteral("\x1b"); break;
    default:
      // Alt with a key is a menu's shortcut, not typing; AltGr is not Alt.
      if (!(e->modifiers() & Qt::AltModifier) || (e->modifiers() & Qt::ControlModifier))
        text = e->text();
      break;
  }
  if (text.isEmpty()) {
    QWidget::keyPressEvent(e);  // not ours: the parent may want it
    return;
  }
  // ASCII is typed byte by byte. A character beyond it is one the keyboard's
  // input method made (an accented letter, a Hangul syllable): it arrives
  // whole, as a finished input-method character, never as loose bytes.
  for (const char32_t c : text.toUcs4()) {
    if (c < 0x80)
      Perform(WM_CHAR, static_cast<std::intptr_t>(c));
    else
      Perform(WM_IME_CHAR, static_cast<std::intptr_t>(c));
  }
}

void TCustomControl::keyReleaseEvent(QKeyEvent* e) {
  d->RaiseKey(d->Handlers().FOnKeyUp, e);
  QWidget::keyReleaseEvent(e);
}

void TCustomControl::focusInEvent(QFocusEvent* e) {
  // A click's focus arrives before its press: it is told after the press.
  if (e->reason() == Qt::MouseFocusReason) {
    d->FFocusPending = true;
    return;
  }
  d->FFocusPending = false;
  Perform(WM_SETFOCUS);
}

void TCustomControl::focusOutEvent(QFocusEvent*) {
  // A focus never told is taken away untold.
  if (std::exchange(d->FFocusPending, false)) return;
  Perform(WM_KILLFOCUS);
}

void TCustomControlPrivate::TellPendingFocus() {
  if (std::exchange(FFocusPending, false) && q->hasFocus()) q->Perform(WM_SETFOCUS);
}

void TCustomControl::mousePressEvent(QMouseEvent* e) {
  TControl::mousePressEvent(e);
  d->TellPendingFocus();
}

void TCustomControl::mouseDoubleClickEvent(QMouseEvent* e) {
  TControl::mouseDoubleClickEvent(e);
  d->TellPendingFocus();
}

void TCustomControl::inputMethodEvent(QInputMethodEvent* e) {
  std::string& composition = d->OwnHandlers().FComposition;
  const bool composing = !composition.empty();
  const QString commit = e->commitString();
  const std::string preedit = e->preeditString().toStdString();
  if (!commit.isEmpty()) {
    // The finished characters take the place of what was being composed.
    composition.clear();
    for (const char32_t c : commit.toUcs4()) Perform(WM_IME_CHAR, static_cast<std::intptr_t>(c));
  }
  if (!preedit.empty()) {
    if (!composing) Perform(WM_IME_STARTCOMPOSITION);
    composition = preedit;
    Perform(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
  } else if (composing) {
    // Given up without a result: the empty string takes the preview away.
    composition.clear();
    if (commit.isEmpty()) Perform(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    Perform(WM_IME_ENDCOMPOSITION);
  }
  e->accept();
}

QVariant TCustomControl::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle)
    if (const auto r = CaretService().CaretRect(this))
      return QRect(r->Left, r->Top, r->Width(), r->Height());
  return QWidget::inputMethodQuery(query);
}
}  // namespace gx
