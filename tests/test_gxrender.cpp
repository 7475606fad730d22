// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "controls/GXDotLabel.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXGraphicBar_p.h"
#include "controls/GXSegment.h"
#include "controls/GXTextLayout.h"
#include "platform/Canvas.h"
#include "platform/Canvas_p.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"
#include "platform/Theme.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace gx;

namespace {

struct RenderRun {
  int Exit;
  QString Errors;
};

// `addressSpace`, when not 0, is the most address space gxrender is given
// (no limit under the address sanitizer, whose shadow memory needs more).
RenderRun Render(const QString& form, const QString& out, const QStringList& options = {},
                 [[maybe_unused]] rlim_t addressSpace = 0) {
  QProcess p;
#if !defined(__SANITIZE_ADDRESS__)
  if (addressSpace != 0)
    p.setChildProcessModifier([addressSpace] {
      const rlimit limit{addressSpace, addressSpace};
      setrlimit(RLIMIT_AS, &limit);
    });
#endif
  // The bars write their percentages with the locale's decimal separator.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C");
  p.setProcessEnvironment(env);
  p.start(GX_RENDER, options + QStringList{form, out});
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardError())};
}

QImage RenderImage(const QString& form, const QStringList& options = {}) {
  QTemporaryDir dir;
  const QString out = dir.filePath("out.png");
  const RenderRun run = Render(form, out, options);
  EXPECT_EQ(run.Exit, 0) << run.Errors.toStdString();
  return QImage(out).convertToFormat(QImage::Format_RGB32);
}

// What gxdemo --screenshot writes with `options`, as 32-bit pixels; a null
// image, and a failure, when it does not write one.
QImage DemoScreenshot(const QStringList& options) {
  QTemporaryDir dir;
  const QString shot = dir.filePath("shot.png");
  QProcess demo;
  demo.start(GX_DEMO, QStringList{"--screenshot", shot} + options);
  const bool finished = demo.waitForFinished(60000);
  EXPECT_TRUE(finished);
  EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
  const QImage image = QImage(shot).convertToFormat(QImage::Format_RGB32);
  EXPECT_FALSE(image.isNull());
  return image;
}

QImage Golden(const QString& path) {
  const QImage img = QImage(path).convertToFormat(QImage::Format_RGB32);
  EXPECT_FALSE(img.isNull()) << "missing golden picture " << path.toStdString();
  return img;
}

// gxrender's picture of a form against two golden pictures: the form
// painted without text must equal NAME-without-text.png exactly, and the
// form with text must equal NAME.png wherever neither picture has text
// (text and one pixel around it, found against the text-free pictures),
// since fonts may differ from machine to machine. `options` go to both
// paintings.
QImage ExpectGolden(const QString& form, const QString& picture, const QString& barePicture,
                    const QStringList& options = {}) {
  const QImage bare = RenderImage(form, QStringList{"--without-text"} + options);
  const QImage wantBare = Golden(barePicture);
  EXPECT_EQ(bare, wantBare) << "the text-free picture differs";
  const QImage got = RenderImage(form, options);
  const QImage want = Golden(picture);
  if (want.isNull() || wantBare.isNull() || got.size() != want.size() ||
      bare.size() != got.size() || wantBare.size() != want.size()) {
    ADD_FAILURE() << "picture sizes differ";
    return got;
  }
  const int w = got.width(), h = got.height();
  std::vector<char> text(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (got.pixel(x, y) == bare.pixel(x, y) && want.pixel(x, y) == wantBare.pixel(x, y)) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
            text[static_cast<std::size_t>((y + dy) * w + x + dx)] = 1;
    }
  int differing = 0, textPixels = 0;
  std::string where;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (text[static_cast<std::size_t>(y * w + x)])
        ++textPixels;
      else if (got.pixel(x, y) != want.pixel(x, y) && ++differing <= 5)
        where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  EXPECT_EQ(differing, 0) << "pixels off the text differ from " << picture.toStdString() << ":"
                          << where;
  EXPECT_GT(textPixels, 0) << "no text was drawn";
  EXPECT_LT(textPixels, w * h / 4) << "the text covers too much to compare";
  return got;
}

