// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Invalidate.h"
#include "Pixels.h"
#include "controls/GXDotLabel.h"
#include "controls/GXDotLabel_p.h"
#include "platform/Controls_p.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

using namespace gx;

namespace {

// The 5 x 7 dots of the cell whose top-left dot is at (x, y), read back as
// glyph rows: 1 where the dot is lit.
TGXGlyph ReadCell(const QImage& img, int x, int y, int pitch, TColor lit) {
  TGXGlyph g{};
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 5; ++c)
      if (At(img, x + c * pitch, y + r * pitch) == lit) g[r] |= 1 << (4 - c);
  return g;
}

}  // namespace

TEST(DotLabel, WorkedExamplePaintsFrameBackgroundAndDots) {
  TGXDotLabel label;
  label.resize(249, 53);
  label.Style()->SetAlignment(taRightJustify);
  label.SetCaption("test123456789");
  const QImage img = Render(label);
  EXPECT_EQ(At(img, 0, 0), clBlack);  // outline ring
  EXPECT_EQ(At(img, 248, 52), clBlack);
  EXPECT_EQ(At(img, 1, 1), clBlack);  // black background from the Color getter
  const std::string caption = "test123456789";
  TGXDot glyphs;
  for (int i = 0; i < 13; ++i) {
    const int x = 118 + 10 * i;
    EXPECT_EQ(ReadCell(img, x, 20, 2, clLime), glyphs.Glyph(caption[static_cast<std::size_t>(i)]))
        << "cell " << i;
    // every dot is painted, lit or unlit; the gaps show the background
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c) {
        const TColor dot = At(img, x + 2 * c, 20 + 2 * r);
        EXPECT_TRUE(dot == clLime || dot == clGreen);
      }
    EXPECT_EQ(At(img, x + 1, 20), clBlack);
    EXPECT_EQ(At(img, x, 21), clBlack);
  }
  EXPECT_EQ(At(img, 246, 32), label.Dot()->Glyph('9')[6] & 1 ? clLime : clGreen);
  EXPECT_EQ(At(img, 247, 32), clBlack);
}

TEST(DotLabel, LargeDotsAreSquaresAndBadBytesAreBlank) {
  TGXDotLabel label;
  label.resize(60, 30);
  label.Outline()->SetVisible(false);
  label.Style()->SetAlignment(taLeftJustify);
  label.Style()->SetLayOut(tlTop);
  label.Dot()->SetFontSize(2);
  label.SetCaption("\x7f");
  QImage img = Render(label);
  // FontSize 2, PixelSpace 1: 2 x 2 squares 3 pixels apart, all unlit
  EXPECT_EQ(At(img, 1, 1), clGreen);
  EXPECT_EQ(At(img, 2, 2), clGreen);
  EXPECT_EQ(At(img, 3, 1), clBlack);
  EXPECT_EQ(At(img, 4, 1), clGreen);
  EXPECT_EQ(At(img, 0, 0), clBlack);  // the hidden outline still shifts the row

  label.SetCaption("\xed\x95\x9c");  // one Hangul character: one blank cell
  img = Render(label);
  EXPECT_EQ(ReadCell(img, 1, 1, 3, clLime), TGXGlyph{});
  EXPECT_EQ(At(img, 1, 1), clGreen);
  EXPECT_EQ(At(img, 1 + 15, 1), clBlack);  // and no second one
}

TEST(DotLabel, OneCellPerUtf8Character) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"test123", "test123"},
      {"\x7f~ ", "\x7f~ "},  // ASCII stays as it is
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC",
       "Gr  e  "},  // Grüße €
      {"\xED\x95\x9C"
       "1",
       " 1"},  // a Hangul syllable
      {"a\xF0\x9F\x98\x80"
       "b",
       "a b"},             // four bytes
      {"\xFF\xFE", "  "},  // each bad byte a cell
      {"\xC3"
       "a",
       " a"},                   // a lead byte without its trail
      {"\xE2\x82", "  "},       // a character cut short
      {"\xC0\xAF", "  "},       // overlong
      {"\xED\xA0\x80", "   "},  // a surrogate
  };
  for (const auto& [caption, cells] : cases)
    EXPECT_EQ(DotCellText(caption), cells) << testing::PrintToString(std::string(caption));
}

