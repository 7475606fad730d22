// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Qt signals of the controls: each is the NOTIFY of its property, comes
// once per real change by any route (setter, stored-form property, QString
// through setProperty, typing), and leaves the OnChange events as they were.
#include "Pixels.h"
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "platform/Controls_p.h"
#include "platform/FormWriter.h"
#include "platform/Messages.h"
#include "platform/Theme.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <cctype>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

using namespace gx;

// Reads everything from the static meta-objects, so no control is created. Value and value both
// name valueChanged(int): the stored-form name and the Qt-style name share one signal, and just
// one of such a pair is designable.
TEST(Signals, AreTheNotifyOfTheirProperties) {
  struct Case {
    const QMetaObject* Class;
    const char* Property;
    const char* Signal;
    bool Designable;  // shown in Designer: the Qt-style name where there is one
  };
  const std::vector<Case> cases = {
      {&TGXDotLabel::staticMetaObject, "caption", "captionChanged(QString)", true},
      {&TGXSegment::staticMetaObject, "caption", "captionChanged(QString)", true},
      {&TGXLabel::staticMetaObject, "caption", "captionChanged(QString)", true},
      {&TGXLabel::staticMetaObject, "Text", "linesChanged()", true},
      {&TGXGraphicBar::staticMetaObject, "caption", "captionChanged(QString)", true},
      {&TGXGraphicBar::staticMetaObject, "Text", "linesChanged()", true},
      {&TGXGraphicBar::staticMetaObject, "Value", "valueChanged(int)", false},
      {&TGXGraphicBar::staticMetaObject, "Maximum", "maximumChanged(int)", false},
      {&TGXEdit::staticMetaObject, "text", "textChanged(QString)", true},
      {&TGXEdit::staticMetaObject, "ReadOnly", "readOnlyChanged(bool)", false},
      {&TGXEdit::staticMetaObject, "Mask", "maskChanged(bool)", false},
      {&TGXGraphicBar::staticMetaObject, "value", "valueChanged(int)", true},
      {&TGXGraphicBar::staticMetaObject, "maximum", "maximumChanged(int)", true},
      {&TGXGraphicBar::staticMetaObject, "orientation", "orientationChanged(Qt::Orientation)",
       true},
      {&TGXEdit::staticMetaObject, "readOnly", "readOnlyChanged(bool)", true},
      {&TGXEdit::staticMetaObject, "mask", "maskChanged(bool)", true},
      {&TGXEdit::staticMetaObject, "numeral", "numeralChanged(bool)", true},
      {&TGXDotLabel::staticMetaObject, "ScrollInterval", "scrollIntervalChanged(int)", false},
      {&TGXDotLabel::staticMetaObject, "scrollInterval", "scrollIntervalChanged(int)", true},
      {&TGXDotLabel::staticMetaObject, "ScrollDirection",
       "scrollDirectionChanged(gx::GXDot::TGXScrollDirection)", false},
      {&TGXDotLabel::staticMetaObject, "scrollDirection",
       "scrollDirectionChanged(gx::GXDot::TGXScrollDirection)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Class->className()) + "." + c.Property);
    const int i = c.Class->indexOfProperty(c.Property);
    // indexOfProperty gives -1 for an unknown name, and the checks below would then read an
    // invalid property, so the test stops here.
    ASSERT_GE(i, 0);
    const QMetaProperty p = c.Class->property(i);
    ASSERT_TRUE(p.hasNotifySignal());
    EXPECT_EQ(p.notifySignal().methodSignature(), c.Signal);
    EXPECT_EQ(p.isDesignable(), c.Designable);
    EXPECT_TRUE(p.isStored());  // Designer writes what it shows
    // An upper-case first letter marks a stored-form property, so Value must be one and value must
    // not. The cast matters because isupper is undefined for a negative char.
    EXPECT_EQ(IsStoredFormProperty(p),
              std::isupper(static_cast<unsigned char>(c.Property[0])) != 0);
    EXPECT_TRUE(p.isWritable());
  }
}

namespace {

// One action on a control and what it must cause. Signals and OnChange are counted apart because
// they differ: a clamped value already held fires OnChange without a signal, and lowering Maximum
// below the value emits valueChanged without OnChange.
struct TStep {
  const char* What;
  std::function<void()> Do;
  int Signals;         // emissions of the watched signal
  QVariant LastValue;  // its argument after the step, when it has one
  int OnChange;        // OnChange events fired
};

// Runs the steps in order on one control without resetting it, so each step starts from the state
// the one before left. The spy and the caller's counter are zeroed before each step; onChange is a
// reference because the caller's handler adds to the same variable. A failed ASSERT returns from
// here only, skipping the remaining steps while the calling test goes on.
void RunSteps(QObject& control, const char* signal, int& onChange,
              const std::vector<TStep>& steps) {
  QSignalSpy spy(&control, signal);
  ASSERT_TRUE(spy.isValid()) << signal;
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.What);
    spy.clear();
    onChange = 0;
    s.Do();
    EXPECT_EQ(spy.count(), s.Signals);
    // An invalid QVariant, written {} in the tables, skips the argument check. linesChanged()
    // needs this, as it carries no argument.
    if (s.Signals > 0 && s.LastValue.isValid()) {
      ASSERT_FALSE(spy.last().isEmpty());
      EXPECT_EQ(spy.last().at(0), s.LastValue);
    }
    EXPECT_EQ(onChange, s.OnChange);
  }
}

}  // namespace

