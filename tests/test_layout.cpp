// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The controls in Qt layouts: size hints from their content, a layout that
// gives each at least its minimum and sees it paint all of its content,
// and hints that follow the content as it changes.
#include "controls/GXDotLabel.h"
#include "controls/GXDotLabel_p.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "controls/GXSegmentLayout.h"
#include "controls/GXSizeHints.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLocale>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

using namespace gx;

namespace {

// Pixels of the red ink, whole or blended with white (text edges), in the
// control painted at `size` onto black.
int InkPixels(TControl& c, QSize size, TColor ink) {
  const QSize was = c.size();
  c.resize(size);
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::black);
  c.PaintTo(img);
  c.resize(was);
  (void)ink;
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      n += qRed(p) >= 250 && qGreen(p) == qBlue(p) && qGreen(p) < 230;
    }
  return n;
}

struct TControlCase {
  const char* What;
  std::function<std::unique_ptr<TControl>()> Make;
  // Changes the content that decides the hint: the hint grows.
  std::function<void(TControl&)> Grow;
  // An edit box, like a line edit, may show only part of its text at its
  // minimum; the others show all of it.
  bool WholeAtMinimum = true;
};

constexpr TColor kInk = clRed;

std::vector<TControlCase> Controls() {
  return {
      {"dot label",
       [] {
         auto d = std::make_unique<TGXDotLabel>();
         d->Dot()->SetColor(kInk);
         d->Dot()->SetFontSize(2);
         d->Style()->Margin()->SetLeft(3);
         d->Style()->Margin()->SetTop(2);
         d->Bevel()->SetOuter(bvRaised);
         d->SetCaption("12:34");
         return d;
       },
       [](TControl& c) { static_cast<TGXDotLabel&>(c).SetCaption("12:34:56"); }},
      {"segment display",
       [] {
         auto s = std::make_unique<TGXSegment>();
         s->FontStyle()->SetFontOnColor(kInk);
         s->FontStyle()->SetFontSize(2);
         s->Style()->Margin()->SetRight(4);
         s->Outline()->SetWidth(2);
         s->SetCaption("2048");
         return s;
       },
       [](TControl& c) { static_cast<TGXSegment&>(c).FontStyle()->SetDigitCount(9); }},
      {"label",
       [] {
         auto l = std::make_unique<TGXLabel>();
         l->Font()->SetColor(kInk);
         l->Style()->Margin()->SetLeft(6);
         l->SetCaption("Pressure");
         l->Text()->Add("bar");
         return l;
       },
       [](TControl& c) { static_cast<TGXLabel&>(c).SetCaption("Pressure and temperature"); }},
      {"bar gauge",
       [] {
         auto b = std::make_unique<TGXGraphicBar>();
         b->Font()->SetColor(kInk);
         b->SetView(GXBS_VALUE_AVERAGE);
         b->Bar()->SetStartColor(clWhite);  // the text on white wherever it sits
         b->Bar()->SetEndColor(clWhite);
         b->SetValue(50);
         return b;
       },
       [](TControl& c) { static_cast<TGXGraphicBar&>(c).SetMaximum(100000000); }},
      {"edit box",
       [] {
         auto e = std::make_unique<TGXEdit>();
         e->Font()->SetColor(kInk);
         e->SetText("typed");
         return e;
       },
       [](TControl& c) { static_cast<TGXEdit&>(c).Font()->SetSize(30); }, false},
  };
}

}  // namespace

TEST(Layout, EachControlGetsItsMinimumAndPaintsAllOfItsContent) {
  QLocale::setDefault(QLocale::c());
  QWidget host;
  auto* layout = new QVBoxLayout(&host);
  std::vector<TControl*> controls;
  const auto cases = Controls();
  for (const auto& c : cases) {
    controls.push_back(c.Make().release());
    layout->addWidget(controls.back());
  }
  host.show();
  layout->activate();
  QApplication::processEvents();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    TControl& c = *controls[i];
    const QSize got = c.size(), min = c.minimumSizeHint(), hint = c.sizeHint();
    SCOPED_TRACE(cases[i].What);
    EXPECT_GE(got.width(), min.width());
    EXPECT_GE(got.height(), min.height());
    EXPECT_GE(got.height(), hint.height());
    // All of the content is inside: as many ink pixels as with room to spare.
    const int inside = InkPixels(c, got, kInk);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(inside, InkPixels(c, got + QSize(120, 120), kInk));
    if (cases[i].WholeAtMinimum) {
      EXPECT_EQ(InkPixels(c, min, kInk), inside) << "at the minimum";
    }
  }
}

