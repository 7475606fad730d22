// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "controls/GXCustom.h"

#include <gtest/gtest.h>
#include <QMetaProperty>

#include <functional>
#include <memory>

using namespace gx;

namespace {

// Checks how the style objects store property values and report changes through OnStyleChange. A
// table of rules drives one generic test through Qt's property system, while the other tests call
// the typed setters for what a row can't express: asymmetric conditions, nested margins and
// bitmaps, Assign, dot geometry and declaration order. A recorder counts the reports and keeps the
// last sender. It is attached after any setup whose own reports must not count, or its count is
// reset to zero before the step under test.
struct Reports {
  explicit Reports(TGXStyleNotifier& n) {
    // The handler captures this recorder's address, so a Reports must stay where it was built and
    // outlive the last change made to the object.
    n.OnStyleChange = [this](TObject* s) {
      ++Count;
      Sender = s;
    };
  }
  int Count = 0;
  TObject* Sender = nullptr;
};

// The cast result is dereferenced at once, so each class in the table must be a TGXStyleNotifier
// as well as a QObject.
TGXStyleNotifier& Notifier(QObject* o) { return *dynamic_cast<TGXStyleNotifier*>(o); }

using Setup = std::function<void(QObject*)>;
// The lambda keeps the prop pointer, not a copy of its text, so pass a string literal or something
// that lives as long as the Setup.
Setup Set(const char* prop, QVariant v) {
  return [=](QObject* o) { o->setProperty(prop, v); };
}

// One row per published plain property: its default, a new accepted value,
// values outside the accepted range, and how to make its "reported when"
// condition hold (show) or fail (hide).
struct Rule {
  const char* Class;
  // Called up to three times per row, since each phase of the test needs an untouched object; the
  // caller owns the result.
  std::function<QObject*()> Make;
  const char* Prop;
  QVariant Default;
  QVariant Value;
  // Each of these must leave the property at Default without a report.
  std::vector<QVariant> Refused;
  Setup Show;
  // With Show set and Hide empty, a new object must already fail the condition. With Hide set and
  // Show empty, a new object must meet it. With both empty, the check for unreported changes is
  // skipped.
  Setup Hide;
};

template <class T>
std::function<QObject*()> New() {
  return [] { return new T(); };
}

// These overloads keep the enum's own type in the variant instead of leaving it to an implicit
// conversion.
QVariant V(TBevelCut v) { return QVariant::fromValue(v); }
QVariant V(TTextLayout v) { return QVariant::fromValue(v); }
QVariant V(TAlignment v) { return QVariant::fromValue(v); }
QVariant V(TGXRotation v) { return QVariant::fromValue(v); }

// The list is built on the first call and shared afterwards. For example, BorderColor has only a
// Show that sets BorderWidth to 2, so an untouched bevel with width 0 serves as the failing case.
// OnIndex needs both Visible and Value, so its Hide still sets Visible and leaves Value false;
// OffIndex is the mirror image.
const std::vector<Rule>& Rules() {
  static const std::vector<Rule> rules = {
      {"TGXOutline", New<TGXOutline>(), "Color", clBlack, clRed, {}, {}, Set("Visible", false)},
      {"TGXOutline", New<TGXOutline>(), "Width", 1, 3, {0, -5}, {}, Set("Visible", false)},
      {"TGXOutline", New<TGXOutline>(), "Visible", true, false, {}, {}, {}},
      {"TGXBevel", New<TGXBevel>(), "Width", 1, 4, {0, -1}, {}, {}},
      {"TGXBevel", New<TGXBevel>(), "Inner", V(bvNone), V(bvRaised), {}, {}, {}},
      {"TGXBevel", New<TGXBevel>(), "Outer", V(bvNone), V(bvLowered), {}, {}, {}},
      {"TGXBorderBevel",
       New<TGXBorderBevel>(),
       "BorderColor",
       clBtnFace,
       clRed,
       {},
       Set("BorderWidth", 2),
       {}},
      {"TGXBorderBevel", New<TGXBorderBevel>(), "BorderWidth", 0, -3, {}, {}, {}},
      {"TGXGradient", New<TGXGradient>(), "EndColor", clBtnFace, clWhite, {}, {}, {}},
      {"TGXGradient", New<TGXGradient>(), "Vertical", false, true, {}, {}, {}},
      {"TGXGradient", New<TGXGradient>(), "StartColor", clBtnFace, clSilver, {}, {}, {}},
      {"TGXMargin", New<TGXMargin>(), "Top", 0, 5, {}, {}, {}},
      {"TGXMargin", New<TGXMargin>(), "Left", 0, -2, {}, {}, {}},
      {"TGXMargin", New<TGXMargin>(), "Right", 0, 7, {}, {}, {}},
      {"TGXMargin", New<TGXMargin>(), "Bottom", 0, 1, {}, {}, {}},
      {"TGXShadow", New<TGXShadow>(), "Color", clWhite, clGray, {}, Set("Visible", true), {}},
      {"TGXShadow", New<TGXShadow>(), "DepthX", 1, 3, {}, Set("Visible", true), {}},
      {"TGXShadow", New<TGXShadow>(), "DepthY", 1, -2, {}, Set("Visible", true), {}},
      {"TGXShadow", New<TGXShadow>(), "Visible", false, true, {}, {}, {}},
      {"TGXStyleBasic", New<TGXStyleBasic>(), "LayOut", V(tlCenter), V(tlBottom), {}, {}, {}},
      {"TGXStyleBasic",
       New<TGXStyleBasic>(),
       "Alignment",
       V(taCenter),
       V(taRightJustify),
       {},
       {},
       {}},
      {"TGXStyleCustom", New<TGXStyleCustom>(), "Color", clBlack, 33023, {}, {}, {}},
      {"TGXStyleCustom", New<TGXStyleCustom>(), "Outline", false, true, {}, {}, {}},
      {"TGXStyle", New<TGXStyle>(), "LineFeed", 4, 0, {}, {}, {}},
      {"TGXStyle", New<TGXStyle>(), "Rotation", V(GXR_0), V(GXR_270), {}, {}, {}},
      {"TGXImage", New<TGXImage>(), "Dock", true, false, {}, Set("Visible", true), {}},
      {"TGXImage", New<TGXImage>(), "Value", false, true, {}, Set("Visible", true), {}},
      {"TGXImage", New<TGXImage>(), "Visible", false, true, {}, {}, {}},
      {"TGXImage", New<TGXImage>(), "LayOut", V(tlCenter), V(tlTop), {}, Set("Visible", true), {}},
      {"TGXImage",
       New<TGXImage>(),
       "Alignment",
       V(taLeftJustify),
       V(taCenter),
       {},
       Set("Visible", true),
       {}},
      {"TGXImage",
       New<TGXImage>(),
       "OnIndex",
       -1,
       0,
       {-2, -100},
       [](QObject* o) { o->setProperty("Visible", true), o->setProperty("Value", true); },
       [](QObject* o) { o->setProperty("Visible", true); }},
      {"TGXImage",
       New<TGXImage>(),
       "OffIndex",
       -1,
       1,
       {-2},
       Set("Visible", true),
       [](QObject* o) { o->setProperty("Visible", true), o->setProperty("Value", true); }},
      {"TGXImageEx", New<TGXImageEx>(), "ClickLink", false, true, {}, {}, {}},
      {"TGXDot", New<TGXDot>(), "Color", clLime, clBlue, {}, {}, {}},
      {"TGXDot",
       New<TGXDot>(),
       "DigitChar",
       QVariant::fromValue(' '),
       QVariant::fromValue('0'),
       {},
       {},
       {}},
      {"TGXDot", New<TGXDot>(), "FontSize", 1, 3, {0, -1}, {}, {}},
      {"TGXDot", New<TGXDot>(), "FontSpace", 1, 0, {-1}, {}, {}},
      {"TGXDot", New<TGXDot>(), "DigitCount", 0, 10, {-1}, {}, {}},
      {"TGXDot", New<TGXDot>(), "PixelSpace", 1, 0, {-1}, {}, {}},
      {"TGXDot", New<TGXDot>(), "BackGroundColor", clGreen, 8454143, {}, {}, {}},
  };
  return rules;
}

}  // namespace

