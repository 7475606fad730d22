// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "controls/GXDotLabel.h"
#include "controls/GXLabel.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>
#include <QFile>

#include <functional>
#include <vector>

using namespace gx;

namespace {

// Checks WriteFormText against ReadFormText: what is written must read back, and writing that
// again must give the same text. The sample forms are also compared by their pixels, and single
// lines of a small form show what is stored and what is left out. Other tests build forms in code
// to see which names, nesting and references are refused. This form supplies a slot for a stored
// event to bind to; as it is declared in a source file, its moc output is included at the end.
class HandlerForm : public TForm {
  Q_OBJECT
 public:
  int Ticks = 0;
 public slots:
  // As a slot it is part of Qt's meta-object data, where it can be found by the name the form text
  // gives.
  void TickTimer(TObject*) { ++Ticks; }
};

std::string ReadFile(const QString& path) {
  QFile f(path);
  // An ASSERT cannot be used in a function that returns a value. If opening fails, the text is
  // empty and the reader refuses it.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll().toStdString();
}

}  // namespace

TEST(FormWriter, SampleFormsRoundTrip) {
  // Read, write, read the writing back: the same pixels, and the same text
  // when written again.
  for (const char* name :
       {"dotlabels", "labels", "segments", "bars", "edits", "signs", "scroll", "themed"}) {
    SCOPED_TRACE(name);
    const QString path = QString(GX_SOURCE "/samples/") + name + ".form";
    TForm first;
    ReadFormText(ReadFile(path), path.toStdString(), first);
    const std::string written = WriteFormText(first, "Sample");
    TForm second;
    ReadFormText(written, "written.form", second);
    EXPECT_EQ(first.RenderClient(), second.RenderClient());
    // Compares the two writings, not the sample itself, whose text may differ from what the writer
    // produces.
    EXPECT_EQ(WriteFormText(second, "Sample"), written);
  }
}

TEST(FormWriter, WritesWhatEachPropertyStores) {
  HandlerForm form;
  // L names IL before IL is declared, so the reference can only be resolved once the later object
  // exists.
  ReadFormText(
      "object Form1: TForm\n"
      "  ClientWidth = 100\n"
      "  ClientHeight = 50\n"
      "  object L: TGXLabel\n"
      "    Visible = False\n"
      "    Font.Name = 'Arial'\n"
      "    ImageList = IL\n"
      "  end\n"
      "  object P: TGXLabel\n"
      "  end\n"
      "  object IL: TImageList\n"
      "  end\n"
      "  object T: TTimer\n"
      "    Interval = 100\n"
      "    OnTimer = TickTimer\n"
      "  end\n"
      "end\n",
      "t.form", form, {.BindEvents = true});
  const std::string text = WriteFormText(form, "Form1");
  // Searches the whole text, so a match does not tell which object the line belongs to. The
  // newline in the pattern makes sure that the value ends there.
  const auto has = [&](const std::string& line) { return text.find(line) != std::string::npos; };
  // The class is that of the object written, not the TForm of the text it was read from.
  EXPECT_TRUE(has("object Form1: HandlerForm\n"));
  EXPECT_TRUE(has("  object L: TGXLabel\n"));
  EXPECT_TRUE(has("    Visible = False\n"));      // differs from its default
  EXPECT_TRUE(has("    Font.Name = 'Arial'\n"));  // a font of its own
  // The input never sets this; it is stored because L has a font of its own.
  EXPECT_TRUE(has("    ParentFont = False\n"));
  EXPECT_TRUE(has("    ImageList = IL\n"));       // a reference by name
  EXPECT_TRUE(has("    OnTimer = TickTimer\n"));  // a bound event by its method
  EXPECT_TRUE(has("    Interval = 100\n"));
  EXPECT_TRUE(has("    Outline.Color = clBlack\n"));  // nested values, colours by name
  EXPECT_FALSE(has("    Enabled = True\n"));          // defaults are left out
  EXPECT_FALSE(has("    Text = ()"));
  EXPECT_FALSE(has("    Caption = ''"));  // an empty caption would add a line on reading
  // The search for "Font." runs from P to the end of the text, so it covers IL and T too. A
  // component with its own font placed after P would make it fail.
  const std::size_t p = text.find("object P: TGXLabel");
  ASSERT_NE(p, std::string::npos);
  EXPECT_EQ(text.find("Font.", p), std::string::npos) << "a font that follows the form's";
  // Components in the order they were created.
  EXPECT_LT(text.find("object L:"), text.find("object P:"));
  // The order between P and IL is left unchecked.
  EXPECT_LT(text.find("object IL:"), text.find("object T:"));

  // Reading the writing back binds the event again.
  HandlerForm again;
  ReadFormText(text, "again.form", again, {.BindEvents = true});
  auto* timer = again.findChild<TTimer*>("T");
  ASSERT_TRUE(timer);
  // Calls the handler directly, so the test needs neither an event loop nor the 100 ms interval.
  timer->OnTimer()(timer);
  EXPECT_EQ(again.Ticks, 1);
}

TEST(FormWriter, RefusesWhatTheFormatCannotHold) {
  TForm form;
  auto* label = new TGXLabel(&form);
  label->setObjectName("L");
  // A stored string has to close on the line it starts on, so a line break has no place in it.
  label->SetCaption("two\nlines");
  EXPECT_THROW(WriteFormText(form, "F"), EFormWriteError);
}

