// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Painting at a device pixel ratio: logical edges land on rounded device
// edges, so outside text and sampled cells every device pixel has the colour
// of the logical pixel it belongs to at ratio 1; text is drawn by Qt at
// device resolution; nothing lands outside the control.
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "controls/GXSegmentLayout.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Canvas_p.h"
#include "platform/DeviceMap.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace gx;

namespace {

constexpr std::uint32_t kSentinelPixel = 0xFF123456u;

TEST(DeviceMap, EdgesRoundHalvesUpAndSpansCountThePixelsThatBegin) {
  struct TEdge {
    long long X;
    double Ratio;
    long long Want;
  } edges[] = {
      {0, 2, 0},
      {1, 2, 2},
      {7, 2, 14},
      {-3, 2, -6},
      {1, 1.5, 2},
      {2, 1.5, 3},
      {3, 1.5, 5},
      {-1, 1.5, -1},
      {5, 1.25, 6},
      {2, 1.25, 3},
      {7, 1, 7},
      {3, 4, 12},
      {INT_MAX, 4, 4LL * INT_MAX},
      {INT_MIN, 1.5, std::llround(INT_MIN * 1.5)},
  };
  for (const TEdge& e : edges)
    EXPECT_EQ(DeviceEdge(e.X, e.Ratio), e.Want) << e.X << " at " << e.Ratio;
  // Held far inside 64 bits, never overflowing.
  EXPECT_EQ(DeviceEdge(std::numeric_limits<long long>::max(), 4), 1LL << 62);
  EXPECT_EQ(DeviceEdge(std::numeric_limits<long long>::min(), 4), -(1LL << 62));

  struct TSpan {
    long long Origin, Device;
    double Ratio;
    long long Want;
  } spans[] = {
      {0, 3, 1.5, 2}, {1, 3, 1.5, 2}, {1, 2, 1.5, 2},   {0, 10, 2, 5}, {3, 11, 2, 6},
      {0, 0, 2, 0},   {5, 9, 1, 9},   {-7, 4, 1.25, 3}, {0, 1, 4, 1},
  };
  for (const TSpan& s : spans)
    EXPECT_EQ(LogicalSpan(s.Origin, s.Device, s.Ratio), s.Want)
        << s.Origin << ", " << s.Device << " at " << s.Ratio;

  EXPECT_EQ(SaneRatio(2.5), 2.5);
  for (double bad : {0.0, -1.0, std::nan(""), 1e9}) EXPECT_EQ(SaneRatio(bad), 1.0) << bad;
}

// The image at `ratio` of a logical picture drawn by the mapping rule: each
// device pixel takes its logical pixel's colour.
struct TMap {
  std::vector<int> Cols, Rows;  // device index -> logical index
};

TMap MapOf(int w, int h, double ratio) {
  TMap m;
  for (int x = 0; x < w; ++x)
    for (long long i = DeviceEdge(x, ratio); i < DeviceEdge(x + 1, ratio); ++i) m.Cols.push_back(x);
  for (int y = 0; y < h; ++y)
    for (long long i = DeviceEdge(y, ratio); i < DeviceEdge(y + 1, ratio); ++i) m.Rows.push_back(y);
  return m;
}

QImage AtRatio(int w, int h, double ratio) {
  QImage img(static_cast<int>(DeviceEdge(w, ratio)), static_cast<int>(DeviceEdge(h, ratio)),
             QImage::Format_RGB32);
  img.fill(kSentinelPixel);
  img.setDevicePixelRatio(ratio);
  return img;
}

QImage Logical(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(kSentinelPixel);
  return img;
}

// Device pixels that differ from the rule, outside the logical pixels
// `skip` says to leave alone.
template <typename Skip>
int Mismatches(const QImage& logical, const QImage& device, double ratio, Skip skip,
               std::string* first = nullptr) {
  const TMap m = MapOf(logical.width(), logical.height(), ratio);
  EXPECT_EQ(device.width(), static_cast<int>(m.Cols.size()));
  EXPECT_EQ(device.height(), static_cast<int>(m.Rows.size()));
  int bad = 0;
  for (int Y = 0; Y < device.height() && Y < static_cast<int>(m.Rows.size()); ++Y)
    for (int X = 0; X < device.width() && X < static_cast<int>(m.Cols.size()); ++X) {
      const int x = m.Cols[static_cast<std::size_t>(X)], y = m.Rows[static_cast<std::size_t>(Y)];
      if (skip(x, y)) continue;
      if (device.pixel(X, Y) != logical.pixel(x, y)) {
        if (bad == 0 && first)
          *first = "device " + std::to_string(X) + ", " + std::to_string(Y) + " (logical " +
                   std::to_string(x) + ", " + std::to_string(y) + ")";
        ++bad;
      }
    }
  return bad;
}

const auto kNothing = [](int, int) { return false; };

TEST(DeviceMap, EveryPrimitiveDrawsTheSamePixelsAsDeviceBlocks) {
  // One scene of every pixel primitive, drawn from an origin inside it, at
  // 1 and at each ratio: the device picture is the logical one mapped.
  TBitmap bitmap;
  bitmap.SetSize(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) bitmap.Canvas().SetPixel(x, y, (x + y) % 2 ? clRed : clWhite);
  const auto scene = [&](TCanvas& c) {
    c.Brush.Color = clYellow;
    c.FillRect({-3, -3, 60, 40});
    c.Pen.Color = clNavy;
    c.Brush.Color = clAqua;
    c.Rectangle(2, 2, 20, 9);
    c.Rectangle(3, 30, 4, 31);  // one pixel
    c.MoveTo(1, 12);
    c.LineTo(30, 12);
    c.MoveTo(25, 33);
    c.LineTo(25, 14);
    c.MoveTo(31, 2);
    c.LineTo(44, 27);  // slanted
    c.SetPixel(40, 5, clRed);
    c.Pen.Color = clBlack;
    c.Brush.Color = clLime;
    c.Ellipse(30, 20, 41, 29);
    c.Draw(8, 24, bitmap);
    c.DrawEmbossed(45, 2, bitmap, clWhite, clGray);
  };
  const TPoint origin{-2, 1};
  QImage logical = Logical(50, 36);
  {
    TCanvas c(&logical);
    c.SetOrigin(origin);
    scene(c);
  }
  for (double ratio : {2.0, 1.5, 1.25, 3.0}) {
    SCOPED_TRACE(ratio);
    // The device image starts at the origin's device edge.
    QImage device(static_cast<int>(DeviceEdge(origin.X + 50, ratio) - DeviceEdge(origin.X, ratio)),
                  static_cast<int>(DeviceEdge(origin.Y + 36, ratio) - DeviceEdge(origin.Y, ratio)),
                  QImage::Format_RGB32);
    device.fill(kSentinelPixel);
    device.setDevicePixelRatio(ratio);
    TCanvas c(&device);
    c.SetOrigin(origin);
    EXPECT_EQ(c.ClipRect().Left, origin.X);
    EXPECT_EQ(c.Width(), 50);
    EXPECT_EQ(c.Height(), 36);
    scene(c);
    // Map relative to the origin: logical pixel origin + x is logical.pixel(x).
    const TMap m = [&] {
      TMap out;
      for (int x = 0; x < 50; ++x)
        for (long long i = DeviceEdge(origin.X + x, ratio); i < DeviceEdge(origin.X + x + 1, ratio);
             ++i)
          out.Cols.push_back(x);
      for (int y = 0; y < 36; ++y)
        for (long long i = DeviceEdge(origin.Y + y, ratio); i < DeviceEdge(origin.Y + y + 1, ratio);
             ++i)
          out.Rows.push_back(y);
      return out;
    }();
    int bad = 0;
    for (int Y = 0; Y < device.height(); ++Y)
      for (int X = 0; X < device.width(); ++X)
        if (device.pixel(X, Y) !=
            logical.pixel(m.Cols[static_cast<std::size_t>(X)], m.Rows[static_cast<std::size_t>(Y)]))
          ++bad;
    EXPECT_EQ(bad, 0);
    // Reading a pixel back reads the logical pixel.
    EXPECT_EQ(c.Pixel(40, 5), clRed);
  }
}

// Every control of every stored form, alone and in its form.
struct TStored {
  std::unique_ptr<TForm> Form;
  std::vector<TControl*> Controls;
};

std::vector<TStored> StoredForms() {
  QStringList paths;
  for (const QString& name : QDir(GX_SOURCE "/samples").entryList({"*.form"}))
    paths << QString(GX_SOURCE "/samples/") + name;
  paths << GX_SOURCE "/demo/Unit1.form";
  std::vector<TStored> out;
  for (const QString& path : paths) {
    TStored s{std::make_unique<TForm>(), {}};
    s.Form->setObjectName(QFileInfo(path).fileName());
    ReadFormFile(path.toStdString(), *s.Form);
    // Pictures drawn from their high-resolution versions are not the
    // scale-1 picture mapped; they have a test of their own.
    for (TCustomImageList* list : s.Form->findChildren<TCustomImageList*>())
      list->SetHighResBitmap({});
    for (TControl* c : s.Form->findChildren<TControl*>())
      if (c->width() > 0 && c->height() > 0 && c->width() * c->height() < 400000)
        s.Controls.push_back(c);
    out.push_back(std::move(s));
  }
  return out;
}

// The band of a segment display's row of cells, which is sampled from the
// templates at its device size rather than mapped.
std::function<bool(int, int)> CellsOf(TControl& c) {
  auto* seg = qobject_cast<TGXSegment*>(&c);
  if (!seg) return kNothing;
  const TGXSegmentFontStyle& font = *seg->FontStyle();
  TGXStyleBasic& style = *seg->Style();
  const TSegmentRowPlacement p =
      seg->Signs() && SegmentCaptionHasSigns(seg->Caption())
          ? PlaceSegmentSignsRow(seg->width(), seg->height(), seg->Caption(), font.FontSize(),
                                 font.FontSpace(), font.DigitCount(), font.Font(), *style.Margin(),
                                 seg->Outline()->Width(), style.LayOut(), style.Alignment())
          : PlaceSegmentRow(seg->width(), seg->height(), seg->Caption().size(), font.FontSize(),
                            font.FontSpace(), font.DigitCount(), font.Font(), *style.Margin(),
                            seg->Outline()->Width(), style.LayOut(), style.Alignment());
  const long long top = p.Top, bottom = p.Top + p.CellHeight, left = p.Left;
  return [=](int x, int y) { return y >= top && y < bottom && x >= left; };
}

// A control's picture at a ratio, handed back as plain pixels (ratio 1) so
// that pictures compare by their pixels alone.
QImage PaintAt(TControl& c, double ratio) {
  QImage img = AtRatio(c.width(), c.height(), ratio);
  c.PaintTo(img);
  img.setDevicePixelRatio(1);
  return img;
}

struct TextOff {
  TextOff() { TCanvas::SetTextDrawn(false); }
  ~TextOff() { TCanvas::SetTextDrawn(true); }
};

// Aligned 2 x 2 blocks of a picture at ratio 2 whose four pixels are not
// all alike, among the logical pixels `where` picks.
template <typename Where>
int BrokenBlocks(const QImage& device, Where where) {
  int broken = 0;
  for (int y = 0; 2 * y + 1 < device.height(); ++y)
    for (int x = 0; 2 * x + 1 < device.width(); ++x) {
      if (!where(x, y)) continue;
      const QRgb a = device.pixel(2 * x, 2 * y);
      if (device.pixel(2 * x + 1, 2 * y) != a || device.pixel(2 * x, 2 * y + 1) != a ||
          device.pixel(2 * x + 1, 2 * y + 1) != a)
        ++broken;
    }
  return broken;
}

TEST(DeviceMap, EveryStoredControlIsItsScaleOnePictureMappedOutsideTextAndCells) {
  int controls = 0, withText = 0, segments = 0;
  std::set<std::string> classes;
  for (TStored& s : StoredForms()) {
    for (TControl* c : s.Controls) {
      SCOPED_TRACE(s.Form->objectName().toStdString() + " " + c->objectName().toStdString());
      ++controls;
      classes.insert(c->metaObject()->className());
      const auto cells = CellsOf(*c);
      QImage plain1, text1 = PaintAt(*c, 1);
      {
        const TextOff off;
        plain1 = PaintAt(*c, 1);
      }
      // Where text lies at ratio 1, widened by the reach of smoothing.
      const int w = c->width(), h = c->height();
      std::vector<char> text(static_cast<std::size_t>(w) * h, 0);
      bool hasText = false;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (plain1.pixel(x, y) != text1.pixel(x, y)) {
            hasText = true;
            for (int dy = -2; dy <= 2; ++dy)
              for (int dx = -2; dx <= 2; ++dx)
                if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                  text[static_cast<std::size_t>((y + dy) * w + x + dx)] = 1;
          }
      const auto inText = [&](int x, int y) {
        return text[static_cast<std::size_t>(y * w + x)] != 0;
      };
      withText += hasText;
      segments += qobject_cast<TGXSegment*>(c) != nullptr;
      for (double ratio : {2.0, 1.5}) {
        SCOPED_TRACE(ratio);
        std::string where;
        {
          const TextOff off;
          EXPECT_EQ(Mismatches(plain1, PaintAt(*c, ratio), ratio, cells, &where), 0) << where;
        }
        const QImage textR = PaintAt(*c, ratio);
        EXPECT_EQ(Mismatches(
                      text1, textR, ratio,
                      [&](int x, int y) { return cells(x, y) || inText(x, y); }, &where),
                  0)
            << where;
        if (ratio == 2.0 && hasText) {
          // Today's enlarged pictures break no block; text drawn at device
          // resolution breaks many.
          EXPECT_GT(BrokenBlocks(textR, inText), 20);
        }
      }
    }
  }
  EXPECT_GT(controls, 30);
  EXPECT_GT(withText, 10);
  EXPECT_GT(segments, 2);
  EXPECT_EQ(classes, (std::set<std::string>{"TGXDotLabel", "TGXEdit", "TGXGraphicBar", "TGXLabel",
                                            "TGXSegment"}));
}

TEST(DeviceMap, SegmentCellsAreSampledAtTheirDeviceSize) {
  TGXSegment seg;
  seg.resize(120, 50);
  seg.SetCaption("8");
  seg.FontStyle()->SetDigitCount(3);
  seg.FontStyle()->SetFontSize(3);
  const auto cells = CellsOf(seg);
  const QImage device = PaintAt(seg, 2);
  // A doubled scale-1 cell would break no 2 x 2 block.
  EXPECT_GT(BrokenBlocks(device, cells), 10);
  // And the cells hold the lit colour at ratio 2 as at 1.
  const QImage one = PaintAt(seg, 1);
  const auto count = [&](const QImage& img, QRgb px) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == px;
    return n;
  };
  const QRgb lit = ColorToPixel(seg.FontStyle()->FontOnColor(), seg.palette());
  EXPECT_GT(count(one, lit), 0);
  EXPECT_NEAR(count(device, lit), 4 * count(one, lit), count(one, lit));
}

