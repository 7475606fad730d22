// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Pixels.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXGraphicBar_p.h"
#include "controls/GXTextLayout.h"
#include "platform/Controls_p.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QMetaProperty>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace gx;

namespace {

// Exercises a bar gauge control from its value rules down to single painted pixels. The free
// functions are checked along the path a paint depends on: value and maximum give a percentage,
// the percentage gives a text and a bar length, and the client area less its frame gives the track
// that length is laid in. Tests of the whole control then compare painted pictures, repaint
// requests, events and stored form text. Repaints are judged as differences from a count taken
// just before the action, because setting a bar up may already have requested some. Each test
// builds its own controls, so nothing carries over from one to another.
class TBarForm : public TForm {
  Q_OBJECT
 public:
  // Must still be 0 after a form has been read, and 1 after the first run-time write, which also
  // proves that the handler was really bound.
  int Changes = 0;
  // Q_INVOKABLE puts the method in Qt's meta-object, so it can be found by the name the form text
  // gives in "OnChange = BarChange".
  Q_INVOKABLE void BarChange(TObject*) { ++Changes; }
};

// Every row gets a newline, the last one too. The result is compared as one string with what
// Picture returns, so both must end their rows alike.
std::string Art(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& r : rows) out += r + '\n';
  return out;
}

// kSentinel stands for a pixel the paint left alone, so a '.' in an expected picture is a claim
// that nothing was drawn there, as at the corners of a rounded bar.
const std::vector<std::pair<TColor, char>> kLegend = {
    {kSentinel, '.'}, {clBlack, 'k'},     {clYellow, 'y'},       {clRed, 'r'},
    {clBlue, 'b'},    {clBtnShadow, 's'}, {clBtnHighlight, 'w'},
};

// A bar of the pixel tests: outline black, margin ring and track yellow, a
// solid red bar with a blue ring, no text.
void SmallBar(TGXGraphicBar& bar, int w, int h) {
  // Maximum is left at its default of 100, so a test that sets Value to 50 afterwards gets a
  // half-full bar. Outline and margin also keep their default of one pixel each, which leaves a
  // track 4 pixels smaller than the control both ways.
  bar.resize(w, h);
  bar.SetView(GXBS_NONE);
  bar.SetColor(clYellow);
  bar.SetBarOutline(clBlue);
  bar.Bar()->SetSolidColor(clRed);
}

// Takes the paint steps and the style notice over, notes them and hands
// each to the bar.
class TBarProbe : public TGXGraphicBar {
 public:
  std::vector<std::string> Log;
  // FrameLeft is noted after the inherited frame step has run and ContentGot before the inherited
  // content step, so the two show what is handed from one step to the next.
  TRect FrameLeft{}, ContentGot{};

 protected:
  void PaintFrame(TRect& r) override {
    Log.push_back("frame");
    TGXGraphicBar::PaintFrame(r);
    // The rectangle is passed by reference and the inherited call shrinks it to the track. Copied
    // any earlier, it would still be the rectangle the step was given.
    FrameLeft = r;
  }
  void PaintContent(TRect r) override {
    Log.push_back("content");
    ContentGot = r;
    TGXGraphicBar::PaintContent(r);
  }
  void StyleChanged(TObject* sender) override {
    Log.push_back("style");
    TGXGraphicBar::StyleChanged(sender);
  }
};

}  // namespace

TEST(GraphicBar, ValueIsClampedAndFiresOnChange) {
  TGXGraphicBar bar;
  int changes = 0;
  bar.SetOnChange([&](TObject* sender) {
    EXPECT_EQ(sender, &bar);
    ++changes;
  });

  bar.SetValue(150);
  EXPECT_EQ(bar.Value(), 100);
  EXPECT_EQ(bar.Percent(), 100);
  EXPECT_EQ(changes, 1);

  const int repaints = InvalidateCount(bar);
  // A negative value is ignored altogether, not clamped to 0: the bar keeps 100, with no event and
  // no repaint.
  bar.SetValue(-1);
  EXPECT_EQ(bar.Value(), 100);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(InvalidateCount(bar), repaints);

  // Clamped back to the value it holds: still an event and a repaint.
  bar.SetValue(150);
  EXPECT_EQ(bar.Value(), 100);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(InvalidateCount(bar), repaints + 1);

  // The comparison is made with the value asked for, before clamping. Asking for 150 on a bar that
  // holds 100 differs and counts as a change, while asking for 100 does not.
  bar.SetValue(100);  // equal: nothing
  EXPECT_EQ(changes, 2);
}

TEST(GraphicBar, MaximumKeepsValueAndPercentConsistentWithoutOnChange) {
  TGXGraphicBar bar;
  int changes = 0;
  bar.SetOnChange([&](TObject*) { ++changes; });

  // A maximum of 0 is accepted and pulls the value down with it. The percentage is then defined as
  // 0, so no division by zero may show through.
  bar.SetMaximum(0);
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(bar.Percent(), 0);
  // 5 is clamped back to the 0 already held, which still raises the event. The count of 1 below
  // therefore belongs to this call alone, and SetMaximum(0) raised none.
  bar.SetValue(5);
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_EQ(bar.Percent(), 0);
  EXPECT_EQ(changes, 1);

  bar.SetMaximum(100);
  bar.SetValue(70);
  changes = 0;
  const int repaints = InvalidateCount(bar);
  // Going from 100 to 40 cuts the value from 70 to 40 and makes the bar full. That takes a single
  // repaint and no OnChange, although the value did change.
  bar.SetMaximum(40);
  EXPECT_EQ(bar.Value(), 40);
  EXPECT_EQ(bar.Percent(), 100);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(InvalidateCount(bar), repaints + 1);

  // A negative maximum is refused and the old one stays.
  bar.SetMaximum(-3);
  EXPECT_EQ(bar.Maximum(), 40);
  // Raising the maximum does not bring back the earlier 70: the value stays 40, now 40 of 80, or
  // 50 %.
  bar.SetMaximum(80);
  EXPECT_EQ(bar.Value(), 40);
  EXPECT_EQ(bar.Percent(), 50);
}

