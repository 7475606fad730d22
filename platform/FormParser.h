// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the stored-form text as a tree of objects,
// properties and values, read by the lexer and parser before anything is
// created or set (the reader binds the tree to objects).
#include "FormReader.h"
#include "Persistent.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gx {

struct TPos {
  int Line = 0;
  int Column = 0;
};

enum class TValueKind { Integer, Ident, String, Set, List, Binary };

struct TValue {
  TValueKind Kind = TValueKind::Integer;
  TPos Pos;
  std::string Text;                                   // Integer, Ident, String, Binary
  std::vector<std::pair<std::string, TPos>> Members;  // Set
  TStrings Strings;                                   // List
  std::optional<TPos> BadUtf8;  // the first byte of a String or List that is not UTF-8
};

struct TPropertyNode {
  std::string Path;
  TPos Pos;
  TValue Value;
};

struct TObjectNode {
  std::string Name;
  std::string ClassName;
  TPos NamePos, ClassPos;
  std::vector<TPropertyNode> Properties;
  std::vector<TObjectNode> Children;
};

// The tree of a stored form's text; an EFormError with line and column for
// text that is not one.
TObjectNode ParseFormText(std::string_view text, const std::string& file);

// A name or value as messages quote it: at most 64 characters, "..." after.
std::string Excerpt(std::string_view s);
// Excerpt in single quotes.
std::string Quoted(std::string_view s);
// "an integer", "a string", ... for messages.
const char* KindName(TValueKind kind);

}  // namespace gx
