// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// The segment templates, the glyph source they make and the font style's
// glyphs.
#include "Pixels.h"
#include "controls/GXSegment.h"
#include "controls/GXSegmentFontStyle_p.h"
#include "controls/GXSegmentFont_p.h"
#include "controls/GXSegment_p.h"
#include "platform/Blit.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/Theme.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QSignalSpy>
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace gx;

// Outside any namespace: the resource macros declare their functions where
// they stand.
static void RemoveSegmentTemplates() { Q_CLEANUP_RESOURCE(gxsegment); }
static void RestoreSegmentTemplates() { Q_INIT_RESOURCE(gxsegment); }

namespace {

// The templates are out of the module's resources while this lives.
struct TemplatesRemoved {
  TemplatesRemoved() { RemoveSegmentTemplates(); }
  ~TemplatesRemoved() { RestoreSegmentTemplates(); }
};

// What the shared glyph source holds, seen without keeping a reference.
struct SourceState {
  int Refs, Loads, Masks;
};
SourceState PeekSource() {
  TGXSegmentFont* f = AcquireSegmentFont();
  const SourceState s{f->RefCount() - 1, f->TemplateLoads(), f->MaskBuilds()};
  ReleaseSegmentFont();
  return s;
}

// A pixel of a 24-bit bitmap, read through its rows.
TColor Px(const TBitmap& b, int x, int y) {
  const std::uint8_t* p = b.ScanLine(y) + 3 * x;
  return RGB(p[2], p[1], p[0]);
}

// The key colours of the templates and the segments they stand for.
const std::map<TColor, char> kKeyColours = {
    {RGB(0, 0, 255), 'a'},   {RGB(0, 255, 0), 'b'},   {RGB(255, 255, 0), 'c'},
    {RGB(255, 128, 0), 'd'}, {RGB(0, 255, 255), 'e'}, {RGB(255, 0, 255), 'f'},
    {RGB(255, 0, 0), 'g'},
};

// The lit segments of glyphs 0 to 9 and the blank glyph.
const char* const kLitSegments[11] = {"abcdef", "bc",   "abdeg",   "abcdg", "bcfg", "acdfg",
                                      "cdefg",  "abcf", "abcdefg", "abcfg", ""};

bool Lit(int glyph, char segment) {
  return std::string(kLitSegments[glyph]).find(segment) != std::string::npos;
}

}  // namespace

TEST(SegmentTemplates, HoldExactlyTheMappedPixels) {
  struct Case {
    TGXSEGFONT Font;
    int W, H;
    std::map<char, int> Counts;
    std::vector<int> AsymmetricRows;
  } cases[] = {
      {GXF_21x40,
       21,
       40,
       {{'a', 56}, {'b', 52}, {'c', 52}, {'d', 56}, {'e', 52}, {'f', 52}, {'g', 56}, {'.', 464}},
       {}},
      {GXF_55x74,
       55,
       74,
       {{'a', 359},
        {'b', 228},
        {'c', 232},
        {'d', 315},
        {'e', 224},
        {'f', 228},
        {'g', 327},
        {'.', 2157}},
       {1, 2, 3, 4, 5, 6, 7, 37, 65, 66, 67, 68, 69, 70, 71, 72}},
  };
  TGXSegmentFontStyle holder;  // keeps one source for the whole test
  TGXSegmentFont* source = AcquireSegmentFont();
  for (const Case& c : cases) {
    const TBitmap& t = source->GetTemplate(c.Font);
    ASSERT_EQ(t.Width(), c.W);
    ASSERT_EQ(t.Height(), c.H);
    EXPECT_EQ(t.PixelFormat(), pf24bit);
    std::map<char, int> counts;
    std::vector<int> asymmetric;
    for (int y = 0; y < c.H; ++y) {
      bool mirrored = true;
      for (int x = 0; x < c.W; ++x) {
        const TColor px = Px(t, x, y);
        const auto key = kKeyColours.find(px);
        if (key != kKeyColours.end())
          ++counts[key->second];
        else if (px == clWhite)
          ++counts['.'];
        else
          ADD_FAILURE() << "colour " << std::hex << px << " at " << std::dec << x << "," << y;
        mirrored = mirrored && ((px == clWhite) == (Px(t, c.W - 1 - x, y) == clWhite));
      }
      if (!mirrored) asymmetric.push_back(y);
    }
    EXPECT_EQ(counts, c.Counts);
    EXPECT_EQ(asymmetric, c.AsymmetricRows);

    const TBitmap& mask = source->GetMask(c.Font);
    ASSERT_EQ(mask.Width(), c.W);
    ASSERT_EQ(mask.Height(), c.H);
    EXPECT_EQ(mask.PixelFormat(), pf24bit);
    for (int y = 0; y < c.H; ++y)
      for (int x = 0; x < c.W; ++x)
        ASSERT_EQ(Px(mask, x, y), Px(t, x, y) == clWhite ? clWhite : clBlack) << x << "," << y;
  }
  // Two pixels the mirror image would get wrong.
  EXPECT_EQ(Px(source->GetTemplate(GXF_55x74), 0, 2), RGB(255, 0, 255));
  EXPECT_EQ(Px(source->GetTemplate(GXF_55x74), 53, 1), clWhite);
  ReleaseSegmentFont();
}

