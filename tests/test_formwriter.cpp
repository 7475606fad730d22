// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "controls/GXDotLabel.h"
#include "controls/GXLabel.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace gx;

namespace {

class HandlerForm : public TForm {
  Q_OBJECT
 public:
  int Ticks = 0;
 public slots:
  void TickTimer(TObject*) { ++Ticks; }
};

std::string ReadFile(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll().toStdString();
}

}  // namespace

TEST(FormWriter, SampleFormsRoundTrip) {
  // Read, write, read the writing back: the same pixels, and the same text
  // when written again.
  for (const char* name : {"dotlabels", "labels", "segments", "bars", "edits", "signs", "scroll",
                           "themed"}) {
    SCOPED_TRACE(name);
    const QString path = QString(GX_SOURCE "/samples/") + name + ".form";
    TForm first;
    ReadFormText(ReadFile(path), path.toStdString(), first);
    const std::string written = WriteFormText(first, "Sample");
    TForm second;
    ReadFormText(written, "written.form", second);
    EXPECT_EQ(first.RenderClient(), second.RenderClient());
    EXPECT_EQ(WriteFormText(second, "Sample"), written);
  }
}

TEST(FormWriter, WritesWhatEachPropertyStores) {
  HandlerForm form;
  ReadFormText(
      "object Form1: TForm\n"
      "  ClientWidth = 100\n"
      "  ClientHeight = 50\n"
      "  object L: TGXLabel\n"
      "    Visible = False\n"
      "    Font.Name = 'Arial'\n"
      "    ImageList = IL\n"
      "  end\n"
      "  object P: TGXLabel\n"
      "  end\n"
      "  object IL: TImageList\n"
      "  end\n"
      "  object T: TTimer\n"
      "    Interval = 100\n"
      "    OnTimer = TickTimer\n"
      "  end\n"
      "end\n",
      "t.form", form, {.BindEvents = true});
  const std::string text = WriteFormText(form, "Form1");
  const auto has = [&](const std::string& line) { return text.find(line) != std::string::npos; };
  EXPECT_TRUE(has("object Form1: HandlerForm\n"));
  EXPECT_TRUE(has("  object L: TGXLabel\n"));
  EXPECT_TRUE(has("    Visible = False\n"));         // differs from its default
  EXPECT_TRUE(has("    Font.Name = 'Arial'\n"));     // a font of its own
  EXPECT_TRUE(has("    ParentFont = False\n"));
  EXPECT_TRUE(has("    ImageList = IL\n"));          // a reference by name
  EXPECT_TRUE(has("    OnTimer = TickTimer\n"));     // a bound event by its method
  EXPECT_TRUE(has("    Interval = 100\n"));
  EXPECT_TRUE(has("    Outline.Color = clBlack\n"));  // nested values, colours by name
  EXPECT_FALSE(has("    Enabled = True\n"));          // defaults are left out
  EXPECT_FALSE(has("    Text = ()"));
  EXPECT_FALSE(has("    Caption = ''"));  // an empty caption would add a line on reading
  const std::size_t p = text.find("object P: TGXLabel");
  ASSERT_NE(p, std::string::npos);
  EXPECT_EQ(text.find("Font.", p), std::string::npos) << "a font that follows the form's";
  // Components in the order they were created.
  EXPECT_LT(text.find("object L:"), text.find("object P:"));
  EXPECT_LT(text.find("object IL:"), text.find("object T:"));

  // Reading the writing back binds the event again.
  HandlerForm again;
  ReadFormText(text, "again.form", again, {.BindEvents = true});
  auto* timer = again.findChild<TTimer*>("T");
  ASSERT_TRUE(timer);
  timer->OnTimer()(timer);
  EXPECT_EQ(again.Ticks, 1);
}

TEST(FormWriter, RefusesWhatTheFormatCannotHold) {
  TForm form;
  auto* label = new TGXLabel(&form);
  label->setObjectName("L");
  label->SetCaption("two\nlines");
  EXPECT_THROW(WriteFormText(form, "F"), EFormWriteError);
}

#include "test_formwriter.moc"