QImage ExpectGolden(const QString& form, const QString& name) {
  return ExpectGolden(form, GX_SOURCE "/tests/golden/" + name + ".png",
                      GX_SOURCE "/tests/golden/" + name + "-without-text.png");
}

// Where the bars of a form draw text, in form coordinates: every line's
// cell, grown by the shadow, the halo and a few pixels of glyph overhang.
std::vector<QRect> BarTextRects(TForm& form) {
  std::vector<QRect> rects;
  for (TGXGraphicBar* bar : form.findChildren<TGXGraphicBar*>()) {
    QImage scratch(bar->size(), QImage::Format_RGB32);
    bar->PaintTo(scratch);  // works out the bar length
    TGXStyle& style = *bar->Style();
    const TStrings lines = ViewLines(bar->View(), bar->Value(), bar->Maximum(), bar->Percent(), ".",
                                     bar->Text()->Strings());
    TCanvas canvas;
    SelectRotatedFont(canvas, *bar->Font(), style.Rotation());
    const TBlockMeasures m =
        MeasureBlock(lines, canvas.TextHeight("Text"), style.LineFeed(),
                     [&](const std::string& s) { return canvas.TextWidth(s); });
    const TRect64 track =
        BarTrack(ToRect64(bar->ClientRect()), *bar->Outline(), *bar->Bevel(), bar->Margin());
    const I64 length = TGXGraphicBarPrivate::Get(bar)->FBarLength;
    const TBarTextBlock b =
        PlaceBarText(track, m.W, m.L, style.Rotation(),
                     {style.Alignment(), style.LayOut(), MarginsOf(*style.Margin())}, length,
                     bar->Vertical(), bar->DockText());
    const int grow =
        3 + std::max(std::abs(bar->Shadow()->DepthX()), std::abs(bar->Shadow()->DepthY()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const TPoint64 o = LineOrigin(style.Rotation(), b.Block, static_cast<I64>(i), m.P,
                                    m.Widths[i], b.Alignment, b.LayOut);
      const int x = static_cast<int>(o.X), y = static_cast<int>(o.Y);
      const int w = static_cast<int>(m.Widths[i]), h = static_cast<int>(m.H);
      QRect cell;
      switch (style.Rotation()) {
        case GXR_90: cell = QRect(x, y - w, h, w); break;
        case GXR_180: cell = QRect(x - w, y - h, w, h); break;
        case GXR_270: cell = QRect(x - h, y, h, w); break;
        default: cell = QRect(x, y, w, h); break;
      }
      rects.push_back(cell.adjusted(-grow, -grow, grow, grow).translated(bar->pos()));
    }
  }
  return rects;
}

}  // namespace