TEST(DeviceMap, NothingLandsOutsideTheControl) {
  for (TStored& s : StoredForms()) {
    for (TControl* c : s.Controls) {
      SCOPED_TRACE(s.Form->objectName().toStdString() + " " + c->objectName().toStdString());
      for (double ratio : {2.0, 1.5}) {
        // An image reaching 3 logical pixels beyond each edge.
        const QPoint origin(-3, -3);
        QImage img(static_cast<int>(DeviceEdge(c->width() + 3, ratio) - DeviceEdge(-3, ratio)),
                   static_cast<int>(DeviceEdge(c->height() + 3, ratio) - DeviceEdge(-3, ratio)),
                   QImage::Format_RGB32);
        img.fill(kSentinelPixel);
        img.setDevicePixelRatio(ratio);
        c->PaintTo(img, origin);
        img.setDevicePixelRatio(1);
        const QRect inside(static_cast<int>(-DeviceEdge(-3, ratio)),
                           static_cast<int>(-DeviceEdge(-3, ratio)),
                           static_cast<int>(DeviceEdge(c->width(), ratio)),
                           static_cast<int>(DeviceEdge(c->height(), ratio)));
        int outside = 0;
        for (int y = 0; y < img.height(); ++y)
          for (int x = 0; x < img.width(); ++x)
            if (!inside.contains(x, y) && img.pixel(x, y) != kSentinelPixel) ++outside;
        EXPECT_EQ(outside, 0) << ratio;
        // And the part over the control is the control's picture.
        EXPECT_EQ(img.copy(inside), PaintAt(*c, ratio)) << ratio;
      }
    }
  }
}

