// The camera's lazily computed view, projection and view-projection matrices.
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// Returns null for a camera without a game object, so callers have to test the result before using
// it.
const Transform* CameraTransform(const Camera& camera)
{
    const Norvo::GameObject* gameObject = camera.GetGameObject();
    return gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
}

// Maps the view box to -1..1 on each axis. With near 1 and far 11, (2, 2) is -0.2 and (2, 3) is
// -1.2, so z = -1 gives -1 and z = -11 gives 1. The size, the aspect and far minus near must not
// be zero, since all are divisors.
Matrix4x4f OrthographicProjection(float halfHeight, float aspect, float nearPlane, float farPlane)
{
    const float halfWidth = halfHeight * aspect;
    Matrix4x4f m;
    m.SetZero();
    m.Get(0, 0) = 1.0f / halfWidth;
    m.Get(1, 1) = 1.0f / halfHeight;
    m.Get(2, 2) = -2.0f / (farPlane - nearPlane);
    m.Get(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m.Get(3, 3) = 1.0f;
    return m;
}

// Distance of the clipping plane (row 3 + sign * row 2) of a projection, signed towards its inside.
float PlaneDistance(const Matrix4x4f& m, float sign)
{
    float plane[4];
    for (int c = 0; c < 4; ++c)
        plane[c] = m.Get(3, c) + sign * m.Get(2, c);
    // Dividing by the normal's length turns the constant term into a distance from the camera. For
    // an orthographic near of 1 and far of 11, sign +1 gives -0.2 / 0.2 = -1, because the camera
    // lies outside the near plane, and sign -1 gives 2.2 / 0.2 = 11.
    const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    return plane[3] / length;
}

bool HasOffDiagonal3x3(const Matrix4x4f& m)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (r != c && m.Get(r, c) != 0.0f)
                return true;
    return false;
}
} // namespace

Vector3f Camera::GetPosition() const
{
    const Transform* transform = CameraTransform(*this);
    return transform ? transform->GetPosition() : Vector3f(0, 0, 0);
}

// View space looks down -z, so the third column of the camera-to-world matrix points behind the
// camera.
Vector3f Camera::GetBackwardAxis() const
{
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    return Vector3f(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    // Both flags are needed: a matrix given through SetWorldToCameraMatrix must survive even while
    // the dirty flag is set.
    if (m_DirtyWorldToCameraMatrix && m_ImplicitWorldToCameraMatrix)
    {
        Matrix4x4f worldToLocal;
        if (const Transform* transform = CameraTransform(*this))
        {
            Vector3f position;
            Quaternionf rotation;
            // Scale is not read, so a scaled object does not stretch the camera's view.
            transform->GetPositionAndRotation(position, rotation);
            worldToLocal.SetTRInverse(position, rotation);
        }
        // The transform looks along +z but view space looks down -z. A point 5 units ahead has
        // local z 5 and view z -5.
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1, 1, -1));
        MultiplyMatrices4x4(&flip, &worldToLocal, &m_WorldToCameraMatrix);
        m_DirtyWorldToCameraMatrix = false;
    }
    return m_WorldToCameraMatrix;
}

Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    Matrix4x4f inverse;
    Matrix4x4f::Invert_Full(GetWorldToCameraMatrix(), inverse);
    return inverse;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    if (m_DirtyProjectionMatrix && m_ImplicitProjectionMatrix)
    {
        if (m_Orthographic)
            m_ProjectionMatrix = OrthographicProjection(m_OrthographicSize, m_Aspect, m_NearClip, m_FarClip);
        else
            m_ProjectionMatrix.SetPerspective(m_FieldOfView, m_Aspect, m_NearClip, m_FarClip);
        m_DirtyProjectionMatrix = false;
    }
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    // There is no implicit flag here because this product is derived from the other two matrices.
    // Whatever changes either of them must therefore set this dirty flag, or a stale product is
    // returned.
    if (m_DirtyWorldToClipMatrix)
    {
        const Matrix4x4f& projection = GetProjectionMatrix();
        const Matrix4x4f& view = GetWorldToCameraMatrix();
        MultiplyMatrices4x4(&projection, &view, &m_WorldToClipMatrix);
        m_DirtyWorldToClipMatrix = false;
    }
    return m_WorldToClipMatrix;
}

