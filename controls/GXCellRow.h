// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Rows of character cells at 32-bit positions that wrap: which cells reach
// the canvas, so that a row of two billion cells costs what is visible.
#include <cstdint>
#include <optional>
#include <vector>

namespace gx {

// The k in [0, count) for which (start + k * step) mod 2^32, read as a
// signed 32-bit value, lies in [lo, hi], in increasing order. This finds the
// cells on screen without walking the cells that are not.
std::vector<std::int64_t> WrappedHits(std::uint32_t start, std::uint32_t step, std::int64_t count,
                                      std::int32_t lo, std::int32_t hi);

// The largest k in [0, count) for which (start + k * step) mod 2^32, read as
// a signed 32-bit value, lies in [lo, hi]; none when there is no such k.
std::optional<std::int64_t> LastWrappedHit(std::uint32_t start, std::uint32_t step,
                                           std::int64_t count, std::int32_t lo, std::int32_t hi);

// The first of `count` cells worth painting at a pitch of `step`: positions
// repeat every 2^32 / 2^(trailing zeros of step) cells (every cell when the
// step is 0), and a later cell on a spot paints over an earlier one, so only
// the last period of cells can show.
std::int64_t FirstCellOfLastPeriod(std::int64_t count, std::uint32_t step);

}  // namespace gx