TEST(SegmentFont, ReferencesAreCountedAndTheLastFreesTheSource) {
  ReleaseSegmentFont();  // without a source: nothing happens
  EXPECT_EQ(PeekSource().Refs, 0);
  {
    TGXSegmentFontStyle a;
    EXPECT_EQ(PeekSource().Refs, 1);
    {
      TGXSegmentFontStyle b, c;
      EXPECT_EQ(PeekSource().Refs, 3);
      EXPECT_EQ(PeekSource().Loads, 1);  // the first style loaded the template
      c.SetFont(GXF_55x74);
      EXPECT_EQ(PeekSource().Loads, 2);
    }
    EXPECT_EQ(PeekSource().Refs, 1);
    EXPECT_EQ(PeekSource().Loads, 2);
  }
  // The last style freed the source: a new one starts fresh and loads again.
  EXPECT_EQ(PeekSource().Loads, 0);
  TGXSegmentFontStyle d;
  EXPECT_EQ(PeekSource().Refs, 1);
  EXPECT_EQ(PeekSource().Loads, 1);
}

TEST(SegmentFont, MasksAreBuiltOnceHoweverManyStylesDraw) {
  TGXSegmentFontStyle styles[3];
  styles[2].SetFont(GXF_55x74);
  TestCanvas canvas(60, 80);
  EXPECT_EQ(PeekSource().Masks, 0);  // nothing drawn yet
  for (int round = 0; round < 3; ++round)
    for (auto& s : styles)
      for (char ch : std::string("0123456789 ")) s.DrawChar(canvas.Canvas, ch, round, round);
  EXPECT_EQ(PeekSource().Masks, 2);  // one per template
  styles[0].SetFontSize(9);
  styles[0].SetFontOnColor(clRed);
  styles[0].DrawChar(canvas.Canvas, '8', 0, 0);
  EXPECT_EQ(PeekSource().Masks, 2);
}

