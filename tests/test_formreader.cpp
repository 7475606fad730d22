// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "controls/GXDotLabel.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace gx;

// A root with handlers, as a form class written by an application has them.
class TTestForm : public TForm {
  Q_OBJECT
 public:
  // Names of the handlers that ran, in call order. Tests compare the whole list or its last entry,
  // so a handler that runs too early or once too often shows up as well as one that never runs.
  std::vector<std::string> Calls;
  // Sender passed to the latest handler, whichever it was. The pointer is not owned and is only
  // compared, never followed.
  QObject* LastSender = nullptr;
  // This and the next two fields are written by LabelMouseDown alone; the other handlers leave
  // them as they were.
  int LastX = 0, LastY = 0;
  TMouseButton LastButton = mbLeft;
  TShiftState LastShift = 0;

  // The parameter is spelled QObject* here and TObject* in the handlers below. Both name the same
  // type, but Qt's meta-object data keeps the spelling used in the declaration, so binding this
  // method to OnChange shows that the reader accepts either form.
  Q_INVOKABLE void LabelChange(QObject* Sender) { Record("LabelChange", Sender); }
  // Keeps every argument in its own field, so a test can tell whether the bound event passed them
  // on in the right order.
  Q_INVOKABLE void LabelMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                  int Y) {
    Record("LabelMouseDown", Sender);
    LastButton = Button;
    LastShift = Shift;
    LastX = X;
    LastY = Y;
  }
  // An invokable method whose parameter list suits none of the events tested here. Naming it in a
  // form text must give an error, although a method of that name exists.
  Q_INVOKABLE void WrongParams(int) { Record("WrongParams", nullptr); }
  // Takes the key by reference and changes it, which only works if the bound event hands over the
  // caller's own variable and not a copy.
  Q_INVOKABLE void HolderKey(TObject* Sender, char& Key) {
    Record("HolderKey", Sender);
    // Turns a lower-case ASCII letter into its capital: 'q' is 113, and 113 - 97 + 65 = 81, which
    // is 'Q'. Other characters would be shifted to something unrelated.
    Key = static_cast<char>(Key - 'a' + 'A');
  }

 public slots:
  // Declared as a slot, while the handlers above are Q_INVOKABLE, so binding is tested with both
  // kinds of method.
  void Timer1Timer(TObject* Sender) { Record("Timer1Timer", Sender); }

 signals:
  // Has exactly the parameters OnTimer needs, yet must be refused as a handler because it is a
  // signal. EventsWithoutAFittingHandlerAreErrors depends on that.
  void SignalNamed(TObject* Sender);

 private:
  // Shared by all handlers. It appends to Calls and overwrites LastSender, with nullptr when the
  // handler has no sender to give.
  void Record(const char* name, QObject* sender) {
    Calls.emplace_back(name);
    LastSender = sender;
  }
};

// A callback type the reader has no binding for.
using TSpinEvent = std::function<void(TObject* Sender, int Steps)>;

// A component with the property kinds the platform components lack:
// references, string lists, a read-only value, an empty object slot and
// types the reader has no conversion for.
class TTestHolder : public TComponent {
  Q_OBJECT
  Q_PROPERTY(TCustomImageList* Images READ Images WRITE SetImages)
  Q_PROPERTY(QObject* Link MEMBER FLink)
  Q_PROPERTY(TStrings Lines MEMBER FLines)
  Q_PROPERTY(int Count READ Count)
  Q_PROPERTY(TBitmap* Picture MEMBER FPicture)
  Q_PROPERTY(double Ratio MEMBER FRatio)
  Q_PROPERTY(TKeyPressEvent OnKey READ OnKey WRITE SetOnKey)
  Q_PROPERTY(TSpinEvent OnSpin READ OnSpin WRITE SetOnSpin)
 public:
  explicit TTestHolder(QObject* owner = nullptr) : TComponent(owner) {}
  TCustomImageList* Images() const { return FImages; }
  // Keeps the bare pointer without taking ownership; the image list belongs to the form it was
  // read into.
  void SetImages(TCustomImageList* v) { FImages = v; }
  const TStrings& Lines() const { return FLines; }
  QObject* Link() const { return FLink; }
  // The property has no WRITE function, which makes it read-only to the meta-object system; the
  // "read-only property" error case needs this.
  int Count() const { return 0; }
  const TKeyPressEvent& OnKey() const { return FOnKey; }
  void SetOnKey(const TKeyPressEvent& v) { FOnKey = v; }
  const TSpinEvent& OnSpin() const { return FOnSpin; }
  void SetOnSpin(const TSpinEvent& v) { FOnSpin = v; }

 private:
  TCustomImageList* FImages = nullptr;
  QObject* FLink = nullptr;
  TStrings FLines;
  // Stays null, as nothing here creates a picture. The "path through nothing" case relies on it:
  // Picture.Data must report that the property holds no object instead of following a null
  // pointer.
  TBitmap* FPicture = nullptr;
  // A double stands for a property type the reader cannot set. If the reader learns to convert
  // doubles, the "type without conversion" case needs another type.
  double FRatio = 0;
  TKeyPressEvent FOnKey;
  // Its callback type has no binding in the reader, so naming a method for OnSpin is an error when
  // events are bound and is accepted when they are not.
  TSpinEvent FOnSpin;
};

