// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "platform/Caret.h"
#include "platform/Controls.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QInputMethodQueryEvent>

#include <memory>

using namespace gx;

namespace {

// A caret of its own for each test, so that no test sees another's.
struct CaretTest : ::testing::Test {
  // Declared before Window, so it is destroyed after it: A and B go with Window while the caret
  // still exists.
  TQtCaret Caret;
  QWidget Window;
  QWidget* A = new QWidget(&Window);
  QWidget* B = new QWidget(&Window);
  CaretTest() {
    Window.resize(100, 60);
    A->setGeometry(0, 0, 50, 60);
    B->setGeometry(50, 0, 50, 60);
    Window.show();
    SetCaretService(&Caret);
  }
  // The body runs before the members are destroyed, so the service stops pointing at Caret before
  // Caret itself goes.
  ~CaretTest() override { SetCaretService(nullptr); }
};

}  // namespace

TEST_F(CaretTest, CallsWithoutTheCaretDoNothing) {
  Caret.DestroyCaret(A);
  Caret.SetCaretPos(A, 3, 4);
  Caret.ShowCaret(A);
  Caret.ShowCaret(nullptr);
  Caret.DestroyCaret(nullptr);
  Caret.Sync();
  EXPECT_EQ(Caret.Owner(), nullptr);
  EXPECT_FALSE(Caret.CaretRect(A));
  EXPECT_FALSE(Caret.CaretRect(nullptr));

  Caret.CreateCaret(A, 1, 15);
  Caret.SetCaretPos(B, 9, 9);  // B holds no caret
  Caret.ShowCaret(B);
  Caret.DestroyCaret(B);
  Caret.Sync();
  EXPECT_EQ(Caret.Owner(), A);
  // A TRect holds edges, not a size. The caret of 1 by 15 still sits at 0, 0, so neither the 3, 4
  // set before it existed nor B's 9, 9 was kept.
  EXPECT_EQ(Caret.CaretRect(A), (TRect{0, 0, 1, 15}));
  EXPECT_FALSE(Caret.Drawn());
}

TEST_F(CaretTest, ShownAtItsPlaceAndHiddenWithItsOwner) {
  Caret.CreateCaret(A, 1, 15);
  QWidget* mark = Caret.Mark();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->parentWidget(), A);
  EXPECT_FALSE(Caret.Drawn());  // created hidden

  Caret.SetCaretPos(A, 12, 20);
  Caret.ShowCaret(A);
  QApplication::processEvents();
  EXPECT_TRUE(Caret.Drawn());
  EXPECT_EQ(mark->geometry(), QRect(12, 20, 1, 15));
  // Right is 12 + 1 = 13 and bottom is 20 + 15 = 35, where the QRect above takes width and height.
  EXPECT_EQ(Caret.CaretRect(A), (TRect{12, 20, 13, 35}));

  A->hide();
  // Read straight after hide(), with no turn of the event loop in between, so the caret has to
  // follow its owner at once.
  EXPECT_FALSE(Caret.Drawn());
  A->show();
  EXPECT_TRUE(Caret.Drawn());

  Caret.DestroyCaret(A);
  EXPECT_EQ(Caret.Owner(), nullptr);
  EXPECT_EQ(Caret.Mark(), nullptr);
  // The mark was a child of A; an empty list shows it is already deleted and not just waiting for
  // a later deletion.
  EXPECT_TRUE(A->findChildren<QWidget*>().isEmpty());
}

TEST_F(CaretTest, CreatingReplacesAnyCaret) {
  Caret.CreateCaret(A, 1, 15);
  Caret.ShowCaret(A);
  Caret.CreateCaret(B, 2, 10);
  EXPECT_EQ(Caret.Owner(), B);
  EXPECT_TRUE(A->findChildren<QWidget*>().isEmpty());
  EXPECT_FALSE(Caret.Shown());  // a new caret starts hidden
  Caret.DestroyCaret(A);        // no longer A's to destroy
  EXPECT_EQ(Caret.Owner(), B);
  EXPECT_EQ(Caret.CaretRect(B), (TRect{0, 0, 2, 10}));
}

