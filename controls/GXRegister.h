
namespace gx {

#pragma once
// Makes the controls and the platform components known to the form reader.
void RegisterGXClasses();

}  // namespace gx