TEST(DotLabel, AnyCaptionPaintsAsItsCells) {
  struct Case {
    const char* Caption;
    int DigitCount;
    const char* Cells;  // the ASCII caption that paints the same
  } cases[] = {
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC",
       0, "Gr  e  "},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC",
       9, "00Gr  e  "},  // filled with DigitChar
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC",
       3, "Gr "},
      {"\xE2\x82\xAC"
       "5",
       4, "00 5"},
      {"x\xFFy", 0, "x y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    const auto make = [&](const char* caption) {
      auto label = std::make_unique<TGXDotLabel>();
      label->resize(120, 20);
      label->Dot()->SetDigitCount(c.DigitCount);
      label->Dot()->SetDigitChar('0');
      label->SetCaption(caption);
      return label;
    };
    const auto text = make(c.Caption), cells = make(c.Cells);
    EXPECT_EQ(Render(*text), Render(*cells));
    EXPECT_EQ(text->sizeHint(), cells->sizeHint());
  }
}

TEST(DotLabel, HugeCountsPaintWhatIsVisible) {
  TGXDotLabel a;
  a.resize(249, 53);
  a.Style()->SetAlignment(taRightJustify);
  a.SetCaption(std::string(1000000, '8'));
  const QImage img = Render(a);
  TGXDot glyphs;
  EXPECT_EQ(ReadCell(img, 238, 20, 2, clLime), glyphs.Glyph('8'));

  // DigitCount and sizes near the integer limit: 32-bit positions wrap,
  // without undefined behaviour, and painting stays quick.
  for (auto setup : std::vector<std::function<void(TGXDot&)>>{
           [](TGXDot& d) { d.SetDigitCount(INT_MAX); },
           [](TGXDot& d) { d.SetDigitCount(INT_MAX), d.SetFontSpace(INT_MAX); },
           [](TGXDot& d) { d.SetFontSize(INT_MAX); }, [](TGXDot& d) { d.SetPixelSpace(INT_MAX); },
           [](TGXDot& d) { d.SetFontSpace(INT_MAX - 8), d.SetDigitCount(1000); }}) {
    TGXDotLabel b;
    b.resize(100, 40);
    b.SetCaption("12");
    setup(*b.Dot());
    const QImage out = Render(b);
    EXPECT_EQ(out.width(), 100);
  }
}

TEST(DotLabel, ShellCreatesLinksCopiesAndRepaints) {
  TGXDotLabel label;
  EXPECT_FALSE(label.Transparent());
  EXPECT_TRUE(label.ParentColor());
  EXPECT_EQ(label.Color()->StartColor(), clBlack);
  EXPECT_EQ(label.Color()->EndColor(), clBlack);
  EXPECT_EQ(label.Dot(), label.Dot());

  int changes = 0;
  label.SetOnChange([&](TObject* s) {
    EXPECT_EQ(s, &label);
    ++changes;
  });
  label.SetCaption("12");
  label.SetCaption("12");
  label.SetCaption("7");
  EXPECT_EQ(changes, 2);

  TGXOutline given;
  given.SetWidth(3);
  label.SetOutline(&given);
  EXPECT_EQ(label.Outline()->Width(), 3);
  EXPECT_NE(label.Outline(), &given);

  TGXGradient wrong;
  EXPECT_THROW(label.Dot()->Assign(&wrong), EConvertError);
  EXPECT_THROW(label.SetBevel(nullptr), EConvertError);
  const int repaints = InvalidateCount(label);
  label.Bevel()->SetWidth(3);  // the object made for the refused copy is linked
  EXPECT_EQ(InvalidateCount(label), repaints + 1);

  label.SetTransparent(true);
  EXPECT_TRUE(label.Transparent());
  EXPECT_FALSE(label.ControlStyle() & csOpaque);
  // The background is painted whatever the value.
  label.resize(20, 20);
  EXPECT_EQ(At(Render(label), 1, 1), clBlack);

  int enter = 0, leave = 0;
  label.SetOnMouseEnter([&](TObject*) { ++enter; });
  label.SetOnMouseLeave([&](TObject*) { ++leave; });
  SendMessage(label, CM_MOUSEENTER);
  SendMessage(label, CM_MOUSELEAVE);
  SendMessage(label, CM_MOUSELEAVE);
  EXPECT_EQ(enter, 1);
  EXPECT_EQ(leave, 2);
}

