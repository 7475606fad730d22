// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// A list of byte strings with a change event.
#include <GXControls/gxplatform_export.h>
#include "Persistent.h"

#include <string>

namespace gx {

class GXPLATFORM_EXPORT TStringList : public TPersistent {
  Q_OBJECT
  Q_PROPERTY(TStrings Strings READ Strings WRITE SetStrings)
 public:
  explicit TStringList(QObject* parent = nullptr) : TPersistent(parent) {}

  TNotifyEvent OnChange;

  int Count() const { return static_cast<int>(FItems.size()); }
  const std::string& operator[](int i) const { return FItems.at(static_cast<std::size_t>(i)); }
  const TStrings& Strings() const { return FItems; }
  void SetStrings(const TStrings& items);
  void Add(const std::string& s);
  void Put(int i, const std::string& s);
  void Clear();
  // Lines joined with a line break after each, as the platform's Text reads.
  std::string Text() const;
  // Splits at CR, LF or CR LF.
  void SetText(const std::string& text);

  void Assign(const TPersistent* Source) override;

 private:
  void Changed() { CallHandler(OnChange, this); }
  TStrings FItems;
};

}  // namespace gx