TEST(GxRender, SampleFormPaintsTheGoldenPixels) {
  QTemporaryDir dir;
  const QString out = dir.filePath("dotlabels.png");
  const RenderRun run = Render(GX_SOURCE "/samples/dotlabels.form", out);
  ASSERT_EQ(run.Exit, 0) << run.Errors.toStdString();
  const QImage got = QImage(out).convertToFormat(QImage::Format_RGB32);
  const QImage want =
      QImage(GX_SOURCE "/tests/golden/dotlabels.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(want.isNull()) << "missing golden picture";
  ASSERT_EQ(got.size(), QSize(560, 250));  // the stored client size
  EXPECT_EQ(got, want);
  // A few pixels worked out by hand: the first label's outline, its first
  // cell's top-left dot ("t" is unlit there, its second row lights the second
  // column) and the form's colour.
  EXPECT_EQ(got.pixel(16, 12), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(16 + 118, 12 + 20), ColorToPixel(clGreen));
  EXPECT_EQ(got.pixel(16 + 118 + 2, 12 + 20 + 2), ColorToPixel(clLime));
  EXPECT_EQ(got.pixel(5, 5), ColorToPixel(clBtnFace));
}

TEST(GxRender, SegmentSamplePaintsTheGoldenPixels) {
  QTemporaryDir dir;
  const QString out = dir.filePath("segments.png");
  const RenderRun run = Render(GX_SOURCE "/samples/segments.form", out);
  ASSERT_EQ(run.Exit, 0) << run.Errors.toStdString();
  const QImage got = QImage(out).convertToFormat(QImage::Format_RGB32);
  const QImage want =
      QImage(GX_SOURCE "/tests/golden/segments.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(want.isNull()) << "missing golden picture";
  ASSERT_EQ(got.size(), QSize(640, 250));
  EXPECT_EQ(got, want);
  // Worked out by hand. The twelve-cell display at (8, 8): its outline; the
  // "1" in the cell at x 65, y 3 lights its upper right segment (template
  // column 19, row 10: cell pixel 23, 12) and not its top (column 10, row 1:
  // cell pixel 12, 1), and shows the background inside. The six-cell display
  // at (8, 76): its first "0" at x 86, y 17 lights its top (cell pixel 7, 1)
  // and not its middle (cell pixel 7, 14); the gap before the next cell at
  // x 103 shows the background, and that cell lights its upper left segment
  // (cell pixel 1, 8).
  EXPECT_EQ(got.pixel(8, 8), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(8 + 65 + 23, 8 + 3 + 12), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(8 + 65 + 12, 8 + 3 + 1), ColorToPixel(clGray));
  EXPECT_EQ(got.pixel(8 + 65 + 12, 8 + 3 + 12), ColorToPixel(clBtnFace));
  EXPECT_EQ(got.pixel(8 + 86 + 7, 76 + 17 + 1), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(8 + 86 + 7, 76 + 17 + 14), ColorToPixel(clGray));
  EXPECT_EQ(got.pixel(8 + 86 + 15, 76 + 17 + 15), ColorToPixel(clBtnFace));
  EXPECT_EQ(got.pixel(8 + 86 + 17 + 1, 76 + 17 + 8), ColorToPixel(clBlack));
}

TEST(GxRender, SignsSamplePaintsTheGoldenPixels) {
  QTemporaryDir dir;
  const QString out = dir.filePath("signs.png");
  const RenderRun run = Render(GX_SOURCE "/samples/signs.form", out);
  ASSERT_EQ(run.Exit, 0) << run.Errors.toStdString();
  const QImage got = QImage(out).convertToFormat(QImage::Format_RGB32);
  const QImage want =
      QImage(GX_SOURCE "/tests/golden/signs.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(want.isNull()) << "missing golden picture";
  EXPECT_EQ(got, want);
  // The README shows the same picture.
  EXPECT_EQ(QImage(GX_SOURCE "/docs/signs.png").convertToFormat(QImage::Format_RGB32), want);
}

// A strip of a scrolling sign: the form painted six times, one picture
// below the other, each 25 steps of its timer after the one above; the
// README shows it.
TEST(GxRender, ScrollingSignStripIsTheFormStepByStep) {
  const QString path = GX_SOURCE "/samples/scroll.form";
  const QImage got = RenderImage(path, {"--frames", "6", "--frame-steps", "25"});
  TForm form;
  ReadFormFile(path.toStdString(), form);
  auto* sign = form.findChild<TGXDotLabel*>("Departures");
  ASSERT_NE(sign, nullptr);
  ASSERT_TRUE(sign->Scrolls());
  const int w = form.ClientWidth(), h = form.ClientHeight();
  ASSERT_EQ(got.size(), QSize(w, 6 * h));
  for (int frame = 0; frame < 6; ++frame) {
    EXPECT_EQ(got.copy(0, frame * h, w, h), form.RenderClient()) << "picture " << frame;
    for (int step = 0; step < 25; ++step) sign->ScrollStep();
  }
  EXPECT_NE(got.copy(0, 0, w, h), got.copy(0, h, w, h));
  EXPECT_EQ(got, Golden(GX_SOURCE "/tests/golden/scroll.png"));
  EXPECT_EQ(QImage(GX_SOURCE "/docs/scroll.png").convertToFormat(QImage::Format_RGB32), got);
  // One picture without --frames, the first of the strip.
  EXPECT_EQ(RenderImage(path), got.copy(0, 0, w, h));

  QTemporaryDir dir;
  for (const QStringList& bad :
       {QStringList{"--frames", "0"}, QStringList{"--frames", "x"}, QStringList{"--frames"},
        QStringList{"--frames", "2", "--frame-steps", "-1"}, QStringList{"--frames", "1001"}}) {
    SCOPED_TRACE(bad.join(' ').toStdString());
    const RenderRun run = Render(path, dir.filePath("bad.png"), bad);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Errors.contains("usage: gxrender")) << run.Errors.toStdString();
  }
  const RenderRun tall = Render(path, dir.filePath("tall.png"), {"--frames", "1000"});
  EXPECT_EQ(tall.Exit, 1);
  EXPECT_TRUE(tall.Errors.contains("frames")) << tall.Errors.toStdString();
}

TEST(GxRender, EditsMatchTheirGoldenPicture) {
  const QImage got = ExpectGolden(GX_SOURCE "/samples/edits.form", "edits");
  ASSERT_EQ(got.size(), QSize(650, 233));
  // Worked out by hand: the form, GXEdit1's outline, and the first mask dot
  // of GXEdit3 at (16 + 34, 160 + 24), 15 x 15, right of its docked lamp.
  EXPECT_EQ(got.pixel(5, 5), ColorToPixel(clBtnFace));
  EXPECT_EQ(got.pixel(16, 8), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(50 + 7, 184 + 7), ColorToPixel(clBlack));
}

TEST(GxRender, BadFormsFailWithTheReadersMessage) {
  QTemporaryDir dir;
  const QString bad = dir.filePath("bad.form");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("object F: TForm\n  object L: TGXDotLabel\n    Dot.Colour = clRed\n  end\nend\n");
  f.close();
  const QString out = dir.filePath("out.png");
  RenderRun run = Render(bad, out);
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Errors.contains("bad.form:3:5: unknown property 'Dot.Colour' of TGXDotLabel"))
      << run.Errors.toStdString();
  EXPECT_FALSE(QFile::exists(out));

  QFile huge(dir.filePath("huge.form"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  huge.write("object F: TForm\n  ClientWidth = 2000000000\n  ClientHeight = 10\nend\n");
  huge.close();
  run = Render(huge.fileName(), out);
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Errors.contains("client area")) << run.Errors.toStdString();

  run = Render(dir.filePath("missing.form"), out);
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Errors.contains("missing.form:0:0:")) << run.Errors.toStdString();

  QProcess usage;
  usage.start(GX_RENDER, {});
  usage.waitForFinished(60000);
  EXPECT_EQ(usage.exitCode(), 2);
}

TEST(GxRender, LabelsMatchTheirGoldenPicture) {
  const QImage got = ExpectGolden(GX_SOURCE "/samples/labels.form", "labels");
  ASSERT_EQ(got.size(), QSize(560, 420));
  // By hand: the gradient label's outline and its vertical ramp from
  // silver at the top to white at the bottom (rows 1 to 87 inside it).
  EXPECT_EQ(got.pixel(16, 12), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(20, 13), ColorToPixel(clSilver));
  EXPECT_EQ(got.pixel(20, 12 + 87), ColorToPixel(clWhite));
  // The docked green lamp sits left of the text; its transparent corner
  // shows the label's background.
  EXPECT_EQ(got.pixel(16 + 1, 224 + 1), ColorToPixel(clBtnFace));
}

TEST(GxRender, BarsMatchTheirGoldenPicture) {
  const QString path = GX_SOURCE "/samples/bars.form";
  const QImage got = ExpectGolden(path, "bars");
  ASSERT_EQ(got.size(), QSize(560, 330));

  // Each line of text lies in the cell its bar places it in.
  TForm form;
  ReadFormFile(path.toStdString(), form);
  const std::vector<QRect> cells = BarTextRects(form);
  ASSERT_EQ(cells.size(), 11u);
  const QImage bare = RenderImage(path, {"--without-text"});
  ASSERT_EQ(bare.size(), got.size());
  int stray = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) {
      if (got.pixel(x, y) == bare.pixel(x, y)) continue;
      if (std::none_of(cells.begin(), cells.end(),
                       [&](const QRect& r) { return r.contains(x, y); }) &&
          ++stray <= 5)
        ADD_FAILURE() << "text at " << x << ", " << y << " outside every line's cell";
    }

  // By hand. GXGraphicBar1 at (16, 16): track (2, 2, 231, 31), 50 % of 229
  // fills 115 columns; the ramp inside the black ring runs over those 115
  // columns, so its column 1 is white less 255 / 114, rounded.
  EXPECT_EQ(got.pixel(16, 16), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(17, 17), ColorToPixel(clWhite));
  EXPECT_EQ(got.pixel(18, 18), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(19, 19), ColorToPixel(RGB(253, 253, 255)));
  EXPECT_EQ(got.pixel(131, 19), ColorToPixel(RGB(2, 2, 255)));
  EXPECT_EQ(got.pixel(132, 19), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(133, 19), ColorToPixel(clWhite));
  // GXGraphicBar2 at (16, 64): outline, raised outer and inner bevels,
  // margin; track (4, 4, 229, 29), 70 % of 225 is 157.5, and 158 after the
  // 0.5 and ties to even; a red ring, and a vertical ramp of 25 rows.
  EXPECT_EQ(got.pixel(17, 65), ColorToPixel(clBtnHighlight));
  EXPECT_EQ(got.pixel(247, 95), ColorToPixel(clBtnShadow));
  EXPECT_EQ(got.pixel(246, 94), ColorToPixel(clBtnShadow));
  EXPECT_EQ(got.pixel(20, 68), ColorToPixel(clRed));
  EXPECT_EQ(got.pixel(177, 69), ColorToPixel(clRed));
  EXPECT_EQ(got.pixel(178, 69), ColorToPixel(clWhite));
  EXPECT_EQ(got.pixel(21, 69), ColorToPixel(RGB(255, 250, 244)));
  // The rounded bar at (272, 16) leaves its corner to the form.
  EXPECT_EQ(got.pixel(272, 16), ColorToPixel(clBtnFace));
  EXPECT_EQ(got.pixel(273, 16), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(273, 17), ColorToPixel(clBlack));
}