// Qt's form loaders set a .ui file's properties in the file's order: a
// value asked for before the bar's first Maximum is taken in by that
// Maximum, held to it. Later maxima only hold the value down, as always.
TEST(GraphicBar, FirstMaximumTakesInAValueAskedBefore) {
  const struct {
    const char* Name;
    std::vector<std::pair<char, int>> Steps;  // 'v' value, 'm' maximum
    int Value;
    // Counts the SetValue calls that were taken as changes; a maximum adds nothing, even when it
    // moves the value.
    int OnChanges;
  } cases[] = {
      {"value, then maximum", {{'v', 150}, {'m', 200}}, 150, 1},
      {"maximum, then value", {{'m', 200}, {'v', 150}}, 150, 1},
      {"held to the first maximum", {{'v', 150}, {'m', 120}}, 120, 1},
      {"the last value asked", {{'v', 150}, {'v', 40}, {'m', 200}}, 40, 2},
      {"a first maximum equal to the default", {{'v', 150}, {'m', 100}}, 100, 1},
      {"only the first maximum", {{'v', 150}, {'m', 50}, {'m', 300}}, 50, 1},
      {"not after a maximum", {{'m', 80}, {'v', 150}, {'m', 200}}, 80, 1},
      {"a negative value is no ask", {{'v', 60}, {'v', -1}, {'m', 200}}, 60, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new bar for each case is essential, since only the first maximum a bar is given takes in
    // the value asked for before it.
    TGXGraphicBar bar;
    int changes = 0;
    bar.SetOnChange([&](TObject*) { ++changes; });
    // With 150 and then a maximum of 200, the value is held at 100 by the default maximum until
    // 200 arrives and lifts it to 150. With 150, 50, 300 the first maximum settles it at 50, and
    // 300 no longer lifts it.
    for (const auto& [what, v] : c.Steps) what == 'v' ? bar.SetValue(v) : bar.SetMaximum(v);
    EXPECT_EQ(bar.Value(), c.Value);
    EXPECT_EQ(bar.Percent(), 100.0 * c.Value / bar.Maximum());
    EXPECT_EQ(changes, c.OnChanges);
  }
}

TEST(GraphicBar, WritesFromItsOwnOnChangeDoNotRecurse) {
  TGXGraphicBar bar;
  bar.SetValue(100);
  int calls = 0;
  int repaintsSeen = -1;
  bar.SetOnChange([&](TObject*) {
    ++calls;
    repaintsSeen = InvalidateCount(bar);
    // Asks for 101 on a full bar. Outside the handler such a call would raise the event again;
    // inside it must stay silent, or the handler would call itself without end.
    bar.SetValue(bar.Value() + 1);  // clamped to the value held
  });
  const int repaints = InvalidateCount(bar);
  bar.SetValue(150);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(repaintsSeen, repaints + 1);  // requested before the event

  // A real change made from the handler is still reported, once.
  std::vector<int> seen;
  // Setting 30 logs 30, and the handler then sets 10. That nested event logs 10 and asks for 1010,
  // which is clamped to 100, a real change that logs 100. The remaining requests are clamped to
  // the 100 already held and stay silent, which ends the chain.
  bar.SetOnChange([&](TObject*) {
    seen.push_back(bar.Value());
    if (bar.Value() == 30) bar.SetValue(10);
    bar.SetValue(bar.Value() + 1000);
  });
  bar.SetValue(30);
  EXPECT_EQ(seen, (std::vector<int>{30, 10, 100}));
  EXPECT_EQ(bar.Value(), 100);
}

TEST(GraphicBar, StoredFormKeepsItsValueAboveTheDefaultMaximum) {
  struct Case {
    const char* Name;
    // Lines placed inside the bar's object block, in the order they are to be read. Each ends in a
    // newline, because more text is appended directly behind them.
    const char* Properties;
    int Value, Maximum;
    double Percent;
  } cases[] = {
      {"value before maximum", "Value = 150\n Maximum = 200\n", 150, 200, 75},
      {"maximum before value", "Maximum = 200\n Value = 150\n", 150, 200, 75},
      {"value alone is clamped", "Value = 150\n", 100, 100, 100},
      {"maximum below the value", "Value = 70\n Maximum = 40\n", 40, 40, 100},
      {"negative value ignored", "Value = -1\n Maximum = 50\n", 0, 50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TBarForm form;
    // Events are bound while reading, so an OnChange raised by the load itself would be counted in
    // form.Changes.
    ReadFormText(std::string("object F: TBarForm\n object B: TGXGraphicBar\n") + c.Properties +
                     " OnChange = BarChange\n end\nend\n",
                 "bar.form", form, {.BindEvents = true});
    auto* bar = form.findChild<TGXGraphicBar*>("B");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Value(), c.Value);
    EXPECT_EQ(bar->Maximum(), c.Maximum);
    EXPECT_EQ(bar->Percent(), c.Percent);
    EXPECT_EQ(form.Changes, 0);  // loading raises no OnChange
    // Written back, the form keeps what it loaded.
    const std::string written = WriteFormText(form, "F");
    EXPECT_NE(written.find("Value = " + std::to_string(c.Value) + "\n"), std::string::npos);
    EXPECT_NE(written.find("Maximum = " + std::to_string(c.Maximum) + "\n"), std::string::npos);
    // The written text goes into a plain TForm without event binding; this second reading checks
    // only the values.
    TForm again;
    ReadFormText(written, "written.form", again);
    auto* back = again.findChild<TGXGraphicBar*>("B");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Value(), c.Value);
    EXPECT_EQ(back->Maximum(), c.Maximum);
    // After loading the run-time rules hold again.
    bar->SetValue(c.Maximum + 1);
    // One above the maximum always differs from the value held, so exactly one event is due in
    // every case, even where the bar was already full, as with 101 on a bar at 100 of 100.
    EXPECT_EQ(bar->Value(), c.Maximum);
    EXPECT_EQ(form.Changes, 1);
  }
}

