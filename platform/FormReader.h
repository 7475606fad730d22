// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Reads stored forms (the text format described in docs/form-format.md)
// into a form and its components.
#include <GXControls/gxplatform_export.h>
#include "Forms.h"

#include <QObject>
#include <QWidget>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace gx {

// A stored form that cannot be read: malformed text, an unknown class or
// property, a value of the wrong type. what() reads "FILE:LINE:COLUMN: message".
class GXPLATFORM_EXPORT EFormError : public std::runtime_error {
 public:
  EFormError(const std::string& file, int line, int column, const std::string& message);
  const std::string& File() const { return FFile; }
  int Line() const { return FLine; }
  int Column() const { return FColumn; }
  const std::string& Message() const { return FMessage; }

 private:
  std::string FFile;
  int FLine;
  int FColumn;
  std::string FMessage;
};

// Creates a component of a registered class, owned by `owner`; visual
// components also get `parent` as their parent widget.
using TComponentFactory = std::function<QObject*(QObject* owner, QWidget* parent)>;

// Makes a class known to the reader under its class name.
GXPLATFORM_EXPORT void RegisterComponentClass(const std::string& className,
                                              TComponentFactory factory);
GXPLATFORM_EXPORT bool IsComponentClassRegistered(const std::string& className);

template <class T>
void RegisterComponentClass(const std::string& className) {
  RegisterComponentClass(className, [](QObject* owner, QWidget* parent) -> QObject* {
    if constexpr (std::is_base_of_v<QWidget, T>) {
      (void)owner;
      return new T(parent);
    } else {
      (void)parent;
      return new T(owner);
    }
  });
}

// Only the properties our own classes declare are part of the format; the
// ones Qt's base classes bring along (objectName, geometry) are not. This is
// the index of the first of ours.
inline int FirstPublishedProperty(const QObject* obj) {
  return obj->isWidgetType() ? QWidget::staticMetaObject.propertyCount()
                             : QObject::staticMetaObject.propertyCount();
}

// Objects may nest this many levels deep, the root counting as the first.
inline constexpr int MaxFormNesting = 64;

struct GXPLATFORM_EXPORT TFormReadOptions {
  // Bind event properties (OnTimer = Timer1Timer) to the root's methods of
  // that name; when false, event names are checked for form only and ignored.
  // Bound handlers are assigned after every other value, so that no handler
  // runs while the form is still being read.
  bool BindEvents = false;
};

// Reads the form in `text` into `root`. The root object may name any class;
// its properties go to `root`, its child objects are created as registered.
// On error nothing is created and EFormError names file, line and column.
GXPLATFORM_EXPORT void ReadFormText(const std::string& text, const std::string& fileName,
                                    TForm& root, const TFormReadOptions& options = {});
// The method name of an event the reader bound (OnTimer = Timer1Timer);
// nothing for an unassigned event or one assigned in code.
GXPLATFORM_EXPORT std::optional<std::string> BoundHandlerName(const QVariant& event);

// Reads a form file; a file that cannot be opened is an EFormError at 0:0.
GXPLATFORM_EXPORT void ReadFormFile(const std::string& path, TForm& root,
                                    const TFormReadOptions& options = {});

}  // namespace gx
