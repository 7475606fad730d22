// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Pixels.h"
#include "controls/GXLabel.h"
#include "controls/GXTextLayout.h"
#include "platform/Controls_p.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMetaProperty>
#include <QMouseEvent>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace gx;

namespace {

// A label that records the content rectangle its frame leaves.
class ContentProbe : public TGXLabel {
 public:
  // Holds only the rectangle of the latest paint, so a test has to render first and copy the value
  // if it wants to compare it with a later one.
  TRect Content;
  void PaintContent(TRect r) override {
    Content = r;
    TGXLabel::PaintContent(r);
  }
};

// The fill writes every pixel of the uninitialised image. Colours made with qRgb have alpha 255,
// so the result is opaque despite the ARGB format.
QImage Solid(int w, int h, QRgb rgb) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(rgb);
  return img;
}

// Sends a left press and release at (1, 1) straight to the widget, which must be larger than one
// pixel each way for the point to lie inside. The one point serves as local, scene and global
// position.
void Click(QWidget& w) {
  const QPointF p(1, 1);
  QMouseEvent press(QEvent::MouseButtonPress, p, p, p, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // On a release Qt reports the buttons still held, so the changed button is Left while the held
  // set is empty.
  QMouseEvent release(QEvent::MouseButtonRelease, p, p, p, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // sendEvent delivers before it returns, so the events can live on the stack and the caller can
  // check the effects at once.
  QApplication::sendEvent(&w, &press);
  QApplication::sendEvent(&w, &release);
}

}  // namespace

TEST(Label, CaptionIsTheFirstLine) {
  TGXLabel label;
  EXPECT_EQ(label.Caption(), "");
  label.SetCaption("one");
  // On an empty list the caption adds the first line instead of replacing one.
  EXPECT_EQ(label.Text()->Strings(), TStrings{"one"});
  label.Text()->SetStrings({"a", "b", "c"});
  label.SetCaption("A");
  EXPECT_EQ(label.Text()->Strings(), (TStrings{"A", "b", "c"}));

  // A stored form applies the lines before the caption.
  TForm form;
  ReadFormText(
      "object F: TForm\n  object L: TGXLabel\n    Text = ( 'x' 'y' )\n    Caption = 'z'\n  "
      "end\nend\n",
      "t.form", form);
  auto* stored = form.findChild<TGXLabel*>("L");
  ASSERT_TRUE(stored);
  // The caption replaced 'x' at index 0 and left 'y' alone. Applied the other way round, the lines
  // would have overwritten 'z' and given x, y.
  EXPECT_EQ(stored->Text()->Strings(), (TStrings{"z", "y"}));
}

TEST(Label, TextChangesRepaintThroughTheList) {
  TGXLabel label;
  // Counts are compared with a baseline, so invalidations made during construction don't matter.
  const int before = InvalidateCount(label);
  label.SetCaption("x");
  // Exactly one more: a caption setter that repainted on its own besides the list's report would
  // give two.
  EXPECT_EQ(InvalidateCount(label), before + 1);
  label.Style()->SetLineFeed(9);
  EXPECT_EQ(InvalidateCount(label), before + 2);
}

TEST(Label, HoverFollowsTheEnterAndLeaveRules) {
  struct Case {
    const char* Name;
    // The three conditions that decide the hover look. Each row after the first changes just one
    // of them from the row that hovers, so a failure points at that condition.
    bool EnterEnabled, Transparent, Designing;
    bool HoverAfterEnter;
  } cases[] = {
      {"hover look", true, false, false, true},
      {"switched off", false, false, false, false},
      {"transparent", true, true, false, false},
      {"on a designer", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGXLabel label;
    label.SetEnterEnabled(c.EnterEnabled);
    label.SetTransparent(c.Transparent);
    label.SetDesigning(c.Designing);
    int enters = 0, leaves = 0;
    label.SetOnMouseEnter([&](TObject* s) {
      EXPECT_EQ(s, &label);
      ++enters;
    });
    label.SetOnMouseLeave([&](TObject*) { ++leaves; });
    // Taken after the setters above, so that only repaints caused by the two messages are counted.
    const int before = InvalidateCount(label);
    SendMessage(label, CM_MOUSEENTER);
    EXPECT_EQ(label.MouseInControl(), c.HoverAfterEnter);
    EXPECT_EQ(InvalidateCount(label), before + (c.HoverAfterEnter ? 1 : 0));
    SendMessage(label, CM_MOUSELEAVE);
    EXPECT_FALSE(label.MouseInControl());
    EXPECT_EQ(enters, 1);  // the events fire whether or not the look changed
    EXPECT_EQ(leaves, 1);
  }
}

// A leave message clears the hover flag only if its conditions hold at that moment. Here the label
// turns transparent while hovered, so the first leave changes nothing, and the second, sent once
// it is opaque again, clears the flag.
TEST(Label, HoverStaysUntilALeaveMeetsItsConditions) {
  TGXLabel label;
  label.SetEnterEnabled(true);
  SendMessage(label, CM_MOUSEENTER);
  ASSERT_TRUE(label.MouseInControl());
  label.SetTransparent(true);
  SendMessage(label, CM_MOUSELEAVE);
  EXPECT_TRUE(label.MouseInControl());
  label.SetTransparent(false);
  SendMessage(label, CM_MOUSELEAVE);
  EXPECT_FALSE(label.MouseInControl());

  // OutlineDrawing repaints only while the hover look shows.
  const int before = InvalidateCount(label);
  label.SetOutlineDrawing(true);
  EXPECT_EQ(InvalidateCount(label), before);
  SendMessage(label, CM_MOUSEENTER);
  label.SetOutlineDrawing(false);
  // The two repaints are the mouse enter and the switch back to false during hover. Setting it to
  // true without hover added none.
  EXPECT_EQ(InvalidateCount(label), before + 2);
}

TEST(Label, HoverBackgroundAndRing) {
  ContentProbe label;
  label.resize(12, 10);
  // Without the outline, the edge pixels read below belong to the background.
  label.Outline()->SetVisible(false);
  label.Color()->SetSolidColor(clWhite);
  label.EnterColor()->SetStartColor(clRed);
  label.EnterColor()->SetEndColor(clBlue);
  label.SetEnterEnabled(true);

  QImage img = Render(label);
  // Copied now because each later render overwrites Content.
  const TRect plain = label.Content;
  EXPECT_EQ(At(img, 0, 0), clWhite);

  SendMessage(label, CM_MOUSEENTER);
  img = Render(label);  // the hover gradient, red to blue across
  EXPECT_EQ(At(img, 0, 5), clRed);
  // Column 11 is the last of the 12, so the gradient must reach its end colour exactly at the
  // right edge.
  EXPECT_EQ(At(img, 11, 5), clBlue);

  // With OutlineDrawing on, the hover colours form a frame instead of filling the label: one pixel
  // of the start colour, then two of the end colour. The ordinary background fills the rest, 12 -
  // 2 * 3 = 6 columns by 10 - 2 * 3 = 4 rows.
  label.SetOutlineDrawing(true);
  img = Render(label);
  const std::string want =
      "RRRRRRRRRRRR\n"
      "RBBBBBBBBBBR\n"
      "RBBBBBBBBBBR\n"
      "RBBWWWWWWBBR\n"
      "RBBWWWWWWBBR\n"
      "RBBWWWWWWBBR\n"
      "RBBWWWWWWBBR\n"
      "RBBBBBBBBBBR\n"
      "RBBBBBBBBBBR\n"
      "RRRRRRRRRRRR\n";
  EXPECT_EQ(Picture(img, {{clRed, 'R'}, {clBlue, 'B'}, {clWhite, 'W'}}), want);
  EXPECT_EQ(label.Content, plain);  // the ring does not move the text
}

TEST(Label, TransparentLabelLeavesItsParentsPixels) {
  TForm form;
  form.SetClientWidth(40);
  form.SetClientHeight(30);
  form.SetColor(clGreen);
  auto* label = new TGXLabel(&form);
  label->setGeometry(5, 5, 30, 20);
  label->Outline()->SetColor(clRed);
  label->SetTransparent(true);
  const QImage img = form.RenderClient();
  // Pixels are in form coordinates: (5, 5) is the label's own corner, and (8, 8) lies three pixels
  // further in, past the outline.
  EXPECT_EQ(img.pixel(5, 5), ColorToPixel(clRed));    // the outline is drawn
  EXPECT_EQ(img.pixel(8, 8), ColorToPixel(clGreen));  // no background
  label->SetTransparent(false);
  EXPECT_EQ(form.RenderClient().pixel(8, 8), ColorToPixel(clBtnFace));
}

TEST(Label, WorkingImageComesFromTheBitmapThenTheList) {
  TImageList list;
  list.SetWidth(4);
  list.SetHeight(3);
  // Red at index 0 and blue at index 1 let a pixel's colour tell which index was used.
  list.Add(Solid(4, 3, qRgb(255, 0, 0)));
  list.Add(Solid(4, 3, qRgb(0, 0, 255)));
  TGXImageEx image;
  TBitmap img;

  image.SetOnIndex(0);
  image.SetOffIndex(1);
  LoadWorkingImage(img, image, &list);
  EXPECT_TRUE(img.Empty()) << "not visible: no picture, whatever the list holds";

  image.SetVisible(true);
  LoadWorkingImage(img, image, &list);
  ASSERT_EQ(img.Width(), 4);
  EXPECT_EQ(PixelToColor(img.Image().pixel(0, 0)), clBlue);  // off state: OffIndex
  EXPECT_TRUE(img.Transparent());

  image.SetValue(true);
  image.OnImage()->SetImage(Solid(2, 2, qRgb(0, 255, 0)));
  // A fresh bitmap, so its size cannot be left over from the load before. The width tells the
  // sources apart: 2 for the own bitmap, 4 for a list image.
  TBitmap own;
  LoadWorkingImage(own, image, &list);
  EXPECT_EQ(own.Width(), 2) << "an own bitmap comes before the list";

  image.SetValue(false);
  // The off state now has neither a bitmap nor an index. The image set for the on state must not
  // stand in for it.
  image.SetOffIndex(-1);
  TBitmap none;
  LoadWorkingImage(none, image, &list);
  EXPECT_TRUE(none.Empty());
}

TEST(Label, DisabledLabelEmbossesItsImage) {
  TGXLabel label;
  label.resize(20, 12);
  label.Outline()->SetVisible(false);
  label.Color()->SetSolidColor(clWhite);
  auto& bmp = *label.Image()->OffImage();
  QImage pic(3, 3, QImage::Format_RGB32);
  // The fill also colours (0, 2), the bottom-left pixel, whose colour is treated as transparent.
  pic.fill(qRgb(0, 128, 0));  // bottom-left green: the transparent colour
  pic.setPixel(1, 0, qRgb(0, 0, 0));
  pic.setPixel(0, 1, qRgb(200, 0, 0));
  bmp.SetImage(pic);
  label.Image()->SetVisible(true);
  // Left, top and undocked, the picture's pixel (x, y) lands on the label's pixel (x, y), which
  // the checks below rely on.
  label.Image()->SetAlignment(taLeftJustify);
  label.Image()->SetLayOut(tlTop);
  label.Image()->SetDock(false);

  QImage img = Render(label);
  EXPECT_EQ(At(img, 1, 0), clBlack);
  EXPECT_EQ(At(img, 0, 1), RGB(200, 0, 0));
  EXPECT_EQ(At(img, 0, 0), clWhite);  // transparent colour not drawn

  label.SetEnabled(false);
  img = Render(label);
  EXPECT_EQ(At(img, 1, 0), ColorToRGB(clBtnShadow));
  // The black pixel at (1, 0) is drawn in the shadow colour in place and in the highlight colour
  // one pixel right and down, at (2, 1).
  EXPECT_EQ(At(img, 2, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(img, 0, 1), clWhite);  // only black pixels make the silhouette
}

TEST(Label, ClickTogglesTheLinkedImageAndFiresOnClickOnce) {
  TGXLabel label;
  label.resize(10, 10);
  int clicks = 0;
  label.SetOnClick([&](TObject*) { ++clicks; });
  Click(label);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(label.Image()->Value());
  label.Image()->SetClickLink(true);
  Click(label);
  // Two clicks, two events: toggling the image must not fire OnClick again.
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(label.Image()->Value());
}

TEST(Label, ImageListLinkIsWithdrawnOnBothSides) {
  // Held by a pointer so the test can destroy the list while the label still lives.
  auto list = std::make_unique<TImageList>();
  TGXLabel label;
  label.SetImageList(list.get());
  int before = InvalidateCount(label);
  list->Add(Solid(16, 16, qRgb(1, 2, 3)));
  EXPECT_EQ(InvalidateCount(label), before + 1);  // the change link reports

  // Another list: the old one no longer reports.
  TImageList other;
  label.SetImageList(&other);
  before = InvalidateCount(label);
  list->Add(Solid(16, 16, qRgb(1, 2, 3)));
  EXPECT_EQ(InvalidateCount(label), before);

  // The list goes first: forgotten without a repaint.
  label.SetImageList(list.get());
  before = InvalidateCount(label);
  list.reset();
  EXPECT_EQ(label.ImageList(), nullptr);
  EXPECT_EQ(InvalidateCount(label), before);

  // The label goes first: the list is left with nothing pointing back.
  {
    TGXLabel shortLived;
    shortLived.SetImageList(&other);
  }
  other.Add(Solid(16, 16, qRgb(1, 2, 3)));  // the sanitizers watch this
}

// Nothing is compared: the test passes if all 20 renders, five values in four rotations, finish.
// INT_MIN and INT_MAX push the margin, line feed and shadow arithmetic to where a plain int sum
// would overflow.
TEST(Label, ExtremeValuesPaint) {
  TGXLabel label;
  label.resize(60, 40);
  label.Text()->SetStrings({"one", "two"});
  for (int v : {INT_MIN, -1, 0, 1, INT_MAX}) {
    SCOPED_TRACE(v);
    label.Style()->SetLineFeed(v);
    auto* m = label.Style()->Margin();
    m->SetLeft(v);
    m->SetTop(v);
    m->SetRight(v);
    m->SetBottom(v);
    label.Shadow()->SetVisible(true);
    label.Shadow()->SetDepthX(v);
    label.Shadow()->SetDepthY(v);
    for (TGXRotation r : {GXR_0, GXR_90, GXR_180, GXR_270}) {
      label.Style()->SetRotation(r);
      Render(label);
    }
  }
}

TEST(Label, PublishedPropertiesInStoredOrder) {
  const QMetaObject& mo = TGXLabel::staticMetaObject;
  std::vector<std::string> names;
  // Property indexes include inherited ones, so starting at QWidget's count skips what Qt itself
  // declares.
  for (int i = QWidget::staticMetaObject.propertyCount(); i < mo.propertyCount(); ++i)
    if (IsStoredFormProperty(mo.property(i))) names.push_back(mo.property(i).name());
  const std::vector<std::string> stored = {
      "Left",        "Top",          "Width",          "Height",         "Text",
      "Style",       "Image",        "Color",          "Shadow",         "Bevel",
      "Caption",     "Outline",      "ImageList",      "EnterColor",     "MouseInControl",
      "Transparent", "EnterEnabled", "OutlineDrawing", "OnMouseEnter",   "OnMouseLeave",
      "Font",        "Align",        "Anchors",        "Visible",        "Enabled",
      "ShowHint",    "ParentFont",   "Constraints",    "ParentShowHint", "OnClick",
      "OnMouseUp",   "OnDblClick",   "OnMouseDown",    "OnMouseMove"};
  // Comparing whole vectors makes a missing, extra or moved property fail alike.
  EXPECT_EQ(names, stored);
  const auto defaultOf = [&mo](const char* name) -> std::string {
    // Defaults are read from class info entries named "Default." plus the property name. A
    // property without an entry gives index -1 and counts as always stored.
    const int i = mo.indexOfClassInfo((std::string("Default.") + name).c_str());
    return i < 0 ? "(always stored)" : mo.classInfo(i).value();
  };
  EXPECT_EQ(defaultOf("Align"), "alNone");
  EXPECT_EQ(defaultOf("Anchors"), "[akLeft, akTop]");
  for (const char* name : {"Transparent", "EnterEnabled", "OutlineDrawing"})
    EXPECT_EQ(defaultOf(name), "(always stored)") << name;
}

namespace {

// A label that records which of its objects reported a change, and still
// lets the label handle it.
class TStyleProbe : public TGXLabel {
 public:
  // Keeps duplicates and order, so a change reported twice shows up as two entries.
  std::vector<TObject*> Senders;

 protected:
  void StyleChanged(TObject* sender) override {
    Senders.push_back(sender);
    // The base handler must still run, since the signals counted in the test come from it.
    TGXLabel::StyleChanged(sender);
  }
};

}  // namespace

// Each owned object reports through the overridable StyleChanged, once per
// change, and the label's own handling (the signals) still follows.
TEST(Label, OwnedObjectsReportThroughAnOverriddenStyleChanged) {
  struct Case {
    const char* Name;
    // Makes one change and returns the object expected to report it.
    std::function<TObject*(TGXLabel&)> Change;
    // How often linesChanged and alignmentChanged should be emitted for that change; most objects
    // cause neither.
    int Lines, Alignments;
  };
  const std::vector<Case> cases = {
      {"Text",
       [](TGXLabel& l) {
         l.Text()->Add("x");
         return l.Text();
       },
       1, 0},
      {"Style",
       [](TGXLabel& l) {
         l.Style()->SetAlignment(taLeftJustify);
         return l.Style();
       },
       0, 1},
      {"Shadow",
       [](TGXLabel& l) {
         // Inverting the current value guarantees a real change whatever the default is.
         l.Shadow()->SetVisible(!l.Shadow()->Visible());
         return l.Shadow();
       },
       0, 0},
      {"Image",
       [](TGXLabel& l) {
         l.Image()->SetClickLink(true);
         return l.Image();
       },
       0, 0},
      {"Color",
       [](TGXLabel& l) {
         l.Color()->SetVertical(!l.Color()->Vertical());
         return l.Color();
       },
       0, 0},
      {"Outline",
       [](TGXLabel& l) {
         l.Outline()->SetVisible(!l.Outline()->Visible());
         return l.Outline();
       },
       0, 0},
      {"Bevel",
       [](TGXLabel& l) {
         l.Bevel()->SetBorderWidth(l.Bevel()->BorderWidth() + 1);
         return l.Bevel();
       },
       0, 0},
      {"EnterColor",
       [](TGXLabel& l) {
         l.EnterColor()->SetVertical(!l.EnterColor()->Vertical());
         return l.EnterColor();
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TStyleProbe label;
    int lines = 0, alignments = 0;
    QObject::connect(&label, &TGXLabel::linesChanged, [&] { ++lines; });
    QObject::connect(&label, &TGXLabel::alignmentChanged, [&] { ++alignments; });
    TObject* sender = c.Change(label);
    // A one-element vector checks both the sender and that it reported only once.
    EXPECT_EQ(label.Senders, std::vector<TObject*>{sender});
    EXPECT_EQ(lines, c.Lines);
    EXPECT_EQ(alignments, c.Alignments);
  }
}
