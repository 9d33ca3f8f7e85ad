// Local and world position, rotation and scale, the conversions between the spaces and the rotations.
// World values walk the father chain directly (no matrices); only the inverse conversions recurse.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// One unit in the last place off the nearest floats of pi/180 and 180/pi; these are the values used.
const float kDegreesToRadians = 0.017453294f;
const float kRadiansToDegrees = 57.295776f;
const float kEpsilonSquared = Transform::kEpsilon * Transform::kEpsilon;

float InverseOrZero(float scale)
{
    return std::fabs(scale) > Transform::kEpsilon ? 1.0f / scale : 0.0f;
}

Vector3f InverseScale(const Vector3f& scale)
{
    return Vector3f(InverseOrZero(scale.x), InverseOrZero(scale.y), InverseOrZero(scale.z));
}

const uint32_t kOneBits = 0x3f800000u;
const uint32_t kSignBit = 0x80000000u;
const uint32_t kExponentBits = 0x7f800000u;

// The bits of stored floats, read in place.
typedef uint32_t __attribute__((may_alias)) StoredBits;

const StoredBits* StoredBitsOf(const float& first)
{
    return reinterpret_cast<const StoredBits*>(&first);
}

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

bool HasNegativeZero(const Vector3f& v)
{
    return Bits(v.x) == kSignBit || Bits(v.y) == kSignBit || Bits(v.z) == kSignBit;
}

bool IsFinite(const Vector3f& v)
{
    return (Bits(v.x) & kExponentBits) != kExponentBits && (Bits(v.y) & kExponentBits) != kExponentBits &&
           (Bits(v.z) & kExponentBits) != kExponentBits;
}

// What rotating a finite v by the identity quaternion (or its conjugate) gives: the rotation's rows hold
// +1 and +0 only, so a non-zero component comes back as it is and a zero one is the sum of three zeros,
// -0 only when all three components carry the sign.
Vector3f RotateFiniteByIdentity(const Vector3f& v)
{
    if ((Bits(v.x) & Bits(v.y) & Bits(v.z) & kSignBit) != 0)
        return v;
    return Vector3f(v.x + 0.0f, v.y + 0.0f, v.z + 0.0f);
}

Quaternionf ParentRotationInverse(const Transform& transform)
{
    Transform* father = transform.GetParent();
    return father ? Conjugate(father->GetRotation()) : Quaternionf::identity();
}
} // namespace

// --- poses that only translate ---

inline bool Transform::OnlyTranslates() const
{
    // Read as words straight from the stored floats: a walk takes this test at every father, and moving
    // the floats through float registers first costs more than the test.
    const StoredBits* r = StoredBitsOf(m_LocalRotation.x);
    const StoredBits* s = StoredBitsOf(m_LocalScale.x);
    return (r[0] | r[1] | r[2] | (r[3] ^ kOneBits) | (s[0] ^ kOneBits) | (s[1] ^ kOneBits) | (s[2] ^ kOneBits)) == 0;
}

// Containers that only translate (the folders of a scene, most often at the origin) are common fathers:
// under them the scale and the rotation give a finite point back but for the signs of its zeros, and
// adding a position without a -0 leaves no zero whose sign those decided. Points with an infinity or a
// NaN take the whole arithmetic, which spreads them over the other components.
inline Vector3f Transform::ToFatherSpace(const Vector3f& point) const
{
    if (OnlyTranslates() && IsFinite(point) && !HasNegativeZero(m_LocalPosition))
        return m_LocalPosition + point;
    return m_LocalPosition + RotateVectorByQuat(m_LocalRotation, Scale(m_LocalScale, point));
}

// --- local values ---

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    m_LocalRotation = NormalizeSafe(rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    Quaternionf rotation;
    EulerToQuaternion(degrees * kDegreesToRadians, rotation);
    SetLocalRotation(rotation);
}