TEST(GxRender, ReadmeScreenshotIsTheDemonstrationAsItPaints) {
  // The README shows what gxdemo --screenshot writes before the first tick,
  // which is the demonstration's stored form as gxrender paints it.
  const QImage shot = DemoScreenshot({});
  const QImage got = ExpectGolden(GX_SOURCE "/demo/Unit1.form", GX_SOURCE "/docs/form1.png",
                                  GX_SOURCE "/tests/golden/form1-without-text.png");
  EXPECT_EQ(shot, got);
}

TEST(GxRender, ReadmeDarkScreenshotsAreTheThemedFormInBothPalettes) {
  // A form of default colours, which follow the palette; the
  // demonstration's fixed white gradients stay white in the dark palette.
  ExpectGolden(GX_SOURCE "/samples/themed.form", GX_SOURCE "/docs/themed.png",
               GX_SOURCE "/tests/golden/themed-without-text.png");
  ExpectGolden(GX_SOURCE "/samples/themed.form", GX_SOURCE "/docs/themed-dark.png",
               GX_SOURCE "/tests/golden/themed-dark-without-text.png", {"--palette", "dark"});
  // The demonstration in the dark palette, as gxdemo paints it.
  const QImage shot = DemoScreenshot({"--palette", "dark"});
  EXPECT_EQ(shot, RenderImage(GX_SOURCE "/demo/Unit1.form", {"--palette", "dark"}));
}

