/*
 * Supplies the vector type and the inline arithmetic that the boxes, rays, planes and rotations
 * here are built on. Operations work component by component except for the dot and cross products
 * and the lengths derived from Dot. Nothing checks for division by zero, NaN or overflow, so those
 * follow ordinary float rules.
 */
#pragma once
// Three 32-bit floats, copied by value. Arrays are packed (12 bytes per element); the batch
// transforms of Matrix4x4f.h rely on that.
#include <cmath>

struct Vector3f
{
    float x, y, z;

    // Length below which the math code treats a vector as zero (float bits 0x3727C5AC).
    static constexpr float epsilon = 1e-5f;
    static const Vector3f zero;
    // Marks the minimum corner of an empty box.
    static const Vector3f infinityVec;

    Vector3f() : x(0.0f), y(0.0f), z(0.0f) {}
    // Being constexpr, it allows the static constants to be initialised before any start-up code
    // runs.
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

    // Treats x, y, z as consecutive floats; i must be 0, 1 or 2 and is not checked.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    // Exact comparison without tolerance: NaN is unequal even to itself, -0 equals +0, and equal
    // infinities match, which MinMaxAABB::IsValid depends on.
    bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3f& v) const { return !(*this == v); }

    Vector3f& operator+=(const Vector3f& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3f& operator-=(const Vector3f& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3f& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

static_assert(sizeof(Vector3f) == 12, "Vector3f arrays must be packed");

inline Vector3f operator+(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline Vector3f operator-(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline Vector3f operator-(const Vector3f& a)
{
    return Vector3f(-a.x, -a.y, -a.z);
}
inline Vector3f operator*(const Vector3f& a, float s)
{
    return Vector3f(a.x * s, a.y * s, a.z * s);
}
inline Vector3f operator*(float s, const Vector3f& a)
{
    return Vector3f(a.x * s, a.y * s, a.z * s);
}
inline Vector3f operator/(const Vector3f& a, float s)
{
    return Vector3f(a.x / s, a.y / s, a.z / s);
}

inline float Dot(const Vector3f& a, const Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters, since swapping the arguments negates the result: (1, 0, 0) with (0, 1, 0) gives
// (0, 0, 1).
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
// Avoids the square root, for callers that can compare against a squared length.
inline float SqrMagnitude(const Vector3f& v)
{
    return Dot(v, v);
}
inline float Magnitude(const Vector3f& v)
{
    return std::sqrt(Dot(v, v));
}
// No guard: callers check the length against Vector3f::epsilon first.
inline Vector3f Normalize(const Vector3f& v)
{
    return v / Magnitude(v);
}
inline Vector3f Scale(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z);
}
inline Vector3f Abs(const Vector3f& v)
{
    return Vector3f(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}
// A comparison with NaN is false and selects b, so a NaN in a is dropped while a NaN in b is
// passed on. Max behaves the same way.
inline Vector3f Min(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
}
inline Vector3f Max(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}
// t is not clamped, so values outside 0 to 1 extrapolate. From 2 to 6 at t = 0.25 the result is
// 1.5 + 1.5 = 3.
inline Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t)
{
    return a * (1.0f - t) + b * t;
}
