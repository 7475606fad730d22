// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The bar gauge's value change and the label's caption change ask for the
// repaint of what they touch only: the moved end of the bar, the old and
// new places of a text. Each change is checked against a whole paint at
// three ratios, and the part asked for is bounded.
#include "Invalidate.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXGraphicBar_p.h"
#include "controls/GXLabel.h"
#include "controls/GXLabel_p.h"
#include "controls/GXTextLayout.h"
#include "platform/Canvas_p.h"

#include <gtest/gtest.h>
#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace gx;

namespace {

// The ratio 1.5 is the awkward one: a logical edge at x = 51 falls at 76.5 device pixels, so a
// region that is exact at 1.0 and 2.0 can still leave half a pixel stale.
constexpr double kRatios[] = {1.0, 1.5, 2.0};

// QImage leaves its pixels uninitialised on construction, so the fill is needed before the image
// is used. RGB32 carries no alpha, which makes the picture opaque whatever lies under it.
QImage Solid(int w, int h, QRgb rgb) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(rgb);
  return image;
}

}  // namespace

// The band spans the two ends and takes two pixels more on each side. For 50 to 51 on a track
// starting at 3 the ends lie at 53 and 54, so the band runs from 51 to 56. Across the bar it keeps
// the track's own extent, 3 to 27.
TEST(BarEdgeBand, TheBandBetweenTheEndsWithTheirRingAndCorners) {
  const TRect64 along{3, 3, 197, 27};   // 194 long
  const TRect64 upward{3, 3, 27, 117};  // 114 long
  // Near either end of the track the band snaps outwards to the ring, one pixel beyond the track.
  // A part of 3 ends at 6, yet the band starts at 2 and not at 4; a part of 191 ends at 194, yet
  // the band stops at 198 and not at 196. A length of 195 on the 194 long track passes its end by
  // one, and the band follows to 199.
  struct Case {
    const char* Name;
    TRect64 Track;
    I64 Before, After;
    // A vertical bar grows up from the track's bottom: with the bottom at 117, lengths 50 and 51
    // end at 67 and 66, and the band is 64 to 69. With a ramp along the bar the band reaches back
    // past the bar's start, to 2 when level and to 118 when upright, because moving the end is
    // expected to touch the whole filled part.
    bool Vertical, RampAlong;
    TRect64 Expected;
  } cases[] = {
      {"up by one", along, 50, 51, false, false, {51, 3, 56, 27}},
      {"down by one", along, 51, 50, false, false, {51, 3, 56, 27}},
      {"ramp along the bar", along, 50, 51, false, true, {2, 3, 56, 27}},
      {"from empty", along, 0, 10, false, false, {2, 3, 15, 27}},
      {"from a short part", along, 3, 10, false, false, {2, 3, 15, 27}},
      {"to full", along, 50, 194, false, false, {51, 3, 198, 27}},
      {"near full", along, 50, 191, false, false, {51, 3, 198, 27}},
      {"past an odd track's end", along, 50, 195, false, false, {51, 3, 199, 27}},
      {"unchanged", along, 50, 50, false, false, {}},
      {"vertical up by one", upward, 50, 51, true, false, {3, 64, 27, 69}},
      {"vertical to full", upward, 50, 114, true, false, {3, 2, 27, 69}},
      {"vertical ramp along", upward, 50, 51, true, true, {3, 64, 27, 118}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The order of before and after must not matter: 50 to 51 and 51 to 50 expect the same band.
    // Equal lengths expect an empty rectangle.
    EXPECT_EQ(BarEdgeBand(c.Track, c.Before, c.After, c.Vertical, c.RampAlong), c.Expected);
  }
}

// Every case uses a cell 20 wide and 12 high. The origin is the corner the text turns about, so at
// 90 degrees the cell rises from (10, 50) to y = 30 and is 12 wide, while at 180 degrees it lies
// left of and above the origin and reaches x = -10. Negative coordinates are kept, not clipped.
TEST(LineInkBox, TheCellTurnedWithTheCopiesTheLookDraws) {
  TTextLook plain;
  TTextLook shadow;
  shadow.Shadow = true;
  shadow.DepthX = 3;
  // The depths have opposite signs so that the shadow widens the box on the right and at the top.
  // With a reach of 1 the cell becomes {9, 4, 31, 18}, its shadow {12, 2, 34, 16}, and the box
  // round both {9, 2, 34, 18}.
  shadow.DepthY = -2;
  TTextLook halo;
  // The halo adds one pixel on all four sides, even with a reach of 0.
  halo.Halo = true;
  TTextLook disabled;
  disabled.Enabled = false;
  disabled.Shadow = true;  // the relief is drawn instead
  // The large depth shows up if the shadow is wrongly counted: the relief adds one pixel to the
  // right and below, giving 31 and 18, whereas a shadow of depth 9 would push the right edge to
  // 39.
  disabled.DepthX = 9;
  struct Case {
    const char* Name;
    TPoint64 Origin;
    TGXRotation Rotation;
    TTextLook Look;
    // The reach is a margin put round the cell on all sides, for ink that leaves it; 2 turns {10,
    // 5, 30, 17} into {8, 3, 32, 19}.
    I64 Reach;
    TRect64 Expected;
  } cases[] = {
      {"level", {10, 5}, GXR_0, plain, 0, {10, 5, 30, 17}},
      {"level with reach", {10, 5}, GXR_0, plain, 2, {8, 3, 32, 19}},
      {"upwards", {10, 50}, GXR_90, plain, 0, {10, 30, 22, 50}},
      {"upside down", {10, 50}, GXR_180, plain, 0, {-10, 38, 10, 50}},
      {"downwards", {10, 50}, GXR_270, plain, 0, {-2, 50, 10, 70}},
      {"shadow", {10, 5}, GXR_0, shadow, 1, {9, 2, 34, 18}},
      {"halo", {10, 5}, GXR_0, halo, 0, {9, 4, 31, 18}},
      {"disabled relief", {10, 5}, GXR_0, disabled, 0, {10, 5, 31, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LineInkBox(c.Origin, 20, 12, c.Rotation, c.Look, c.Reach), c.Expected);
  }
}

// A line counts when its text or its origin differs, or when it exists on one side only. The
// result is a single box, so an unchanged line lying between two changed ones is still covered by
// it.
TEST(ChangedLinesBox, OnlyLinesThatChangedOrMovedCount) {
  const TStrings before{"one", "two", "three"}, after{"ONE", "two", "three", "four"};
  const std::vector<I64> wb{10, 12, 20}, wa{14, 12, 20, 16};
  const std::vector<TPoint64> ob{{5, 0}, {5, 10}, {5, 20}}, oa{{5, 0}, {5, 10}, {7, 20}, {5, 30}};
  const TTextLook look;
  // Line 0 changed, line 1 stayed, line 2 moved, line 3 is new.
  EXPECT_EQ(ChangedLinesBox({before, wb, ob}, {after, wa, oa}, 8, GXR_0, look, 0),
            (TRect64{5, 0, 27, 38}));
  EXPECT_EQ(ChangedLinesBox({before, wb, ob}, {before, wb, ob}, 8, GXR_0, look, 0), TRect64{});
  // Only the first line changed: nothing below it.
  const TStrings first{"uno", "two", "three"};
  EXPECT_EQ(ChangedLinesBox({before, wb, ob}, {first, wb, ob}, 8, GXR_0, look, 1),
            (TRect64{4, -1, 16, 9}));
}

// The default outline takes one pixel on each side and the default bevel none; hiding the outline
// gives its pixel back.
TEST(LabelContent, EachRingThatDrawsTakesItsWidth) {
  TGXOutline outline;
  TGXBorderBevel bevel;
  EXPECT_EQ(LabelContent({0, 0, 120, 40}, outline, bevel), (TRect{1, 1, 119, 39}));
  outline.SetVisible(false);
  EXPECT_EQ(LabelContent({0, 0, 120, 40}, outline, bevel), (TRect{0, 0, 120, 40}));
  outline.SetVisible(true);
  outline.SetWidth(2);
  bevel.SetOuter(bvLowered);
  bevel.SetInner(bvRaised);
  bevel.SetWidth(3);
  bevel.SetBorderWidth(4);
  // The widths add up from the outside in: outline 2, outer bevel 3, inner bevel 3 and border 4
  // make 12 on each side. Without the border 8 remain, which is what the negative border width
  // below must give; adding it as it stands would give 3.
  EXPECT_EQ(LabelContent({0, 0, 120, 40}, outline, bevel), (TRect{12, 12, 108, 28}));
  bevel.SetBorderWidth(-5);  // draws nothing and takes nothing
  EXPECT_EQ(LabelContent({0, 0, 120, 40}, outline, bevel), (TRect{8, 8, 112, 32}));
}

namespace {

// One value change on a bar. The setup runs on a bar that already has its size and direction,
// before any value is set.
struct TBarCase {
  const char* Name;
  std::function<void(TGXGraphicBar&)> Setup;
  int From, To;
  // The new value's text painted once before: its width is known when the
  // change asks.
  bool Shaped = false;
  // The part asked for is at most this share of the whole control.
  double Share = 1.0;
};

// Each case and ratio gets a new bar, so no look or painted text is carried over on the control
// itself. The check is two-sided: the helper compares the asked part with a whole paint, and the
// area limit keeps a change from passing by asking for everything.
void CheckBarCases(const std::vector<TBarCase>& cases, bool vertical) {
  for (const TBarCase& c : cases) {
    for (const double ratio : kRatios) {
      SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(ratio));
      TGXGraphicBar bar;
      if (vertical) {
        bar.SetVertical(true);
        bar.resize(36, 140);
      } else {
        bar.resize(200, 30);
      }
      c.Setup(bar);
      if (c.Shaped) {
        // The target value is painted first, then the bar goes back to the starting value. The
        // order matters: the change under test must begin at From while the text for To has
        // already been shaped.
        bar.SetValue(c.To);
        WholeAtRatio(bar, ratio);
      }
      bar.SetValue(c.From);
      const QRegion asked = ExpectRepaintOfChange(
          bar, [&] { bar.SetValue(c.To); }, ratio, c.Name);
      EXPECT_FALSE(asked.isEmpty());
      // The limit is taken from the logical size, so it is the same at all ratios: a share of 0.1
      // on the 200 by 30 bar allows 600 square pixels. The default share of 1.0 allows the whole
      // control and so only rules out more than that.
      EXPECT_LE(AreaOf(asked), c.Share * bar.width() * bar.height());
    }
  }
}

// Without a text the moved end is the only thing to repaint, which is what lets these cases set a
// limit as tight as a tenth.
const auto kNoText = [](TGXGraphicBar& b) { b.SetView(GXBS_NONE); };
const auto kText = [](TGXGraphicBar&) {};

}  // namespace

// Tight limits go to the cases without text. A text not shaped beforehand gets no limit below the
// whole control, since its new width is not known when the change asks.
TEST(GraphicBarRepaint, AValueChangeRepaintsTheMovedEndAndTheText) {
  const auto docked = [](TGXGraphicBar& b) { b.SetDockText(true); };
  const auto rounded = [](TGXGraphicBar& b) {
    b.SetStyleMaker(true);
    b.SetView(GXBS_NONE);
  };
  const auto rampAlong = [](TGXGraphicBar& b) {
    b.Bar()->SetStartColor(clRed);
    b.Bar()->SetEndColor(clBlue);
  };
  const auto rampAcross = [](TGXGraphicBar& b) {
    b.SetView(GXBS_NONE);
    b.Bar()->SetStartColor(clRed);
    b.Bar()->SetEndColor(clBlue);
    // The ramp's direction is set apart from the bar's. A vertical ramp runs across this level
    // bar, so the filled part keeps its colours and a tenth is enough; on the upright bar of the
    // next test the same setting runs along it and the limit rises to 0.7.
    b.Bar()->SetVertical(true);
  };
  const auto noRing = [](TGXGraphicBar& b) {
    b.SetBarOutlineEnabled(false);
    b.SetView(GXBS_NONE);
  };
  const auto framed = [](TGXGraphicBar& b) {
    b.Bevel()->SetOuter(bvRaised);
    b.Bevel()->SetBorderWidth(2);
    b.SetMargin(0);
  };
  const auto shadowed = [](TGXGraphicBar& b) {
    b.Shadow()->SetVisible(true);
    b.Shadow()->SetDepthX(2);
    b.Shadow()->SetDepthY(2);
    // Shadow and halo both draw beyond the glyphs, so the old and new text boxes have to be grown
    // by both.
    b.Style()->SetOutline(true);
  };
  // The caption stays the same at every value, so this case cannot rely on a change of wording to
  // get the docked text repainted.
  const auto user = [](TGXGraphicBar& b) {
    b.SetView(GXBS_USER);
    b.SetCaption("fixed");
    b.SetDockText(true);
  };
  CheckBarCases(
      {
          {"up by one without text", kNoText, 50, 51, false, 0.1},
          {"down by one without text", kNoText, 50, 49, false, 0.1},
          {"to the maximum without text", kNoText, 50, 100, false, 0.7},
          {"to nothing without text", kNoText, 50, 0, false, 0.7},
          {"from nothing without text", kNoText, 0, 1, false, 0.1},
          {"from full without text", kNoText, 100, 99, false, 0.1},
          {"up by one with text", kText, 50, 51},
          {"up by one with a shaped text", kText, 50, 51, true, 0.7},
          {"down by one with a shaped text", kText, 50, 49, true, 0.7},
          {"to the maximum with text", kText, 50, 100},
          {"to nothing with a shaped text", kText, 50, 0, true},
          {"docked text", docked, 50, 51},
          {"docked text crossing the end", docked, 10, 90, true},
          {"docked text at the start", docked, 0, 1, true},
          {"rounded look", rounded, 50, 51, false, 0.1},
          {"rounded look from a short bar", rounded, 1, 2, false, 0.1},
          {"rounded look to full", rounded, 98, 100, false, 0.1},
          {"ramp along the bar", rampAlong, 50, 51},
          {"ramp across the bar", rampAcross, 50, 51, false, 0.1},
          {"no ring round the bar", noRing, 50, 51, false, 0.1},
          {"frame band", framed, 30, 31, true},
          {"shadow and halo", shadowed, 50, 51, true},
          {"user text docked", user, 50, 51, true},
      },
      false);
}

TEST(GraphicBarRepaint, AVerticalBarRepaintsItsMovedEnd) {
  const auto rampAlong = [](TGXGraphicBar& b) {
    b.SetView(GXBS_NONE);
    b.Bar()->SetStartColor(clRed);
    b.Bar()->SetEndColor(clBlue);
    b.Bar()->SetVertical(true);
  };
  const auto turned = [](TGXGraphicBar& b) {
    b.SetView(GXBS_VALUE);
    b.Style()->SetRotation(GXR_90);
    b.SetDockText(true);
  };
  CheckBarCases(
      {
          {"up by one without text", kNoText, 50, 51, false, 0.1},
          {"down by one without text", kNoText, 50, 49, false, 0.1},
          {"to the maximum without text", kNoText, 50, 100, false, 0.7},
          {"to nothing without text", kNoText, 50, 0, false, 0.7},
          {"up by one with text", kText, 50, 51},
          {"up by one with a shaped text", kText, 50, 51, true},
          {"ramp along the bar", rampAlong, 50, 51, false, 0.7},
          {"turned docked text", turned, 20, 70, true},
      },
      true);
}

TEST(GraphicBarRepaint, TheSameValueAsksForNothingAndALookChangeForTheWhole) {
  TGXGraphicBar bar;
  bar.resize(200, 30);
  bar.SetValue(40);
  // Recording starts after the first value is set, so that only the requests made from here on are
  // judged.
  RecordInvalidated(bar);
  bar.SetValue(40);
  EXPECT_TRUE(Invalidated(bar).isEmpty());
  bar.SetCaption("not shown by this view");
  // Both answers are accepted for a caption that is not shown: asking for nothing, or for the
  // whole. Only a partial request fails.
  EXPECT_TRUE(Invalidated(bar).isEmpty() || Invalidated(bar) == QRegion(bar.rect()));
  // The changes pile up on one bar, so each entry must differ from the state the earlier ones
  // left. An entry that sets what is already there could ask for nothing and fail.
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { bar.SetColor(clRed); },
           [&] { bar.Bar()->SetStartColor(clGreen); },
           [&] { bar.Style()->SetAlignment(taLeftJustify); },
           [&] { bar.SetMaximum(300); },
           [&] { bar.SetDockText(true); },
       }) {
    RecordInvalidated(bar);
    change();
    EXPECT_EQ(Invalidated(bar), QRegion(bar.rect()));
  }
}