TEST(StyleObjects, EveryPropertyFollowsTheChangeRule) {
  for (const Rule& r : Rules()) {
    SCOPED_TRACE(std::string(r.Class) + "." + r.Prop);
    // Reads the default from an object that no setup has touched.
    std::unique_ptr<QObject> fresh(r.Make());
    EXPECT_EQ(ClassNameOf(fresh.get()), r.Class);
    EXPECT_EQ(fresh->property(r.Prop), r.Default) << "default";

    // Equal and refused values: nothing stored, nothing reported.
    std::unique_ptr<QObject> o(r.Make());
    // Show runs before the recorder is attached, because changing Visible, for instance, is
    // reported itself.
    if (r.Show) r.Show(o.get());
    Reports rep(Notifier(o.get()));
    // The property still holds its default, so this is the equal-value case.
    o->setProperty(r.Prop, r.Default);
    for (const QVariant& bad : r.Refused) o->setProperty(r.Prop, bad);
    EXPECT_EQ(rep.Count, 0);
    EXPECT_EQ(o->property(r.Prop), r.Default);

    // An accepted value is stored and reported once, with the object as sender.
    o->setProperty(r.Prop, r.Value);
    EXPECT_EQ(o->property(r.Prop), r.Value);
    // The count was still 0 before this one accepted change, so 1 means neither a missing nor a
    // doubled report.
    EXPECT_EQ(rep.Count, 1);
    EXPECT_EQ(rep.Sender, o.get());

    // Where the condition fails the value is stored but not reported.
    if (r.Hide || r.Show) {
      // A new object is needed: o already holds Value, so setting it again would be silent
      // whatever the condition.
      std::unique_ptr<QObject> h(r.Make());
      if (r.Hide) r.Hide(h.get());
      Reports hidden(Notifier(h.get()));
      h->setProperty(r.Prop, r.Value);
      EXPECT_EQ(h->property(r.Prop), r.Value);
      EXPECT_EQ(hidden.Count, 0) << "reported while its condition fails";
    }
  }
}