TEST(GraphicBar, SampleFormRoundTrips) {
  // Read, write, read the writing back: the same pixels, and the same text
  // when written again.
  QFile file(GX_SOURCE "/samples/bars.form");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  TForm first;
  ReadFormText(file.readAll().toStdString(), "bars.form", first);
  const std::string written = WriteFormText(first, "Sample");
  // These lines are looked for directly because comparing one writing with another would not
  // reveal a property that both of them leave out.
  EXPECT_NE(written.find("    View = GXBS_VALUE_AVERAGE\n"), std::string::npos);
  EXPECT_NE(written.find("    Color = clWhite\n"), std::string::npos);
  EXPECT_NE(written.find("    ParentColor = False\n"), std::string::npos);
  TForm second;
  ReadFormText(written, "written.form", second);
  EXPECT_EQ(first.RenderClient(), second.RenderClient());
  EXPECT_EQ(WriteFormText(second, "Sample"), written);
}

TEST(GraphicBar, ViewTexts) {
  struct Case {
    TGXGraphicBarStyle View;
    int Value, Maximum;
    // A string and not a single character, since a separator may take more than one byte. In the
    // row with the escaped separator the literal is split before "33%", because a hex escape in
    // C++ would otherwise swallow the digits that follow it.
    const char* DecimalPoint;
    // No lines at all is the expected result for GXBS_NONE, which is different from one empty
    // line.
    TStrings Lines;
  } cases[] = {
      {GXBS_NONE, 50, 100, ".", {}},
      {GXBS_AVERAGE, 50, 100, ".", {"50.00%"}},
      {GXBS_VALUE_AVERAGE, 50, 100, ".", {"50 (50.00%)"}},
      {GXBS_VALUE, 50, 100, ".", {"50"}},
      {GXBS_ALL_AVERAGE, 50, 100, ".", {"50/100 (50.00%)"}},
      {GXBS_ALL, 50, 100, ".", {"50/100"}},
      {GXBS_USER, 50, 100, ".", {"one", "two"}},
      {GXBS_AVERAGE, 2, 3, ".", {"66.67%"}},
      {GXBS_ALL_AVERAGE, 2, 3, ",", {"2/3 (66,67%)"}},
      {GXBS_VALUE_AVERAGE,
       1,
       3,
       "\xD9\xAB",
       {"1 (33\xD9\xAB"
        "33%)"}},
      {GXBS_AVERAGE, 0, 0, ".", {"0.00%"}},
      {GXBS_ALL, 2147483647, 2147483647, ".", {"2147483647/2147483647"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.View) << " " << c.Value << "/" << c.Maximum);
    EXPECT_EQ(ViewLines(c.View, c.Value, c.Maximum, BarPercent(c.Value, c.Maximum), c.DecimalPoint,
                        {"one", "two"}),
              c.Lines);
  }
  // A number outside the enumeration gives no lines, even though user lines are passed in.
  EXPECT_EQ(ViewLines(static_cast<TGXGraphicBarStyle>(7), 1, 2, 50, ".", {"x"}), TStrings());

  // The double given, rounded to hundredths; exact halves away from zero
  // (2.675 is a little below its decimal, so not a half).
  const std::pair<double, const char*> rounding[] = {
      {0.125, "0.13"},   {0.375, "0.38"}, {2.675, "2.67"}, {99.9949, "99.99"}, {99.995, "100.00"},
      {-0.125, "-0.13"}, {0.005, "0.01"}, {12.5, "12.50"}, {0.124999, "0.12"}};
  for (const auto& [percent, text] : rounding) EXPECT_EQ(FormatPercent(percent, "."), text);
}

// A horizontal length has 0.5 added before it is rounded, a vertical one has not, and ties go to
// the even neighbour. Half of 229 is 114.5: across it becomes 115.0 and gives 115, upwards the tie
// gives 114. A full horizontal track of 229 makes 229.5 and so 230, one pixel more than the track,
// which the painting has to cope with.
TEST(GraphicBar, BarLengthRoundsHalfToEven) {
  struct Case {
    I64 Track;
    double Percent;
    I64 Horizontal, Vertical;
  } cases[] = {
      {229, 50, 115, 114},    {229, 100, 230, 229},
      {200, 25.5, 52, 51},    {200, 25, 50, 50},
      {29, 50, 15, 14},       {56, 25, 14, 14},
      {229, 0, 0, 0},         {0, 100, 0, 0},
      {-300, 50, -150, -150}, {I64{1} << 34, 100, I64{1} << 34, I64{1} << 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Track << " at " << c.Percent);
    EXPECT_EQ(BarLength(c.Track, c.Percent, false), c.Horizontal);
    EXPECT_EQ(BarLength(c.Track, c.Percent, true), c.Vertical);
  }
}