TEST(SegmentFont, AMissingTemplateRaisesFromWhatAskedAndIsNotCached) {
  { TGXSegmentFontStyle first; }  // registers the templates, once per process
  {
    const TemplatesRemoved removed;
    try {
      TGXSegmentFontStyle style;
      FAIL() << "no error";
    } catch (const EResNotFound& e) {
      EXPECT_STREQ(e.what(), "Resource GXSEG_21X40 not found");
    }
    EXPECT_EQ(PeekSource().Refs, 0);  // the failed style gave its reference back

    TGXSegment display;
    EXPECT_THROW(display.FontStyle(), EResNotFound);
    display.Outline()->SetWidth(2);  // the rest of the display is unharmed

    TForm form;
    try {
      ReadFormText(
          "object F: TForm\n  object S: TGXSegment\n    FontStyle.FontSize = 4\n  end\nend\n",
          "seg.form", form);
      FAIL() << "no error";
    } catch (const EFormError& e) {
      EXPECT_NE(std::string(e.what()).find("seg.form:3:5:"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("GXSEG_21X40"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(form.findChildren<TGXSegment*>().isEmpty());
  }
  // Back again, the template loads: the failure was not cached.
  TGXSegmentFontStyle style;
  EXPECT_EQ(style.Glyph(8).Width(), 21);

  int reports = 0;
  style.OnStyleChange = [&](TObject*) { ++reports; };
  const TBitmap* before = &style.Glyph(8);
  {
    const TemplatesRemoved removed;
    EXPECT_THROW(style.SetFont(GXF_55x74), EResNotFound);
  }
  EXPECT_EQ(style.Font(), GXF_21x40);
  EXPECT_EQ(&style.Glyph(8), before);
  EXPECT_EQ(reports, 0);
  style.SetFont(GXF_55x74);
  EXPECT_EQ(style.Glyph(8).Width(), 55);
  EXPECT_EQ(style.Glyph(8).Height(), 74);
  EXPECT_EQ(reports, 1);
}

TEST(SegmentFontStyle, GlyphsLightTheSegmentsOfTheirDigit) {
  TGXSegmentFontStyle style;
  EXPECT_EQ(style.Font(), GXF_21x40);
  EXPECT_EQ(style.FontSize(), 3);
  EXPECT_EQ(style.FontSpace(), 2);
  EXPECT_EQ(style.DigitCount(), 0);
  EXPECT_EQ(style.FontOnColor(), clWindowText);
  EXPECT_EQ(style.FontOffColor(), clGray);
  for (TGXSEGFONT font : {GXF_21x40, GXF_55x74}) {
    style.SetFont(font);
    style.SetFontOnColor(RGB(1, 2, 3));
    style.SetFontOffColor(RGB(4, 5, 6));
    TGXSegmentFont* source = AcquireSegmentFont();
    const TBitmap& t = source->GetTemplate(font);
    for (int k = 0; k < 11; ++k) {
      const TBitmap& g = style.Glyph(k);
      ASSERT_EQ(g.Width(), t.Width());
      ASSERT_EQ(g.Height(), t.Height());
      for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
          const auto key = kKeyColours.find(Px(t, x, y));
          const TColor want = key == kKeyColours.end() ? clWhite
                              : Lit(k, key->second)    ? RGB(1, 2, 3)
                                                       : RGB(4, 5, 6);
          ASSERT_EQ(Px(g, x, y), want) << "glyph " << k << " at " << x << "," << y;
        }
    }
    ReleaseSegmentFont();
  }
  for (char ch : {' ', '-', '.', ':', 'a', '\0', '\xff', '/'})
    EXPECT_EQ(SegmentGlyphIndex(ch), 10) << int(ch);
  EXPECT_EQ(SegmentGlyphIndex('0'), 0);
  EXPECT_EQ(SegmentGlyphIndex('9'), 9);
}

// A system colour shows as the display's palette has it (the fixed table
// for a style of no display); any other colour from its low three bytes.
TEST(SegmentFontStyle, SystemColoursThroughThePaletteOthersFromTheirRawBytes) {
  TGXSegmentFontStyle style;
  style.SetFontOnColor(clBtnFace);  // 0xFF00000F
  style.SetFontOffColor(RGB(1, 2, 3) | 0x7F000000);
  const auto lit = [&style] { return Px(style.Glyph(8), 10, 1); };  // top segment
  EXPECT_EQ(lit(), RGB(240, 240, 240));
  EXPECT_EQ(Px(style.Glyph(10), 10, 1), RGB(1, 2, 3));
  const TBitmap* glyph = &style.Glyph(8);
  TGXSegmentFontStylePrivate::Get(&style)->SetPalette(ClassicPalette());
  EXPECT_EQ(&style.Glyph(8), glyph) << "the same colours: no new glyphs";
  TGXSegmentFontStylePrivate::Get(&style)->SetPalette(DarkPalette());
  EXPECT_EQ(lit(), RGB(53, 53, 53));
  EXPECT_EQ(Px(style.Glyph(10), 10, 1), RGB(1, 2, 3));

  TGXSegment display;
  display.setPalette(DarkPalette());
  EXPECT_EQ(display.onColor(), QColor(230, 230, 230));  // the default, WindowText
  display.setPalette(ClassicPalette());
  EXPECT_EQ(display.onColor(), QColor(0, 0, 0));
  EXPECT_EQ(Px(display.FontStyle()->Glyph(8), 10, 1), clBlack);
  display.setPalette(DarkPalette());
  EXPECT_EQ(Px(display.FontStyle()->Glyph(8), 10, 1), RGB(230, 230, 230));
}

TEST(SegmentFontStyle, SettersReportAndRebuildOnlyWhatTheyMust) {
  TGXSegmentFontStyle style;
  int reports = 0;
  style.OnStyleChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &style);
    ++reports;
  };
  struct Step {
    const char* What;
    std::function<void(TGXSegmentFontStyle&)> Do;
    int Reports;
    bool Rebuilt;
  } steps[] = {
      {"same FontSize", [](auto& s) { s.SetFontSize(3); }, 0, false},
      {"FontSize", [](auto& s) { s.SetFontSize(-7); }, 1, false},
      {"FontSpace", [](auto& s) { s.SetFontSpace(-100); }, 1, false},
      {"DigitCount", [](auto& s) { s.SetDigitCount(INT_MIN); }, 1, false},
      {"same FontOnColor", [](auto& s) { s.SetFontOnColor(clWindowText); }, 0, false},
      {"FontOnColor", [](auto& s) { s.SetFontOnColor(clRed); }, 1, true},
      {"FontOffColor", [](auto& s) { s.SetFontOffColor(clBtnFace); }, 1, true},
      {"same Font", [](auto& s) { s.SetFont(GXF_21x40); }, 0, false},
      {"Font", [](auto& s) { s.SetFont(GXF_55x74); }, 1, true},
      {"Font naming no template", [](auto& s) { s.SetFont(static_cast<TGXSEGFONT>(2)); }, 0, false},
      {"ColorGlyphs", [](auto& s) { s.ColorGlyphs(); }, 0, true},
  };
  for (const Step& s : steps) {
    const TBitmap* glyph = &style.Glyph(0);
    const int before = reports;
    s.Do(style);
    EXPECT_EQ(reports - before, s.Reports) << s.What;
    EXPECT_EQ(&style.Glyph(0) != glyph, s.Rebuilt) << s.What;
  }
  EXPECT_EQ(style.Font(), GXF_55x74);
  EXPECT_EQ(style.FontSize(), -7);
  EXPECT_EQ(style.DigitCount(), INT_MIN);
}

TEST(SegmentFontStyle, AssignCopiesTheSixValuesButNotTheLink) {
  TGXSegmentFontStyle src, dst;
  src.SetFont(GXF_55x74);
  src.SetFontSize(7);
  src.SetFontSpace(-1);
  src.SetDigitCount(4);
  src.SetFontOnColor(clRed);
  src.SetFontOffColor(clBlue);
  int reports = 0;
  dst.OnStyleChange = [&](TObject*) { ++reports; };
  dst.Assign(&src);
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(dst.Font(), GXF_55x74);
  EXPECT_EQ(dst.FontSize(), 7);
  EXPECT_EQ(dst.FontSpace(), -1);
  EXPECT_EQ(dst.DigitCount(), 4);
  EXPECT_EQ(dst.FontOnColor(), clRed);
  EXPECT_EQ(dst.FontOffColor(), clBlue);
  EXPECT_EQ(dst.Glyph(1).Width(), 55);
  EXPECT_EQ(Px(dst.Glyph(1), 52, 20), clRed);  // upper right, lit
  EXPECT_EQ(Px(dst.Glyph(1), 27, 3), clBlue);  // top, unlit
  dst.SetFontSize(8);
  EXPECT_EQ(reports, 1);  // its own link stays

  TGXGradient wrong;
  const struct {
    const TPersistent* Source;
    const char* Message;
  } refused[] = {{&wrong, "Cannot assign a TGXGradient to a TGXSegmentFontStyle"},
                 {nullptr, "Cannot assign a nil to a TGXSegmentFontStyle"}};
  for (const auto& r : refused) {
    try {
      dst.Assign(r.Source);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), r.Message);
    }
    EXPECT_EQ(dst.FontSize(), 8);
    EXPECT_EQ(dst.Glyph(1).Width(), 55);
  }
}

