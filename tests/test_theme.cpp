// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// What the controls take from Qt: system colours through the palette of the
// application, a parent or the control itself; the text font through Qt's
// inheritance (ParentFont); the disabled look from QWidget::isEnabled().
#include "EditFakes.h"
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "platform/Controls_p.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/Theme.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMetaProperty>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace gx;

namespace {

TEST(Theme, SystemColoursTakeTheirPaletteRoles) {
  QPalette p = ClassicPalette();
  const struct {
    TColor Color;
    QPalette::ColorRole Role;
  } table[] = {
      {clBtnFace, QPalette::Button},        {clBtnShadow, QPalette::Dark},
      {clBtnHighlight, QPalette::Light},    {clWindow, QPalette::Base},
      {clWindowText, QPalette::WindowText},
  };
  int k = 0;
  for (const auto& c : table) {
    SCOPED_TRACE(*ColorToIdent(c.Color));
    ASSERT_EQ(SystemColorRole(c.Color), c.Role);
    // The classic palette gives the fixed table's colours.
    EXPECT_EQ(ColorToRGB(c.Color, p), ColorToRGB(c.Color));
    // The Active group counts, whatever the others say.
    ++k;
    p.setColor(QPalette::Active, c.Role, QColor(k, 2 * k, 3 * k));
    p.setColor(QPalette::Disabled, c.Role, QColor(200, 0, 0));
    p.setColor(QPalette::Inactive, c.Role, QColor(0, 200, 0));
    EXPECT_EQ(ColorToRGB(c.Color, p), RGB(k, 2 * k, 3 * k));
  }
  // Fixed colours, and system colours outside the table, do not move.
  for (const TColor c :
       {clRed, clBlack, clWhite, TColor{0x405060}, SystemColor(1), SystemColor(255)}) {
    EXPECT_FALSE(SystemColorRole(c));
    EXPECT_EQ(ColorToRGB(c, p), ColorToRGB(c));
  }
}

TEST(Theme, LooksByName) {
  EXPECT_EQ(LookNamed("classic"), TLook::Classic);
  EXPECT_EQ(LookNamed("dark"), TLook::Dark);
  EXPECT_EQ(LookNamed("system"), TLook::System);
  EXPECT_FALSE(LookNamed("Classic"));
  EXPECT_FALSE(LookNamed(""));
  // The classic font is what a TFont starts as.
  const TFont font;
  EXPECT_EQ(ClassicFont(), font.ToQFont());
  EXPECT_EQ(ClassicFont().pixelSize(), 11);
  EXPECT_NE(DarkPalette().color(QPalette::Button), ClassicPalette().color(QPalette::Button));
}

// The five roles of the table, each in a colour nothing else paints,
// moved by `shift` in red.
struct TMark {
  QPalette::ColorRole Role;
  int R, G, B;
};
constexpr TMark kMarks[] = {
    {QPalette::Button, 10, 20, 30},        {QPalette::Dark, 40, 50, 60},
    {QPalette::Light, 70, 80, 90},         {QPalette::Base, 100, 110, 120},
    {QPalette::WindowText, 130, 140, 150},
};

QPalette Marked(int shift) {
  QPalette p = ClassicPalette();
  for (const TMark& m : kMarks) p.setColor(m.Role, QColor(m.R + shift, m.G, m.B));
  return p;
}

QRgb MarkPixel(const TMark& m, int shift) { return qRgb(m.R + shift, m.G, m.B); }

// The widget as Qt paints it (through its paint event), over a sentinel.
QImage Shot(QWidget& w) {
  QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(0xFF123456u);
  w.render(&img, {}, {}, QWidget::DrawChildren);
  return img.convertToFormat(QImage::Format_RGB32);
}

struct TKind {
  const char* Name;
  std::function<TControl*(QWidget*)> Make;
  // The role of its own background: the button face, the bar's track the
  // window colour.
  QPalette::ColorRole Face;
};

// Each control with nothing in a font: its pictures are frame and
// background, whose edges no smoothing blends.
const std::vector<TKind>& PlainKinds() {
  static const std::vector<TKind> kinds = {
      {"TGXLabel", [](QWidget* p) { return new TGXLabel(p); }, QPalette::Button},
      {"TGXEdit", [](QWidget* p) { return new TGXEdit(p); }, QPalette::Button},
      {"TGXGraphicBar",
       [](QWidget* p) {
         auto* bar = new TGXGraphicBar(p);
         bar->SetView(GXBS_NONE);
         return bar;
       },
       QPalette::Base},
      // A dot display is black unless told otherwise; this one is told
      // clBtnFace, as a stored form may.
      {"TGXDotLabel",
       [](QWidget* p) {
         auto* dots = new TGXDotLabel(p);
         dots->Color()->SetStartColor(clBtnFace);
         dots->Color()->SetEndColor(clBtnFace);
         return dots;
       },
       QPalette::Button},
      {"TGXSegment", [](QWidget* p) { return new TGXSegment(p); }, QPalette::Button},
  };
  return kinds;
}

// Where a palette is set: the application, the control's parent or the
// control itself.
enum class TWhere { Application, Parent, Control };

struct TWhereCase {
  const char* Name;
  TWhere Where;
};
constexpr TWhereCase kWheres[] = {
    {"application", TWhere::Application},
    {"parent", TWhere::Parent},
    {"control", TWhere::Control},
};

// Puts the classic palette back on the application.
struct TClassicAgain {
  ~TClassicAgain() { UseLook(TLook::Classic); }
};

void SetPalette(TWhere where, QWidget& parent, TControl& control, const QPalette& p) {
  switch (where) {
    case TWhere::Application:
      QApplication::setPalette(p);
      QCoreApplication::sendPostedEvents();
      break;
    case TWhere::Parent: parent.setPalette(p); break;
    case TWhere::Control: control.setPalette(p); break;
  }
}

TEST(Theme, SystemColoursFollowThePaletteOfTheApplicationTheParentOrTheControl) {
  const TClassicAgain classic;
  for (const TWhereCase& w : kWheres) {
    for (const TKind& kind : PlainKinds()) {
      SCOPED_TRACE(std::string(w.Name) + " " + kind.Name);
      QWidget parent;
      parent.resize(120, 60);
      TControl* control = kind.Make(&parent);
      control->SetBounds(0, 0, 120, 60);
      SetPalette(w.Where, parent, *control, Marked(0));
      const QImage before = Shot(*control);
      const int repaints = InvalidateCount(*control);
      SetPalette(w.Where, parent, *control, Marked(5));
      EXPECT_GT(InvalidateCount(*control), repaints) << "a palette change repaints";
      const QImage after = Shot(*control);
      ASSERT_EQ(before.size(), after.size());
      // Every pixel of a marked colour moved with its role; every other
      // pixel stayed.
      std::map<QPalette::ColorRole, int> painted;
      int moved = 0, wrong = 0;
      for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
          const QRgb b = before.pixel(x, y), a = after.pixel(x, y);
          const TMark* mark = nullptr;
          for (const TMark& m : kMarks)
            if (b == MarkPixel(m, 0)) mark = &m;
          if (mark) {
            ++painted[mark->Role];
            if (a == MarkPixel(*mark, 5))
              ++moved;
            else
              ++wrong;
          } else if (a != b) {
            ++wrong;
          }
        }
      EXPECT_EQ(wrong, 0);
      EXPECT_GT(moved, 0);
      EXPECT_GT(painted[kind.Face], 120 * 60 / 4) << "its background follows the palette";
      UseLook(TLook::Classic);
    }
  }
}