TEST(GraphicBar, ArithmeticToTheLastBit) {
  // Rows where rounding each floating step in double instead of extended
  // precision gives another pixel or another text.
  struct Case {
    int Value, Maximum;
    I64 Track;
    I64 Horizontal, Vertical;
    const char* Percent;
  } cases[] = {
      // x = 0.99999999999999989: + 0.5 in double is 1.5, which rounds to 2.
      {1, 29, 29, 1, 1, "3.45"},
      // 1/3 x 100 in extended precision rounds up to 33.333333333333336.
      {1, 3, 9, 4, 3, "33.33"},
      // An exact half of a hundredth rounds away from zero.
      {1, 800, 800, 2, 1, "0.13"},
      {3, 800, 800, 4, 3, "0.38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Value << "/" << c.Maximum << " on " << c.Track);
    // The same percentage feeds the length and the text, so an error in its last bit can show up
    // in either.
    const double percent = BarPercent(c.Value, c.Maximum);
    EXPECT_EQ(BarLength(c.Track, percent, false), c.Horizontal);
    EXPECT_EQ(BarLength(c.Track, percent, true), c.Vertical);
    EXPECT_EQ(FormatPercent(percent, "."), c.Percent);
  }
}

TEST(GraphicBar, ArithmeticAgreesWithExactFractions) {
  // Against the exact fractions: a length is the nearest whole pixel to
  // track x value / maximum (+ 1/2 across), and the text the hundredths
  // nearest to 100 x value / maximum, halves away from zero. At an exact
  // tie a length may be either neighbour, and so may a text whose tie no
  // double holds exactly.
  const auto hundredthsText = [](I64 h) {
    // Works from whole hundredths, so no floating-point formatting takes part in the expected
    // text; 3333 becomes "33.33".
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(h / 100),
                  static_cast<long long>(h % 100));
    return std::string(text);
  };
  int cases = 0;
  for (I64 maximum = 1; maximum <= 64; ++maximum)
    for (I64 value = 0; value <= maximum; ++value) {
      const double percent = BarPercent(static_cast<int>(value), static_cast<int>(maximum));
      // 100 x value / maximum in hundredths, in units of 1 / (2 x maximum).
      const I64 twice = 20000 * value, whole = twice / (2 * maximum), rest = twice % (2 * maximum);
      const std::string text = FormatPercent(percent, ".");
      // Tells whether the double holds the fraction exactly, as 3.125 does for 1 of 32. Only then
      // is a tie a true half for the formatter, which must round it up to "3.13".
      const bool held = static_cast<long double>(percent) * maximum == 100.0L * value;
      if (rest != maximum)
        EXPECT_EQ(text, hundredthsText(rest > maximum ? whole + 1 : whole))
            << value << "/" << maximum;
      else if (held)
        EXPECT_EQ(text, hundredthsText(whole + 1)) << value << "/" << maximum;
      else
        EXPECT_TRUE(text == hundredthsText(whole) || text == hundredthsText(whole + 1));
      for (I64 track = 0; track <= 64; ++track, ++cases) {
        // Exact lengths in units of 1 / (2 x maximum).
        for (const bool vertical : {false, true}) {
          // Adding the maximum, in units of 1 / (2 x maximum), adds the half pixel of a horizontal
          // bar. For half of a track of 29, across gives 60 / 4, exactly 15; upwards gives 58 / 4,
          // which is 14 with a rest of 2, a tie.
          const I64 twiceX = 2 * track * value + (vertical ? 0 : maximum);
          const I64 below = twiceX / (2 * maximum), r = twiceX % (2 * maximum);
          const I64 got = BarLength(track, percent, vertical);
          if (r == maximum)  // a tie: either neighbour
            EXPECT_TRUE(got == below || got == below + 1) << value << "/" << maximum;
          else
            EXPECT_EQ(got, r > maximum ? below + 1 : below)
                << value << "/" << maximum << " on " << track << (vertical ? " up" : " across");
        }
      }
    }
  // Guards against loops that silently shrink. The ranges above make 139360 combinations of track,
  // value and maximum.
  EXPECT_GT(cases, 100000);
}