TEST(SegmentFontStyle, DrawCharIsTheThreeTransfersOnItsCell) {
  struct Case {
    TGXSEGFONT Font;
    int FontSize;
    char Ch;
    int X, Y;
  } cases[] = {
      {GXF_21x40, 3, '8', 2, 3},
      {GXF_21x40, 1, '7', 0, 0},
      {GXF_21x40, 5, '6', -7, 4},
      {GXF_21x40, 2, 'x', 30, -9},
      {GXF_55x74, 1, '9', 1, 1},
      {GXF_55x74, 4, '2', -40, -30},
      {GXF_21x40, 1'000'000, '8', -2'500'000, -250'000},  // sampled while drawn
      {GXF_55x74, 300, '4', -800, -200},
  };
  // Opaque pictures, seen from their corner and from elsewhere, and one
  // with see-through pixels, which every pixel of the cell makes opaque.
  const struct {
    const char* Name;
    QImage::Format Format;
    TPoint Origin;
    std::uint32_t Alpha;
  } canvases[] = {
      {"opaque", QImage::Format_RGB32, {0, 0}, 0xFF000000u},
      {"opaque, seen from (3, -4)", QImage::Format_RGB32, {3, -4}, 0xFF000000u},
      {"see-through", QImage::Format_ARGB32, {0, 0}, 0x40000000u},
  };
  TGXSegmentFont* source = AcquireSegmentFont();
  for (const Case& c : cases) {
    for (const auto& on : canvases) {
      SCOPED_TRACE(std::string(1, c.Ch) + " size " + std::to_string(c.FontSize) + ", " + on.Name);
      TGXSegmentFontStyle style;
      style.SetFont(c.Font);
      style.SetFontSize(c.FontSize);
      style.SetFontOnColor(clWhite);  // white and black draw like any colour
      style.SetFontOffColor(clBlack);
      QImage drawnImage(50, 70, on.Format), wantImage(50, 70, on.Format);
      for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 50; ++x) {
          const auto px = on.Alpha | static_cast<std::uint32_t>(x * 5 + y * 1000 + 77);
          drawnImage.setPixel(x, y, px);
          wantImage.setPixel(x, y, px);
        }
      TCanvas drawn(&drawnImage), want(&wantImage);
      drawn.SetOrigin(on.Origin);
      want.SetOrigin(on.Origin);
      style.DrawChar(drawn, c.Ch, c.X, c.Y);
      const TBlitRect cell{c.X, c.Y, 5LL * c.FontSize,
                           SegmentUnitHeight(c.Font) * 1LL * c.FontSize};
      const TBitmap& mask = source->GetMask(c.Font);
      StretchBlt(want, cell, mask, SRCAND);
      StretchBlt(want, cell, style.Glyph(SegmentGlyphIndex(c.Ch)), SRCINVERT);
      StretchBlt(want, cell, mask, SRCINVERT);
      EXPECT_EQ(drawnImage, wantImage);
      // The same cell drawn again at once (from the scaled copies) is the same.
      style.DrawChar(drawn, c.Ch, c.X, c.Y);
      EXPECT_EQ(drawnImage, wantImage);
    }
  }
  ReleaseSegmentFont();

  TGXSegmentFontStyle style;
  for (int size : {0, -1, -3, INT_MIN}) {
    style.SetFontSize(size);
    TestCanvas c(40, 40);
    const QImage before = c.Image;
    style.DrawChar(c.Canvas, '8', 20, 20);
    EXPECT_EQ(c.Image, before) << size;
  }
}

