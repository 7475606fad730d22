// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "EditFakes.h"
#include "controls/GXEdit.h"
#include "controls/GXEdit_p.h"
#include "controls/GXSizeHints.h"
#include "platform/Controls_p.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QUtf8StringView>

#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

using namespace gx;

namespace {

// The first three strings are the stages of typing one syllable, as an input method previews them.
// Each constant is a single character of three bytes in UTF-8, so removing anything but whole
// characters would leave broken text behind.
const std::string kHieut = "\xE3\x85\x8E";  // ㅎ
const std::string kHa = "\xED\x95\x98";     // 하
const std::string kHan = "\xED\x95\x9C";    // 한
const std::string kGuk = "\xEA\xB5\xAD";    // 국
const std::string kEo = "\xEC\x96\xB4";     // 어

// Checks the bytes themselves; a round trip through QString would replace broken sequences and
// hide them.
bool ValidUtf8(const std::string& s) { return QUtf8StringView(s).isValidUtf8(); }

// An edit with the fake services in place and its OnChange counted.
struct EditTest : ::testing::Test {
  // Declared before the edit, so the fakes are in place when the edit is built and outlive its
  // destructor.
  FakeServices Services;
  TGXEdit Edit;
  int Changes = 0;
  EditTest() {
    Edit.SetOnChange([this](TObject* sender) {
      EXPECT_EQ(sender, &Edit);
      ++Changes;
    });
  }
  // Sends the character message straight to the edit, without a Qt key event before it.
  void Type(int key) { SendMessage(Edit, WM_CHAR, key); }
  // Sends a preview alone, with nothing finished. An empty string tells the edit that the
  // composition was given up.
  void Preedit(const std::string& s) {
    QInputMethodEvent e(QString::fromStdString(s), {});
    QApplication::sendEvent(&Edit, &e);
  }
  // Finishes s and, in the same event, may open the preview of the next syllable, as input methods
  // do when one syllable runs into another.
  void Commit(const std::string& s, const std::string& next = "") {
    QInputMethodEvent e(QString::fromStdString(next), {});
    e.setCommitString(QString::fromStdString(s));
    QApplication::sendEvent(&Edit, &e);
  }
  // The caret is as tall as a line in the edit's font, so the expected height is measured and does
  // not depend on the fonts of the machine.
  int CaretHeight() {
    TCanvas c;
    c.Font.Assign(Edit.Font());
    return c.TextHeight("A");
  }
};

// Takes the paint steps and the style notice over, notes them and hands
// each to the edit.
class TEditProbe : public TGXEdit {
 public:
  std::vector<std::string> Log;
  TRect FrameLeft{}, ContentGot{};

 protected:
  void PaintFrame(TRect& r) override {
    Log.push_back("frame");
    TGXEdit::PaintFrame(r);
    // Read after the inherited call, because that call narrows the rectangle it gets by reference
    // to what is left inside the frame.
    FrameLeft = r;
  }
  void PaintContent(TRect r) override {
    Log.push_back("content");
    ContentGot = r;
    TGXEdit::PaintContent(r);
  }
  void StyleChanged(TObject* sender) override {
    Log.push_back("style");
    TGXEdit::StyleChanged(sender);
  }
};

}  // namespace

// Covers the state of a new edit and the contract with the form files: which properties are
// stored, in which order and against which defaults.
TEST_F(EditTest, DefaultsAndStoredProperties) {
  EXPECT_EQ(Edit.Text(), "");
  EXPECT_FALSE(Edit.Mask());
  EXPECT_FALSE(Edit.Numeral());
  EXPECT_FALSE(Edit.ReadOnly());
  EXPECT_TRUE(Edit.Caret());
  EXPECT_TRUE(Edit.Enabled());
  EXPECT_FALSE(Edit.EditingFocus());
  EXPECT_FALSE(Edit.Composing());
  EXPECT_TRUE(Edit.ParentColor());
  EXPECT_EQ(Edit.ControlStyle(),
            csCaptureMouse | csClickEvents | csOpaque | csDoubleClicks | csReplicatable);
  EXPECT_TRUE(Edit.testAttribute(Qt::WA_InputMethodEnabled));
  // The focus gradient's default, the window colour, is set before it is linked.
  EXPECT_EQ(Edit.FocusColor()->StartColor(), clWindow);
  EXPECT_EQ(Edit.FocusColor()->EndColor(), clWindow);
  EXPECT_EQ(Edit.Color()->StartColor(), clBtnFace);
  // Building an edit must not count as a change to it; otherwise each edit on a form would ask for
  // a repaint before it is shown.
  EXPECT_EQ(InvalidateCount(Edit), 0);
  // A plain gradient starts with the button face colour, so assigning one shows that the window
  // colour above is the edit's own default and not the gradient's.
  TGXGradient plain;
  Edit.SetFocusColor(&plain);
  EXPECT_EQ(Edit.FocusColor()->StartColor(), clBtnFace);

  std::vector<std::string> names;
  const QMetaObject* mo = Edit.metaObject();
  // Counting from QWidget's own properties skips what Qt declares. The rest come in order of
  // declaration, and the comparison below holds that order too, not just the set of names.
  for (int i = QWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i)
    if (IsStoredFormProperty(mo->property(i))) names.emplace_back(mo->property(i).name());
  const std::vector<std::string> stored = {
      "Left",         "Top",          "Width",       "Height",
      "Image",        "Color",        "Shadow",      "Style",
      "Bevel",        "Outline",      "FocusColor",  "ImageList",
      "Mask",         "Text",         "Caret",       "Enabled",
      "Numeral",      "ReadOnly",     "EditMode",    "OnChange",
      "OnMouseEnter", "OnMouseLeave", "Font",        "Cursor",
      "TabStop",      "Visible",      "TabOrder",    "ShowHint",
      "DragCursor",   "ParentFont",   "ParentColor", "ParentShowHint",
      "OnExit",       "OnEnter",      "OnKeyUp",     "OnClick",
      "OnMouseUp",    "OnKeyDown",    "OnKeyPress",  "OnDblClick",
      "OnMouseDown",  "OnMouseMove"};
  EXPECT_EQ(names, stored);
  // A default is kept as class information under "Default." and the property's name. A property
  // without such an entry has no default to compare with and is written whatever its value.
  const auto defaultOf = [mo](const char* name) -> std::string {
    const int i = mo->indexOfClassInfo((std::string("Default.") + name).c_str());
    return i < 0 ? "(always stored)" : mo->classInfo(i).value();
  };
  EXPECT_EQ(defaultOf("Text"), "''");
  for (const char* name : {"Mask", "Caret", "Enabled", "Numeral", "ReadOnly"})
    EXPECT_EQ(defaultOf(name), "(always stored)") << name;
  EXPECT_EQ(defaultOf("Visible"), "True");
  EXPECT_EQ(defaultOf("TabStop"), "False");
  EXPECT_EQ(defaultOf("Cursor"), "crDefault");
  EXPECT_EQ(defaultOf("DragCursor"), "crDrag");
}

