// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXGraphicBar_p.h"
#include "controls/GXLabel.h"
#include "controls/GXLabel_p.h"
#include "controls/GXSegment.h"
#include "platform/Canvas_p.h"
#include "platform/Controls_p.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <climits>
#include <functional>
#include <initializer_list>
#include <memory>

#include <string>
#include <vector>

using namespace gx;

namespace {

// Checks the controls from outside, by painting them into pictures and sending them Qt events, and
// from inside, through their private classes. Small probe controls override a virtual such as
// Notification, Paint or WndProc and record what reaches them in public members, which a test
// reads afterwards. Events sent with QApplication::sendEvent are handled before it returns, so a
// log can be read on the next line. Tests that depend on real focus changes first show the window
// and wait until it is active. Private state is read where a public getter would make the very
// object whose absence is checked.
class ImageUser : public TGraphicControl {
 public:
  QObject* Removed = nullptr;
  int Notifications = 0;
  void Notification(QObject* component, TOperation operation) override {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove) {
      // The address alone is stored. The test compares it after the component has been deleted, so
      // it must not be followed.
      Removed = component;
      ++Notifications;
    }
  }
};

class LockProbe : public TGXDotLabel {
 public:
  // -1 stands for a step that did not run, so a skipped step cannot pass for a lock count of 0 or
  // 1.
  int FrameLocks = -1, ContentLocks = -1;
  void PaintFrame(TRect& r) override {
    // Read before the inherited painting runs, so the count is the one the caller set up and not
    // one that the step's own drawing changed.
    FrameLocks = TCanvasPrivate::Get(&Canvas())->FLockCount;
    TGXDotLabel::PaintFrame(r);
  }
  void PaintContent(TRect r) override {
    ContentLocks = TCanvasPrivate::Get(&Canvas())->FLockCount;
    TGXDotLabel::PaintContent(r);
  }
};

}  // namespace

TEST(Controls, BoundsStayWithinTheIntRange) {
  // Qt stores the last pixel of a widget as an int, worked out as
  // position + size - 1: positions are held to where the largest widget Qt
  // allows still ends within the int range, sizes below 0 are 0 and sizes are
  // held to Qt's maximum, whatever order the values arrive in.
  constexpr int kMax = INT_MAX, kMin = INT_MIN, kQtMax = QWIDGETSIZE_MAX;
  // QWIDGETSIZE_MAX is 16777215, so the largest widget placed at kLimit has its last pixel at
  // 2130706432 + 16777215 - 1 = 2147483646, still an int.
  constexpr int kLimit = kMax - kQtMax;  // 2130706432
  struct Case {
    int L, T, W, H;
    // What all three ways of setting must give back. In the case {kMax - 5, 0, kMax, -3} several
    // limits act at once: left is cut to kLimit, width to kQtMax, and height is raised to 0.
    int WantL, WantT, WantW, WantH;
  } cases[] = {
      {5, 6, 7, 8, 5, 6, 7, 8},
      {kMax, kMax, 10, 1, kLimit, kLimit, 10, 1},
      {kMax, kMax, 0, 0, kLimit, kLimit, 0, 0},
      {kMin, kMin, 0, 0, -kLimit, -kLimit, 0, 0},
      {kMin, kMin, 1, 1, -kLimit, -kLimit, 1, 1},
      {kLimit, -kLimit, 3, 3, kLimit, -kLimit, 3, 3},
      {0, 0, kMax, kMax, 0, 0, kQtMax, kQtMax},
      {kMax - 5, 0, kMax, -3, kLimit, 0, kQtMax, 0},
      {3, 4, kMin, kMin, 3, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.L << "," << c.T << " " << c.W << "x" << c.H);
    // The position limit does not depend on the size: kMax becomes kLimit for a control of 0 by 0
    // as for one of 10 by 1. A limit worked out from the current size would make the two setter
    // orders differ.
    TGXDotLabel viaBounds, sizeFirst, positionFirst;
    viaBounds.SetBounds(c.L, c.T, c.W, c.H);
    // One at a time, in either order: the order makes no difference.
    sizeFirst.SetWidth(c.W);
    sizeFirst.SetHeight(c.H);
    sizeFirst.SetLeft(c.L);
    sizeFirst.SetTop(c.T);
    positionFirst.SetLeft(c.L);
    positionFirst.SetTop(c.T);
    positionFirst.SetWidth(c.W);
    positionFirst.SetHeight(c.H);
    for (TControl* control :
         {static_cast<TControl*>(&viaBounds), static_cast<TControl*>(&sizeFirst),
          static_cast<TControl*>(&positionFirst)}) {
      EXPECT_EQ(control->Left(), c.WantL);
      EXPECT_EQ(control->Top(), c.WantT);
      EXPECT_EQ(control->Width(), c.WantW);
      EXPECT_EQ(control->Height(), c.WantH);
      QImage target(8, 8, QImage::Format_ARGB32);
      // No pixel is checked. The paint just has to get through at these bounds, with a size of 0
      // as with one of 16777215, on a target of 8 by 8.
      control->PaintTo(target);
    }
    // A top-level form holds its own position the same way.
    TForm form;
    form.SetLeft(c.L);
    form.SetTop(c.T);
    EXPECT_EQ(form.Left(), c.WantL);
    EXPECT_EQ(form.Top(), c.WantT);
  }
}

