// Matrices of a transform, the cached local-to-world matrix and the scale classification.
#include <cmath>

#include "Runtime/Objects/Transform/Transform.h"

namespace
{
const float kScaleClassTolerance = 1e-4f;

inline int MirrorBit(int type)
{
    return type & kOddNegativeScaleTransformType;
}

inline int DropUniformWhenNonUniform(int type)
{
    return (type & kNonUniformScaleTransformType) ? (type & ~kUniformScaleTransformType) : type;
}

Vector3f InverseScaleOrZero(const Vector3f& scale)
{
    Vector3f result;
    for (int i = 0; i < 3; ++i)
        result[i] = std::fabs(scale[i]) > Transform::kEpsilon ? 1.0f / scale[i] : 0.0f;
    return result;
}

// inverse(T x R) x m with the translation column cleared.
void ScaleMatrixOf(const Matrix4x4f& m, const Vector3f& position, const Quaternionf& rotation, Matrix4x4f& out)
{
    Matrix4x4f inverseTR;
    inverseTR.SetTRInverse(position, rotation);
    MultiplyMatrices4x4(&inverseTR, &m, &out);
    out.m_Data[12] = out.m_Data[13] = out.m_Data[14] = 0.0f;
}
} // namespace

int Transform::CalculateTransformType(const Vector3f& s)
{
    // The scale most transforms keep, answered before the tolerance tests it would pass.
    if (s.x == 1.0f && s.y == 1.0f && s.z == 1.0f)
        return kNoScaleTransformType;
    if (std::fabs(s.x - s.y) < kScaleClassTolerance && std::fabs(s.y - s.z) < kScaleClassTolerance)
    {
        if (std::fabs(s.x - 1.0f) < kScaleClassTolerance)
            return kNoScaleTransformType;
        // A uniform mirror is stored as non-uniform and mirrored.
        return s.x < 0.0f ? (kNonUniformScaleTransformType | kOddNegativeScaleTransformType)
                          : kUniformScaleTransformType;
    }
    return s.x * s.y * s.z < 0.0f ? (kNonUniformScaleTransformType | kOddNegativeScaleTransformType)
                                  : kNonUniformScaleTransformType;
}

void Transform::RecalculateTransformType()
{
    m_LocalTransformType = static_cast<uint8_t>(CalculateTransformType(m_LocalScale));
}

int Transform::GetLocalMatrix(Matrix4x4f& out) const
{
    if (m_LocalTransformType == kNoScaleTransformType)
        out.SetTR(m_LocalPosition, m_LocalRotation);
    else
        out.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return m_LocalTransformType;
}

int Transform::CombineTransformType(int type) const
{
    if (type & kOddNegativeScaleTransformType)
    {
        type &= ~kOddNegativeScaleTransformType;
        for (const Transform* t = this; t; t = t->GetParent())
        {
            const int local = t->m_LocalTransformType;
            type = (type | (local & ~kOddNegativeScaleTransformType)) ^ MirrorBit(local);
        }
    }
    return DropUniformWhenNonUniform(type);
}

int Transform::CalculateLocalToWorldMatrix(Matrix4x4f& out)
{
    if (m_CacheValid)
    {
        out = m_CachedLocalToWorld;
        return m_CachedTransformType;
    }

    // The common case after a change above: the father is cached, only this transform's product is new.
    Transform* father = GetParent();
    if (father && father->m_CacheValid)
    {
        Matrix4x4f local;
        const int localType = GetLocalMatrix(local);
        MultiplyMatrices4x4(&father->m_CachedLocalToWorld, &local, &m_CachedLocalToWorld);
        m_CachedTransformType = static_cast<uint8_t>(CombineTransformType(localType | father->m_CachedTransformType));
        m_CacheValid = true;
        out = m_CachedLocalToWorld;
        return m_CachedTransformType;
    }

    // Collected without allocation; deeper uncached chains fall back to the deep walk above them.
    Transform* chain[kMaxCollectedChain];
    int count = 0;
    Transform* top = this;
    while (top && !top->m_CacheValid && count < kMaxCollectedChain)
    {
        chain[count++] = top;
        top = top->GetParent();
    }

    const Matrix4x4f* parentMatrix = nullptr;
    int parentType = 0;
    if (top)
    {
        if (!top->m_CacheValid)
        {
            Matrix4x4f unused;
            top->CalculateLocalToWorldMatrixDeep(unused);
        }
        parentMatrix = &top->m_CachedLocalToWorld;
        parentType = top->m_CachedTransformType;
    }

    int running = parentType;
    for (int i = count - 1; i >= 0; --i)
    {
        Transform& t = *chain[i];
        Matrix4x4f local;
        const int localType = t.GetLocalMatrix(local);
        if (parentMatrix)
            MultiplyMatrices4x4(parentMatrix, &local, &t.m_CachedLocalToWorld);
        else
            t.m_CachedLocalToWorld = local;
        running |= localType | parentType;
        t.m_CachedTransformType = static_cast<uint8_t>(t.CombineTransformType(running));
        t.m_CacheValid = true;
        parentMatrix = &t.m_CachedLocalToWorld;
        parentType = t.m_CachedTransformType;
    }

    out = m_CachedLocalToWorld;
    return m_CachedTransformType;
}