// Gives every colour property reachable from `object`, nested style
// objects and the font included, a fixed colour, and turns the bevels off
// (their light and shadow are the system's by design).
void FixColours(QObject& object) {
  static constexpr TColor kFixed[] = {clOlive, clTeal, clMaroon, clNavy, clPurple, clYellow};
  int next = 0;
  const QMetaObject* mo = object.metaObject();
  for (int i = FirstPublishedProperty(&object); i < mo->propertyCount(); ++i) {
    const QMetaProperty prop = mo->property(i);
    const QByteArray name = prop.name();
    if (prop.metaType().flags() & QMetaType::PointerToQObject) {
      if (QObject* nested = prop.read(&object).value<QObject*>()) FixColours(*nested);
      continue;
    }
    if (!prop.isWritable()) continue;
    if (prop.metaType() == QMetaType::fromType<int>() &&
        (name.endsWith("Color") || name == "BarOutline"))
      prop.write(&object, kFixed[next++ % std::size(kFixed)]);
    else if (prop.metaType() == QMetaType::fromType<TBevelCut>())
      prop.write(&object, QVariant::fromValue(bvNone));
  }
}

TEST(Theme, ControlsInFixedColoursKeepThemWhateverThePalette) {
  for (const TKind& kind : PlainKinds()) {
    SCOPED_TRACE(kind.Name);
    QWidget parent;
    TControl* control = kind.Make(&parent);
    control->SetBounds(0, 0, 120, 60);
    FixColours(*control);
    parent.setPalette(Marked(0));
    const QImage before = Shot(*control);
    parent.setPalette(DarkPalette());
    EXPECT_EQ(Shot(*control), before);
  }
}

