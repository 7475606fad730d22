// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Line editing: keys, the mouse, undo and validators against the text, the
// caret and the selection they leave, beside the append mode they leave as
// it was.
#include "EditFakes.h"
#include "Pixels.h"
#include "controls/GXEdit.h"
#include "controls/GXEditRules.h"
#include "controls/GXEdit_p.h"
#include "platform/Controls_p.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>
#include <QUtf8StringView>

#include <sstream>
#include <string>
#include <vector>

using namespace gx;

namespace {

// Keys written as words: "Home", "S-Left" (Shift), "C-a" (Control), "C-S-z",
// "BS", "Del", "Ret", or one character typed as it is.
void Press(QWidget& w, const std::string& word) {
  // Prefixes are peeled off in any order, so "C-S-z" leaves "z" with Control and Shift both set.
  Qt::KeyboardModifiers mods;
  std::string k = word;
  // The size test keeps a lone "-" a character to type. Any prefix letter other than S counts as
  // Control.
  while (k.size() > 2 && k[1] == '-') {
    mods |= k[0] == 'S' ? Qt::ShiftModifier : Qt::ControlModifier;
    k = k.substr(2);
  }
  static const std::vector<std::pair<std::string, Qt::Key>> named = {
      {"Home", Qt::Key_Home},   {"End", Qt::Key_End},      {"Left", Qt::Key_Left},
      {"Right", Qt::Key_Right}, {"BS", Qt::Key_Backspace}, {"Del", Qt::Key_Delete},
      {"Ret", Qt::Key_Return},  {"Space", Qt::Key_Space}};
  // Names are compared after the prefixes are gone, so "S-Left" is found as "Left" and sent with
  // Shift.
  for (const auto& [name, key] : named) {
    if (k == name) {
      QTest::keyClick(&w, key, mods);
      return;
    }
  }
  // A word that is neither a known name nor one character fails here. ASSERT returns from Press
  // alone, so PressAll goes on with its next word.
  ASSERT_EQ(k.size(), 1u) << word;
  if (mods & Qt::ControlModifier) {
    // As a keyboard sends it: Control with a letter types a control code.
    const auto key = static_cast<Qt::Key>(QChar(k[0]).toUpper().unicode());
    // Letter key codes equal the capital's ASCII value, and the low five bits give the control
    // code: "C-z" has key 0x5A and types 0x1A.
    const QString text(QChar(static_cast<char16_t>(key & 0x1F)));
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    // sendEvent delivers before it returns, so the event may live on the stack and the edit has
    // acted on it by the next line.
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(&w, &release);
  } else {
    // The modifiers are not passed on here: Shift before a single character has no effect, and a
    // capital is written as itself.
    QTest::keyClick(&w, k[0]);
  }
}

// Words are split at white space, so a space to be typed has to be written as "Space".
void PressAll(QWidget& w, const std::string& keys) {
  std::istringstream in(keys);
  for (std::string word; in >> word;) Press(w, word);
}

// Checks the bytes as they are. Decoding them first would put U+FFFD in place of bad ones and hide
// what the test looks for.
bool ValidUtf8(const std::string& s) { return QUtf8StringView(s).isValidUtf8(); }

// The shared start of the TEST_F tests: an empty edit already in line mode. Services is declared
// before Edit, so it is built first and destroyed last, and the edit never outlives it.
struct LineTest : ::testing::Test {
  FakeServices Services;
  TGXEdit Edit;
  LineTest() {
    Edit.resize(200, 30);
    Edit.setLineEditing(true);
  }
};

}  // namespace

TEST(EditLine, KeySequencesInEachMode) {
  // The values are single bits, so a row can join them, as in Line | Numeral; a row without Line
  // runs in append mode.
  enum Flag { None = 0, Line = 1, Numeral = 2, Mask = 4, ReadOnly = 8 };
  struct Case {
    // An int and not Flag, because joining two enumerators with | gives an int.
    int Flags;
    const char* Start;
    const char* Keys;
    const char* Text;
    int Cursor;
    int SelStart;  // -1 without a selection
    int SelLength;
  };
  // Rows are traced by hand. "Left Left BS" on "12345" moves the caret from 5 to 3 and removes the
  // 3, leaving "1245" with the caret at 2. In the numeral row "105" with "Home Right BS", removing
  // the 1 leaves "05", which is cut to "5" with the caret at 0.
  const Case cases[] = {
      // Append mode: what stored forms rely on, whatever the keys.
      {None, "12345", "Home X", "12345X", 6, -1, 0},
      {None, "12345", "Left Left BS", "1234", 4, -1, 0},
      {None, "12345", "Del S-Left C-a", "12345", 5, -1, 0},
      {None, "12345", "C-z", "12345", 5, -1, 0},
      // Line mode: the caret moves and typing goes in at it.
      {Line, "12345", "Home X", "X12345", 1, -1, 0},
      {Line, "12345", "Left Left BS", "1245", 2, -1, 0},
      {Line, "12345", "Home Del", "2345", 0, -1, 0},
      {Line, "12345", "End Del", "12345", 5, -1, 0},
      {Line, "12345", "Home BS", "12345", 0, -1, 0},
      {Line, "12345", "S-Left S-Left", "12345", 3, 3, 2},
      {Line, "12345", "S-Left S-Left x", "123x", 4, -1, 0},
      {Line, "12345", "C-a", "12345", 5, 0, 5},
      {Line, "12345", "C-a BS", "", 0, -1, 0},
      {Line, "12345", "C-a Left", "12345", 0, -1, 0},
      {Line, "12345", "C-a Right", "12345", 5, -1, 0},
      {Line, "12345", "Home S-End", "12345", 5, 0, 5},
      {Line, "12345", "Home Right S-Right Del", "1345", 1, -1, 0},
      {Line, "one two three", "C-Left", "one two three", 8, -1, 0},
      {Line, "one two three", "C-Left C-Left", "one two three", 4, -1, 0},
      {Line, "one two three", "Home C-Right", "one two three", 4, -1, 0},
      {Line, "one two three", "C-S-Left", "one two three", 8, 8, 5},
      {Line, "one two three", "C-BS", "one two ", 8, -1, 0},
      {Line, "one two three", "Home C-Del", "two three", 0, -1, 0},
      {Line, "abc", "Left C-z", "abc", 2, -1, 0},
      {Line, "abc", "Left x C-z", "abc", 2, -1, 0},
      {Line, "abc", "Left x y C-z C-z C-S-z", "abxc", 3, -1, 0},
      // Numeral: every edit leaves a number.
      {Line | Numeral, "0", "5", "5", 1, -1, 0},
      {Line | Numeral, "12", "Home 9", "912", 1, -1, 0},
      {Line | Numeral, "12", "Home 0", "12", 0, -1, 0},
      {Line | Numeral, "12", "Left .", "1.2", 2, -1, 0},
      {Line | Numeral, "1.2", "Home .", "1.2", 0, -1, 0},
      {Line | Numeral, "12", "Left -", "-12", 2, -1, 0},
      {Line | Numeral, "-12", "Left +", "12", 1, -1, 0},
      {Line | Numeral, "12", "Home a", "12", 0, -1, 0},
      {Line | Numeral, "105", "Home Right BS", "5", 0, -1, 0},
      {Line | Numeral, "105", "Home Right Right BS", "15", 1, -1, 0},
      {Line | Numeral, "7", "BS", "0", 1, -1, 0},
      {Line | Numeral, "123", "C-a Del", "0", 1, -1, 0},
      {Line | Numeral, "123", "C-a 4", "4", 1, -1, 0},
      // Masked: the caret and the selection move; nothing leaves by copy.
      {Line | Mask, "secret", "Home Del S-Right", "ecret", 1, 0, 1},
      // Read only: the caret and the selection move, the text stays.
      {Line | ReadOnly, "12345", "Home X Del S-Right BS C-a", "12345", 5, 0, 5},
  };
  // A new edit for each row, so no mode, selection or undo step carries over from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Start) + " / " + c.Keys + (c.Flags & Line ? " (line)" : ""));
    FakeServices services;
    TGXEdit edit;
    edit.resize(200, 30);
    // The modes are set before the text, because turning the numeral mode on can rewrite a text
    // already there, as UndoRedoSequences shows. Read only comes last, when the starting text is
    // in place.
    edit.SetNumeral(c.Flags & Numeral);
    edit.SetMask(c.Flags & Mask);
    edit.setLineEditing(c.Flags & Line);
    edit.SetText(c.Start);
    edit.SetReadOnly(c.Flags & ReadOnly);
    PressAll(edit, c.Keys);
    EXPECT_EQ(edit.Text(), c.Text);
    EXPECT_EQ(edit.cursorPosition(), c.Cursor);
    // The selection is compared even where none is expected: -1 and 0 show that an edit or a plain
    // move has dropped it.
    EXPECT_EQ(edit.selectionStart(), c.SelStart);
    EXPECT_EQ(edit.selectionLength(), c.SelLength);
  }
}