TEST(Layout, HintsFollowTheContentAndTheLayoutSeesIt) {
  for (const auto& c : Controls()) {
    SCOPED_TRACE(c.What);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    TControl* control = c.Make().release();
    layout->addWidget(control);
    host.show();
    layout->activate();
    const QSize before = control->sizeHint();
    const QSize layoutBefore = layout->sizeHint();  // cached by the layout
    c.Grow(*control);
    const QSize after = control->sizeHint();
    EXPECT_TRUE(after.width() > before.width() || after.height() > before.height());
    // Without updateGeometry the layout would still answer from its cache.
    EXPECT_NE(layout->sizeHint(), layoutBefore);
  }
}

TEST(Layout, RowHintsHoldTheRowInEveryPlacement) {
  // At its hint a row lies inside the control, whatever its alignment and
  // layout, with the frame around it.
  struct Case {
    int FontSize, Space, Digits, MarginLeft, MarginTop, MarginRight, Outline;
    std::size_t Length;
  };
  const std::vector<Case> cases = {
      {1, 1, 0, 0, 0, 0, 1, 1},  {3, 2, 0, 5, 4, 1, 1, 12}, {2, 0, 8, 0, 9, 3, 3, 3},
      {4, 7, 2, 2, 0, 8, 1, 10}, {1, 0, 0, 0, 0, 0, 1, 0},
  };
  for (const Case& k : cases) {
    for (TAlignment align : {taLeftJustify, taCenter, taRightJustify}) {
      for (TTextLayout lay : {tlTop, tlCenter, tlBottom}) {
        SCOPED_TRACE(testing::Message() << "font " << k.FontSize << " length " << k.Length
                                        << " align " << int(align) << " layout " << int(lay));
        TGXMargin margin;
        margin.SetLeft(k.MarginLeft);
        margin.SetTop(k.MarginTop);
        margin.SetRight(k.MarginRight);
        TGXDot dot;
        dot.SetFontSize(k.FontSize);
        dot.SetFontSpace(k.Space);
        dot.SetDigitCount(k.Digits);
        const QSize d = DotRowHint(dot, k.Length, margin, k.Outline);
        const TDotRowPlacement p =
            PlaceDotRow(d.width(), d.height(), k.Length, dot, margin, k.Outline, lay, align);
        if (p.Cells > 0) {
          EXPECT_GE(p.Left, 0);
          EXPECT_LE(p.Left + (p.Cells - 1) * p.CellPitch + dot.CharPixelWidth(), d.width());
          EXPECT_GE(p.Top, 0);
          EXPECT_LE(p.Top + dot.CharPixelHeight(), d.height());
        }

        TGXSegmentFontStyle font;
        font.SetFontSize(k.FontSize);
        font.SetFontSpace(k.Space);
        font.SetDigitCount(k.Digits);
        const QSize s = SegmentRowHint(font, k.Length, margin, k.Outline);
        const TSegmentRowPlacement q =
            PlaceSegmentRow(s.width(), s.height(), k.Length, k.FontSize, k.Space, k.Digits,
                            font.Font(), margin, k.Outline, lay, align);
        if (q.Cells > 0) {
          EXPECT_GE(q.Left, 0);
          EXPECT_LE(q.Left + (q.Cells - 1) * q.Pitch + q.CellWidth, s.width());
          EXPECT_GE(q.Top, 0);
          EXPECT_LE(q.Top + q.CellHeight, s.height());
        }
      }
    }
  }
}

