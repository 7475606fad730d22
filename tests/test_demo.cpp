// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "demo/Unit1.h"
#include "platform/Canvas_p.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Theme.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QMetaProperty>
#include <QProcess>
#include <QTemporaryDir>

#include <climits>

using namespace gx;

namespace {

// A form whose counter a test may set, to reach the wrap-around.
class CountedForm : public TForm1 {
 public:
  using TForm1::TForm1;
  // This writes the counter alone. The controls go on showing their old text until the next
  // Timer1Timer call, so a test sets the count first and then ticks.
  void SetCount(std::int32_t v) { FCount = v; }
};

// The value at a property path ("Style.Margin.Top") of an object.
QVariant ReadPath(QObject* obj, const std::string& path) {
  // The path is walked one name at a time: for "Style.Margin.Top" the loop reads Style from the
  // component, Margin from the object that yields, and returns the value of Top.
  std::size_t from = 0;
  for (;;) {
    const std::size_t dot = path.find('.', from);
    // On the last name dot is npos, so dot - from is a huge count, which substr cuts down to the
    // end of the string. No separate branch is needed for a path without dots.
    const std::string name = path.substr(from, dot - from);
    const QVariant v = obj->property(name.c_str());
    // An unknown name gives an invalid QVariant. The failure is recorded without leaving the
    // function, so a bad last name returns the invalid value and a bad name further up also runs
    // into the null check below.
    if (!v.isValid()) ADD_FAILURE() << "no property " << path;
    if (dot == std::string::npos) return v;
    // Each name before the last must hold a pointer to a QObject, because the next round asks that
    // object for its property.
    obj = v.value<QObject*>();
    // Without this stop the next round would call property() on a null pointer. The message gives
    // the path up to the name that held no object.
    if (!obj) {
      ADD_FAILURE() << "no object at " << path.substr(0, dot);
      return {};
    }
    from = dot + 1;
  }
}

// Brings a property value to the text form used in the table. The two types handled first are ones
// QVariant::toString() does not convert by itself; it would give an empty string for them.
// Numbers, booleans and enumerations go through toString(), so a boolean reads "true" and an
// enumeration is expected to read as its key, such as "tlBottom".
std::string Str(const QVariant& v) {
  if (v.metaType() == QMetaType::fromType<std::string>()) return v.value<std::string>();
  if (v.metaType() == QMetaType::fromType<TStrings>()) {
    std::string out;
    // The brackets keep the line borders visible: the lines a and b give "[a][b]", a single line
    // "ab" gives "[ab]", and a list without lines gives an empty string.
    for (const std::string& s : v.value<TStrings>()) out += "[" + s + "]";
    return out;
  }
  return v.toString().toStdString();
}

std::string ReadFile(const QString& path) {
  QFile f(path);
  // EXPECT is used because the fatal ASSERT macros work only in functions returning void. If the
  // file can't be opened the test is marked failed and the result is empty, which callers may
  // check before they go on.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll().toStdString();
}

// The file name is fixed, so a second call with the same directory overwrites the first layout;
// load each one before writing the next. The file lives only as long as dir, which must therefore
// outlive the use of the returned path.
QString WriteTemp(QTemporaryDir& dir, const std::string& text) {
  const QString path = dir.filePath("form.form");
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  // The size is passed explicitly, so the bytes go out as they are. The file is closed, and its
  // buffer flushed, when f leaves scope on return, before the caller opens the path.
  f.write(text.data(), static_cast<qint64>(text.size()));
  return path;
}

// Turns a colour or charset constant into the decimal text that Str gives for an integer property.
QString I(long long v) { return QString::number(v); }

}  // namespace