namespace {

struct TLabelCase {
  const char* Name;
  // May be empty for a case that needs no setup; calling an empty std::function throws, so the
  // test looks before it calls.
  std::function<void(TGXLabel&)> Setup;
  std::string From, To;
  // The new caption painted once before: its width is known when the
  // change asks.
  bool Shaped = false;
};

}  // namespace

// The aligned cases multiply out to 3 alignments, 3 layouts, shaped or not, and one growing and
// one shrinking caption: 36 in all. The special looks add 13 twice over, and each of these 62 runs
// at three ratios. Growing and shrinking differ because a shorter caption must also have the rest
// of the old one erased.
TEST(LabelRepaint, ACaptionChangeRepaintsTheOldAndNewText) {
  std::vector<TLabelCase> cases;
  const TAlignment alignments[] = {taLeftJustify, taCenter, taRightJustify};
  const TTextLayout layouts[] = {tlTop, tlCenter, tlBottom};
  for (const TAlignment a : alignments)
    for (const TTextLayout l : layouts)
      for (const bool shaped : {false, true})
        for (const auto& [from, to] :
             {std::pair{"Caption", "A longer caption"}, std::pair{"A longer caption", "Short"}}) {
          cases.push_back({"aligned",
                           [a, l](TGXLabel& label) {
                             // The alignment decides which edges move: left-aligned text changes
                             // at its right end, centred text at both ends, right-aligned text at
                             // its left.
                             label.Style()->SetAlignment(a);
                             label.Style()->SetLayOut(l);
                           },
                           from, to, shaped});
        }
  const auto shadow = [](TGXLabel& l) {
    l.Shadow()->SetVisible(true);
    l.Shadow()->SetDepthX(3);
    l.Shadow()->SetDepthY(-2);
  };
  const auto halo = [](TGXLabel& l) {
    l.Style()->SetOutline(true);
    l.Style()->SetColor(clRed);
    l.Font()->SetColor(clYellow);
  };
  const auto transparent = [](TGXLabel& l) { l.SetTransparent(true); };
  const auto gradient = [](TGXLabel& l) {
    l.Color()->SetStartColor(clWhite);
    l.Color()->SetEndColor(clNavy);
    l.Bevel()->SetOuter(bvRaised);
  };
  const auto turned = [](TGXLabel& l) { l.Style()->SetRotation(GXR_90); };
  const auto upsideDown = [](TGXLabel& l) {
    l.Style()->SetRotation(GXR_180);
    l.Style()->SetAlignment(taRightJustify);
  };
  const auto lines = [](TGXLabel& l) { l.Text()->SetStrings({"first", "second line", "third"}); };
  // This case and the next use the same picture and differ only in its placement, which is set
  // here and left at the default there. The picture's sides differ, 6 by 5, so mixing up width and
  // height would show.
  const auto docked = [](TGXLabel& l) {
    l.Image()->OffImage()->SetImage(Solid(6, 5, qRgb(0, 200, 0)));
    l.Image()->SetAlignment(taLeftJustify);
    l.Image()->SetLayOut(tlCenter);
  };
  const auto apart = [](TGXLabel& l) {
    l.Image()->OffImage()->SetImage(Solid(6, 5, qRgb(0, 200, 0)));
  };
  const auto disabled = [](TGXLabel& l) { l.SetEnabled(false); };
  const auto bold = [](TGXLabel& l) {
    // Bold italic glyphs lean out of their advance width, and the new caption ends in letters with
    // descenders, so a box taken from plain widths alone could cut ink off.
    l.Font()->SetStyle(TFontStyles(fsBold) | fsItalic);
    l.Font()->SetHeight(-17);
  };
  for (const bool shaped : {false, true}) {
    cases.push_back({"shadow", shadow, "Shadowed", "Shadowed more", shaped});
    cases.push_back({"halo", halo, "Halo", "Halo wider", shaped});
    cases.push_back({"transparent", transparent, "Clear", "Clear longer", shaped});
    cases.push_back({"gradient and bevel", gradient, "Opaque text", "Op", shaped});
    cases.push_back({"turned", turned, "Up", "Upwards", shaped});
    cases.push_back({"upside down", upsideDown, "Down", "Downside", shaped});
    cases.push_back({"lines", lines, "first", "a much wider first line", shaped});
    cases.push_back({"docked image", docked, "Imaged", "Imaged and wider", shaped});
    cases.push_back({"image apart", apart, "Apart", "Apart and wider", shaped});
    cases.push_back({"disabled", disabled, "Grey", "Greyer", shaped});
    cases.push_back({"bold italic", bold, "Tall", "Taller wjg", shaped});
    cases.push_back({"emptied", {}, "Gone", "", shaped});
    cases.push_back({"from nothing", {}, "", "Here", shaped});
  }
  for (const TLabelCase& c : cases) {
    for (const double ratio : kRatios) {
      SCOPED_TRACE(std::string(c.Name) + " " + c.From + " -> " + c.To +
                   (c.Shaped ? " shaped" : "") + " at " + std::to_string(ratio));
      TGXLabel label;
      label.resize(150, 44);
      if (c.Setup) c.Setup(label);
      if (c.Shaped) {
        label.SetCaption(c.To);
        WholeAtRatio(label, ratio);
      }
      // Set after the priming paint, so the change starts from the old caption with the new one's
      // width already known.
      label.SetCaption(c.From);
      const QRegion asked = ExpectRepaintOfChange(
          label, [&] { label.SetCaption(c.To); }, ratio, c.Name);
      EXPECT_FALSE(asked.isEmpty());
      // A known width asks for the text's boxes only.
      if (c.Shaped && std::string(c.Name) != "lines") {
        // This is a limit of 80 percent in whole numbers: on the 150 by 44 label the area must
        // stay below 5280 of 6600. The case with several lines is excused from the limit only; its
        // repaint is still compared with a whole paint.
        EXPECT_LT(AreaOf(asked) * 10, 8LL * label.width() * label.height());
      }
    }
  }
}

