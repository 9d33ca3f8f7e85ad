// The native side of the managed math value types: the operations Vector3, Quaternion, Matrix4x4,
// Bounds and Mathf do not compute themselves. Values arrive by reference in their managed layouts and
// value results leave through a trailing result reference. Pure functions; nothing here raises.
#include <cmath>
#include <cstdint>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Math/VectorRotation.h"
#include "Runtime/MeshRendering/PerlinNoise.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

// The managed structs are copied through these pointers, so their layouts must agree.
static_assert(sizeof(Vector3f) == 12, "Vector3 is three floats");
static_assert(sizeof(Quaternionf) == 16, "Quaternion is four floats");
static_assert(sizeof(Matrix4x4f) == 64, "Matrix4x4 is sixteen floats");
// Size alone can't tell center and extents from a minimum and maximum pair, which would also take
// 24 bytes. Anyone changing AABB's fields must keep their order and meaning too.
static_assert(sizeof(AABB) == 24, "Bounds is center then extents");
static_assert(sizeof(Ray) == 24, "Ray is origin then direction");

namespace
{
// The shortest length still treated as a direction by the three-vector orthonormalise and the look
// rotation, and also the tolerance of the identity test.
const float kEpsilon = Vector3f::epsilon;

// Clamps to [0, 1]; NaN passes through.
float Clamp01(float t)
{
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

// ---- Vector3

void Vector3_Slerp(const Vector3f* a, const Vector3f* b, float t, Vector3f* result)
{
    *result = Vector3Slerp(*a, *b, Clamp01(t));
}

// Both vectors are input and output: the managed caller's values are overwritten in place.
void Vector3_OrthoNormalize2(Vector3f* normal, Vector3f* tangent)
{
    OrthoNormalize(*normal, *tangent);
}

// Gram-Schmidt in place, and the order matters: the normal keeps its direction, the tangent gives
// way to it, and the binormal gives way to both. For example normal (0,0,2), tangent (1,0,1) and
// binormal (0,3,1) become (0,0,1), (1,0,0) and (0,1,0).
void Vector3_OrthoNormalize3(Vector3f* normal, Vector3f* tangent, Vector3f* binormal)
{
    float length = Magnitude(*normal);
    *normal = length > kEpsilon ? *normal / length : Vector3f(1.0f, 0.0f, 0.0f);

    *tangent -= *normal * Dot(*normal, *tangent);
    // A tangent that was zero or parallel to the normal has almost nothing left after the
    // projection, and dividing by that length would blow up rounding noise. A vector perpendicular
    // to the normal replaces it.
    length = Magnitude(*tangent);
    *tangent = length > kEpsilon ? *tangent / length : OrthoNormalVector(*normal);

    // Both projections use the binormal as it came in.
    float alongNormal = Dot(*normal, *binormal), alongTangent = Dot(*tangent, *binormal);
    *binormal = *binormal - *normal * alongNormal - *tangent * alongTangent;
    // A binormal lying in the plane of the other two vanishes here, and the cross product supplies
    // the missing direction. One that survives keeps its own side, so the result may be
    // left-handed or right-handed.
    length = Magnitude(*binormal);
    *binormal = length > kEpsilon ? *binormal / length : Cross(*normal, *tangent);
}

void Vector3_RotateTowards(const Vector3f* current, const Vector3f* target, float maxRadiansDelta,
                           float maxMagnitudeDelta, Vector3f* result)
{
    *result = RotateTowards(*current, *target, maxRadiansDelta, maxMagnitudeDelta);
}

// ---- Quaternion

Quaternionf AxisAngleHalf(const Vector3f& axis, float half)
{
    float length = Magnitude(axis);
    // Written as a negated comparison so that a NaN length also ends in the identity; a plain
    // "less than" test would let it through.
    if (!(length > 0.000001f))
        return Quaternionf::identity();
    // Dividing the sine by the length normalises the axis in the same step. Axis (0,2,0) with a
    // half angle of 0.7854 gives s = 0.3536, so y = 0.7071 and w = 0.7071, a unit quaternion for
    // 90 degrees about Y.
    float s = std::sin(half) / length;
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
}

// Turns degrees into half the angle in radians: 90 becomes 0.25 of a turn, then 1.5708, then
// 0.7854.
void Quaternion_AngleAxis(float degrees, const Vector3f* axis, Quaternionf* result)
{
    *result = AxisAngleHalf(*axis, degrees / 360.0f * 2.0f * 3.1415927f * 0.5f);
}

// Takes radians and puts the axis first, the reverse of AngleAxis, so the two can't be swapped in
// the registration table.
void Quaternion_AxisAngle(const Vector3f* axis, float radians, Quaternionf* result)
{
    *result = AxisAngleHalf(*axis, radians * 0.5f);
}

void Quaternion_FromToRotation(const Vector3f* from, const Vector3f* to, Quaternionf* result)
{
    FromToRotation(*from, *to, *result);
}

void Quaternion_LookRotation(const Vector3f* forward, const Vector3f* up, Quaternionf* result)
{
    // Starts as the identity so that q holds a defined rotation even if no step below sets it.
    Quaternionf q = Quaternionf::identity();
    if (!LookRotationToQuaternion(*forward, *up, q))
    {
        // With no usable frame from forward and up, the fallback drops up and rotates +Z straight
        // onto forward. The length is tested first because forward is divided by it.
        float length = Magnitude(*forward);
        if (length > kEpsilon)
        {
            Matrix3x3f m;
            m.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), *forward / length);
            MatrixToQuaternion(m, q);
        }
        else
        {
            NORVO_LOG("Look rotation viewing vector is zero");
        }
    }
    *result = q;
}

