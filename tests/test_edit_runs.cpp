// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// A long text is measured in runs and only the part that shows is shaped:
// every picture and every caret place is the one the whole text shaped as
// one line gives.
#include "EditFakes.h"
#include "Pixels.h"
#include "controls/GXEdit.h"
#include "controls/GXEditRules.h"
#include "controls/GXEdit_p.h"
#include "platform/Controls_p.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>
#include <string>
#include <vector>

using namespace gx;

namespace {

// `unit` repeated up to `bytes` bytes, whole characters only.
std::string Repeat(const std::string& unit, std::size_t bytes) {
  std::string text;
  while (text.size() + unit.size() <= bytes) text += unit;
  return text;
}

struct TLongText {
  const char* Name;
  std::string Text;
  bool Runs;  // whether it is painted from runs, rather than whole
};

std::vector<TLongText> LongTexts() {
  return {
      {"latin", Repeat("Lorem ipsum dolor sit amet, ", 100000), true},
      {"kerned", Repeat("AVAWATAYTo. LTAVy Wa \"fi\" ffl Te, ", 100000), true},
      // Qt shapes at most 4096 units as one item: the end of this one
      // shows together with the start of the next.
      {"item edge", Repeat("AVAWATAYTo. LTAVy Wa \"fi\" ffl Te, ", 4096 + 40), true},
      // Hangul syllables are three bytes each and come from a fallback font.
      {"hangul", Repeat("\xED\x95\x9C\xEA\xB8\x80 \xEB\xAC\xB8\xEC\x9E\x90 ", 300000), true},
      // Combining marks take no cut between them and their letter.
      {"marks", Repeat("e\xCC\x81 a\xCC\x8A\xCC\x81 n\xCC\x83o ", 100000), true},
      // A tab is placed by a tab stop and Hebrew runs right to left: whole.
      {"tabs", Repeat("ab\tcd ", 20000), false},
      {"hebrew", "abc " + Repeat("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ", 20000), false},
      {"short", "Short text", false},
  };
}

void UseFont(TGXEdit& edit, const char* name, int height, TFontStyles style) {
  edit.Font()->SetName(name);
  edit.Font()->SetHeight(height);
  edit.Font()->SetStyle(style);
  edit.SetParentFont(false);
}

// The edit's picture and caret, painted from runs or from the whole text.
struct TShot {
  QImage Image;
  TPoint Caret;
};
TShot Shoot(TGXEdit& edit, FakeServices& services, bool whole) {
  TGXEditPrivate::Get(&edit)->FWholeLine = whole;
  TShot shot{Render(edit), services.Caret.Pos()};
  TGXEditPrivate::Get(&edit)->FWholeLine = false;
  return shot;
}

void ExpectSameAsWhole(TGXEdit& edit, FakeServices& services, const std::string& what) {
  const TShot runs = Shoot(edit, services, false);
  const TShot whole = Shoot(edit, services, true);
  EXPECT_TRUE(runs.Image == whole.Image) << what;
  EXPECT_EQ(runs.Caret, whole.Caret) << what;
  // Text painted from runs shows: the pictures compared are not those of
  // an empty box.
  const TEditTextRuns& used = TGXEditPrivate::Get(&edit)->FRuns;
  if (!used.Valid || !used.Plain) return;
  TGXEdit empty;
  empty.resize(edit.size());
  empty.Font()->Assign(edit.Font());
  empty.SetParentFont(false);
  empty.SetEnabled(edit.Enabled());
  empty.Style()->SetAlignment(edit.Style()->Alignment());
  empty.Style()->SetOutline(edit.Style()->Outline());
  empty.Shadow()->Assign(edit.Shadow());
  if (edit.EditingFocus()) SendMessage(empty, WM_SETFOCUS);
  EXPECT_FALSE(runs.Image == Render(empty)) << what;
  if (edit.EditingFocus()) SendMessage(edit, WM_SETFOCUS);
}

}  // namespace

// The runs' width is the whole text's, and every cut on a whole pixel lies
// where the text before it ends: what painting from a cut relies on.
TEST(EditRuns, RunsMeasureWhatTheWholeTextMeasures) {
  struct TFontCase {
    const char* Name;
    int Height;
    TFontStyles Style;
  };
  const TFontCase fonts[] = {{"Arial", -13, TFontStyles{fsBold}},
                             {"Arial", -11, TFontStyles{}},
                             {"Times New Roman", -20, TFontStyles{fsItalic}}};
  for (const TFontCase& f : fonts)
    for (const TLongText& t : LongTexts()) {
      if (!t.Runs) continue;
      // Short enough to measure every prefix as a whole.
      std::size_t end = std::min<std::size_t>(6000, t.Text.size());
      while (end < t.Text.size() && (static_cast<unsigned char>(t.Text[end]) & 0xC0) == 0x80) --end;
      const std::string whole = t.Text.substr(0, end);
      TFont font;
      font.SetName(f.Name);
      font.SetHeight(f.Height);
      font.SetStyle(f.Style);
      TCanvas canvas;
      canvas.Font.Assign(&font);
      TEditTextRuns runs;
      runs.Measure(whole, canvas.Font);
      const std::string what = std::string(t.Name) + " in " + f.Name;
      ASSERT_TRUE(runs.Plain) << what;
      EXPECT_EQ(runs.Width(), canvas.TextWidth(whole)) << what;
      EXPECT_GT(runs.Cuts.size(), 4u) << what;
      for (std::size_t i = 0; i < runs.Cuts.size(); ++i) {
        const TEditTextRuns::TCut& cut = runs.Cuts[i];
        const QString before = QString::fromStdString(whole.substr(0, cut.Byte));
        EXPECT_EQ(cut.At,
                  std::llround(QFontMetricsF(canvas.Font.ToQFont()).horizontalAdvance(before) * 64))
            << what << " cut " << i;
      }
    }
}

