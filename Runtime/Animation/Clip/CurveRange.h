#pragma once
// Cutting curves to a time range: a key anywhere inside a cubic Hermite segment, and the part of a curve
// between two times, shifted so that the requested start becomes time 0.
#include "Runtime/Foundation/Math/AnimationCurve.h"

// The key at `time` inside the segment (k0, k1), its slope as both tangents. Outside the segment it is
// k0's or k1's value with flat tangents; a stepped component keeps k0's value and an infinite slope (a
// stepped quaternion component keeps all of k0's value). A segment of (almost) zero length gets the
// slope 5729578.
template <class T> KeyframeTpl<T> InterpolateKeyframe(const KeyframeTpl<T>& k0, const KeyframeTpl<T>& k1, float time);

// Replaces `destination`'s keys by those of `source` between `from` and `to` (clamped to its keys),
// times reduced by `from` as given. False, `destination` unchanged, for fewer than two keys or a range
// narrower than 0.001.
template <class T>
bool ExtractRange(const AnimationCurveTpl<T>& source, AnimationCurveTpl<T>& destination, float from, float to);