TEST(Theme, TheFormsColourFollowsItsPalette) {
  TForm form;
  form.SetClientWidth(20);
  form.SetClientHeight(10);
  form.setPalette(Marked(0));
  EXPECT_EQ(form.RenderClient().pixel(3, 3), MarkPixel(kMarks[0], 0));
  form.SetColor(clRed);
  EXPECT_EQ(form.RenderClient().pixel(3, 3), qRgb(255, 0, 0));
}

// The three controls that draw text in their font, each showing some.
struct TTextKind {
  const char* Name;
  std::function<TControl*(QWidget*)> Make;
};

const std::vector<TTextKind>& TextKinds() {
  static const std::vector<TTextKind> kinds = {
      {"TGXLabel",
       [](QWidget* p) {
         auto* label = new TGXLabel(p);
         label->SetCaption("Label 12");
         return label;
       }},
      {"TGXGraphicBar",
       [](QWidget* p) {
         auto* bar = new TGXGraphicBar(p);
         bar->SetValue(40);
         return bar;
       }},
      {"TGXEdit",
       [](QWidget* p) {
         auto* edit = new TGXEdit(p);
         edit->SetText("Edit 34");
         return edit;
       }},
  };
  return kinds;
}

QImage Painted(TControl& control) {
  QImage img(control.size(), QImage::Format_RGB32);
  img.fill(0xFF123456u);
  control.PaintTo(img);
  return img;
}

TEST(Theme, AFontSetOnTheParentReachesTheTextAndTheSizeHint) {
  for (const TTextKind& kind : TextKinds()) {
    SCOPED_TRACE(kind.Name);
    QWidget parent;
    TControl* control = kind.Make(&parent);
    control->SetBounds(0, 0, 220, 70);
    const QSize hint = control->sizeHint();
    const QImage before = Painted(*control);
    const int repaints = InvalidateCount(*control);
    QFont big = ClassicFont();
    big.setPixelSize(22);
    parent.setFont(big);
    EXPECT_GT(InvalidateCount(*control), repaints) << "a font change repaints";
    EXPECT_TRUE(control->ParentFont());
    EXPECT_EQ(control->Font()->Height(), -22);
    EXPECT_GT(control->sizeHint().height(), hint.height());
    EXPECT_GT(control->sizeHint().width(), hint.width());
    EXPECT_NE(Painted(*control), before);
  }
}