// Calls the numeral key rule directly, without a widget, so that ranges and carets no key sequence
// would give can be tried as well.
TEST(EditLine, NumeralRulesAtACaret) {
  struct Case {
    const char* Text;
    // The range the key replaces; equal values mean a bare caret. From is also where the rule
    // writes the new caret.
    std::size_t From, To;
    unsigned char Key;
    const char* After;
    std::size_t Caret;
    bool Changed;
  };
  // A range is replaced as a whole: '9' over 1 to 3 of "1234" gives "194" with the caret at 2. A
  // range past the end is drawn back to it: 5 to 9 in "12" becomes the end, so '3' gives "123". A
  // '5' after a lone "0" replaces the zero, but typed before it makes "50". A Backspace in "-1"
  // may leave a bare "-".
  const Case cases[] = {
      {"0", 1, 1, '5', "5", 1, true},
      {"0", 0, 0, '5', "50", 1, true},
      {"0", 1, 1, '0', "0", 1, false},
      {"12", 1, 1, '.', "1.2", 2, true},
      {"1.2", 0, 0, '.', "1.2", 0, false},
      {"12", 0, 0, '-', "-12", 1, true},
      {"-12", 2, 2, '+', "12", 1, true},
      {"0", 1, 1, '-', "0", 1, false},
      {"-5", 0, 0, '3', "-5", 0, false},
      {"105", 1, 1, kBackspace, "5", 0, true},
      {"1", 1, 1, kBackspace, "0", 1, true},
      {"0", 1, 1, kBackspace, "0", 1, false},
      {"-1", 2, 2, kBackspace, "-", 1, true},
      {"12", 0, 0, kDelete, "2", 0, true},
      {"12", 2, 2, kDelete, "12", 2, false},
      {"1234", 1, 3, '9', "194", 2, true},
      {"1234", 1, 3, kBackspace, "14", 1, true},
      {"0.5", 1, 3, kDelete, "0", 1, true},
      {"12", 0, 0, 'x', "12", 0, false},
      {"12", 5, 9, '3', "123", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " key " + std::to_string(c.Key));
    std::string t = c.Text;
    // A copy, since the rule takes the caret by reference and moves it; the text is edited in
    // place too.
    std::size_t from = c.From;
    EXPECT_EQ(ApplyNumeralKeyAt(t, from, c.To, c.Key), c.Changed);
    EXPECT_EQ(t, c.After);
    // The caret is compared only when the key changed the text, so the Caret column of a refused
    // key is not checked.
    if (c.Changed) {
      EXPECT_EQ(from, c.Caret);
    }
  }
}

TEST_F(LineTest, PositionsAreCharactersAndTheTextStaysUtf8) {
  // "a", U+00E9, U+1F600 (a surrogate pair), "b".
  Edit.SetText(
      "a\xC3\xA9\xF0\x9F\x98\x80"
      "b");
  // Positions count UTF-16 units: one each for a, U+00E9 and b and two for the pair make 5, while
  // the same text takes 8 bytes.
  EXPECT_EQ(Edit.cursorPosition(), 5);
  Press(Edit, "Left");
  EXPECT_EQ(Edit.cursorPosition(), 4);
  Press(Edit, "Left");
  EXPECT_EQ(Edit.cursorPosition(), 2);  // over the pair at once
  Edit.setCursorPosition(3);            // inside the pair: before it
  EXPECT_EQ(Edit.cursorPosition(), 2);
  // Both halves of the pair go at once, four bytes in UTF-8. Removing a single unit would leave a
  // lone surrogate, which has no valid UTF-8 form.
  Press(Edit, "Del");
  EXPECT_EQ(Edit.Text(),
            "a\xC3\xA9"
            "b");
  Press(Edit, "BS");
  EXPECT_EQ(Edit.Text(), "ab");
  Edit.SetText("\xF0\x9F\x98\x80");
  Edit.setSelection(0, 1);  // half a pair selects nothing of it
  EXPECT_FALSE(Edit.hasSelectedText());
  // Bytes that are no UTF-8 (Text takes any) are written anew by an edit.
  Edit.SetText(
      "a\xFF\xC3"
      "b");
  // Each of the two bad bytes reads as one character, so position 3 lies between them and the b.
  Edit.setCursorPosition(3);
  Press(Edit, "x");
  EXPECT_TRUE(ValidUtf8(Edit.Text()));
  EXPECT_EQ(Edit.text(), QString::fromUtf8("a\uFFFD\uFFFDxb"));
  // The first Backspace takes the x, the second one U+FFFD, now a real character of three bytes.
  Press(Edit, "BS");
  Press(Edit, "BS");
  EXPECT_EQ(Edit.text(), QString::fromUtf8("a\uFFFDb"));
  EXPECT_TRUE(ValidUtf8(Edit.Text()));
  Edit.setMaxLength(3);
  Edit.SetText("xy");
  PressAll(Edit, "Home");
  // The pair would make four characters: it is not cut in half.
  Edit.HandleImeChar(0x1F600);
  EXPECT_EQ(Edit.Text(), "xy");
  EXPECT_TRUE(ValidUtf8(Edit.Text()));
}