void Quaternion_Slerp(const Quaternionf* a, const Quaternionf* b, float t, Quaternionf* result)
{
    Slerp(*a, *b, Clamp01(t), *result);
}

// Unlike Slerp, t goes through unclamped, so values outside 0 to 1 reach the interpolation as they
// are.
void Quaternion_UnclampedSlerp(const Quaternionf* a, const Quaternionf* b, float t, Quaternionf* result)
{
    Slerp(*a, *b, t, *result);
}

void Quaternion_Lerp(const Quaternionf* a, const Quaternionf* bIn, float t, Quaternionf* result)
{
    t = Clamp01(t);
    // q and -q are the same rotation, so a negative dot product flips b to take the shorter way
    // round. It also avoids cancelling: from (0,0,0,1) to (0,0,0,-1) at t = 0.5 the unflipped sum
    // would be zero, while the flipped one stays (0,0,0,1).
    Quaternionf b = Dot(*a, *bIn) < 0.0f ? -*bIn : *bIn;
    // A straight blend of the components leaves the unit sphere, hence the division by the length
    // afterwards.
    Quaternionf r = *a + (b - *a) * t;
    // Divided by the length, not multiplied by its reciprocal; a zero length is not guarded.
    float length = Magnitude(r);
    *result = Quaternionf(r.x / length, r.y / length, r.z / length, r.w / length);
}

// The conjugate equals the inverse only for a unit quaternion. The input is not normalised or
// checked, so the caller must pass a unit one.
void Quaternion_Inverse(const Quaternionf* q, Quaternionf* result)
{
    *result = Conjugate(*q);
}

void Quaternion_ToEulerRad(const Quaternionf* q, Vector3f* result)
{
    QuaternionToEuler(NormalizeSafe(*q), *result);
}

void Quaternion_FromEulerRad(const Vector3f* euler, Quaternionf* result)
{
    EulerToQuaternion(*euler, *result);
}

void Quaternion_ToAxisAngleRad(const Quaternionf* qIn, Vector3f* axis, float* angle)
{
    // Normalising keeps w within -1 to 1, apart from rounding, which acos needs.
    Quaternionf q = NormalizeSafe(*qIn);
    *angle = 2.0f * std::acos(q.w);
    // The divisor below is the sine of the half angle, which goes to zero with the angle. No
    // rotation has no axis of its own, so X is reported. For w = 0.7071 the angle is 1.5708 and
    // the divisor 0.7071.
    if (std::fabs(*angle) < 0.000001f)
        *axis = Vector3f(1.0f, 0.0f, 0.0f);
    else
        *axis = Vector3f(q.x, q.y, q.z) / std::sqrt(1.0f - q.w * q.w);
}

// ---- Matrix4x4

void Matrix4x4_Inverse(const Matrix4x4f* m, Matrix4x4f* result)
{
    // Inverting a local copy leaves the input untouched and lets result point to the same matrix
    // as m.
    Matrix4x4f copy = *m;
    // The success flag is dropped here; a caller that must know whether the inversion worked uses
    // Matrix4x4_Invert.
    Matrix4x4f::Invert_Full(copy, copy);
    *result = copy;
}

void Matrix4x4_Transpose(const Matrix4x4f* m, Matrix4x4f* result)
{
    Matrix4x4f copy = *m;
    // Transpose changes the matrix it is called on, hence the copy.
    copy.Transpose();
    *result = copy;
}

MonoBoolean Matrix4x4_Invert(const Matrix4x4f* in, Matrix4x4f* out)
{
    Matrix4x4f copy = *in;
    // The matrix is written out whether or not the inversion succeeded, so the caller must test
    // the return value before using it.
    bool ok = Matrix4x4f::Invert_Full(copy, copy);
    *out = copy;
    return ok;
}

MonoBoolean Matrix4x4_get_isIdentity(const Matrix4x4f* self)
{
    // Compares within a tolerance, so a matrix with small rounding errors still counts as
    // identity.
    return self->IsIdentity(kEpsilon);
}