TEST(Controls, FreeNotificationTellsOnceWhenTheComponentGoes) {
  ImageUser user;
  auto* list = new TImageList();
  user.FreeNotification(list);
  user.FreeNotification(list);  // asking twice still tells once
  // Converted to QObject* while the list is alive, since the pointer must not be converted once
  // the object is gone. It is also the type that Notification receives.
  QObject* const gone = list;
  delete list;
  EXPECT_EQ(user.Removed, gone);
  EXPECT_EQ(user.Notifications, 1);

  // A listener that goes first is not called afterwards.
  auto* other = new TImageList();
  {
    ImageUser shortLived;
    shortLived.FreeNotification(other);
  }
  // The listener was destroyed at the brace above. A registration that outlived it would make this
  // delete call into a dead object.
  delete other;
}

TEST(Controls, ChangeLinksReportAndUnregister) {
  TImageList list;
  int changes = 0;
  {
    // Declared in an inner scope so that the link goes before the list, which is the order under
    // test.
    TChangeLink link;
    link.OnChange = [&](TObject* s) {
      EXPECT_EQ(s, &list);
      ++changes;
    };
    list.RegisterChanges(&link);
    EXPECT_EQ(link.Sender, &list);
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::red);
    list.Add(img);
    EXPECT_EQ(changes, 1);
  }  // the link unregisters itself
  list.Clear();
  // Still the 1 from Add. The lambda would have raised it to 2 if Clear had reached the link.
  EXPECT_EQ(changes, 1);
}

TEST(Controls, InvalidateRectAsksForThePartCutToTheControl) {
  struct TCase {
    TRect Part;
    QRect Expected;  // empty: nothing asked for
  };
  // The control is 100 by 50 and parts are given as edges: {5, 4, 15, 10} is 15 - 5 = 10 wide and
  // 10 - 4 = 6 high. {90, 40, 200, 200} loses what lies beyond 100 and 50. Nothing is asked for
  // when right is not beyond left, as with 20 and 20 or 30 and 20, or when the part starts at the
  // right edge, 100.
  const TCase cases[] = {
      {{5, 4, 15, 10}, QRect(5, 4, 10, 6)},
      {{-10, -10, 3, 2}, QRect(0, 0, 3, 2)},
      {{90, 40, 200, 200}, QRect(90, 40, 10, 10)},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, QRect(0, 0, 100, 50)},
      {{20, 20, 20, 30}, QRect()},
      {{30, 10, 20, 20}, QRect()},
      {{100, 0, 120, 50}, QRect()},
  };
  for (const TCase& c : cases) {
    TGXDotLabel control;
    control.resize(100, 50);
    // Recording starts after the resize, so nothing the resize asks for can end up in the region.
    RecordInvalidated(control);
    const int before = InvalidateCount(control);
    // For the part from INT_MIN to INT_MAX, right minus left does not fit an int, so the edges
    // cannot be turned into an int width before they are cut.
    control.InvalidateRect(c.Part);
    EXPECT_EQ(Invalidated(control), QRegion(c.Expected))
        << c.Part.Left << "," << c.Part.Top << "," << c.Part.Right << "," << c.Part.Bottom;
    // Compared with the count taken just before the call. An empty part must not even count as a
    // request, which the region alone could not show.
    EXPECT_EQ(InvalidateCount(control), before + (c.Expected.isEmpty() ? 0 : 1));
  }
  TGXDotLabel control;
  control.resize(100, 50);
  RecordInvalidated(control);
  control.Invalidate();
  EXPECT_EQ(Invalidated(control), QRegion(0, 0, 100, 50));
}

TEST(Controls, PaintHoldsTheCanvasLockAroundFrameAndContent) {
  LockProbe probe;
  probe.resize(30, 20);
  QImage img(30, 20, QImage::Format_RGB32);
  probe.PaintTo(img);
  EXPECT_EQ(probe.FrameLocks, 1);
  EXPECT_EQ(probe.ContentLocks, 1);
  // Back at 0 once PaintTo returns: the lock seen at 1 in both steps was released again.
  EXPECT_EQ(TCanvasPrivate::Get(&probe.Canvas())->FLockCount, 0);
}

namespace {

// Fills itself with one colour through its canvas, in two halves, and
// between them paints another control (through Qt, or PaintTo), as a
// control that shows another inside its own paint would.
class Halves : public TGraphicControl {
 public:
  TColor Fill = clRed;
  TControl* Inner = nullptr;
  bool ThroughQt = false;
  QImage InnerPicture;
  bool SameCanvas = false;