TEST(StyleObjects, ConditionsThatAreNotSymmetric) {
  TGXOutline outline;
  Reports o(outline);
  // Hiding is itself reported, although the outline is invisible afterwards; the colour set next
  // is stored silently.
  outline.SetVisible(false);
  outline.SetColor(clRed);
  EXPECT_EQ(o.Count, 1);  // only Visible
  outline.SetVisible(true);
  EXPECT_EQ(o.Count, 2);

  TGXBorderBevel bevel;
  Reports b(bevel);
  // A width of -3 is accepted and reported as a change from 0, yet it does not make BorderColor
  // reportable.
  bevel.SetBorderWidth(-3);
  EXPECT_EQ(b.Count, 1);
  bevel.SetBorderColor(clRed);  // BorderWidth is not positive
  EXPECT_EQ(b.Count, 1);

  TGXImageEx image;
  Reports i(image);
  image.SetClickLink(true);
  image.SetClickLink(false);
  EXPECT_FALSE(image.ClickLink());
  // Two changes but one report: turning ClickLink on is reported, turning it off is only stored.
  EXPECT_EQ(i.Count, 1);
}

TEST(StyleObjects, SetSolidColorSetsBothAndReportsOnce) {
  TGXGradient g;
  Reports r(g);
  g.SetStartColor(clBlack);
  g.SetEndColor(clBlack);
  // Drops the reports from preparing the gradient, so only SetSolidColor is counted.
  r.Count = 0;
  g.SetSolidColor(clBlack);
  // Both colours are black already, so nothing changes and nothing is reported.
  EXPECT_EQ(r.Count, 0);
  g.SetEndColor(clWhite);
  r.Count = 0;
  g.SetSolidColor(clBlack);
  EXPECT_EQ(r.Count, 1);
  EXPECT_EQ(g.StartColor(), clBlack);
  EXPECT_EQ(g.EndColor(), clBlack);
}