TEST(Theme, ParentFontFollowsTheParentUntilTheControlHasAFontOfItsOwn) {
  QWidget parent;
  auto* label = new TGXLabel(&parent);
  label->SetCaption("Label");
  const auto parentPixels = [&parent](int px) {
    QFont f = ClassicFont();
    f.setPixelSize(px);
    parent.setFont(f);
  };
  const auto ownPixels = [label](int px) {
    QFont f = ClassicFont();
    f.setPixelSize(px);
    label->setFont(f);
  };
  parentPixels(15);
  struct TStep {
    const char* What;
    std::function<void()> Do;
    bool ParentFont;
    int Pixels;
  };
  const TStep steps[] = {
      {"a new control follows", [] {}, true, 15},
      {"the parent changes", [&] { parentPixels(17); }, true, 17},
      {"Font.Height set", [&] { label->Font()->SetHeight(-20); }, false, 20},
      {"the parent changes, the own font stays", [&] { parentPixels(18); }, false, 20},
      {"ParentFont set again", [&] { label->SetParentFont(true); }, true, 18},
      {"Font.Color set", [&] { label->Font()->SetColor(clRed); }, false, 18},
      {"the parent changes, the kept font stays", [&] { parentPixels(16); }, false, 18},
      {"ParentFont set", [&] { label->SetParentFont(true); }, true, 16},
      {"setFont on the control", [&] { ownPixels(24); }, false, 24},
      {"the parent changes, setFont's font stays", [&] { parentPixels(19); }, false, 24},
      {"setFont(QFont()) hands it back", [&] { label->setFont(QFont()); }, true, 19},
      {"ParentFont cleared: the font shown stays", [&] { label->SetParentFont(false); }, false, 19},
      {"the parent changes, still kept", [&] { parentPixels(13); }, false, 19},
      {"a font assigned",
       [&] {
         TFont f;
         f.SetHeight(-21);
         label->SetParentFont(true);
         label->SetFont(&f);
       },
       false, 21},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.What);
    s.Do();
    EXPECT_EQ(label->ParentFont(), s.ParentFont);
    EXPECT_EQ(label->Font()->Height(), -s.Pixels);
    // The widget's font tells the same.
    EXPECT_EQ(label->font().pixelSize(), s.Pixels);
  }
}

TEST(Theme, AStoredFormsFontReachesTheControlsThatFollowIt) {
  const std::string text =
      "object F: TForm\n"
      "  ClientWidth = 300\n"
      "  ClientHeight = 100\n"
      "  Font.Color = clMaroon\n"
      "  Font.Height = -17\n"
      "  Font.Name = 'DejaVu Serif'\n"
      "  object Follows: TGXLabel\n"
      "    Width = 300\n"
      "    Height = 40\n"
      "    Caption = 'Follows the form'\n"
      "  end\n"
      "  object Own: TGXLabel\n"
      "    Top = 50\n"
      "    Width = 300\n"
      "    Height = 40\n"
      "    Caption = 'A font of its own'\n"
      "    Font.Height = -12\n"
      "    Font.Name = 'DejaVu Sans'\n"
      "    ParentFont = False\n"
      "  end\n"
      "end\n";
  TForm form;
  ReadFormText(text, "fonts.form", form);
  EXPECT_EQ(form.font().pixelSize(), 17);
  auto* follows = form.findChild<TGXLabel*>("Follows");
  auto* own = form.findChild<TGXLabel*>("Own");
  ASSERT_TRUE(follows && own);
  EXPECT_TRUE(follows->ParentFont());
  EXPECT_EQ(follows->Font()->Name(), "DejaVu Serif");
  EXPECT_EQ(follows->Font()->Height(), -17);
  EXPECT_EQ(follows->Font()->Color(), clMaroon);
  EXPECT_FALSE(own->ParentFont());
  EXPECT_EQ(own->Font()->Name(), "DejaVu Sans");
  EXPECT_EQ(own->Font()->Height(), -12);

  // It paints as a label given that font itself.
  QWidget elsewhere;
  auto* given = new TGXLabel(&elsewhere);
  given->SetBounds(0, 0, 300, 40);
  given->SetCaption("Follows the form");
  given->Font()->SetName("DejaVu Serif");
  given->Font()->SetHeight(-17);
  given->Font()->SetColor(clMaroon);
  EXPECT_EQ(Painted(*follows), Painted(*given));

  // Written back, only the control with a font of its own stores one.
  const std::string written = WriteFormText(form, "F");
  const auto follower = written.substr(written.find("object Follows"),
                                       written.find("object Own") - written.find("object Follows"));
  EXPECT_EQ(follower.find("Font."), std::string::npos) << follower;
  EXPECT_NE(written.find("    Font.Name = 'DejaVu Sans'\n"), std::string::npos) << written;

  // The form's font changed later reaches the follower only.
  form.Font()->SetHeight(-25);
  EXPECT_EQ(follows->Font()->Height(), -25);
  EXPECT_EQ(own->Font()->Height(), -12);
}