void Matrix4x4_TRS(const Vector3f* position, const Quaternionf* rotation, const Vector3f* scale, Matrix4x4f* result)
{
    Matrix4x4f m;
    m.SetTRS(*position, *rotation, *scale);
    *result = m;
}

void Matrix4x4_Ortho(float left, float right, float bottom, float top, float zNear, float zFar, Matrix4x4f* result)
{
    Matrix4x4f m;
    m.SetOrtho(left, right, bottom, top, zNear, zFar);
    *result = m;
}

void Matrix4x4_Perspective(float fov, float aspect, float zNear, float zFar, Matrix4x4f* result)
{
    Matrix4x4f m;
    // The field of view is passed on with no conversion, so its unit is the one SetPerspective
    // takes.
    m.SetPerspective(fov, aspect, zNear, zFar);
    *result = m;
}

// ---- Bounds

MonoBoolean Bounds_Contains(const AABB* bounds, const Vector3f* point)
{
    return bounds->Contains(*point);
}

float Bounds_SqrDistance(const AABB* bounds, const Vector3f* point)
{
    return bounds->SqrDistance(*point);
}

// Takes the ray before the bounds, while the other two Bounds functions take the bounds first.
MonoBoolean Bounds_IntersectRay(const Ray* ray, const AABB* bounds, float* distance)
{
    return IntersectRayAABB(*ray, *bounds, distance);
}

// ---- Mathf (integer functions on unsigned 32-bit values)

uint32_t NextPowerOfTwoBits(uint32_t v)
{
    // Subtracting one first makes a power of two map to itself. The shifts then copy the highest
    // set bit into all lower ones: 5 gives 4 (100), fills to 7 (111) and returns 8, while 8 gives
    // 7 and returns 8.
    uint32_t n = v - 1;
    n |= n >> 16;
    n |= n >> 8;
    n |= n >> 4;
    n |= n >> 2;
    n |= n >> 1;
    // Wraps to 0 when all 32 bits are set, which happens for input 0 and for values above 2^31.
    return n + 1;
}

int32_t Mathf_NextPowerOfTwo(int32_t value)
{
    // The sign is ignored and the bit pattern used: -5 is above 2^31 when unsigned and gives 0,
    // and 1073741825 rounds up to 2^31, which reads as -2147483648.
    return static_cast<int32_t>(NextPowerOfTwoBits(static_cast<uint32_t>(value)));
}

int32_t Mathf_ClosestPowerOfTwo(int32_t value)
{
    uint32_t v = static_cast<uint32_t>(value);
    uint32_t next = NextPowerOfTwoBits(v);
    uint32_t prev = next >> 1;
    // Picks the nearer neighbour, with ties going up: 5 lies 1 above 4 and 3 below 8 and gives 4,
    // while 6 lies 2 from both and gives 8. An exact power has distance 0 to next and is returned
    // as it is.
    return static_cast<int32_t>(v - prev < next - v ? prev : next);
}

MonoBoolean Mathf_IsPowerOfTwo(int32_t value)
{
    uint32_t v = static_cast<uint32_t>(value);
    // Clearing the lowest set bit leaves nothing when there was at most one: 12 (1100) leaves 8
    // and is false, 8 leaves 0 and is true. Zero has no bit set and also counts as true.
    return (v & (v - 1)) == 0;
}

float Mathf_GammaToLinearSpace(float value)
{
    // The straight segment near black also takes negative values, which pow could not raise to a
    // fractional power.
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    // From 1 upwards the offset is dropped and a plain power is used. Both forms give 1 at 1, so
    // the curve has no jump there; 0.5 goes through the branch above and gives about 0.214.
    return std::pow(value, 2.4f);
}

float Mathf_LinearToGammaSpace(float value)
{
    // Negative input becomes 0, whereas GammaToLinearSpace scales it, so negative values don't
    // survive a round trip.
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    float p = std::pow(value, 0.41666f);
    // The exponent is close to 1/2.4. Scale and offset apply up to 1, where both forms give 1: 0.5
    // has p of about 0.749 and returns about 0.735.
    return value <= 1.0f ? p * 1.055f - 0.055f : p;
}

float Mathf_PerlinNoise(float x, float y)
{
    // Shifts and scales the noise so that -0.69 becomes 0 and 0.793 becomes 1. Nothing is clamped,
    // so noise beyond those values would land outside 0 to 1.
    return (PerlinNoise(x, y) + 0.69f) / 1.483f;
}

// The function arrives as an untyped pointer, so the compiler can't compare its parameters with
// the managed declaration. A changed signature must be changed on both sides.
void Add(const char* name, const void* function)
{
    Scripting::RegisterInternalCall(name, function);
}
} // namespace