namespace {

// Every glyph's pixels, kept aside: a copy that a later write into the
// glyphs themselves would leave behind.
std::vector<QImage> GlyphPixels(const TGXSegmentFontStyle& style) {
  std::vector<QImage> pixels;
  for (int k = 0; k < kSegmentGlyphs; ++k) pixels.push_back(style.Glyph(k).Image().copy());
  return pixels;
}

QImage Painted(TGXSegment& display) {
  QImage img(display.width(), display.height(), QImage::Format_RGB32);
  img.fill(Qt::white);
  display.PaintTo(img);
  return img;
}

const TSegmentScaledCells* ScaledOf(TGXSegment& display) {
  return TGXSegmentFontStylePrivate::Get(display.FontStyle())->FScaled.Get();
}

}  // namespace

// Displays whose glyphs would come out alike hold one set of them, and at
// one cell size one set of scaled copies: the colours count as they show.
TEST(SegmentGlyphs, DisplaysOfOneLookShareTheirGlyphsAndScaledCopies) {
  using TSetUp = std::function<void(TGXSegment&)>;
  const TSetUp none = [](TGXSegment&) {};
  struct Case {
    const char* What;
    TSetUp A, B;
    bool Glyphs, Scaled;
  } cases[] = {
      {"defaults", none, none, true, true},
      {"one colour", [](auto& s) { s.FontStyle()->SetFontOnColor(clRed); },
       [](auto& s) { s.FontStyle()->SetFontOnColor(clRed); }, true, true},
      {"the same low bytes", [](auto& s) { s.FontStyle()->SetFontOnColor(clRed); },
       [](auto& s) { s.FontStyle()->SetFontOnColor(clRed | 0x7F000000); }, true, true},
      {"a system colour as it shows",
       [](auto& s) {
         s.setPalette(ClassicPalette());
         s.FontStyle()->SetFontOnColor(clWindowText);
       },
       [](auto& s) {
         s.setPalette(ClassicPalette());
         s.FontStyle()->SetFontOnColor(clBlack);
       },
       true, true},
      {"a system colour in two palettes", [](auto& s) { s.setPalette(ClassicPalette()); },
       [](auto& s) { s.setPalette(DarkPalette()); }, false, false},
      {"another off colour", none, [](auto& s) { s.FontStyle()->SetFontOffColor(clNavy); }, false,
       false},
      {"another template", none, [](auto& s) { s.FontStyle()->SetFont(GXF_55x74); }, false, false},
      {"another cell size", none, [](auto& s) { s.FontStyle()->SetFontSize(2); }, true, false},
  };
  const int sets = TGXSegmentGlyphCache::LiveSets();
  for (const Case& c : cases) {
    TGXSegment a, b;
    a.resize(100, 28);
    b.resize(100, 28);
    a.SetCaption("1234");
    b.SetCaption("5678");
    c.A(a);
    c.B(b);
    for (int k = 0; k < kSegmentGlyphs; ++k)
      EXPECT_EQ(&a.FontStyle()->Glyph(k) == &b.FontStyle()->Glyph(k), c.Glyphs)
          << c.What << " glyph " << k;
    EXPECT_EQ(TGXSegmentGlyphCache::LiveSets(), sets + (c.Glyphs ? 1 : 2)) << c.What;
    Painted(a);
    Painted(b);
    ASSERT_NE(ScaledOf(a), nullptr) << c.What;
    EXPECT_EQ(ScaledOf(a) == ScaledOf(b), c.Scaled) << c.What;
  }
  EXPECT_EQ(TGXSegmentGlyphCache::LiveSets(), sets);
  EXPECT_EQ(TGXSegmentGlyphCache::LiveScaled(), 0);
}