// Disables the control by its own state: the edit's flag (its widget
// stays enabled), the widget of every other control.
void DisableItself(TControl& control, bool disabled) {
  if (auto* edit = qobject_cast<TGXEdit*>(&control))
    edit->SetEnabled(!disabled);
  else
    control.SetEnabled(!disabled);
}

TEST(Theme, ADisabledParentGreysEachControlAsItsOwnDisabledStateDoes) {
  struct TCase {
    const char* Name;
    std::function<TControl*(QWidget*)> Make;
    bool HasDisabledLook;
  };
  std::vector<TCase> cases;
  for (const TTextKind& k : TextKinds()) cases.push_back({k.Name, k.Make, true});
  cases.push_back({"masked TGXEdit",
                   [](QWidget* p) {
                     auto* edit = new TGXEdit(p);
                     edit->SetText("secret");
                     edit->SetMask(true);
                     return edit;
                   },
                   true});
  // The displays have no disabled look of their own.
  cases.push_back({"TGXDotLabel",
                   [](QWidget* p) {
                     auto* dots = new TGXDotLabel(p);
                     dots->SetCaption("42");
                     return dots;
                   },
                   false});
  cases.push_back({"TGXSegment",
                   [](QWidget* p) {
                     auto* segment = new TGXSegment(p);
                     segment->SetCaption("42");
                     return segment;
                   },
                   false});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QWidget parent;
    TControl* control = c.Make(&parent);
    control->SetBounds(0, 0, 220, 70);
    const QImage enabled = Painted(*control);
    DisableItself(*control, true);
    const QImage itself = Painted(*control);
    DisableItself(*control, false);
    EXPECT_EQ(Painted(*control), enabled);
    const int repaints = InvalidateCount(*control);
    parent.setEnabled(false);
    EXPECT_GT(InvalidateCount(*control), repaints) << "the change repaints";
    EXPECT_FALSE(control->isEnabled());
    const QImage byParent = Painted(*control);
    EXPECT_EQ(byParent, itself);
    if (c.HasDisabledLook)
      EXPECT_NE(byParent, enabled);
    else
      EXPECT_EQ(byParent, enabled);
    // Shown through Qt's paint too.
    EXPECT_EQ(Shot(*control), byParent);
    parent.setEnabled(true);
    EXPECT_EQ(Painted(*control), enabled);
  }
}

TEST(Theme, EnabledIsTheControlsOwnStateAndKeptInsideADisabledParent) {
  QWidget parent;
  auto* label = new TGXLabel(&parent);
  label->setEnabled(false);  // Qt's way is the control's own state too
  EXPECT_FALSE(label->Enabled());
  label->SetEnabled(true);
  EXPECT_TRUE(label->isEnabled());
  parent.setEnabled(false);
  EXPECT_TRUE(label->Enabled());
  EXPECT_FALSE(label->isEnabled());
  const int repaints = InvalidateCount(*label);
  label->SetEnabled(false);  // nothing changes on screen, still one repaint
  EXPECT_EQ(InvalidateCount(*label), repaints + 1);
  EXPECT_FALSE(label->Enabled());
  parent.setEnabled(true);
  EXPECT_FALSE(label->isEnabled());
}

TEST(Theme, AnEditInADisabledParentTakesNoInput) {
  QWidget parent;
  auto* edit = new TGXEdit(&parent);
  edit->SetBounds(0, 0, 200, 40);
  parent.setEnabled(false);
  QTest::keyClicks(edit, "12");
  EXPECT_EQ(edit->Text(), "");
  parent.setEnabled(true);
  QTest::keyClicks(edit, "12");
  EXPECT_EQ(edit->Text(), "12");
}

