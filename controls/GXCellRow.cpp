// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "GXCellRow.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace gx {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;
constexpr u64 kWrap = u64{1} << 32;

// The least x >= 0 with l <= (a * x) mod m <= r, for 0 <= l <= r < m. Each
// step reduces the modulus as Euclid's algorithm does.
std::optional<u64> FirstHit(u64 a, u64 m, u64 l, u64 r) {
  if (l == 0) return 0;
  a %= m;
  if (a == 0) return std::nullopt;
  if (2 * a > m) return FirstHit(m - a, m, m - r, m - l);
  const u64 x = (l + a - 1) / a;
  if (static_cast<u128>(a) * x <= r) return x;
  const auto y = FirstHit((a - m % a) % a, a, l % a, r % a);
  if (!y) return std::nullopt;
  return static_cast<u64>((static_cast<u128>(m) * *y + l + a - 1) / a);
}

// The least k >= 0 with (b + k * step) mod 2^32 < len.
std::optional<u64> FirstInWindow(u64 b, u64 step, u64 len) {
  const u64 l = (kWrap - b) % kWrap;
  const u64 r = (len - 1 + kWrap - b) % kWrap;
  if (l <= r) return FirstHit(step, kWrap, l, r);
  return 0;  // the window wraps past 2^32 and holds b itself
}

}  // namespace

std::vector<std::int64_t> WrappedHits(std::uint32_t start, std::uint32_t step, std::int64_t count,
                                      std::int32_t lo, std::int32_t hi) {
  std::vector<std::int64_t> hits;
  if (count <= 0 || hi < lo) return hits;
  const u64 len = static_cast<u64>(std::int64_t{hi} - lo) + 1;
  const u64 base = (u64{start} + kWrap - static_cast<std::uint32_t>(lo)) % kWrap;
  std::int64_t k = 0;
  while (k < count) {
    const u64 b = (base + static_cast<u64>(k) % kWrap * step) % kWrap;
    const auto x = FirstInWindow(b, step, len);
    if (!x || *x >= static_cast<u64>(count - k)) break;
    k += static_cast<std::int64_t>(*x);
    hits.push_back(k);
    ++k;
  }
  return hits;
}

std::optional<std::int64_t> LastWrappedHit(std::uint32_t start, std::uint32_t step,
                                           std::int64_t count, std::int32_t lo, std::int32_t hi) {
  if (count <= 0 || hi < lo) return std::nullopt;
  // Walked backwards from the last cell, the row is a row of the same kind:
  // it starts at the last cell's position and steps by -step.
  const u64 len = static_cast<u64>(std::int64_t{hi} - lo) + 1;
  const u64 last = (u64{start} + static_cast<u64>(count - 1) % kWrap * step) % kWrap;
  const u64 b = (last + kWrap - static_cast<std::uint32_t>(lo)) % kWrap;
  const auto back = FirstInWindow(b, (kWrap - step) % kWrap, len);
  if (!back || *back >= static_cast<u64>(count)) return std::nullopt;
  return count - 1 - static_cast<std::int64_t>(*back);
}

std::int64_t FirstCellOfLastPeriod(std::int64_t count, std::uint32_t step) {
  const std::int64_t period = step == 0 ? 1 : std::int64_t{1} << (32 - std::countr_zero(step));
  return std::max<std::int64_t>(0, count - period);
}

}  // namespace gx