TEST(DotLabel, RepaintsExactlyWhenSomethingChanged) {
  TGXDotLabel label;
  label.SetCaption("12");
  struct Step {
    const char* What;
    std::function<void(TGXDotLabel&)> Do;
    int Repaints;
  } steps[] = {
      {"same caption", [](TGXDotLabel& l) { l.SetCaption("12"); }, 0},
      {"new caption", [](TGXDotLabel& l) { l.SetCaption("7"); }, 1},
      {"Transparent True twice",
       [](TGXDotLabel& l) { l.SetTransparent(true), l.SetTransparent(true); }, 1},
      {"Transparent False", [](TGXDotLabel& l) { l.SetTransparent(false); }, 1},
      {"first read of the gradient", [](TGXDotLabel& l) { l.Color(); }, 0},
      {"gradient colour", [](TGXDotLabel& l) { l.Color()->SetEndColor(clRed); }, 1},
      {"nested margin", [](TGXDotLabel& l) { l.Style()->Margin()->SetTop(5); }, 1},
      {"refused dot size", [](TGXDotLabel& l) { l.Dot()->SetFontSize(0); }, 0},
      {"hidden outline colour",
       [](TGXDotLabel& l) { l.Outline()->SetVisible(false), l.Outline()->SetColor(clRed); }, 1},
      {"style object copied in",
       [](TGXDotLabel& l) {
         TGXBorderBevel b;
         l.SetBevel(&b);
       },
       1},
  };
  for (const Step& s : steps) {
    const int before = InvalidateCount(label);
    s.Do(label);
    EXPECT_EQ(InvalidateCount(label) - before, s.Repaints) << s.What;
  }
}

// The extremes a stored form can give paint.
TEST(DotLabel, PaintsHugeDots) {
  TGXDotLabel label;
  label.resize(249, 53);
  label.Dot()->SetFontSize(2147483646);
  label.Dot()->SetDigitCount(2147483647);
  label.SetCaption("test123456789");
  QImage img(249, 53, QImage::Format_RGB32);
  label.PaintTo(img);
}

// The scrolling sign.

namespace {

// Where two pictures differ, for a readable failure: the count and the
// first few places.
std::string Differences(const QImage& got, const QImage& want) {
  if (got.size() != want.size()) return "sizes differ";
  int count = 0;
  std::string where;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x)
      if (got.pixel(x, y) != want.pixel(x, y) && ++count <= 5)
        where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + where;
}

struct TScrollLook {
  const char* Name;
  int FontSize, PixelSpace, FontSpace, MarginLeft, MarginRight, BevelWidth;
};

void ApplyLook(TGXDotLabel& label, const TScrollLook& look) {
  label.Dot()->SetFontSize(look.FontSize);
  label.Dot()->SetPixelSpace(look.PixelSpace);
  label.Dot()->SetFontSpace(look.FontSpace);
  label.Style()->Margin()->SetLeft(look.MarginLeft);
  label.Style()->Margin()->SetRight(look.MarginRight);
  if (look.BevelWidth > 0) {
    label.Bevel()->SetWidth(look.BevelWidth);
    label.Bevel()->SetOuter(bvRaised);
    label.Bevel()->SetInner(bvLowered);
  }
}

}  // namespace