TEST(Theme, AStyleSheetReachesAControlOnlyThroughItsPaletteAndFont) {
  QWidget parent;
  auto* label = new TGXLabel(&parent);
  label->SetBounds(0, 0, 120, 40);
  label->SetCaption("Hi");
  const QSize hint = label->sizeHint();
  label->setStyleSheet(
      "color: rgb(200, 0, 0); background-color: rgb(0, 0, 200); font: 20px;"
      "border: 4px solid rgb(0, 250, 0); padding: 9px");
  label->ensurePolished();
  const QImage img = Painted(*label);
  int background = 0, border = 0, text = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb px = img.pixel(x, y);
      background += px == qRgb(0, 0, 200);
      border += px == qRgb(0, 250, 0);
      text += qRed(px) > 150 && qGreen(px) < 60 && qBlue(px) < 60;
    }
  // Its colours and font, by way of the palette (Button, WindowText) and
  // the font; the box model not at all.
  EXPECT_GT(background, 120 * 40 / 2);
  EXPECT_GT(text, 0);
  EXPECT_EQ(border, 0);
  EXPECT_EQ(label->Font()->Height(), -20);
  EXPECT_GT(label->sizeHint().height(), hint.height());
}

}  // namespace

namespace {

// WCAG's relative luminance of an sRGB colour, and the contrast of two.
double Luminance(QRgb c) {
  const auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of what a control draws against what is behind it: the
// colour most of its inside has, against the one of its pixels that
// stands out from it most (text, lit segments, dots).
double InkContrast(TControl& control) {
  QImage img(control.size(), QImage::Format_RGB32);
  img.fill(Qt::magenta);
  control.PaintTo(img);
  std::map<QRgb, int> counts;
  for (int y = 4; y < img.height() - 4; ++y)
    for (int x = 4; x < img.width() - 4; ++x) ++counts[img.pixel(x, y)];
  const QRgb background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  double best = 1;
  for (const auto& [colour, n] : counts)
    if (n >= 3) best = std::max(best, Contrast(colour, background));
  return best;
}

}  // namespace

// Every control in its default colours reads on a light palette and on a
// dark one: its text or lit segments at least 3 : 1 against what is behind
// them, the edit box focused as well as not.
TEST(Theme, DefaultColoursReadOnALightAndADarkPalette) {
  FakeServices services;  // the edit box's caret, focused, is a fake one
  const struct {
    const char* What;
    std::function<std::unique_ptr<TControl>()> Make;
  } cases[] = {
      {"label",
       [] {
         auto l = std::make_unique<TGXLabel>();
         l->SetCaption("Pressure 1013");
         return l;
       }},
      {"edit box",
       [] {
         auto e = std::make_unique<TGXEdit>();
         e->SetText("1013.25");
         return e;
       }},
      {"focused edit box",
       [] {
         auto e = std::make_unique<TGXEdit>();
         e->SetText("1013.25");
         SendMessage(*e, WM_SETFOCUS);
         return e;
       }},
      {"bar gauge",
       [] {
         auto b = std::make_unique<TGXGraphicBar>();
         b->SetValue(64);
         return b;
       }},
      {"dot label",
       [] {
         auto d = std::make_unique<TGXDotLabel>();
         d->SetCaption("PUMP 2");
         return d;
       }},
      {"segment display",
       [] {
         auto s = std::make_unique<TGXSegment>();
         s->SetCaption("4711");
         return s;
       }},
  };
  for (const auto& [name, palette] :
       {std::pair{"classic", ClassicPalette()}, std::pair{"dark", DarkPalette()}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.What) + " on the " + name + " palette");
      const auto control = c.Make();
      control->setPalette(palette);
      control->resize(180, 48);
      const double contrast = InkContrast(*control);
      std::printf("%-16s %-8s %5.1f : 1\n", c.What, name, contrast);
      EXPECT_GE(contrast, 3.0);
    }
  }
}