TEST(GxRender, ScaleTwoPaintsTheDemonstrationAtTwiceItsSizeWithTextAtDeviceResolution) {
  const QString form = GX_SOURCE "/demo/Unit1.form";
  const QImage bare1 = Golden(GX_SOURCE "/tests/golden/form1-without-text.png");
  const QImage bare2 = RenderImage(form, {"--without-text", "--scale", "2"});
  const QImage text2 = RenderImage(form, {"--scale", "2"});
  ASSERT_EQ(bare2.size(), bare1.size() * 2);
  ASSERT_EQ(text2.size(), bare1.size() * 2);
  // The segment displays' cells are sampled from their templates at the
  // device size and the lamps drawn from their 64 x 64 versions; everything
  // else without text is the picture doubled. The lamps lie where the
  // form's picture changes when its image list is emptied.
  TForm loaded;
  ReadFormFile(form.toStdString(), loaded);
  std::vector<QRect> cells;
  for (const TGXSegment* seg : loaded.findChildren<TGXSegment*>()) cells.push_back(seg->geometry());
  ASSERT_FALSE(cells.empty());
  const auto inCells = [&](int x, int y) {
    return std::any_of(cells.begin(), cells.end(),
                       [&](const QRect& r) { return r.contains(x, y); });
  };
  QImage noPictures;
  {
    for (TCustomImageList* list : loaded.findChildren<TCustomImageList*>()) list->Clear();
    TCanvas::SetTextDrawn(false);
    noPictures = loaded.RenderClient();
    TCanvas::SetTextDrawn(true);
  }
  const auto inPicture = [&](int x, int y) { return noPictures.pixel(x, y) != bare1.pixel(x, y); };
  int differ = 0, textBlocks = 0, pictureBlocks = 0;
  for (int y = 0; y < bare1.height(); ++y)
    for (int x = 0; x < bare1.width(); ++x) {
      const auto broken = [&](const QImage& img) {
        const QRgb a = img.pixel(2 * x, 2 * y);
        return img.pixel(2 * x + 1, 2 * y) != a || img.pixel(2 * x, 2 * y + 1) != a ||
               img.pixel(2 * x + 1, 2 * y + 1) != a;
      };
      textBlocks += broken(text2);
      if (inCells(x, y)) continue;
      if (inPicture(x, y)) {
        pictureBlocks += broken(bare2);
        continue;
      }
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          differ += bare2.pixel(2 * x + dx, 2 * y + dy) != bare1.pixel(x, y);
    }
  EXPECT_EQ(differ, 0);
  // Text or lamps enlarged from ratio 1 would break no aligned 2 x 2 block.
  EXPECT_GT(textBlocks, 500);
  EXPECT_GT(pictureBlocks, 500);

  // gxdemo's screenshot at the same ratio is the same picture.
  EXPECT_EQ(DemoScreenshot({"--scale", "2"}), text2);

  QTemporaryDir dir;

  // A fraction gives the rounded size; what is not a ratio from 1 to 4 is
  // refused with the usage.
  EXPECT_EQ(RenderImage(form, {"--scale", "1.5"}).size(),
            QSize(static_cast<int>(std::floor(bare1.width() * 1.5 + 0.5)),
                  static_cast<int>(std::floor(bare1.height() * 1.5 + 0.5))));
  for (const QStringList& bad : {QStringList{"--scale", "0.5"}, QStringList{"--scale", "5"},
                                 QStringList{"--scale", "two"}, QStringList{"--scale"}}) {
    SCOPED_TRACE(bad.join(' ').toStdString());
    const RenderRun run = Render(form, dir.filePath("bad.png"), bad);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Errors.contains("usage: gxrender")) << run.Errors.toStdString();
  }
}

