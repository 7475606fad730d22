// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Long texts on the text controls: each text is shaped once per paint at
// most, whatever its length (counted through the canvas), and a repaint of
// the same text shapes nothing.
#include "Pixels.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"
#include "platform/Canvas.h"
#include "platform/Canvas_p.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>

using namespace gx;

namespace {

enum class TKind { Label, Edit, Bar };

// A control of the kind showing `lines` with a shadow and a halo, so that
// every line is drawn six times.
std::unique_ptr<TControl> MakeShowing(TKind kind, const TStrings& lines, TGXRotation rotation) {
  const auto look = [](TGXShadow& shadow, TGXStyleCustom& style) {
    shadow.SetVisible(true);
    shadow.SetDepthX(2);
    shadow.SetDepthY(2);
    style.SetOutline(true);
  };
  switch (kind) {
    case TKind::Label: {
      auto label = std::make_unique<TGXLabel>();
      label->Text()->SetStrings(lines);
      label->Style()->SetRotation(rotation);
      look(*label->Shadow(), *label->Style());
      label->resize(200, 120);
      return label;
    }
    case TKind::Edit: {
      auto edit = std::make_unique<TGXEdit>();
      edit->SetText(lines.front());
      look(*edit->Shadow(), *edit->Style());
      edit->resize(200, 24);
      return edit;
    }
    case TKind::Bar: {
      auto bar = std::make_unique<TGXGraphicBar>();
      bar->SetView(GXBS_USER);
      bar->SetValue(40);
      bar->Text()->SetStrings(lines);
      bar->Style()->SetRotation(rotation);
      look(*bar->Shadow(), *bar->Style());
      bar->resize(200, 120);
      return bar;
    }
  }
  return nullptr;
}

}  // namespace

TEST(LongText, EachTextIsShapedOncePerPaintWhateverItsLength) {
  struct Case {
    const char* Name;
    TKind Kind;
    std::size_t Lines;
    TGXRotation Rotation;
  } cases[] = {
      {"label", TKind::Label, 1, GXR_0},
      {"label of three lines", TKind::Label, 3, GXR_0},
      {"label turned", TKind::Label, 2, GXR_90},
      {"edit", TKind::Edit, 1, GXR_0},
      {"bar text", TKind::Bar, 1, GXR_0},
      {"bar text of two lines turned", TKind::Bar, 2, GXR_270},
  };
  for (const Case& c : cases) {
    // The short texts were always kept; 1,024 bytes is where long ones begin.
    for (const std::size_t bytes :
         {std::size_t{1000}, std::size_t{1025}, std::size_t{2000}, std::size_t{200000}}) {
      SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(bytes) + " bytes");
      TStrings lines;
      for (std::size_t i = 0; i < c.Lines; ++i)
        lines.push_back(std::string(bytes, static_cast<char>('a' + i)));
      // Shaped texts are shared by every canvas: none kept from a case before.
      TShapedTexts::Shared().Clear();
      const std::unique_ptr<TControl> control = MakeShowing(c.Kind, lines, c.Rotation);
      EXPECT_EQ(ShapingsOfPaint(*control), c.Lines) << "first paint";
      EXPECT_EQ(ShapingsOfPaint(*control), 0u) << "repaint";
    }
  }
}

TEST(LongText, AFontTurnedAndBackKeepsItsShapedTexts) {
  TShapedTexts::Shared().Clear();
  TCanvas canvas;
  canvas.Font.SetName("Liberation Sans");
  const std::string text(3000, 'x');
  const std::uint64_t before = TCanvasPrivate::ShapingCount();
  const int width = canvas.TextWidth(text);
  canvas.Font.SetOrientation(900);
  canvas.Font.SetOrientation(0);
  TFont same;
  same.Assign(&canvas.Font);
  canvas.Font.Assign(&same);
  EXPECT_EQ(canvas.TextWidth(text), width);
  EXPECT_EQ(TCanvasPrivate::ShapingCount() - before, 1u);
  canvas.Font.SetHeight(-20);  // another typeface: shaped again
  EXPECT_GT(canvas.TextWidth(text), width);
  EXPECT_EQ(TCanvasPrivate::ShapingCount() - before, 2u);
}