TEST(LabelRepaint, TheSameCaptionAsksForNothingAndALookChangeForTheWhole) {
  TGXLabel label;
  label.resize(150, 44);
  label.SetCaption("Same");
  RecordInvalidated(label);
  label.SetCaption("Same");
  EXPECT_TRUE(Invalidated(label).isEmpty());
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { label.Font()->SetColor(clRed); },
           [&] { label.Color()->SetSolidColor(clWhite); },
           [&] { label.Style()->SetAlignment(taLeftJustify); },
           [&] { label.Outline()->SetWidth(2); },
           [&] { label.Shadow()->SetVisible(true); },
       }) {
    RecordInvalidated(label);
    change();
    // Comparing with the exact rectangle, not just with a non-empty region, makes sure a change of
    // look never takes the partial path meant for captions.
    EXPECT_EQ(Invalidated(label), QRegion(label.rect()));
  }
}

// The query may answer only from what earlier measuring has taught. When it cannot, it returns no
// value, and a caller has to treat that as unknown and not as zero.
TEST(WidthIfKnown, ANewReadingIsSizedFromItsCharactersWithoutShaping) {
  for (const char* name : {"DejaVu Sans", "Liberation Sans", "DejaVu Serif"}) {
    SCOPED_TRACE(name);
    // The shaped texts are shared by all canvases, so without clearing them an earlier test could
    // already have taught what the first query expects to be unknown.
    TShapedTexts::Shared().Clear();
    TCanvas canvas;
    canvas.Font.SetName(name);
    canvas.Font.SetHeight(-13);
    // Nothing is known of a fresh font's characters yet.
    EXPECT_EQ(WidthIfKnown(canvas, "12345"), std::nullopt);
    // These two strings are the whole stock of knowledge the cases start from. It goes beyond the
    // characters in them: "98765" counts as known although 9, 8, 7 and 6 were never measured.
    // Letters are not filled in like that, so "Cab" is known from "ABCabc" while "new text" is
    // not.
    canvas.TextWidth("50/100 (50.00%)");
    canvas.TextWidth("ABCabc");
    struct Case {
      const char* Text;
      bool Known;
    } cases[] = {
        {"50/500 (50.50%)", true},
        {"98765", true},
        {"0.5%", true},
        {"Cab", true},
        // A run of characters no shaping has proven yet.
        {"51/100 (51.00%)", false},
        {"new text", false},
        {"\xC3\xA9t\xC3\xA9", false},
        {"", false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Text);
      // Both counters are read before the query and compared straight after it, ahead of the real
      // measuring further down, which may shape and would spoil the comparison.
      const std::uint64_t shapings = TCanvasPrivate::ShapingCount();
      const std::uint64_t proofs = TTextComposer::ProofShapings();
      const std::optional<I64> width = WidthIfKnown(canvas, c.Text);
      EXPECT_EQ(TCanvasPrivate::ShapingCount(), shapings) << "the query shapes nothing";
      EXPECT_EQ(TTextComposer::ProofShapings(), proofs) << "nor learns";
      EXPECT_EQ(width.has_value(), c.Known);
      if (width) {
        // A known width must equal the measured one exactly, since too small a value would leave
        // old ink on the screen. This call can also teach the canvas more, so the order of the
        // cases matters: a row moved further down may meet a canvas that knows more.
        EXPECT_EQ(*width, canvas.TextWidth(c.Text));
      }
    }
  }
}

