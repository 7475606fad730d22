// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXRegister.h"

#include "GXAccessible.h"
#include "GXDotLabel.h"
#include "GXGraphicBar.h"
#include "GXEdit.h"
#include "GXLabel.h"
#include "GXSegment.h"
#include "../platform/FormReader.h"
#include "../platform/Forms.h"

namespace gx {

void RegisterGXClasses() {
  RegisterComponentClass<TForm>("TForm");
  RegisterComponentClass<TTimer>("TTimer");
  RegisterComponentClass<TImageList>("TImageList");
  RegisterComponentClass<TGXDotLabel>("TGXDotLabel");
  RegisterComponentClass<TGXLabel>("TGXLabel");
  RegisterComponentClass<TGXSegment>("TGXSegment");
  RegisterComponentClass<TGXGraphicBar>("TGXGraphicBar");
  RegisterComponentClass<TGXEdit>("TGXEdit");
  InstallGXAccessibility();
}

}  // namespace gx