TEST(StyleObjects, MarginChangesReachTheOwnerWithTheMarginAsSender) {
  TGXStyleBasic style;
  Reports s(style);
  // Must be asked before the first call to Margin(), which creates the margin on demand.
  EXPECT_FALSE(style.HasMargin());
  TGXMargin* m = style.Margin();
  EXPECT_EQ(style.Margin(), m);  // created once
  m->SetTop(5);
  EXPECT_EQ(s.Count, 1);
  EXPECT_EQ(s.Sender, m);

  TGXImage image;
  Reports i(image);
  image.Margin()->SetLeft(10);
  EXPECT_EQ(i.Count, 0);  // not visible
  image.SetVisible(true);
  image.Margin()->SetLeft(11);
  // One report comes from SetVisible and one from SetLeft(11); the earlier SetLeft(10) added none.
  EXPECT_EQ(i.Count, 2);
  EXPECT_EQ(i.Sender, image.Margin());

  // The setter copies, relinks, and reports with the owner as sender.
  TGXMargin given;
  given.SetBottom(9);
  style.SetMargin(&given);
  EXPECT_EQ(style.Margin()->Bottom(), 9);
  EXPECT_NE(style.Margin(), &given);
  EXPECT_EQ(s.Sender, &style);
  // Changing the source afterwards must not reach the style, which holds its own margin with
  // Bottom still 9.
  given.SetBottom(1);
  EXPECT_EQ(style.Margin()->Bottom(), 9);
}

TEST(StyleObjects, ImageBitmapsReportOnlyWhenOnShow) {
  TGXImage image;
  Reports r(image);
  TBitmap* on = image.OnImage();
  EXPECT_TRUE(on->Transparent());
  on->SetSize(4, 4);
  // The image is neither visible nor switched to Value true, so resizing its on bitmap is silent.
  EXPECT_EQ(r.Count, 0);
  image.SetVisible(true);
  image.SetValue(true);
  r.Count = 0;
  on->SetSize(5, 5);
  EXPECT_EQ(r.Count, 1);
  // A change made inside a bitmap names the bitmap as sender, whereas replacing it through
  // SetOnImage below names the image.
  EXPECT_EQ(r.Sender, on);
  image.OffImage()->SetSize(2, 2);  // the off image is not on show
  EXPECT_EQ(r.Count, 1);

  TBitmap given;
  given.SetSize(3, 3);
  image.SetOffImage(&given);
  EXPECT_EQ(r.Count, 1);
  EXPECT_EQ(image.OffImage()->Width(), 3);
  // The copy takes the size of the given bitmap, but the held bitmap must still be transparent.
  EXPECT_TRUE(image.OffImage()->Transparent());
  image.SetOnImage(&given);
  EXPECT_EQ(r.Count, 2);
  EXPECT_EQ(r.Sender, &image);
}

TEST(StyleObjects, AssignCopiesValuesAndNestedObjectsButNotTheLink) {
  TGXStyle src;
  src.SetColor(clRed);
  src.SetLineFeed(9);
  src.SetRotation(GXR_90);
  src.SetAlignment(taLeftJustify);
  src.Margin()->SetRight(4);
  TGXStyle dst;
  Reports r(dst);
  dst.Assign(&src);
  // Assign itself is silent, even though it changes several properties.
  EXPECT_EQ(r.Count, 0);
  EXPECT_EQ(dst.Color(), clRed);
  EXPECT_EQ(dst.LineFeed(), 9);
  EXPECT_EQ(dst.Rotation(), GXR_90);
  EXPECT_EQ(dst.Alignment(), taLeftJustify);
  EXPECT_EQ(dst.Margin()->Right(), 4);
  EXPECT_NE(dst.Margin(), src.Margin());
  dst.Margin()->SetRight(5);  // the copied margin reports through dst
  // This also shows that dst kept its own handler: src has none, so copying the link would have
  // left the count at 0.
  EXPECT_EQ(r.Count, 1);

  TGXImageEx isrc;
  isrc.SetClickLink(true);
  isrc.SetOffIndex(3);
  isrc.OnImage()->SetSize(2, 3);
  TGXImageEx idst;
  idst.Assign(&isrc);
  EXPECT_TRUE(idst.ClickLink());
  EXPECT_EQ(idst.OffIndex(), 3);
  EXPECT_EQ(idst.OnImage()->Height(), 3);
  EXPECT_TRUE(idst.OnImage()->Transparent());

  TGXBorderBevel derived;
  derived.SetWidth(6);
  TGXBevel base;
  base.Assign(&derived);  // a derived source is accepted
  EXPECT_EQ(base.Width(), 6);
}