TEST(Repaint, ANewReadingAsksForTheOldAndNewTextOnly) {
  // Neighbouring entries form the changes, four in all: two between readings of six digits, one
  // shrinking to a single digit and one growing to seven.
  const char* readings[] = {"123457", "131376", "139295", "7", "1000000"};
  for (const double ratio : kRatios) {
    SCOPED_TRACE(ratio);
    TGXLabel label;
    label.resize(100, 28);
    TGXGraphicBar bar;
    bar.resize(200, 28);
    // A dashboard's bar has shown every value before: the runs of its
    // readings are proven, and the canvas holds only the last few.
    for (int v = 0; v <= 100; ++v) {
      bar.SetValue(v);
      // The warm-up paints at ratio 1.0 only, whatever ratio is tested, so what it teaches has to
      // serve the other ratios too.
      WholeAtRatio(bar, 1.0);
    }
    for (std::size_t i = 0; i + 1 < std::size(readings); ++i) {
      SCOPED_TRACE(readings[i + 1]);
      label.SetCaption(readings[i]);
      bar.SetValue(static_cast<int>(10 + 7 * i));
      std::uint64_t shapings = 0;
      const auto counted = [&](const std::function<void()>& change) {
        // The wrapper keeps its own copy of the change, because the parameter is gone once the
        // wrapper has been returned. Only the shapings made inside the change are added, so those
        // of the paints around it do not count.
        return [&shapings, change] {
          const std::uint64_t before = TCanvasPrivate::ShapingCount();
          change();
          shapings += TCanvasPrivate::ShapingCount() - before;
        };
      };
      const QRegion text = ExpectRepaintOfChange(
          label, counted([&] { label.SetCaption(readings[i + 1]); }), ratio, "label");
      EXPECT_LT(AreaOf(text) * 10, 8LL * label.width() * label.height());
      const QRegion value = ExpectRepaintOfChange(
          bar, counted([&] { bar.SetValue(static_cast<int>(11 + 7 * i)); }), ratio, "bar");
      EXPECT_LT(AreaOf(value) * 10, 8LL * bar.width() * bar.height());
      // The sum covers the label's change and the bar's, and starts at zero for each reading.
      EXPECT_EQ(shapings, 0u) << "the paint shapes the new text, not the change";
    }
  }
}