Vector3f Transform::GetLocalEulerAngles() const
{
    Vector3f euler;
    QuaternionToEuler(NormalizeSafe(m_LocalRotation), euler);
    return euler * kRadiansToDegrees;
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(kPositionRotationScaleChanged);
}

void Transform::SetLocalTRS(const Quaternionf& rotation, const Vector3f& position, const Vector3f& scale)
{
    m_LocalRotation = NormalizeSafe(rotation);
    m_LocalPosition = position;
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(kPositionRotationScaleChanged);
}

void Transform::SetLocalPositionDeferred(const Vector3f& position)
{
    if (SqrMagnitude(position - m_LocalPosition) < kEpsilonSquared)
        return;
    m_LocalPosition = position;
    AddPendingChangeMask(kPositionChanged);
}

void Transform::SetLocalRotationDeferred(const Quaternionf& rotation)
{
    // q and -q are the same rotation.
    const Quaternionf difference = m_LocalRotation - rotation;
    const Quaternionf sum = m_LocalRotation + rotation;
    if (Dot(difference, difference) < kEpsilonSquared || Dot(sum, sum) < kEpsilonSquared)
        return;
    m_LocalRotation = rotation;
    AddPendingChangeMask(kRotationChanged);
}

void Transform::SetLocalScaleDeferred(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_LocalScale) < kEpsilonSquared)
        return;
    m_LocalScale = scale;
    RecalculateTransformType();
    AddPendingChangeMask(kScaleChanged);
}

void Transform::FlushDeferredChanges()
{
    if (m_PendingChangeMask)
    {
        SendTransformChanged(m_PendingChangeMask);
        return;
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->FlushDeferredChanges();
}

// --- world values ---

Vector3f Transform::GetPosition() const
{
    Vector3f position = m_LocalPosition;
    for (const Transform* a = GetParent(); a; a = a->GetParent())
        position = a->ToFatherSpace(position);
    return position;
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf rotation = m_LocalRotation;
    for (const Transform* a = GetParent(); a; a = a->GetParent())
        rotation = a->m_LocalRotation * rotation;
    return rotation;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    for (const Transform* a = GetParent(); a; a = a->GetParent())
    {
        position = a->ToFatherSpace(position);
        rotation = a->m_LocalRotation * rotation;
    }
}

int Transform::GetPositionRotationAndType(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    int type = m_LocalTransformType;
    for (const Transform* a = GetParent(); a; a = a->GetParent())
    {
        position = a->ToFatherSpace(position);
        rotation = a->m_LocalRotation * rotation;
        // Bit 0x4 is the parity of the mirrors along the chain.
        type = (type | (a->m_LocalTransformType & ~kOddNegativeScaleTransformType)) ^
               (a->m_LocalTransformType & kOddNegativeScaleTransformType);
    }
    if (type & kNonUniformScaleTransformType)
        type &= ~kUniformScaleTransformType;
    return type;
}

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f result;
    QuaternionToMatrix3x3(m_LocalRotation, result);
    Matrix3x3f scale;
    scale.SetScale(m_LocalScale);
    result *= scale;
    if (Transform* father = GetParent())
        result = father->GetWorldRotationAndScale() * result;
    return result;
}

Matrix3x3f Transform::GetWorldScaleMatrix() const
{
    Matrix3x3f inverseRotation;
    QuaternionToMatrix3x3(Conjugate(GetRotation()), inverseRotation);
    return inverseRotation * GetWorldRotationAndScale();
}

Vector3f Transform::GetLossyScale() const
{
    const Matrix3x3f m = GetWorldScaleMatrix();
    return Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
}

void Transform::SetPositionSilently(const Vector3f& position)
{
    Transform* father = GetParent();
    m_LocalPosition = father ? father->InverseTransformPoint(position) : position;
}

void Transform::SetRotationSilently(const Quaternionf& rotation)
{
    m_LocalRotation = ParentRotationInverse(*this) * rotation;
}