// The message names the source first and the target second, with "nil" for a null source. A base
// object is refused by a derived target, such as TGXBevel into TGXBorderBevel, while the reverse
// is accepted in the test above.
TEST(StyleObjects, AssignRefusesOtherClassesWithTheirNames) {
  struct Case {
    std::function<void()> Do;
    const char* Message;
  } cases[] = {
      {[] { TGXOutline().Assign(nullptr); }, "Cannot assign a nil to a TGXOutline"},
      {[] {
         TGXGradient g;
         TGXOutline().Assign(&g);
       },
       "Cannot assign a TGXGradient to a TGXOutline"},
      {[] {
         TGXBevel b;
         TGXBorderBevel().Assign(&b);
       },
       "Cannot assign a TGXBevel to a TGXBorderBevel"},
      {[] {
         TGXStyleBasic b;
         TGXStyle().Assign(&b);
       },
       "Cannot assign a TGXStyleBasic to a TGXStyle"},
      {[] {
         TGXImage i;
         TGXImageEx().Assign(&i);
       },
       "Cannot assign a TGXImage to a TGXImageEx"},
  };
  for (const Case& c : cases) {
    try {
      c.Do();
      // ADD_FAILURE records the failure without leaving the loop, so the remaining cases still
      // run.
      ADD_FAILURE() << "no error for: " << c.Message;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
  TGXDot dot;
  dot.SetFontSize(4);
  TGXOutline other;
  EXPECT_THROW(dot.Assign(&other), EConvertError);
  EXPECT_EQ(dot.FontSize(), 4);  // unchanged
}

TEST(StyleObjects, DotGeometryAndGlyphs) {
  TGXDot dot;
  EXPECT_EQ(dot.GlyphWidth(), 5);
  EXPECT_EQ(dot.GlyphHeight(), 7);
  // Five dots of size 1 with four gaps of 1 give 9; the height is seven dots and six gaps, 13.
  // With size 3 and no gaps below, they become 15 and 21.
  EXPECT_EQ(dot.CharPixelWidth(), 9);
  EXPECT_EQ(dot.CharPixelHeight(), 13);
  dot.SetFontSize(3);
  dot.SetPixelSpace(0);
  EXPECT_EQ(dot.CharPixelWidth(), 15);
  EXPECT_EQ(dot.CharPixelHeight(), 21);
  dot.SetFontSize(2147483647);  // wraps, without undefined behaviour
  // The product is taken in unsigned arithmetic modulo 2^32: 5 * 2147483647 = 10737418235, which
  // leaves 2147483643 and fits an int.
  EXPECT_EQ(dot.CharPixelWidth(), static_cast<int>(5u * 2147483647u));

  const TGXGlyph blank{};
  // Codes on both sides of the printable range, and the space, give the blank glyph. Where char is
  // signed, 200 and 255 arrive as negative values, so Glyph must cope with those too.
  for (int code : {0, 31, 32, 127, 200, 255})
    EXPECT_EQ(dot.Glyph(static_cast<char>(code)), blank) << code;
  EXPECT_EQ(dot.Glyph('!'), (TGXGlyph{0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}));
  EXPECT_EQ(dot.Glyph('0'), (TGXGlyph{0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}));
  EXPECT_EQ(dot.Glyph('~'), (TGXGlyph{0x08, 0x15, 0x02, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(dot.Glyph('g'), (TGXGlyph{0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E}));
}

TEST(StyleObjects, PropertiesAreDeclaredInStoredOrder) {
  auto names = [](const QMetaObject& mo) {
    std::vector<std::string> out;
    // Starting past QObject's own properties leaves out objectName. Qt numbers inherited
    // properties before a class's own, so the lists run from base to derived, and reordering the
    // declarations in a class breaks this test.
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo.propertyCount(); ++i)
      out.push_back(mo.property(i).name());
    return out;
  };
  EXPECT_EQ(names(TGXGradient::staticMetaObject),
            (std::vector<std::string>{"EndColor", "Vertical", "StartColor"}));
  EXPECT_EQ(names(TGXImageEx::staticMetaObject),
            (std::vector<std::string>{"Dock", "Value", "Visible", "Margin", "LayOut", "Alignment",
                                      "OnIndex", "OnImage", "OffIndex", "OffImage", "ClickLink"}));
  EXPECT_EQ(names(TGXStyle::staticMetaObject),
            (std::vector<std::string>{"Margin", "LayOut", "Alignment", "Color", "Outline",
                                      "LineFeed", "Rotation"}));
}