int Transform::CalculateLocalToWorldMatrixDeep(Matrix4x4f& out)
{
    if (m_CacheValid)
    {
        out = m_CachedLocalToWorld;
        return m_CachedTransformType;
    }
    int type = GetLocalMatrix(out);
    for (Transform* father = GetParent(); father; father = father->GetParent())
    {
        if (father->m_CacheValid)
        {
            MultiplyMatrices4x4(&father->m_CachedLocalToWorld, &out, &out);
            type |= father->m_CachedTransformType;
            break;
        }
        Matrix4x4f local;
        type |= father->GetLocalMatrix(local);
        MultiplyMatrices4x4(&local, &out, &out);
    }
    m_CachedLocalToWorld = out;
    m_CachedTransformType = static_cast<uint8_t>(CombineTransformType(type));
    m_CacheValid = true;
    return type;
}

Matrix4x4f Transform::GetLocalToWorldMatrix()
{
    Matrix4x4f m;
    CalculateLocalToWorldMatrix(m);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f m;
    m.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_LocalTransformType != kNoScaleTransformType)
    {
        Matrix4x4f inverseScale;
        inverseScale.SetScale(InverseScaleOrZero(m_LocalScale));
        MultiplyMatrices4x4(&inverseScale, &m, &m);
    }
    if (Transform* father = GetParent())
    {
        const Matrix4x4f fatherMatrix = father->GetWorldToLocalMatrix();
        MultiplyMatrices4x4(&m, &fatherMatrix, &m);
    }
    return m;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTR(position, rotation);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTRInverse(position, rotation);
    return m;
}

int Transform::CalculateMatrixWithScaleSplit(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix, float& uniformScale) const
{
    int type = GetLocalMatrix(matrix);
    uniformScale = m_LocalScale.x;
    for (const Transform* father = GetParent(); father; father = father->GetParent())
    {
        Matrix4x4f local;
        const int localType = father->GetLocalMatrix(local);
        MultiplyMatrices4x4(&local, &matrix, &matrix);
        type = (type | (localType & ~kOddNegativeScaleTransformType)) ^ MirrorBit(localType);
        uniformScale *= father->m_LocalScale.x;
    }
    type = DropUniformWhenNonUniform(type);

    if (type & kNonUniformScaleTransformType)
    {
        Vector3f position;
        Quaternionf rotation;
        GetPositionAndRotation(position, rotation);
        ScaleMatrixOf(matrix, position, rotation, scaleMatrix);
        matrix.SetTR(position, rotation);
        uniformScale = 1.0f;
    }
    else
        scaleMatrix.SetIdentity();
    return type;
}

int Transform::CalculateScaleMatrix(Matrix4x4f& scaleMatrix)
{
    Matrix4x4f m;
    const int type = CalculateLocalToWorldMatrix(m);
    if (type & (kUniformScaleTransformType | kNonUniformScaleTransformType))
    {
        Vector3f position;
        Quaternionf rotation;
        GetPositionAndRotation(position, rotation);
        ScaleMatrixOf(m, position, rotation, scaleMatrix);
    }
    else
        scaleMatrix.SetIdentity();
    return type;
}