// Displays nobody styles read one font style of their palette's look
// between them, gone with the last of them; one that makes its own keeps
// its picture, and leaves the others theirs.
TEST(SegmentGlyphs, UnstyledDisplaysReadAFontStyleOfTheirLook) {
  const int sets = TGXSegmentGlyphCache::LiveSets();
  {
    TGXSegment a, b, dark, own;
    dark.setPalette(DarkPalette());
    for (TGXSegment* s : {&a, &b, &dark, &own}) {
      s->resize(100, 28);
      s->SetCaption("1234");
    }
    own.FontStyle();
    const QImage picture = Painted(a);
    EXPECT_EQ(Painted(b), picture);
    EXPECT_EQ(Painted(own), picture);
    Painted(dark);
    const auto shown = [](const TGXSegment& s) {
      return &TGXSegmentPrivate::Get(&s)->ShownFontStyle();
    };
    EXPECT_EQ(shown(a), shown(b));
    EXPECT_NE(shown(a), shown(dark));
    EXPECT_EQ(shown(own), own.FontStyle());
    for (const TGXSegment* s : {&a, &b, &dark})
      EXPECT_EQ(TGXSegmentPrivate::Get(s)->FFontStyle.Peek(), nullptr);
    b.FontStyle()->SetFontOnColor(clRed);
    EXPECT_EQ(Painted(a), picture);
    EXPECT_NE(Painted(b), picture);
    // Another palette takes the display to the look that palette shows.
    a.setPalette(DarkPalette());
    EXPECT_EQ(shown(a), shown(dark));
    EXPECT_EQ(Painted(a), Painted(dark));
  }
  EXPECT_EQ(TGXSegmentGlyphCache::LiveSets(), sets);
}

