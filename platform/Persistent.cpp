// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "Persistent.h"

#include <QMetaObject>
#include <string_view>

namespace gx {

// Takes class names from Qt's meta-object, so a subclass without Q_OBJECT reports its base's name,
// and words the base Assign's refusal with them.
std::string ClassNameOf(const QObject* obj) {
  if (!obj) return "nil";
  return ClassNameOf(*obj->metaObject());
}

std::string ClassNameOf(const QMetaObject& meta) {
  std::string_view name = meta.className();
  if (name.starts_with("gx::")) name.remove_prefix(4);
  return std::string(name);
}

void TPersistent::Assign(const TPersistent* Source) { AssignError(Source); }

// A null Source is accepted: the message then reads "Cannot assign a nil to a" and this class.
void TPersistent::AssignError(const TPersistent* Source) const {
  throw EConvertError("Cannot assign a " + ClassNameOf(Source) + " to a " + ClassName());
}

}  // namespace gx