// Even a key that leaves the text alone, such as Escape or Backspace on an empty edit, gives one
// OnChange and one repaint. Code that listens to OnChange therefore cannot take it as proof of a
// different text.
TEST_F(EditTest, EveryCharacterMessageFiresOnChangeAndRepaints) {
  struct Step {
    int Key;
    const char* Text;
  };
  // The code 0x162 is cut to its low byte, 0x62, which is 'b'.
  const Step plain[] = {{'a', "a"},    {13, "a"}, {27, "a"}, {9, "a"},
                        {0x162, "ab"}, {8, "a"},  {8, ""},   {8, ""}};
  // The steps build on each other and start from "0", which the first digit replaces. A second
  // point is dropped. A minus is put in front and a plus takes it away. Backspace on "-" gives
  // "0", and so does Backspace on "0.5", since the point does not stay behind a lone zero. A minus
  // typed on "0" does nothing.
  const Step numeral[] = {{'5', "5"},  {'.', "5."}, {'.', "5."},  {'-', "-5."}, {'+', "5."},
                          {'a', "5."}, {8, "5"},    {'-', "-5"},  {8, "-"},     {8, "0"},
                          {'-', "0"},  {'.', "0."}, {'5', "0.5"}, {8, "0"},     {'7', "7"},
                          {8, "0"},    {'3', "3"},  {'-', "-3"},  {8, "-"},     {'+', "0"}};
  for (const bool isNumeral : {false, true}) {
    Edit.SetNumeral(isNumeral);
    Changes = 0;
    // Read after the switch of mode, which repaints by itself and may rewrite the text.
    int repaints = InvalidateCount(Edit);
    const auto steps = isNumeral ? std::span<const Step>(numeral) : std::span<const Step>(plain);
    for (const Step& s : steps) {
      SCOPED_TRACE(std::to_string(s.Key));
      Type(s.Key);
      EXPECT_EQ(Edit.Text(), s.Text);
      EXPECT_EQ(InvalidateCount(Edit), ++repaints);
    }
    EXPECT_EQ(Changes, static_cast<int>(steps.size()));
  }
}

// OnKeyPress gets the key by reference and so decides what is inserted. Setting it to 0 stops the
// insertion but not the OnChange, which is why "change b" appears twice in the list.
TEST_F(EditTest, KeyPressRunsFirstAndMayChangeOrCancelTheKey) {
  std::vector<std::string> calls;
  Edit.SetOnKeyPress([&](TObject* sender, char& key) {
    EXPECT_EQ(sender, &Edit);
    calls.push_back(std::string("key ") + key);
    if (key == 'x') key = 0;
    if (key == 'a') key = 'b';
  });
  Edit.SetOnChange([&](TObject*) { calls.push_back("change " + Edit.Text()); });
  Type('a');
  Type('x');
  // A real key event must take the same way as the bare messages above, with the handler first and
  // the change after it.
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
  QApplication::sendEvent(&Edit, &typed);
  EXPECT_EQ(calls, (std::vector<std::string>{"key a", "change b", "key x", "change b", "key c",
                                             "change bc"}));
}

// Follows one edit through a chain of writes, so each count includes the ones before it. Switching
// Numeral resets the text to "0" or to empty without an OnChange, while a write that alters the
// text reports it.
TEST_F(EditTest, TextWrites) {
  Edit.SetText("abc");
  EXPECT_EQ(Changes, 1);
  const int repaints = InvalidateCount(Edit);
  Edit.SetText("abc");  // the same bytes: nothing at all
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(InvalidateCount(Edit), repaints);

  Edit.SetNumeral(true);  // no OnChange, a repaint
  EXPECT_EQ(Edit.Text(), "0");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(InvalidateCount(Edit), repaints + 1);
  Edit.SetText("007");
  EXPECT_EQ(Edit.Text(), "7");
  // The text is already "7", so this write counts for nothing.
  Edit.SetText("7");
  Edit.SetText("abc");
  EXPECT_EQ(Edit.Text(), "0");
  Edit.SetText("-12.50");
  EXPECT_EQ(Edit.Text(), "-12.5");
  // One for the first "abc", then one each for "007", "abc" and "-12.50", which were stored as
  // "7", "0" and "-12.5".
  EXPECT_EQ(Changes, 4);
  Edit.SetNumeral(false);
  EXPECT_EQ(Edit.Text(), "");
  EXPECT_EQ(Changes, 4);

  Edit.SetText("\xFF\xFE any bytes");  // taken as they are
  EXPECT_EQ(Edit.Text(), "\xFF\xFE any bytes");
}