// A change of one display's look takes it to another set; the display it
// shared with keeps its glyphs, their pixels and its picture.
TEST(SegmentGlyphs, AChangeOfOneLookLeavesTheOthersPixels) {
  const std::pair<const char*, std::function<void(TGXSegmentFontStyle&)>> changes[] = {
      {"FontOnColor", [](auto& s) { s.SetFontOnColor(clRed); }},
      {"FontOffColor", [](auto& s) { s.SetFontOffColor(clYellow); }},
      {"Font", [](auto& s) { s.SetFont(GXF_55x74); }},
      {"ColorGlyphs", [](auto& s) { s.ColorGlyphs(); }},
      {"palette", [](auto& s) { TGXSegmentFontStylePrivate::Get(&s)->SetPalette(DarkPalette()); }},
      {"Assign",
       [](auto& s) {
         TGXSegmentFontStyle other;
         other.SetFontOffColor(clLime);
         s.Assign(&other);
       }},
  };
  for (const auto& [what, change] : changes) {
    TGXSegment a, b;
    for (TGXSegment* s : {&a, &b}) {
      s->setPalette(ClassicPalette());
      s->resize(100, 28);
      s->SetCaption("1234");
    }
    ASSERT_EQ(&a.FontStyle()->Glyph(8), &b.FontStyle()->Glyph(8));
    const QImage picture = Painted(b);
    Painted(a);
    const std::vector<QImage> pixels = GlyphPixels(*b.FontStyle());
    const TBitmap* glyph = &b.FontStyle()->Glyph(8);
    change(*a.FontStyle());
    EXPECT_NE(&a.FontStyle()->Glyph(8), glyph) << what;
    // Rebuilt glyphs of the same look paint the same.
    EXPECT_EQ(Painted(a) != picture, std::string_view(what) != "ColorGlyphs") << what;
    EXPECT_EQ(&b.FontStyle()->Glyph(8), glyph) << what;
    EXPECT_EQ(GlyphPixels(*b.FontStyle()), pixels) << what;
    EXPECT_EQ(Painted(b), picture) << what;
  }
}

// The set and its scaled copies live as long as some style holds them, and
// a style of the same look made while they live builds nothing.
TEST(SegmentGlyphs, TheLastUserFreesTheSharedSet) {
  const int sets = TGXSegmentGlyphCache::LiveSets();
  const int builds = TGXSegmentGlyphCache::Builds();
  TBitmap cell;
  cell.SetSize(40, 60);
  const auto draw = [&cell](const TGXSegmentFontStyle& s) { s.DrawChar(cell.Canvas(), '8', 0, 0); };
  auto a = std::make_unique<TGXSegmentFontStyle>();
  a->SetFontOnColor(RGB(1, 2, 3));  // the default look's set goes with its only user
  EXPECT_EQ(TGXSegmentGlyphCache::LiveSets(), sets + 1);
  EXPECT_EQ(TGXSegmentGlyphCache::Builds(), builds + 2);
  draw(*a);
  EXPECT_EQ(TGXSegmentGlyphCache::LiveScaled(), 1);

  auto b = std::make_unique<TGXSegmentFontStyle>();
  b->SetFontOnColor(RGB(1, 2, 3));
  draw(*b);
  EXPECT_EQ(TGXSegmentGlyphCache::Builds(), builds + 3);  // the default look's again, no more
  EXPECT_EQ(TGXSegmentGlyphCache::LiveSets(), sets + 1);
  EXPECT_EQ(TGXSegmentGlyphCache::LiveScaled(), 1);
  EXPECT_EQ(&a->Glyph(0), &b->Glyph(0));

  // Rebuilt, a's glyphs take the look's place; b keeps the set it has, and
  // a style made now shares a's.
  a->ColorGlyphs();
  EXPECT_NE(&a->Glyph(0), &b->Glyph(0));
  EXPECT_EQ(TGXSegmentGlyphCache::LiveSets(), sets + 2);
  TGXSegmentFontStyle c;
  c.SetFontOnColor(RGB(1, 2, 3));
  EXPECT_EQ(&c.Glyph(0), &a->Glyph(0));

  b.reset();
  EXPECT_EQ(TGXSegmentGlyphCache::LiveSets(), sets + 1);
  EXPECT_EQ(TGXSegmentGlyphCache::LiveScaled(), 0);
  a.reset();
  EXPECT_EQ(TGXSegmentGlyphCache::LiveSets(), sets + 1);  // c still holds it
  EXPECT_EQ(Px(c.Glyph(8), 10, 1), RGB(1, 2, 3));
}

TEST(SegmentGlyphs, TheLastStyleLeavesNoSet) {
  const int sets = TGXSegmentGlyphCache::LiveSets();
  {
    TGXSegmentFontStyle a, b;
    b.SetFont(GXF_55x74);
    EXPECT_EQ(TGXSegmentGlyphCache::LiveSets(), sets + 2);
  }
  EXPECT_EQ(TGXSegmentGlyphCache::LiveSets(), sets);
}