TEST(GxRender, PaintsInTheClassicPaletteUnlessToldOtherwise) {
  const QString form = GX_SOURCE "/samples/dotlabels.form";
  const QImage classic = RenderImage(form);
  EXPECT_EQ(RenderImage(form, {"--palette", "classic"}), classic);
  // The form's own colour is clBtnFace.
  EXPECT_EQ(classic.pixel(5, 5), ColorToPixel(clBtnFace));
  const QImage dark = RenderImage(form, {"--palette", "dark"});
  EXPECT_EQ(dark.pixel(5, 5), DarkPalette().color(QPalette::Button).rgb());
  // Fixed colours stay: a lit dot of the first display.
  EXPECT_EQ(dark.pixel(16 + 118, 12 + 20), ColorToPixel(clGreen));
  QTemporaryDir dir;
  EXPECT_EQ(Render(form, dir.filePath("system.png"), {"--palette", "system"}).Exit, 0);
  for (const QStringList& bad : {QStringList{"--palette", "sepia"}, QStringList{"--palette"},
                                 QStringList{"--colours", "dark"}}) {
    SCOPED_TRACE(bad.join(' ').toStdString());
    const RenderRun run = Render(form, dir.filePath("bad.png"), bad);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Errors.contains("usage: gxrender")) << run.Errors.toStdString();
  }
}

