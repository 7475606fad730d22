// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Private to the library: the names of the charsets as stored forms write
// them, for the form reader and writer.
#include <optional>
#include <string>
#include <string_view>

namespace gx {

std::optional<int> IdentToCharset(std::string_view ident);
std::optional<std::string> CharsetToIdent(int charset);

}  // namespace gx
