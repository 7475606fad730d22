// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Text shaped once and drawn as glyph runs: a text Qt lays out in one line
// draws exactly as Qt draws that line whole, wherever it lies; a text wider
// than Qt lays out in one line draws everywhere along it, each glyph where
// an unbroken line would put it.
#include "Pixels.h"
#include "controls/GXLabel.h"
#include "platform/Canvas.h"
#include "platform/TextShaping.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

using namespace gx;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;

QString Q(const std::string& s) { return QString::fromStdString(s); }

void Turn(QPainter& p, QPointF at, int orientation) {
  p.translate(at);
  if (orientation % 3600 != 0) p.rotate(-orientation / 10.0);
}

// What Qt lays out of a text in one line (all of it, or up to a tab).
struct TOneLine {
  TOneLine(const QString& text, const QFont& font) : Layout(text, font) {
    Layout.beginLayout();
    QTextLine line = Layout.createLine();
    if (line.isValid()) {
      line.setNumColumns(static_cast<int>(text.size()));
      Width = line.naturalTextWidth();
    }
    Layout.endLayout();
  }
  QTextLayout Layout;
  double Width = 0;
};

// How Qt draws a text laid out in one line, every glyph handed over.
QImage DrawnWhole(const QString& text, const QFont& font, QPointF at, int orientation, QSize size) {
  TOneLine one(text, font);
  QTextLayout& layout = one.Layout;
  QImage image(size, QImage::Format_RGB32);
  image.fill(kWhite);
  QPainter p(&image);
  Turn(p, at, orientation);
  p.setPen(Qt::black);
  for (const QGlyphRun& run : layout.glyphRuns()) p.drawGlyphRun(QPointF(), run);
  return image;
}

struct TFontChoice {
  std::string Name;
  int Height = -13;
  TFontStyles Style;
  int Orientation = 0;
  void SetOn(TFont& f) const {
    f.SetName(Name);
    f.SetHeight(Height);
    f.SetStyle(Style);
    f.SetOrientation(Orientation);
  }
  QFont ToQFont() const {
    TFont f;
    SetOn(f);
    return f.ToQFont();
  }
};

// The same through a canvas.
QImage DrawnByCanvas(const std::string& text, const TFontChoice& font, int x, int y, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kWhite);
  TCanvas canvas(&image);
  font.SetOn(canvas.Font);
  canvas.Font.SetColor(clBlack);
  canvas.Brush.Style = bsClear;
  canvas.TextOut(x, y, text);
  return image;
}

int Ink(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != kWhite;
  return n;
}

// The point `along` pixels from `at` in the direction a text of the
// orientation runs.
QPointF Along(QPointF at, int orientation, double along) {
  switch (orientation) {
    case 900: return at - QPointF(0, along);
    case 1800: return at - QPointF(along, 0);
    case 2700: return at + QPointF(0, along);
    default: return at + QPointF(along, 0);
  }
}

}  // namespace

TEST(TextShaping, AOneLineTextDrawsAsQtDrawsItWholeWhereverItLies) {
  const std::string texts[] = {
      "Hello, World",
      "AVATAR WAVE Tyr office fi  ",
      "  two leading and trailing  ",
      "e\xCC\x81t\xC3\xA9 \xC3\xA5\xCC\x8A",                    // marks, composed and not
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc \xD7\xA2\xD7\x95",  // Hebrew and Latin
      "a\tb\tc",                                                // Qt stops the line at the tab
      std::string(1500, 'W') + " tail",                         // long, still one line
  };
  const TFontChoice fonts[] = {
      {"Liberation Sans", -13, {}, 0},
      {"DejaVu Serif", -40, fsItalic | fsUnderline, 0},
      {"Liberation Sans", -17, fsStrikeOut, 900},
      {"DejaVu Sans", -15, fsUnderline, 1800},
      {"Liberation Serif", -21, {}, 2700},
  };
  const QSize size(120, 90);
  for (const TFontChoice& font : fonts) {
    for (const std::string& text : texts) {
      const int o = font.Orientation;
      const auto w = static_cast<long long>(TOneLine(Q(text), font.ToQFont()).Width);
      const QPointF start(o == 900 || o == 2700 ? 60 : (o == 1800 ? 110 : 5),
                          o == 900 ? 85 : (o == 2700 ? 5 : 30));
      int shown = 0;
      // Wholly inside, cut at either end, and most of the line off the image.
      for (const long long along : {10LL, -30LL, -(w / 2), -(w - 40), 50LL}) {
        const QPoint at = Along(start, o, static_cast<double>(along)).toPoint();
        SCOPED_TRACE(text.substr(0, 20) + " in " + font.Name + ", orientation " +
                     std::to_string(o) + ", at " + std::to_string(at.x()) + "," +
                     std::to_string(at.y()));
        const QImage got = DrawnByCanvas(text, font, at.x(), at.y(), size);
        EXPECT_EQ(got, DrawnWhole(Q(text), font.ToQFont(), at, o, size));
        shown += Ink(got) > 0;
      }
      EXPECT_GE(shown, 3) << text;  // the placements are not all beside the image
    }
  }
}

