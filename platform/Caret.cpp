// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Caret.h"

#include <QApplication>
#include <QInputMethod>
#include <QPainter>
#include <algorithm>

namespace gx {

namespace {

// Keeps one blinking caret for the application and draws it as a child widget of the control that
// holds it. Position and show calls only record state and start a zero-delay timer; Sync then
// moves the mark and sets its visibility, while a second timer flips the bright half. CreateCaret
// has to come first, since the other calls do nothing for a widget that is not the holder.
TCaretService* gService = nullptr;

// Far beyond any screen; keeps the caret's rectangle clear of the int limits.
constexpr int kFar = 1 << 24;

class TCaretMark : public QWidget {
 public:
  explicit TCaretMark(QWidget* owner) : QWidget(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Inverted, the caret shows on any background, as the platform's does.
    QPainter p(this);
    // Difference against white gives 255 minus each channel, so 0x20 turns into 0xDF.
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.fillRect(rect(), Qt::white);
  }
};

}  // namespace

TCaretService& CaretService() { return gService ? *gService : QtCaret(); }
void SetCaretService(TCaretService* service) { gService = service; }

TQtCaret& QtCaret() {
  // Owned by the application, so that it goes with the widgets it draws on.
  static QPointer<TQtCaret> caret;
  // The QPointer clears itself when the application deletes the caret, so a later call makes a new
  // one.
  if (!caret) caret = new TQtCaret(QCoreApplication::instance());
  return *caret;
}

TQtCaret::TQtCaret(QObject* parent) : QObject(parent) {
  FSync.setSingleShot(true);
  FSync.setInterval(0);
  connect(&FSync, &QTimer::timeout, this, &TQtCaret::Sync);
  connect(&FBlink, &QTimer::timeout, this, &TQtCaret::Blink);
}

// The mark is a child of the owner, not of this object, so it is deleted here; if the owner went
// first, the pointer is already null.
TQtCaret::~TQtCaret() { delete FMark.data(); }

int TQtCaret::BlinkInterval() { return std::max(0, QApplication::cursorFlashTime() / 2); }

void TQtCaret::CreateCaret(QWidget* owner, int width, int height) {
  delete FMark.data();
  FBlink.stop();
  FOwner = owner;
  FShown = false;
  FBright = true;
  // With position and size each held within 2^24, a right or bottom edge reaches at most 2^25.
  FRect = {0, 0, std::clamp(width, 0, kFar), std::clamp(height, 0, kFar)};
  if (!owner) return;
  FMark = new TCaretMark(owner);
  FMark->setGeometry(0, 0, FRect.Right, FRect.Bottom);
  // At interval 0 the timer stays off and FBright stays true, which gives a steady caret.
  if (BlinkInterval() > 0) FBlink.start(BlinkInterval());
}

void TQtCaret::DestroyCaret(const QWidget* owner) {
  if (!Holds(owner)) return;
  delete FMark.data();
  FOwner = nullptr;
  FShown = false;
  FBlink.stop();
}

void TQtCaret::SetCaretPos(const QWidget* owner, int x, int y) {
  if (!Holds(owner)) return;
  x = std::clamp(x, -kFar, kFar);
  y = std::clamp(y, -kFar, kFar);
  FRect = {x, y, x + FRect.Width(), y + FRect.Height()};
  Schedule();
}

void TQtCaret::ShowCaret(const QWidget* owner) {
  if (!Holds(owner)) return;
  FShown = true;
  Schedule();
}

std::optional<TRect> TQtCaret::CaretRect(const QWidget* owner) const {
  if (!Holds(owner)) return std::nullopt;
  return FRect;
}

bool TQtCaret::Drawn() const { return FMark && FMark->isVisible(); }

void TQtCaret::Schedule() {
  if (!FSync.isActive()) FSync.start();
}

void TQtCaret::Sync() {
  if (!FMark) return;
  const QRect want(FRect.Left, FRect.Top, FRect.Width(), FRect.Height());
  // An unchanged rectangle leaves the blink's phase alone.
  if (FMark->geometry() != want) {
    FMark->setGeometry(want);
    FBright = true;
    if (FBlink.isActive()) FBlink.start();
    if (FOwner && FOwner->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
  }
  FMark->setVisible(FShown && FBright);
}

void TQtCaret::Blink() {
  // Qt deletes the mark along with its owner, without DestroyCaret, so the timer stops itself
  // here.
  if (!FMark) {
    FBlink.stop();
    return;
  }
  FBright = !FBright;
  FMark->setVisible(FShown && FBright);
}

}  // namespace gx
