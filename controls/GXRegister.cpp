// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXRegister.h"

#include "../platform/FormReader.h"
#include "../platform/Forms.h"
#include "GXAccessible.h"
#include "GXDotLabel.h"
#include "GXEdit.h"
#include "GXGraphicBar.h"
#include "GXLabel.h"
#include "GXSegment.h"

namespace gx {

// Registers the form, timer, image list and controls, each C++ type under a string name, then
// installs accessibility support.
void RegisterGXClasses() {
  // The compiler doesn't check the string against the template argument, so renaming a class
  // leaves its registered name unchanged.
  RegisterComponentClass<TForm>("TForm");
  RegisterComponentClass<TTimer>("TTimer");
  RegisterComponentClass<TImageList>("TImageList");
  RegisterComponentClass<TGXDotLabel>("TGXDotLabel");
  RegisterComponentClass<TGXLabel>("TGXLabel");
  RegisterComponentClass<TGXSegment>("TGXSegment");
  RegisterComponentClass<TGXGraphicBar>("TGXGraphicBar");
  RegisterComponentClass<TGXEdit>("TGXEdit");
  // TGXSegment's constructor makes this call too, so it has to tolerate repeats.
  InstallGXAccessibility();
}

}  // namespace gx