TEST(TextShaping, AOneLineTextKeepsItsWidth) {
  const TFontChoice font{"DejaVu Sans", -13, {}, 0};
  for (const std::string& text :
       {std::string(), std::string("x"), std::string("ab  "), std::string(5000, 'i')}) {
    const TShapedText shaped(Q(text), font.ToQFont());
    EXPECT_EQ(shaped.Width(), QFontMetrics(font.ToQFont()).horizontalAdvance(Q(text)));
    EXPECT_EQ(shaped.LineCount(), text.empty() ? 0u : 1u);
  }
}

TEST(TextShaping, ATextWiderThanOneLineDrawsEachGlyphWhereAnUnbrokenLineWouldPutIt) {
  // Qt shapes a text in items of 4,096 characters, kerning stopping at
  // their ends, so a text that repeats a period whose length divides that
  // repeats its glyphs every 4,096 characters. A copy of two such blocks,
  // which Qt lays out whole in one line, drawn as many blocks nearer as it
  // leaves out, puts its glyphs on the very pixels of the wide text's.
  constexpr int kBlock = 4096;
  struct Case {
    const char* Name;
    std::string Period;
    int Height;
    TFontStyles Style;
    int Orientation;
  } cases[] = {
      {"letters", "A", -300, {}, 0},
      {"kerned words and spaces", "AVAT Ty ", -250, {}, 0},
      {"overhanging italics", "fy Wf j ", -220, fsItalic, 0},
      {"underlined", "WAVE To ", -200, fsUnderline, 0},
      {"turned upwards", "AV y Ty ", -300, {}, 900},
      {"upside down", "Ty AV f ", -300, {}, 1800},
      {"turned downwards", "Wo fy A ", -300, {}, 2700},
  };
  const QSize size(160, 160);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(kBlock % c.Period.size(), 0u);
    const TFontChoice font{"Liberation Sans", c.Height, c.Style, c.Orientation};
    const QFont qfont = font.ToQFont();
    std::string block;
    for (std::size_t i = 0; i < kBlock / c.Period.size(); ++i) block += c.Period;
    const double blockAdvance =
        TOneLine(Q(block + block), qfont).Layout.lineAt(0).cursorToX(kBlock);
    // Some 30 million pixels: past Qt's one-line limit, within its measure.
    const auto blocks = static_cast<long long>(30e6 / blockAdvance) + 1;
    std::string text;
    for (long long i = 0; i < blocks; ++i) text += block;
    const TShapedText shaped(Q(text), qfont);
    ASSERT_GT(shaped.LineCount(), 1u) << "not wider than one line";
    EXPECT_NEAR(shaped.Width(), QFontMetrics(qfont).horizontalAdvance(Q(text)), 1);

    const int o = c.Orientation;
    // The line's cell across the middle of the image: the cell lies below
    // the text's axis, turned with it.
    const double half = -c.Height / 2.0;
    const QPointF across[] = {{0, -half}, {-half, 0}, {0, half}, {half, 0}};
    const QPointF centre = QPointF(80, 80) + across[o / 900];
    for (const double along : {3e6, 9e6, 21e6, shaped.Width() - 200.0}) {
      SCOPED_TRACE(along);
      // The text placed so that `along` pixels of it lie before the centre.
      const QPoint at = Along(centre, o, -along).toPoint();
      const QImage got = DrawnByCanvas(text, font, at.x(), at.y(), size);
      EXPECT_GT(Ink(got), 0);
      const auto skipped = static_cast<long long>((along - 3000) / blockAdvance);
      const std::string copy =
          text.substr(static_cast<std::size_t>(skipped * kBlock), 2 * std::size_t{kBlock});
      EXPECT_EQ(got, DrawnWhole(Q(copy), qfont, Along(at, o, skipped * blockAdvance), o, size));
    }
  }
}

