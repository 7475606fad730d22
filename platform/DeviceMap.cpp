// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#include "DeviceMap.h"

#include <algorithm>
#include <cmath>

namespace gx {

double SaneRatio(double ratio) { return ratio >= 1.0 / 64 && ratio <= 64 ? ratio : 1.0; }

long long DeviceEdge(long long x, double ratio) {
  if (ratio == 1.0) return x;
  // Held to +-2^62: beyond any image, and the conversion back stays defined.
  constexpr double kLimit = 4611686018427387904.0;
  const double edge = std::floor(static_cast<double>(x) * ratio + 0.5);
  return static_cast<long long>(std::clamp(edge, -kLimit, kLimit));
}

long long LogicalSpan(long long origin, long long devicePixels, double ratio) {
  if (devicePixels <= 0) return 0;
  if (ratio == 1.0) return devicePixels;
  const long long start = DeviceEdge(origin, ratio);
  const auto edge = [&](long long n) { return DeviceEdge(origin + n, ratio) - start; };
  // The estimate is off by a pixel at most; the edges settle it.
  long long n = static_cast<long long>(std::ceil(static_cast<double>(devicePixels) / ratio));
  // (A few steps at most for any sane ratio; the bound keeps an origin at
  // the held ends, where edges stop moving, from looping.)
  for (int i = 0; i < 64 && n > 0 && edge(n - 1) >= devicePixels; ++i) --n;
  for (int i = 0; i < 64 && edge(n) < devicePixels; ++i) ++n;
  return n;
}

}  // namespace gx
