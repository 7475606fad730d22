// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// What the generated bindings share: event handlers that call Python
// callables, string list checks and the form reader's exception.
#include <Python.h>

#include <GXControls/FormReader>
#include <GXControls/TControl>
#include <GXControls/TPersistent>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gxpy {

// A strong reference to a Python object. Made under the GIL; given back
// under it, from whatever thread the C++ side lets it go on, and not at all
// once the interpreter is gone.
class TPyRef {
 public:
  explicit TPyRef(PyObject* object) : FObject(object) { Py_XINCREF(object); }
  TPyRef(const TPyRef&) = delete;
  TPyRef& operator=(const TPyRef&) = delete;
  ~TPyRef();
  PyObject* Get() const { return FObject; }

 private:
  PyObject* FObject;
};

// A handler's callable, shared by the copies std::function makes, so that
// copying a handler needs no GIL.
struct THandlerBase {
  std::shared_ptr<TPyRef> Callable;
};

void Call(const THandlerBase& handler, QObject* sender);
void Call(const THandlerBase& handler, QObject* sender, gx::TMouseButton button,
          gx::TShiftState shift, int x, int y);
void Call(const THandlerBase& handler, QObject* sender, gx::TShiftState shift, int x, int y);
void Call(const THandlerBase& handler, QObject* sender, char& key);
void Call(const THandlerBase& handler, QObject* sender, std::uint16_t& key, gx::TShiftState shift);

template <class F>
struct THandler;
template <class... A>
struct THandler<std::function<void(A...)>> : THandlerBase {
  void operator()(A... args) const { Call(*this, args...); }
};

// None makes an unassigned handler.
template <class F>
F MakeHandler(PyObject* callable) {
  if (callable == Py_None) return F();
  THandler<F> handler;
  handler.Callable = std::make_shared<TPyRef>(callable);
  return F(std::move(handler));
}

// The callable a handler was made from; None for none, or for one assigned
// in C++ (but a TNotifyEvent, which reads back as a callable running it).
template <class F>
PyObject* FromEvent(const F& event) {
  if (const auto* handler = event.template target<THandler<F>>()) {
    PyObject* callable = handler->Callable->Get();
    Py_INCREF(callable);
    return callable;
  }
  Py_RETURN_NONE;
}
PyObject* FromNotifyEvent(const gx::TNotifyEvent& event);

bool IsStringSequence(PyObject* object);
bool ToStrings(PyObject* object, std::vector<std::string>& lines);

// gxcontrols.FormError (a ValueError) with file, line, column and message.
void InitModule(PyObject* module);
void RaiseFormError(const gx::EFormError& error);

}  // namespace gxpy