TEST(TextShaping, ACentredLabelMillionsOfPixelsWidePaintsItsVisiblePart) {
  for (const TAlignment alignment : {taLeftJustify, taCenter, taRightJustify}) {
    SCOPED_TRACE(static_cast<int>(alignment));
    TGXLabel label;
    label.resize(240, 60);
    label.Font()->SetName("Liberation Sans");
    label.Font()->SetHeight(-40);
    label.Font()->SetColor(clBlack);
    label.Style()->SetAlignment(alignment);
    label.SetCaption(std::string(1'000'000, 'A'));  // some 27 million pixels
    QImage with(label.size(), QImage::Format_RGB32), without(label.size(), QImage::Format_RGB32);
    label.PaintTo(with);
    TCanvas::SetTextDrawn(false);
    label.PaintTo(without);
    TCanvas::SetTextDrawn(true);
    int text = 0;
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x) text += with.pixel(x, y) != without.pixel(x, y);
    EXPECT_GT(text, 200) << "no text shows";
  }
}

TEST(TextShaping, AShapedTextIsAsWideAsQtsMetricsSayInEveryFont) {
  const std::string texts[] = {
      "",
      " ",
      "   ",
      "x",
      "AVATAR WAVE Tyr To Yo LT P. F, V.",                              // kerning pairs
      "office affine fluff ffi ffl fj",                                 // ligatures
      "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xEA\xB0\x80\xEB\x82\x98",  // Hangul
      "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB",                           // Hangul in jamo
      "e\xCC\x81t\xC3\xA9 a\xCC\x8A\xCC\x81 o\xCC\x88\xCC\xB1",         // combining marks
      "  leading",
      "trailing   ",
      "  both ends  ",
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc \xD7\xA2\xD7\x95 ",  // Hebrew and Latin
      "a\tb\tc",
      "12:34:56.7 -0.5% +100",
      "\xF0\x9F\x98\x80 emoji \xE2\x82\xAC\xC2\xA0nbsp",
      "line\nbreak",
      std::string(1500, 'W') + " tail ",
      std::string(5000, 'i'),
  };
  const TFontChoice fonts[] = {
      {"Liberation Sans", -13, {}, 0},    {"Liberation Serif", -21, fsBold, 0},
      {"DejaVu Sans", -11, {}, 0},        {"DejaVu Serif", -40, fsItalic | fsUnderline, 0},
      {"DejaVu Sans Mono", -15, {}, 0},   {"NanumGothic", -17, {}, 0},
      {"Nimbus Roman", -19, fsItalic, 0}, {"Liberation Sans", -300, {}, 0},
  };
  for (const TFontChoice& font : fonts) {
    const QFont qfont = font.ToQFont();
    for (const std::string& text : texts) {
      SCOPED_TRACE(text.substr(0, 20) + " in " + font.Name + " " + std::to_string(font.Height));
      EXPECT_EQ(TShapedText(Q(text), qfont).Width(),
                QFontMetrics(qfont).horizontalAdvance(Q(text)));
    }
  }
  // Wider than one line (some 30 million pixels, within what Qt's metrics
  // can add up): as wide as they say, to a pixel.
  const TFontChoice wide{"Liberation Sans", -300, {}, 0};
  const std::string text(150'000, 'A');
  EXPECT_NEAR(TShapedText(Q(text), wide.ToQFont()).Width(),
              QFontMetrics(wide.ToQFont()).horizontalAdvance(Q(text)), 1);
}

namespace {

// A shaped text drawn as a canvas draws it: turned about `at`, the glyphs
// within reach of the image handed to Qt.
QImage DrawnShaped(const TShapedText& shaped, QPointF at, int orientation, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kWhite);
  QPainter p(&image);
  Turn(p, at, orientation);
  p.setPen(Qt::black);
  shaped.Draw(p, image.rect());
  return image;
}

}  // namespace