// The widest state lies in the middle: the label goes from 1000 over 2000000 to 20, and the bar
// from 20 over 90 to 55. A grab paints that middle state into a picture while the control itself
// still waits for its repaint, so the later request must not take the grabbed state for what is on
// the screen. No area limit is set here.
TEST(Repaint, SeveralChangesBeforeAPaintAskForAllTheyTouch) {
  struct Case {
    const char* Name;
    bool GrabBetween;  // a picture of the control is taken between the changes
    bool Docked;
  } cases[] = {
      {"two changes", false, false},
      {"a grab between", true, false},
      {"docked, a grab between", true, true},
  };
  for (const Case& c : cases) {
    for (const double ratio : kRatios) {
      SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(ratio));
      TGXLabel label;
      label.resize(100, 28);
      label.SetCaption("1000");
      TGXGraphicBar bar;
      bar.resize(200, 28);
      bar.SetDockText(c.Docked);
      bar.SetValue(20);
      // The readings' characters and runs are known, as on a dashboard.
      for (int v : {20, 55, 90}) {
        bar.SetValue(v);
        WholeAtRatio(bar, ratio);
      }
      for (const char* s : {"1000", "20", "2000000"}) {
        label.SetCaption(s);
        WholeAtRatio(label, ratio);
      }
      // Back to the starting values after the warm-up, which left the label at 2000000 and the bar
      // at 90.
      label.SetCaption("1000");
      bar.SetValue(20);
      const auto between = [&](TControl& control) {
        if (c.GrabBetween) WholeAtRatio(control, ratio);
      };
      ExpectRepaintOfChange(
          label,
          [&] {
            label.SetCaption("2000000");
            between(label);
            label.SetCaption("20");
          },
          ratio, "label");
      ExpectRepaintOfChange(
          bar,
          [&] {
            bar.SetValue(90);
            between(bar);
            bar.SetValue(55);
          },
          ratio, "bar");
    }
  }
}
