#include "controls/GXRegister.h"

#include "controls/GXAccessible.h"
#include "controls/GXDotLabel.h"
#include "controls/GXGraphicBar.h"
#include "controls/GXEdit.h"
#include "controls/GXLabel.h"
#include "controls/GXSegment.h"
#include "platform/FormReader.h"
#include "platform/Forms.h"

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