TEST_F(LineTest, BadPositionsFromCode) {
  Edit.SetText("hello");
  // The extreme values would overflow or wrap in careless arithmetic. Anything below zero has to
  // end at 0 and anything past the end at 5.
  for (const int p : {-5, INT_MIN, 99, INT_MAX}) {
    Edit.setCursorPosition(p);
    EXPECT_EQ(Edit.cursorPosition(), p < 0 ? 0 : 5) << p;
  }
  // The second argument is a length, not an end: 1000 characters from 2 are cut to the three that
  // exist.
  Edit.setSelection(2, 1000);
  EXPECT_EQ(Edit.selectedText(), "llo");
  // Start and length together would overflow an int, so the bounds have to be applied without
  // simply adding the two.
  Edit.setSelection(INT_MAX, INT_MAX);
  EXPECT_FALSE(Edit.hasSelectedText());
  // A negative length selects backwards: from 4 towards -96, stopped at 0, which gives "hell".
  Edit.setSelection(4, -100);
  EXPECT_EQ(Edit.selectedText(), "hell");
  // A text replaced from code under a selection leaves nothing past its end.
  Edit.setSelection(1, 4);
  // The old selection ran from 1 to 5, past the new length of 2. SetText leaves the caret at the
  // new end, so the x typed next is appended.
  Edit.SetText("ab");
  EXPECT_EQ(Edit.cursorPosition(), 2);
  EXPECT_FALSE(Edit.hasSelectedText());
  Press(Edit, "x");
  EXPECT_EQ(Edit.Text(), "abx");
}