// After n steps the content shows the caption, a blank cell, the caption
// again, ... moved n columns of dots, cut at the content's edges; the frame
// and the margins keep their pixels. The picture is checked against a
// label that does not scroll, showing caption, blank and caption from the
// same left edge, read from n columns further along.
TEST(DotLabelScroll, StepsMoveTheRowOneColumnOfDotsAndWrapAfterOneBlankCell) {
  const TScrollLook looks[] = {
      {"one-pixel dots", 1, 1, 1, 0, 0, 0},
      {"squares of 2 cut at the margins", 2, 1, 2, 3, 5, 0},
      {"squares of 3 touching, inside a bevel", 3, 0, 1, 0, 0, 2},
  };
  const std::string caption = "SCROLL 42";
  constexpr int w = 70, h = 40;
  for (const TScrollLook& look : looks) {
    for (const TGXScrollDirection direction : {sdLeft, sdRight}) {
      SCOPED_TRACE(std::string(look.Name) + (direction == sdLeft ? ", left" : ", right"));
      TGXDotLabel label;
      label.resize(w, h);
      ApplyLook(label, look);
      label.SetCaption(caption);
      label.SetScrollDirection(direction);
      label.SetScrollInterval(50);
      ASSERT_TRUE(label.Scrolls());

      const I64 frame = 1 + 2 * look.BevelWidth;
      const I64 left = frame + look.MarginLeft, right = w - frame - look.MarginRight;
      const I64 dotPitch = look.FontSize + look.PixelSpace;
      const I64 cellPitch = 4 * dotPitch + look.FontSize + look.FontSpace;
      const I64 period = static_cast<I64>(caption.size() + 1) * cellPitch;

      TGXDotLabel still;  // the frame and background alone
      still.resize(w, h);
      ApplyLook(still, look);
      const QImage frameOnly = Render(still);

      TGXDotLabel wide;  // caption, blank, caption from the same left edge
      wide.resize(static_cast<int>(right + 2 * period), h);
      ApplyLook(wide, look);
      wide.Bevel()->SetOuter(bvNone);
      wide.Bevel()->SetInner(bvNone);
      wide.Style()->SetAlignment(taLeftJustify);
      wide.Style()->Margin()->SetLeft(static_cast<int>(left - 1));
      wide.SetCaption(caption + " " + caption);
      ASSERT_FALSE(wide.Scrolls());
      const QImage reference = Render(wide);

      I64 done = 0;
      const I64 round = period / std::gcd(period, dotPitch);  // steps until it repeats
      for (const I64 n : {I64{0}, I64{1}, I64{2}, I64{7}, round - 1, round, round + 3}) {
        for (; done < n; ++done) label.ScrollStep();
        const I64 shift = ((direction == sdLeft ? n : -n) * dotPitch % period + period) % period;
        QImage want = frameOnly;
        for (I64 y = frame; y < h - frame; ++y)
          for (I64 x = left; x < right; ++x)
            want.setPixel(static_cast<int>(x), static_cast<int>(y),
                          reference.pixel(static_cast<int>(x + shift), static_cast<int>(y)));
        const QImage got = Render(label);
        EXPECT_EQ(Differences(got, want), "") << "after " << n << " steps";
        // Painted in parts, as a window repaints what it must, the same.
        for (const QRect part : {QRect(0, 0, 23, h), QRect(31, 5, 9, 20), QRect(50, 0, 40, h)}) {
          QImage piece(part.size(), QImage::Format_RGB32);
          label.PaintTo(piece, part.topLeft());
          const QRect inside = part & QRect(0, 0, w, h);
          EXPECT_EQ(Differences(piece.copy(inside.translated(-part.topLeft())), got.copy(inside)),
                    "")
              << "after " << n << " steps, part at " << part.x();
        }
        EXPECT_EQ(label.ScrollPosition(), (TDotScrollPos{shift / cellPitch, shift % cellPitch}));
      }
    }
  }
}