 protected:
  void Paint() override {
    TCanvas& canvas = Canvas();
    // Set once, before the inner paint, and relied on by the second FillRect. If the inner control
    // drew with this same canvas, the right half would come out in its colour or land in its
    // picture.
    canvas.Brush.Color = Fill;
    canvas.FillRect({0, 0, width() / 2, height()});
    if (Inner) {
      InnerPicture = QImage(Inner->size(), QImage::Format_RGB32);
      // A new QImage has undefined contents. Filled with 0, it cannot pass for blue if the inner
      // control paints nothing.
      InnerPicture.fill(0u);
      if (ThroughQt)
        Inner->render(&InnerPicture);
      else
        Inner->PaintTo(InnerPicture);
    }
    // Canvas() asked again in the middle of a paint must give the canvas the paint began with,
    // although the inner paint has borrowed one meanwhile.
    SameCanvas = &Canvas() == &canvas;
    canvas.FillRect({width() / 2, 0, width(), height()});
  }
};

// Fills itself with the canvas's brush as it finds it.
class BrushAsFound : public TGraphicControl {
 protected:
  // Sets no brush first, so the colour that appears is exactly the state the canvas was handed
  // over with.
  void Paint() override { Canvas().FillRect(ClientRect()); }
};

// The alpha byte is set to opaque before comparing, so only the colour decides. A picture without
// pixels gives true, so the controls need a size before they are painted.
bool AllOf(const QImage& img, TColor c) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) | 0xFF000000u) != ColorToPixel(c)) return false;
  return true;
}

}  // namespace

