// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The demonstration form: every control of the set on one form, and a
// timer that counts in three of them.
#include <GXControls/TForm>
#include <GXControls/TGXDotLabel>
#include <GXControls/TGXEdit>
#include <GXControls/TGXGraphicBar>
#include <GXControls/TGXLabel>
#include <GXControls/TGXSegment>

#include <cstdint>
#include <string>

class TForm1 : public gx::TForm {
  Q_OBJECT
 public:
  // Loads the stored layout (by default the one built into the program)
  // and finds the components this code uses; a layout without one of them,
  // or with one of another class, is refused with an EFormError naming it.
  explicit TForm1(const std::string& formFile = DefaultFormFile);
  static const std::string DefaultFormFile;

  TGXLabel* GXLabel1 = nullptr;
  TGXGraphicBar* GXGraphicBar1 = nullptr;
  TGXLabel* GXLabel2 = nullptr;
  TGXDotLabel* GXDotLabel1 = nullptr;
  gx::TImageList* ImageList1 = nullptr;
  gx::TTimer* Timer1 = nullptr;
  TGXEdit* GXEdit2 = nullptr;
  TGXEdit* GXEdit3 = nullptr;
  TGXLabel* GXLabel3 = nullptr;
  TGXLabel* GXLabel4 = nullptr;
  TGXLabel* GXLabel5 = nullptr;
  TGXGraphicBar* GXGraphicBar2 = nullptr;
  TGXDotLabel* GXDotLabel2 = nullptr;
  TGXSegment* GXSegment1 = nullptr;
  TGXEdit* GXEdit1 = nullptr;
  TGXSegment* GXSegment2 = nullptr;

  std::int32_t Count() const { return FCount; }

 public slots:
  // Every tick: one more, written into the edit, the segment display and
  // the dot-matrix label.
  void Timer1Timer(gx::TObject* Sender);

 protected:
  std::int32_t FCount = 0;
};