TEST(Gxrender, HugeDisplaysAtTheWindowsEdgePaintWhatShowsInLittleMemory) {
  // A display far larger than its window, reaching past its right edge or
  // from far above it: the part in the window is painted, with memory for
  // that part only (a picture of the whole would take gigabytes).
  struct TCase {
    const char* Name;
    const char* Form;
  } cases[] = {
      {"wide",
       "  ClientWidth = 400\n  ClientHeight = 70\n  object S: TGXSegment\n"
       "    Left = 0\n    Top = 5\n    Width = 16777215\n    Height = 60\n"},
      {"tall",
       "  ClientWidth = 400\n  ClientHeight = 300\n  object S: TGXSegment\n"
       "    Left = 100\n    Top = -16777115\n    Width = 200\n    Height = 16777215\n"},
  };
  QTemporaryDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto write = [&](const QString& name, bool visible) {
      QFile f(dir.filePath(name));
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QByteArray("object F: TForm\n") + c.Form + "    Caption = '42'\n" +
              (visible ? "" : "    Visible = False\n") + "  end\nend\n");
      return f.fileName();
    };
    const QImage shown = RenderImage(write("shown.form", true));
    const QImage hidden = RenderImage(write("hidden.form", false));
    ASSERT_EQ(shown.size(), hidden.size());
    EXPECT_NE(shown, hidden) << "the display was not painted";
  }
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
#if defined(__SANITIZE_ADDRESS__)
  constexpr long kLimitKb = 1024 * 1024;  // the sanitizer's own shadow and quarantine
#else
  constexpr long kLimitKb = 400 * 1024;
#endif
  EXPECT_LT(children.ru_maxrss, kLimitKb);
}

namespace {

// A form of only a client area, written into `dir`.
QString WriteBareForm(const QTemporaryDir& dir, const QString& name, int width, int height) {
  QFile f(dir.filePath(name));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("object F: TForm\n  ClientWidth = %1\n  ClientHeight = %2\nend\n")
              .arg(width)
              .arg(height)
              .toUtf8());
  return f.fileName();
}

}  // namespace