TEST(TextComposing, AComposedTextHandsQtTheGlyphsAndPositionsOfARealShaping) {
  enum TExpect { kEither, kComposes, kRefused };
  struct Case {
    const char* Text;
    TExpect Expect;
  };
  const Case cases[] = {
      {"123456", kComposes},
      {"-12.5%", kComposes},
      {"+0,75 / 100", kComposes},
      {"12:34:56", kComposes},
      {"11.11 -1/1 71%", kComposes},  // pairs some fonts kern
      {"  7  ", kComposes},
      {"0", kComposes},
      {" ", kComposes},
      {"x", kEither},
      {"P.F, V.", kEither},
      {"42", kComposes},
      {"GXLabel1", kEither},
      {"Temp 21.5", kEither},
      {"Hello, World", kEither},
      {"e\xCC\x81t\xC3\xA9", kRefused},                   // combining marks
      {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 12", kRefused},  // Arabic
      {"\xED\x95\x9C\xEA\xB5\xAD", kRefused},             // Hangul
      {"a\tb", kRefused},                                 // a tab stops the line
      {"", kRefused},
  };
  const TFontChoice fonts[] = {
      {"DejaVu Sans", -11, {}, 0},
      {"Liberation Sans", -13, {}, 0},
      {"Liberation Serif", -21, fsBold | fsUnderline, 0},
      {"DejaVu Sans Mono", -15, fsStrikeOut, 900},
      {"DejaVu Serif", -40, fsItalic, 1800},
      {"Nimbus Roman", -19, fsItalic, 2700},
  };
  const QSize size(140, 140);
  for (const TFontChoice& font : fonts) {
    const QFont qfont = font.ToQFont();
    TTextComposer composer(qfont);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Text) + " in " + font.Name);
      const TShapedText real(Q(c.Text), qfont);
      // The first shaping learns what the text's characters do together.
      const TShapedText first = composer.Shape(c.Text);
      EXPECT_TRUE(first.SameGlyphs(real) || !first.Composed());
      EXPECT_EQ(first.Width(), real.Width());
      const bool composes = composer.Composes(c.Text);
      if (c.Expect != kEither) {
        EXPECT_EQ(composes, c.Expect == kComposes);
      }
      if (!composes) {
        EXPECT_FALSE(composer.Shape(c.Text).Composed());
        continue;
      }
      const TShapedText composed = composer.Shape(c.Text);
      ASSERT_TRUE(composed.Composed());
      EXPECT_TRUE(composed.SameGlyphs(real));
      EXPECT_EQ(composed.Width(), QFontMetrics(qfont).horizontalAdvance(Q(c.Text)));
      const int o = font.Orientation;
      for (const QPointF at : {QPointF(70, 70), QPointF(-8, 20), QPointF(130, 135)})
        EXPECT_EQ(DrawnShaped(composed, at, o, size), DrawnWhole(Q(c.Text), qfont, at, o, size));
    }
  }
}

TEST(TextComposing, KerningAndLigaturesBetweenCharactersRefuseComposing) {
  struct Case {
    const char* Text;
    const char* Font;
  } cases[] = {
      {"AV", "Liberation Sans"},     {"To 12", "Liberation Sans"}, {"WAVE", "DejaVu Sans"},
      {"fi", "DejaVu Sans"},         {"office", "DejaVu Serif"},   {"Tyr 5", "Liberation Serif"},
      {"L'Ya 7", "Liberation Sans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " in " + c.Font);
    const QFont qfont = TFontChoice{c.Font, -40, {}, 0}.ToQFont();
    TTextComposer composer(qfont);
    const TShapedText real(Q(c.Text), qfont);
    // Put side by side, the characters would not land where Qt puts them.
    const std::optional<TShapedText> sideBySide = composer.Compose(c.Text);
    ASSERT_TRUE(sideBySide);
    EXPECT_FALSE(sideBySide->SameGlyphs(real));
    for (int round = 0; round < 2; ++round) {
      const TShapedText shaped = composer.Shape(c.Text);
      EXPECT_FALSE(shaped.Composed());
      EXPECT_TRUE(shaped.SameGlyphs(real));
      EXPECT_FALSE(composer.Composes(c.Text));
    }
  }
}

TEST(TextComposing, NewReadingsInAFreshFontTakeAFewShapingsInAll) {
  const TFontChoice fonts[] = {{"DejaVu Sans", -11, {}, 0},
                               {"Liberation Sans", -15, fsBold, 0},
                               {"Nimbus Roman", -17, {}, 0}};
  for (const TFontChoice& font : fonts) {
    SCOPED_TRACE(font.Name);
    const QFont qfont = font.ToQFont();
    TTextComposer composer(qfont);
    const std::uint64_t proofs = TTextComposer::ProofShapings();
    for (int i = 0; i < 1000; ++i) {
      const int v = (i * 7919 + 123457) % 1000000;
      const std::string text =
          i % 3 == 0   ? std::to_string(v)
          : i % 3 == 1 ? std::to_string(v % 1000 - 500) + "." + std::to_string(v % 10) + " %"
                       : std::to_string(v % 24) + ":" + std::to_string(v % 60);
      const TShapedText shaped = composer.Shape(text);
      EXPECT_TRUE(shaped.Composed()) << text;
      if (i % 97 == 0) {
        EXPECT_TRUE(shaped.SameGlyphs(TShapedText(Q(text), qfont))) << text;
      }
    }
    // The characters each alone, and the proof of every three of them.
    EXPECT_LE(TTextComposer::ProofShapings() - proofs, 30u);
  }
}
