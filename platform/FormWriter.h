// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Writes a live form as a stored form (the text format described in
// docs/form-format.md), so that reading it back gives the same form.
#include <GXControls/gxplatform_export.h>
#include "Forms.h"

#include <QMetaProperty>

#include <stdexcept>
#include <string>

namespace gx {

// Whether stored forms hold a property: a stored one named with a capital.
// The lowerCamel properties (caption, value, onColor) are Qt's view of the
// same values, stored in Designer's .ui files but not in stored forms.
GXPLATFORM_EXPORT bool IsStoredFormProperty(const QMetaProperty& property);

// A value the text format cannot hold, such as a string with a line break.
class GXPLATFORM_EXPORT EFormWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The root is written as `object <rootName>: <its class name>`, then its
// properties and the components it holds, in the order they were created.
// What each object stores: every published property, except a lowerCamel
// one (Qt's view of a stored property: caption, value, onColor) or one
// declared STORED false, one that holds
// the default its class declares, an unassigned event or one assigned in
// code (only events bound from a stored form have a name), an empty
// component reference, and the font of a control that follows its parent's.
// What the reader would refuse raises EFormWriteError naming it: a
// component name that is not a name, is given twice or is rootName, objects
// nested too deep, a root name that is not a name, a reference to a
// component that is not on the form.
GXPLATFORM_EXPORT std::string WriteFormText(TForm& root, const std::string& rootName);
GXPLATFORM_EXPORT void WriteFormFile(const std::string& path, TForm& root,
                                     const std::string& rootName);

}  // namespace gx