TEST_F(LineTest, UndoRedoSequences) {
  struct Case {
    const char* Keys;
    const char* Text;
    int Cursor;
  };
  // Each typed character is a step of its own. In the third row "abc" goes back to "ab" and "a",
  // and one redo gives "ab". In the second the fourth undo finds nothing left and does nothing. An
  // undone step also puts the caret back: to 0 after "Home Del", to 3 after typing over "C-a".
  const Case cases[] = {
      {"a b c C-z", "ab", 2},
      {"a b c C-z C-z C-z C-z", "", 0},
      {"a b c C-z C-z C-S-z", "ab", 2},
      {"a b c C-z C-z d C-S-z", "ad", 2},  // a new edit drops what was undone
      {"a b c Home Del C-z", "abc", 0},
      {"a b c C-a x C-z", "abc", 3},
      {"a b c C-a BS C-z C-S-z", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    // The same Edit serves all the rows; this call also empties the history, so a row cannot undo
    // into the one before.
    Edit.SetText("");
    PressAll(Edit, c.Keys);
    EXPECT_EQ(Edit.Text(), c.Text);
    EXPECT_EQ(Edit.cursorPosition(), c.Cursor);
  }
  // setText starts a fresh history, and so does any change that went round
  // it: no step is applied to a text it was not made on.
  PressAll(Edit, "q");
  Edit.SetText("new");
  EXPECT_FALSE(Edit.isUndoAvailable());
  PressAll(Edit, "a b c");
  // "newabc" is no number, so the text becomes "0". The three typing steps were made on another
  // text and are dropped with it.
  Edit.SetNumeral(true);
  EXPECT_FALSE(Edit.isUndoAvailable());
  // Undo with an empty history has to be harmless: the "0" stays.
  Edit.undo();
  EXPECT_EQ(Edit.Text(), "0");
  Edit.SetNumeral(false);
  PressAll(Edit, "x y");
  Edit.setLineEditing(false);
  // The z goes in with line editing off. The steps for x and y belong to shorter texts, so the
  // undo below must leave "xyz" alone and not take the y out of it.
  Press(Edit, "z");
  Edit.setLineEditing(true);
  Edit.undo();
  EXPECT_EQ(Edit.Text(), "xyz");
  EXPECT_TRUE(ValidUtf8(Edit.Text()));
}

TEST_F(LineTest, AHundredThousandStepsKeepABoundedHistory) {
  // Two edits a round make 100,000 steps, and each round ends with an empty text.
  for (int i = 0; i < 50000; ++i) {
    Edit.HandleChar(static_cast<char>('a' + i % 26));
    Edit.HandleChar(static_cast<char>(kBackspace));
  }
  EXPECT_EQ(Edit.Text(), "");
  // A reference to the live history and not a copy, so the later checks of Done and Bytes see it
  // as it is then.
  const TEditUndo& undo = TGXEditPrivate::Get(&Edit)->FUndo;
  EXPECT_EQ(undo.Done.size(), TEditUndo::kMaxSteps);
  int undone = 0;
  // Ends only if each undo uses up a step; the count then shows that the steps kept can all be
  // undone.
  while (Edit.isUndoAvailable()) {
    Edit.undo();
    ++undone;
  }
  EXPECT_EQ(undone, static_cast<int>(TEditUndo::kMaxSteps));
  // The newest step is a Backspace, so with an even limit the oldest one kept is a typed letter,
  // and undoing it leaves nothing. An odd limit would end on a letter here.
  EXPECT_EQ(Edit.Text(), "");  // a type and a Backspace, a thousand times
  while (Edit.isRedoAvailable()) Edit.redo();
  EXPECT_EQ(Edit.Text(), "");

  // Big steps: the history holds what the bound allows, not all of them.
  Edit.setMaxLength(1 << 30);
  QGuiApplication::clipboard()->setText(QString(100000, u'p'));
  // Every round replaces the whole text by 100,000 characters and types one more, so 30 rounds
  // insert over 3,000,000 characters and remove nearly as many.
  for (int i = 0; i < 30; ++i) {
    Edit.selectAll();
    Edit.paste();
    Edit.HandleChar('q');
  }
  EXPECT_LE(undo.Bytes, TEditUndo::kMaxBytes);
  // Keeping within the bound by holding no steps at all would pass the check above, so some step
  // has to be left.
  EXPECT_GT(undo.Done.size(), 0u);
  EXPECT_EQ(Edit.Text(), std::string(100000, 'p') + "q");
}

TEST_F(LineTest, Validators) {
  QIntValidator ints(0, 99);
  Edit.setValidator(&ints);
  // Both spies live through the whole test and their counts add up: the later checks for 1 mean
  // that no further signal came.
  QSignalSpy returns(&Edit, &TGXEdit::returnPressed);
  QSignalSpy finished(&Edit, &TGXEdit::editingFinished);
  PressAll(Edit, "4 x 2 7");     // "x" refused, "427" acceptable
  EXPECT_EQ(Edit.Text(), "42");  // 427 is past the top: Invalid
  Press(Edit, "Ret");
  EXPECT_EQ(returns.size(), 1);
  EXPECT_EQ(finished.size(), 1);
  Edit.SetText("");
  Press(Edit, "Ret");  // empty is Intermediate: no entry finished
  EXPECT_EQ(returns.size(), 1);
  EXPECT_FALSE(Edit.hasAcceptableInput());

  QRegularExpressionValidator hex(QRegularExpression("[0-9a-f]{0,4}"));
  Edit.setValidator(&hex);
  // The g is refused, and so is the 4, since "a1234" is longer than four characters. From "a123"
  // the last three keys remove the a.
  PressAll(Edit, "a g 1 2 3 4 Home S-Right BS");
  EXPECT_EQ(Edit.Text(), "123");

  // One that refuses everything leaves every edit undone and nothing broken.
  struct Refuse : QValidator {
    // Even the text already there counts as Invalid, so no edit can find an accepted state and
    // each has to be taken back.
    State validate(QString&, int&) const override { return Invalid; }
  } refuse;
  Edit.setValidator(&refuse);
  PressAll(Edit, "x BS Home Del C-a C-x");
  EXPECT_EQ(Edit.Text(), "123");
  // Return sends no returnPressed while the input is not acceptable, so the count stays where the
  // first Return left it.
  Press(Edit, "Ret");
  EXPECT_EQ(returns.size(), 1);
  Edit.setValidator(nullptr);
  {
    // A validator destroyed while set is forgotten.
    auto gone = std::make_unique<QIntValidator>(0, 9);
    Edit.setValidator(gone.get());
  }
  EXPECT_EQ(Edit.validator(), nullptr);
  Press(Edit, "x");  // what C-a selected
  EXPECT_EQ(Edit.Text(), "x");
}

// Return and the focus loss give a text the validator does not accept to its
// fixup, as a QLineEdit given the same validator and keys does.
TEST(EditLine, FixupOnReturnAndFocusLossAsALineEdit) {
  // Letters; Acceptable in capitals, and fixup capitalizes.
  struct Capitals : QValidator {
    // "ab" and an empty text are Intermediate, "AB" is Acceptable, and a digit is refused as it is
    // typed.
    State validate(QString& s, int&) const override {
      for (const QChar c : s)
        if (!c.isLetter()) return Invalid;
      return !s.isEmpty() && s == s.toUpper() ? Acceptable : Intermediate;
    }
    // Turns "ab" into "AB", which validate accepts, so a Return that needed the fixup can still
    // finish the entry.
    void fixup(QString& s) const override { s = s.toUpper(); }
  } capitals;
  // Up to three digits, Acceptable with three; fixup pads with zeros.
  struct Padded : QValidator {
    // A fourth digit is refused; fewer than three, even none, are Intermediate and left to fixup.
    State validate(QString& s, int&) const override {
      if (s.size() > 3) return Invalid;
      for (const QChar c : s)
        if (!c.isDigit()) return Invalid;
      return s.size() == 3 ? Acceptable : Intermediate;
    }
    // Fills up on the left: "7" becomes "007", and an empty text "000".
    void fixup(QString& s) const override { s = s.rightJustified(3, u'0'); }
  } padded;
  // Here "5" is only Intermediate, since 50 may follow, and no fixup brings it into the range. The
  // minus is refused, because the range has no negative numbers.
  QIntValidator range(10, 99);
  struct Case {
    // The validators are declared ahead of the widgets and outlive them. They keep no state
    // between calls, so both widgets and several rows can share one.
    const QValidator* Validator;
    const char* Keys;  // "Out" for the focus loss
  } cases[] = {
      {&range, "5 Ret"},          {&range, "5 0 Ret"},    {&range, "5 Out"},
      {&range, "0 5 Ret"},        {&range, "- 5 Out"},    {&range, "1 2 Ret BS Out"},
      {&capitals, "a b Ret"},     {&capitals, "A b Out"}, {&capitals, "A B Ret Out"},
      {&capitals, "x Ret y Ret"}, {&padded, "7 Ret"},     {&padded, "4 2 Out"},
      {&padded, "1 2 3 Ret"},     {&padded, "Ret"},       {&padded, "9 Home Out"},
  };
  FakeServices services;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    TGXEdit edit;
    edit.resize(200, 30);
    edit.setLineEditing(true);
    edit.setValidator(c.Validator);
    // The QLineEdit is the expected result: the rows list only keys, and whatever it does with
    // them the edit has to do as well.
    QLineEdit line;
    line.setValidator(c.Validator);
    QSignalSpy editReturns(&edit, &TGXEdit::returnPressed);
    QSignalSpy editFinished(&edit, &TGXEdit::editingFinished);
    QSignalSpy editEdited(&edit, &TGXEdit::textEdited);
    QSignalSpy lineReturns(&line, &QLineEdit::returnPressed);
    QSignalSpy lineFinished(&line, &QLineEdit::editingFinished);
    QSignalSpy lineEdited(&line, &QLineEdit::textEdited);
    std::istringstream in(c.Keys);
    // Everything is compared after each key, not just at the end, so a failure names the key where
    // the two part.
    for (std::string key; in >> key;) {
      SCOPED_TRACE(key);
      if (key == "Out") {
        // The edit takes its focus changes as messages and is given the focus first, so that it
        // has one to lose. The QLineEdit gets the focus event directly.
        SendMessage(edit, WM_SETFOCUS);
        SendMessage(edit, WM_KILLFOCUS);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&line, &out);
      } else {
        Press(edit, key);
        Press(line, key);
      }
      EXPECT_EQ(edit.text(), line.text());
      EXPECT_EQ(edit.cursorPosition(), line.cursorPosition());
      EXPECT_EQ(edit.hasAcceptableInput(), line.hasAcceptableInput());
      EXPECT_EQ(editReturns.size(), lineReturns.size());
      EXPECT_EQ(editFinished.size(), lineFinished.size());
      EXPECT_EQ(editEdited.size(), lineEdited.size());
      // A fixup that rewrites the text may affect the history too, so this has to agree like the
      // text.
      EXPECT_EQ(edit.isUndoAvailable(), line.isUndoAvailable());
    }
  }
}

