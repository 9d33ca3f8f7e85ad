#pragma once
// The check values from scripts pass before a joint or a physic material stores them: the kit's solver
// takes whatever it is given, and one NaN spreads to every body of the island it touches. A refused
// value logs a warning naming the object and the property, and the caller keeps the value it had:
//
//     if (!AcceptFinite(*this, "spring", {spring.spring, spring.damper, spring.targetPosition}))
//         return;
#include <initializer_list>

class Object;
struct Quaternionf;
struct Vector3f;

// False, with the warning, when any value is NaN or infinite.
bool AcceptFinite(const Object& owner, const char* property, std::initializer_list<float> values);
bool AcceptFinite(const Object& owner, const char* property, const Vector3f& value);
bool AcceptFinite(const Object& owner, const char* property, const Quaternionf& value);
// A force or torque limit, where +infinity means no limit: false, with the warning, for NaN and
// -infinity.
bool AcceptForceLimit(const Object& owner, const char* property, float value);