void Transform::SetPosition(const Vector3f& position)
{
    SetPositionSilently(position);
    SendTransformChanged(kPositionChanged);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    m_LocalRotation = NormalizeSafe(ParentRotationInverse(*this) * rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetRotationUnnormalized(const Quaternionf& rotation)
{
    SetRotationSilently(rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionSilently(position);
    m_LocalRotation = NormalizeSafe(ParentRotationInverse(*this) * rotation);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationSilently(position, rotation);
    SendTransformChanged(kPositionChanged | kRotationChanged);
}

void Transform::SetPositionAndRotationUnnormalized(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionSilently(position);
    SetRotationSilently(rotation);
    SendTransformChanged(kPositionChanged | kRotationChanged);
}

Vector3f Transform::GetPositionPlacingLocalPoint(const Vector3f& worldTarget, const Vector3f& localPoint) const
{
    return GetPosition() + worldTarget - TransformPoint(localPoint);
}

void Transform::MoveLocalPointTo(const Vector3f& worldTarget, const Vector3f& localPoint)
{
    SetPosition(GetPositionPlacingLocalPoint(worldTarget, localPoint));
}

void Transform::RestoreWorldScale(const Matrix3x3f& saved)
{
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f m = GetWorldRotationAndScale();
    // A singular chain (a zero scale among the new ancestors) inverts to zeros: the scale becomes 0.
    m.Invert();
    m *= saved;
    m_LocalScale = Vector3f(m.Get(0, 0), m.Get(1, 1), m.Get(2, 2));
    RecalculateTransformType();
}

// --- space conversions ---

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f p = point;
    for (const Transform* t = this; t; t = t->GetParent())
        p = t->ToFatherSpace(p);
    return p;
}

Vector3f Transform::TransformVector(const Vector3f& vector) const
{
    Vector3f v = vector;
    for (const Transform* t = this; t; t = t->GetParent())
        v = RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, v));
    return v;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    Transform* father = GetParent();
    Vector3f p = father ? father->InverseTransformPoint(point) : point;
    p = p - m_LocalPosition;
    // The unit scale is classified as none.
    if (OnlyTranslates() && IsFinite(p))
        return RotateFiniteByIdentity(p);
    p = RotateVectorByQuat(Conjugate(m_LocalRotation), p);
    // A transform classified as unscaled skips the division even when its scale is not exactly 1.
    if (m_LocalTransformType != kNoScaleTransformType)
        p = Scale(p, InverseScale(m_LocalScale));
    return p;
}

Vector3f Transform::InverseTransformVector(const Vector3f& vector) const
{
    Transform* father = GetParent();
    Vector3f v = father ? father->InverseTransformVector(vector) : vector;
    v = RotateVectorByQuat(Conjugate(m_LocalRotation), v);
    if (m_LocalTransformType != kNoScaleTransformType)
        v = Scale(v, InverseScale(m_LocalScale));
    return v;
}

// --- rotations ---

void Transform::RotateAround(const Vector3f& worldAxis, float angle)
{
    Vector3f axis = InverseTransformDirection(worldAxis);
    if (SqrMagnitude(axis) <= kEpsilon)
        return;
    axis = Normalize(axis);
    const float s = std::sin(angle * 0.5f);
    const Quaternionf r(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
    m_LocalRotation = Normalize(m_LocalRotation * r);
    SendTransformChanged(kRotationChanged);
}

void Transform::RotateAroundLocal(const Vector3f& localAxis, float angle)
{
    if (SqrMagnitude(localAxis) <= kEpsilon)
        return;
    RotateAroundLocalUnchecked(Normalize(localAxis), angle);
}

void Transform::RotateAroundLocalUnchecked(const Vector3f& localAxis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    const Quaternionf r(localAxis.x * s, localAxis.y * s, localAxis.z * s, std::cos(angle * 0.5f));
    m_LocalRotation = Normalize(r * m_LocalRotation);
    SendTransformChanged(kRotationChanged);
}