// Loads the form with its default layout and compares properties as text. Each row is looked up by
// object name and property path, so a new expectation needs only a new row.
TEST(Demo, StoredLayoutHoldsTheDesignedValues) {
  TForm1 form;
  struct Row {
    const char* Component;  // nullptr: the form itself
    const char* Path;
    // A QString takes both plain literals and the results of I(). Literals are decoded as UTF-8
    // and turned back by toStdString(), so the Korean captions compare byte for byte.
    QString Want;
  } rows[] = {
      {nullptr, "Left", "422"},
      {nullptr, "Top", "253"},
      {nullptr, "Width", "725"},
      {nullptr, "Height", "527"},
      {nullptr, "ClientWidth", "725"},
      {nullptr, "ClientHeight", "527"},
      {nullptr, "Caption", "Form1"},
      {nullptr, "Color", I(clBtnFace)},
      {nullptr, "Font.Name", "MS Sans Serif"},
      {nullptr, "Font.Height", "-11"},
      {nullptr, "Font.Charset", I(DEFAULT_CHARSET)},
      {nullptr, "Font.Color", I(clWindowText)},
      {nullptr, "PixelsPerInch", "96"},
      {nullptr, "TextHeight", "13"},
      {"GXLabel1", "Left", "352"},
      {"GXLabel1", "Top", "4"},
      {"GXLabel1", "Width", "169"},
      {"GXLabel1", "Height", "49"},
      {"GXLabel1", "Text", "[GXLabel1(Bevel 적용)]"},
      {"GXLabel1", "Caption", "GXLabel1(Bevel 적용)"},
      {"GXLabel1", "Style.LayOut", "tlBottom"},
      {"GXLabel1", "Style.Alignment", "taRightJustify"},
      {"GXLabel1", "Bevel.Inner", "bvRaised"},
      {"GXLabel1", "Bevel.Outer", "bvRaised"},
      {"GXLabel1", "Outline.Visible", "false"},
      {"GXLabel1", "EnterColor.StartColor", I(clSilver)},
      {"GXLabel1", "EnterColor.EndColor", "4227200"},
      {"GXLabel1", "EnterEnabled", "true"},
      {"GXDotLabel1", "Left", "16"},
      {"GXDotLabel1", "Top", "292"},
      {"GXDotLabel1", "Width", "249"},
      {"GXDotLabel1", "Height", "53"},
      {"GXDotLabel1", "Style.Alignment", "taRightJustify"},
      {"GXDotLabel1", "Caption", "test123456789"},
      {"GXLabel2", "Left", "352"},
      {"GXLabel2", "Top", "184"},
      {"GXLabel2", "Width", "241"},
      {"GXLabel2", "Height", "89"},
      {"GXLabel2", "Text", "[GXLabel1]"},
      {"GXLabel2", "Style.Color", "33023"},
      {"GXLabel2", "Color.StartColor", I(clSilver)},
      {"GXLabel2", "Color.EndColor", I(clWhite)},
      {"GXLabel2", "Color.Vertical", "true"},
      {"GXLabel2", "Outline.Visible", "true"},
      {"GXLabel3", "Left", "352"},
      {"GXLabel3", "Top", "60"},
      {"GXLabel3", "Width", "169"},
      {"GXLabel3", "Height", "49"},
      {"GXLabel3", "Text", "[GXLabel1 (OutLine 적용)]"},
      {"GXLabel3", "Style.LayOut", "tlTop"},
      {"GXLabel3", "Style.Alignment", "taLeftJustify"},
      {"GXLabel3", "Bevel.Inner", "bvRaised"},
      {"GXLabel3", "Bevel.Outer", "bvRaised"},
      {"GXLabel3", "Outline.Color", I(clRed)},
      {"GXLabel3", "Outline.Visible", "true"},
      {"GXLabel3", "EnterColor.StartColor", I(clSilver)},
      {"GXLabel3", "EnterColor.EndColor", "4227200"},
      {"GXLabel3", "EnterEnabled", "true"},
      {"GXLabel4", "Left", "352"},
      {"GXLabel4", "Top", "120"},
      {"GXLabel4", "Width", "169"},
      {"GXLabel4", "Height", "49"},
      {"GXLabel4", "Text", "[GXLabel1]"},
      {"GXLabel4", "Image.Dock", "false"},
      {"GXLabel4", "Image.Visible", "true"},
      {"GXLabel4", "Image.OnIndex", "0"},
      {"GXLabel4", "Image.OffIndex", "1"},
      {"GXLabel4", "Color.StartColor", I(clWhite)},
      {"GXLabel4", "Color.EndColor", I(clSilver)},
      {"GXLabel4", "EnterColor.StartColor", I(clSilver)},
      {"GXLabel4", "EnterColor.EndColor", "4227200"},
      {"GXLabel4", "EnterEnabled", "true"},
      {"GXLabel5", "Left", "524"},
      {"GXLabel5", "Top", "120"},
      {"GXLabel5", "Width", "169"},
      {"GXLabel5", "Height", "49"},
      {"GXLabel5", "Text", "[GXLabel1]"},
      {"GXLabel5", "Image.Dock", "false"},
      {"GXLabel5", "Image.Value", "true"},
      {"GXLabel5", "Image.Visible", "true"},
      {"GXLabel5", "Image.LayOut", "tlTop"},
      {"GXLabel5", "Image.Alignment", "taRightJustify"},
      {"GXLabel5", "Image.OnIndex", "0"},
      {"GXLabel5", "Image.OffIndex", "1"},
      {"GXLabel5", "Color.StartColor", "8454143"},
      {"GXLabel5", "Color.EndColor", "33023"},
      {"GXLabel5", "Color.Vertical", "true"},
      {"GXLabel5", "EnterColor.StartColor", I(clSilver)},
      {"GXLabel5", "EnterColor.EndColor", "4227200"},
      {"GXLabel5", "EnterEnabled", "true"},
      {"GXDotLabel2", "Left", "16"},
      {"GXDotLabel2", "Top", "356"},
      {"GXDotLabel2", "Width", "249"},
      {"GXDotLabel2", "Height", "53"},
      {"GXDotLabel2", "Dot.Color", I(clBlue)},
      {"GXDotLabel2", "Dot.DigitCount", "10"},
      {"GXDotLabel2", "Dot.BackGroundColor", "8454143"},
      {"GXDotLabel2", "Color.StartColor", I(clOlive)},
      {"GXDotLabel2", "Color.EndColor", "16512"},
      {"GXDotLabel2", "Style.Alignment", "taRightJustify"},
      {"GXDotLabel2", "Caption", "12"},
      {"GXSegment1", "Left", "16"},
      {"GXSegment1", "Top", "416"},
      {"GXSegment1", "Width", "345"},
      {"GXSegment1", "Height", "57"},
      {"GXSegment1", "Color.StartColor", I(clWhite)},
      {"GXSegment1", "Color.EndColor", "33023"},
      {"GXSegment1", "Color.Vertical", "true"},
      {"GXSegment1", "FontStyle.FontSize", "5"},
      {"GXSegment1", "FontStyle.DigitCount", "12"},
      {"GXSegment1", "FontStyle.FontOffColor", I(clSilver)},
      {"GXSegment1", "Caption", "1234567890"},
      {"GXSegment2", "Left", "352"},
      {"GXSegment2", "Top", "320"},
      {"GXSegment2", "Width", "273"},
      {"GXSegment2", "Height", "65"},
      {"GXSegment2", "FontStyle.FontOffColor", I(clSilver)},
      {"GXSegment2", "FontStyle.FontSize", "3"},
      {"GXSegment2", "Caption", "000000"},
      {"GXGraphicBar1", "Left", "20"},
      {"GXGraphicBar1", "Top", "216"},
      {"GXGraphicBar1", "Width", "233"},
      {"GXGraphicBar1", "Height", "33"},
      {"GXGraphicBar1", "Bar.StartColor", I(clWhite)},
      {"GXGraphicBar1", "Bar.EndColor", I(clBlue)},
      {"GXGraphicBar1", "Value", "50"},
      {"GXGraphicBar1", "Color", I(clWhite)},
      {"GXGraphicBar1", "ParentColor", "false"},
      {"GXGraphicBar1", "TabOrder", "0"},
      {"GXEdit2", "Left", "16"},
      {"GXEdit2", "Top", "72"},
      {"GXEdit2", "Width", "301"},
      {"GXEdit2", "Height", "65"},
      {"GXEdit2", "Image.Visible", "true"},
      {"GXEdit2", "Image.Margin.Left", "10"},
      {"GXEdit2", "Image.Alignment", "taRightJustify"},
      {"GXEdit2", "Image.OnIndex", "1"},
      {"GXEdit2", "Image.OffIndex", "0"},
      {"GXEdit2", "Style.Margin.Top", "10"},
      {"GXEdit2", "Style.Margin.Bottom", "10"},
      {"GXEdit2", "Style.LayOut", "tlBottom"},
      {"GXEdit2", "Style.Alignment", "taRightJustify"},
      {"GXEdit2", "Text", "0"},
      {"GXEdit2", "Numeral", "true"},
      {"GXEdit2", "Font.Name", "Arial"},
      {"GXEdit2", "Font.Height", "-13"},
      {"GXEdit2", "Font.Style", "fsBold"},
      {"GXEdit2", "Font.Charset", I(ANSI_CHARSET)},
      {"GXEdit2", "Font.Color", I(clWindowText)},
      {"GXEdit2", "ParentFont", "false"},
      {"GXEdit2", "TabOrder", "1"},
      {"GXEdit3", "Left", "16"},
      {"GXEdit3", "Top", "140"},
      {"GXEdit3", "Width", "301"},
      {"GXEdit3", "Height", "65"},
      {"GXEdit3", "Image.Value", "true"},
      {"GXEdit3", "Image.Visible", "true"},
      {"GXEdit3", "Image.Margin.Left", "10"},
      {"GXEdit3", "Image.OnIndex", "1"},
      {"GXEdit3", "Image.OffIndex", "0"},
      {"GXEdit3", "Style.Margin.Top", "10"},
      {"GXEdit3", "Style.Alignment", "taLeftJustify"},
      {"GXEdit3", "Mask", "true"},
      {"GXEdit3", "Text", "GXEDIT 테스트"},
      {"GXEdit3", "Font.Name", "Arial"},
      {"GXEdit3", "Font.Height", "-24"},
      {"GXEdit3", "Font.Style", "fsBold"},
      {"GXEdit3", "ParentFont", "false"},
      {"GXEdit3", "TabOrder", "3"},
      {"GXGraphicBar2", "Left", "20"},
      {"GXGraphicBar2", "Top", "252"},
      {"GXGraphicBar2", "Width", "233"},
      {"GXGraphicBar2", "Height", "33"},
      {"GXGraphicBar2", "Bar.StartColor", I(clWhite)},
      {"GXGraphicBar2", "Bar.EndColor", "33023"},
      {"GXGraphicBar2", "Bar.Vertical", "true"},
      {"GXGraphicBar2", "Bevel.Inner", "bvRaised"},
      {"GXGraphicBar2", "Bevel.Outer", "bvRaised"},
      {"GXGraphicBar2", "Value", "70"},
      {"GXGraphicBar2", "View", "GXBS_VALUE_AVERAGE"},
      {"GXGraphicBar2", "BarOutline", I(clRed)},
      {"GXGraphicBar2", "Color", I(clWhite)},
      {"GXGraphicBar2", "ParentColor", "false"},
      {"GXGraphicBar2", "TabOrder", "2"},
      {"GXEdit1", "Left", "16"},
      {"GXEdit1", "Top", "1"},
      {"GXEdit1", "Width", "301"},
      {"GXEdit1", "Height", "65"},
      {"GXEdit1", "Image.Visible", "true"},
      {"GXEdit1", "Image.Margin.Left", "10"},
      {"GXEdit1", "Image.Alignment", "taRightJustify"},
      {"GXEdit1", "Image.OnIndex", "1"},
      {"GXEdit1", "Image.OffIndex", "0"},
      {"GXEdit1", "Style.Margin.Top", "10"},
      {"GXEdit1", "Style.Margin.Bottom", "10"},
      {"GXEdit1", "Text", "GXEdit (Focus)"},
      {"GXEdit1", "Font.Name", "Arial"},
      {"GXEdit1", "Font.Height", "-13"},
      {"GXEdit1", "Font.Style", "fsBold"},
      {"GXEdit1", "ParentFont", "false"},
      {"GXEdit1", "TabOrder", "4"},
      {"ImageList1", "Width", "32"},
      {"ImageList1", "Height", "32"},
      {"Timer1", "Interval", "100"},
      {"Timer1", "Enabled", "true"},
  };
  for (const Row& r : rows) {
    QObject* target = &form;
    if (r.Component) {
      target = form.findChild<QObject*>(r.Component);
      // This has to be fatal: ReadPath calls the object without checking it first.
      ASSERT_TRUE(target) << r.Component;
    }
    EXPECT_EQ(Str(ReadPath(target, r.Path)), r.Want.toStdString())
        << (r.Component ? r.Component : "Form1") << "." << r.Path;
  }

  // The image list holds the three lamps; no component is a tab stop, and
  // every control but GXLabel1 keeps its black outline of width 1.
  EXPECT_EQ(form.ImageList1->Count(), 3);
  // findChildren searches the whole tree below the form, so controls nested in others are covered
  // as well.
  for (TControl* c : form.findChildren<TControl*>()) {
    EXPECT_FALSE(c->TabStop()) << c->objectName().toStdString();
    const QVariant outline = c->property("Outline");
    // Controls without an Outline property have nothing to check here, and reading the path on
    // them would record a failure.
    if (!outline.isValid() || c == form.GXLabel1) continue;
    EXPECT_EQ(Str(ReadPath(c, "Outline.Width")), "1") << c->objectName().toStdString();
    // GXLabel3 has a red outline in the table above, so it is left out of the colour check but not
    // out of the width check.
    if (c != form.GXLabel3) {
      EXPECT_EQ(Str(ReadPath(c, "Outline.Color")), "0") << c->objectName().toStdString();
    }
  }
  // Loading the layout must not count by itself, although the layout leaves the timer enabled.
  EXPECT_EQ(form.Count(), 0);
}

