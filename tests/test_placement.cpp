// Key handlers bound by method name.
#include "controls/GXEdit.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class TKeyForm : public TForm {
  Q_OBJECT
 public:
  std::vector<std::string> Calls;

  Q_INVOKABLE void EditKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift) {
    Calls.push_back("down " + std::to_string(Key) + " " + std::to_string(Shift));
  }
  Q_INVOKABLE void EditKeyUp(TObject*, std::uint16_t& Key, TShiftState Shift) {
    Calls.push_back("up " + std::to_string(Key) + " " + std::to_string(Shift));
  }
  // Typed letters become capitals.
  Q_INVOKABLE void EditKeyPress(TObject*, char& Key) {
    Calls.push_back(std::string("press ") + Key);
    if (Key >= 'a' && Key <= 'z') Key = static_cast<char>(Key - 'a' + 'A');
  }
  // The same handler written with the other names of a 16-bit key code.
  Q_INVOKABLE void QtKeyDown(TObject*, quint16& Key, TShiftState) {
    Calls.push_back("qt " + std::to_string(Key));
  }
  Q_INVOKABLE void PlainKeyDown(TObject*, uint16_t& Key, TShiftState) {
    Calls.push_back("plain " + std::to_string(Key));
  }
  Q_INVOKABLE void IntKeyDown(TObject*, int& Key, TShiftState) { (void)Key; }
  Q_INVOKABLE void CopyKeyDown(TObject*, std::uint16_t Key, TShiftState) { (void)Key; }
};

namespace {

template <class T>
T* Find(QObject& root, const char* name) {
  T* found = root.findChild<T*>(QString::fromLatin1(name));
  EXPECT_TRUE(found) << name;
  return found;
}

// A key pressed and released, with the text it types.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const char* text = "") {
  QKeyEvent press(QEvent::KeyPress, key, mods, QString::fromLatin1(text));
  QKeyEvent release(QEvent::KeyRelease, key, mods, QString::fromLatin1(text));
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

}  // namespace

TEST(KeyHandlers, BindByMethodNameAndRunOnKeys) {
  TKeyForm form;
  ReadFormText("object Form1: TKeyForm\n"
               "  object Edit1: TGXEdit\n"
               "    OnKeyUp = EditKeyUp\n"
               "    OnKeyDown = EditKeyDown\n"
               "    OnKeyPress = EditKeyPress\n"
               "  end\n"
               "end\n",
               "keys.form", form, {.BindEvents = true});
  auto* edit = Find<TGXEdit>(form, "Edit1");
  EXPECT_TRUE(form.Calls.empty());
  Key(edit, Qt::Key_B, Qt::NoModifier, "b");
  Key(edit, Qt::Key_C, Qt::ShiftModifier, "C");
  EXPECT_EQ(form.Calls, (std::vector<std::string>{"down 66 0", "press b", "up 66 0",
                                                   "down 67 1", "press C", "up 67 1"}));
  // The key-press handler's capital is what the edit takes.
  EXPECT_EQ(edit->Text(), "BC");

  // Other spellings of a 16-bit key code bind too; other types do not.
  struct Case {
    const char* Handler;
    const char* Error;  // nullptr: binds
  } cases[] = {
      {"QtKeyDown", nullptr},
      {"PlainKeyDown", nullptr},
      {"IntKeyDown", "no method IntKeyDown(TObject*, std::uint16_t&, TShiftState)"},
      {"CopyKeyDown", "no method CopyKeyDown(TObject*, std::uint16_t&, TShiftState)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Handler);
    TKeyForm other;
    const std::string text = std::string("object F: TKeyForm\n  object E: TGXEdit\n"
                                         "    OnKeyDown = ") +
                             c.Handler + "\n  end\nend\n";
    if (c.Error) {
      try {
        ReadFormText(text, "keys.form", other, {.BindEvents = true});
        ADD_FAILURE() << "no error";
      } catch (const EFormError& e) {
        EXPECT_NE(e.Message().find(c.Error), std::string::npos) << e.Message();
      }
      continue;
    }
    ReadFormText(text, "keys.form", other, {.BindEvents = true});
    Key(Find<TGXEdit>(other, "E"), Qt::Key_Left);
    ASSERT_EQ(other.Calls.size(), 1u);
    EXPECT_NE(other.Calls[0].find(" 37"), std::string::npos) << other.Calls[0];
    EXPECT_NE(WriteFormText(other, "F").find(std::string("OnKeyDown = ") + c.Handler + "\n"),
              std::string::npos);
  }
}

#include "test_placement.moc"