TEST_F(CaretTest, AnOwnerThatGoesTakesItsCaret) {
  Caret.CreateCaret(A, 1, 15);
  Caret.ShowCaret(A);
  // The mark is a child of A and dies with it, so the caret has to forget both pointers, or the
  // calls below would reach freed widgets.
  delete A;
  EXPECT_EQ(Caret.Owner(), nullptr);
  EXPECT_EQ(Caret.Mark(), nullptr);
  Caret.Sync();
  Caret.Blink();
  Caret.SetCaretPos(B, 1, 1);
  EXPECT_FALSE(Caret.CaretRect(B));
}

TEST_F(CaretTest, BlinksAtTheFlashTimeAndAPaintsParkingMovesNothing) {
  // One flash time covers a bright and a dark half, so a flash time of 1000 ms gives a blink every
  // 500 ms.
  EXPECT_EQ(TQtCaret::BlinkInterval(), QApplication::cursorFlashTime() / 2);
  Caret.CreateCaret(A, 1, 15);
  Caret.SetCaretPos(A, 5, 5);
  Caret.ShowCaret(A);
  Caret.Sync();
  EXPECT_TRUE(Caret.Drawn());
  Caret.Blink();
  EXPECT_FALSE(Caret.Drawn());
  // The repaint the blink causes parks the caret and puts it back: nothing
  // moved, so the caret stays in its dark half instead of lighting up again.
  Caret.SetCaretPos(A, -100, -100);
  Caret.SetCaretPos(A, 5, 5);
  Caret.ShowCaret(A);
  Caret.Sync();
  EXPECT_FALSE(Caret.Drawn());
  Caret.Blink();
  EXPECT_TRUE(Caret.Drawn());
  // A real move starts the blink over in its bright half.
  Caret.Blink();
  Caret.SetCaretPos(A, 6, 5);
  Caret.Sync();
  EXPECT_TRUE(Caret.Drawn());
}

TEST_F(CaretTest, PositionsFarOutStayInRange) {
  Caret.CreateCaret(A, 1, 15);
  // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
  // Adding the width to a left edge kept at 2147483647 would overflow, so the checks ask for an
  // unchanged size and a place far out, not for exact edges.
  Caret.SetCaretPos(A, 2147483647, -2147483647 - 1);
  Caret.ShowCaret(A);
  Caret.Sync();
  const auto r = Caret.CaretRect(A);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Width(), 1);
  EXPECT_EQ(r->Height(), 15);
  EXPECT_GT(r->Left, 1000000);
  EXPECT_LT(r->Top, -1000000);
}

TEST_F(CaretTest, InvertsWhatLiesUnderIt) {
  Window.setStyleSheet("background: rgb(10, 200, 30)");
  A->setAutoFillBackground(true);
  Caret.CreateCaret(A, 2, 6);
  Caret.SetCaretPos(A, 10, 10);
  Caret.ShowCaret(A);
  Caret.Sync();
  const QImage shot = Window.grab().toImage();
  // Each channel becomes 255 minus itself: 10 gives 245, 200 gives 55 and 30 gives 225. A sits at
  // the window's origin, so both share coordinates.
  EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(245, 55, 225));
  // The caret covers columns 10 and 11 and rows 10 to 15: this is its last pixel, and 12, 10 is
  // the first one past its right edge.
  EXPECT_EQ(QColor(shot.pixel(11, 15)), QColor(245, 55, 225));
  EXPECT_EQ(QColor(shot.pixel(12, 10)), QColor(10, 200, 30));
}

TEST_F(CaretTest, InputMethodsAskForTheCaretsRectangle) {
  TCustomControl control;
  control.resize(80, 30);
  control.setAttribute(Qt::WA_InputMethodEnabled);
  QInputMethodQueryEvent query(Qt::ImCursorRectangle);
  QApplication::sendEvent(&control, &query);
  const QRect without = query.value(Qt::ImCursorRectangle).toRect();

  Caret.CreateCaret(&control, 1, 14);
  Caret.SetCaretPos(&control, 33, 8);
  QApplication::sendEvent(&control, &query);
  EXPECT_EQ(query.value(Qt::ImCursorRectangle).toRect(), QRect(33, 8, 1, 14));

  Caret.DestroyCaret(&control);
  // The same event object is sent again, so the answer has to be written anew or the caret's
  // rectangle from before would still be in it.
  QApplication::sendEvent(&control, &query);
  EXPECT_EQ(query.value(Qt::ImCursorRectangle).toRect(), without);
}
