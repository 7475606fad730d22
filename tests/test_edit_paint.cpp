// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "EditFakes.h"
#include "Invalidate.h"
#include "Pixels.h"
#include "controls/GXEdit.h"
#include "controls/GXEdit_p.h"
#include "platform/Caret.h"
#include "platform/Controls_p.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace gx;

namespace {

constexpr TColor kGreen = RGB(0, 160, 0);

// The runs of `color` along row y: where each starts and how long it is.
std::vector<std::pair<int, int>> Runs(const QImage& img, int y, TColor color) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < img.width(); ++x) {
    if (At(img, x, y) != ColorToRGB(color)) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == x)
      ++runs.back().second;
    else
      runs.emplace_back(x, 1);
  }
  return runs;
}

// The top-left corner of the pixels of `color`, if there are any.
std::optional<QPoint> Corner(const QImage& img, TColor color) {
  std::optional<QPoint> at;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (At(img, x, y) == ColorToRGB(color)) {
        if (!at) at = QPoint(x, y);
        at->setX(std::min(at->x(), x));
      }
  return at;
}

// A list of one w x h picture in `color` whose bottom-left pixel, the one
// a transparent bitmap leaves out, is magenta.
std::unique_ptr<TImageList> ListOf(int w, int h, TColor color) {
  auto list = std::make_unique<TImageList>();
  list->SetWidth(w);
  list->SetHeight(h);
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(ColorToPixel(color));
  img.setPixel(0, h - 1, qRgb(255, 0, 255));
  list->Add(img);
  return list;
}

void UseArial(TGXEdit& edit, int height) {
  edit.Font()->SetName("Arial");
  edit.Font()->SetHeight(height);
}

}  // namespace

