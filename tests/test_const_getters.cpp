// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Const code (Qt-style getters, size hints) reads the same style objects as
// the other getters, made on first use and linked as those are.
#include "controls/GXCustom.h"
#include "controls/GXDotLabel.h"
#include "controls/GXEdit.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXLabel.h"

#include <gtest/gtest.h>
#include <QFont>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace gx;

namespace {

// A fresh control, a read of one style object through a const reference
// (which makes it), and the same read through the other getter.
struct ConstRead {
  std::string What;
  std::function<std::unique_ptr<QWidget>()> Make;
  std::function<const void*(const QWidget&)> ViaConst;
  std::function<const void*(QWidget&)> ViaOther;
};

template <class C, class Get>
ConstRead Read(std::string what, Get get) {
  return {std::move(what), [] { return std::make_unique<C>(); },
          [get](const QWidget& w) -> const void* { return get(static_cast<const C&>(w)); },
          [get](QWidget& w) -> const void* { return get(static_cast<C&>(w)); }};
}

std::vector<ConstRead> ConstReads() {
  return {
      Read<TGXDotLabel>("dot label Dot", [](auto& c) { return c.Dot(); }),
      Read<TGXDotLabel>("dot label Style", [](auto& c) { return c.Style(); }),
      Read<TGXDotLabel>("dot label Style.Margin", [](auto& c) { return c.Style()->Margin(); }),
      Read<TGXDotLabel>("dot label Outline", [](auto& c) { return c.Outline(); }),
      Read<TGXDotLabel>("dot label Bevel", [](auto& c) { return c.Bevel(); }),
      Read<TGXEdit>("edit Color", [](auto& c) { return c.Color(); }),
      Read<TGXEdit>("edit Font", [](auto& c) { return c.Font(); }),
      Read<TGXEdit>("edit Image.OnImage", [](auto& c) { return c.Image()->OnImage(); }),
      Read<TGXGraphicBar>("bar Text", [](auto& c) { return c.Text(); }),
      Read<TGXGraphicBar>("bar Style.Margin", [](auto& c) { return c.Style()->Margin(); }),
      Read<TGXLabel>("label Image", [](auto& c) { return c.Image(); }),
      Read<TGXLabel>("label Image.Margin", [](auto& c) { return c.Image()->Margin(); }),
      Read<TGXLabel>("label Image.OffImage", [](auto& c) { return c.Image()->OffImage(); }),
      Read<TGXLabel>("label Shadow", [](auto& c) { return c.Shadow(); }),
  };
}

}  // namespace

TEST(ConstGetters, MakeTheObjectTheOtherGetterReturns) {
  for (const ConstRead& read : ConstReads()) {
    SCOPED_TRACE(read.What);
    const std::unique_ptr<QWidget> control = read.Make();
    const void* viaConst = read.ViaConst(*control);
    ASSERT_NE(viaConst, nullptr);
    EXPECT_EQ(viaConst, read.ViaOther(*control));
    EXPECT_EQ(viaConst, read.ViaConst(*control));
  }
}

// A margin or bitmap made by const code reports its changes to its style
// object, as one made by the other getter does.
TEST(ConstGetters, WhatConstCodeMadeReportsItsChanges) {
  struct Case {
    const char* What;
    std::function<void(TGXImage&)> Change;
  };
  const Case cases[] = {
      {"margin", [](TGXImage& i) { i.Margin()->SetLeft(7); }},
      {"on image", [](TGXImage& i) { i.OnImage()->SetSize(3, 2); }},
      {"off image", [](TGXImage& i) { i.OffImage()->SetSize(3, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TGXImage image;
    image.SetVisible(true);
    const TGXImage& read = image;
    ASSERT_NE(read.Margin(), nullptr);
    ASSERT_NE(read.OnImage(), nullptr);
    ASSERT_NE(read.OffImage(), nullptr);
    int reports = 0;
    image.OnStyleChange = [&reports](TObject*) { ++reports; };
    image.SetValue(std::string(c.What) == "on image");
    reports = 0;
    c.Change(image);
    EXPECT_EQ(reports, 1);
  }

  TGXStyleBasic style;
  const TGXStyleBasic& read = style;
  const TGXMargin* margin = read.Margin();
  int reports = 0;
  style.OnStyleChange = [&reports](TObject*) { ++reports; };
  style.Margin()->SetTop(4);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(margin->Top(), 4);
}

TEST(ConstGetters, TheConstFontFollowsTheWidget) {
  TGXLabel label;
  QFont font = label.font();
  font.setPointSize(font.pointSize() + 5);
  label.setFont(font);
  const TGXLabel& read = label;
  EXPECT_EQ(read.Font()->ToQFont().pointSize(), font.pointSize());
  EXPECT_EQ(read.Font(), label.Font());
}