// Gives a projection with a chosen near plane and without any oblique tilt. The far plane is the
// camera's own, even when a custom matrix is set.
Matrix4x4f Camera::GetCullingProjection(float nearPlane) const
{
    const float farPlane = m_FarClip;
    Matrix4x4f m;
    if (m_ImplicitNonObliqueProjection)
    {
        if (m_Orthographic)
            return OrthographicProjection(m_OrthographicSize, m_Aspect, nearPlane, farPlane);
        m.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, farPlane);
        return m;
    }
    // The off-centre window of the stored matrix at the camera's near plane, scaled to the new one.
    const Matrix4x4f& n = m_NonObliqueProjectionMatrix;
    // Scaling the window with the near plane keeps the angles. With a camera near of 1, a new near
    // of 0.5, n(0, 0) = 1 and n(0, 2) = 0.5, width is 1, right 0.75 and left -0.25. Below, (0, 0)
    // comes out as 1 and (0, 2) as 0.5 again, so only the depth terms differ.
    const float scale = nearPlane / m_NearClip;
    const float width = scale * 2.0f * m_NearClip / n.Get(0, 0);
    const float height = scale * 2.0f * m_NearClip / n.Get(1, 1);
    const float right = width * (n.Get(0, 2) + 1.0f) * 0.5f;
    const float left = width * ((n.Get(0, 2) + 1.0f) * 0.5f - 1.0f);
    const float top = height * (n.Get(1, 2) + 1.0f) * 0.5f;
    const float bottom = height * ((n.Get(1, 2) + 1.0f) * 0.5f - 1.0f);
    m.SetZero();
    m.Get(0, 0) = 2.0f * nearPlane / (right - left);
    m.Get(0, 2) = (right + left) / (right - left);
    m.Get(1, 1) = 2.0f * nearPlane / (top - bottom);
    m.Get(1, 2) = (top + bottom) / (top - bottom);
    m.Get(2, 2) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    m.Get(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    m.Get(3, 2) = -1.0f;
    return m;
}

float Camera::GetProjectionNear() const
{
    const Matrix4x4f& projection = GetProjectionMatrix();
    // Reading the distance from row 2 works for a plane that faces the camera squarely. Off-centre
    // and oblique matrices have other terms in the 3x3 part and fall back to the clip field.
    if (m_ImplicitProjectionMatrix || HasOffDiagonal3x3(projection))
        return m_NearClip;
    return -PlaneDistance(projection, 1.0f);
}

float Camera::GetProjectionFar() const
{
    const Matrix4x4f& projection = GetProjectionMatrix();
    if (m_ImplicitProjectionMatrix || HasOffDiagonal3x3(projection))
        return m_FarClip;
    return PlaneDistance(projection, -1.0f);
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCameraMatrix = false;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::ResetWorldToCameraMatrix()
{
    // The dirty flag has to be set along with the implicit one, since the getter rebuilds only
    // when both are true.
    m_ImplicitWorldToCameraMatrix = true;
    m_DirtyWorldToCameraMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjectionMatrix = false;
    m_DirtyWorldToClipMatrix = true;
    // An oblique near plane tilts row 2; such a matrix is no use for the skybox passes.
    if (matrix.Get(2, 0) == 0.0f && matrix.Get(2, 1) == 0.0f)
    {
        // After an oblique matrix this copy keeps the last straight one, or the implicit flag
        // stays set, and GetCullingProjection goes on working from that.
        m_NonObliqueProjectionMatrix = matrix;
        m_ImplicitNonObliqueProjection = false;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjectionMatrix = true;
    m_ImplicitNonObliqueProjection = true;
    DirtyProjection();
}