TEST(Controls, APaintInsideAnotherPaintHasACanvasAndPictureOfItsOwn) {
  // Controls without a canvas of their own borrow one for a paint, and a
  // paint through a picture borrows a scratch picture: one painted inside
  // another's paint must get others, or the outer paint would go on with
  // the inner's state and pixels.
  const struct Case {
    const char* Name;
    bool ThroughQt;
  } cases[] = {{"Qt's paint event, through pictures", true}, {"PaintTo", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both are painted the same way, the outer by the test and the inner by the outer's Paint. Red
    // and blue differ from each other and from the 0 fill, so a mixed-up canvas or picture shows.
    Halves outer, inner;
    outer.resize(20, 10);
    inner.resize(12, 6);
    inner.Fill = clBlue;
    outer.Inner = &inner;
    outer.ThroughQt = c.ThroughQt;
    QImage img(outer.size(), QImage::Format_RGB32);
    img.fill(0u);
    if (c.ThroughQt)
      outer.render(&img);
    else
      outer.PaintTo(img);
    EXPECT_TRUE(outer.SameCanvas);
    // The left half was filled before the inner paint and the right half after it, so red all over
    // means that the inner paint disturbed neither.
    EXPECT_TRUE(AllOf(img, clRed));
    EXPECT_TRUE(AllOf(outer.InnerPicture, clBlue));
    // And a paint that follows finds nothing the nested ones left.
    BrushAsFound fresh;
    fresh.resize(5, 5);
    QImage after(fresh.size(), QImage::Format_RGB32);
    fresh.PaintTo(after);
    // Red or blue here would mean that a borrowed canvas was passed on with the brush of the paint
    // before.
    EXPECT_TRUE(AllOf(after, TBrush{}.Color));
  }
}

TEST(Controls, ACanvasAskedForOutsideAPaintIsTheOnePaintedWith) {
  BrushAsFound own, lent;
  own.resize(6, 4);
  lent.resize(6, 4);
  // Asking for the canvas outside a paint gives the control one that lasts, so the brush set here
  // has to be the one PaintTo uses below. It has no target until a paint begins.
  own.Canvas().Brush.Color = clLime;
  EXPECT_EQ(own.Canvas().Target(), nullptr);
  QImage img(own.size(), QImage::Format_RGB32);
  own.PaintTo(img);
  EXPECT_TRUE(AllOf(img, clLime));
  EXPECT_EQ(own.Canvas().Target(), nullptr);
  // One painted on a lent canvas starts from a new canvas's state, whatever
  // the paint before left on it.
  Halves before;
  // Leaves a fuchsia brush behind on whatever canvas it was lent. The next control sets no brush,
  // so fuchsia in its picture would mean the canvas was not reset in between.
  before.resize(6, 4);
  before.Fill = clFuchsia;
  before.PaintTo(img);
  lent.PaintTo(img);
  EXPECT_TRUE(AllOf(img, TBrush{}.Color));
}

TEST(Controls, ALabelOrBarPaintedMakesNoStyleObjectOrFontItWasNotGiven) {
  // What a control paints with and was never given reads as the defaults
  // without being made: a form of many controls holds only what was set.
  TForm form;
  // Gives the children a colour to inherit. Following the parent's font must still not make a font
  // object in the child.
  form.Font()->SetColor(clBlue);
  TGXLabel* label = new TGXLabel(&form);
  label->SetCaption("Made");
  TGXGraphicBar* bar = new TGXGraphicBar(&form);
  bar->SetValue(40);
  // The list type is spelled out because label and bar are pointers to different classes, from
  // which a bare braced list could not deduce one type.
  for (TControl* c : std::initializer_list<TControl*>{label, bar}) {
    c->resize(80, 24);
    QImage img(c->size(), QImage::Format_RGB32);
    c->PaintTo(img);
    // Read from the private class, as asking through Font() would make the object.
    EXPECT_EQ(TControlPrivate::Get(c)->FFont, nullptr) << c->metaObject()->className();
  }
  const TGXLabelPrivate& l = *TGXLabelPrivate::Get(label);
  // Peek gives the object or null without making it, so this check does not disturb what it
  // checks.
  EXPECT_FALSE(l.FStyle.Peek() || l.FImage.Peek() || l.FColor.Peek() || l.FShadow.Peek() ||
               l.FOutline.Peek() || l.FBevel.Peek() || l.FEnterColor.Peek());
  const TGXGraphicBarPrivate& b = *TGXGraphicBarPrivate::Get(bar);
  EXPECT_FALSE(b.FStyle.Peek() || b.FBar.Peek() || b.FText.Peek() || b.FShadow.Peek() ||
               b.FOutline.Peek() || b.FBevel.Peek());
  // A value set on one control's object is its own: the others, never
  // made, still read the class's defaults.
  label->Color()->SetSolidColor(clRed);
  label->Style()->Margin()->SetLeft(5);
  bar->Bar()->SetStartColor(clBlue);
  EXPECT_EQ(l.FColor.Read().StartColor(), clRed);
  // The shared default must still equal a newly made gradient. If setting the label's colour had
  // written to the shared object, other controls with no colour of their own would have turned red
  // too.
  EXPECT_EQ(SharedDefault<TGXGradient>().StartColor(), TGXGradient().StartColor());
  EXPECT_EQ(SharedDefault<TGXGradient>().EndColor(), TGXGradient().EndColor());
  EXPECT_EQ(SharedDefault<TGXStyle>().Margin()->Left(), 0);
  // Once the bar has its own object, Read gives that one and no longer the shared default.
  EXPECT_EQ(&b.FBar.Read(), b.FBar.Peek());
}

TEST(Controls, AControlPaintsInTheFontItsFontObjectWouldHold) {
  // Painted without a font object, a control shows what Font() would
  // make: the same picture as a twin that made it first.
  const struct Case {
    const char* Name;
    std::function<void(TForm&, TControl&)> Setup;
  } cases[] = {
      {"the parent's font and colour",
       [](TForm& form, TControl&) {
         form.Font()->SetColor(clRed);
         form.Font()->SetHeight(-15);
       }},
      {"a font of its own set through Qt",
       [](TForm& form, TControl& c) {
         form.Font()->SetColor(clRed);
         // Starts from the control's current font and changes size and weight alone, so the colour
         // set on the form still has to come through.
         QFont f = c.font();
         f.setPixelSize(17);
         f.setBold(true);
         c.setFont(f);
       }},
      {"the application's font", [](TForm&, TControl&) {}},
  };
  const auto make = [](int kind, QWidget* parent) -> TControl* {
    if (kind == 0) {
      auto* l = new TGXLabel(parent);
      l->SetCaption("Font Ag");
      return l;
    }
    auto* b = new TGXGraphicBar(parent);
    b->SetValue(60);
    return b;
  };
  for (const Case& c : cases)
    for (int kind = 0; kind < 2; ++kind) {
      SCOPED_TRACE(std::string(c.Name) + (kind ? ", bar" : ", label"));
      TForm form;
      // Twins with the same parent, setup, size and contents. They differ in one thing, that
      // Font() is called on the second, so a difference in the pictures comes from there.
      TControl* shown = make(kind, &form);
      TControl* made = make(kind, &form);
      c.Setup(form, *shown);
      c.Setup(form, *made);
      // A paint before leaves the lent font holding another control's.
      TGXLabel other;
      QFont big = other.font();
      // 30 pixels is unlike the sizes in the cases, so a font left over from this paint would show
      // in the comparison below.
      big.setPixelSize(30);
      other.setFont(big);
      other.resize(40, 40);
      QImage scratch(other.size(), QImage::Format_RGB32);
      other.PaintTo(scratch);
      // Called for its effect and not its result: this makes the font object before the paint.
      made->Font();
      QImage a(120, 40, QImage::Format_RGB32), b(120, 40, QImage::Format_RGB32);
      shown->resize(a.size());
      made->resize(b.size());
      shown->PaintTo(a);
      made->PaintTo(b);
      // Checked after the paint, so it also shows that painting made no font object on the way.
      EXPECT_EQ(TControlPrivate::Get(shown)->FFont, nullptr);
      EXPECT_EQ(a, b);
    }
}

TEST(Controls, QtEventsArriveAsMessages) {
  TGXDotLabel label;
  int enter = 0, leave = 0;
  label.SetOnMouseEnter([&](TObject*) { ++enter; });
  label.SetOnMouseLeave([&](TObject*) { ++leave; });
  QEnterEvent in(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QEvent out(QEvent::Leave);
  QApplication::sendEvent(&label, &in);
  QApplication::sendEvent(&label, &out);
  EXPECT_EQ(enter, 1);
  EXPECT_EQ(leave, 1);
}

namespace {

// Logs the point of each left press and double click as its message
// arrives, and where OnMouseDown and OnMouseUp put the mouse.
class MousePoints : public TCustomControl {
 public:
  struct Entry {
    std::string What;
    TPoint At;
    // Equality and PrintTo let a test compare a whole log with one EXPECT_EQ and get readable
    // entries when it fails.
    friend bool operator==(const Entry&, const Entry&) = default;
    friend void PrintTo(const Entry& e, std::ostream* os) {
      *os << e.What << " (" << e.At.X << ", " << e.At.Y << ")";
    }
  };
  std::vector<Entry> Log;

  MousePoints() {
    // Any button but the left one is logged as "right", so a test can send just these two.
    const auto button = [](TMouseButton b) { return b == mbLeft ? "left" : "right"; };
    SetOnMouseDown([this, button](TObject*, TMouseButton b, TShiftState, int x, int y) {
      Log.push_back({std::string(button(b)) + " down", {x, y}});
    });
    SetOnMouseUp([this, button](TObject*, TMouseButton b, TShiftState, int x, int y) {
      Log.push_back({std::string(button(b)) + " up", {x, y}});
    });
  }

 protected:
  void WndProc(TMessage& m) override {
    // Logged before the inherited handling, so the message stands ahead of the OnMouseDown entry
    // it leads to.
    if (m.Msg == WM_LBUTTONDOWN) Log.push_back({"press message", MousePoint(m)});
    if (m.Msg == WM_LBUTTONDBLCLK) Log.push_back({"double click message", MousePoint(m)});
    TCustomControl::WndProc(m);
  }
};

}  // namespace

TEST(Controls, MousePointsArriveWhole) {
  // On a control wider and taller than 16 bits reach, every press,
  // release and double click has the point where it happened, also
  // where a platform message's halves would wrap or cut it.
  MousePoints control;
  control.SetBounds(0, 0, 200000, 200000);
  // The points lie on both sides of the 16-bit limits: 32767 and 32768 for signed halves, 65535
  // and 65536 for unsigned ones, and the same below zero. Points outside the control still arrive,
  // because sendEvent delivers straight to it without looking for the widget under the mouse.
  const QPoint points[] = {{40000, 7},      {7, 40000},      {32767, 32767},   {32768, 32768},
                           {65535, 65536},  {150000, 99999}, {-32768, -32768}, {-32769, -40000},
                           {-70000, 12345}, {0, -65536}};
  const auto send = [&control](QEvent::Type type, QPoint at, Qt::MouseButton button) {
    // Qt reports the buttons held after the event, so a release carries none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(at), QPointF(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&control, &e);
  };
  for (const QPoint& p : points) {
    SCOPED_TRACE(std::to_string(p.x()) + ", " + std::to_string(p.y()));
    const TPoint at{p.x(), p.y()};
    control.Log.clear();
    send(QEvent::MouseButtonPress, p, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, p, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    send(QEvent::MouseButtonPress, p, Qt::RightButton);
    send(QEvent::MouseButtonRelease, p, Qt::RightButton);
    // A double click takes the place of the second press: it brings its message but no "left
    // down", and its release is logged as usual. The right button has no message entry because
    // WndProc logs the left button's messages alone.
    EXPECT_EQ(control.Log, (std::vector<MousePoints::Entry>{{"press message", at},
                                                            {"left down", at},
                                                            {"left up", at},
                                                            {"double click message", at},
                                                            {"left up", at},
                                                            {"right down", at},
                                                            {"right up", at}}));
  }
  // A message sent otherwise has only the platform's 16-bit halves.
  control.Log.clear();
  // The low half is x and the high half y, both read as signed 16-bit values: 40000 - 65536 =
  // -25536, and 0xFFFF is -1.
  SendMessage(control, WM_LBUTTONDOWN, 0, (std::intptr_t{0xFFFF} << 16) | 40000);
  EXPECT_EQ(control.Log, (std::vector<MousePoints::Entry>{{"press message", {-25536, -1}},
                                                          {"left down", {-25536, -1}}}));
}

TEST(Controls, FormRendersItsColourAndControls) {
  TForm form;
  form.SetClientWidth(40);
  form.SetClientHeight(30);
  auto* label = new TGXDotLabel(&form);
  label->setGeometry(10, 5, 20, 20);
  const QImage img = form.RenderClient();
  EXPECT_EQ(img.size(), QSize(40, 30));
  // The label covers columns 10 to 29 and rows 5 to 24, so this corner shows the form itself,
  // while 10, 5 is the label's own first pixel.
  EXPECT_EQ(img.pixel(0, 0), ColorToPixel(clBtnFace));
  EXPECT_EQ(img.pixel(10, 5), ColorToPixel(clBlack));  // the label's outline
}

namespace {

// A windowed control that logs the messages it receives, then hands them on.
class MessageLog : public TCustomControl {
 public:
  struct Entry {
    std::uint32_t Msg;
    std::intptr_t WParam;
    std::string Composition;  // with WM_IME_COMPOSITION
    friend bool operator==(const Entry&, const Entry&) = default;
    friend void PrintTo(const Entry& e, std::ostream* os) {
      *os << "{0x" << std::hex << e.Msg << std::dec << ", " << e.WParam << ", '" << e.Composition
          << "'}";
    }
  };
  std::vector<Entry> Log;
  using TCustomControl::SetFocusKind;

 protected:
  void WndProc(TMessage& m) override {
    // Size messages are left out, so a test can compare the log whole without counting layout
    // changes. The composition is copied at once, as a later event replaces it.
    if (m.Msg != WM_SIZE)
      Log.push_back({m.Msg, m.WParam, m.Msg == WM_IME_COMPOSITION ? CompositionString() : ""});
    TCustomControl::WndProc(m);
  }
};

// Takes a temporary event, whose address sendEvent needs. The event lives until the call ends, and
// by then it has been handled.
void Send(QWidget& w, QEvent&& e) { QApplication::sendEvent(&w, &e); }

std::vector<std::intptr_t> Chars(const MessageLog& c, std::uint32_t msg = WM_CHAR) {
  std::vector<std::intptr_t> out;
  for (const auto& e : c.Log)
    if (e.Msg == msg) out.push_back(e.WParam);
  return out;
}

}  // namespace

TEST(Controls, KeysArriveAsCharacterBytes) {
  // ASCII arrives byte by byte as WM_CHAR; a character beyond it, which
  // the keyboard's input method made, whole as WM_IME_CHAR.
  struct Case {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Mods;
    const char* Text;
    std::vector<std::intptr_t> Bytes;
    // 0 means the key has no such code, and then no OnKeyDown is expected either.
    std::uint16_t VirtualKey;
    std::vector<std::intptr_t> Characters = {};
  } cases[] = {
      {"letter", Qt::Key_A, Qt::ShiftModifier, "A", {65}, 0x41},
      {"digit", Qt::Key_1, Qt::NoModifier, "1", {49}, 0x31},
      {"two-byte character", Qt::Key_Eacute, Qt::NoModifier, "\xC3\xA9", {}, 0, {0xE9}},
      {"Hangul syllable", Qt::Key_unknown, Qt::NoModifier, "\xED\x95\x9C", {}, 0, {0xD55C}},
      {"a character beyond 16 bits",
       Qt::Key_unknown,
       Qt::NoModifier,
       "\xF0\x9F\x98\x80",
       {},
       0,
       {0x1F600}},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "", {8}, 0x08},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", {9}, 0x09},
      {"Return", Qt::Key_Return, Qt::NoModifier, "\r", {13}, 0x0D},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {13}, 0x0D},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", {27}, 0x1B},
      {"arrow", Qt::Key_Left, Qt::NoModifier, "", {}, 0x25},
      {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01", {1}, 0x41},
      {"Alt+A is a shortcut", Qt::Key_A, Qt::AltModifier, "a", {}, 0x41},
      {"Ctrl+Alt types", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", {64}, 0x51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MessageLog control;
    std::vector<std::string> events;
    control.SetOnKeyDown([&](TObject*, std::uint16_t& key, TShiftState) {
      events.push_back("down " + std::to_string(key));
    });
    // The mask keeps the number within 0 to 255 where char is signed.
    control.SetOnKeyPress(
        [&](TObject*, char& key) { events.push_back("press " + std::to_string(key & 0xFF)); });
    Send(control, QKeyEvent(QEvent::KeyPress, c.Key, c.Mods, QString::fromUtf8(c.Text)));
    // Alt+A brings its key down but no character, although Qt supplies the text "a". Ctrl+Alt with
    // Q does type: the key down is 0x51 and the character is 64, the "@" from the event's text.
    EXPECT_EQ(Chars(control), c.Bytes);
    // The two UTF-8 bytes C3 A9 must arrive as the single value 0xE9, and U+1F600 as one value,
    // not as two 16-bit halves.
    EXPECT_EQ(Chars(control, WM_IME_CHAR), c.Characters);
    // Key down first, then the inherited handling of each character.
    std::vector<std::string> want;
    if (c.VirtualKey) want.push_back("down " + std::to_string(c.VirtualKey));
    for (const std::intptr_t b : c.Bytes) want.push_back("press " + std::to_string(b));
    EXPECT_EQ(events, want);
  }
}

TEST(Controls, InputMethodEventsArriveAsMessages) {
  MessageLog control;
  // An event with a preedit string and no commit string stands for text still being composed.
  const auto preedit = [&](const char* s) {
    Send(control, QInputMethodEvent(QString::fromUtf8(s), {}));
  };
  // Sends finished text and, in the same event, the start of the next composition if there is one.
  const auto commit = [&](const char* s, const char* next = "") {
    QInputMethodEvent e(QString::fromUtf8(next), {});
    e.setCommitString(QString::fromUtf8(s));
    Send(control, std::move(e));
  };
  using E = MessageLog::Entry;
  preedit("\xE3\x85\x8E");                 // ㅎ
  preedit("\xED\x95\x98");                 // 하
  commit("\xED\x95\x9C");                  // 한, finished
  preedit("\xE3\x84\xB1");                 // ㄱ
  commit("\xEA\xB0\x80", "\xE3\x84\xB4");  // 가 finished while ㄴ starts
  preedit("");                             // given up
  commit("ab");
  preedit("");  // nothing was being composed
  // The first preedit opens a composition, and the second just updates it. A commit with nothing
  // after it sends the character, then the end. When 가 is finished while ㄴ starts, no end or start
  // comes between, since composing goes on. Giving up sends an empty composition, then the end.
  // "ab" arrives without any composition around it, one message per character, and the last empty
  // preedit sends nothing.
  const std::vector<E> want = {
      {WM_IME_STARTCOMPOSITION, 0, ""},
      {WM_IME_COMPOSITION, 0, "\xE3\x85\x8E"},
      {WM_IME_COMPOSITION, 0, "\xED\x95\x98"},
      {WM_IME_CHAR, 0xD55C, ""},
      {WM_IME_ENDCOMPOSITION, 0, ""},
      {WM_IME_STARTCOMPOSITION, 0, ""},
      {WM_IME_COMPOSITION, 0, "\xE3\x84\xB1"},
      {WM_IME_CHAR, 0xAC00, ""},
      {WM_IME_COMPOSITION, 0, "\xE3\x84\xB4"},
      {WM_IME_COMPOSITION, 0, ""},
      {WM_IME_ENDCOMPOSITION, 0, ""},
      {WM_IME_CHAR, 'a', ""},
      {WM_IME_CHAR, 'b', ""},
  };
  EXPECT_EQ(control.Log, want);
  EXPECT_EQ(control.CompositionString(), "");
}

TEST(Controls, FocusArrivesAsMessagesAndEvents) {
  QWidget window;
  auto* control = new MessageLog();
  control->setParent(&window);
  auto* other = new MessageLog();
  other->setParent(&window);
  std::vector<std::string> events;
  control->SetOnEnter([&](TObject*) { events.push_back("enter"); });
  control->SetOnExit([&](TObject*) { events.push_back("exit"); });
  window.show();
  window.activateWindow();
  // Focus events reach the controls only in an active window, so the test stops here if the window
  // does not become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  control->setFocus();
  // Moving the focus to the other control is what takes it from the first one, whose log is
  // checked.
  other->setFocus();
  std::vector<std::uint32_t> msgs;
  for (const auto& e : control->Log) msgs.push_back(e.Msg);
  // The log was not cleared after the window was shown, so this also says that showing and
  // activating it sent the control nothing else that gets logged.
  EXPECT_EQ(msgs, (std::vector<std::uint32_t>{WM_SETFOCUS, WM_KILLFOCUS}));
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

TEST(Controls, FocusPolicyFollowsKindAndTabStop) {
  // TabStop can add Tab to a control that takes focus on a click, which turns ClickFocus into
  // StrongFocus. It cannot give focus to one of kind fkNone.
  struct Case {
    TFocusKind Kind;
    bool TabStop;
    Qt::FocusPolicy Policy;
  } cases[] = {
      {fkNone, false, Qt::NoFocus},
      {fkNone, true, Qt::NoFocus},
      {fkClick, false, Qt::ClickFocus},
      {fkClick, true, Qt::StrongFocus},
  };
  for (const Case& c : cases) {
    MessageLog control;
    // Set before the kind here and after it for the edit box below, so the policy has to be worked
    // out from both values whichever changes last.
    control.SetTabStop(c.TabStop);
    control.SetFocusKind(c.Kind);
    EXPECT_EQ(control.focusPolicy(), c.Policy) << int(c.Kind) << c.TabStop;
  }
  // The displays and the gauge take no focus; the edit box takes it on a
  // click, through Tab too with TabStop, and never on a designer's form.
  TGXDotLabel dots;
  TGXSegment segment;
  TGXLabel label;
  TGXGraphicBar bar;
  TGXEdit edit;
  for (TControl* c : std::initializer_list<TControl*>{&dots, &segment, &label, &bar, &edit})
    c->SetTabStop(true);
  for (TControl* c : std::initializer_list<TControl*>{&dots, &segment, &label, &bar})
    EXPECT_EQ(c->focusPolicy(), Qt::NoFocus) << c->metaObject()->className();
  EXPECT_EQ(edit.focusPolicy(), Qt::StrongFocus);
  edit.SetTabStop(false);
  EXPECT_EQ(edit.focusPolicy(), Qt::ClickFocus);
  edit.SetDesigning(true);
  EXPECT_EQ(edit.focusPolicy(), Qt::NoFocus);
}

TEST(Controls, FocusMovesAsInAnyQtWindow) {
  TForm form;
  form.SetClientWidth(300);
  form.SetClientHeight(100);
  auto* line = new QLineEdit(&form);
  line->setGeometry(0, 0, 100, 20);
  auto* bar = new TGXGraphicBar(&form);
  bar->SetBounds(0, 30, 100, 20);
  auto* edit = new TGXEdit(&form);
  edit->SetBounds(0, 60, 100, 30);
  // Without this the edit box would take focus on a click but be passed over by Tab.
  edit->SetTabStop(true);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  line->setFocus();
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(line->hasFocus()) << "a click on the gauge keeps the focus where it was";
  // The gauge was made between the two but takes no focus, so Tab goes past it to the edit box.
  QTest::keyClick(line, Qt::Key_Tab);
  EXPECT_TRUE(edit->hasFocus()) << "Tab reaches an edit with TabStop";
  EXPECT_TRUE(edit->EditingFocus());
  // The edit box must let go of Tab. It is last in the chain, so the focus wraps round to the line
  // edit.
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(line->hasFocus()) << "and leaves it";
  EXPECT_FALSE(edit->EditingFocus());
}

TEST(Controls, VirtualKeys) {
  // Letters and digits give their ASCII codes, and a key without a virtual key gives 0.
  const std::pair<int, std::uint16_t> cases[] = {
      {Qt::Key_A, 0x41},     {Qt::Key_Z, 0x5A},         {Qt::Key_0, 0x30},
      {Qt::Key_Space, 0x20}, {Qt::Key_Backspace, 0x08}, {Qt::Key_Delete, 0x2E},
      {Qt::Key_Home, 0x24},  {Qt::Key_Down, 0x28},      {Qt::Key_F1, 0x70},
      {Qt::Key_F12, 0x7B},   {Qt::Key_Eacute, 0},       {Qt::Key_unknown, 0},
  };
  for (const auto& [qt, vk] : cases) EXPECT_EQ(VirtualKeyOf(qt), vk) << qt;
}

TEST(Controls, TextPropertiesTakeQStrings) {
  TGXDotLabel label;
  // setProperty returns true only for a property the class declares. For an unknown name it would
  // add a dynamic one and return false.
  EXPECT_TRUE(label.setProperty("Caption", QString::fromUtf8("12:00 ✓")));
  // Caption holds UTF-8 bytes, so the check mark, U+2713, is the three bytes E2 9C 93.
  EXPECT_EQ(label.Caption(), "12:00 \xE2\x9C\x93");
  EXPECT_EQ(label.property("Caption").toString(), QString::fromUtf8("12:00 ✓"));
}

// However a control goes (focused, under the mouse, with a caption, every
// event handler and every signal of its own connected), its destruction
// raises no event and emits no signal.
TEST(Controls, DestructionRaisesNoEventAndEmitsNoSignal) {
  using TMake = std::function<TControl*(QWidget*)>;
  const std::vector<std::pair<const char*, TMake>> makers = {
      {"label",
       [](QWidget* p) {
         auto* c = new TGXLabel(p);
         c->SetCaption("A");
         return c;
       }},
      {"edit",
       [](QWidget* p) {
         auto* c = new TGXEdit(p);
         c->SetText("A");
         return c;
       }},
      {"bar",
       [](QWidget* p) {
         auto* c = new TGXGraphicBar(p);
         c->SetValue(5);
         return c;
       }},
      {"dots",
       [](QWidget* p) {
         auto* c = new TGXDotLabel(p);
         c->SetCaption("A");
         return c;
       }},
      {"segment",
       [](QWidget* p) {
         auto* c = new TGXSegment(p);
         c->SetCaption("1");
         return c;
       }},
  };
  for (const auto& [name, make] : makers) {
    SCOPED_TRACE(name);
    QWidget window;
    window.resize(200, 100);
    TControl* control = make(&window);
    control->setGeometry(10, 10, 120, 50);
    window.show();
    QApplication::setActiveWindow(&window);
    control->setFocus();
    QEnterEvent in(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(control, &in);
    // Focus, mouse entry and pending events are dealt with before the handlers and spies are
    // attached, so that getting the control into this state is not counted.
    QApplication::processEvents();

    int calls = 0;
    const QMetaObject* meta = control->metaObject();
    int handlers = 0;
    // Handlers are found by the type of the property and not by name, inherited properties
    // included, so another event of one of these five types is covered without a change here.
    for (int i = 0; i < meta->propertyCount(); ++i) {
      const QMetaProperty prop = meta->property(i);
      QVariant handler;
      if (prop.metaType() == QMetaType::fromType<TNotifyEvent>())
        handler = QVariant::fromValue(TNotifyEvent([&](TObject*) { ++calls; }));
      else if (prop.metaType() == QMetaType::fromType<TMouseEvent>())
        handler = QVariant::fromValue(
            TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++calls; }));
      else if (prop.metaType() == QMetaType::fromType<TMouseMoveEvent>())
        handler =
            QVariant::fromValue(TMouseMoveEvent([&](TObject*, TShiftState, int, int) { ++calls; }));
      else if (prop.metaType() == QMetaType::fromType<TKeyPressEvent>())
        handler = QVariant::fromValue(TKeyPressEvent([&](TObject*, char&) { ++calls; }));
      else if (prop.metaType() == QMetaType::fromType<TKeyEvent>())
        handler =
            QVariant::fromValue(TKeyEvent([&](TObject*, std::uint16_t&, TShiftState) { ++calls; }));
      else
        continue;
      ASSERT_TRUE(prop.write(control, handler)) << prop.name();
      ++handlers;
    }
    // A lower bound, so that a loop which matched nothing could not let the test pass with no
    // handler attached.
    EXPECT_GE(handlers, 7);  // OnClick, OnDblClick, the mouse events, OnChange or the keys
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Starting after QWidget's own methods leaves out the signals of QObject and QWidget, among
    // them destroyed(), which is rightly emitted when an object goes.
    for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i)
      if (meta->method(i).methodType() == QMetaMethod::Signal)
        spies.push_back(std::make_unique<QSignalSpy>(control, meta->method(i)));
    EXPECT_GE(spies.size(), 2u);

    // Deleted by hand while calls and the spies still exist. The control takes itself out of the
    // window's children, so the window does not delete it again.
    delete control;
    EXPECT_EQ(calls, 0);
    for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0) << spy->signal().toStdString();
  }
}
