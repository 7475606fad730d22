// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: a part of an object made the first time it is
// written. Until then it reads as a default one shared by every owner, so
// that the many objects that never set it keep a pointer for it, no more.
#include <memory>

namespace gx {

template <class T>
class TMadeOnWrite {
 public:
  const T& Read() const { return FPart ? *FPart : Default(); }
  T& Own() {
    if (!FPart) FPart = std::make_unique<T>();
    return *FPart;
  }
  bool Made() const { return FPart != nullptr; }

 private:
  static const T& Default() {
    // Never destroyed: an owner may still read it from a static's
    // destructor.
    static const T* const none = new T;
    return *none;
  }
  std::unique_ptr<T> FPart;
};

}  // namespace gx