// The same character, Backspace, preview and finished syllable go to an edit in each state.
// Designing lifts the read-only block but not the disabled one.
TEST_F(EditTest, ReadOnlyAndDisabledBlockEveryInputPath) {
  struct Case {
    const char* Name;
    bool Enabled, ReadOnly, Designing;
    bool Edits;
  } cases[] = {
      {"editable", true, false, false, true},
      {"read-only", true, true, false, false},
      {"read-only on a designer's form", true, true, true, true},
      {"disabled", false, false, false, false},
      {"disabled on a designer's form", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGXEdit edit;
    int changes = 0;
    edit.SetOnChange([&](TObject*) { ++changes; });
    edit.SetText("t");
    edit.SetEnabled(c.Enabled);
    edit.SetReadOnly(c.ReadOnly);
    edit.SetDesigning(c.Designing);
    // The setup itself raised OnChange when it wrote the text, so counting starts here.
    changes = 0;

    SendMessage(edit, WM_CHAR, 'a');  // a character message fires OnChange in every case
    EXPECT_EQ(edit.Text(), c.Edits ? "ta" : "t");
    EXPECT_EQ(changes, 1);
    SendMessage(edit, WM_CHAR, 8);
    EXPECT_EQ(edit.Text(), "t");
    EXPECT_EQ(changes, 2);

    QInputMethodEvent preview(QString::fromStdString(kHan), {});
    QApplication::sendEvent(&edit, &preview);
    EXPECT_EQ(edit.Text(), c.Edits ? "t" + kHan : "t");
    QInputMethodEvent finished;
    finished.setCommitString(QString::fromStdString(kHan));
    QApplication::sendEvent(&edit, &finished);
    EXPECT_EQ(edit.Text(), c.Edits ? "t" + kHan : "t");
    // An edit that takes input adds one change for the preview and one for the finished syllable
    // to the two from the character messages.
    EXPECT_EQ(changes, c.Edits ? 4 : 2);  // input-method messages fire only when they edit
  }
}

// Each preview takes the place of the one before it, so the syllable grows without leaving its
// earlier stages in the text. Finishing it makes the last preview permanent.
TEST_F(EditTest, OneSyllableComposedInThreeStepsThenFinished) {
  Edit.SetText("a");
  Changes = 0;
  Preedit(kHieut);
  EXPECT_EQ(Edit.Text(), "a" + kHieut);
  EXPECT_TRUE(Edit.Composing());
  Preedit(kHa);
  EXPECT_EQ(Edit.Text(), "a" + kHa);
  Preedit(kHan);
  EXPECT_EQ(Edit.Text(), "a" + kHan);
  Commit(kHan);
  EXPECT_EQ(Edit.Text(), "a" + kHan);
  EXPECT_FALSE(Edit.Composing());
  // Three previews and the finish. The finish counts although the text is the same as before it.
  EXPECT_EQ(Changes, 4);
  // The next syllable starts with the one before it finished.
  Preedit(kHieut);
  // The finished syllable replaces the open preview, and the new preview follows it, so the edit
  // is composing again after a single event.
  Commit(kGuk, kHieut);
  EXPECT_EQ(Edit.Text(), "a" + kHan + kGuk + kHieut);
  EXPECT_TRUE(Edit.Composing());
}

// The edit has to replace the whole previous preview, however long it was. Going from three
// syllables to "a" takes nine bytes out and puts one in; replacing only the last character would
// leave two syllables behind.
TEST_F(EditTest, PreviewsOfSeveralCharacters) {
  Edit.SetText("x");
  Preedit(kHan + kGuk);
  EXPECT_EQ(Edit.Text(), "x" + kHan + kGuk);
  Preedit(kHan + kGuk + kEo);
  EXPECT_EQ(Edit.Text(), "x" + kHan + kGuk + kEo);
  Preedit("a");
  EXPECT_EQ(Edit.Text(), "xa");
  Preedit("");  // given up: the preview goes
  EXPECT_EQ(Edit.Text(), "x");
  EXPECT_FALSE(Edit.Composing());
  Preedit(kHan + kGuk);
  // The finished text may be longer than its preview: two syllables were shown, and three arrive.
  Commit(kHan + kGuk + kEo);
  EXPECT_EQ(Edit.Text(), "x" + kHan + kGuk + kEo);
  EXPECT_FALSE(Edit.Composing());
}

// Digits that come through an input method are handled as typed keys, with OnKeyPress and the
// number rules applied to each character. Text beyond ASCII is dropped without an event.
TEST_F(EditTest, ANumeralEditTakesAsciiFromAnInputMethodAsTyping) {
  Edit.SetNumeral(true);
  Changes = 0;
  int keys = 0;
  Edit.SetOnKeyPress([&](TObject*, char&) { ++keys; });
  Preedit(kHieut);  // the input-method path is closed
  Commit(kHan);
  EXPECT_EQ(Edit.Text(), "0");
  EXPECT_EQ(Changes, 0);
  Commit("5");
  Commit("12");
  Commit("x");
  EXPECT_EQ(Edit.Text(), "512");
  // "5", "1", "2" and "x" are one key each. The "x" is refused but, like any typed key, still
  // reports a change.
  EXPECT_EQ(Changes, 4);
  EXPECT_EQ(keys, 4);
  EXPECT_EQ(SendMessage(Edit, WM_IME_CHAR, '.'), 0);
  EXPECT_EQ(Edit.Text(), "512.");
}

// Once a composition has ended, its preview is ordinary text. The edit must forget the length it
// remembered, or the next preview would replace characters that no longer belong to it.
TEST_F(EditTest, TheCompositionEndsWithEverythingThatEndsIt) {
  // A focus gain never starts one, whatever the conversion mode: the first
  // preview after it leaves the text before it alone.
  Services.Ime.Mode = IME_CMODE_NATIVE;
  Edit.SetText("ab");
  SendMessage(Edit, WM_SETFOCUS);
  EXPECT_FALSE(Edit.Composing());
  Preedit(kHan);
  EXPECT_EQ(Edit.Text(), "ab" + kHan);

  // Each ending starts from "ab" with 한 as an open preview. Focus changes keep the syllable, a
  // Text write replaces everything, Backspace takes the syllable away, and a typed character lands
  // after it.
  struct Ender {
    const char* Name;
    std::function<void(EditTest&)> End;
    std::string After;  // the text after the ending and a new preview of 국
  } enders[] = {
      {"focus loss", [](EditTest& t) { SendMessage(t.Edit, WM_KILLFOCUS); }, "ab" + kHan + kGuk},
      {"focus gain", [](EditTest& t) { SendMessage(t.Edit, WM_SETFOCUS); }, "ab" + kHan + kGuk},
      {"a Text write", [](EditTest& t) { t.Edit.SetText("cd"); }, "cd" + kGuk},
      {"Backspace", [](EditTest& t) { t.Type(8); }, "ab" + kGuk},
      {"a typed character", [](EditTest& t) { t.Type('!'); }, "ab" + kHan + "!" + kGuk},
  };
  for (const Ender& e : enders) {
    SCOPED_TRACE(e.Name);
    Edit.SetText("ab");
    Preedit(kHan);
    ASSERT_TRUE(Edit.Composing());
    e.End(*this);
    EXPECT_FALSE(Edit.Composing());
    // The input method goes on with a preview it thinks replaces its last.
    QInputMethodEvent next(QString::fromStdString(kGuk), {});
    Edit.HandleImeComposition(0, 0);  // no GCS_COMPSTR: nothing
    QApplication::sendEvent(&Edit, &next);
    EXPECT_EQ(Edit.Text(), e.After);
    // Gives up the preview of this round, so that none is open when the next one begins.
    Preedit("");
  }

  // Switching to digits with a preview open must end the composition as well as reset the text,
  // since a length remembered from before would reach beyond the single "0".
  Preedit(kHan);
  Edit.SetNumeral(true);
  EXPECT_FALSE(Edit.Composing());
  EXPECT_EQ(Edit.Text(), "0");
}

// Whatever the order of messages, the text must stay valid UTF-8 after each one, not just at the
// end. The table holds combinations with a known result; the random run after it checks validity
// alone.
TEST_F(EditTest, NoSequenceOfMessagesBreaksValidText) {
  enum Kind { Key, Pre, Fin, Num, Set, In, Out };
  struct Op {
    Kind K;
    std::string Arg;
  };
  // Stores the key as one byte, so that keys and strings fit the same operation type.
  const auto key = [](int k) { return Op{Key, std::string(1, static_cast<char>(k))}; };
  const Op bs = key(8);
  struct Case {
    const char* Name;
    std::vector<Op> Ops;
    std::string After;
  } cases[] = {
      {"ASCII then Hangul",
       {key('h'), key('i'), {Pre, kHieut}, {Pre, kHa}, {Pre, kHan}, {Fin, kHan}},
       "hi" + kHan},
      {"Backspace in a composition", {{Pre, kHan}, bs, {Pre, kGuk}, {Fin, kGuk}}, kGuk},
      {"Backspace after finished Hangul", {{Fin, kHan + kGuk}, bs, bs, bs}, ""},
      {"typing into a composition",
       {{Pre, kHan}, key('a'), {Pre, kHa}, bs, {Fin, kGuk}},
       kHan + "a" + kGuk},
      {"Numeral on and off mid-way",
       {{Pre, kHan}, {Num, "1"}, key('4'), {Pre, kHa}, {Num, ""}, {Pre, kEo}, {Fin, kEo}},
       kEo},
      {"preview longer than the text left",
       {{Pre, kHan + kGuk}, {Set, "z"}, {Pre, kEo}, {Fin, kEo}},
       "z" + kEo},
      {"focus changes mid-composition",
       {key('q'), {Pre, kHan}, {Out, ""}, {In, ""}, {Pre, kGuk}, bs, bs},
       "q"},
      {"multi-character previews and Backspace",
       {{Pre, kHan + kGuk + kEo}, bs, {Pre, kHa}, {Fin, kHa}, bs},
       kHan + kGuk},
  };
  const auto apply = [this](const Op& op) {
    switch (op.K) {
      // Going through unsigned char keeps a byte such as 200 from being sent as a negative number.
      case Key: Type(static_cast<unsigned char>(op.Arg[0])); break;
      case Pre: Preedit(op.Arg); break;
      case Fin: Commit(op.Arg); break;
      // For Numeral an empty argument means off and any other means on.
      case Num: Edit.SetNumeral(!op.Arg.empty()); break;
      case Set: Edit.SetText(op.Arg); break;
      case In: SendMessage(Edit, WM_SETFOCUS); break;
      case Out: SendMessage(Edit, WM_KILLFOCUS); break;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Edit.SetNumeral(false);
    Edit.SetText("");
    for (const Op& op : c.Ops) {
      apply(op);
      ASSERT_TRUE(ValidUtf8(Edit.Text())) << Edit.Text();
    }
    EXPECT_EQ(Edit.Text(), c.After);
  }

  // And a long seeded mixture of all of them.
  std::mt19937 random(20261215);
  // The pieces mix one, two and three-byte characters, a preview of two syllables and the empty
  // string, which gives a preview up.
  const std::string pieces[] = {kHieut, kHa, kHan, kGuk, kEo, kHan + kGuk, "a", "", "\xC3\xA9"};
  const auto piece = [&] { return pieces[random() % std::size(pieces)]; };
  Edit.SetNumeral(false);
  Edit.SetText("");
  for (int i = 0; i < 5000; ++i) {
    // Ordinary keys and previews get two chances in ten each, Backspace one more. Numeral is
    // switched on only once in four switches, because a digits-only edit closes the input-method
    // path this run is meant to exercise.
    switch (random() % 10) {
      case 0:
      case 1: apply(key(static_cast<int>(random() % 256))); break;
      case 2: apply(bs); break;
      case 3:
      case 4: apply({Pre, piece()}); break;
      case 5: apply({Fin, piece()}); break;
      case 6: apply({Num, random() % 4 == 0 ? "1" : ""}); break;
      case 7: apply({Set, piece() + piece()}); break;
      case 8: apply({In, ""}); break;
      default: apply({Out, ""}); break;
    }
    ASSERT_TRUE(ValidUtf8(Edit.Text())) << "step " << i << ": " << Edit.Text();
  }
}

// Only an edit that can be edited gets the editing focus, and with it the caret and the image's
// linked value. The conversion mode is saved at each focus gain and put back at each loss, even
// when the edit is read-only or disabled.
TEST_F(EditTest, FocusStates) {
  struct Case {
    const char* Name;
    bool Enabled, ReadOnly;
    bool Editing;
  } cases[] = {
      {"editable", true, false, true},
      {"read-only", true, true, false},
      {"disabled", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGXEdit edit;
    edit.Image()->SetClickLink(true);
    edit.SetEnabled(c.Enabled);
    edit.SetReadOnly(c.ReadOnly);
    // The fakes serve all three edits in turn, so their logs are emptied for each.
    Services.Caret.Log.clear();
    Services.Ime.Log.clear();
    Services.Ime.Mode = IME_CMODE_NATIVE;
    std::vector<std::string> events;
    edit.SetOnEnter([&](TObject*) { events.push_back("enter"); });
    // The inherited handling runs while the edit still has editing focus.
    edit.SetOnExit(
        [&](TObject*) { events.push_back(edit.EditingFocus() ? "exit, focused" : "exit"); });

    int repaints = InvalidateCount(edit);
    SendMessage(edit, WM_SETFOCUS);
    EXPECT_EQ(edit.EditingFocus(), c.Editing);
    EXPECT_EQ(edit.Image()->Value(), c.Editing);
    TCanvas font;
    font.Font.Assign(edit.Font());
    const std::string created = "create 1x" + std::to_string(font.TextHeight("A"));
    // Without the editing focus the edit does not just skip the creation; it asks for the caret to
    // be destroyed.
    EXPECT_EQ(Services.Caret.Log, std::vector<std::string>{c.Editing ? created : "destroy"});
    EXPECT_EQ(TGXEditPrivate::Get(&edit)->FSavedConversion, IME_CMODE_NATIVE);
    EXPECT_EQ(InvalidateCount(edit), ++repaints);

    Services.Ime.Mode = IME_CMODE_ALPHANUMERIC;  // switched while focused
    SendMessage(edit, WM_KILLFOCUS);
    EXPECT_FALSE(edit.EditingFocus());
    EXPECT_FALSE(edit.Image()->Value());
    EXPECT_EQ(Services.Caret.Log.back(), "destroy");
    EXPECT_EQ(Services.Caret.Owner, nullptr);
    // The mode is read once at the gain, and the same value, 1, is set at the loss. The switch
    // made in between must not survive the edit's focus.
    EXPECT_EQ(Services.Ime.Log, (std::vector<std::string>{"get 1", "set 1,0"}));
    EXPECT_EQ(Services.Ime.Mode, IME_CMODE_NATIVE);
    EXPECT_EQ(InvalidateCount(edit), ++repaints);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", c.Editing ? "exit, focused" : "exit"}));
  }
}

// Changing ReadOnly or Enabled does not take the editing focus or the caret away until the focus
// itself moves, but typing is refused from the moment of the change. Turning the flag back lets
// typing go on without a new focus.
TEST_F(EditTest, FlagChangesWaitForTheNextFocusChangeButBlockAtOnce) {
  SendMessage(Edit, WM_SETFOCUS);
  ASSERT_TRUE(Edit.EditingFocus());
  Edit.SetReadOnly(true);
  EXPECT_TRUE(Edit.EditingFocus());
  EXPECT_EQ(Services.Caret.Owner, &Edit);
  Type('a');
  EXPECT_EQ(Edit.Text(), "");
  Edit.SetReadOnly(false);
  Edit.SetEnabled(false);
  Type('a');
  EXPECT_EQ(Edit.Text(), "");
  Edit.SetEnabled(true);
  Type('a');
  EXPECT_EQ(Edit.Text(), "a");
  // The widget stays enabled whatever the edit's own flag says.
  Edit.SetEnabled(false);
  EXPECT_TRUE(Edit.isEnabled());
}

// The editing focus decides whether a caret exists, and the Caret property whether painting moves
// and shows it. The log of the fake service is compared call by call, so an extra creation or
// destruction fails the test as well.
TEST_F(EditTest, TheCaretLivesWithTheEditingFocusAndTheCaretProperty) {
  Edit.resize(120, 30);
  const std::string created = "create 1x" + std::to_string(CaretHeight());
  Edit.SetCaret(false);
  SendMessage(Edit, WM_SETFOCUS);  // created whatever Caret says
  EXPECT_EQ(Services.Caret.Log, std::vector<std::string>{created});
  QImage img(120, 30, QImage::Format_RGB32);
  Edit.PaintTo(img);  // but neither moved nor shown
  EXPECT_EQ(Services.Caret.Log, std::vector<std::string>{created});
  Edit.SetCaret(true);
  Edit.SetCaret(false);
  Edit.SetCaret(true);
  // The first creation came with the focus. Turning Caret on creates one again, turning it off
  // destroys it, and turning it on once more creates the last.
  EXPECT_EQ(Services.Caret.Log, (std::vector<std::string>{created, created, "destroy", created}));
  Services.Caret.Log.clear();
  Edit.PaintTo(img);
  // Parking, placing and showing, in this order. The middle entry holds the position, which
  // depends on the font, so it is not compared.
  ASSERT_EQ(Services.Caret.Log.size(), 3u);
  EXPECT_EQ(Services.Caret.Log[0], "pos -100,-100");  // parked while the frame paints
  EXPECT_EQ(Services.Caret.Log[2], "show");
  EXPECT_TRUE(Services.Caret.Shown);
  // Without the editing focus, neither painting nor the property may touch the caret, which could
  // belong to another control by then.
  SendMessage(Edit, WM_KILLFOCUS);
  Services.Caret.Log.clear();
  Edit.PaintTo(img);
  Edit.SetCaret(false);
  EXPECT_TRUE(Services.Caret.Log.empty());
}

TEST_F(EditTest, MouseEnterAndLeaveFireWithoutRepaint) {
  int enter = 0, leave = 0;
  Edit.SetOnMouseEnter([&](TObject*) { ++enter; });
  Edit.SetOnMouseLeave([&](TObject*) { ++leave; });
  const int repaints = InvalidateCount(Edit);
  SendMessage(Edit, CM_MOUSEENTER);
  SendMessage(Edit, CM_MOUSELEAVE);
  EXPECT_EQ(enter, 1);
  EXPECT_EQ(leave, 1);
  EXPECT_EQ(InvalidateCount(Edit), repaints);
  // The message that opens a composition is answered with 0.
  EXPECT_EQ(SendMessage(Edit, WM_IME_STARTCOMPOSITION), 0);
}

// A subclass must be able to step into painting without changing the picture, and to hear of a
// change in any of the style objects through the one notice. The probe passes everything on, so it
// has to look like a plain edit with the same settings.
TEST(EditPaintSteps, ASubclassTakesOverThePaintStepsAndTheStyleNotice) {
  FakeServices services;
  TEditProbe probe;
  TGXEdit plain;
  // Declared after the edits, so it is destroyed before them while both still use it. The edits
  // have to let go of a list that disappears first.
  auto list = std::make_unique<TImageList>();
  for (TGXEdit* edit : {static_cast<TGXEdit*>(&probe), &plain}) {
    edit->resize(120, 30);
    edit->Outline()->SetWidth(2);
    edit->Bevel()->SetBorderWidth(3);
    edit->SetText("probe");
    edit->SetImageList(list.get());
  }
  const auto render = [](TGXEdit& edit) {
    QImage img(edit.width(), edit.height(), QImage::Format_RGB32);
    // A new QImage holds arbitrary memory. Filling it first makes the two pictures comparable even
    // where nothing is painted.
    img.fill(Qt::magenta);
    edit.PaintTo(img);
    return img;
  };
  // Setting up the outline, bevel and image list has already logged style notices, which would
  // come before the paint steps.
  probe.Log.clear();
  EXPECT_EQ(render(probe), render(plain));
  EXPECT_EQ(probe.Log, (std::vector<std::string>{"frame", "content"}));
  // The content gets what the frame left: the client inside the frame band.
  const int band = static_cast<int>(FrameBand(*probe.Outline(), *probe.Bevel()));
  ASSERT_GT(band, 0);
  EXPECT_EQ(probe.FrameLeft, (TRect{band, band, 120 - band, 30 - band}));
  EXPECT_EQ(probe.ContentGot, probe.FrameLeft);

  // Each change must give exactly one notice and no paint step, as painting does not happen inside
  // the setter.
  const struct {
    const char* Name;
    std::function<void()> Change;
  } changes[] = {
      {"image", [&] { probe.Image()->SetVisible(!probe.Image()->Visible()); }},
      {"color", [&] { probe.Color()->SetSolidColor(clBlue); }},
      {"shadow", [&] { probe.Shadow()->SetVisible(true); }},
      {"style", [&] { probe.Style()->Margin()->SetLeft(3); }},
      {"bevel", [&] { probe.Bevel()->SetBorderWidth(4); }},
      {"outline", [&] { probe.Outline()->SetWidth(3); }},
      {"focus color", [&] { probe.FocusColor()->SetSolidColor(clRed); }},
      {"image list", [&] { list->Add(QImage(16, 16, QImage::Format_RGB32)); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.Name);
    probe.Log.clear();
    c.Change();
    EXPECT_EQ(probe.Log, std::vector<std::string>{"style"});
  }
}

// Runs in a real window with Qt's own caret service, because focus by mouse depends on an active
// window. Having the Qt focus and having the editing focus are told apart throughout: a read-only
// or disabled edit gets the first without the second.
TEST(EditFocus, AClickTakesTheFocusUnlessDesigning) {
  TForm window;
  window.resize(300, 120);
  auto* plain = new TGXEdit(&window);
  auto* readOnly = new TGXEdit(&window);
  auto* designed = new TGXEdit(&window);
  plain->setGeometry(0, 0, 100, 30);
  readOnly->setGeometry(0, 40, 100, 30);
  designed->setGeometry(0, 80, 100, 30);
  readOnly->SetReadOnly(true);
  designed->SetDesigning(true);
  window.show();
  window.activateWindow();
  // Focus is only given in an active window, and activation is asynchronous, so going on too early
  // would fail at random.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(plain->hasFocus());
  EXPECT_TRUE(plain->EditingFocus());
  EXPECT_EQ(QtCaret().Owner(), plain);

  // A read-only edit takes the focus at every click, never for editing.
  QTest::mouseClick(readOnly, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(readOnly->hasFocus());
  EXPECT_FALSE(readOnly->EditingFocus());
  // The focus left the first edit, which must give up both its editing state and the caret.
  EXPECT_FALSE(plain->EditingFocus());
  EXPECT_EQ(QtCaret().Owner(), nullptr);

  // The edit under design ignores even a double click, so the focus stays with the read-only one.
  QTest::mouseDClick(designed, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(readOnly->hasFocus());
  EXPECT_FALSE(designed->hasFocus());

  // A disabled edit still takes clicks and the focus.
  plain->SetEnabled(false);
  QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(plain->hasFocus());
  EXPECT_FALSE(plain->EditingFocus());
}

TEST(EditFocus, MouseEventsComeBeforeTheFocusTheyGive) {
  // Before the window: closing it takes the focus away, which is noted too.
  std::vector<std::string> events;
  TForm window;
  window.resize(200, 50);
  auto* edit = new TGXEdit(&window);
  edit->setGeometry(0, 0, 100, 30);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Makes a handler that records its name. It accepts any arguments, since mouse, click and focus
  // events pass different ones.
  const auto note = [&events](const char* what) {
    return [&events, what](auto&&...) { events.push_back(what); };
  };
  edit->SetOnMouseDown(note("down"));
  edit->SetOnEnter(note("enter"));
  edit->SetOnMouseUp(note("up"));
  edit->SetOnClick(note("click"));
  edit->SetOnDblClick(note("double"));
  edit->SetOnExit(note("exit"));

  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
  // The focus comes after the mouse-down handler but before the button is released.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "enter", "up", "click"}));
  // A double click on an edit without the focus (a read-only one never has
  // the editing focus) takes it after its own events too.
  edit->clearFocus();
  edit->SetReadOnly(true);
  // Losing the focus just above has recorded an "exit", which is dropped here.
  events.clear();
  // The double click is built by hand because the test helper sends a press and release first, and
  // that click would already have given the focus.
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(edit, &dbl);
  EXPECT_EQ(events, (std::vector<std::string>{"double", "enter"}));
  EXPECT_TRUE(edit->hasFocus());
}

TEST(EditKeys, LettersBeyondAsciiArriveWhole) {
  // A key whose text is a character beyond ASCII takes the input method's
  // character path: appended whole with one OnChange in plain mode, ignored
  // by a digits-only edit. ASCII keys keep the byte rules.
  struct Case {
    bool Numeral;
    const char* Keys;
    const char* Text;
    int Changes;
  } cases[] = {
      {false, "é한a", "é한a", 3},
      {true, "é한", "0", 0},
      {true, "é5", "5", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    FakeServices services;
    TGXEdit edit;
    edit.SetNumeral(c.Numeral);
    int changes = 0;
    edit.SetOnChange([&changes](TObject*) { ++changes; });
    // One key event per character, with that character as its text, as
    // the keyboard sends them.
    for (const char32_t ch : QString::fromUtf8(c.Keys).toUcs4()) {
      const QString text = QString::fromUcs4(&ch, 1);
      // Characters beyond ASCII carry key code 0, so the edit can go by nothing but the event's
      // text.
      QKeyEvent press(QEvent::KeyPress, ch < 0x80 ? int(QChar(ch).toUpper().unicode()) : 0,
                      Qt::NoModifier, text);
      QApplication::sendEvent(&edit, &press);
    }
    // With Numeral on, "é" leaves "0" alone without an event, and the "5" after it replaces the
    // zero with one OnChange.
    EXPECT_EQ(edit.Text(), c.Text);
    EXPECT_EQ(changes, c.Changes);
  }
}

// Deletes an edit at the worst moment: with the focus, the caret, an image list and handlers for
// change, exit, leave and key press. Handlers must stay silent, since they would be called with an
// object already half destroyed.
TEST(EditLife, GoingAwayRaisesNothingAndLeavesNothingBehind) {
  TForm window;
  window.resize(200, 50);
  auto list = std::make_unique<TImageList>();
  auto* edit = new TGXEdit(&window);
  edit->SetImageList(list.get());
  edit->Image()->SetVisible(true);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->SetFocus();
  ASSERT_TRUE(edit->EditingFocus());
  ASSERT_EQ(QtCaret().Owner(), edit);
  int events = 0;
  const auto count = [&events](TObject*) { ++events; };
  edit->SetOnChange(count);
  edit->SetOnExit(count);
  edit->SetOnMouseLeave(count);
  edit->SetOnKeyPress([&events](TObject*, char&) { ++events; });
  delete edit;
  EXPECT_EQ(events, 0);
  // The caret service must not keep a pointer to the deleted edit.
  EXPECT_EQ(QtCaret().Owner(), nullptr);
  list->Add(QImage(16, 16, QImage::Format_RGB32));  // reports to no one

  // A list that goes first is forgotten without a repaint.
  auto* other = new TGXEdit(&window);
  other->SetImageList(list.get());
  const int repaints = InvalidateCount(*other);
  list.reset();
  EXPECT_EQ(other->ImageList(), nullptr);
  EXPECT_EQ(InvalidateCount(*other), repaints);
  QImage img(other->width(), other->height(), QImage::Format_RGB32);
  // Painting after the list has gone would reach freed memory if the edit still held it.
  other->PaintTo(img);
}

// The reader must set Text first and Numeral second, and the result tells the orders apart. "5"
// followed by the switch to Numeral gives "0", because the switch resets the text. The other way
// round, "5" would be written into a digits edit and stay.
TEST(EditForms, TextComesBeforeNumeralWhateverTheFileOrder) {
  struct Case {
    const char* Values;
    const char* Text;
  } cases[] = {
      {"Text = '5'\n    Numeral = True", "0"},
      {"Numeral = True\n    Text = '5'", "0"},
      {"Numeral = False\n    Text = 'abc'", "abc"},
      {"Text = '007'", "007"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Values);
    TForm form;
    // The values go into a small form in text form, followed by flags that all differ from their
    // defaults. ReadOnly and Enabled must not keep the stored text from being set.
    ReadFormText(std::string("object F: TForm\n  object E: TGXEdit\n    ") + c.Values +
                     "\n    Mask = True\n    Caret = False\n    ReadOnly = True\n"
                     "    Enabled = False\n  end\nend\n",
                 "edit.form", form);
    auto* edit = form.findChild<TGXEdit*>("E");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text(), c.Text);
    EXPECT_TRUE(edit->Mask());
    EXPECT_FALSE(edit->Caret());
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_FALSE(edit->Enabled());
    EXPECT_TRUE(edit->isEnabled());
    // Loaded, the edit normalises written text again.
    edit->SetText("08");
    // An expected "0" marks the cases with Numeral on, where "08" loses its leading zero. The
    // write goes through although the edit is read-only and disabled, as those flags block input
    // and not the program.
    EXPECT_EQ(edit->Text(), std::string(c.Text) == "0" ? "8" : "08");
  }
}

// Runs each shortcut against each kind of edit and checks text, clipboard and change count
// together. Paste and cut need an edit that takes input, while copy also works on a read-only one.
// A masked edit never gives its text to the clipboard.
TEST(EditClipboard, KeysInEveryMode) {
  enum Mode { Plain, Digits, Masked, ReadOnly, Disabled };
  constexpr auto Ctrl = Qt::ControlModifier, Shift = Qt::ShiftModifier;
  struct Case {
    const char* Name;
    Mode In;
    const char* Text;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* TextAfter;
    const char* ClipboardAfter;  // the clipboard starts with "-12.5x"
    int Changes;
  } cases[] = {
      {"paste", Plain, "a", Qt::Key_V, Ctrl, "a-12.5x", "-12.5x", 1},
      {"paste, Shift+Insert", Plain, "a", Qt::Key_Insert, Shift, "a-12.5x", "-12.5x", 1},
      {"paste into digits", Digits, "0", Qt::Key_V, Ctrl, "-12.5", "-12.5x", 1},
      {"paste into a mask", Masked, "pw", Qt::Key_V, Ctrl, "pw-12.5x", "-12.5x", 1},
      {"paste, read-only", ReadOnly, "a", Qt::Key_V, Ctrl, "a", "-12.5x", 0},
      {"paste, disabled", Disabled, "a", Qt::Key_V, Ctrl, "a", "-12.5x", 0},
      {"copy", Plain, "abc", Qt::Key_C, Ctrl, "abc", "abc", 0},
      {"copy, Ctrl+Insert", Plain, "abc", Qt::Key_Insert, Ctrl, "abc", "abc", 0},
      {"copy, read-only", ReadOnly, "abc", Qt::Key_C, Ctrl, "abc", "abc", 0},
      {"copy digits", Digits, "0", Qt::Key_C, Ctrl, "0", "0", 0},
      {"copy from a mask", Masked, "secret", Qt::Key_C, Ctrl, "secret", "-12.5x", 0},
      {"copy nothing", Plain, "", Qt::Key_C, Ctrl, "", "-12.5x", 0},
      {"cut", Plain, "abc", Qt::Key_X, Ctrl, "", "abc", 1},
      {"cut digits", Digits, "0", Qt::Key_X, Ctrl, "0", "-12.5x", 0},
      {"cut from a mask", Masked, "secret", Qt::Key_X, Ctrl, "secret", "-12.5x", 0},
      {"cut, read-only", ReadOnly, "abc", Qt::Key_X, Ctrl, "abc", "-12.5x", 0},
      {"cut, disabled", Disabled, "abc", Qt::Key_X, Ctrl, "abc", "-12.5x", 0},
  };
  QClipboard* clipboard = QGuiApplication::clipboard();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGXEdit edit;
    // The mode comes before the text, since switching Numeral resets what is there.
    edit.SetNumeral(c.In == Digits);
    edit.SetText(c.Text);
    edit.SetMask(c.In == Masked);
    edit.SetReadOnly(c.In == ReadOnly);
    edit.SetEnabled(c.In != Disabled);
    int changes = 0;
    std::vector<std::uint16_t> keyDowns;
    std::string typed;
    // The handlers are attached after the setup, so its writes are not counted.
    edit.SetOnChange([&](TObject*) { ++changes; });
    edit.SetOnKeyDown([&](TObject*, std::uint16_t& key, TShiftState) { keyDowns.push_back(key); });
    edit.SetOnKeyPress([&](TObject*, char& key) { typed.push_back(key); });
    clipboard->setText("-12.5x");
    QTest::keyClick(&edit, c.Key, c.Modifiers);
    EXPECT_EQ(edit.Text(), c.TextAfter);
    EXPECT_EQ(clipboard->text().toStdString(), c.ClipboardAfter);
    EXPECT_EQ(changes, c.Changes);
    // The modifier may be reported as a key of its own first, so the last entry is the one
    // compared below.
    ASSERT_FALSE(keyDowns.empty());
    EXPECT_EQ(keyDowns.back(), VirtualKeyOf(c.Key));  // the key still goes down
    EXPECT_EQ(typed, "");                             // and types nothing
  }
}

// The edit holds a single line, so a paste stops at the first line break.
TEST(EditClipboard, AMultiLineClipboardGivesItsFirstLine) {
  TGXEdit edit;
  QGuiApplication::clipboard()->setText("first\nsecond");
  edit.paste();
  EXPECT_EQ(edit.Text(), "first");
  // A paste ends a composition: its preview stays as text.
  TGXEdit composing;
  QInputMethodEvent preview(QString::fromStdString(kHan), {});
  QApplication::sendEvent(&composing, &preview);
  ASSERT_TRUE(composing.Composing());
  composing.paste();
  EXPECT_FALSE(composing.Composing());
  // The clipboard still holds both lines, so the same first line goes in, this time behind the
  // finished syllable.
  EXPECT_EQ(composing.Text(), kHan + "first");
}

// Qt asks the focused widget with a ShortcutOverride event before it runs a window's shortcut.
// Accepting it makes the key arrive as an ordinary key press, so a menu entry with Ctrl+V cannot
// take the paste from the edit. Other combinations are left to the window.
TEST(EditClipboard, TheKeysComeBeforeTheWindowsShortcuts) {
  TGXEdit edit;
  QKeyEvent paste(QEvent::ShortcutOverride, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(&edit, &paste);
  EXPECT_TRUE(paste.isAccepted());
  QKeyEvent other(QEvent::ShortcutOverride, Qt::Key_Q, Qt::ControlModifier);
  // A new event starts out as accepted. Clearing that first means that finding it accepted
  // afterwards could only be the edit's doing.
  other.ignore();
  QApplication::sendEvent(&edit, &other);
  EXPECT_FALSE(other.isAccepted());
}