// Calls the timer handler directly, so the result doesn't depend on elapsed time, and checks that
// the counter and the three displays move together.
TEST(Demo, TicksCountInThreeControlsAndWrap) {
  CountedForm form;
  int changes = 0;
  // The edit starts at "0" and the first tick makes it "1", so each of the 25 ticks brings a new
  // text and exactly one change notice is expected per tick.
  form.GXEdit2->SetOnChange([&](TObject*) { ++changes; });
  for (int i = 0; i < 25; ++i) form.Timer1Timer(form.Timer1);
  EXPECT_EQ(form.Count(), 25);
  EXPECT_EQ(form.GXEdit2->Text(), "25");
  EXPECT_EQ(form.GXSegment1->Caption(), "25");
  EXPECT_EQ(form.GXDotLabel1->Caption(), "25");
  EXPECT_EQ(changes, 25);
  EXPECT_TRUE(form.GXEdit1->DoubleBuffered());

  // From the largest count to the smallest: the segment display takes no
  // minus sign and keeps what it showed.
  form.SetCount(INT_MAX - 1);
  // INT_MAX - 1 plus one is INT_MAX, the largest value the counter holds. Its ten digits fit the
  // twelve that the layout gives GXSegment1.
  form.Timer1Timer(form.Timer1);
  EXPECT_EQ(form.GXSegment1->Caption(), "2147483647");
  form.Timer1Timer(form.Timer1);
  // The step past INT_MAX must land on INT_MIN. The edit and the dot label show the minus sign,
  // while the segment display below still holds the caption of the tick before.
  EXPECT_EQ(form.Count(), INT_MIN);
  EXPECT_EQ(form.GXEdit2->Text(), "-2147483648");
  EXPECT_EQ(form.GXDotLabel1->Caption(), "-2147483648");
  EXPECT_EQ(form.GXSegment1->Caption(), "2147483647");
}