// Each step is one repaint, and only a row that scrolls takes steps; the
// option itself repaints when it changes what is painted.
TEST(DotLabelScroll, RepaintsExactlyWhenTheRowMoves) {
  TGXDotLabel label;
  label.resize(60, 30);
  label.SetCaption("1");
  struct Step {
    const char* What;
    std::function<void(TGXDotLabel&)> Do;
    int Repaints;
    TDotScrollPos Position;
  } steps[] = {
      {"a step while off", [](TGXDotLabel& l) { l.ScrollStep(); }, 0, {0, 0}},
      {"on, the caption fits", [](TGXDotLabel& l) { l.SetScrollInterval(100); }, 0, {0, 0}},
      {"a step while it fits", [](TGXDotLabel& l) { l.ScrollStep(); }, 0, {0, 0}},
      {"a caption that overflows", [](TGXDotLabel& l) { l.SetCaption("SCROLLING"); }, 1, {0, 0}},
      {"a step", [](TGXDotLabel& l) { l.ScrollStep(); }, 1, {0, 2}},
      {"three steps",
       [](TGXDotLabel& l) { l.ScrollStep(), l.ScrollStep(), l.ScrollStep(); },
       3,
       {0, 8}},
      {"another interval", [](TGXDotLabel& l) { l.SetScrollInterval(30); }, 0, {0, 8}},
      {"the other way", [](TGXDotLabel& l) { l.SetScrollDirection(sdRight); }, 0, {0, 8}},
      {"a step right", [](TGXDotLabel& l) { l.ScrollStep(); }, 1, {0, 6}},
      {"off: back in place", [](TGXDotLabel& l) { l.SetScrollInterval(0); }, 1, {0, 0}},
      {"on again: from the start",
       [](TGXDotLabel& l) { l.SetScrollInterval(-5), l.SetScrollInterval(40); },
       1,
       {0, 0}},
      {"two steps right", [](TGXDotLabel& l) { l.ScrollStep(), l.ScrollStep(); }, 2, {9, 6}},
      {"wide enough to fit", [](TGXDotLabel& l) { l.resize(200, 30); }, 0, {0, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.What);
    const int before = InvalidateCount(label);
    s.Do(label);
    EXPECT_EQ(InvalidateCount(label) - before, s.Repaints);
    EXPECT_EQ(label.ScrollPosition(), s.Position);
  }
}

namespace {

// A label whose test drives the scroll timer's events itself.
class TTimedDotLabel : public TGXDotLabel {
 public:
  using TGXDotLabel::ScrollTimerId;
};

}  // namespace

// The timer runs while the row scrolls and the label shows, and each of
// its events is one step; hidden, the label keeps its place.
TEST(DotLabelScroll, TheTimerRunsOnlyWhileTheRowScrollsAndShows) {
  QWidget window;
  window.resize(300, 100);
  auto* label = new TTimedDotLabel;
  label->setParent(&window);
  label->setGeometry(10, 10, 60, 30);
  label->SetCaption("SCROLLING");
  struct Step {
    const char* What;
    std::function<void()> Do;
    bool Running;
  } steps[] = {
      {"off", [] {}, false},
      {"on, never shown", [&] { label->SetScrollInterval(40); }, false},
      {"shown", [&] { window.show(); }, true},
      {"its window hidden", [&] { window.hide(); }, false},
      {"shown again", [&] { window.show(); }, true},
      {"itself hidden", [&] { label->hide(); }, false},
      {"itself shown", [&] { label->show(); }, true},
      {"a caption that fits", [&] { label->SetCaption("12"); }, false},
      {"one that does not", [&] { label->SetCaption("SCROLLING"); }, true},
      {"room for it", [&] { label->resize(200, 30); }, false},
      {"narrow again", [&] { label->resize(60, 30); }, true},
      {"larger dots", [&] { label->Dot()->SetFontSize(2); }, true},
      {"off", [&] { label->SetScrollInterval(0); }, false},
      {"on", [&] { label->SetScrollInterval(25); }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.What);
    s.Do();
    EXPECT_EQ(label->ScrollRunning(), s.Running);
    EXPECT_EQ(label->ScrollTimerId() != 0, s.Running);
  }

  // Its events step the row; another timer's do not.
  const auto tick = [&](int id) {
    QTimerEvent e(id);
    QCoreApplication::sendEvent(label, &e);
  };
  tick(label->ScrollTimerId());
  tick(label->ScrollTimerId());
  EXPECT_EQ(label->ScrollPosition(), (TDotScrollPos{0, 6}));
  tick(label->ScrollTimerId() + 1000);
  EXPECT_EQ(label->ScrollPosition(), (TDotScrollPos{0, 6}));
  window.hide();
  window.show();
  EXPECT_EQ(label->ScrollPosition(), (TDotScrollPos{0, 6}));
}

TEST(DotLabelScroll, StoredFormsKeepTheOptionsAndLeaveThemOutAtTheirDefaults) {
  const struct {
    const char* Body;
    int Interval;
    TGXScrollDirection Direction;
  } cases[] = {
      {"", 0, sdLeft},
      {"    ScrollInterval = 80\n", 80, sdLeft},
      {"    ScrollDirection = sdRight\n    ScrollInterval = 120\n", 120, sdRight},
      {"    ScrollDirection = sdRight\n", 0, sdRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Body);
    TForm form;
    ReadFormText(std::string("object F: TForm\n  object D: TGXDotLabel\n    Width = 60\n") +
                     c.Body + "    Caption = 'SCROLLING'\n  end\nend\n",
                 "scroll.form", form);
    auto* d = form.findChild<TGXDotLabel*>("D");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ScrollInterval(), c.Interval);
    EXPECT_EQ(d->ScrollDirection(), c.Direction);
    EXPECT_EQ(d->Scrolls(), c.Interval > 0);
    const std::string written = WriteFormText(form, "F");
    EXPECT_EQ(written.find("ScrollInterval") != std::string::npos, c.Interval != 0);
    EXPECT_EQ(written.find("ScrollDirection") != std::string::npos, c.Direction != sdLeft);
    TForm again;
    ReadFormText(written, "written.form", again);
    EXPECT_EQ(WriteFormText(again, "F"), written);
  }
  // Qt code and Designer name the direction as text, too.
  TGXDotLabel label;
  EXPECT_TRUE(label.setProperty("scrollDirection", "sdRight"));
  EXPECT_EQ(label.ScrollDirection(), sdRight);
  EXPECT_TRUE(label.setProperty("scrollInterval", 75));
  EXPECT_EQ(label.ScrollInterval(), 75);
}

