// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The caret: one for the whole application, as the platform has it. A
// control creates it when it takes the keyboard focus for editing, moves and
// shows it while it paints, and destroys it when the focus goes. Every call
// names the control; one that does not hold the caret changes nothing, so
// the calls are safe in any order.
#include <GXControls/gxplatform_export.h>
#include "Types.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace gx {

class GXPLATFORM_EXPORT TCaretService {
 public:
  virtual ~TCaretService() = default;
  // A solid caret of width x height pixels over `owner`, hidden until shown;
  // it replaces any caret, whoever held it.
  virtual void CreateCaret(QWidget* owner, int width, int height) = 0;
  virtual void DestroyCaret(const QWidget* owner) = 0;
  // The caret's top-left corner, in the owner's client coordinates.
  virtual void SetCaretPos(const QWidget* owner, int x, int y) = 0;
  virtual void ShowCaret(const QWidget* owner) = 0;
  // The caret's rectangle while `owner` holds it.
  virtual std::optional<TRect> CaretRect(const QWidget* owner) const = 0;
};

// The service the controls call: the Qt caret unless another was put in
// place, as tests do.
GXPLATFORM_EXPORT TCaretService& CaretService();
// Puts `service` in place; nullptr puts the Qt caret back.
GXPLATFORM_EXPORT void SetCaretService(TCaretService* service);

// The caret as a small child widget of its owner that inverts what lies
// under it, blinking at the desktop's cursor flash time. Being a child, it
// hides with its owner and goes when its owner goes.
class GXPLATFORM_EXPORT TQtCaret : public QObject, public TCaretService {
  Q_OBJECT
 public:
  explicit TQtCaret(QObject* parent = nullptr);
  ~TQtCaret() override;

  void CreateCaret(QWidget* owner, int width, int height) override;
  void DestroyCaret(const QWidget* owner) override;
  void SetCaretPos(const QWidget* owner, int x, int y) override;
  void ShowCaret(const QWidget* owner) override;
  std::optional<TRect> CaretRect(const QWidget* owner) const override;

  const QWidget* Owner() const { return FOwner; }
  bool Shown() const { return FShown; }
  // The widget that draws the caret; none without a caret.
  QWidget* Mark() const { return FMark; }
  // On screen now: shown, in the bright half of its blink, owner visible.
  bool Drawn() const;
  // Half the cursor flash time: on for one interval, off for the next; 0
  // when the desktop does not blink its cursor.
  static int BlinkInterval();
  // One step of the blink.
  void Blink();
  // Applies position and visibility. Moves wait for the event loop, so that
  // a paint that parks the caret and puts it back moves and repaints
  // nothing; a move restarts the blink in its bright half.
  void Sync();

 private:
  bool Holds(const QWidget* owner) const { return owner && owner == FOwner.data(); }
  void Schedule();
  QPointer<QWidget> FOwner;
  QPointer<QWidget> FMark;
  TRect FRect;
  bool FShown = false;
  bool FBright = true;
  QTimer FBlink;
  QTimer FSync;
};

// The Qt caret of this application.
GXPLATFORM_EXPORT TQtCaret& QtCaret();

}  // namespace gx
