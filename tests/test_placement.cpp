// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Where controls sit on their parent: Align, Anchors and Constraints read
// from stored forms and followed through resizes of the form; the mouse
// cursor; Action and DragCursor kept for the writer; key handlers bound by
// method name.
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace gx;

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

QRect Bounds(const TControl& c) { return c.geometry(); }

// A key pressed and released, with the text it types.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const char* text = "") {
  QKeyEvent press(QEvent::KeyPress, key, mods, QString::fromLatin1(text));
  QKeyEvent release(QEvent::KeyRelease, key, mods, QString::fromLatin1(text));
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

void Resize(TForm& form, int w, int h) {
  form.SetClientWidth(w);
  form.SetClientHeight(h);
}

// The second bar comes first in the file but lower on the form: among
// controls of one kind, the place decides the order.
const char* const kAlignedForm =
    "object Form1: TForm\n"
    "  ClientWidth = 300\n"
    "  ClientHeight = 200\n"
    "  object Top2: TGXGraphicBar\n"
    "    Top = 30\n"
    "    Height = 25\n"
    "    Align = alTop\n"
    "  end\n"
    "  object Top1: TGXLabel\n"
    "    Height = 20\n"
    "    Align = alTop\n"
    "  end\n"
    "  object Bottom1: TGXLabel\n"
    "    Height = 30\n"
    "    Align = alBottom\n"
    "  end\n"
    "  object Left1: TGXGraphicBar\n"
    "    Width = 40\n"
    "    Align = alLeft\n"
    "  end\n"
    "  object Right1: TGXLabel\n"
    "    Width = 50\n"
    "    Align = alRight\n"
    "  end\n"
    "  object Client1: TGXLabel\n"
    "    Align = alClient\n"
    "  end\n"
    "  object Free1: TGXLabel\n"
    "    Left = 7\n"
    "    Top = 9\n"
    "    Width = 11\n"
    "    Height = 13\n"
    "  end\n"
    "end\n";

}  // namespace

