#include "platform/Persistent.h"

#include <QMetaObject>

std::string ClassNameOf(const QObject* obj) {
  if (!obj) return "nil";
  return obj->metaObject()->className();
}

void TPersistent::Assign(const TPersistent* Source) { AssignError(Source); }

void TPersistent::AssignError(const TPersistent* Source) const {
  throw EConvertError("Cannot assign a " + ClassNameOf(Source) + " to a " + ClassName());
}