TEST_F(LineTest, MaxLengthAndSignals) {
  Edit.setMaxLength(4);
  QSignalSpy edited(&Edit, &TGXEdit::textEdited);
  QSignalSpy changed(&Edit, &TGXEdit::textChanged);
  QSignalSpy moved(&Edit, &TGXEdit::cursorPositionChanged);
  QSignalSpy selection(&Edit, &TGXEdit::selectionChanged);
  // Five keys against a limit of four: the e is refused and sends no signal, so each count below
  // is 4.
  PressAll(Edit, "a b c d e");
  EXPECT_EQ(Edit.Text(), "abcd");
  EXPECT_EQ(edited.size(), 4);
  EXPECT_EQ(changed.size(), 4);
  EXPECT_EQ(moved.size(), 4);
  Edit.SetText("xy");
  EXPECT_EQ(edited.size(), 4);  // not an edit of the user's
  EXPECT_EQ(changed.size(), 5);
  Press(Edit, "S-Left");
  // One signal in all: neither the typing nor SetText above has changed a selection.
  EXPECT_EQ(selection.size(), 1);
  // A text set from code is cut to the limit as well, to its first four characters.
  Edit.SetText("longer than four");
  EXPECT_EQ(Edit.Text(), "long");
}

TEST_F(LineTest, ClipboardTakesTheSelection) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  Edit.SetText("hello world");
  Edit.setSelection(0, 5);
  Edit.copy();
  EXPECT_EQ(clipboard->text(), "hello");
  // Start 5 and length 6 take the rest of the text, with the space in front.
  Edit.setSelection(5, 6);
  Edit.cut();
  EXPECT_EQ(clipboard->text(), " world");
  EXPECT_EQ(Edit.Text(), "hello");
  Edit.setCursorPosition(0);
  // Pasted into one line: the tab is dropped and the text ends at the line break, so "sayno" goes
  // in at 0 and the caret stands after it at 5.
  clipboard->setText("say\tno\nmore");
  Edit.paste();
  EXPECT_EQ(Edit.Text(), "saynohello");
  EXPECT_EQ(Edit.cursorPosition(), 5);
  Edit.SetMask(true);
  clipboard->setText("untouched");
  Edit.selectAll();
  Edit.copy();
  // On a masked text cut must do neither half of its work: removing without copying would lose the
  // text.
  Edit.cut();
  EXPECT_EQ(clipboard->text(), "untouched");
  EXPECT_EQ(Edit.Text(), "saynohello");
}

TEST_F(LineTest, SwitchingKeepsTheTextAndStoresOnlyLineMode) {
  Edit.SetText("abc");
  // Counts both ways of switching: setLineEditing turns the mode off and SetEditMode turns it on
  // again, one signal each.
  QSignalSpy switched(&Edit, &TGXEdit::lineEditingChanged);
  Edit.setLineEditing(false);
  EXPECT_EQ(Edit.Text(), "abc");
  EXPECT_EQ(Edit.EditMode(), emAppend);
  // Append mode ignores Home, so the x lands at the end and the text is "abcx".
  Press(Edit, "Home");
  Press(Edit, "x");
  EXPECT_EQ(Edit.Text(), "abcx");
  Edit.SetEditMode(emLine);
  EXPECT_EQ(switched.size(), 2);
  EXPECT_EQ(Edit.cursorPosition(), 4);
  // The default value is declared as class information under this name; the index is -1 if it is
  // not there.
  const int i = Edit.metaObject()->indexOfClassInfo("Default.EditMode");
  ASSERT_GE(i, 0);
  EXPECT_STREQ(Edit.metaObject()->classInfo(i).value(), "emAppend");
  const QMetaProperty p =
      Edit.metaObject()->property(Edit.metaObject()->indexOfProperty("EditMode"));
  // The property has to be a registered enumeration for its value to be turned into the name
  // emLine.
  EXPECT_TRUE(p.isEnumType());
  EXPECT_STREQ(p.enumerator().valueToKey(emLine), "emLine");
}

TEST_F(LineTest, TheMousePlacesTheCaretWhereItIsDrawn) {
  Edit.SetText("mississippi");
  Edit.Style()->SetAlignment(taLeftJustify);
  SendMessage(Edit, WM_SETFOCUS);
  Render(Edit);
  // The letters i and m differ much in width, so a position reckoned from an average width would
  // miss.
  for (const int i : {0, 3, 7, 10}) {
    SCOPED_TRACE(i);
    const QRect r = Edit.CharacterRect(i);
    ASSERT_FALSE(r.isEmpty());
    // One pixel inside the left edge is on the character's left half, so the caret goes before it.
    // On the right half the nearer place would be after it.
    QTest::mousePress(&Edit, Qt::LeftButton, {}, QPoint(r.left() + 1, r.center().y()));
    QTest::mouseRelease(&Edit, Qt::LeftButton, {}, QPoint(r.left() + 1, r.center().y()));
    EXPECT_EQ(Edit.cursorPosition(), i);
    // Drawn again because the caret's place is read from what the services were last told.
    Render(Edit);
    EXPECT_NEAR(Services.Caret.Pos().X, r.left() + 2, 1);
  }
  // A drag selects; a double click takes the word.
  const QRect a = Edit.CharacterRect(1), b = Edit.CharacterRect(5);
  QTest::mousePress(&Edit, Qt::LeftButton, {}, QPoint(a.left() + 1, a.center().y()));
  // A move event names no button of its own; the held left button is in the list of buttons, and
  // that makes it a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(b.left() + 1, b.center().y()),
                   QPointF(b.left() + 1, b.center().y()), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(&Edit, &move);
  QTest::mouseRelease(&Edit, Qt::LeftButton, {}, QPoint(b.left() + 1, b.center().y()));
  EXPECT_EQ(Edit.selectedText(), "issi");
  // Shift with a press extends the selection from its anchor.
  const QRect e = Edit.CharacterRect(8);
  QTest::mousePress(&Edit, Qt::LeftButton, Qt::ShiftModifier, QPoint(e.left() + 1, e.center().y()));
  QTest::mouseRelease(&Edit, Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(e.left() + 1, e.center().y()));
  EXPECT_EQ(Edit.selectedText(), "ississi");
  Edit.SetText("one two");
  Render(Edit);
  // Character 5 is the w, inside "two", so the word has to be found in both directions from it.
  const QRect t = Edit.CharacterRect(5);
  QTest::mouseDClick(&Edit, Qt::LeftButton, {}, t.center());
  EXPECT_EQ(Edit.selectedText(), "two");
}