namespace {

// A label that records which of its objects reported a change, and still
// lets the label handle it.
class TStyleProbe : public TGXDotLabel {
 public:
  std::vector<TObject*> Senders;

 protected:
  void StyleChanged(TObject* sender) override {
    Senders.push_back(sender);
    TGXDotLabel::StyleChanged(sender);
  }
};

}  // namespace

// Each owned object reports through the overridable StyleChanged, once per
// change, and the label's own handling (the signals) still follows.
TEST(DotLabel, OwnedObjectsReportThroughAnOverriddenStyleChanged) {
  struct Case {
    const char* Name;
    std::function<TObject*(TGXDotLabel&)> Change;
    int DigitCounts;
  };
  const std::vector<Case> cases = {
      {"Dot",
       [](TGXDotLabel& l) {
         l.Dot()->SetDigitCount(l.Dot()->DigitCount() + 1);
         return l.Dot();
       },
       1},
      {"Color",
       [](TGXDotLabel& l) {
         l.Color()->SetVertical(!l.Color()->Vertical());
         return l.Color();
       },
       0},
      {"Style",
       [](TGXDotLabel& l) {
         l.Style()->SetLayOut(l.Style()->LayOut() == tlTop ? tlBottom : tlTop);
         return l.Style();
       },
       0},
      {"Bevel",
       [](TGXDotLabel& l) {
         l.Bevel()->SetBorderWidth(l.Bevel()->BorderWidth() + 1);
         return l.Bevel();
       },
       0},
      {"Outline",
       [](TGXDotLabel& l) {
         l.Outline()->SetVisible(!l.Outline()->Visible());
         return l.Outline();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TStyleProbe label;
    int digitCounts = 0;
    QObject::connect(&label, &TGXDotLabel::digitCountChanged, [&] { ++digitCounts; });
    TObject* sender = c.Change(label);
    EXPECT_EQ(label.Senders, std::vector<TObject*>{sender});
    EXPECT_EQ(digitCounts, c.DigitCounts);
  }
}

// A label nobody styles keeps no style objects: painting, the size and
// scroll queries and the Qt-style getters read the defaults, and paint
// what a label whose objects were made paints.
TEST(DotLabel, PaintingAndReadingMakeNoStyleObjects) {
  for (const char* caption : {"", "12", "SCROLLING PAST"}) {
    SCOPED_TRACE(caption);
    TGXDotLabel label, made;
    for (TGXDotLabel* l : {&label, &made}) {
      l->resize(60, 20);
      l->SetCaption(caption);
    }
    made.Dot(), made.Color(), made.Style()->Margin(), made.Bevel(), made.Outline();
    EXPECT_EQ(Render(label), Render(made));
    EXPECT_EQ(label.digitCount(), 0);
    EXPECT_EQ(label.color(), made.color());
    EXPECT_EQ(label.backgroundColor(), made.backgroundColor());
    label.SetScrollInterval(10), made.SetScrollInterval(10);
    EXPECT_EQ(label.Scrolls(), made.Scrolls());
    label.ScrollStep(), made.ScrollStep();
    EXPECT_EQ(label.ScrollPosition(), made.ScrollPosition());
    EXPECT_EQ(Render(label), Render(made));
    label.SetOnChange({});
    EXPECT_FALSE(label.OnChange());
    const TGXDotLabelPrivate& p = *TGXDotLabelPrivate::Get(&label);
    EXPECT_FALSE(p.FDot || p.FColor || p.FStyle || p.FBevel || p.FOutline || p.FEvents);
    EXPECT_FALSE(p.FCells);  // an ASCII caption is its own cells
    label.SetCaption("\xC3\xA9t\xC3\xA9");
    ASSERT_TRUE(p.FCells);
    EXPECT_EQ(*p.FCells, " t ");
    label.SetCaption(caption);
    EXPECT_FALSE(p.FCells);
  }
}

// Painted tile by tile, as a window repaints the parts it must, the label
// gives its whole picture at every ratio, however its row lies.
TEST(DotLabel, TilesPaintAsTheWhole) {
  const struct {
    const char* Name;
    std::function<void(TGXDotLabel&)> Setup;
  } looks[] = {
      {"default", [](TGXDotLabel&) {}},
      {"touching squares of 3",
       [](TGXDotLabel& l) {
         l.Dot()->SetFontSize(3), l.Dot()->SetPixelSpace(0), l.Dot()->SetFontSpace(0);
       }},
      {"left, wider than the control",
       [](TGXDotLabel& l) {
         l.Style()->SetAlignment(taLeftJustify);
         l.SetCaption("A CAPTION WIDER THAN ITS LABEL");
       }},
      {"right, with digits",
       [](TGXDotLabel& l) {
         l.Style()->SetAlignment(taRightJustify);
         l.Dot()->SetDigitCount(12), l.Dot()->SetDigitChar('0');
       }},
      {"wrapping cells", [](TGXDotLabel& l) { l.Dot()->SetFontSpace(INT_MAX - 8); }},
      {"a hidden outline, bevels and a border round a gradient",
       [](TGXDotLabel& l) {
         l.Outline()->SetVisible(false);
         l.Bevel()->SetOuter(bvRaised), l.Bevel()->SetInner(bvLowered), l.Bevel()->SetWidth(2);
         l.Bevel()->SetBorderWidth(1);
         l.Color()->SetStartColor(clNavy), l.Color()->SetEndColor(clTeal);
       }},
  };
  for (const auto& look : looks) {
    for (const double ratio : {1.0, 1.5, 2.0}) {
      SCOPED_TRACE(std::string(look.Name) + " at " + std::to_string(ratio));
      TGXDotLabel label;
      label.resize(83, 25);
      label.SetCaption("Tiles 42");
      look.Setup(label);
      const QImage whole = WholeAtRatio(label, ratio);
      QImage tiled = BlankAtRatio(label, ratio);
      for (int y = 0; y < label.height(); y += 6)
        for (int x = 0; x < label.width(); x += 7)
          PaintPartAtRatio(label, tiled, QRect(x, y, 7, 6), ratio);
      EXPECT_EQ(FirstDifference(tiled, whole), "");
    }
  }
}