TEST(EditPaint, MaskDotsStartFromTheDotRowAndTellNothing) {
  FakeServices services;
  struct Case {
    const char* Name;
    TAlignment Align;
    int FirstX;
  } cases[] = {
      // R = (1, 1, 199, 39); S = 15, D = 12, three bytes: a row 45 wide.
      {"left", taLeftJustify, 2},
      {"right: the row ends one pixel short of R", taRightJustify, 1 + 198 - 45 - 1},
      {"centre", taCenter, 1 + (198 - 45) / 2 - 1 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGXEdit edit;
    edit.resize(200, 40);
    UseArial(edit, -20);
    edit.Font()->SetColor(clBlue);
    ASSERT_EQ(edit.Font()->Size(), 15);
    edit.Style()->SetAlignment(c.Align);
    edit.Style()->SetLayOut(tlTop);
    edit.SetMask(true);
    edit.SetText("abc");
    SendMessage(edit, WM_SETFOCUS);
    const QImage img = Render(edit);
    const int y = 2 + 6;  // Y = R.Top + 1, and half a dot down
    const std::vector<std::pair<int, int>> dots = {
        {c.FirstX, 12}, {c.FirstX + 15, 12}, {c.FirstX + 30, 12}};
    EXPECT_EQ(Runs(img, y, clBlue), dots);
    EXPECT_EQ(services.Caret.Pos(), (TPoint{c.FirstX + 45 + 2, 2}));

    // The same number of bytes with other glyphs paints the same pixels and
    // puts the caret at the same place.
    edit.SetText("W\xC3\xA9");
    EXPECT_EQ(Render(edit), img);
    EXPECT_EQ(services.Caret.Pos(), (TPoint{c.FirstX + 45 + 2, 2}));

    edit.SetEnabled(false);
    EXPECT_EQ(Runs(Render(edit), y, clBtnShadow).size(), 3u);
  }
}

TEST(EditPaint, AMillionMaskedBytesAndDotsOfNoSize) {
  FakeServices services;
  TGXEdit edit;
  edit.resize(200, 40);
  UseArial(edit, -20);
  edit.Font()->SetColor(clBlue);
  edit.Style()->SetAlignment(taRightJustify);
  edit.Style()->SetLayOut(tlTop);
  edit.SetMask(true);
  edit.SetText("abc");
  const QImage three = Render(edit);
  edit.SetText(std::string(1000000, 'x'));
  const QImage million = Render(edit);
  // Right-aligned, the last dots sit where the three did, and the row runs
  // on past the left edge: 183 - 12 x 15 = 3 is the first whole dot.
  const auto runs = Runs(million, 8, clBlue);
  ASSERT_EQ(runs.size(), 13u);
  EXPECT_EQ(std::vector(runs.end() - 3, runs.end()), Runs(three, 8, clBlue));
  EXPECT_EQ(runs.front(), (std::pair<int, int>{3, 12}));
  SendMessage(edit, WM_SETFOCUS);
  Render(edit);
  EXPECT_EQ(services.Caret.Pos(), (TPoint{153 + 45 + 2, 2}));
  SendMessage(edit, WM_KILLFOCUS);

  TGXEdit empty;
  empty.resize(200, 40);
  const QImage background = Render(empty);
  for (const int height : {0, 20}) {  // Size 0 and -15: no dots
    UseArial(edit, height);
    EXPECT_LE(edit.Font()->Size(), 0);
    EXPECT_EQ(Render(edit), background) << height;
  }
}

TEST(EditPaint, TheFocusBackgroundShowsExactlyWithEditingFocus) {
  FakeServices services;
  TGXEdit edit;
  edit.resize(60, 20);
  edit.Color()->SetSolidColor(clRed);
  edit.FocusColor()->SetSolidColor(clBlue);
  const auto background = [&edit] { return At(Render(edit), 30, 17); };
  EXPECT_EQ(background(), clRed);
  SendMessage(edit, WM_SETFOCUS);
  EXPECT_EQ(background(), clBlue);
  SendMessage(edit, WM_KILLFOCUS);
  EXPECT_EQ(background(), clRed);
  edit.SetReadOnly(true);
  SendMessage(edit, WM_SETFOCUS);  // focused, but not for editing
  EXPECT_EQ(background(), clRed);
  edit.SetReadOnly(false);  // waits for the next focus change
  EXPECT_EQ(background(), clRed);
  SendMessage(edit, WM_SETFOCUS);
  EXPECT_EQ(background(), clBlue);
}

TEST(EditPaint, ImagePlacementDockedAndFree) {
  FakeServices services;
  const auto list = ListOf(10, 8, kGreen);
  int hA = 0;  // the text box height of an empty text
  {
    TCanvas c;
    c.Font.SetName("Arial");
    c.Font.SetHeight(-13);
    hA = c.TextHeight("A");
  }
  struct Case {
    const char* Name;
    std::function<void(TGXEdit&)> Set;
    std::optional<QPoint> Image;  // top-left corner, none for no image
    QPoint Text;                  // the text origin (X, Y)
  };
  // R = (1, 1, 199, 59): 198 x 58. The text is empty, so the text box is
  // 0 x hA and the caret stands at X + 2.
  const Case cases[] = {
      {"docked right of the text, the group centred",
       [](TGXEdit& e) {
         e.Image()->SetAlignment(taRightJustify);
         e.Image()->Margin()->SetLeft(4);
       },
       QPoint(1 + 92 + 4, 1 + (hA - 8) / 2 + (58 - hA) / 2), QPoint(1 + 92, 2 + (58 - hA) / 2)},
      {"docked centred both ways: free, each by its own settings",
       [](TGXEdit& e) { e.Image()->SetAlignment(taCenter); }, QPoint(1 + 94, 1 + 25),
       QPoint(1 + 98 + 1, 1 + (58 - hA) / 2)},
      {"free, top right",
       [](TGXEdit& e) {
         e.Image()->SetDock(false);
         e.Image()->SetAlignment(taRightJustify);
         e.Image()->SetLayOut(tlTop);
         e.Image()->Margin()->SetRight(3);
         e.Image()->Margin()->SetTop(2);
         e.Style()->SetAlignment(taLeftJustify);
         e.Style()->SetLayOut(tlTop);
         e.Style()->Margin()->SetLeft(5);
         e.Style()->Margin()->SetTop(4);
       },
       QPoint(199 - 13, 3), QPoint(1 + 5 + 1, 1 + 4 + 1)},
      {"no image; the free layout's pixel short at the right and bottom",
       [](TGXEdit& e) {
         e.Image()->SetVisible(false);
         e.Style()->SetAlignment(taRightJustify);
         e.Style()->SetLayOut(tlBottom);
         e.Style()->Margin()->SetRight(6);
         e.Style()->Margin()->SetBottom(3);
       },
       std::nullopt, QPoint(1 + 198 - 6 - 1, 1 + 58 - hA - 3 - 1)},
      {"docked left and above",
       [](TGXEdit& e) {
         e.Image()->SetLayOut(tlTop);
         e.Image()->Margin()->SetRight(2);
         e.Image()->Margin()->SetBottom(3);
         e.Style()->SetAlignment(taLeftJustify);
         e.Style()->SetLayOut(tlTop);
         e.Style()->Margin()->SetLeft(1);
         e.Style()->Margin()->SetTop(1);
       },
       QPoint(2, 2), QPoint(1 + 12 + 1 + 1, 1 + 11 + 1 + 1)},
      {"docked right and below, no pixel short",
       [](TGXEdit& e) {
         e.Image()->SetAlignment(taRightJustify);
         e.Image()->SetLayOut(tlBottom);
         e.Image()->Margin()->SetLeft(2);
         e.Image()->Margin()->SetTop(3);
         e.Style()->SetAlignment(taRightJustify);
         e.Style()->SetLayOut(tlBottom);
         e.Style()->Margin()->SetRight(4);
         e.Style()->Margin()->SetBottom(5);
       },
       QPoint(199 - 4 - 10, 59 - 5 - 8), QPoint(1 + 198 - 12 - 4, 1 + 58 - (hA + 11) - 5)},
      {"index -1: no image, text as without one",
       [](TGXEdit& e) {
         e.Image()->SetValue(true);
         e.Image()->SetOnIndex(-1);
         e.Style()->SetAlignment(taLeftJustify);
       },
       std::nullopt, QPoint(2, 1 + (58 - hA) / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGXEdit edit;
    edit.resize(200, 60);
    UseArial(edit, -13);
    edit.SetImageList(list.get());
    edit.Image()->SetVisible(true);
    edit.Image()->SetOffIndex(0);
    c.Set(edit);
    SendMessage(edit, WM_SETFOCUS);
    const QImage img = Render(edit);
    EXPECT_EQ(Corner(img, kGreen), c.Image);
    EXPECT_EQ(services.Caret.Pos(), (TPoint{c.Text.x() + 2, c.Text.y()}));
  }

  // An own bitmap of the state on show comes before the list.
  TGXEdit edit;
  edit.resize(200, 60);
  edit.SetImageList(list.get());
  edit.Image()->SetVisible(true);
  edit.Image()->SetValue(true);
  edit.Image()->SetOnIndex(0);
  TBitmap own;
  own.SetSize(6, 4);
  own.Canvas().Brush.Color = clBlue;
  own.Canvas().FillRect({0, 0, 6, 4});
  own.Canvas().SetPixel(0, 3, clRed);
  edit.Image()->SetOnImage(&own);
  const QImage img = Render(edit);
  EXPECT_FALSE(Corner(img, kGreen));
  EXPECT_TRUE(Corner(img, clBlue));
  EXPECT_FALSE(Corner(img, clRed));  // the transparent colour
}

TEST(EditPaint, ShadowHaloReliefAndTextInThatOrder) {
  // The text at its origin (2, 2) painted by hand on the frame and
  // background of an empty edit, layer by layer.
  const auto reference = [](TGXEdit& edit, bool enabled) {
    TGXEdit frame;
    frame.resize(edit.width(), edit.height());
    frame.Color()->Assign(edit.Color());
    QImage img = Render(frame);
    TCanvas canvas(&img);
    canvas.Font.Assign(edit.Font());
    canvas.Brush.Style = bsClear;
    const auto out = [&](int x, int y, TColor color) {
      canvas.Font.SetColor(color);
      canvas.TextOut(x, y, edit.Text());
    };
    if (enabled) {
      out(2 + 3, 2 + 2, clGray);
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        out(2 + dx, 2 + dy, clYellow);
      out(2, 2, clNavy);
    } else {
      out(3, 3, clBtnHighlight);
      out(2, 2, clBtnShadow);
    }
    return img;
  };
  TGXEdit edit;
  edit.resize(180, 40);
  UseArial(edit, -19);
  edit.Font()->SetColor(clNavy);
  edit.Color()->SetSolidColor(clWhite);
  edit.Style()->SetAlignment(taLeftJustify);
  edit.Style()->SetLayOut(tlTop);
  edit.Style()->SetOutline(true);
  edit.Style()->SetColor(clYellow);
  edit.Shadow()->SetVisible(true);
  edit.Shadow()->SetColor(clGray);
  edit.Shadow()->SetDepthX(3);
  edit.Shadow()->SetDepthY(2);
  edit.SetText("Halo Ag");
  EXPECT_EQ(Render(edit), reference(edit, true));
  edit.SetEnabled(false);  // no shadow, no halo: the relief
  EXPECT_EQ(Render(edit), reference(edit, false));
}

TEST(EditPaint, ADisabledImageIsTheSilhouetteOfItsBlackPixels) {
  auto list = std::make_unique<TImageList>();
  list->SetWidth(4);
  list->SetHeight(4);
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(qRgb(0, 160, 0));
  picture.setPixel(1, 1, qRgb(0, 0, 0));
  picture.setPixel(2, 2, qRgb(0, 0, 0));
  picture.setPixel(0, 3, qRgb(255, 0, 255));
  list->Add(picture);
  TGXEdit edit;
  edit.resize(40, 20);
  edit.Color()->SetSolidColor(clSilver);
  edit.SetImageList(list.get());
  edit.Image()->SetVisible(true);
  edit.Image()->SetDock(false);
  edit.Image()->SetAlignment(taLeftJustify);
  edit.Image()->SetLayOut(tlTop);
  edit.Image()->SetOffIndex(0);
  // The image at (1, 1), just inside the outline.
  QImage img = Render(edit);
  EXPECT_EQ(At(img, 1, 1), kGreen);
  EXPECT_EQ(At(img, 2, 2), clBlack);
  EXPECT_EQ(At(img, 1, 4), clSilver);  // the transparent colour
  edit.SetEnabled(false);
  img = Render(edit);
  const std::vector<std::pair<TColor, char>> legend = {
      {clSilver, '.'}, {clBtnShadow, 's'}, {clBtnHighlight, 'h'}, {clBlack, 'k'}};
  QImage corner = img.copy(1, 1, 5, 5);
  // Highlight one pixel down and right, then the shadow over it.
  EXPECT_EQ(Picture(corner, legend),
            ".....\n"
            ".s...\n"
            "..s..\n"
            "...h.\n"
            ".....\n");
}

TEST(EditPaint, TheCaretStandsTwoPixelsAfterTheText) {
  FakeServices services;
  TGXEdit edit;
  edit.resize(200, 40);
  UseArial(edit, -13);
  edit.Style()->SetAlignment(taLeftJustify);
  edit.Style()->SetLayOut(tlTop);
  SendMessage(edit, WM_SETFOCUS);
  Render(edit);
  EXPECT_EQ(services.Caret.Pos(), (TPoint{2 + 2, 2}));  // empty: X + 2
  edit.SetText("Ab");
  Render(edit);
  TCanvas c;
  c.Font.Assign(edit.Font());
  EXPECT_EQ(services.Caret.Pos(), (TPoint{2 + c.TextWidth("Ab") + 2, 2}));
}

// A key, a caret move or a selection asks for the repaint of what it
// touches, and the picture with only that painted again is the whole
// picture after it, at ratios 1, 1.5 and 2, in both modes, with and
// without a frame, a gradient and a shadow, left-aligned and centred.
TEST(EditPaint, ChangesRepaintWhatTheyTouch) {
  struct Change {
    const char* Name;
    bool LineOnly;
    std::function<void(TGXEdit&)> Before;  // made before the picture
    std::function<void(TGXEdit&)> Make;
    // Left-aligned: the first character the change touches, which the
    // part asked for starts shortly before (-1: anywhere), and how much of
    // the control's area it may take.
    int From;
    double Share;
  };
  const auto nothing = [](TGXEdit&) {};
  const Change changes[] = {
      {"a key appended", false, nothing, [](TGXEdit& e) { e.HandleChar('x'); }, 6, 1},
      {"a backspace", false, nothing, [](TGXEdit& e) { e.HandleChar('\b'); }, 5, 1},
      {"a key refused", false, [](TGXEdit& e) { e.SetNumeral(true); },
       [](TGXEdit& e) { e.HandleChar('a'); }, -1, 1},
      {"the same text", false, nothing, [](TGXEdit& e) { e.SetText(e.Text()); }, -1, 0},
      {"a text with the same start", false, nothing, [](TGXEdit& e) { e.SetText("abcdXY"); }, 4, 1},
      {"a shorter text", false, nothing, [](TGXEdit& e) { e.SetText("ab"); }, 2, 1},
      {"a key in the middle", true, [](TGXEdit& e) { e.setCursorPosition(3); },
       [](TGXEdit& e) { e.HandleChar('W'); }, 3, 1},
      {"a backspace in the middle", true, [](TGXEdit& e) { e.setCursorPosition(3); },
       [](TGXEdit& e) { e.HandleChar('\b'); }, 2, 1},
      {"a caret move", true, nothing, [](TGXEdit& e) { e.setCursorPosition(2); }, 2, 0.2},
      {"a caret step", true, [](TGXEdit& e) { e.setCursorPosition(2); },
       [](TGXEdit& e) { e.setCursorPosition(3); }, 2, 0.15},
      {"a selection", true, nothing, [](TGXEdit& e) { e.setSelection(1, 3); }, 1, 1},
      {"a selection grown", true, [](TGXEdit& e) { e.setSelection(1, 2); },
       [](TGXEdit& e) { e.setSelection(1, 4); }, 3, 1},
      {"a selection dropped", true, [](TGXEdit& e) { e.setSelection(1, 3); },
       [](TGXEdit& e) { e.deselect(); }, 1, 1},
      {"a selection typed over", true, [](TGXEdit& e) { e.setSelection(1, 3); },
       [](TGXEdit& e) { e.HandleChar('q'); }, 1, 1},
      {"undo", true, [](TGXEdit& e) { e.HandleChar('z'); }, [](TGXEdit& e) { e.undo(); }, 6, 1},
      {"select all", true, nothing, [](TGXEdit& e) { e.selectAll(); }, 0, 1},
  };
  struct Look {
    const char* Name;
    bool Framed;
    bool Shadow;
    TAlignment Alignment;
    bool Mask = false;
  } looks[] = {
      {"plain", false, false, taLeftJustify},       {"framed", true, false, taLeftJustify},
      {"shadowed", true, true, taLeftJustify},      {"centred", true, false, taCenter},
      {"masked", true, false, taLeftJustify, true},
  };
  FakeServices services;
  for (const bool line : {false, true}) {
    for (const Look& look : looks) {
      for (const Change& c : changes) {
        if (c.LineOnly && !line) continue;
        for (const double ratio : {1.0, 1.5, 2.0}) {
          const std::string what =
              std::string(c.Name) + ", " + look.Name + (line ? ", line mode" : ", append mode");
          SCOPED_TRACE(what);
          TGXEdit edit;
          edit.resize(300, 34);
          edit.setLineEditing(line);
          edit.Style()->SetAlignment(look.Alignment);
          if (look.Framed) {
            edit.Outline()->SetWidth(2);
            edit.Bevel()->SetBorderWidth(2);
            edit.FocusColor()->SetStartColor(clYellow);
            edit.FocusColor()->SetEndColor(clAqua);
          }
          if (look.Shadow) {
            edit.Shadow()->SetVisible(true);
            edit.Shadow()->SetColor(clGray);
            edit.Shadow()->SetDepthX(-2);
            edit.Shadow()->SetDepthY(2);
          }
          edit.SetMask(look.Mask);
          edit.SetText("abcdef");
          SendMessage(edit, WM_SETFOCUS);
          c.Before(edit);
          Render(edit);
          // Masked, the dots stand a font size apart.
          const int from = c.From < 0 ? 0
                           : look.Mask
                               ? static_cast<int>(TGXEditPrivate::Get(&edit)->FTextOrigin->X) +
                                     c.From * edit.Font()->Size()
                               : edit.CharacterRect(c.From).left();
          const QRegion asked = ExpectRepaintOfChange(
              edit, [&] { c.Make(edit); }, ratio, what);
          const long long area = 300 * 34;
          if (look.Alignment == taLeftJustify) {
            EXPECT_LE(AreaOf(asked), static_cast<long long>(c.Share * area)) << what;
            if (c.From >= 0 && !asked.isEmpty()) {
              EXPECT_GE(asked.boundingRect().left(), from - 16) << what;
            }
          }
          if (look.Framed && c.From >= 0) {
            // The frame's corners stay as they are.
            EXPECT_FALSE(asked.contains(QPoint(0, 0))) << what;
            EXPECT_FALSE(asked.contains(QPoint(299, 33))) << what;
          }
        }
      }
    }
  }
}

// The platform's caret blinks a mark of its own over the caret's cell: the
// edit itself is asked to repaint nothing, in either mode.
TEST(EditPaint, ACaretBlinkRepaintsOnlyTheCaretsCell) {
  FakeIme ime;
  SetImeService(&ime);
  TQtCaret caret;
  SetCaretService(&caret);
  for (const bool line : {false, true}) {
    SCOPED_TRACE(line);
    TGXEdit edit;
    edit.resize(200, 30);
    edit.setLineEditing(line);
    edit.SetText("abc");
    SendMessage(edit, WM_SETFOCUS);
    Render(edit);
    caret.Sync();
    ASSERT_NE(caret.Mark(), nullptr);
    RecordInvalidated(edit);
    const int before = InvalidateCount(edit);
    for (int i = 0; i < 3; ++i) caret.Blink();
    EXPECT_EQ(InvalidateCount(edit), before);
    EXPECT_TRUE(Invalidated(edit).isEmpty());
    TCanvas font;
    font.Font.Assign(edit.Font());
    EXPECT_EQ(caret.Mark()->size(), QSize(1, font.TextHeight("A")));
  }
  SetCaretService(nullptr);
  SetImeService(nullptr);
}