TEST(GraphicBar, TrackIsTheClientInsideTheFrameBand) {
  struct Case {
    const char* Name;
    bool OutlineVisible;
    int OutlineWidth;
    TBevelCut Outer, Inner;
    // Every side loses the sum of the visible outline's width, the bevel width once for each of
    // the outer and inner cuts that is drawn, the border and the margin. "every ring" is 2 + 3 + 3
    // + 4 + 1 = 13, so 233 x 33 leaves {13, 13, 220, 20}. Five terms of INT_MAX overflow an int,
    // hence the 64-bit rectangle, which may come out reversed.
    int BevelWidth, BorderWidth, Margin;
    TRect64 Track;
  } cases[] = {
      {"defaults", true, 1, bvNone, bvNone, 1, 0, 1, {2, 2, 231, 31}},
      {"every ring", true, 2, bvRaised, bvLowered, 3, 4, 1, {13, 13, 220, 20}},
      {"hidden outline and bvSpace take no room",
       false,
       5,
       bvSpace,
       bvSpace,
       7,
       0,
       0,
       {0, 0, 233, 33}},
      {"a negative border widens", true, 1, bvNone, bvNone, 1, -3, 0, {-2, -2, 235, 35}},
      {"no wrap at the limits",
       true,
       INT_MAX,
       bvRaised,
       bvRaised,
       INT_MAX,
       INT_MAX,
       INT_MAX,
       {5LL * INT_MAX, 5LL * INT_MAX, 233 - 5LL * INT_MAX, 33 - 5LL * INT_MAX}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGXOutline outline;
    outline.SetVisible(c.OutlineVisible);
    outline.SetWidth(c.OutlineWidth);
    TGXBorderBevel bevel;
    bevel.SetOuter(c.Outer);
    bevel.SetInner(c.Inner);
    bevel.SetWidth(c.BevelWidth);
    bevel.SetBorderWidth(c.BorderWidth);
    EXPECT_EQ(BarTrack({0, 0, 233, 33}, outline, bevel, c.Margin), c.Track);
  }
}

TEST(GraphicBar, FilledPartRestAndEndCorners) {
  const TRect64 t{2, 2, 231, 31};
  // Right and bottom edges are exclusive. A length of 115 from column 2 ends at 117, where the
  // rest begins, so the two parts share no column.
  TBarParts p = SplitTrack(t, 115, false);
  EXPECT_EQ(p.Filled, (TRect64{2, 2, 117, 31}));
  EXPECT_EQ(p.Rest, (TRect64{117, 2, 231, 31}));
  // A vertical bar grows from the bottom: 31 - 14 = 17 is its top edge.
  p = SplitTrack(t, 14, true);
  EXPECT_EQ(p.Filled, (TRect64{2, 17, 231, 31}));
  EXPECT_EQ(p.Rest, (TRect64{2, 2, 231, 17}));
  p = SplitTrack(t, 230, false);  // one beyond the track: the rest is reversed
  EXPECT_EQ(p.Rest, (TRect64{232, 2, 231, 31}));

  using P = TPoint64;
  // Pairs of the last filled column, 116, and the first column beyond it, 117, on the track's top
  // and bottom rows. With length 0 the "filled" one of each pair falls at column 1, just left of
  // the track.
  EXPECT_EQ(BarEndCorners(t, 115, false),
            (std::array<P, 4>{P{116, 2}, {117, 2}, {116, 30}, {117, 30}}));
  EXPECT_EQ(BarEndCorners(t, 0, false), (std::array<P, 4>{P{1, 2}, {2, 2}, {1, 30}, {2, 30}}));
  EXPECT_EQ(BarEndCorners(t, 14, true),
            (std::array<P, 4>{P{2, 17}, {2, 16}, {230, 17}, {230, 16}}));
}

TEST(GraphicBar, DockedTextFollowsTheBarEnd) {
  // Track as GXGraphicBar1 has it; a block 90 wide and 13 high.
  const TRect64 t{2, 2, 231, 31};
  struct Case {
    const char* Name;
    bool Vertical, Dock;
    // Docked text goes inside the bar only when the length is greater than the block plus its
    // margins. For 90 + 5, length 95 puts the block after the end, at 2 + 95 = 97; length 96 puts
    // it inside, ending at 2 + 96 - 5 = 93. Vertically 13 + 2 = 15 is the limit in the same way,
    // counted from the bottom.
    I64 Length, MLeft, MTop, MRight, MBottom;
    TRect64 Block;
    TAlignment Alignment;
    TTextLayout LayOut;
  } cases[] = {
      // Inside: the block ends at the bar end; centred across with -1.
      {"inside", false, true, 115, 0, 0, 0, 0, {27, 9, 117, 22}, taRightJustify, tlCenter},
      {"inside, right margin",
       false,
       true,
       115,
       0,
       0,
       5,
       0,
       {22, 9, 112, 22},
       taRightJustify,
       tlCenter},
      {"after", false, true, 80, 0, 0, 0, 0, {82, 9, 172, 22}, taLeftJustify, tlCenter},
      {"after, left margin",
       false,
       true,
       80,
       3,
       0,
       0,
       0,
       {85, 9, 175, 22},
       taLeftJustify,
       tlCenter},
      {"equal is after", false, true, 95, 0, 0, 5, 0, {97, 9, 187, 22}, taLeftJustify, tlCenter},
      {"one more is inside", false, true, 96, 0, 0, 5, 0, {3, 9, 93, 22}, taRightJustify, tlCenter},
      {"free", false, false, 115, 0, 0, 0, 0, {70, 9, 160, 22}, taCenter, tlCenter},
      // Vertical track 29 high: inside below the top end, else above it.
      {"vertical inside", true, true, 20, 0, 2, 0, 0, {70, 13, 160, 26}, taCenter, tlTop},
      {"vertical equal is above", true, true, 15, 0, 2, 0, 0, {70, 3, 160, 16}, taCenter, tlBottom},
      {"vertical above, bottom margin",
       true,
       true,
       14,
       0,
       1,
       0,
       3,
       {70, 1, 160, 14},
       taCenter,
       tlBottom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both alignments are handed in as centred. A docked result that differs along the bar shows
    // that docking overrides the style there, and the "free" case shows the style being kept.
    const TPlacement style{taCenter, tlCenter, {c.MLeft, c.MTop, c.MRight, c.MBottom}};
    const TBarTextBlock b = PlaceBarText(t, 90, 13, GXR_0, style, c.Length, c.Vertical, c.Dock);
    EXPECT_EQ(b.Block, c.Block);
    EXPECT_EQ(b.Alignment, c.Alignment);
    EXPECT_EQ(b.LayOut, c.LayOut);
  }
  // Inside at 115, a line as wide as the block ends on the last filled
  // column, T.left + 114.
  const TBarTextBlock in = PlaceBarText(t, 90, 13, GXR_0, {}, 115, false, true);
  const TPoint64 o = LineOrigin(GXR_0, in.Block, 0, 17, 90, in.Alignment, in.LayOut);
  EXPECT_EQ(o.X + 90 - 1, t.Left + 114);
}

TEST(GraphicBar, PaintsTrackBarRingsAndCorners) {
  struct Case {
    const char* Name;
    int W, H, Value;
    bool Vertical, StyleMaker, BarOutlineEnabled;
    // The 14-pixel bar has a track of 10 starting at column 2. At 50 % the horizontal length is
    // 5.5, rounded to 6, so columns 2 to 7 are filled; the vertical one is 5, rows 7 to 11. The
    // blue ring lies within the filled part and does not enlarge it.
    std::vector<std::string> Picture;
  } cases[] = {
      {"horizontal",
       14,
       8,
       50,
       false,
       false,
       true,
       {"kkkkkkkkkkkkkk", "kyyyyyyyyyyyyk", "kybbbbbbyyyyyk", "kybrrrrbyyyyyk", "kybrrrrbyyyyyk",
        "kybbbbbbyyyyyk", "kyyyyyyyyyyyyk", "kkkkkkkkkkkkkk"}},
      {"horizontal rounded",
       14,
       8,
       50,
       false,
       true,
       true,
       {".kkkkkkkkkkkk.", "kkyyyyyyyyyykk", "kyybbbbyyyyyyk", "kybbrrbbyyyyyk", "kybbrrbbyyyyyk",
        "kyybbbbyyyyyyk", "kkyyyyyyyyyykk", ".kkkkkkkkkkkk."}},
      {"no bar ring",
       14,
       8,
       50,
       false,
       false,
       false,
       {"kkkkkkkkkkkkkk", "kyyyyyyyyyyyyk", "kyrrrrrryyyyyk", "kyrrrrrryyyyyk", "kyrrrrrryyyyyk",
        "kyrrrrrryyyyyk", "kyyyyyyyyyyyyk", "kkkkkkkkkkkkkk"}},
      {"empty, rounded",
       14,
       8,
       0,
       false,
       true,
       true,
       {".kkkkkkkkkkkk.", "kkyyyyyyyyyykk", "kyyyyyyyyyyyyk", "kyyyyyyyyyyyyk", "kyyyyyyyyyyyyk",
        "kyyyyyyyyyyyyk", "kkyyyyyyyyyykk", ".kkkkkkkkkkkk."}},
      // Track 11: 11.5 rounds to 12, one column beyond; the margin ring
      // covers it and the ring's right column with it.
      {"full, odd track",
       15,
       8,
       100,
       false,
       false,
       true,
       {"kkkkkkkkkkkkkkk", "kyyyyyyyyyyyyyk", "kybbbbbbbbbbbyk", "kybrrrrrrrrrryk",
        "kybrrrrrrrrrryk", "kybbbbbbbbbbbyk", "kyyyyyyyyyyyyyk", "kkkkkkkkkkkkkkk"}},
      {"vertical",
       8,
       14,
       50,
       true,
       false,
       true,
       {"kkkkkkkk", "kyyyyyyk", "kyyyyyyk", "kyyyyyyk", "kyyyyyyk", "kyyyyyyk", "kyyyyyyk",
        "kybbbbyk", "kybrrbyk", "kybrrbyk", "kybrrbyk", "kybbbbyk", "kyyyyyyk", "kkkkkkkk"}},
      {"vertical rounded",
       8,
       14,
       50,
       true,
       true,
       true,
       {".kkkkkk.", "kkyyyykk", "kyyyyyyk", "kyyyyyyk", "kyyyyyyk", "kyyyyyyk", "kyyyyyyk",
        "kyybbyyk", "kybbbbyk", "kybrrbyk", "kybbbbyk", "kyybbyyk", "kkyyyykk", ".kkkkkk."}},
      {"vertical full",
       8,
       14,
       100,
       true,
       false,
       true,
       {"kkkkkkkk", "kyyyyyyk", "kybbbbyk", "kybrrbyk", "kybrrbyk", "kybrrbyk", "kybrrbyk",
        "kybrrbyk", "kybrrbyk", "kybrrbyk", "kybrrbyk", "kybbbbyk", "kyyyyyyk", "kkkkkkkk"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGXGraphicBar bar;
    SmallBar(bar, c.W, c.H);
    bar.SetValue(c.Value);
    bar.SetVertical(c.Vertical);
    bar.SetStyleMaker(c.StyleMaker);
    bar.SetBarOutlineEnabled(c.BarOutlineEnabled);
    EXPECT_EQ(Picture(Render(bar), kLegend), Art(c.Picture));
  }
}

TEST(GraphicBar, BevelsAreDrawnOverTheTrack) {
  TGXGraphicBar bar;
  SmallBar(bar, 10, 6);
  bar.Outline()->SetVisible(false);
  // With the outline hidden and no margin, this one-pixel bevel is all that reduces the control,
  // from 10 x 6 to a track of 8 x 4.
  bar.Bevel()->SetOuter(bvLowered);
  bar.SetMargin(0);
  bar.SetValue(50);  // track 8: 4.5 rounds to 4
  EXPECT_EQ(Picture(Render(bar), kLegend), Art({"ssssssssss", "sbbbbyyyyw", "sbrrbyyyyw",
                                                "sbrrbyyyyw", "sbbbbyyyyw", "wwwwwwwwww"}));
}

TEST(GraphicBar, SizesAtTheIntegerLimitsPaintWhatIsVisible) {
  // A border of INT_MIN widens the track by 2^31 on every side: the bar
  // ends at 2^31 + 8 of 2^32 + 14 columns, column 8 of the control.
  TGXGraphicBar wide;
  SmallBar(wide, 14, 4);
  wide.Outline()->SetVisible(false);
  wide.SetMargin(0);
  wide.Bevel()->SetBorderWidth(INT_MIN);
  wide.SetValue(50);
  EXPECT_EQ(Picture(Render(wide), kLegend),
            Art({"rrrrrrrbyyyyyy", "rrrrrrrbyyyyyy", "rrrrrrrbyyyyyy", "rrrrrrrbyyyyyy"}));
  // Read after Render on purpose, since the length is worked out while painting. Half of the track
  // is 2^31 + 7; the added 0.5 makes a tie, which goes to the even 2^31 + 8.
  EXPECT_EQ(TGXGraphicBarPrivate::Get(&wide)->FBarLength, (I64{1} << 31) + 8);

  // Rings this thick turn inside out and sweep the whole control; the
  // paint still only costs what is visible, and leaves no pixel unpainted.
  const auto painted = [](const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (PixelToColor(img.pixel(x, y)) == kSentinel) return false;
    return true;
  };
  TGXGraphicBar margin;
  SmallBar(margin, 6, 4);
  margin.SetMargin(INT_MAX);
  margin.SetValue(50);
  EXPECT_TRUE(painted(Render(margin)));

  for (bool vertical : {false, true})
    for (bool rounded : {false, true}) {
      TGXGraphicBar outline;
      SmallBar(outline, 6, 3);
      outline.SetVertical(vertical);
      outline.SetStyleMaker(rounded);
      outline.SetView(GXBS_ALL_AVERAGE);
      outline.Outline()->SetWidth(INT_MAX);
      outline.Bevel()->SetOuter(bvRaised);
      outline.Bevel()->SetWidth(INT_MAX);
      outline.Bevel()->SetBorderWidth(INT_MAX);
      outline.SetValue(70);
      // The outline covers everything in all four combinations. Even the rounded ones leave no
      // corner unpainted, unlike a rounded bar with a thin outline.
      EXPECT_EQ(Picture(Render(outline), kLegend), Art({"kkkkkk", "kkkkkk", "kkkkkk"}));
    }
}

TEST(GraphicBar, NoTextWithoutLines) {
  TGXGraphicBar bar;
  SmallBar(bar, 80, 24);
  bar.SetValue(50);
  bar.SetCaption("text");
  const QImage none = Render(bar);
  bar.SetView(GXBS_USER);
  const QImage user = Render(bar);
  EXPECT_NE(user, none);
  // The user view draws the lines of Text(), so emptying them must give back exactly the picture
  // without text.
  bar.Text()->Clear();
  EXPECT_EQ(Render(bar), none);
  bar.SetView(GXBS_VALUE);
  // A view built from the value does not need those lines and draws even while they are empty.
  EXPECT_NE(Render(bar), none);
}

TEST(GraphicBar, ASubclassTakesOverThePaintStepsAndTheStyleNotice) {
  TBarProbe probe;
  TGXGraphicBar plain;
  // Both bars get the same settings, so the pictures can be compared pixel by pixel: overriding a
  // step and passing it on must not alter what is painted.
  for (TGXGraphicBar* bar : {static_cast<TGXGraphicBar*>(&probe), &plain}) {
    SmallBar(*bar, 40, 12);
    bar->Bevel()->SetBorderWidth(2);
    bar->SetView(GXBS_VALUE);
    bar->SetValue(30);
  }
  // The setup above has already logged style notices; without this the log could not be compared
  // with the two paint steps alone.
  probe.Log.clear();
  EXPECT_EQ(Render(probe), Render(plain));
  EXPECT_EQ(probe.Log, (std::vector<std::string>{"frame", "content"}));
  // The content gets the track the frame left, inside the frame band.
  EXPECT_EQ(ToRect64(probe.FrameLeft), BarTrack(ToRect64(probe.ClientRect()), *probe.Outline(),
                                                *probe.Bevel(), probe.Margin()));
  EXPECT_EQ(probe.ContentGot, probe.FrameLeft);

  const struct {
    const char* Name;
    // Held as a function so that the change happens only after the log has been cleared. Each one
    // must differ from what the setup left, as the border going from 2 to 3 does, or no notice
    // would be due.
    std::function<void()> Change;
  } changes[] = {
      {"bar", [&] { probe.Bar()->SetSolidColor(clBlue); }},
      {"lines", [&] { probe.Text()->Add("line"); }},
      {"style", [&] { probe.Style()->Margin()->SetLeft(3); }},
      {"shadow", [&] { probe.Shadow()->SetVisible(true); }},
      {"bevel", [&] { probe.Bevel()->SetBorderWidth(3); }},
      {"outline", [&] { probe.Outline()->SetWidth(2); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.Name);
    probe.Log.clear();
    c.Change();
    // Exactly one notice for each change, whichever sub-object it was made through.
    EXPECT_EQ(probe.Log, std::vector<std::string>{"style"});
  }
}

TEST(GraphicBar, SettersRepaintOnlyOnChange) {
  TGXGraphicBar bar;
  int repaints = InvalidateCount(bar);
  // Reports whether a repaint was requested since the previous call and moves the baseline on, so
  // it has to be called once after each setter. A skipped call would credit that setter's repaint
  // to the next check.
  const auto repainted = [&] {
    const bool r = InvalidateCount(bar) != repaints;
    repaints = InvalidateCount(bar);
    return r;
  };
  bar.SetMargin(-1);
  EXPECT_FALSE(repainted());
  EXPECT_EQ(bar.Margin(), 1);
  bar.SetMargin(0);
  EXPECT_TRUE(repainted());
  bar.SetView(static_cast<TGXGraphicBarStyle>(7));
  // An unknown view is refused and the default stays.
  EXPECT_EQ(bar.View(), GXBS_ALL_AVERAGE);
  EXPECT_FALSE(repainted());
  bar.SetView(GXBS_USER);
  EXPECT_TRUE(repainted());
  bar.SetBarOutlineEnabled(false);
  EXPECT_TRUE(repainted());
  bar.SetBarOutline(clRed);  // stored, not shown
  EXPECT_FALSE(repainted());
  EXPECT_EQ(bar.BarOutline(), clRed);
  // Showing the ring again needs a repaint, and it now appears in the red stored while it was
  // hidden.
  bar.SetBarOutlineEnabled(true);
  EXPECT_TRUE(repainted());
  bar.SetColor(clRed);
  EXPECT_TRUE(repainted());
  bar.SetColor(clRed);
  EXPECT_FALSE(repainted());
  // The margin object lies two levels below the bar, so its change has to travel up through the
  // style to reach a repaint.
  bar.Style()->Margin()->SetTop(5);
  EXPECT_TRUE(repainted());
}

TEST(GraphicBar, RoundedWindowFollowsStyleMakerAndSize) {
  TForm form;
  form.resize(40, 20);
  // The form is the parent and deletes the bar, so it is created with new and only referred to
  // here.
  auto& bar = *new TGXGraphicBar(&form);
  bar.resize(10, 6);
  form.show();
  // In Qt an empty mask means that none is set and the whole rectangle shows.
  EXPECT_TRUE(bar.mask().isEmpty());
  bar.SetStyleMaker(true);
  QRegion want(0, 0, 10, 6);
  for (QPoint p : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 5), QPoint(9, 5)})
    want -= QRegion(p.x(), p.y(), 1, 1);
  EXPECT_EQ(bar.mask(), want);

  // The mask belongs to one size, so a resize must rebuild it: the cut corner moves from (9, 5) to
  // (19, 7), and its neighbours stay in the window.
  bar.resize(20, 8);
  EXPECT_FALSE(bar.mask().contains(QPoint(19, 7)));
  EXPECT_TRUE(bar.mask().contains(QPoint(18, 7)));
  EXPECT_TRUE(bar.mask().contains(QPoint(19, 6)));
  EXPECT_EQ(bar.mask(), RoundedBarRegion(20, 8));

  bar.SetStyleMaker(false);
  EXPECT_TRUE(bar.mask().isEmpty());
  // A resize while StyleMaker is off must not set a mask again.
  bar.resize(12, 7);
  EXPECT_TRUE(bar.mask().isEmpty());

  // Too small to cut: the whole window stays.
  EXPECT_EQ(RoundedBarRegion(2, 2), QRegion(0, 0, 2, 2));
  EXPECT_EQ(RoundedBarRegion(1, 5), QRegion(0, 0, 1, 5));
  // A single rectangle means that no corner was cut from the 3 x 2 window either.
  EXPECT_EQ(RoundedBarRegion(3, 2).rectCount(), 1);
}

TEST(GraphicBar, MouseEnterAndLeaveRaiseTheEvents) {
  TGXGraphicBar bar;
  int enter = 0, leave = 0;
  bar.SetOnMouseEnter([&](TObject* s) {
    EXPECT_EQ(s, &bar);
    ++enter;
  });
  bar.SetOnMouseLeave([&](TObject*) { ++leave; });
  const int repaints = InvalidateCount(bar);
  SendMessage(bar, CM_MOUSEENTER);
  SendMessage(bar, CM_MOUSELEAVE);
  EXPECT_EQ(enter, 1);
  EXPECT_EQ(leave, 1);
  // Entering and leaving only raise the events; the bar looks the same under the mouse, so no
  // repaint is requested.
  EXPECT_EQ(InvalidateCount(bar), repaints);
  EXPECT_EQ(bar.focusPolicy(), Qt::NoFocus);  // a gauge takes no keys
  EXPECT_TRUE(bar.ParentColor());
  EXPECT_EQ(bar.Color(), clWindow);
}

TEST(GraphicBar, PublishedPropertiesInStoredOrder) {
  const QMetaObject& mo = TGXGraphicBar::staticMetaObject;
  std::vector<std::string> names;
  // Starts behind QWidget's own properties, which come first in the meta-object's numbering, and
  // keeps declaration order, which is what the comparison below checks.
  for (int i = QWidget::staticMetaObject.propertyCount(); i < mo.propertyCount(); ++i)
    if (IsStoredFormProperty(mo.property(i))) names.push_back(mo.property(i).name());
  const std::vector<std::string> own = {
      "Bar",        "Text",         "Style",        "Shadow",
      "Bevel",      "Outline",      "Caption",      "Value",
      "Margin",     "Maximum",      "View",         "DockText",
      "Vertical",   "BarOutline",   "StyleMaker",   "BarOutlineEnabled",
      "OnChange",   "OnMouseEnter", "OnMouseLeave", "Font",
      "Color",      "Align",        "Action",       "Cursor",
      "Visible",    "Anchors",      "TabOrder",     "ShowHint",
      "ParentFont", "ParentColor",  "Constraints",  "ParentShowHint",
      "OnClick",    "OnMouseUp",    "OnDblClick",   "OnMouseDown",
      "OnMouseMove"};
  // TControl's own four (Left, Top, Width, Height) come first.
  ASSERT_GE(names.size(), own.size());
  EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(own.size()), names.end()),
            own);
  // An index of -1 means that the class carries no "Default." entry for the property, so none of
  // these has a default declared that way.
  for (const char* name : {"Bar", "Value", "Maximum", "Margin", "View", "DockText", "Vertical",
                           "BarOutline", "StyleMaker", "BarOutlineEnabled"})
    EXPECT_EQ(mo.indexOfClassInfo((std::string("Default.") + name).c_str()), -1) << name;
}

#include "test_graphicbar.moc"