int Count(const QImage& img, QRgb px) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == px;
  return n;
}

TEST(DeviceMap, ControlsThatTellQtTheyCoverThemselvesPaintEveryPixel) {
  // Qt leaves out what such a control covers when the form paints on
  // screen: a pixel it left would show whatever the window held.
  int covering = 0, leaving = 0;
  for (TStored& s : StoredForms()) {
    for (TControl* c : s.Controls) {
      SCOPED_TRACE(s.Form->objectName().toStdString() + " " + c->objectName().toStdString());
      if (!c->testAttribute(Qt::WA_OpaquePaintEvent)) {
        ++leaving;
        continue;
      }
      ++covering;
      for (double ratio : {1.0, 2.0, 1.5}) {
        EXPECT_EQ(Count(PaintAt(*c, ratio), kSentinelPixel), 0) << ratio;
      }
    }
  }
  EXPECT_GT(covering, 25);
  EXPECT_GT(leaving, 3);  // transparent ones, and bars with cut corners
  TGXGraphicBar bar;
  EXPECT_TRUE(bar.testAttribute(Qt::WA_OpaquePaintEvent));
  bar.SetStyleMaker(true);
  EXPECT_FALSE(bar.testAttribute(Qt::WA_OpaquePaintEvent));
  bar.SetStyleMaker(false);
  TGXLabel label;
  label.SetTransparent(true);
  EXPECT_FALSE(label.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST(DeviceMap, AShownFormPaintsTheSamePixelsAsAHiddenOne) {
  // Shown, its controls are visible and Qt leaves out of the form's own
  // paint what the covering ones paint; a form never shown paints all of it.
  std::vector<TStored> shown = StoredForms(), hidden = StoredForms();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(shown[i].Form->objectName().toStdString());
    shown[i].Form->show();
    for (int ratio : {1, 2}) {
      const auto render = [&](TForm& form) {
        QImage img(form.size() * ratio, QImage::Format_RGB32);
        img.fill(kSentinelPixel);
        img.setDevicePixelRatio(ratio);
        form.render(&img);
        return img;
      };
      const QImage on = render(*shown[i].Form), off = render(*hidden[i].Form);
      EXPECT_EQ(Count(on, kSentinelPixel), 0) << ratio;
      EXPECT_EQ(on, off) << ratio;
    }
  }
}

TEST(DeviceMap, AFormRenderedAtARatioShowsEachControlsPictureAtThatRatio) {
  // Through the widgets' own paint path (QWidget::render into an image of
  // that ratio), a part at a time.
  for (TStored& s : StoredForms()) {
    SCOPED_TRACE(s.Form->objectName().toStdString());
    QImage whole = s.Form->RenderClient(2);
    whole.setDevicePixelRatio(1);
    EXPECT_EQ(whole.size(), s.Form->size() * 2);
    for (TControl* c : s.Controls) {
      if (!(c->ControlStyle() & csOpaque) || !c->isVisibleTo(s.Form.get()) ||
          c->parentWidget() != s.Form.get())
        continue;
      const QRect at(c->geometry().topLeft() * 2, c->size() * 2);
      if (!whole.rect().contains(at)) continue;
      SCOPED_TRACE(c->objectName().toStdString());
      // Pixels the control leaves alone (cut corners) show the form.
      const QImage mine = PaintAt(*c, 2), there = whole.copy(at);
      int differ = 0;
      for (int y = 0; y < mine.height(); ++y)
        for (int x = 0; x < mine.width(); ++x)
          differ += mine.pixel(x, y) != kSentinelPixel && mine.pixel(x, y) != there.pixel(x, y);
      EXPECT_EQ(differ, 0);
    }
  }
}

}  // namespace