namespace {

// Runs during static initialisation, before the first test, so form texts can name TTestHolder as
// a class. The lambda returns a value only because a namespace-scope call needs a variable to
// initialise.
[[maybe_unused]] const bool kHolderRegistered = [] {
  RegisterComponentClass<TTestHolder>("TTestHolder");
  return true;
}();

// GX_TEST_DATA is a string macro that must be defined when this test is compiled; it names the
// directory with the test forms.
std::string DataPath(const char* name) { return std::string(GX_TEST_DATA) + "/" + name; }

// Returns the file's bytes unchanged, line breaks included. A file that cannot be opened gives an
// empty string, the same as an empty file, so callers have to check for that.
std::string ReadFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

// Searches all levels below the root, not just its direct children, and needs both the name and
// the type to match. It returns nullptr otherwise, which is why the tests assert the results
// before using them.
template <class T>
T* Find(QObject& root, const char* name) {
  return root.findChild<T*>(QString::fromLatin1(name));
}

// Everything a failed read must leave as it was.
struct TRootState {
  // Compared as pointers and in order, so a child that was deleted and replaced by a similar one
  // counts as a change.
  QObjectList Children;
  std::string Caption;
  int Left, Top, Width, Height, ClientWidth, ClientHeight, Color;
  std::string FontName;
  int FontHeight;
  TFontStyles FontStyle;
  int PixelsPerInch;
  // The defaulted comparison takes in every field, so a field added to this struct is compared
  // without further work once StateOf fills it.
  bool operator==(const TRootState&) const = default;
};

// The values are matched to the fields of TRootState by position. Many neighbours are plain
// integers, so a swapped pair would still compile; keep both lists in the same order.
TRootState StateOf(TForm& f) {
  return {f.children(),
          f.Caption(),
          f.Left(),
          f.Top(),
          f.Width(),
          f.Height(),
          f.ClientWidth(),
          f.ClientHeight(),
          f.Color(),
          f.Font()->Name(),
          f.Font()->Height(),
          f.Font()->Style(),
          f.property("PixelsPerInch").toInt()};
}

// A root with values of its own and a child it had before reading.
void Prepare(TForm& form) {
  // These values differ from the ones the error test's prefix assigns: "Initial" against
  // "Changed", Left 1 against 99, client width 50 against 500, "Courier" against "Arial". With
  // equal values, a change that was not undone would go unnoticed.
  form.SetCaption("Initial");
  form.SetLeft(1);
  form.SetClientWidth(50);
  form.Font()->SetName("Courier");
  // Owned and deleted by the form. It shows that undoing a failed read removes only what the read
  // added, not children that were there before.
  new QObject(&form);
}

}  // namespace

