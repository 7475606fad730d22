// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// The persistent base of style objects and the callback type used for events.
#include <GXControls/gxplatform_export.h>
#include <QObject>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gx {

using TObject = QObject;

// A bound callback taking the sender; "assigned" means non-empty.
using TNotifyEvent = std::function<void(TObject* Sender)>;

using TStrings = std::vector<std::string>;

// The platform's conversion error, raised by Assign with a source of the
// wrong class.
class GXPLATFORM_EXPORT EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The class name as the platform reports it ("TGXDot"); "nil" for no object.
// The class name stored forms and messages use: the library's own classes
// without the namespace ("TImageList", not "gx::TImageList").
GXPLATFORM_EXPORT std::string ClassNameOf(const QObject* obj);
GXPLATFORM_EXPORT std::string ClassNameOf(const QMetaObject& meta);

class GXPLATFORM_EXPORT TPersistent : public QObject {
  Q_OBJECT
 public:
  explicit TPersistent(QObject* parent = nullptr) : QObject(parent) {}
  ~TPersistent() override = default;

  // Copies Source into this object. The base refuses every source.
  virtual void Assign(const TPersistent* Source);
  std::string ClassName() const { return ClassNameOf(this); }

 protected:
  // Throws EConvertError "Cannot assign a <Source class> to a <this class>".
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

// Calls an event handler when one is assigned. Controls raise their events
// through TControl::Raise instead, which stays quiet while they are destroyed.
inline void CallHandler(const TNotifyEvent& event, TObject* sender) {
  if (event) event(sender);
}

}  // namespace gx
