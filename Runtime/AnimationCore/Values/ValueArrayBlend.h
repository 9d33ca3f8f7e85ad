#pragma once
// The four blends of value arrays: state and blend-tree mixing, layer merging, and the difference pair
// that additive layers use. Ints pick a winner, bools and triggers are never touched. Every operation
// runs one pass per kind and allocates nothing; inputs, defaults and masks share the output's constant.
#include <cstdint>

namespace kinemo
{
struct ValueArray;
struct ValueArrayMask;

// Weighted sum of `count` (at least 1) inputs; with defaults, a total weight S below 1 adds (1 - S) of
// the defaults. Quaternions are summed sign-aligned and normalised; an int takes the heaviest input's
// value (the earliest on ties).
void BlendValueArrays(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                      const float* weights, uint32_t count, const ValueArrayMask& mask);

// Merges one layer into the accumulated output. A value still flagged untouched blends against the
// defaults, and is then marked touched. additive: 1 additive, otherwise override.
void BlendValueArrayLayer(const ValueArray& defaults, const ValueArray& layerValues, const ValueArrayMask& layerMask,
                          float weight, int additive, ValueArray& output, ValueArrayMask& untouchedMask);

// values = values - reference, in place (quaternions: conj(reference) x value).
void SubtractValueArray(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);
// output += weight x (a - b) (quaternions: output x weighted(conj(b) x a)).
void AddValueArrayDifference(const ValueArray& a, const ValueArray& b, ValueArray& output, float weight,
                             const ValueArrayMask& mask);
} // namespace kinemo