TEST(Placement, AlignedControlsFollowEveryResizeOfTheForm) {
  TForm form;
  ReadFormText(kAlignedForm, "aligned.form", form);
  const char* names[] = {"Top1", "Top2", "Bottom1", "Left1", "Right1", "Client1", "Free1"};
  struct Case {
    int W, H;
    QRect Want[7];
  } cases[] = {
      // As read: the top ones stacked from the top, the bottom one at the
      // bottom, left and right in the band between, the client one in the rest.
      {300,
       200,
       {{0, 0, 300, 20},
        {0, 20, 300, 25},
        {0, 170, 300, 30},
        {0, 45, 40, 125},
        {250, 45, 50, 125},
        {40, 45, 210, 125},
        {7, 9, 11, 13}}},
      {400,
       300,
       {{0, 0, 400, 20},
        {0, 20, 400, 25},
        {0, 270, 400, 30},
        {0, 45, 40, 225},
        {350, 45, 50, 225},
        {40, 45, 310, 225},
        {7, 9, 11, 13}}},
      {120,
       100,
       {{0, 0, 120, 20},
        {0, 20, 120, 25},
        {0, 70, 120, 30},
        {0, 45, 40, 25},
        {70, 45, 50, 25},
        {40, 45, 30, 25},
        {7, 9, 11, 13}}},
      // Narrower than the left and right ones together: the client control
      // keeps its width where the band has none.
      {80,
       100,
       {{0, 0, 80, 20},
        {0, 20, 80, 25},
        {0, 70, 80, 30},
        {0, 45, 40, 25},
        {30, 45, 50, 25},
        {40, 45, 30, 25},
        {7, 9, 11, 13}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
    Resize(form, c.W, c.H);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(Bounds(*Find<TControl>(form, names[i])), c.Want[i]) << names[i];
  }
}

TEST(Placement, AlignmentChangesAtRunTime) {
  TForm form;
  Resize(form, 200, 100);
  auto* a = new TGXLabel(&form);
  auto* b = new TGXLabel(&form);
  a->SetBounds(5, 5, 30, 20);
  b->SetBounds(5, 50, 40, 10);
  a->SetAlign(alTop);
  EXPECT_EQ(Bounds(*a), QRect(0, 0, 200, 20));
  b->SetAlign(alTop);
  EXPECT_EQ(Bounds(*b), QRect(0, 20, 200, 10));
  // A taller control pushes the one below it down.
  a->SetHeight(30);
  EXPECT_EQ(Bounds(*a), QRect(0, 0, 200, 30));
  EXPECT_EQ(Bounds(*b), QRect(0, 30, 200, 10));
  // Moved to the top, the lower one goes first.
  b->SetTop(0);
  EXPECT_EQ(Bounds(*b), QRect(0, 0, 200, 10));
  EXPECT_EQ(Bounds(*a), QRect(0, 10, 200, 30));
  // Hidden, it gives its place up; shown, it takes it again.
  b->SetVisible(false);
  EXPECT_EQ(Bounds(*a), QRect(0, 0, 200, 30));
  b->SetVisible(true);
  EXPECT_EQ(Bounds(*a), QRect(0, 10, 200, 30));
  // From the top to the left edge: its height becomes its width.
  a->SetAlign(alLeft);
  EXPECT_EQ(Bounds(*a), QRect(0, 10, 30, 90));
  // Unaligned, it stays where it was put last.
  a->SetAlign(alNone);
  EXPECT_EQ(Bounds(*a), QRect(0, 10, 30, 90));
  Resize(form, 300, 150);
  EXPECT_EQ(Bounds(*a), QRect(0, 10, 30, 90));
  EXPECT_EQ(Bounds(*b), QRect(0, 0, 300, 10));
  // A control that goes away leaves its room to the others.
  a->SetAlign(alClient);
  EXPECT_EQ(Bounds(*a), QRect(0, 10, 300, 140));
  delete b;
  EXPECT_EQ(Bounds(*a), QRect(0, 0, 300, 150));
  // Against the bottom edge, a control aligned at the same place as one
  // already there goes above it.
  auto* c = new TGXLabel(&form);
  c->SetBounds(0, 0, 10, 20);
  c->SetAlign(alBottom);
  EXPECT_EQ(Bounds(*c), QRect(0, 130, 300, 20));
  auto* d = new TGXLabel(&form);
  d->SetBounds(0, 140, 10, 10);
  d->SetAlign(alBottom);
  EXPECT_EQ(Bounds(*c), QRect(0, 130, 300, 20));
  EXPECT_EQ(Bounds(*d), QRect(0, 120, 300, 10));
  EXPECT_EQ(Bounds(*a), QRect(0, 0, 300, 120));
}

TEST(Placement, ControlsAtOnePlaceKeepAnOrder) {
  // Read from a form, controls of one kind at one place stack in the file's
  // order from the top or left edge, in the reverse order from the bottom
  // or right one. A control aligned later at the place of another goes
  // nearer the top or left edge than it, further from the bottom or right.
  struct Case {
    TAlign Align;
    const char* Name;
    QRect Want[4];  // A, B, C and D
  } cases[] = {
      {alTop, "alTop", {{0, 0, 200, 10}, {0, 15, 200, 20}, {0, 35, 200, 30}, {0, 10, 200, 5}}},
      {alBottom,
       "alBottom",
       {{0, 35, 200, 10}, {0, 50, 200, 20}, {0, 70, 200, 30}, {0, 45, 200, 5}}},
      {alLeft, "alLeft", {{0, 0, 10, 100}, {15, 0, 20, 100}, {35, 0, 30, 100}, {10, 0, 5, 100}}},
      {alRight,
       "alRight",
       {{135, 0, 10, 100}, {150, 0, 20, 100}, {170, 0, 30, 100}, {145, 0, 5, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool across = c.Align == alLeft || c.Align == alRight;
    const bool far = c.Align == alBottom || c.Align == alRight;
    // `size` wide or high, with the edge it is aligned to at the same place
    // as the others'.
    const auto placed = [&](int size) {
      const int near = far ? 40 - size : 0;
      return across ? QRect(near, 0, size, 10) : QRect(0, near, 10, size);
    };
    std::string text = "object F: TForm\n  ClientWidth = 200\n  ClientHeight = 100\n";
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      const QRect r = placed(10 * (i + 1));
      text +=
          std::string("  object ") + names[i] + ": TGXLabel\n    Left = " + std::to_string(r.x()) +
          "\n    Top = " + std::to_string(r.y()) + "\n    Width = " + std::to_string(r.width()) +
          "\n    Height = " + std::to_string(r.height()) + "\n    Align = " + c.Name + "\n  end\n";
    }
    TForm form;
    ReadFormText(text + "end\n", "places.form", form);
    // D, 5 wide or high, put at B's place and aligned the same way.
    const TControl* b = Find<TControl>(form, "B");
    auto* d = new TGXLabel(&form);
    const QRect at = placed(5).translated(b->geometry().topLeft() - placed(20).topLeft());
    d->SetBounds(at.x(), at.y(), at.width(), at.height());
    d->SetAlign(c.Align);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Bounds(*Find<TControl>(form, names[i])), c.Want[i]) << names[i];
    EXPECT_EQ(Bounds(*d), c.Want[3]) << "D";
  }
}

TEST(Placement, AnchorsKeepTheDistancesToTheirEdges) {
  struct Case {
    const char* Anchors;
    QRect Wider;  // at 400 x 260
    QRect Tiny;   // at 40 x 20
  } cases[] = {
      {"[akLeft, akTop]", {10, 10, 50, 20}, {10, 10, 50, 20}},
      {"[akTop, akRight]", {110, 10, 50, 20}, {-250, 10, 50, 20}},
      {"[akLeft, akTop, akRight]", {10, 10, 150, 20}, {10, 10, 0, 20}},
      {"[akLeft, akTop, akBottom]", {10, 10, 50, 80}, {10, 10, 50, 0}},
      {"[akRight, akBottom]", {110, 70, 50, 20}, {-250, -170, 50, 20}},
      {"[akLeft, akTop, akRight, akBottom]", {10, 10, 150, 80}, {10, 10, 0, 0}},
      // Anchored to neither edge, its centre keeps its proportional place:
      // 35 of 300 becomes 46.67 of 400, rounded to 47, less half the width.
      {"[]", {22, 16, 50, 20}, {-20, -8, 50, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Anchors);
    TForm form;
    ReadFormText(std::string("object F: TForm\n"
                             "  ClientWidth = 300\n"
                             "  ClientHeight = 200\n"
                             "  object B: TGXGraphicBar\n"
                             "    Left = 10\n"
                             "    Top = 10\n"
                             "    Width = 50\n"
                             "    Height = 20\n"
                             "    Anchors = ") +
                     c.Anchors + "\n  end\nend\n",
                 "anchors.form", form);
    auto* bar = Find<TGXGraphicBar>(form, "B");
    EXPECT_EQ(Bounds(*bar), QRect(10, 10, 50, 20));
    Resize(form, 400, 260);
    EXPECT_EQ(Bounds(*bar), c.Wider);
    Resize(form, 40, 20);
    EXPECT_EQ(Bounds(*bar), c.Tiny);
    // The distances were kept, not added up: back at the first size, the
    // control is where it was read.
    Resize(form, 300, 200);
    EXPECT_EQ(Bounds(*bar), QRect(10, 10, 50, 20));
    // Moved by code, it keeps the distances of its new place.
    bar->SetBounds(20, 30, 40, 10);
    Resize(form, 400, 260);
    Resize(form, 300, 200);
    EXPECT_EQ(Bounds(*bar), QRect(20, 30, 40, 10));
  }
}

TEST(Placement, AnchorsFollowAParentResizedOnScreen) {
  // A plain widget on a form shown on screen: Qt's own resizes reach the
  // controls on it.
  TForm form;
  Resize(form, 300, 200);
  auto* panel = new QWidget(&form);
  panel->setGeometry(0, 0, 300, 200);
  auto* label = new TGXLabel(panel);
  label->SetBounds(10, 20, 30, 40);
  label->SetAnchors(akTop | akRight | akBottom);
  auto* filler = new TGXLabel(panel);
  filler->SetAlign(alBottom);
  form.show();
  panel->resize(350, 260);
  EXPECT_EQ(Bounds(*label), QRect(60, 20, 30, 100));
  EXPECT_EQ(Bounds(*filler).bottom(), 259);
  EXPECT_EQ(Bounds(*filler).width(), 350);
  // Aligned controls ignore their anchors.
  label->SetAlign(alLeft);
  panel->resize(300, 200);
  EXPECT_EQ(Bounds(*label), QRect(0, 0, 30, 200 - filler->height()));
  // A parent with a Qt layout is the layout's to arrange.
  auto* boxed = new QWidget(&form);
  auto* layout = new QVBoxLayout(boxed);
  auto* inLayout = new TGXLabel(boxed);
  layout->addWidget(inLayout);
  inLayout->SetBounds(1, 2, 3, 4);
  inLayout->SetAlign(alClient);
  EXPECT_EQ(Bounds(*inLayout), QRect(1, 2, 3, 4));
}

TEST(Placement, ConstraintsBoundTheSize) {
  TForm form;
  ReadFormText(
      "object F: TForm\n"
      "  ClientWidth = 300\n"
      "  ClientHeight = 200\n"
      "  object C: TGXLabel\n"
      "    Width = 10\n"
      "    Height = 500\n"
      "    Align = alClient\n"
      "    Constraints.MaxHeight = 150\n"
      "    Constraints.MaxWidth = 250\n"
      "    Constraints.MinHeight = 40\n"
      "    Constraints.MinWidth = 60\n"
      "  end\n"
      "  object S: TGXGraphicBar\n"
      "    Left = 10\n"
      "    Top = 10\n"
      "    Width = 100\n"
      "    Height = 20\n"
      "    Anchors = [akLeft, akTop, akRight]\n"
      "    Constraints.MaxWidth = 120\n"
      "    Constraints.MinWidth = 80\n"
      "  end\n"
      "end\n",
      "constraints.form", form);
  auto* client = Find<TGXLabel>(form, "C");
  auto* stretched = Find<TGXGraphicBar>(form, "S");
  struct Case {
    int W, H;
    QRect Client, Stretched;
  } cases[] = {
      {300, 200, {0, 0, 250, 150}, {10, 10, 100, 20}},
      {310, 200, {0, 0, 250, 150}, {10, 10, 110, 20}},
      {400, 300, {0, 0, 250, 150}, {10, 10, 120, 20}},
      {50, 30, {0, 0, 60, 40}, {10, 10, 80, 20}},
      {300, 200, {0, 0, 250, 150}, {10, 10, 100, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
    Resize(form, c.W, c.H);
    EXPECT_EQ(Bounds(*client), c.Client);
    EXPECT_EQ(Bounds(*stretched), c.Stretched);
  }
  // Code is held to them too, and a change applies at once.
  stretched->SetWidth(500);
  EXPECT_EQ(stretched->Width(), 120);
  stretched->SetWidth(1);
  EXPECT_EQ(stretched->Width(), 80);
  stretched->Constraints()->SetMinWidth(90);
  EXPECT_EQ(stretched->Width(), 90);
  stretched->Constraints()->SetMaxWidth(0);
  stretched->SetWidth(500);
  EXPECT_EQ(stretched->Width(), 500);
}

TEST(Placement, AnchorsInsideAnAlignedParentKeepToWhereItWasPlaced) {
  // The panel is read 100 wide and placed 300 wide; the bar inside it,
  // anchored to both sides, stretches and is held to 150. Its distances
  // are those it has there, in the panel as placed.
  TForm form;
  ReadFormText(
      "object F: TForm\n"
      "  ClientWidth = 300\n"
      "  ClientHeight = 200\n"
      "  object P: TGXLabel\n"
      "    Width = 100\n"
      "    Height = 50\n"
      "    Align = alTop\n"
      "    object S: TGXGraphicBar\n"
      "      Left = 10\n"
      "      Top = 10\n"
      "      Width = 80\n"
      "      Height = 20\n"
      "      Anchors = [akLeft, akTop, akRight]\n"
      "      Constraints.MaxWidth = 150\n"
      "    end\n"
      "  end\n"
      "end\n",
      "nested.form", form);
  auto* panel = Find<TGXLabel>(form, "P");
  auto* stretched = Find<TGXGraphicBar>(form, "S");
  EXPECT_EQ(Bounds(*panel), QRect(0, 0, 300, 50));
  EXPECT_EQ(Bounds(*stretched), QRect(10, 10, 150, 20));
  struct Case {
    int W;
    QRect Stretched;
  } cases[] = {{200, {10, 10, 50, 20}}, {400, {10, 10, 150, 20}}, {290, {10, 10, 140, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.W);
    Resize(form, c.W, 200);
    EXPECT_EQ(Bounds(*stretched), c.Stretched);
  }
}

TEST(Placement, ConstraintsKeepTheirMinimumBelowTheirMaximum) {
  using Set = void (TSizeConstraints::*)(int);
  struct Step {
    Set Setter;
    int Value;
    int MaxH, MaxW, MinH, MinW;
  } steps[] = {
      {&TSizeConstraints::SetMinWidth, 50, 0, 0, 0, 50},
      {&TSizeConstraints::SetMaxWidth, 30, 0, 30, 0, 30},  // lowers the minimum
      {&TSizeConstraints::SetMinWidth, 40, 0, 40, 0, 40},  // raises the maximum
      {&TSizeConstraints::SetMaxWidth, 0, 0, 0, 0, 40},    // no maximum
      {&TSizeConstraints::SetMinWidth, -5, 0, 0, 0, 40},   // ignored
      {&TSizeConstraints::SetMaxHeight, 20, 20, 0, 0, 40},
      {&TSizeConstraints::SetMinHeight, 25, 25, 0, 25, 40},
      {&TSizeConstraints::SetMaxHeight, 10, 10, 0, 10, 40},
      {&TSizeConstraints::SetMaxHeight, -1, 10, 0, 10, 40},
  };
  TSizeConstraints c;
  int changes = 0;
  c.OnChange = [&](TObject*) { ++changes; };
  int want = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Value);
    (c.*s.Setter)(s.Value);
    if (s.Value >= 0) ++want;
    EXPECT_EQ(changes, want);
    EXPECT_EQ(c.MaxHeight(), s.MaxH);
    EXPECT_EQ(c.MaxWidth(), s.MaxW);
    EXPECT_EQ(c.MinHeight(), s.MinH);
    EXPECT_EQ(c.MinWidth(), s.MinW);
  }
  TSizeConstraints copy;
  copy.Assign(&c);
  EXPECT_EQ(copy.MaxHeight(), 10);
  EXPECT_EQ(copy.MinWidth(), 40);
  TFont font;
  EXPECT_THROW(copy.Assign(&font), EConvertError);
}

TEST(Cursors, MapToQtShapes) {
  struct Case {
    const char* Name;
    TCursor Cursor;
    std::optional<Qt::CursorShape> Shape;
  } cases[] = {
      {"crDefault", crDefault, std::nullopt},
      {"crNone", crNone, Qt::BlankCursor},
      {"crArrow", crArrow, Qt::ArrowCursor},
      {"crCross", crCross, Qt::CrossCursor},
      {"crIBeam", crIBeam, Qt::IBeamCursor},
      {"crSizeNESW", crSizeNESW, Qt::SizeBDiagCursor},
      {"crSizeNS", crSizeNS, Qt::SizeVerCursor},
      {"crSizeNWSE", crSizeNWSE, Qt::SizeFDiagCursor},
      {"crSizeWE", crSizeWE, Qt::SizeHorCursor},
      {"crUpArrow", crUpArrow, Qt::UpArrowCursor},
      {"crHourGlass", crHourGlass, Qt::WaitCursor},
      {"crDrag", crDrag, Qt::DragMoveCursor},
      {"crNoDrop", crNoDrop, Qt::ForbiddenCursor},
      {"crHSplit", crHSplit, Qt::SplitHCursor},
      {"crVSplit", crVSplit, Qt::SplitVCursor},
      {"crMultiDrag", crMultiDrag, Qt::DragCopyCursor},
      {"crSQLWait", crSQLWait, Qt::WaitCursor},
      {"crNo", crNo, Qt::ForbiddenCursor},
      {"crAppStart", crAppStart, Qt::BusyCursor},
      {"crHelp", crHelp, Qt::WhatsThisCursor},
      {"crHandPoint", crHandPoint, Qt::PointingHandCursor},
      {"crSizeAll", crSizeAll, Qt::SizeAllCursor},
  };
  TForm form;
  form.setCursor(Qt::CrossCursor);
  auto& bar = *new TGXGraphicBar(&form);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IdentToCursor(c.Name), c.Cursor);
    EXPECT_EQ(CursorToIdent(c.Cursor), c.Name);
    EXPECT_EQ(CursorShapeOf(c.Cursor), c.Shape);
    bar.SetCursor(crUpArrow);
    bar.SetCursor(c.Cursor);
    EXPECT_EQ(bar.Cursor(), c.Cursor);
    EXPECT_EQ(bar.testAttribute(Qt::WA_SetCursor), c.Shape.has_value());
    // Without a shape of its own the control shows its parent's.
    EXPECT_EQ(bar.cursor().shape(), c.Shape.value_or(Qt::CrossCursor));
  }
  // A number without a stock cursor shows the parent's, and is kept.
  for (const TCursor other : {-5, -23, 1, 2147483647}) {
    bar.SetCursor(crHandPoint);
    bar.SetCursor(other);
    EXPECT_EQ(bar.Cursor(), other);
    EXPECT_EQ(bar.cursor().shape(), Qt::CrossCursor) << other;
    EXPECT_FALSE(CursorToIdent(other)) << other;
  }
  EXPECT_FALSE(IdentToCursor("crSize"));
}

TEST(FormWriter, NewPropertiesAtTheirDefaultsAreNotWritten) {
  TForm form;
  for (const char* name : {"L", "B", "E"}) {
    TControl* c = name[0] == 'L'   ? static_cast<TControl*>(new TGXLabel(&form))
                  : name[0] == 'B' ? static_cast<TControl*>(new TGXGraphicBar(&form))
                                   : static_cast<TControl*>(new TGXEdit(&form));
    c->setObjectName(name);
  }
  std::vector<std::string> texts = {WriteFormText(form, "F")};
  // Nor in any stored form there already is.
  for (const char* path :
       {"/samples/dotlabels.form", "/samples/labels.form", "/samples/segments.form",
        "/samples/bars.form", "/samples/edits.form", "/demo/Unit1.form"}) {
    QFile file(QString(GX_SOURCE) + path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    TForm sample;
    ReadFormText(file.readAll().toStdString(), path, sample);
    texts.push_back(WriteFormText(sample, "F"));
  }
  for (const std::string& text : texts)
    for (const char* name : {" Align =", " Anchors =", " Constraints.",
                             " Cursor =", " DragCursor =", " Action =", " OnKey"})
      EXPECT_EQ(text.find(name), std::string::npos) << name << " in\n" << text;
}

TEST(FormWriter, PlacementCursorsAndActionRoundTrip) {
  const std::string text =
      "object Form1: TKeyForm\n"
      "  ClientWidth = 320\n"
      "  ClientHeight = 240\n"
      "  object Bar1: TGXGraphicBar\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Width = 320\n"
      "    Height = 24\n"
      "    Align = alTop\n"
      "    Action = ActionMissing\n"
      "    Cursor = crHandPoint\n"
      "    Constraints.MinHeight = 24\n"
      "  end\n"
      "  object Bar2: TGXGraphicBar\n"
      "    Left = 8\n"
      "    Top = 40\n"
      "    Width = 100\n"
      "    Height = 20\n"
      "    Cursor = 5\n"
      "    Anchors = [akTop, akRight]\n"
      "  end\n"
      "  object Label1: TGXLabel\n"
      "    Left = 8\n"
      "    Top = 70\n"
      "    Width = 304\n"
      "    Height = 20\n"
      "    Anchors = [akLeft, akTop, akRight, akBottom]\n"
      "    Constraints.MaxHeight = 100\n"
      "    Constraints.MinWidth = 50\n"
      "  end\n"
      "  object Edit1: TGXEdit\n"
      "    Left = 8\n"
      "    Top = 100\n"
      "    Width = 200\n"
      "    Height = 24\n"
      "    Cursor = crIBeam\n"
      "    DragCursor = crNoDrop\n"
      "    OnKeyUp = EditKeyUp\n"
      "    OnKeyDown = EditKeyDown\n"
      "    OnKeyPress = EditKeyPress\n"
      "  end\n"
      "end\n";
  TKeyForm form;
  ReadFormText(text, "props.form", form, {.BindEvents = true});
  auto* bar1 = Find<TGXGraphicBar>(form, "Bar1");
  auto* bar2 = Find<TGXGraphicBar>(form, "Bar2");
  auto* edit = Find<TGXEdit>(form, "Edit1");
  EXPECT_EQ(bar1->Action().Name, "ActionMissing");
  EXPECT_EQ(bar1->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(bar2->Cursor(), 5);
  EXPECT_EQ(edit->cursor().shape(), Qt::IBeamCursor);
  EXPECT_EQ(edit->DragCursor(), crNoDrop);

  const std::string written = WriteFormText(form, "Form1");
  const auto has = [&](const std::string& line) { return written.find(line) != std::string::npos; };
  EXPECT_TRUE(has("    Align = alTop\n    Action = ActionMissing\n    Cursor = crHandPoint\n"));
  EXPECT_TRUE(has("    Constraints.MinHeight = 24\n  end\n")) << "constraints at 0 are left out\n"
                                                              << written;
  EXPECT_TRUE(has("    Cursor = 5\n    Anchors = [akTop, akRight]\n"));
  EXPECT_TRUE(has("    Anchors = [akLeft, akTop, akRight, akBottom]\n"));
  EXPECT_TRUE(has("    Constraints.MaxHeight = 100\n    Constraints.MinWidth = 50\n"));
  EXPECT_TRUE(has("    Cursor = crIBeam\n"));
  EXPECT_TRUE(has("    DragCursor = crNoDrop\n"));
  // The events in the control's published order.
  EXPECT_TRUE(
      has("    OnKeyUp = EditKeyUp\n    OnKeyDown = EditKeyDown\n"
          "    OnKeyPress = EditKeyPress\n"));
  EXPECT_FALSE(has("Anchors = [akLeft, akTop]\n"));

  TKeyForm again;
  ReadFormText(written, "written.form", again, {.BindEvents = true});
  EXPECT_EQ(WriteFormText(again, "Form1"), written);
  EXPECT_EQ(again.RenderClient(), form.RenderClient());
  // Read back, the anchors still hold.
  Resize(again, 420, 240);
  EXPECT_EQ(Bounds(*Find<TGXGraphicBar>(again, "Bar2")), QRect(108, 40, 100, 20));
  EXPECT_EQ(Bounds(*Find<TGXLabel>(again, "Label1")), QRect(8, 70, 404, 20));
  EXPECT_EQ(Bounds(*Find<TGXGraphicBar>(again, "Bar1")), QRect(0, 0, 420, 24));
}

TEST(FormWriter, ActionNamesOnlyWhatCanBeReadBack) {
  TForm form;
  auto* bar = new TGXGraphicBar(&form);
  bar->setObjectName("B");
  for (const char* bad : {"two words", "1st", "end", "object", "Action.Sub"}) {
    SCOPED_TRACE(bad);
    bar->SetAction({bad});
    EXPECT_THROW(WriteFormText(form, "F"), EFormWriteError);
  }
  bar->SetAction({"Action_1"});
  EXPECT_NE(WriteFormText(form, "F").find("    Action = Action_1\n"), std::string::npos);
  // A string is not a name.
  TForm other;
  EXPECT_THROW(ReadFormText("object F: TForm\n  object B: TGXGraphicBar\n    Action = 'A'\n"
                            "  end\nend\n",
                            "action.form", other),
               EFormError);
}

TEST(KeyHandlers, BindByMethodNameAndRunOnKeys) {
  TKeyForm form;
  ReadFormText(
      "object Form1: TKeyForm\n"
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
  EXPECT_EQ(form.Calls, (std::vector<std::string>{"down 66 0", "press b", "up 66 0", "down 67 1",
                                                  "press C", "up 67 1"}));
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
    const std::string text = std::string(
                                 "object F: TKeyForm\n  object E: TGXEdit\n"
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