namespace {

QImage Filled(int w, int h, QRgb px, double ratio = 1) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(px);
  img.setDevicePixelRatio(ratio);
  return img;
}

// A picture at ratio 2 unlike its scale-1 one: blue and green stripes.
QImage Striped(int w, int h) {
  QImage img = Filled(2 * w, 2 * h, 0xFF0000FFu, 2);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 1; x < img.width(); x += 2) img.setPixel(x, y, 0xFF00FF00u);
  return img;
}

}  // namespace

TEST(DeviceMap, ImageListsKeepHighResolutionPicturesInStripsAndFiles) {
  TImageList list;
  list.SetWidth(4);
  list.SetHeight(3);
  list.Add(Filled(4, 3, 0xFFFF0000u));
  EXPECT_TRUE(list.HighResImage(0).isNull());
  EXPECT_TRUE(list.HighResBitmap().isEmpty());
  // The first high-resolution picture sets the ratio; the image before it
  // is enlarged, so the strip is whole.
  list.Add(Filled(4, 3, 0xFF00FF00u), Striped(4, 3));
  list.Add(Filled(4, 3, 0xFF0000FFu));
  ASSERT_EQ(list.HighResImage(0).size(), QSize(8, 6));
  EXPECT_EQ(list.HighResImage(0).devicePixelRatio(), 2);
  EXPECT_EQ(list.HighResImage(0).pixel(7, 5), 0xFFFF0000u);
  EXPECT_EQ(list.HighResImage(1).pixel(1, 0), 0xFF00FF00u);
  EXPECT_EQ(list.HighResImage(2).pixel(0, 0), 0xFF0000FFu);

  // Through the strips a stored form holds.
  TImageList copy;
  copy.SetWidth(4);
  copy.SetHeight(3);
  copy.SetBitmap(list.Bitmap());
  copy.SetHighResBitmap(list.HighResBitmap());
  for (int i = 0; i < 3; ++i) {
    QImage a = copy.HighResImage(i), b = list.HighResImage(i);
    EXPECT_EQ(a.devicePixelRatio(), 2);
    a.setDevicePixelRatio(1);
    b.setDevicePixelRatio(1);
    EXPECT_EQ(a, b) << i;
  }
  // A new Bitmap drops the old images' high-resolution strip.
  copy.SetBitmap(list.Bitmap());
  EXPECT_TRUE(copy.HighResBitmap().isEmpty());

  // Strips that do not hold the images at a whole ratio from 2 to 4.
  const auto png = [](const QImage& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
  };
  for (const QSize bad : {QSize(12, 3), QSize(24, 7), QSize(60, 15), QSize(23, 6), QSize(0, 0)}) {
    SCOPED_TRACE(std::to_string(bad.width()) + " x " + std::to_string(bad.height()));
    const QByteArray bytes = bad.isEmpty() ? QByteArray("not a picture")
                                           : png(Filled(bad.width(), bad.height(), 0xFF000000u));
    EXPECT_THROW(copy.SetHighResBitmap(bytes), EConvertError);
  }
  EXPECT_NO_THROW(copy.SetHighResBitmap(png(Filled(36, 9, 0xFF000000u))));  // ratio 3
  EXPECT_EQ(copy.HighResImage(2).devicePixelRatio(), 3);

  // A file with its "@2x" twin beside it, and one without.
  QTemporaryDir dir;
  Filled(4, 3, 0xFFFF0000u).save(dir.filePath("lamp.png"));
  QImage twin = Striped(4, 3);
  twin.setDevicePixelRatio(1);
  twin.save(dir.filePath("lamp@2x.png"));
  Filled(4, 3, 0xFFFF0000u).save(dir.filePath("plain.png"));
  TImageList files;
  files.SetWidth(4);
  files.SetHeight(3);
  EXPECT_EQ(files.AddFile(dir.filePath("lamp.png")), 0);
  EXPECT_EQ(files.AddFile(dir.filePath("plain.png")), 1);
  EXPECT_EQ(files.HighResImage(0).pixel(1, 0), 0xFF00FF00u);
  EXPECT_EQ(files.HighResImage(1).pixel(1, 0), 0xFFFF0000u);  // enlarged
  EXPECT_THROW(files.AddFile(dir.filePath("missing.png")), EConvertError);
}