TEST_F(LineTest, PaintsTheSelectionThePlaceholderAndScrolls) {
  QPalette pal = Edit.palette();
  // Strong, distinct colours that can be counted exactly: a pixel of one of them can come only
  // from the part it is set for.
  pal.setColor(QPalette::Highlight, QColor(0, 0, 255));
  pal.setColor(QPalette::PlaceholderText, QColor(0, 200, 0));
  Edit.setPalette(pal);
  Edit.setPlaceholderText("type here");
  // Counts exact matches only. Smoothed edges of letters do not count, so the checks ask for more
  // than none and not for a number.
  const auto count = [](const QImage& img, QColor c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
    return n;
  };
  EXPECT_GT(count(Render(Edit), QColor(0, 200, 0)), 0);
  Edit.SetText("selected");
  EXPECT_EQ(count(Render(Edit), QColor(0, 200, 0)), 0);
  EXPECT_EQ(count(Render(Edit), QColor(0, 0, 255)), 0);
  Edit.selectAll();
  EXPECT_GT(count(Render(Edit), QColor(0, 0, 255)), 0);
  // The append mode keeps its look: no placeholder, no selection.
  Edit.setLineEditing(false);
  Edit.SetText("");
  EXPECT_EQ(count(Render(Edit), QColor(0, 200, 0)), 0);

  // A text wider than the box: the caret stays inside it wherever it is.
  Edit.setLineEditing(true);
  Edit.Style()->SetAlignment(taLeftJustify);
  SendMessage(Edit, WM_SETFOCUS);
  Edit.SetText("w");
  // The reference for the frame: a text that fits and needs no scrolling.
  const QImage fits = Render(Edit);
  const auto column = [](const QImage& img, int x) {
    std::vector<QRgb> c;
    for (int y = 0; y < img.height(); ++y) c.push_back(img.pixel(x, y));
    return c;
  };
  Edit.SetText(std::string(400, 'w'));
  // End, start, middle and nearly the end, in this order, so the text has to scroll both ways.
  for (const int p : {400, 0, 200, 399}) {
    SCOPED_TRACE(p);
    Edit.setCursorPosition(p);
    const QImage img = Render(Edit);
    // The text scrolls under the frame, which stays as it is.
    for (const int x : {0, img.width() - 1}) EXPECT_EQ(column(img, x), column(fits, x)) << x;
    EXPECT_GE(Services.Caret.Pos().X, 0);
    EXPECT_LT(Services.Caret.Pos().X, Edit.width());
  }
  // A long text painted from runs puts the caret where the whole line has it.
  Edit.SetText(std::string(5000, 'w'));
  Edit.setCursorPosition(2500);
  Render(Edit);
  const int fromRuns = Services.Caret.Pos().X;
  // Makes the next render take the whole line with the same text and caret, so the two ways of
  // measuring can be compared. One pixel is allowed for rounding.
  TGXEditPrivate::Get(&Edit)->FWholeLine = true;
  Render(Edit);
  EXPECT_NEAR(Services.Caret.Pos().X, fromRuns, 1);
}

// Word steps, word deletion and the word a double click takes, from every
// position of texts of punctuation, spaces, digits and letters beyond ASCII,
// against a QLineEdit given the same text and keys.
TEST(EditLine, WordStepsAsALineEdit) {
  // Chosen for what splits words differently: marks inside a word, runs of spaces, combining
  // accents, surrogate pairs, no-break and ideographic spaces.
  const char16_t* texts[] = {
      u"one two three",
      u"  lead  trail  ",
      u"a.b,c;d",
      u"foo.bar baz",
      u"don't stop",
      u"x--y  (z) [w]",
      u"3.14 + 2,5 = 5.64",
      u"a_b c_1 _",
      u"na\u00efve caf\u00e9!",
      u"Gr\u00f6\u00dfe \u00fcber",
      u"\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440",
      u"\u65e5\u672c\u8a9e \u30c6\u30ad\u30b9\u30c8",
      u"e\u0301te\u0301 ok",
      u"a \U0001F600 b\U0001D400c",
      u"nb\u00a0sp\u3000ideo",
      u"x@y.com/path?q=1",
  };
  // cursorRect is protected in QLineEdit; the test needs it to know where to click.
  struct TLine : QLineEdit {
    using QLineEdit::cursorRect;
  };
  FakeServices services;
  for (const char16_t* t : texts) {
    const QString text = QString::fromUtf16(t);
    SCOPED_TRACE(text.toStdString());
    TGXEdit edit;
    edit.resize(400, 30);
    edit.setLineEditing(true);
    edit.Style()->SetAlignment(taLeftJustify);
    edit.setText(text);
    TLine line;
    line.resize(400, 30);
    line.setText(text);
    Render(edit);
    for (int i = 0; i <= text.size(); ++i) {
      // A place inside a surrogate pair is no caret position, so it is left out; both ends of the
      // text are included.
      if (i > 0 && i < text.size() && text[i].isLowSurrogate()) continue;
      SCOPED_TRACE(i);
      for (const char* keys : {"C-Right", "C-Left", "C-S-Right", "C-S-Left"}) {
        SCOPED_TRACE(keys);
        // The keys before have moved the caret and may have left a selection, so each key starts
        // again from i.
        line.setCursorPosition(i);
        edit.setCursorPosition(i);
        PressAll(line, keys);
        PressAll(edit, keys);
        EXPECT_EQ(edit.cursorPosition(), line.cursorPosition());
        EXPECT_EQ(edit.selectionStart(), line.selectionStart());
      }
      for (const char* keys : {"C-BS", "C-Del"}) {
        SCOPED_TRACE(keys);
        // These keys delete, so the text has to be put back for each of them and not just the
        // caret.
        line.setText(text);
        edit.setText(text);
        line.setCursorPosition(i);
        edit.setCursorPosition(i);
        PressAll(line, keys);
        PressAll(edit, keys);
        EXPECT_EQ(edit.text(), line.text());
        EXPECT_EQ(edit.cursorPosition(), line.cursorPosition());
      }
      line.setText(text);
      edit.setText(text);
      Render(edit);
      // The end is a place for the caret but has no character to click on.
      if (i == text.size()) continue;
      // Double clicks on the character's left half.
      line.setCursorPosition(i);
      // QLineEdit gives no rectangle for a character, so the click is aimed by the caret drawn
      // before it, one pixel to the right of its middle.
      const QPoint l(line.cursorRect().center().x() + 1, line.height() / 2);
      const QRect r = edit.CharacterRect(i);
      QTest::mouseDClick(&line, Qt::LeftButton, {}, l);
      QTest::mouseDClick(&edit, Qt::LeftButton, {}, QPoint(r.left() + 1, r.center().y()));
      EXPECT_EQ(edit.selectedText(), line.selectedText());
      EXPECT_EQ(edit.cursorPosition(), line.cursorPosition());
      edit.deselect();
    }
  }
}

