// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// What assistive technology sees of the controls, asked in process: roles,
// names, values, text and states through QAccessible, and the events a
// change sends, caught by an update handler.
#include "controls/GXAccessible.h"
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "platform/Controls_p.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLocale>

#include <climits>

#include <functional>
#include <memory>
#include <vector>

using namespace gx;

namespace {

// Each test builds controls without showing them and puts its questions to the interface Query
// returns for a widget. For events, a TEventCatcher makes Record the sink while it lives; Record
// copies each event into the catcher's vector through gEvents, and Count and Last search that
// vector afterwards. gEvents is one global pointer, so one catcher at a time can record.
QAccessibleInterface* Query(QWidget& w) { return QAccessible::queryAccessibleInterface(&w); }

// Holds copies, because an event belongs to its sender and may be gone once the sink returns.
// Details that Record does not read for an event's type stay empty. Object serves for comparing
// addresses only.
struct TEventRecord {
  QAccessible::Event Type;
  QObject* Object;
  QVariant Value;
  QString Before;
  QString After;
  QAccessible::State Changed;
};

std::vector<TEventRecord>* gEvents = nullptr;

void Record(QAccessibleEvent* e) {
  if (!gEvents) return;
  TEventRecord r{e->type(), e->object(), {}, {}, {}, {}};
  // The type tells which subclass the event is, so each cast waits for its type to match. Of the
  // text events only TextUpdated has its texts copied.
  if (e->type() == QAccessible::ValueChanged)
    r.Value = static_cast<QAccessibleValueChangeEvent*>(e)->value();
  if (e->type() == QAccessible::TextUpdated) {
    auto* t = static_cast<QAccessibleTextUpdateEvent*>(e);
    r.Before = t->textRemoved();
    r.After = t->textInserted();
  }
  if (e->type() == QAccessible::StateChanged)
    r.Changed = static_cast<QAccessibleStateChangeEvent*>(e)->changedStates();
  gEvents->push_back(r);
}

// Catches the events the controls send while it lives. The offscreen
// platform has no accessibility to switch on, so QAccessible would drop them
// before any update handler: they are taken where the controls send them.
class TEventCatcher {
 public:
  // The vector is in place before the sink, so the first event already has somewhere to go. The
  // sink that was there is kept for the destructor to put back.
  TEventCatcher() {
    gEvents = &Events;
    FPrevious = SetAccessibleEventSink(Record);
  }
  // The sink goes first and the pointer after it. Events dies after this body, so gEvents must not
  // go on pointing to it.
  ~TEventCatcher() {
    SetAccessibleEventSink(FPrevious);
    gEvents = nullptr;
  }
  int Count(QAccessible::Event type, QObject* object) const {
    int n = 0;
    for (const auto& e : Events) n += e.Type == type && e.Object == object;
    return n;
  }
  // Searches from the newest event back, whatever object sent it. The pointer leads into Events,
  // and the next recorded event may move the vector's storage, so read it before changing a
  // control again.
  const TEventRecord* Last(QAccessible::Event type) const {
    for (auto it = Events.rbegin(); it != Events.rend(); ++it)
      if (it->Type == type) return &*it;
    return nullptr;
  }
  std::vector<TEventRecord> Events;

 private:
  TAccessibleEventSink FPrevious = nullptr;
};

}  // namespace