TEST(Layout, HintsAtTheLimitsStayWidgetSizes) {
  TGXDot dot;
  dot.SetFontSize(2147483647);
  dot.SetPixelSpace(2147483647);
  dot.SetDigitCount(2147483647);
  TGXMargin margin;
  margin.SetLeft(2147483647);
  EXPECT_EQ(DotRowHint(dot, 0, margin, 2147483647), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  TGXSegmentFontStyle font;
  font.SetFontSize(2147483647);
  font.SetDigitCount(2147483647);
  EXPECT_EQ(SegmentRowHint(font, 5, margin, 0), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  TGXMargin none;
  EXPECT_EQ(SegmentRowHint(TGXSegmentFontStyle(), 0, none, 0), QSize(0, 30));
}

// Each control's size policy is its Qt peer's: the bar a progress bar's
// (turned with its orientation, unless the application set its own), the
// edit box a line edit's, the displays a digit display's, the label a
// label's.
TEST(Layout, SizePoliciesAreThoseOfTheQtPeers) {
  using P = QSizePolicy;
  struct Case {
    const char* What;
    std::function<std::unique_ptr<QWidget>()> Make;
    P::Policy Horizontal, Vertical;
  } cases[] = {
      {"bar", [] { return std::make_unique<TGXGraphicBar>(); }, P::Expanding, P::Fixed},
      {"vertical bar",
       [] {
         auto b = std::make_unique<TGXGraphicBar>();
         b->setOrientation(Qt::Vertical);
         return b;
       },
       P::Fixed, P::Expanding},
      {"bar turned back",
       [] {
         auto b = std::make_unique<TGXGraphicBar>();
         b->setOrientation(Qt::Vertical);
         b->setOrientation(Qt::Horizontal);
         return b;
       },
       P::Expanding, P::Fixed},
      {"vertical bar with a policy of its own",
       [] {
         auto b = std::make_unique<TGXGraphicBar>();
         b->setSizePolicy(P::Preferred, P::Minimum);
         b->setOrientation(Qt::Vertical);
         return b;
       },
       P::Preferred, P::Minimum},
      {"edit box", [] { return std::make_unique<TGXEdit>(); }, P::Expanding, P::Fixed},
      {"segment display", [] { return std::make_unique<TGXSegment>(); }, P::Minimum, P::Minimum},
      {"dot label", [] { return std::make_unique<TGXDotLabel>(); }, P::Minimum, P::Minimum},
      {"label", [] { return std::make_unique<TGXLabel>(); }, P::Preferred, P::Preferred},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const auto w = c.Make();
    EXPECT_EQ(w->sizePolicy().horizontalPolicy(), c.Horizontal);
    EXPECT_EQ(w->sizePolicy().verticalPolicy(), c.Vertical);
  }
  TGXGraphicBar vertical;
  vertical.setOrientation(Qt::Vertical);
  EXPECT_GT(vertical.sizeHint().height(), vertical.sizeHint().width());
  TGXGraphicBar horizontal;
  EXPECT_GT(horizontal.sizeHint().width(), horizontal.sizeHint().height());
}

// The README's example window, a counter over a gauge in a vertical
// layout, at three sizes: the gauge keeps its height and takes the width,
// the counter takes the rest, and the picture shows the gauge's own pixels
// where the layout put it.
TEST(Layout, TheReadmeWindowAtThreeSizes) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* counter = new TGXSegment;
  auto* gauge = new TGXGraphicBar;
  counter->setDigitCount(6);
  counter->setOnColor(Qt::darkRed);
  counter->setCaption("4711");
  gauge->setValue(42);
  layout->addWidget(counter);
  layout->addWidget(gauge);
  const QMargins m = layout->contentsMargins();
  for (const QSize size : {QSize(300, 150), QSize(600, 400), QSize(900, 200)}) {
    SCOPED_TRACE(size.width());
    window.resize(size);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(gauge->height(), gauge->sizeHint().height());
    EXPECT_EQ(gauge->width(), size.width() - m.left() - m.right());
    EXPECT_EQ(counter->width(), gauge->width());
    EXPECT_EQ(counter->height(),
              size.height() - m.top() - m.bottom() - layout->spacing() - gauge->height());
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage alone = gauge->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(picture.copy(gauge->geometry()), alone);
    if (qEnvironmentVariableIsSet("GX_SAVE_PICTURES"))
      picture.save(QStringLiteral("readme-window-%1.png").arg(size.width()));
  }
}