TEST(EditLineForms, EditModeIsWrittenOnlyWhenNotTheDefault) {
  for (const bool line : {false, true}) {
    SCOPED_TRACE(line);
    TForm form;
    // The form is the parent and owns the edit, so nothing here deletes it.
    auto* edit = new TGXEdit(&form);
    edit->setObjectName("E");
    edit->SetText("abc");
    edit->setLineEditing(line);
    const std::string text = WriteFormText(form, "F");
    // Compared with the flag itself, so one line checks both ways: written in line mode, left out
    // otherwise.
    EXPECT_EQ(text.find("EditMode = emLine") != std::string::npos, line) << text;
    EXPECT_EQ(text.find("EditMode = emAppend"), std::string::npos) << text;
    TForm read;
    // Read into a second, empty form, so what is found there came from the text alone.
    ReadFormText(text, "edit.form", read);
    auto* back = read.findChild<TGXEdit*>("E");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->lineEditing(), line);
    EXPECT_EQ(back->Text(), "abc");
    EXPECT_EQ(back->cursorPosition(), 3);
  }
}

TEST_F(LineTest, TheContextMenuOffersWhatWouldDoSomething) {
  // Builds a new menu for each call, since the entries are enabled for the state at that moment,
  // and joins the names of those that are on. The caller owns the menu.
  const auto enabled = [this] {
    std::unique_ptr<QMenu> menu(Edit.createStandardContextMenu());
    std::string on;
    // Separators are passed over, and the "&" that marks the shortcut letter is taken out of the
    // name.
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->isEnabled()) on += a->text().remove('&').toStdString() + ",";
    return on;
  };
  // The clipboard is given a text first; with nothing in it Paste would have nothing to offer.
  QGuiApplication::clipboard()->setText("clip");
  EXPECT_EQ(enabled(), "Paste,");
  Edit.SetText("word");
  EXPECT_EQ(enabled(), "Paste,Select All,");
  Press(Edit, "S-Left");
  EXPECT_EQ(enabled(), "Cut,Copy,Paste,Delete,Select All,");
  // The x replaces the selected d. With the selection gone, Cut, Copy and Delete go off, and Undo
  // comes on.
  Press(Edit, "x");
  EXPECT_EQ(enabled(), "Undo,Paste,Select All,");
  // Cut and Copy would give the masked text away, while Delete only removes it and stays.
  Edit.SetMask(true);
  Edit.selectAll();
  EXPECT_EQ(enabled(), "Undo,Paste,Delete,Select All,");
  Edit.SetReadOnly(true);
  EXPECT_EQ(enabled(), "Select All,");
  // The Delete entry takes the selection.
  Edit.SetReadOnly(false);
  std::unique_ptr<QMenu> menu(Edit.createStandardContextMenu());
  // The index counts separators too, so an entry added ahead of Delete would make this trigger
  // another one.
  menu->actions()[6]->trigger();
  EXPECT_EQ(Edit.Text(), "");
}

TEST_F(LineTest, AssistiveTechnologyReadsTheCaretAndTheSelection) {
  Edit.SetText("hello");
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&Edit);
  ASSERT_NE(a, nullptr);
  QAccessibleTextInterface* t = a->textInterface();
  ASSERT_NE(t, nullptr);
  Edit.setCursorPosition(2);
  EXPECT_EQ(t->cursorPosition(), 2);
  // This call takes a start and an end, unlike the edit's own setSelection with its length: 1 to 4
  // is "ell".
  t->setSelection(0, 1, 4);
  EXPECT_EQ(Edit.selectedText(), "ell");
  // Starting values that are no valid answer, so a call that fills in nothing cannot pass.
  int from = -1, to = -1;
  t->selection(0, &from, &to);
  EXPECT_EQ(std::pair(from, to), std::pair(1, 4));
  EXPECT_EQ(t->selectionCount(), 1);
  Edit.SetMask(true);  // a masked text tells no place in it
  EXPECT_EQ(t->selectionCount(), 0);
  EXPECT_EQ(t->cursorPosition(), 0);
  Edit.SetMask(false);
  Edit.setLineEditing(false);
  // Without line editing the caret counts as being at the end, wherever it was before.
  EXPECT_EQ(t->cursorPosition(), 5);
  EXPECT_EQ(t->selectionCount(), 0);
}

TEST_F(LineTest, ACompositionStandsAtTheCaret) {
  // Sends the unfinished text of a composition; each call stands for its whole present state, not
  // for an addition.
  const auto preedit = [this](const char* s) {
    QInputMethodEvent e(QString::fromUtf8(s), {});
    QApplication::sendEvent(&Edit, &e);
  };
  // A finished text comes as the commit string with an empty preedit, which also ends the
  // composition.
  const auto commit = [this](const char* s) {
    QInputMethodEvent e(QString(), {});
    e.setCommitString(QString::fromUtf8(s));
    QApplication::sendEvent(&Edit, &e);
  };
  Edit.SetText("ab");
  Edit.setCursorPosition(1);
  preedit("\xE3\x85\x8E");  // ㅎ
  EXPECT_EQ(Edit.Text(),
            "a\xE3\x85\x8E"
            "b");
  EXPECT_TRUE(Edit.Composing());
  EXPECT_EQ(Edit.cursorPosition(), 2);
  // Takes the place of the syllable before it, so the text still has three characters.
  preedit("\xED\x95\x98");  // 하
  EXPECT_EQ(Edit.Text(),
            "a\xED\x95\x98"
            "b");
  commit("\xED\x95\x9C");  // 한
  EXPECT_EQ(Edit.Text(),
            "a\xED\x95\x9C"
            "b");
  EXPECT_FALSE(Edit.Composing());
  EXPECT_EQ(Edit.cursorPosition(), 2);
  Edit.undo();  // the finished character is the one step
  EXPECT_EQ(Edit.Text(), "ab");
  EXPECT_EQ(Edit.cursorPosition(), 1);
  // A composition over a selection takes it; one given up leaves the rest.
  Edit.selectAll();
  // The selected "ab" is removed as soon as the composition begins, not when it is finished.
  preedit("\xE3\x85\x8E");
  EXPECT_EQ(Edit.Text(), "\xE3\x85\x8E");
  // An empty preedit without a commit gives the composition up. The removed selection does not
  // come back by itself; the undo below brings it.
  preedit("");
  EXPECT_EQ(Edit.Text(), "");
  EXPECT_FALSE(Edit.Composing());
  Edit.undo();
  EXPECT_EQ(Edit.Text(), "ab");
}