TEST(Signals, EditTellsRealChangesToReceiversThatComeLate) {
  // Changes nobody hears are not kept for later: a receiver connected after
  // them hears of the next real change and of nothing else.
  TGXEdit edit;
  int changes = 0;
  edit.SetOnChange([&](TObject*) { ++changes; });
  // Typed before RunSteps attaches its spy. The text is ab by then, and none of it may turn up in
  // the counts.
  edit.HandleChar('a');
  edit.HandleChar('b');
  // Sends the event an input method would: s is the text still being composed, commit the text it
  // settles on. An empty s with a commit ends the composition.
  const auto preview = [&](const QString& s, const QString& commit = {}) {
    QInputMethodEvent e(s, {});
    e.setCommitString(commit);
    QApplication::sendEvent(&edit, &e);
  };
  // The text counts the preview, so ab becomes ab한 at once. Committing the same syllable replaces
  // the preview and leaves ab한, hence no signal, though OnChange still fires. Numeral mode then
  // turns the text into 0, and typing 7 gives 7 rather than 07.
  RunSteps(edit, SIGNAL(textChanged(QString)), changes,
           {{"Escape: no change", [&] { edit.HandleChar(27); }, 0, {}, 1},
            {"a preview", [&] { preview("한"); }, 1, QString("ab한"), 1},
            {"the same preview again", [&] { preview("한"); }, 0, {}, 1},
            {"finished as previewed", [&] { preview({}, "한"); }, 0, {}, 1},
            {"typed", [&] { edit.HandleChar('c'); }, 1, QString("ab한c"), 1},
            {"numeral on", [&] { edit.SetNumeral(true); }, 1, QString("0"), 0},
            {"a digit for the lone 0", [&] { edit.HandleChar('7'); }, 1, QString("7"), 1}});
}