// Every alignment, a box narrower and wider than the visible part, the
// shadow and the halo, focused and disabled: the same pixels and caret as
// the whole text gives, for texts of 100,000 characters and more.
TEST(EditRuns, ALongTextPaintsAsTheWholeLine) {
  FakeServices services;
  for (const TLongText& t : LongTexts()) {
    TGXEdit edit;
    UseFont(edit, "Arial", -13, TFontStyles{fsBold});
    edit.SetText(t.Text);
    SendMessage(edit, WM_SETFOCUS);
    for (const TAlignment alignment : {taLeftJustify, taRightJustify, taCenter})
      for (const int width : {60, 301, 1200})
        for (const int look : {0, 1, 2}) {
          edit.resize(width, 40);
          edit.Style()->SetAlignment(alignment);
          edit.Shadow()->SetVisible(look == 1);
          edit.Shadow()->SetDepthX(3);
          edit.Shadow()->SetDepthY(2);
          edit.Style()->SetOutline(look == 1);
          edit.SetEnabled(look != 2);
          ExpectSameAsWhole(edit, services,
                            std::string(t.Name) + " aligned " + std::to_string(int{alignment}) +
                                " in " + std::to_string(width) + " look " + std::to_string(look));
        }
    const TEditTextRuns& runs = TGXEditPrivate::Get(&edit)->FRuns;
    if (runs.Valid && runs.Plain) {
      // What a paint shapes is bounded, whatever the text's length: the
      // box's width and a run either side.
      const TPoint64 origin = *TGXEditPrivate::Get(&edit)->FTextOrigin;
      std::size_t bytes = 0;
      for (const auto& part : runs.Window(-origin.X - 200, 1400 - origin.X, t.Text.size()))
        bytes += part.End - part.Begin;
      EXPECT_LE(bytes, 4 * TEditTextRuns::kRunBytes + 1600 * 3 / 4) << t.Name;
    }
    if (t.Text.size() < TEditTextRuns::kWholeBytes)
      EXPECT_FALSE(runs.Valid) << t.Name;
    else
      EXPECT_EQ(runs.Plain, t.Runs) << t.Name;
  }
}

// Where the part that shows holds the end of one item and the start of the
// next, each is shaped on its own, as in the whole text.
TEST(EditRuns, TheEndOfAnItemShowsWithTheStartOfTheNext) {
  FakeServices services;
  TGXEdit edit;
  edit.resize(301, 40);
  UseFont(edit, "Arial", -13, TFontStyles{fsBold});
  edit.Style()->SetAlignment(taRightJustify);
  edit.Shadow()->SetVisible(true);
  edit.Style()->SetOutline(true);
  edit.SetText(LongTexts()[2].Text);
  ExpectSameAsWhole(edit, services, "item edge");
  const TEditTextRuns& runs = TGXEditPrivate::Get(&edit)->FRuns;
  const TPoint64 origin = *TGXEditPrivate::Get(&edit)->FTextOrigin;
  const auto parts = runs.Window(-origin.X, 301 - origin.X, edit.Text().size());
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1].Begin, TEditTextRuns::kItemUnits);
}

// Painted into a part of the box only, as a partial update paints it, and
// at device pixel ratios other than 1.
TEST(EditRuns, APartOfTheBoxPaintsAsTheWholeLine) {
  FakeServices services;
  TGXEdit edit;
  edit.resize(400, 40);
  UseFont(edit, "Arial", -13, TFontStyles{});
  edit.SetText(LongTexts()[1].Text);
  for (const TAlignment alignment : {taLeftJustify, taRightJustify, taCenter})
    for (const QPoint at : {QPoint(0, 0), QPoint(37, 5), QPoint(213, 11), QPoint(399, 0)})
      for (const double ratio : {1.0, 1.25, 2.0}) {
        edit.Style()->SetAlignment(alignment);
        QImage runs(90, 30, QImage::Format_RGB32), whole(90, 30, QImage::Format_RGB32);
        runs.setDevicePixelRatio(ratio);
        whole.setDevicePixelRatio(ratio);
        runs.fill(ColorToPixel(kSentinel));
        whole.fill(ColorToPixel(kSentinel));
        edit.PaintTo(runs, at);
        TGXEditPrivate::Get(&edit)->FWholeLine = true;
        edit.PaintTo(whole, at);
        TGXEditPrivate::Get(&edit)->FWholeLine = false;
        EXPECT_TRUE(runs == whole) << "aligned " << int{alignment} << " at " << at.x() << ","
                                   << at.y() << " ratio " << ratio;
      }
}