TEST(Accessible, StaticTextIsNamedByWhatItShows) {
  struct Case {
    const char* What;
    // The lambdas return pointers to their own control classes, which convert to this one. A fresh
    // widget for each case keeps settings from carrying over to the next.
    std::function<std::unique_ptr<QWidget>()> Make;
    QString Name;
  };
  const std::vector<Case> cases = {
      {"label lines",
       [] {
         auto l = std::make_unique<TGXLabel>();
         l->Text()->Add("Speed");
         l->Text()->Add("km/h");
         return l;
       },
       "Speed\nkm/h"},
      {"dot label padded with its digit character",
       [] {
         auto d = std::make_unique<TGXDotLabel>();
         d->Dot()->SetDigitCount(5);
         d->Dot()->SetDigitChar('0');
         d->SetCaption("42");
         return d;
       },
       "00042"},
      {"dot label cut to its digit count",
       [] {
         auto d = std::make_unique<TGXDotLabel>();
         d->Dot()->SetDigitCount(3);
         d->SetCaption("123456");
         return d;
       },
       "123"},
      {"dot label cut by characters",
       [] {
         auto d = std::make_unique<TGXDotLabel>();
         d->Dot()->SetDigitCount(3);
         // In UTF-8 the third and fourth characters take two bytes each, so a cut after three
         // bytes would split the third. The literal is in two pieces because the e would otherwise
         // be read as one more hex digit of the escape before it.
         d->SetCaption(
             "Gr\xC3\xBC\xC3\x9F"
             "e");
         return d;
       },
       "Gr\u00fc"},
      {"dot label padded before characters",
       [] {
         // The first character takes three bytes but counts as one, so the caption has two
         // characters and needs two zeros to reach 4. Counted in bytes it would already be 4 long
         // and get none.
         auto d = std::make_unique<TGXDotLabel>();
         d->Dot()->SetDigitCount(4);
         d->Dot()->SetDigitChar('0');
         d->SetCaption(
             "\xE2\x82\xAC"
             "5");
         return d;
       },
       "00\u20ac5"},
      {"dot label padded with blanks",
       [] {
         // Four of the six cells are padding, and blank padding is left out of the name.
         auto d = std::make_unique<TGXDotLabel>();
         d->Dot()->SetDigitCount(6);
         d->Dot()->SetDigitChar(' ');
         d->SetCaption("12");
         return d;
       },
       "12"},
      {"segment display with blank cells before the number",
       [] {
         auto s = std::make_unique<TGXSegment>();
         s->FontStyle()->SetDigitCount(8);
         s->SetCaption("1234");
         return s;
       },
       "1234"},
      {"segment display of a huge digit count reads a bounded text",
       [] {
         auto s = std::make_unique<TGXSegment>();
         s->FontStyle()->SetDigitCount(2147483647);
         s->SetCaption("7");
         return s;
       },
       "7"},
      {"dot label of a huge digit count reads a bounded padding",
       [] {
         // The count is the largest 32-bit int. The name stops at 256 padding characters before
         // the caption, 257 characters in all, instead of growing to some two billion.
         auto d = std::make_unique<TGXDotLabel>();
         d->Dot()->SetDigitCount(2147483647);
         d->Dot()->SetDigitChar('-');
         d->SetCaption("7");
         return d;
       },
       QString(256, '-') + "7"},
  };
  for (const Case& c : cases) {
    auto w = c.Make();
    QAccessibleInterface* a = Query(*w);
    ASSERT_NE(a, nullptr) << c.What;
    EXPECT_EQ(a->role(), QAccessible::StaticText) << c.What;
    EXPECT_EQ(a->text(QAccessible::Name), c.Name) << c.What;
    // The interface was fetched before this call, so it has to look the name up when asked and not
    // keep the one it first gave.
    w->setAccessibleName("Counter");
    EXPECT_EQ(a->text(QAccessible::Name), "Counter") << c.What << ": a name set in code wins";
  }
}

TEST(Accessible, BarIsAProgressBarWithValueAndViewText) {
  // The description expected below has a decimal point, where another locale may write a comma.
  // The default holds for the whole process and stays set after this test.
  QLocale::setDefault(QLocale::c());
  TGXGraphicBar bar;
  bar.SetCaption("Tank");
  bar.SetMaximum(200);
  bar.SetValue(50);
  bar.SetView(GXBS_VALUE_AVERAGE);
  QAccessibleInterface* a = Query(bar);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::ProgressBar);
  EXPECT_EQ(a->text(QAccessible::Name), "Tank");
  // 50 on a scale from 0 to 200 is a quarter, written with two decimals.
  EXPECT_EQ(a->text(QAccessible::Description), "50 (25.00%)");
  QAccessibleValueInterface* v = a->valueInterface();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->currentValue().toInt(), 50);
  EXPECT_EQ(v->minimumValue().toInt(), 0);
  EXPECT_EQ(v->maximumValue().toInt(), 200);
  v->setCurrentValue(10);  // a gauge is not set by its reader
  EXPECT_EQ(bar.Value(), 50);
  bar.SetView(GXBS_NONE);
  EXPECT_EQ(a->text(QAccessible::Description), "");
}

