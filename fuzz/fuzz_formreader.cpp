// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
// Any bytes as a stored form: a loaded form, or an EFormError with a line and
// a column and the form as it was (no component left, no root value
// changed). A form that loads is written and read back without an error.
#include "FuzzCommon.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"

using namespace gx;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartFuzzApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TForm form;
  const std::string captionBefore = form.Caption();
  const int widthBefore = form.Width();
  try {
    ReadFormText(text, "fuzz.form", form);
  } catch (const EFormError& e) {
    if (e.File() != "fuzz.form" || e.Line() < 1 || e.Column() < 1)
      FuzzFail("an error names the file, a line and a column", e.what());
    if (!form.children().isEmpty()) FuzzFail("a refused form leaves no component", e.what());
    if (form.Caption() != captionBefore || form.Width() != widthBefore)
      FuzzFail("a refused form leaves the root as it was", e.what());
    return 0;
  }
  std::string written;
  try {
    written = WriteFormText(form, "Form1");
  } catch (const EFormWriteError&) {
    return 0;  // values that have no stored form (a line break in a string)
  }
  TForm again;
  try {
    ReadFormText(written, "written.form", again);
  } catch (const EFormError& e) {
    FuzzFail("a written form reads back", e.what());
  }
  return 0;
}