TEST(Signals, ClickedReturnPressedAndEditingFinished) {
  // Qt's signals come beside the events, whatever handlers are set, to any
  // number of receivers.
  TGXLabel label;
  TGXDotLabel dots;
  TGXSegment segment;
  TGXGraphicBar bar;
  TGXEdit edit;
  for (TControl* c : std::initializer_list<TControl*>{&label, &dots, &segment, &bar, &edit}) {
    SCOPED_TRACE(c->metaObject()->className());
    c->resize(40, 20);
    int onClick = 0;
    c->SetOnClick([&onClick](TObject*) { ++onClick; });
    QSignalSpy first(c, SIGNAL(clicked())), second(c, SIGNAL(clicked()));
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(onClick, 1);
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(second.count(), 1);
    QTest::mouseClick(c, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(first.count(), 1) << "only the left button clicks";
    c->SetOnClick(nullptr);  // the count goes with this turn of the loop
  }

  QSignalSpy returns(&edit, SIGNAL(returnPressed())), finished(&edit, SIGNAL(editingFinished()));
  edit.HandleChar('a');
  EXPECT_EQ(returns.count() + finished.count(), 0);
  edit.HandleChar('\r');
  EXPECT_EQ(returns.count(), 1);
  EXPECT_EQ(finished.count(), 1);
  // A focus loss finishes only a text changed since.
  SendMessage(edit, WM_SETFOCUS);
  SendMessage(edit, WM_KILLFOCUS);
  // Return already finished the a, and nothing was typed between gaining and losing focus, so the
  // count stays at 1.
  EXPECT_EQ(finished.count(), 1);
  SendMessage(edit, WM_SETFOCUS);
  edit.HandleChar('b');
  SendMessage(edit, WM_KILLFOCUS);
  EXPECT_EQ(finished.count(), 2);
  EXPECT_EQ(returns.count(), 1);
  // OnKeyPress may take the Return away.
  edit.SetOnKeyPress([](TObject*, char& key) {
    // The key comes by reference, so a handler that sets it to 0 swallows the character before the
    // edit box acts on it.
    if (key == '\r') key = 0;
  });
  edit.HandleChar('\r');
  EXPECT_EQ(returns.count(), 1);
}

TEST(Signals, QtStylePropertiesRoundTripAndSlotsConnectByName) {
  TGXGraphicBar bar;
  TGXEdit edit;
  TGXSegment segment;
  TGXDotLabel dots;
  TGXLabel label;
  // The rows run in order and some depend on it: maximum has to be 200 before value is set, or 150
  // would be clamped to the default maximum of 100. Each value must also differ from what the
  // control holds at that point, as the loop expects a signal for the first of two equal writes.
  struct Case {
    QObject* Control;
    const char* Property;
    QVariant Value;
    const char* Signal;
  } cases[] = {
      {&bar, "maximum", 200, SIGNAL(maximumChanged(int))},
      {&bar, "value", 150, SIGNAL(valueChanged(int))},
      {&bar, "orientation", QVariant::fromValue(Qt::Vertical),
       SIGNAL(orientationChanged(Qt::Orientation))},
      {&bar, "caption", QString("Fuel"), SIGNAL(captionChanged(QString))},
      {&edit, "readOnly", true, SIGNAL(readOnlyChanged(bool))},
      {&edit, "mask", true, SIGNAL(maskChanged(bool))},
      {&edit, "numeral", true, SIGNAL(numeralChanged(bool))},
      {&segment, "digitCount", 6, SIGNAL(digitCountChanged(int))},
      {&segment, "onColor", QColor(Qt::red), SIGNAL(onColorChanged(QColor))},
      {&segment, "offColor", QColor(20, 30, 40), SIGNAL(offColorChanged(QColor))},
      {&dots, "digitCount", 8, SIGNAL(digitCountChanged(int))},
      {&dots, "color", QColor(Qt::yellow), SIGNAL(colorChanged(QColor))},
      {&dots, "backgroundColor", QColor(Qt::darkBlue), SIGNAL(backgroundColorChanged(QColor))},
      {&dots, "scrollInterval", 120, SIGNAL(scrollIntervalChanged(int))},
      {&dots, "scrollDirection", QVariant::fromValue(sdRight),
       SIGNAL(scrollDirectionChanged(gx::GXDot::TGXScrollDirection))},
      {&label, "alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignTop)),
       SIGNAL(alignmentChanged(Qt::Alignment))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Property);
    QSignalSpy spy(c.Control, c.Signal);
    EXPECT_TRUE(c.Control->setProperty(c.Property, c.Value)) << "no dynamic property is made";
    EXPECT_EQ(c.Control->property(c.Property), c.Value);
    EXPECT_TRUE(c.Control->setProperty(c.Property, c.Value));
    EXPECT_EQ(spy.count(), 1) << "once per real change";
  }
  EXPECT_TRUE(bar.dynamicPropertyNames().isEmpty());
  EXPECT_EQ(bar.Value(), 150);
  EXPECT_TRUE(bar.Vertical());
  const TGXGraphicBar& constant = bar;
  EXPECT_EQ(constant.caption(), "Fuel");

  // A QColor is the colour it names; the stored names hold the same value
  // and a change through them is told as well.
  EXPECT_EQ(segment.FontStyle()->FontOnColor(), clRed);
  EXPECT_EQ(dots.Dot()->BackGroundColor(), clNavy);
  QSignalSpy digits(&segment, SIGNAL(digitCountChanged(int)));
  segment.FontStyle()->SetDigitCount(3);
  ASSERT_EQ(digits.count(), 1);
  EXPECT_EQ(digits.last().at(0), 3);
  QSignalSpy lit(&dots, SIGNAL(colorChanged(QColor)));
  dots.Dot()->SetColor(clRed);
  ASSERT_EQ(lit.count(), 1);
  EXPECT_EQ(lit.last().at(0).value<QColor>(), QColor(Qt::red));

  // One Qt::Alignment is split over two stored properties: AlignRight goes to Alignment as
  // taRightJustify, AlignTop to LayOut as tlTop. Changing the vertical half alone is a change of
  // the whole, so SetLayOut below emits alignmentChanged.
  EXPECT_EQ(label.Style()->Alignment(), taRightJustify);
  EXPECT_EQ(label.Style()->LayOut(), tlTop);
  QSignalSpy aligned(&label, SIGNAL(alignmentChanged(Qt::Alignment)));
  label.Style()->SetLayOut(tlBottom);
  ASSERT_EQ(aligned.count(), 1);
  EXPECT_EQ(label.alignment(), Qt::AlignRight | Qt::AlignBottom);
  label.setAlignment(Qt::AlignHCenter);  // the vertical part stays
  EXPECT_EQ(label.alignment(), Qt::AlignHCenter | Qt::AlignBottom);

  // The same pixels from a QColor, a Qt::GlobalColor and a TColor.
  const auto picture = [](const std::function<void(TGXSegment&)>& colour) {
    TGXSegment display;
    display.resize(120, 40);
    display.SetCaption("18");
    colour(display);
    QImage image(display.size(), QImage::Format_RGB32);
    display.PaintTo(image);
    return image;
  };
  const QImage fromTColor = picture([](TGXSegment& d) { d.FontStyle()->SetFontOnColor(clRed); });
  EXPECT_EQ(picture([](TGXSegment& d) { d.setOnColor(QColor(255, 0, 0)); }), fromTColor);
  EXPECT_EQ(picture([](TGXSegment& d) { d.setOnColor(Qt::red); }), fromTColor);
  // With no colour set the picture must differ from the red one. Without this check the equalities
  // above would also hold if the colour were never painted.
  EXPECT_NE(picture([](TGXSegment&) {}), fromTColor);

  // A connection made by name, as a .ui file makes it.
  TGXEdit source;
  TGXLabel target;
  // SIGNAL and SLOT are strings resolved at run time, so a wrong name compiles and connect returns
  // false. The slots have to be known to the meta-object system, not just be public members.
  ASSERT_TRUE(
      QObject::connect(&source, SIGNAL(textChanged(QString)), &target, SLOT(setCaption(QString))));
  ASSERT_TRUE(
      QObject::connect(&source, SIGNAL(textChanged(QString)), &bar, SLOT(setCaption(QString))));
  source.setText("Hello");
  EXPECT_EQ(target.Caption(), "Hello");
  EXPECT_EQ(bar.Caption(), "Hello");
}

TEST(Signals, DotLabelAndSegmentCaption) {
  TGXDotLabel dots;
  int changes = 0;
  dots.SetOnChange([&](TObject*) { ++changes; });
  // Takes three routes to one caption: the setter, the stored-form Caption and the Qt-style
  // caption, both properties being given a QString. Text beyond ASCII must arrive unchanged in the
  // signal, and emptying the caption is a change like any other.
  RunSteps(dots, SIGNAL(captionChanged(QString)), changes,
           {{"setter", [&] { dots.SetCaption("12"); }, 1, QString("12"), 1},
            {"the same again", [&] { dots.SetCaption("12"); }, 0, {}, 0},
            {"stored property as QString", [&] { dots.setProperty("Caption", QString("가3")); }, 1,
             QString("가3"), 1},
            {"Qt property", [&] { dots.setProperty("caption", QString("x")); }, 1, QString("x"), 1},
            {"emptied", [&] { dots.SetCaption(""); }, 1, QString(""), 1}});
  EXPECT_EQ(dots.Caption(), "");

  TGXSegment segment;
  // No OnChange handler is set on the segment yet, and changes is wired to dots, so OnChange stays
  // 0 while the signals still come. A caption with a non-digit is refused whole: 4a leaves 40, to
  // which the typed 7 is added to make 407.
  RunSteps(segment, SIGNAL(captionChanged(QString)), changes,
           {{"digits", [&] { segment.SetCaption("40"); }, 1, QString("40"), 0},
            {"not digits: refused", [&] { segment.SetCaption("4a"); }, 0, {}, 0},
            {"a typed digit", [&] { SendMessage(segment, WM_CHAR, '7'); }, 1, QString("407"), 0},
            {"a typed letter", [&] { SendMessage(segment, WM_CHAR, 'x'); }, 0, {}, 0}});
  segment.SetOnChange([&](TObject*) { ++changes; });
  RunSteps(segment, SIGNAL(captionChanged(QString)), changes,
           {{"with OnChange", [&] { segment.setProperty("caption", "9"); }, 1, QString("9"), 1}});
}

TEST(Signals, LabelCaptionAndLines) {
  TGXLabel label;
  int none = 0;
  RunSteps(label, SIGNAL(captionChanged(QString)), none,
           {{"caption", [&] { label.SetCaption("one"); }, 1, QString("one"), 0},
            {"the same", [&] { label.SetCaption("one"); }, 0, {}, 0},
            {"a second line", [&] { label.Text()->Add("two"); }, 0, {}, 0},
            {"line 0 through the list", [&] { label.Text()->Put(0, "uno"); }, 1, QString("uno"), 0},
            {"through the Qt property", [&] { label.setProperty("caption", "eins"); }, 1,
             QString("eins"), 0},
            {"cleared", [&] { label.Text()->Clear(); }, 1, QString(""), 0}});
  // The list is empty after the Clear above, so adding a is a change. Setting the list as a whole
  // goes by its contents: {a} over {a} is silent, {a, b} over {a} emits once.
  RunSteps(label, SIGNAL(linesChanged()), none,
           {{"added", [&] { label.Text()->Add("a"); }, 1, {}, 0},
            {"the same lines set",
             [&] { label.setProperty("Text", QVariant::fromValue(TStrings{"a"})); },
             0,
             {},
             0},
            {"stored property",
             [&] {
               label.setProperty("Text", QVariant::fromValue(TStrings{"a", "b"}));
             },
             1,
             {},
             0}});
}

TEST(Signals, BarValueAndMaximum) {
  TGXGraphicBar bar;
  int changes = 0;
  bar.SetOnChange([&](TObject*) { ++changes; });
  // The steps follow one value: 30, still 30 after the refused -5, 500 clamped to the default
  // maximum of 100, then pulled down to 40 with Maximum. That last move emits valueChanged without
  // OnChange, so a handler relying on OnChange alone does not hear of it.
  RunSteps(bar, SIGNAL(valueChanged(int)), changes,
           {{"value", [&] { bar.SetValue(30); }, 1, 30, 1},
            {"the same", [&] { bar.SetValue(30); }, 0, {}, 0},
            {"negative: ignored", [&] { bar.SetValue(-5); }, 0, {}, 0},
            {"above Maximum: clamped", [&] { bar.SetValue(500); }, 1, 100, 1},
            // OnChange fires for a clamped value already held; the value
            // itself did not change.
            {"above Maximum again", [&] { bar.SetValue(600); }, 0, {}, 1},
            {"Maximum lowered below it", [&] { bar.SetMaximum(40); }, 1, 40, 0},
            {"through the property", [&] { bar.setProperty("Value", 10); }, 1, 10, 1}});
  // Maximum is 40 from the steps above, so 80 is a real change. A negative maximum is ignored
  // rather than taken as 0.
  RunSteps(bar, SIGNAL(maximumChanged(int)), changes,
           {{"maximum", [&] { bar.SetMaximum(80); }, 1, 80, 0},
            {"the same", [&] { bar.SetMaximum(80); }, 0, {}, 0},
            {"negative: ignored", [&] { bar.SetMaximum(-1); }, 0, {}, 0}});
  RunSteps(bar, SIGNAL(captionChanged(QString)), changes,
           {{"caption", [&] { bar.SetCaption("Fuel"); }, 1, QString("Fuel"), 0}});
}

TEST(Signals, EditTextReadOnlyAndMask) {
  TGXEdit edit;
  int changes = 0;
  edit.SetOnChange([&](TObject*) { ++changes; });
  // The setter, the keys and the Qt property each give one signal and one OnChange when the text
  // really changes. HandleChar(8) is the backspace that turns abc into ab.
  RunSteps(edit, SIGNAL(textChanged(QString)), changes,
           {{"setter", [&] { edit.SetText("ab"); }, 1, QString("ab"), 1},
            {"the same", [&] { edit.SetText("ab"); }, 0, {}, 0},
            {"typed", [&] { edit.HandleChar('c'); }, 1, QString("abc"), 1},
            {"backspace", [&] { edit.HandleChar(8); }, 1, QString("ab"), 1},
            {"Qt property", [&] { edit.setProperty("text", QString("é")); }, 1, QString("é"), 1},
            {"masked: the real text all the same",
             [&] {
               // The mask goes on inside the step, which shows that switching it emits no
               // textChanged of its own: the step's single signal comes from SetText.
               edit.SetMask(true);
               edit.SetText("pw");
             },
             1, QString("pw"), 1},
            {"numeral on: 0, no OnChange", [&] { edit.SetNumeral(true); }, 1, QString("0"), 0}});
  // Done between runs, so what these two calls emit is not counted. Numeral mode is off again,
  // which leaves read-only as the reason for z to be refused.
  edit.SetNumeral(false);
  edit.SetReadOnly(true);
  RunSteps(
      edit, SIGNAL(textChanged(QString)), changes,
      {{"typed while read-only: OnChange, no change", [&] { edit.HandleChar('z'); }, 0, {}, 1}});
  RunSteps(edit, SIGNAL(readOnlyChanged(bool)), changes,
           {{"off", [&] { edit.SetReadOnly(false); }, 1, false, 0},
            {"the same", [&] { edit.SetReadOnly(false); }, 0, {}, 0},
            {"on", [&] { edit.setProperty("ReadOnly", true); }, 1, true, 0}});
  // The mask is still on from the pw step, which makes switching it off a real change.
  RunSteps(edit, SIGNAL(maskChanged(bool)), changes,
           {{"off", [&] { edit.SetMask(false); }, 1, false, 0},
            {"the same", [&] { edit.SetMask(false); }, 0, {}, 0}});
}

// Colour setters take a TColor, a QColor or a Qt::GlobalColor and mean
// exactly that colour; a QRgb (unsigned 0xAARRGGBB) or another wide integer
// does not compile, as read as a TColor it would be another colour.
static_assert(std::is_convertible_v<TColor, TColorArg>);
static_assert(std::is_convertible_v<QColor, TColorArg>);
static_assert(std::is_convertible_v<Qt::GlobalColor, TColorArg>);
static_assert(!std::is_convertible_v<QRgb, TColorArg>);
static_assert(!std::is_convertible_v<std::uint32_t, TColorArg>);
static_assert(!std::is_convertible_v<std::int64_t, TColorArg>);
// Asks about the call itself, as callers write it: whatever its parameter type, the setter must
// refuse a QRgb and, in the next line, take a QColor.
static_assert(!std::is_invocable_v<decltype(&TGXStyleCustom::SetColor), TGXStyleCustom&, QRgb>);
static_assert(std::is_invocable_v<decltype(&TGXStyleCustom::SetColor), TGXStyleCustom&, QColor>);

TEST(Signals, ColourSettersTakeQtColoursExactly) {
  // Every style setter of a colour, from a QColor and from a Qt::GlobalColor.
  TGXLabel label;
  TGXGraphicBar bar;
  TGXDotLabel dots;
  // Pairs a setter with the getter that reads the same colour back. The lambdas hold references to
  // the three controls, which are declared first and so outlive them.
  const std::vector<std::pair<std::function<void(TColorArg)>, std::function<TColor()>>> setters = {
      {[&](TColorArg c) { label.Style()->SetColor(c); }, [&] { return label.Style()->Color(); }},
      {[&](TColorArg c) { label.Shadow()->SetColor(c); }, [&] { return label.Shadow()->Color(); }},
      {[&](TColorArg c) { label.Outline()->SetColor(c); },
       [&] { return label.Outline()->Color(); }},
      {[&](TColorArg c) { label.Bevel()->SetBorderColor(c); },
       [&] { return label.Bevel()->BorderColor(); }},
      {[&](TColorArg c) { label.Color()->SetStartColor(c); },
       [&] { return label.Color()->StartColor(); }},
      {[&](TColorArg c) { label.Color()->SetEndColor(c); },
       [&] { return label.Color()->EndColor(); }},
      {[&](TColorArg c) { label.Font()->SetColor(c); }, [&] { return label.Font()->Color(); }},
      {[&](TColorArg c) { bar.SetColor(c); }, [&] { return bar.Color(); }},
      {[&](TColorArg c) { bar.SetBarOutline(c); }, [&] { return bar.BarOutline(); }},
      {[&](TColorArg c) { dots.Dot()->SetColor(c); }, [&] { return dots.Dot()->Color(); }},
      {[&](TColorArg c) { dots.Dot()->SetBackGroundColor(c); },
       [&] { return dots.Dot()->BackGroundColor(); }},
  };
  // Each set gives a colour unlike the one before, so a setter that did nothing would fail at the
  // next check.
  for (std::size_t i = 0; i < setters.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& [set, get] = setters[i];
    set(QColor(Qt::red));
    EXPECT_EQ(get(), clRed);
    set(Qt::darkBlue);
    EXPECT_EQ(get(), RGB(0, 0, 128));
    set(QColor(10, 20, 30, 40));  // alpha dropped: the controls paint opaque
    EXPECT_EQ(get(), RGB(10, 20, 30));
    set(clBtnFace);  // a system colour stays one
    EXPECT_EQ(get(), clBtnFace);
  }

  // The label's text colour from a QColor paints what clRed paints.
  const auto picture = [](TColorArg colour) {
    TGXLabel l;
    l.resize(80, 30);
    l.SetCaption("Red");
    l.Font()->SetColor(colour);
    QImage image(l.size(), QImage::Format_RGB32);
    l.PaintTo(image);
    return image;
  };
  EXPECT_EQ(picture(QColor(Qt::red)), picture(clRed));
  EXPECT_EQ(picture(Qt::red), picture(clRed));
  // Blue must differ, which shows that the caption is painted at all and in the colour given.
  EXPECT_NE(picture(Qt::blue), picture(clRed));
}

// textColor and backgroundColor of the label and the edit box are Font.Color
// and Color's gradient as QColor: set from Qt code they are the colours
// painted, read back they are what the palette makes of a system colour,
// while stored forms keep their own names for them.
TEST(QtStyleColours, TextAndBackgroundOfTheLabelAndTheEditBox) {
  // Both controls run through one set of checks, by property name on a TControl pointer. Factories
  // build a new control per case, each with WWWW so that there are plenty of text pixels to count.
  const struct {
    const char* What;
    std::function<std::unique_ptr<TControl>()> Make;
  } cases[] = {
      {"label",
       [] {
         auto l = std::make_unique<TGXLabel>();
         l->SetCaption("WWWW");
         return l;
       }},
      {"edit box",
       [] {
         auto e = std::make_unique<TGXEdit>();
         e->SetText("WWWW");
         return e;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const auto control = c.Make();
    // Fixes the palette, so the system colours the controls start with read back as known values:
    // 240, 240, 240 for the background and black for the text.
    control->setPalette(ClassicPalette());
    control->resize(80, 30);
    EXPECT_EQ(control->property("backgroundColor").value<QColor>(), QColor(240, 240, 240));
    EXPECT_EQ(control->property("textColor").value<QColor>(), QColor(0, 0, 0));
    ASSERT_TRUE(control->setProperty("textColor", QColor(255, 0, 0)));
    ASSERT_TRUE(control->setProperty("backgroundColor", QColor(0, 0, 255)));
    EXPECT_EQ(control->property("textColor").value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(control->property("backgroundColor").value<QColor>(), QColor(0, 0, 255));
    // The colours set through the Qt-style names are now read from the stored Font and Color
    // objects, which must hold the same values.
    EXPECT_EQ(control->property("Font").value<TFont*>()->Color(), clRed);
    // One backgroundColor fills both ends of the gradient, so the background is plain blue; the
    // count of blue pixels below depends on that.
    const auto* gradient = control->property("Color").value<TGXGradient*>();
    EXPECT_EQ(gradient->StartColor(), clBlue);
    EXPECT_EQ(gradient->EndColor(), clBlue);
    const QImage img = Render(*control);
    int red = 0, blue = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        // Red more than twice blue counts as text: (255, 0, 0) passes, a blend such as (200, 0,
        // 55) passes with 200 > 110, and plain blue fails with 0 > 510. The bool adds 0 or 1.
        red += qRed(p) > 2 * qBlue(p);  // the text, whole or blended at its edges
        blue += At(img, x, y) == clBlue;
      }
    EXPECT_GT(red, 10);
    // More than half the image must be plain background, over 1200 pixels if the image is 80 by
    // 30.
    EXPECT_GT(blue, img.width() * img.height() / 2);
  }
}