TEST_F(LineTest, EditsAnywhereKeepTheBytesAndTheCharactersInStep) {
  // Typing, Backspace and Delete at caret places over text of one- to
  // four-byte characters, against the same edits on a QString.
  Edit.SetText("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  QString model = Edit.text();
  const char* keys = "xy";
  for (int step = 0; step < 300; ++step) {
    const int size = static_cast<int>(model.size());
    // Walks over the text without chance, the end included: after the first insertion the size is
    // 7, so step 1 gives 7 % 8 = 7.
    int at = (step * 7) % (size + 1);
    // Moves off the middle of a pair just as setCursorPosition does, so the position asserted
    // below is the same.
    if (at > 0 && at < size && model[at].isLowSurrogate()) --at;
    Edit.setCursorPosition(at);
    ASSERT_EQ(Edit.cursorPosition(), at);
    switch (step % 3) {
      case 0:
        Edit.HandleChar(keys[step % 2]);
        model.insert(at, QChar(keys[step % 2]));
        break;
      case 1:
        if (at > 0) {
          // The model works in UTF-16 units, so it has to take both halves of a pair, where the
          // edit removes one character.
          const int n = model[at - 1].isLowSurrogate() ? 2 : 1;
          model.remove(at - n, n);
        }
        Edit.HandleChar(static_cast<char>(kBackspace));
        break;
      default:
        // Takes a code point, so one call adds four bytes and two units for U+1F600, or two bytes
        // and one unit for U+00E9.
        Edit.HandleImeChar(step % 2 ? 0x1F600 : 0xE9);
        model.insert(at, step % 2 ? QString::fromUcs4(U"\U0001F600") : QString(QChar(0xE9)));
        break;
    }
    // Both forms are compared, since the characters could be right while the bytes are not, or the
    // other way round.
    ASSERT_EQ(Edit.text(), model) << step;
    ASSERT_EQ(Edit.Text(), model.toStdString()) << step;
  }
}

TEST_F(LineTest, KeysInARowAnywhereReadBackAsTheSameEditsOnAQString) {
  // Runs of keys at caret places set from code, with the text read back only
  // now and then, over text of one- to four-byte characters, then undone
  // step by step: against the same edits on a QString.
  Edit.SetText("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z" + std::string(300, 'm'));
  QString model = Edit.text();
  // QString shares its data between copies, so an edit that wrote into shared data would change
  // this one too.
  const QString held = Edit.text();  // a copy the edits leave alone
  std::vector<QString> states{model};
  // A fixed seed: each run makes the same edits, and a failing step can be reached again.
  unsigned seed = 12345;
  // A linear congruential generator. Unsigned arithmetic wraps by definition, and the shift drops
  // the low bits, which are the least random.
  const auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  // Follows the caret by the test's own reckoning and is never read back from the edit, so the
  // later comparison means something.
  int at = Edit.cursorPosition();
  for (int step = 0; step < 2000; ++step) {
    const int size = static_cast<int>(model.size());
    // About one step in eight jumps; the others go on where the last one ended, as keys in a row
    // do.
    if (next(8) == 0) {
      at = static_cast<int>(next(static_cast<unsigned>(size) + 1));
      if (at > 0 && at < size && model[at].isLowSurrogate()) --at;
      Edit.setCursorPosition(at);
    }
    bool changed = true;
    // Three of the five outcomes insert and two delete, so the text tends to grow and deletions do
    // not run out.
    switch (next(5)) {
      case 0:
      case 1: {
        const char key = static_cast<char>('a' + next(26));
        Edit.HandleChar(key);
        model.insert(at++, QChar(key));
        break;
      }
      case 2:
        if (at > 0) {
          const int n = model[at - 1].isLowSurrogate() ? 2 : 1;
          model.remove(at - n, n);
          at -= n;
        } else {
          // A Backspace at the start still goes to the edit but must add no undo step, so no state
          // is kept for it.
          changed = false;
        }
        Edit.HandleChar(static_cast<char>(kBackspace));
        break;
      case 3:
        if (at < size) {
          // Delete takes what follows and leaves the caret, so at stays as it is.
          model.remove(at, model[at].isHighSurrogate() ? 2 : 1);
        } else {
          changed = false;
        }
        Edit.HandleChar(static_cast<char>(kDelete));
        break;
      default: {
        const bool pair = next(2) != 0;
        Edit.HandleImeChar(pair ? 0x1F600 : 0x20AC);
        const QString c = pair ? QString::fromUcs4(U"\U0001F600") : QString(QChar(0x20AC));
        model.insert(at, c);
        at += static_cast<int>(c.size());
        break;
      }
    }
    // One state for each edit that changed something, to match the undo steps one to one.
    if (changed) states.push_back(model);
    // Checked rarely on purpose: reading the text after each key could bring it up to date and
    // hide an error that grows over a run.
    if (step % 97 == 0) {
      ASSERT_EQ(Edit.cursorPosition(), at) << step;
      ASSERT_EQ(Edit.text(), model) << step;
    }
  }
  EXPECT_EQ(Edit.Text(), model.toStdString());
  EXPECT_TRUE(ValidUtf8(Edit.Text()));
  EXPECT_EQ(held, states.front());
  for (int k = 1; k <= 200; ++k) {
    Edit.undo();
    // The last state is the present text, so the first undo has to give the one before it and the
    // k-th the one k places back.
    ASSERT_EQ(Edit.text(), states[states.size() - 1 - static_cast<std::size_t>(k)]) << k;
  }
}