TEST(FormWriter, RefusesNamesTheReaderWouldRefuseAndWritesEveryOtherSoThatItReadsBack) {
  // Components are labels named as given, placed on the form in that order;
  // a name after a ">" goes inside the label before it, and a "list" is an
  // image list the first label shows.
  struct TCase {
    const char* Name;
    // Fills an empty form; the form owns the widgets put on it and deletes them with itself.
    std::function<void(TForm&)> Build;
    const char* RootName;
    const char* Refused;  // what the error says; nothing when it is written
  };
  // The inner lambda copies the names, since it runs after this call has returned. For {"L", ">M",
  // ">L"}, L goes on the form, M into L and the second L into M, because each label becomes the
  // parent for the next ">".
  const auto labels = [](std::vector<const char*> names) {
    return [names](TForm& form) {
      QWidget* last = &form;
      for (const char* name : names) {
        const bool inside = name[0] == '>';
        auto* label = new TGXLabel(inside ? last : &form);
        label->setObjectName(inside ? name + 1 : name);
        last = label;
      }
    };
  };
  // Builds a chain L0, L1 and so on, each inside the one before. With the root as level 1, 63
  // labels fill 64 levels, and with 64 labels L63 lands on level 65.
  const auto nested = [](int count) {
    return [count](TForm& form) {
      QWidget* parent = &form;
      for (int i = 0; i < count; ++i) {
        auto* label = new TGXLabel(parent);
        label->setObjectName(QString("L%1").arg(i));
        parent = label;
      }
    };
  };
  // Belongs to no form and outlives those built below. It has the same name as the list in the
  // accepted case, so only its missing place in the form can be the reason for the refusal.
  TImageList elsewhere;
  elsewhere.setObjectName("IL");
  // A name clashes with the root name passed to the writer, so "Form1" is fine when the form is
  // written as "F". The literal with \x9F is split because the "e" after it would be read as
  // another hex digit.
  const TCase cases[] = {
      {"the root's name", labels({"L", "Form1"}), "Form1",
       "cannot store component 'Form1': the form itself is written under that name"},
      {"the root's name, written as another", labels({"L", "Form1"}), "F", nullptr},
      {"two children", labels({"L", "M", "L"}), "F",
       "cannot store component 'L': another component has that name"},
      {"a child and a grandchild", labels({"L", ">M", ">L"}), "F",
       "cannot store component 'L': another component has that name"},
      {"names differing in case", labels({"L", "l", "_l1", "True"}), "F", nullptr},
      {"a blank", labels({"my label"}), "F", "cannot store component 'my label': it is not a name"},
      {"a digit first", labels({"1st"}), "F", "cannot store component '1st': it is not a name"},
      {"a dash", labels({"L-1"}), "F", "cannot store component 'L-1': it is not a name"},
      {"a keyword", labels({"object"}), "F", "cannot store component 'object': it is not a name"},
      {"the other keyword", labels({"L", ">end"}), "F",
       "cannot store component 'end': it is not a name"},
      {"a letter beyond ASCII",
       labels({"Gr\xC3\xBC\xC3\x9F"
               "e"}),
       "F",
       "cannot store component 'Gr\xC3\xBC\xC3\x9F"
       "e': it is not a name"},
      {"a root name that is none", labels({"L"}), "my form",
       "cannot store the form as 'my form': it is not a name"},
      {"an empty root name", labels({"L"}), "", "cannot store the form as '': it is not a name"},
      {"a root name that is a keyword", labels({"L"}), "end",
       "cannot store the form as 'end': it is not a name"},
      // The root is the first of at most 64 levels.
      {"63 levels of components", nested(63), "F", nullptr},
      {"64 levels of components", nested(64), "F",
       "cannot store component 'L63': objects nest at most 64 levels deep"},
      {"a list of the form",
       [](TForm& form) {
         auto* list = new TImageList(&form);
         list->setObjectName("IL");
         auto* label = new TGXLabel(&form);
         label->setObjectName("L");
         label->SetImageList(list);
       },
       "F", nullptr},
      {"a list of no form",
       [&elsewhere](TForm& form) {
         auto* label = new TGXLabel(&form);
         label->setObjectName("L");
         label->SetImageList(&elsewhere);
       },
       "F", "cannot store 'ImageList' of L: 'IL' is not a component of the form"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm form;
    c.Build(form);
    if (c.Refused) {
      try {
        WriteFormText(form, c.RootName);
        ADD_FAILURE() << "written";
      } catch (const EFormWriteError& e) {
        // Compares the full message, unlike a search for a part of it, so any change of wording
        // shows up here.
        EXPECT_EQ(std::string(e.what()), c.Refused);
      }
      continue;
    }
    const std::string written = WriteFormText(form, c.RootName);
    TForm again;
    // Not throwing is not enough: the next line writes the form again to show that nothing was
    // lost or renamed on the way.
    EXPECT_NO_THROW(ReadFormText(written, "written.form", again)) << written;
    EXPECT_EQ(WriteFormText(again, c.RootName), written);
  }
}

#include "test_formwriter.moc"
