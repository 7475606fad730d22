#include "platform/Canvas.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST(GxRender, SegmentSamplePaintsTheGoldenPixels) {
  QTemporaryDir dir;
  const QString out = dir.filePath("segments.png");
  const RenderRun run = Render(GX_SOURCE "/samples/segments.form", out);
  ASSERT_EQ(run.Exit, 0) << run.Errors.toStdString();
  const QImage got = QImage(out).convertToFormat(QImage::Format_RGB32);
  const QImage want = QImage(GX_SOURCE "/tests/golden/segments.png").convertToFormat(QImage::Format_RGB32);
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
