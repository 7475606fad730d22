#include "platform/Canvas.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct RenderRun {
  int Exit;
  QString Errors;
};

RenderRun Render(const QString& form, const QString& out) {
  QProcess p;
  p.start(GX_RENDER, {form, out});
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardError())};
}

QImage Rendered(const QString& form, const QString& out) {
  const RenderRun run = Render(form, out);
  EXPECT_EQ(run.Exit, 0) << run.Errors.toStdString();
  return QImage(out).convertToFormat(QImage::Format_RGB32);
}

// Pixels where a and b differ, grown by `grow` pixels each way.
std::vector<bool> DiffMask(const QImage& a, const QImage& b, int grow) {
  const int w = a.width(), h = a.height();
  std::vector<bool> mask(static_cast<std::size_t>(w) * h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      for (int yy = std::max(0, y - grow); yy <= std::min(h - 1, y + grow); ++yy)
        for (int xx = std::max(0, x - grow); xx <= std::min(w - 1, x + grow); ++xx)
          mask[static_cast<std::size_t>(yy) * w + xx] = true;
    }
  return mask;
}

int ChannelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

TEST(GxRender, SampleFormPaintsTheGoldenPixels) {
  QTemporaryDir dir;
  const QString out = dir.filePath("dotlabels.png");
  const RenderRun run = Render(GX_SOURCE "/samples/dotlabels.form", out);
  ASSERT_EQ(run.Exit, 0) << run.Errors.toStdString();
  const QImage got = QImage(out).convertToFormat(QImage::Format_RGB32);
  const QImage want = QImage(GX_SOURCE "/tests/golden/dotlabels.png").convertToFormat(QImage::Format_RGB32);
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

TEST(GxRender, EditSampleMatchesItsGoldenOutsideTheText) {
  QTemporaryDir dir;
  const QImage got = Rendered(GX_SOURCE "/samples/edits.form", dir.filePath("edits.png"));
  const QImage want =
      QImage(GX_SOURCE "/tests/golden/edits.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(want.isNull()) << "missing golden picture";
  ASSERT_EQ(got.size(), QSize(650, 233));
  ASSERT_EQ(want.size(), got.size());

  // The same form without any text (and without the number a digits-only
  // edit shows) tells where text and mask dots are drawn: only there may
  // the pictures differ a little, as fonts do between machines.
  QFile file(GX_SOURCE "/samples/edits.form");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  text.remove(QRegularExpression("\\n *Text = '[^\\n]*"));
  text.replace("Numeral = True", "Numeral = False");
  QFile bare(dir.filePath("bare.form"));
  ASSERT_TRUE(bare.open(QIODevice::WriteOnly));
  bare.write(text.toUtf8());
  bare.close();
  const QImage blank = Rendered(bare.fileName(), dir.filePath("bare.png"));
  ASSERT_EQ(blank.size(), got.size());
  const std::vector<bool> near = DiffMask(got, blank, 2);
  const std::vector<bool> nearWanted = DiffMask(want, blank, 2);

  int textPixels = 0, textDiffering = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * got.width() + x;
      if (near[i] || nearWanted[i]) {
        ++textPixels;
        if (ChannelDistance(got.pixel(x, y), want.pixel(x, y)) > 48) ++textDiffering;
      } else {
        ASSERT_EQ(got.pixel(x, y), want.pixel(x, y)) << "at " << x << ", " << y;
      }
    }
  EXPECT_GT(textPixels, 2000);  // six edits' worth of text
  EXPECT_LE(textDiffering, textPixels * 15 / 100);

  // Worked out by hand: the form, GXEdit1's outline, and the first mask dot
  // of GXEdit3 at (16 + 34, 160 + 24), 15 x 15, right of its docked lamp.
  EXPECT_EQ(got.pixel(5, 5), ColorToPixel(clBtnFace));
  EXPECT_EQ(got.pixel(16, 8), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(50 + 7, 184 + 7), ColorToPixel(clBlack));
  EXPECT_EQ(got.pixel(50 + 7, 184 - 2), blank.pixel(50 + 7, 184 - 2));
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