// Masked, the dots past the box do not count: a row of 100,000 dots shows
// what the shortest row that reaches past the box shows.
TEST(EditRuns, ALongMaskedTextShowsTheDotsOfAShortOne) {
  FakeServices services;
  for (const TAlignment alignment : {taLeftJustify, taRightJustify})
    for (const int width : {60, 301}) {
      TGXEdit edit, shorter;
      for (TGXEdit* e : {&edit, &shorter}) {
        UseFont(*e, "Arial", -13, TFontStyles{});
        e->resize(width, 40);
        e->Style()->SetAlignment(alignment);
        e->SetMask(true);
      }
      edit.SetText(Repeat("\xED\x95\x9C", 300000));
      const I64 pitch = edit.Font()->Size();
      shorter.SetText(std::string(static_cast<std::size_t>(width / pitch + 2), 'x'));
      SendMessage(shorter, WM_SETFOCUS);
      SendMessage(edit, WM_SETFOCUS);
      const TShot runs = Shoot(edit, services, false);
      EXPECT_TRUE(runs.Image == Render(shorter)) << int{alignment} << " in " << width;
      // The caret follows the whole row: off the box on the right when left
      // aligned, after the last dot otherwise.
      const TPoint64 origin = *TGXEditPrivate::Get(&edit)->FTextOrigin;
      EXPECT_EQ(runs.Caret, CaretPosition(origin, MaskRowWidth(pitch, edit.Text().size())));
      EXPECT_TRUE(runs.Image == Shoot(edit, services, true).Image);
    }
}

// Typing, taking back, pasting and composing at the end of a long text
// measure again only past the last cut before the change, and leave the
// runs a fresh measure of the text gives.
TEST(EditRuns, ChangesAtTheEndKeepTheRunsBeforeThem) {
  FakeServices services;
  TGXEdit edit;
  edit.resize(301, 40);
  UseFont(edit, "Arial", -13, TFontStyles{fsBold});
  edit.Style()->SetAlignment(taRightJustify);
  edit.SetText(LongTexts()[0].Text);
  SendMessage(edit, WM_SETFOCUS);
  Render(edit);
  const TGXEditPrivate& d = *TGXEditPrivate::Get(&edit);
  const std::size_t cuts = d.FRuns.Cuts.size();
  ASSERT_GT(cuts, 100u);
  const auto check = [&](const std::string& what) {
    ExpectSameAsWhole(edit, services, what);
    TCanvas canvas;
    SelectRotatedFont(canvas, *edit.Font(), GXR_0);
    TEditTextRuns fresh;
    fresh.Measure(edit.Text(), canvas.Font);
    EXPECT_EQ(d.FRuns.Cuts, fresh.Cuts) << what;
    EXPECT_EQ(d.FRuns.Total, fresh.Total) << what;
    // Only the last few runs were measured again.
    EXPECT_GE(d.FRuns.Cuts.size() + 2, cuts) << what;
  };
  edit.HandleChar('W');
  check("typed");
  edit.HandleChar(static_cast<char>(kBackspace));
  edit.HandleChar(static_cast<char>(kBackspace));
  check("taken back");
  QGuiApplication::clipboard()->setText(QString::fromUtf8("AV\xED\x95\x9C Wa"));
  edit.paste();
  check("pasted");
  SendMessage(edit, WM_IME_CHAR, 0xAC00);
  check("composed");
  edit.SetText(edit.Text() + "\t");
  ExpectSameAsWhole(edit, services, "a tab at the end");
  EXPECT_FALSE(d.FRuns.Plain);
  edit.HandleChar(static_cast<char>(kBackspace));
  check("the tab taken back");
}

// A paste of 2 MB and its paint, past the width Qt lays out in one line:
// no warning from Qt, and the pixels of the whole line.
TEST(EditRuns, APasteOfTwoMegabytesPaintsWithoutWarnings) {
  static int warnings = 0;
  warnings = 0;
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
        if (type != QtDebugMsg && type != QtInfoMsg) ++warnings;
      });
  FakeServices services;
  TGXEdit edit;
  edit.resize(301, 40);
  UseFont(edit, "Arial", -13, TFontStyles{fsBold});
  edit.Style()->SetAlignment(taRightJustify);
  SendMessage(edit, WM_SETFOCUS);
  const std::string text = Repeat("Lorem ipsum dolor sit amet, ", std::size_t{2} << 20);
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  edit.paste();
  ASSERT_EQ(edit.Text().size(), text.size());
  const TShot runs = Shoot(edit, services, false);
  EXPECT_EQ(warnings, 0);
  qInstallMessageHandler(previous);
  EXPECT_GT(runs.Caret.X, 0);
  const TShot whole = Shoot(edit, services, true);
  EXPECT_TRUE(runs.Image == whole.Image);
  EXPECT_EQ(runs.Caret, whole.Caret);
}
