// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "StringList.h"

namespace gx {

// Keeps the strings in FItems and calls Changed once new contents are in place; SetText and
// list-to-list Assign go through SetStrings, so a whole replacement notifies once.
void TStringList::SetStrings(const TStrings& items) {
  FItems = items;
  Changed();
}

void TStringList::Add(const std::string& s) {
  FItems.push_back(s);
  Changed();
}

void TStringList::Put(int i, const std::string& s) {
  // at() throws for a bad index, negative ones included since the cast makes them huge, before
  // Changed is reached.
  FItems.at(static_cast<std::size_t>(i)) = s;
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

std::string TStringList::Text() const {
  std::string out;
  for (const auto& s : FItems) out += s + "\r\n";
  return out;
}

void TStringList::SetText(const std::string& text) {
  TStrings lines;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  // A final break adds no empty item, so "a\r\n" from Text reads back as one item.
  if (!cur.empty()) lines.push_back(cur);
  SetStrings(lines);
}

void TStringList::Assign(const TPersistent* Source) {
  if (auto* src = qobject_cast<const TStringList*>(Source)) {
    SetStrings(src->FItems);
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace gx