// Must run before managed code first uses these methods, which are bound by the exact names below.
void RegisterMathBindings()
{
    Add("NorvoEngine.Vector3::INTERNAL_CALL_Slerp", reinterpret_cast<const void*>(&Vector3_Slerp));
    Add("NorvoEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize2",
        reinterpret_cast<const void*>(&Vector3_OrthoNormalize2));
    Add("NorvoEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize3",
        reinterpret_cast<const void*>(&Vector3_OrthoNormalize3));
    Add("NorvoEngine.Vector3::INTERNAL_CALL_RotateTowards", reinterpret_cast<const void*>(&Vector3_RotateTowards));

    Add("NorvoEngine.Quaternion::INTERNAL_CALL_AngleAxis", reinterpret_cast<const void*>(&Quaternion_AngleAxis));
    Add("NorvoEngine.Quaternion::INTERNAL_CALL_FromToRotation",
        reinterpret_cast<const void*>(&Quaternion_FromToRotation));
    Add("NorvoEngine.Quaternion::INTERNAL_CALL_LookRotation", reinterpret_cast<const void*>(&Quaternion_LookRotation));
    Add("NorvoEngine.Quaternion::INTERNAL_CALL_Slerp", reinterpret_cast<const void*>(&Quaternion_Slerp));
    Add("NorvoEngine.Quaternion::INTERNAL_CALL_Lerp", reinterpret_cast<const void*>(&Quaternion_Lerp));
    Add("NorvoEngine.Quaternion::INTERNAL_CALL_UnclampedSlerp",
        reinterpret_cast<const void*>(&Quaternion_UnclampedSlerp));
    Add("NorvoEngine.Quaternion::INTERNAL_CALL_Inverse", reinterpret_cast<const void*>(&Quaternion_Inverse));
    Add("NorvoEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
        reinterpret_cast<const void*>(&Quaternion_ToEulerRad));
    Add("NorvoEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
        reinterpret_cast<const void*>(&Quaternion_FromEulerRad));
    Add("NorvoEngine.Quaternion::INTERNAL_CALL_Internal_ToAxisAngleRad",
        reinterpret_cast<const void*>(&Quaternion_ToAxisAngleRad));
    Add("NorvoEngine.Quaternion::INTERNAL_CALL_AxisAngle", reinterpret_cast<const void*>(&Quaternion_AxisAngle));

    Add("NorvoEngine.Matrix4x4::INTERNAL_CALL_Inverse", reinterpret_cast<const void*>(&Matrix4x4_Inverse));
    Add("NorvoEngine.Matrix4x4::INTERNAL_CALL_Transpose", reinterpret_cast<const void*>(&Matrix4x4_Transpose));
    Add("NorvoEngine.Matrix4x4::INTERNAL_CALL_Invert", reinterpret_cast<const void*>(&Matrix4x4_Invert));
    Add("NorvoEngine.Matrix4x4::get_isIdentity", reinterpret_cast<const void*>(&Matrix4x4_get_isIdentity));
    Add("NorvoEngine.Matrix4x4::INTERNAL_CALL_TRS", reinterpret_cast<const void*>(&Matrix4x4_TRS));
    // This and Perspective take plain numbers plus the result pointer and are registered without
    // the INTERNAL_CALL_ prefix.
    Add("NorvoEngine.Matrix4x4::Ortho", reinterpret_cast<const void*>(&Matrix4x4_Ortho));
    Add("NorvoEngine.Matrix4x4::Perspective", reinterpret_cast<const void*>(&Matrix4x4_Perspective));

    Add("NorvoEngine.Bounds::INTERNAL_CALL_Internal_Contains", reinterpret_cast<const void*>(&Bounds_Contains));
    Add("NorvoEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance", reinterpret_cast<const void*>(&Bounds_SqrDistance));
    Add("NorvoEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay", reinterpret_cast<const void*>(&Bounds_IntersectRay));

    Add("NorvoEngine.Mathf::ClosestPowerOfTwo", reinterpret_cast<const void*>(&Mathf_ClosestPowerOfTwo));
    Add("NorvoEngine.Mathf::GammaToLinearSpace", reinterpret_cast<const void*>(&Mathf_GammaToLinearSpace));
    Add("NorvoEngine.Mathf::LinearToGammaSpace", reinterpret_cast<const void*>(&Mathf_LinearToGammaSpace));
    Add("NorvoEngine.Mathf::IsPowerOfTwo", reinterpret_cast<const void*>(&Mathf_IsPowerOfTwo));
    Add("NorvoEngine.Mathf::NextPowerOfTwo", reinterpret_cast<const void*>(&Mathf_NextPowerOfTwo));
    Add("NorvoEngine.Mathf::PerlinNoise", reinterpret_cast<const void*>(&Mathf_PerlinNoise));
}