TEST(Accessible, EditIsEditableTextReadOnlyOrProtected) {
  TGXEdit edit;
  edit.SetText("hello");
  QAccessibleInterface* a = Query(edit);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::EditableText);
  QAccessibleTextInterface* t = a->textInterface();
  QAccessibleEditableTextInterface* e = a->editableTextInterface();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(t->characterCount(), 5);
  EXPECT_EQ(t->text(1, 4), "ell");
  // Offsets outside the text are pulled in to its ends: -3 becomes 0 and 99 becomes 5.
  EXPECT_EQ(t->text(-3, 99), "hello");
  EXPECT_EQ(t->cursorPosition(), 5);
  EXPECT_EQ(a->text(QAccessible::Value), "hello");
  EXPECT_TRUE(a->state().editable);
  EXPECT_FALSE(a->state().readOnly);
  EXPECT_FALSE(a->state().passwordEdit);

  e->insertText(5, " world");
  EXPECT_EQ(edit.Text(), "hello world");
  // The end offset is not included: 0 to 6 takes the five letters and the blank after them.
  e->deleteText(0, 6);
  EXPECT_EQ(edit.Text(), "world");

  edit.SetReadOnly(true);
  EXPECT_TRUE(a->state().readOnly);
  EXPECT_FALSE(a->state().editable);
  // A reader can write through the editable text interface or through setText, so both ways are
  // tried.
  e->replaceText(0, 5, "changed");
  a->setText(QAccessible::Value, "changed");
  EXPECT_EQ(edit.Text(), "world") << "read-only takes nothing from the reader";
  edit.SetReadOnly(false);

  edit.SetMask(true);
  EXPECT_TRUE(a->state().passwordEdit);
  EXPECT_EQ(a->text(QAccessible::Value), "");
  // The five characters are still in the edit, but a masked edit does not give away even their
  // number. Inserting is refused as well, as the unchanged text shows.
  EXPECT_EQ(t->characterCount(), 0);
  EXPECT_EQ(t->text(0, 5), "");
  e->insertText(0, "x");
  EXPECT_EQ(edit.Text(), "world");
}

TEST(Accessible, EditPlacesItsCharactersWhereTheyAreDrawn) {
  // Screen magnifiers and flat review place characters by characterRect and
  // offsetAtPoint: from the text as the last paint laid it out, on the
  // screen; nothing while masked.
  TForm form;
  form.SetClientWidth(300);
  form.SetClientHeight(60);
  auto* edit = new TGXEdit(&form);
  edit->SetBounds(10, 5, 280, 40);
  edit->SetText("Wide");
  QAccessibleInterface* a = Query(*edit);
  ASSERT_NE(a, nullptr);
  QAccessibleTextInterface* t = a->textInterface();
  EXPECT_TRUE(t->characterRect(0).isEmpty()) << "nothing is placed before the first paint";
  QImage drawn(edit->size(), QImage::Format_RGB32);
  edit->PaintTo(drawn);
  // characterRect answers in screen coordinates, while the picture starts at the edit's own
  // corner. This rectangle bounds the answers and its corner shifts them back into the picture.
  const QRect onScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  // Lets the first character pass the order check. QRect's right() is the last column inside, so
  // neighbours may share one column and still pass.
  int right = INT_MIN;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QRect r = t->characterRect(i);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(onScreen.contains(r));
    EXPECT_GE(r.left(), right) << "characters run left to right";
    right = r.right();
    EXPECT_EQ(t->offsetAtPoint(r.center()), i);
    // The character's ink lies within its rectangle.
    const QRect local = r.translated(-onScreen.topLeft());
    // One pixel darker than grey 160 is enough. The text must have no blanks, since a blank would
    // leave no ink and fail here.
    bool ink = false;
    for (int y = local.top(); y <= local.bottom(); ++y)
      for (int x = local.left(); x <= local.right(); ++x)
        ink = ink || qGray(drawn.pixel(x, y)) < 160;
    EXPECT_TRUE(ink);
  }
  // Offset 4 is the place after the last letter: the caret can stand there, but there is no
  // character to place.
  EXPECT_TRUE(t->characterRect(4).isEmpty());
  EXPECT_EQ(t->offsetAtPoint(onScreen.topLeft()), -1);
  edit->SetMask(true);
  // Painted again after masking, so that the empty answers cannot come from a missing paint.
  edit->PaintTo(drawn);
  EXPECT_TRUE(t->characterRect(0).isEmpty());
  EXPECT_EQ(t->offsetAtPoint(onScreen.center()), -1);
}

