#pragma once
// Building vector and quaternion curves one component at a time from float curves.
#include "Runtime/Foundation/Math/AnimationCurve.h"

// Merges the float curve's keys into component `component` (0..2) of the vector curve: the result has a
// key at every time of either curve; the other components keep their values there (evaluated between
// their keys). Component 0 also takes the float curve's wrap modes.
void SetComponentFromCurve(const AnimationCurve& source, int component, AnimationCurveVec3& destination);
// The same for quaternion curves, component 0..3 (x, y, z, w).
void SetComponentFromCurve(const AnimationCurve& source, int component, AnimationCurveQuat& destination);