// The expected values repeat what formreader_good.form stores, so the data file and these checks
// have to be changed together.
TEST(FormReader, GoodFormLoadsWithItsValues) {
  TForm form;
  ReadFormFile(DataPath("formreader_good.form"), form);

  EXPECT_EQ(form.Left(), 422);
  EXPECT_EQ(form.Top(), -8);
  EXPECT_EQ(form.Width(), 320);
  EXPECT_EQ(form.Height(), 200);
  EXPECT_EQ(form.ClientWidth(), 312);
  EXPECT_EQ(form.ClientHeight(), 173);
  EXPECT_EQ(form.Caption(), "Dot labels");
  EXPECT_EQ(form.Color(), clBtnFace);
  EXPECT_EQ(form.Font()->Charset(), DEFAULT_CHARSET);
  EXPECT_EQ(form.Font()->Color(), clWindowText);
  EXPECT_EQ(form.Font()->Height(), -11);
  EXPECT_EQ(form.Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(form.Font()->Style(), TFontStyles(fsBold | fsItalic));
  EXPECT_EQ(form.property("TextHeight").toInt(), 13);
  EXPECT_TRUE(form.objectName().isEmpty()) << "the root keeps its own name";

  auto* l1 = Find<TGXDotLabel>(form, "GXDotLabel1");
  auto* l2 = Find<TGXDotLabel>(form, "GXDotLabel2");
  auto* l3 = Find<TGXDotLabel>(form, "GXDotLabel3");
  auto* timer = Find<TTimer>(form, "Timer1");
  auto* images = Find<TImageList>(form, "ImageList1");
  // Stops the test here if a component is missing, since everything below follows these pointers.
  ASSERT_TRUE(l1 && l2 && l3 && timer && images);
  EXPECT_EQ(l1->parentWidget(), &form);
  EXPECT_EQ(timer->parent(), &form);

  // Comparing the bounds as one vector makes a failure print all four numbers together.
  EXPECT_EQ((std::vector<int>{l1->Left(), l1->Top(), l1->Width(), l1->Height()}),
            (std::vector<int>{16, 8, 249, 53}));
  EXPECT_EQ(l1->Style()->Alignment(), taRightJustify);
  EXPECT_EQ(l1->Style()->LayOut(), tlTop);
  EXPECT_EQ(l1->Style()->Margin()->Top(), 3);
  EXPECT_EQ(l1->Style()->Margin()->Right(), 2);
  EXPECT_EQ(l1->Dot()->Color(), clBlue);
  EXPECT_EQ(l1->Dot()->DigitChar(), '0');
  EXPECT_EQ(l1->Dot()->DigitCount(), 15);
  EXPECT_EQ(l1->Dot()->BackGroundColor(), 16512);
  EXPECT_EQ(l1->Color()->EndColor(), 16512);
  EXPECT_EQ(l1->Color()->StartColor(), clSilver);
  EXPECT_TRUE(l1->Color()->Vertical());
  EXPECT_EQ(l1->Caption(), "test123456789");

  EXPECT_EQ(l2->Bevel()->Inner(), bvLowered);
  EXPECT_EQ(l2->Bevel()->Outer(), bvRaised);
  EXPECT_EQ(l2->Bevel()->BorderWidth(), 2);
  EXPECT_FALSE(l2->Outline()->Visible());
  EXPECT_EQ(l2->Outline()->Color(), INT_MIN);
  EXPECT_EQ(l2->Dot()->FontSize(), 2);
  EXPECT_EQ(l2->Dot()->PixelSpace(), 0);
  // The apostrophe and the trailing space both have to survive: the first is doubled in the stored
  // form, the second must not be trimmed.
  EXPECT_EQ(l2->Caption(), "It's 12:00 ");
  EXPECT_FALSE(l2->Transparent());

  // The text is "Grüße" in UTF-8. The literal is split before the last letter because a hex escape
  // takes in every hex digit that follows, and 'e' is one: \x9F and the letter would be read as a
  // single number too large for a char.
  EXPECT_EQ(l3->Caption(),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
  EXPECT_EQ(l3->Dot()->Color(), INT_MAX);

  EXPECT_FALSE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 100);
  EXPECT_FALSE(timer->OnTimer()) << "events are not bound unless asked for";
  EXPECT_EQ(timer->property("Left").toInt(), 200);

  EXPECT_EQ(images->Width(), 2);
  // Asserted, not just expected, because the next lines index the two images.
  ASSERT_EQ(images->Count(), 2);
  EXPECT_EQ(images->Image(0).pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(images->Image(1).pixel(0, 0), 0xFF0000FFu);
}

TEST(FormReader, PathsCreateTheNestedObjectsTheyName) {
  TForm form;
  ReadFormText(
      "object F: TForm1\n"
      "  object L: TGXDotLabel\n"
      "    Style.Margin.Left = 7\n"
      "  end\n"
      "  object M: TGXDotLabel\n"
      "  end\n"
      "end\n",
      "paths.form", form);
  auto* l = Find<TGXDotLabel>(form, "L");
  auto* m = Find<TGXDotLabel>(form, "M");
  ASSERT_TRUE(l && m);
  // Has to be asked before Margin() is called: the getters of nested style objects create them, so
  // afterwards the answer would be true whatever the reader had done.
  ASSERT_TRUE(l->Style()->HasMargin());
  EXPECT_EQ(l->Style()->Margin()->Left(), 7);
  // M names no margin in the text and must not have been given one, which shows that the reader
  // creates nested objects only along the paths it meets.
  EXPECT_FALSE(m->Style()->HasMargin());
}

TEST(FormReader, ChildObjectsNestUnderTheirWidgets) {
  TForm form;
  ReadFormText(
      "object F: TForm1\n"
      "  object Outer: TGXDotLabel\n"
      "    object Inner: TGXDotLabel\n"
      "    end\n"
      "    object T: TTimer\n"
      "      object UnderTimer: TGXDotLabel\n"
      "      end\n"
      "    end\n"
      "  end\n"
      "end\n",
      "nest.form", form);
  auto* outer = Find<TGXDotLabel>(form, "Outer");
  auto* inner = Find<TGXDotLabel>(form, "Inner");
  auto* timer = Find<TTimer>(form, "T");
  auto* under = Find<TGXDotLabel>(form, "UnderTimer");
  ASSERT_TRUE(outer && inner && timer && under);
  EXPECT_EQ(outer->parentWidget(), &form);
  EXPECT_EQ(inner->parentWidget(), outer);
  // T is written inside Outer but is no widget, so it is parented to the root and not to the label
  // around it.
  EXPECT_EQ(timer->parent(), &form);
  // A timer cannot be a parent widget, so the label inside it also goes to the root. It does not
  // go to Outer, the nearest widget around it in the text.
  EXPECT_EQ(under->parentWidget(), &form);
}

TEST(FormReader, WidgetsReadIntoAShownFormAreShownUnlessHidden) {
  TForm form;
  // Must come before the read. Qt shows existing children along with their parent, but a widget
  // added to a parent already on screen stays hidden until it is shown itself, so the reader has
  // to do that.
  form.show();
  ReadFormText(
      "object F: TForm1\n"
      "  object Shown: TGXDotLabel\n"
      "    object Inner: TGXDotLabel\n"
      "    end\n"
      "  end\n"
      "  object Hidden: TGXDotLabel\n"
      "    Visible = False\n"
      "  end\n"
      "end\n",
      "shown.form", form);
  EXPECT_TRUE(Find<TGXDotLabel>(form, "Shown")->isVisible());
  // isVisible() is true only if all ancestors are visible too, so this covers the nested label as
  // well as the one around it.
  EXPECT_TRUE(Find<TGXDotLabel>(form, "Inner")->isVisible());
  EXPECT_FALSE(Find<TGXDotLabel>(form, "Hidden")->isVisible());
}

TEST(FormReader, ValuesConvertToThePropertyTypes) {
  // Quotes inside a stored string are doubled. Of the four in '''' the outer two delimit and the
  // inner two give one apostrophe; six give two. The integer cases cover both ends of 32 bits and
  // named constants, which any integer property takes, even a charset name for a colour.
  struct Case {
    const char* Line;  // a property of the label L
    std::function<bool(TGXDotLabel&)> Check;
  } cases[] = {
      {"Dot.Color = 2147483647", [](TGXDotLabel& l) { return l.Dot()->Color() == INT_MAX; }},
      {"Dot.Color = -2147483648", [](TGXDotLabel& l) { return l.Dot()->Color() == INT_MIN; }},
      {"Dot.Color = -0", [](TGXDotLabel& l) { return l.Dot()->Color() == 0; }},
      {"Dot.Color = clBtnFace", [](TGXDotLabel& l) { return l.Dot()->Color() == clBtnFace; }},
      {"Dot.Color = HANGEUL_CHARSET", [](TGXDotLabel& l) { return l.Dot()->Color() == 129; }},
      {"Dot.DigitChar = ''''", [](TGXDotLabel& l) { return l.Dot()->DigitChar() == '\''; }},
      {"Dot.DigitChar = '\xFF'", [](TGXDotLabel& l) { return l.Dot()->DigitChar() == '\xFF'; }},
      {"Caption = ''", [](TGXDotLabel& l) { return l.Caption().empty(); }},
      {"Caption = ''''''", [](TGXDotLabel& l) { return l.Caption() == "''"; }},
      {"Caption = 'a\tb'", [](TGXDotLabel& l) { return l.Caption() == "a\tb"; }},
      {"Transparent = True", [](TGXDotLabel& l) { return l.Transparent(); }},
      {"Transparent = False", [](TGXDotLabel& l) { return !l.Transparent(); }},
      {"Style.Alignment = taLeftJustify",
       [](TGXDotLabel& l) { return l.Style()->Alignment() == taLeftJustify; }},
      {"Bevel.Outer = bvSpace", [](TGXDotLabel& l) { return l.Bevel()->Outer() == bvSpace; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    // A new form for each line, so no case sees a value left by an earlier one.
    TForm form;
    ReadFormText(
        std::string("object F: TForm1\n  object L: TGXDotLabel\n    ") + c.Line + "\n  end\nend\n",
        "values.form", form);
    auto* l = Find<TGXDotLabel>(form, "L");
    ASSERT_TRUE(l);
    EXPECT_TRUE(c.Check(*l));
  }
}

TEST(FormReader, SetsListsAndBinaryData) {
  struct Case {
    const char* Text;
    std::function<bool(TForm&)> Check;
  } cases[] = {
      {"  Font.Style = []\n", [](TForm& f) { return f.Font()->Style() == TFontStyles(); }},
      {"  Font.Style = [fsStrikeOut,fsBold , fsUnderline]\n",
       [](TForm& f) {
         return f.Font()->Style() == TFontStyles(fsStrikeOut | fsBold | fsUnderline);
       }},
      {"  object H: TTestHolder\n    Lines = ()\n  end\n",
       [](TForm& f) { return Find<TTestHolder>(f, "H")->Lines().empty(); }},
      {"  object H: TTestHolder\n    Lines = (\n      'a'\n      ''\n      'it''s' )\n  end\n",
       [](TForm& f) {
         // Items are separated by white space alone, an empty string counts as an item, and the
         // closing bracket may follow the last item on its line. The stored 'it''s' is read as
         // it's.
         return Find<TTestHolder>(f, "H")->Lines() == TStrings{"a", "", "it's"};
       }},
      {"  object I: TImageList\n    Bitmap = {}\n  end\n",
       [](TForm& f) { return Find<TImageList>(f, "I")->Count() == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TForm form;
    // Starts with a style that none of the set cases contains. Were the font plain, a reader that
    // ignored "[]" would pass, and one that added members to the old set instead of replacing it
    // would pass the second case too.
    form.Font()->SetStyle(fsItalic);
    ReadFormText(std::string("object F: TForm1\n") + c.Text + "end\n", "sets.form", form);
    EXPECT_TRUE(c.Check(form));
  }
}

TEST(FormReader, ReferencesResolveForwardAndBackward) {
  TForm form;
  ReadFormText(
      "object Form1: TForm1\n"
      "  object Early: TImageList\n"
      "  end\n"
      "  object H: TTestHolder\n"
      "    Images = Late\n"
      "    Link = Form1\n"
      "  end\n"
      "  object G: TTestHolder\n"
      "    Images = Early\n"
      "    Link = H\n"
      "  end\n"
      "  object Late: TImageList\n"
      "  end\n"
      "end\n",
      "refs.form", form);
  auto* h = Find<TTestHolder>(form, "H");
  auto* g = Find<TTestHolder>(form, "G");
  ASSERT_TRUE(h && g);
  // Late is declared after H, so a reference can only be resolved once all the objects of the text
  // exist.
  EXPECT_EQ(h->Images(), Find<TImageList>(form, "Late"));
  // Form1 is the root's name in the text. It works as a reference target although the root object
  // does not take it as its own name.
  EXPECT_EQ(h->Link(), &form);
  EXPECT_EQ(g->Images(), Find<TImageList>(form, "Early"));
  EXPECT_EQ(g->Link(), h);
}

TEST(FormReader, ErrorsNameTheirPlaceAndLeaveTheRootAlone) {
  // Every case but the raw ones reads as this prefix, the case text and a
  // final "end": the prefix changes the root, which must not stick.
  const std::string prefix =
      "object Form1: TForm1\n"
      "  Caption = 'Changed'\n"
      "  Left = 99\n"
      "  Font.Name = 'Arial'\n"
      "  ClientWidth = 500\n";
  struct Case {
    const char* Name;
    std::string Text;
    // Both count from 1, and columns count characters, not bytes. In the "columns count
    // characters" case the two-byte letter takes one column, which puts Bad in column 17 and not
    // 18. A byte order mark takes none, and CR LF is a single line break.
    int Line, Column;
    // Needs to be only a part of the reported message, so a case can leave out the wording it does
    // not care about.
    const char* Message;
    // Raw text is read as it stands, without the prefix and the final "end", for errors in the
    // outermost structure or at the end of the text.
    bool Raw = false;
  } cases[] = {
      // Syntax.
      {"empty text", "", 1, 1, "expected 'object', found end of file", true},
      {"blank text", "\n\n  ", 3, 3, "expected 'object'", true},
      {"missing end", "object F: TForm1\n  Left = 1\n", 3, 1,
       "expected 'object' or 'end', found end of file", true},
      {"text after the root", "object F: TForm1\nend\nx\n", 3, 1, "expected end of file", true},
      {"no component name", "object : TForm1\nend\n", 1, 8, "expected a component name", true},
      {"no colon", "object F TForm1\nend\n", 1, 10, "expected ':'", true},
      {"byte order mark", "\xEF\xBB\xBFobject F TForm1\nend\n", 1, 10, "expected ':'", true},
      {"CR LF lines", "object F: TForm1\r\n  Left = 1\r\n  Bad = 2\r\nend\r\n", 3, 3,
       "unknown property 'Bad' of TForm1", true},
      {"CR lines", "object F: TForm1\r  Bad = 1\rend\r", 2, 3, "unknown property 'Bad'", true},
      {"a tab is one column", "object F: TForm1\n\tBad = 1\nend\n", 2, 2, "unknown property", true},
      {"property after a child", "  object T: TTimer\n  end\n  Left = 5\n", 8, 3,
       "expected 'object' or 'end', found 'Left'"},
      {"missing equals", "  Left 5\n", 6, 8, "expected '=', found integer 5"},
      {"missing value", "  Left =\nend\n", 7, 1, "expected a value, found 'end'"},
      {"unterminated string", "  Caption = 'abc\n", 6, 13, "unterminated string"},
      {"lone minus", "  Left = - 5\n", 6, 10, "unexpected character '-'"},
      {"malformed number", "  Left = 12ab\n", 6, 10, "malformed number"},
      {"control byte", "  \x01Left = 1\n", 6, 3, "unexpected byte 0x01"},
      {"high byte", "  Left = \xFF\n", 6, 10, "unexpected byte 0xFF"},
      {"columns count characters", "  Caption = '\xC3\xA4' Bad = 1\n", 6, 17,
       "unknown property 'Bad' of TForm1"},
      {"set without bracket", "  Font.Style = [fsBold\n", 7, 1, "expected ']'"},
      {"set with trailing comma", "  Font.Style = [fsBold,]\n", 6, 24, "expected a set member"},
      {"list of numbers", "  object H: TTestHolder\n    Lines = ('a' 5)\n  end\n", 7, 18,
       "expected a string or ')'"},
      {"odd hex digits", "  object I: TImageList\n    Bitmap = {ABC}\n  end\n", 7, 14,
       "odd number of hex digits"},
      {"bad hex digit", "  object I: TImageList\n    Bitmap = {A\n G}\n  end\n", 8, 2,
       "unexpected character 'G' in binary data"},
      {"unterminated binary", "object F: TForm1\n  object I: TImageList\n    Bitmap = {AB\n", 3, 14,
       "unterminated binary data", true},
      // Classes and names.
      {"unknown class", "  object L: TGXFoo\n  end\n", 6, 13, "unknown class 'TGXFoo'"},
      {"duplicate name", "  object L: TGXDotLabel\n  end\n  object L: TTimer\n  end\n", 8, 10,
       "duplicate component name 'L'"},
      {"the root's name is taken", "  object Form1: TTimer\n  end\n", 6, 10,
       "duplicate component name 'Form1'"},
      // Properties.
      {"unknown nested property", "  object L: TGXDotLabel\n    Dot.Colour = clRed\n  end\n", 7, 5,
       "unknown property 'Dot.Colour' of TGXDotLabel"},
      {"Qt's own widget property", "  object L: TGXDotLabel\n    enabled = False\n  end\n", 7, 5,
       "unknown property 'enabled' of TGXDotLabel"},
      {"Qt's own object property", "  objectName = 'x'\n", 6, 3,
       "unknown property 'objectName' of TForm1"},
      {"nested Qt property", "  Font.objectName = 'x'\n", 6, 3,
       "unknown property 'Font.objectName' of TForm1"},
      {"path through an integer", "  Left.X = 1\n", 6, 3, "unknown property 'Left.X' of TForm1"},
      {"path through nothing", "  object H: TTestHolder\n    Picture.Data = {}\n  end\n", 7, 5,
       "property 'Picture' of TTestHolder holds no object"},
      {"read-only property", "  object H: TTestHolder\n    Count = 1\n  end\n", 7, 5,
       "property 'Count' of TTestHolder is read-only"},
      {"type without conversion", "  object H: TTestHolder\n    Ratio = 1\n  end\n", 7, 5,
       "type the reader cannot set (double)"},
      // Values.
      {"string into an integer", "  Top = '5'\n", 6, 9,
       "property 'Top' of TForm1 takes an integer, not a string"},
      {"unknown colour", "  Color = clFoo\n", 6, 11,
       "unknown identifier 'clFoo' for integer property 'Color' of TForm1"},
      {"above 32 bits", "  Left = 2147483648\n", 6, 10, "integer 2147483648 out of range"},
      {"below 32 bits", "  Left = -2147483649\n", 6, 10, "integer -2147483649 out of range"},
      {"above 64 bits", "  Left = 99999999999999999999\n", 6, 10, "out of range"},
      {"number into a string", "  Caption = 5\n", 6, 13,
       "property 'Caption' of TForm1 takes a string, not an integer"},
      {"list into a string", "  Caption = ('a')\n", 6, 13, "takes a string, not a string list"},
      {"unknown enum key", "  object L: TGXDotLabel\n    Style.Alignment = taMiddle\n  end\n", 7,
       23, "unknown value 'taMiddle' of TAlignment"},
      {"set into an enum", "  object L: TGXDotLabel\n    Style.Alignment = [taCenter]\n  end\n", 7,
       23, "takes an identifier, not a set"},
      {"enum into a set", "  Font.Style = fsBold\n", 6, 16, "takes a set, not an identifier"},
      {"unknown set member", "  Font.Style = [fsBold, fsFat]\n", 6, 25,
       "unknown member 'fsFat' of TFontStyles"},
      {"bool as Yes", "  object T: TTimer\n    Enabled = Yes\n  end\n", 7, 15,
       "takes True or False, not 'Yes'"},
      {"bool as lower case", "  object T: TTimer\n    Enabled = true\n  end\n", 7, 15,
       "takes True or False"},
      {"two-byte char", "  object L: TGXDotLabel\n    Dot.DigitChar = 'ab'\n  end\n", 7, 21,
       "takes a one-byte string, not 2 bytes"},
      {"empty char", "  object L: TGXDotLabel\n    Dot.DigitChar = ''\n  end\n", 7, 21,
       "one-byte string, not 0 bytes"},
      {"string into binary", "  object I: TImageList\n    Bitmap = 'png'\n  end\n", 7, 14,
       "takes binary data, not a string"},
      {"object given a number", "  Font = 5\n", 6, 10,
       "property 'Font' of TForm1 takes a component name, not an integer"},
      {"event given a string", "  object T: TTimer\n    OnTimer = 'x'\n  end\n", 7, 15,
       "takes a method name, not a string"},
      {"unknown component", "  object H: TTestHolder\n    Images = ImageList9\n  end\n", 7, 14,
       "unknown component 'ImageList9'"},
      {"component of another class",
       "  object T: TTimer\n  end\n  object H: TTestHolder\n    Images = T\n  end\n", 9, 14,
       "component 'T' (TTimer) is not a TCustomImageList"},
      // A setter refuses the value after the root has been written.
      {"setter exception", "  object I: TImageList\n    Bitmap = {00}\n  end\n", 7, 14,
       "cannot set property 'Bitmap' of TImageList: Image list data is not a picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm form;
    Prepare(form);
    // Taken after Prepare, so that it includes the child and the values the form had before
    // reading.
    const TRootState before = StateOf(form);
    const std::string text = c.Raw ? c.Text : prefix + c.Text + "end\n";
    try {
      ReadFormText(text, "bad.form", form);
      // Reached only if nothing was thrown. It records the failure without leaving the function,
      // so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
      EXPECT_EQ(e.File(), "bad.form");
      EXPECT_EQ(e.Line(), c.Line);
      EXPECT_EQ(e.Column(), c.Column);
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
    // Most cases fail on a line after the prefix has asked for a new caption, position, font and
    // width, so equality means that none of it was kept and that no component created on the way
    // is left under the form.
    EXPECT_TRUE(StateOf(form) == before);
  }
}

TEST(FormReader, ErrorTextNamesFileLineAndColumn) {
  TForm form;
  try {
    ReadFormText("object F: TForm1\n  Nope = 1\nend\n", "dir/x.form", form);
    FAIL() << "no error";
  } catch (const EFormError& e) {
    // Fixes the whole format, file:line:column: message, which editors and build logs can turn
    // into a jump to the place.
    EXPECT_STREQ(e.what(), "dir/x.form:2:3: unknown property 'Nope' of TForm1");
  }
}

TEST(FormReader, NestingIsLimited) {
  // `levels` nested objects, the root included, each line indented by its
  // level (up to 100).
  const auto nested = [](int levels, bool closed) {
    std::string text = "object F: TForm1\n";
    // Starts at 1 because the root is the first level: 64 levels are the root and L1 to L63. The
    // cap on the indent keeps the 100000-level text near 10 MB; with full indents it would take
    // about 5 GB.
    for (int i = 1; i < levels; ++i)
      text.append(static_cast<std::size_t>(std::min(i, 100)), ' ')
          .append("object L")
          .append(std::to_string(i))
          .append(": TGXDotLabel\n");
    // Without the closing lines the text also ends too soon, which the reader must not get as far
    // as noticing.
    if (closed)
      for (int i = 0; i < levels; ++i) text += "end\n";
    return text;
  };
  {
    TForm form;
    // Exactly the limit must still load; the loop further down starts one level above it.
    ReadFormText(nested(MaxFormNesting, true), "deep.form", form);
    const std::string deepestName = std::string("L").append(std::to_string(MaxFormNesting - 1));
    auto* deepest = Find<TGXDotLabel>(form, deepestName.c_str());
    ASSERT_TRUE(deepest);
    int depth = 0;
    // Counts the steps from the deepest label up to the form, which shows that each object became
    // the child of the one around it and that none was moved up to the root.
    for (QWidget* w = deepest; w != &form; w = w->parentWidget()) ++depth;
    EXPECT_EQ(depth, MaxFormNesting - 1);
  }
  for (const int levels : {MaxFormNesting + 1, 100000}) {
    SCOPED_TRACE(levels);
    TForm form;
    try {
      // The text one level too deep is closed and wrong only in its depth. The 100000-level one is
      // left open: the error has to come at the first level over the limit, not after recursing
      // through the rest.
      ReadFormText(nested(levels, levels < 1000), "deep.form", form);
      ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
      EXPECT_EQ(e.Line(), MaxFormNesting + 1);
      EXPECT_EQ(e.Column(), MaxFormNesting + 1);
      EXPECT_NE(e.Message().find("nested more than 64 levels"), std::string::npos);
    }
    EXPECT_TRUE(form.children().isEmpty());
  }
}

TEST(FormReader, DamagedTextNeverHalfLoads) {
  const std::string good = ReadFile(DataPath("formreader_good.form"));
  // An empty text would let the truncation loop pass without a single check and make good.size() -
  // 1 wrap round below.
  ASSERT_FALSE(good.empty());
  // Reads the text into a form of its own and tells whether it loaded. A failure must give a place
  // in the text and leave the form without children or caption; an exception of another type is
  // not caught and fails the test.
  const auto attempt = [](const std::string& text) {
    TForm form;
    try {
      ReadFormText(text, "damaged.form", form);
      return true;
    } catch (const EFormError& e) {
      EXPECT_GE(e.Line(), 1);
      EXPECT_GE(e.Column(), 1);
      EXPECT_TRUE(form.children().isEmpty()) << e.what();
      EXPECT_EQ(form.Caption(), "");
      return false;
    }
  };
  // Every truncation fails, except the ones that only drop the final line break.
  const std::size_t complete = good.find_last_not_of("\r\n") + 1;
  // Tries each shorter length once. If the text were 100 bytes ending in one line break, complete
  // would be 99: length 98 cuts the last "end" and must fail, while 99 lacks only the line break
  // and must load.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_EQ(attempt(good.substr(0, n)), n >= complete) << "length " << n;

  // A fixed seed repeats the same damage on each run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::size_t> at(0, good.size() - 1);
  // Draws int values and narrows them afterwards, because the standard does not allow char as the
  // type of this distribution.
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 400; ++i) {
    std::string text = good;
    // Overwrites one, two or three bytes in turn: i = 0 gives one, i = 1 two, i = 2 three, i = 3
    // one again. A position may be drawn twice.
    for (int k = 0; k < 1 + i % 3; ++k) text[at(random)] = static_cast<char>(byte(random));
    // The result is ignored on purpose: a changed digit or caption letter can still be a valid
    // form. What counts are the checks inside attempt.
    attempt(text);
  }
}

TEST(FormReader, EventsBindToTheRootsMethods) {
  // Caption follows OnChange so that a reader which bound the event at once would call LabelChange
  // while still loading. L also uses one method for two events.
  const std::string text =
      "object Form1: TForm1\n"
      "  object Timer1: TTimer\n"
      "    OnTimer = Timer1Timer\n"
      "  end\n"
      "  object L: TGXDotLabel\n"
      "    OnChange = LabelChange\n"
      "    OnClick = LabelChange\n"
      "    OnMouseDown = LabelMouseDown\n"
      "    Caption = 'set after OnChange in the file'\n"
      "  end\n"
      "  object H: TTestHolder\n"
      "    OnKey = HolderKey\n"
      "  end\n"
      "end\n";
  TTestForm form;
  ReadFormText(text, "events.form", form, {.BindEvents = true});
  auto* timer = Find<TTimer>(form, "Timer1");
  auto* label = Find<TGXDotLabel>(form, "L");
  ASSERT_TRUE(timer && label);
  // Checked before any event is fired below, since from then on the list is no longer empty.
  EXPECT_TRUE(form.Calls.empty()) << "a handler ran while the form was read";

  ASSERT_TRUE(timer->OnTimer());
  // Calls the stored function directly, so the test needs neither a running event loop nor the
  // timer's interval.
  timer->OnTimer()(timer);
  EXPECT_EQ(form.Calls, std::vector<std::string>{"Timer1Timer"});
  EXPECT_EQ(form.LastSender, timer);

  // Setting the caption fires OnChange and the next line calls OnClick. Both are bound to
  // LabelChange, hence the two equal entries.
  label->SetCaption("changed");
  label->OnClick()(label);
  EXPECT_EQ(form.Calls, (std::vector<std::string>{"Timer1Timer", "LabelChange", "LabelChange"}));
  EXPECT_EQ(form.LastSender, label);

  ASSERT_TRUE(label->OnMouseDown());
  // The arguments all differ and X is negative, so a swapped pair or a lost sign would show in the
  // fields checked below.
  label->OnMouseDown()(label, mbRight, 5, -3, 40);
  EXPECT_EQ(form.Calls.back(), "LabelMouseDown");
  EXPECT_EQ(form.LastButton, mbRight);
  EXPECT_EQ(form.LastShift, 5u);
  EXPECT_EQ(form.LastX, -3);
  EXPECT_EQ(form.LastY, 40);

  // A key-press handler changes the caller's key.
  auto* holder = Find<TTestHolder>(form, "H");
  ASSERT_TRUE(holder && holder->OnKey());
  char key = 'q';
  holder->OnKey()(holder, key);
  EXPECT_EQ(form.Calls.back(), "HolderKey");
  // The new value has to reach the local variable, so the reference must survive the call through
  // Qt's meta-object system.
  EXPECT_EQ(key, 'Q');
}

TEST(FormReader, HandlersOutlivingTheirRootDoNothing) {
  auto form = std::make_unique<TTestForm>();
  ReadFormText("object F: TForm1\n  object T: TTimer\n    OnTimer = Timer1Timer\n  end\nend\n",
               "events.form", *form, {.BindEvents = true});
  // A copy, because the timer that holds the original is destroyed together with the form.
  const TNotifyEvent handler = Find<TTimer>(*form, "T")->OnTimer();
  ASSERT_TRUE(handler);
  form.reset();
  // The handler was bound to a method of the deleted form and must notice that it is gone. There
  // is nothing left to inspect: the test passes if the call returns without a crash.
  handler(nullptr);
}

TEST(FormReader, UnboundEventsAreOnlyChecked) {
  TTestForm form;
  ReadFormText(
      "object F: TForm1\n"
      "  object T: TTimer\n"
      "    OnTimer = NoSuchMethod\n"
      "  end\n"
      "  object H: TTestHolder\n"
      "    OnKey = AnythingAtAll\n"
      "    OnSpin = AnythingElse\n"
      "  end\n"
      "end\n",
      "events.form", form, {.BindEvents = false});
  auto* timer = Find<TTimer>(form, "T");
  auto* holder = Find<TTestHolder>(form, "H");
  ASSERT_TRUE(timer && holder);
  // With binding off, a missing method and an event type without binding both load, and the events
  // stay empty. The value must still be a method name: the error test has a case where a string is
  // refused.
  EXPECT_FALSE(timer->OnTimer());
  EXPECT_FALSE(holder->OnKey());
  EXPECT_FALSE(holder->OnSpin());
}

TEST(FormReader, EventsWithoutAFittingHandlerAreErrors) {
  struct Case {
    // Put into the text as the class of object O, so each event is tried on a component that has
    // it.
    const char* Object;  // class of the object holding the event
    const char* Line;
    const char* Message;
  } cases[] = {
      {"TTimer", "OnTimer = NoSuchMethod",
       "no method NoSuchMethod(TObject*) in TTestForm for event 'OnTimer' of TTimer"},
      {"TTimer", "OnTimer = WrongParams", "no method WrongParams(TObject*)"},
      {"TTimer", "OnTimer = SignalNamed", "no method SignalNamed(TObject*)"},
      {"TGXDotLabel", "OnMouseDown = LabelChange",
       "no method LabelChange(TObject*, TMouseButton, TShiftState, int, int)"},
      {"TTestHolder", "OnKey = LabelChange", "no method LabelChange(TObject*, char&)"},
      {"TTestHolder", "OnKey = WrongParams", "no method WrongParams(TObject*, char&)"},
      {"TTestHolder", "OnSpin = LabelChange",
       "cannot bind std::function<void(QObject*,int)> events (property 'OnSpin' of TTestHolder)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    TTestForm form;
    // Caption is set on the root before the failing line, so the test also sees whether that
    // change is undone. The case's own line is the fourth of the text.
    const std::string text = std::string("object F: TForm1\n  Caption = 'x'\n  object O: ") +
                             c.Object + "\n    " + c.Line + "\n  end\nend\n";
    try {
      ReadFormText(text, "events.form", form, {.BindEvents = true});
      ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
      EXPECT_EQ(e.Line(), 4);
      // The place is that of the method name. find() counts from 0, the line is indented by four,
      // and the name starts two characters after the equals sign. For "OnTimer = NoSuchMethod" the
      // sign is at 8, so the column is 8 + 7 = 15.
      EXPECT_EQ(e.Column(), static_cast<int>(std::string(c.Line).find('=')) + 7);
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(form.children().isEmpty());
    EXPECT_EQ(form.Caption(), "");
  }
}

TEST(FormReader, FilesThatCannotBeRead) {
  // The second path is the data directory itself, which exists but cannot be read as a file, so it
  // tests something other than a missing path.
  for (const std::string& path : {DataPath("no-such-file.form"), std::string(GX_TEST_DATA)}) {
    SCOPED_TRACE(path);
    TForm form;
    try {
      ReadFormFile(path, form);
      ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
      EXPECT_EQ(e.File(), path);
      // Line and column 0 mean that the error concerns the file as a whole; places within a text
      // count from 1.
      EXPECT_EQ(e.Line(), 0);
      EXPECT_EQ(e.Column(), 0);
      EXPECT_NE(e.Message().find("cannot"), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(form.children().isEmpty());
  }
}

#include "test_formreader.moc"
