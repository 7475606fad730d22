// SPDX-FileCopyrightText: 2026 The GXControls authors
// SPDX-License-Identifier: MIT
#pragma once
// Where logical pixels land on a screen of another device pixel ratio. One
// mapping for every pixel primitive: a logical edge x goes to the device
// edge x x ratio, rounded with halves up. At a whole ratio k every logical
// pixel becomes a k x k block; at a fraction every edge of a rectangle or
// line lands on a whole device edge, so a one-pixel line is one or two
// device pixels of its own colour and never a blend.
//
// Edges are taken from the control's own corner (its logical 0 is device
// 0): a part of a control painted on its own lands where the same part of
// the whole picture would.
#include <GXControls/gxplatform_export.h>
namespace gx {

// Ratios from 1/64 to 64 are taken as they are; others (zero, negative,
// not a number) mean 1. Qt gives ratios from 1 up.
GXPLATFORM_EXPORT double SaneRatio(double ratio);

// The device edge of logical edge x at `ratio`, in 64 bits and held far
// inside them, so that any 64-bit position maps without overflow.
GXPLATFORM_EXPORT long long DeviceEdge(long long x, double ratio);

// How many logical pixels from `origin` on begin inside `devicePixels`
// device pixels starting at origin's device edge: the logical width of an
// image of that many device pixels placed there.
GXPLATFORM_EXPORT long long LogicalSpan(long long origin, long long devicePixels, double ratio);

}  // namespace gx