TEST(GxRender, RefusesAPictureBeyondItsDevicePixelLimitsBeforeAllocatingIt) {
  // The limits are on the device picture: 65536 pixels a side and
  // 16384 x 16384 in all, whatever the form's own size within its limits.
  struct TCase {
    int Width, Height;
    QStringList Options;
    const char* Message;  // empty: painted, at Size
    QSize Size;
  } cases[] = {
      {16384,
       16384,
       {"--scale", "4"},
       "client area 16384 x 16384 at scale 4 is a picture of 65536 x 65536 device pixels, more "
       "than 16384 x 16384 device pixels in all",
       {}},
      {16384, 16384, {"--scale", "2"}, "a picture of 32768 x 32768 device pixels", {}},
      {16384, 16384, {"--scale", "1.01"}, "a picture of 16548 x 16548 device pixels", {}},
      {16384,
       16,
       {"--scale", "2", "--frames", "1000"},
       "client area 16384 x 16 at scale 2, 1000 frames, is a picture of 32768 x 32000 device "
       "pixels, more than 16384 x 16384 device pixels in all",
       {}},
      {8193, 8192, {"--scale", "2"}, "a picture of 16386 x 16384 device pixels", {}},
      // A side may reach 65536 device pixels when the whole stays small.
      {16384, 4, {"--scale", "4"}, "", QSize(65536, 16)},
      {1, 16, {"--scale", "4", "--frames", "1000"}, "", QSize(4, 64000)},
  };
  QTemporaryDir dir;
  for (const TCase& c : cases) {
    SCOPED_TRACE(
        (QString("%1 x %2 ").arg(c.Width).arg(c.Height) + c.Options.join(' ')).toStdString());
    const QString form = WriteBareForm(dir, "form.form", c.Width, c.Height);
    const QString out = dir.filePath("out.png");
    QFile::remove(out);
    // What is to be refused runs within 1 GiB of address space, so that a
    // picture allocated after all fails here rather than taking the
    // machine's memory. What is painted runs without a limit: Qt converts
    // a large picture on threads of its own, and a thread that cannot be
    // started under the limit may leave the conversion waiting for ever.
    const RenderRun run = Render(form, out, QStringList{"--without-text"} + c.Options,
                                 *c.Message ? rlim_t{1} << 30 : 0);
    if (*c.Message) {
      EXPECT_EQ(run.Exit, 1);
      EXPECT_TRUE(run.Errors.contains(c.Message)) << run.Errors.toStdString();
      EXPECT_FALSE(QFile::exists(out));
    } else {
      EXPECT_EQ(run.Exit, 0) << run.Errors.toStdString();
      EXPECT_EQ(QImage(out).size(), c.Size);
    }
  }
  // Refused at once: none of the pictures was allocated.
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
#if defined(__SANITIZE_ADDRESS__)
  constexpr long kLimitKb = 1024 * 1024;
#else
  constexpr long kLimitKb = 400 * 1024;
#endif
  EXPECT_LT(children.ru_maxrss, kLimitKb);
}

TEST(GxRender, SaysWhenItCannotAllocateOrWriteThePicture) {
  QTemporaryDir dir;
  // A picture that cannot be written says so, and why.
  const QString small = WriteBareForm(dir, "small.form", 20, 10);
  const RenderRun run = Render(small, dir.filePath("no/such/folder/out.png"));
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Errors.contains("gxrender: cannot write ") &&
              run.Errors.contains("no/such/folder/out.png: "))
      << run.Errors.toStdString();

  // A 16384 x 16384 picture takes 1 GiB, more than the 512 MiB of address
  // space the process is given here: the picture cannot be allocated, which
  // is not a failure to write it.
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit";
#else
  const QString big = WriteBareForm(dir, "big.form", 16384, 16384);
  const RenderRun alloc =
      Render(big, dir.filePath("big.png"), {"--without-text"}, rlim_t{512} << 20);
  EXPECT_EQ(alloc.Exit, 1);
  EXPECT_TRUE(alloc.Errors.contains("gxrender: cannot allocate a 16384 x 16384 picture"))
      << alloc.Errors.toStdString();
  EXPECT_FALSE(alloc.Errors.contains("cannot write")) << alloc.Errors.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("big.png")));
#endif
}