// Cuts components out of the default layout text, or changes their class, and expects the
// constructor to throw an EFormError that names the component.
TEST(Demo, LayoutWithoutAComponentTheCodeUsesIsRefused) {
  const std::string text = ReadFile(QString::fromStdString(TForm1::DefaultFormFile));
  ASSERT_FALSE(text.empty());
  QTemporaryDir dir;
  // One visual component and one that isn't a control are tried, each removed from a fresh copy of
  // the text so that only one is absent at a time.
  for (const char* name : {"GXSegment2", "Timer1"}) {
    SCOPED_TRACE(name);
    std::string without = text;
    // The two leading spaces select an object directly below the form, and the colon ends the
    // name, so a longer name with the same beginning can't match.
    const std::size_t from = without.find(std::string("  object ") + name + ":");
    ASSERT_NE(from, std::string::npos);
    // The closing text "\n  end\n" is 7 characters long and is erased too. A block starting at 100
    // whose closing text starts at 180 loses 180 + 7 - 100 = 87 characters. Ends of nested objects
    // are indented deeper and don't match, so the block is removed whole and the rest stays well
    // formed.
    without.erase(from, without.find("\n  end\n", from) + 7 - from);
    try {
      TForm1 form(WriteTemp(dir, without).toStdString());
      // Reached only when the constructor returns normally. An exception of another type isn't
      // caught here and fails the test through the framework.
      ADD_FAILURE() << "a layout without " << name << " was taken";
    } catch (const EFormError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  // A component of another class under a name the code uses.
  std::string wrong = text;
  const std::size_t from = wrong.find("  object GXSegment2:");
  ASSERT_NE(from, std::string::npos);
  // The whole block is replaced by an empty object with the same name, so the name is still found
  // and only the class can be the reason for the refusal.
  wrong.replace(from, wrong.find("\n  end\n", from) + 7 - from,
                "  object GXSegment2: TGXDotLabel\n  end\n");
  try {
    TForm1 form(WriteTemp(dir, wrong).toStdString());
    ADD_FAILURE() << "a dot label was taken for a segment display";
  } catch (const EFormError& e) {
    // The message must give both the name and the class found; the name alone would also fit the
    // error for an absent component.
    EXPECT_NE(std::string(e.what()).find("GXSegment2 is a TGXDotLabel"), std::string::npos)
        << e.what();
  }
}

// Writes a loaded form as text, loads that text into a second form and compares the two by picture
// and by text.
TEST(Demo, LayoutRoundTripsThroughTheWriter) {
  TForm1 first;
  const std::string written = WriteFormText(first, "Form1");
  // Event handlers are stored by method name. If the writer dropped this line, neither comparison
  // below need show it, as both texts would lack it and the picture doesn't depend on it.
  EXPECT_NE(written.find("OnTimer = Timer1Timer"), std::string::npos);
  QTemporaryDir dir;
  TForm1 second(WriteTemp(dir, written).toStdString());
  // The picture can reveal a property the writer leaves out. The text comparison below can't,
  // since such a property would be absent from both texts.
  EXPECT_EQ(first.RenderClient(), second.RenderClient());
  EXPECT_EQ(WriteFormText(second, "Form1"), written);
}

// Runs the demo program as a separate process and checks single pixels, chosen where a lit and an
// unlit part of a digit differ.
TEST(Demo, ScreenshotAfterTicksShowsTheCountByPixel) {
  QTemporaryDir dir;
  const QString out = dir.filePath("form1.png");
  QProcess demo;
  demo.start(GX_DEMO, {"--screenshot", out, "--ticks", "25"});
  // The limit is in milliseconds. The call also returns false when the program couldn't be
  // started, so the exit code below is read only after a real run.
  ASSERT_TRUE(demo.waitForFinished(60000));
  ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
  // A file that is absent or unreadable gives a null image, which stays null here and fails the
  // size check below. That check also keeps the pixel positions used later inside the image.
  const QImage img = QImage(out).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(img.size(), QSize(725, 527));
  const auto at = [&](int x, int y) { return PixelToColor(img.pixel(x, y)); };

  // GXSegment1 at (16, 416): twelve 25 x 50 cells from x 11, 27 apart, at
  // y 3; "25" fills the last two. The upper right segment (cell pixel 23,
  // 12) is lit in "2" and not in "5"; the upper left one (1, 12) the other
  // way round; the blank first cell lights neither.
  const int sx = 16, sy = 416 + 3;
  // Cell n starts at 11 + 27 * n, so the last two of the twelve, n = 10 and 11, start at 281 and
  // 308. Lit segments are black and unlit ones silver, the FontOffColor of the layout. This first
  // point is (16 + 281 + 23, 419 + 12) = (320, 431) in the picture.
  EXPECT_EQ(at(sx + 281 + 23, sy + 12), clBlack);
  EXPECT_EQ(at(sx + 281 + 1, sy + 12), clSilver);
  EXPECT_EQ(at(sx + 308 + 23, sy + 12), clSilver);
  EXPECT_EQ(at(sx + 308 + 1, sy + 12), clBlack);
  EXPECT_EQ(at(sx + 11 + 23, sy + 12), clSilver);
  EXPECT_EQ(at(sx + 11 + 1, sy + 12), clSilver);

  // GXDotLabel1 at (16, 292): "25" right-aligned, cells at x 228 and 238,
  // dots 2 pixels apart from y 20. The top row of "2" is .###., of "5"
  // #####; the second row of "5" is #....
  const int dx = 16, dy = 292 + 20;
  // Lime is a lit dot and green an unlit one. The first dot of ".###." is unlit and the second, 2
  // pixels to the right, is lit.
  EXPECT_EQ(at(dx + 228, dy), clGreen);
  EXPECT_EQ(at(dx + 228 + 2, dy), clLime);
  EXPECT_EQ(at(dx + 238, dy), clLime);
  // One dot row down is 2 pixels lower. In "#...." only the first dot is lit, which tells "5"
  // apart from a digit that merely shares its top row.
  EXPECT_EQ(at(dx + 238, dy + 2), clLime);
  EXPECT_EQ(at(dx + 238 + 2, dy + 2), clGreen);
  // The designed caption's cells to the left are gone with it.
  EXPECT_EQ(at(dx + 118, dy), clBlack);
}

// Checks the exit codes scripts can rely on: 0 for the help text, 1 when no display is available,
// 2 for an option value that is refused.
TEST(Demo, CommandLine) {
  QProcess help;
  help.start(GX_DEMO, {"--help"});
  ASSERT_TRUE(help.waitForFinished(60000));
  EXPECT_EQ(help.exitCode(), 0);
  const QString text = QString::fromUtf8(help.readAllStandardOutput());
  EXPECT_TRUE(text.contains("--screenshot FILE") && text.contains("--ticks N"))
      << text.toStdString();

  // No display and no screenshot: one line saying how to run headless.
  QProcess headless;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  // This one has to go as well. A platform such as offscreen, set in the environment of the test
  // run, would let the program start without a display.
  env.remove("QT_QPA_PLATFORM");
  headless.setProcessEnvironment(env);
  headless.start(GX_DEMO, {});
  ASSERT_TRUE(headless.waitForFinished(60000));
  // Qt by default aborts the process when it can't load a platform plugin. A normal exit shows
  // that the program dealt with the case itself, and only then does the exit code mean anything.
  EXPECT_EQ(headless.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(headless.exitCode(), 1);
  // Trimming takes off the final line end, so a newline found below means a second line of output.
  const QString said = QString::fromUtf8(headless.readAllStandardError()).trimmed();
  EXPECT_TRUE(said.contains("--screenshot")) << said.toStdString();
  EXPECT_FALSE(said.contains('\n')) << said.toStdString();

  QProcess bad;
  // A negative tick count is refused even though the other option is complete.
  bad.start(GX_DEMO, {"--ticks", "-3", "--screenshot", "x.png"});
  ASSERT_TRUE(bad.waitForFinished(60000));
  EXPECT_EQ(bad.exitCode(), 2);
}

// Takes pictures with different palette options and compares the default with the explicit
// choices.
TEST(Demo, ScreenshotTakesTheClassicPaletteUnlessToldOtherwise) {
  QTemporaryDir dir;
  const auto shoot = [&](const QStringList& options) {
    const QString out = dir.filePath("shot.png");
    // The same file name serves each run. Without the removal, a run that wrote nothing would
    // leave the previous picture to be read, and the comparison of the two classic pictures would
    // pass wrongly.
    QFile::remove(out);
    QProcess demo;
    demo.start(GX_DEMO, QStringList{"--screenshot", out} + options);
    EXPECT_TRUE(demo.waitForFinished(60000));
    EXPECT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    return QImage(out).convertToFormat(QImage::Format_RGB32);
  };
  // The form's background, clBtnFace, below the last display.
  const QPoint background(5, 500);
  // The point (5, 500) lies left of the controls, which start at x 16 or further right, and below
  // GXSegment1, which ends at y 416 + 57 = 473, so only the form's own colour shows there.
  const QImage classic = shoot({});
  EXPECT_EQ(classic.pixel(background), ColorToPixel(clBtnFace));
  // Whole pictures are compared, so the default and the named classic palette must agree in each
  // control, not just in the background.
  EXPECT_EQ(shoot({"--palette", "classic"}), classic);
  // The expected colour comes from the palette's Button role, because the form's colour clBtnFace
  // follows that role. Changing the dark palette therefore needs no change here.
  EXPECT_EQ(shoot({"--palette", "dark"}).pixel(background),
            DarkPalette().color(QPalette::Button).rgb());

  QProcess bad;
  bad.start(GX_DEMO, {"--screenshot", dir.filePath("x.png"), "--palette", "sepia"});
  ASSERT_TRUE(bad.waitForFinished(60000));
  EXPECT_EQ(bad.exitCode(), 2);
  // The message must name the option, so that the user can tell which argument was refused.
  EXPECT_TRUE(QString::fromUtf8(bad.readAllStandardError()).contains("--palette"));
}

// Keeps the program text in the README identical to the example source, so that editing one
// without the other fails here.
TEST(Demo, ReadmeShowsTheLayoutExampleThatIsBuilt) {
  const std::string readme = ReadFile(GX_SOURCE "/README.md");
  std::string example = ReadFile(GX_SOURCE "/examples/layout/main.cpp");
  ASSERT_FALSE(example.empty());
  // The README shows the program without its licence lines.
  while (example.starts_with("// SPDX-")) example.erase(0, example.find('\n') + 1);
  // The match is exact, including spaces and blank lines. The closing fence follows the last
  // character of the source directly, so the source's own final newline is what puts the fence on
  // a line by itself.
  EXPECT_NE(readme.find("```cpp\n" + example + "```"), std::string::npos)
      << "the README's example differs from examples/layout/main.cpp";
}