TEST(DeviceMap, APictureWithAHighResolutionVersionIsDrawnFromIt) {
  TForm form;
  auto* list = new TImageList(&form);
  list->SetWidth(8);
  list->SetHeight(8);
  // See-through at the bottom-left, as pictures in transparent mode are.
  QImage red = Filled(8, 8, 0xFFFF0000u);
  red.setPixel(0, 7, 0u);
  list->Add(red, Striped(8, 8));
  auto* label = new TGXLabel(&form);
  label->setGeometry(0, 0, 60, 30);
  label->SetCaption("");
  label->SetImageList(list);
  label->Image()->SetOnIndex(0);
  label->Image()->SetValue(true);
  label->Image()->SetVisible(true);
  const QImage one = PaintAt(*label, 1);
  EXPECT_EQ(Count(one, 0xFFFF0000u), 63);
  for (double ratio : {2.0, 1.5, 3.0}) {
    SCOPED_TRACE(ratio);
    const QImage device = PaintAt(*label, ratio);
    EXPECT_EQ(Count(device, 0xFFFF0000u), 0);
    const long long side = DeviceEdge(8, ratio);
    EXPECT_NEAR(Count(device, 0xFF0000FFu) + Count(device, 0xFF00FF00u), side * side, 2 * side);
    EXPECT_GT(Count(device, 0xFF00FF00u), side);
  }
  // Disabled, the picture is stamped from its scale-1 pixels, enlarged.
  label->SetEnabled(false);
  EXPECT_EQ(Mismatches(PaintAt(*label, 1), PaintAt(*label, 2), 2, kNothing), 0);
}