TEST(Accessible, ChangesAreAnnounced) {
  // Declared before the controls and so destroyed after them: whatever they send while being
  // destroyed still finds its vector.
  TEventCatcher events;

  TGXSegment segment;
  segment.SetCaption("41");
  // The typed digit is added to the caption, making 412. That is the second change of name, after
  // SetCaption.
  SendMessage(segment, WM_CHAR, '2');
  EXPECT_EQ(events.Count(QAccessible::NameChanged, &segment), 2);
  segment.SetCaption("412");  // the same: nothing to tell
  EXPECT_EQ(events.Count(QAccessible::NameChanged, &segment), 2);

  TGXDotLabel dots;
  dots.SetCaption("7");
  EXPECT_EQ(events.Count(QAccessible::NameChanged, &dots), 1);

  TGXLabel label;
  label.SetCaption("on");
  label.Text()->Add("second line");
  EXPECT_EQ(events.Count(QAccessible::NameChanged, &label), 2);

  TGXGraphicBar bar;
  bar.SetValue(30);
  ASSERT_NE(events.Last(QAccessible::ValueChanged), nullptr);
  EXPECT_EQ(events.Last(QAccessible::ValueChanged)->Value.toInt(), 30);
  bar.SetValue(30);
  // Neither the repeated 30 nor the -1 sends an event, so the count stays at one.
  bar.SetValue(-1);
  EXPECT_EQ(events.Count(QAccessible::ValueChanged, &bar), 1);
  bar.SetMaximum(20);  // Value follows Maximum down
  EXPECT_EQ(events.Count(QAccessible::ValueChanged, &bar), 2);
  EXPECT_EQ(events.Last(QAccessible::ValueChanged)->Value.toInt(), 20);

  TGXEdit edit;
  edit.SetText("ab");
  const TEventRecord* update = events.Last(QAccessible::TextUpdated);
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->Before, "");
  EXPECT_EQ(update->After, "ab");
  edit.SetReadOnly(true);
  ASSERT_NE(events.Last(QAccessible::StateChanged), nullptr);
  // Changed marks which states differ from before, not what they are now.
  EXPECT_TRUE(events.Last(QAccessible::StateChanged)->Changed.readOnly);
  edit.SetReadOnly(false);
  edit.SetMask(true);
  EXPECT_TRUE(events.Last(QAccessible::StateChanged)->Changed.passwordEdit);
  // Counted after SetMask, so that an update sent by the masking itself is not put down to the
  // SetText that follows.
  const int updates = events.Count(QAccessible::TextUpdated, &edit);
  edit.SetText("secret");
  EXPECT_EQ(events.Count(QAccessible::TextUpdated, &edit), updates)
      << "a masked text is not told, not even that it changed";
}