// A template that fails to load leaves the style, the set it shares and
// the cache as they were.
TEST(SegmentGlyphs, AFailedTemplateLoadLeavesTheStyleAsItWas) {
  TGXSegmentFontStyle a, b;
  a.SetFontOnColor(clRed);
  b.SetFontOnColor(clRed);
  int reports = 0;
  a.OnStyleChange = [&](TObject*) { ++reports; };
  const std::vector<QImage> pixels = GlyphPixels(a);
  const TBitmap* glyph = &a.Glyph(3);
  const int sets = TGXSegmentGlyphCache::LiveSets(), builds = TGXSegmentGlyphCache::Builds();
  {
    const TemplatesRemoved removed;
    EXPECT_THROW(a.SetFont(GXF_55x74), EResNotFound);
    // A loaded template is all a new look needs.
    TGXSegmentFontStyle src;
    EXPECT_EQ(&src.Glyph(0), &TGXSegmentFontStyle().Glyph(0));
  }
  EXPECT_EQ(a.Font(), GXF_21x40);
  EXPECT_EQ(a.FontOnColor(), clRed);
  EXPECT_EQ(&a.Glyph(3), glyph);
  EXPECT_EQ(&b.Glyph(3), glyph);
  EXPECT_EQ(GlyphPixels(a), pixels);
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(TGXSegmentGlyphCache::LiveSets(), sets);
  EXPECT_EQ(TGXSegmentGlyphCache::Builds(), builds + 1);  // the default look's, for src
}

// A display paints every pixel of what it is asked for, whatever its look
// and size: it is opaque, and paints on the canvas itself with nothing
// under it (a pixel left unpainted would show whatever lay there).
TEST(SegmentGlyphs, APaintCoversEveryPixelOfTheDisplay) {
  struct TCase {
    const char* Name;
    int W, H;
    std::function<void(TGXSegment&)> Set;
  };
  const TCase cases[] = {
      {"default", 100, 28, [](TGXSegment&) {}},
      {"one pixel", 1, 1, [](TGXSegment&) {}},
      {"three pixels", 3, 3, [](TGXSegment&) {}},
      {"outline", 120, 40,
       [](TGXSegment& s) {
         s.Outline()->SetVisible(true);
         s.Outline()->SetWidth(3);
       }},
      {"outline wider than the display", 9, 7,
       [](TGXSegment& s) {
         s.Outline()->SetVisible(true);
         s.Outline()->SetWidth(6);
       }},
      {"bevels", 120, 40,
       [](TGXSegment& s) {
         s.Bevel()->SetOuter(bvRaised);
         s.Bevel()->SetInner(bvLowered);
         s.Bevel()->SetWidth(2);
         s.Bevel()->SetBorderWidth(3);
       }},
      {"bevels wider than the display", 10, 6,
       [](TGXSegment& s) {
         s.Bevel()->SetOuter(bvRaised);
         s.Bevel()->SetInner(bvLowered);
         s.Bevel()->SetWidth(4);
       }},
      {"gradient", 140, 50,
       [](TGXSegment& s) {
         s.Color()->SetStartColor(clYellow);
         s.Color()->SetEndColor(clNavy);
       }},
      {"transparent", 100, 28, [](TGXSegment& s) { s.SetTransparent(true); }},
      {"signs", 160, 40,
       [](TGXSegment& s) {
         s.SetSigns(true);
         s.SetCaption("-12.5:3");
       }},
      {"more cells than fit", 30, 20, [](TGXSegment& s) { s.FontStyle()->SetDigitCount(9); }},
  };
  for (const TCase& c : cases) {
    for (const double ratio : {1.0, 1.5, 2.0}) {
      SCOPED_TRACE(testing::Message() << c.Name << " at ratio " << ratio);
      TGXSegment display;
      display.resize(c.W, c.H);
      display.SetCaption("8.8:8");
      c.Set(display);
      QImage img(static_cast<int>(std::ceil(c.W * ratio)), static_cast<int>(std::ceil(c.H * ratio)),
                 QImage::Format_RGB32);
      img.setDevicePixelRatio(ratio);
      constexpr QRgb kUnpainted = 0xFF123456u;
      img.fill(kUnpainted);
      display.PaintTo(img);
      int unpainted = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) unpainted += img.pixel(x, y) == kUnpainted;
      EXPECT_EQ(unpainted, 0);
    }
  }
}
