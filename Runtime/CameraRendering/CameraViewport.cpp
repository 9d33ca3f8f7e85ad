// The camera's viewport in pixels, its validity, and conversions between world, viewport and screen.
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
struct Vector4
{
    float x, y, z, w;
};

// Get takes the row first and the column second, so this multiplies the matrix by a column vector.
Vector4 Multiply(const Matrix4x4f& m, const Vector4& v)
{
    Vector4 r;
    r.x = m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z + m.Get(0, 3) * v.w;
    r.y = m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z + m.Get(1, 3) * v.w;
    r.z = m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z + m.Get(2, 3) * v.w;
    r.w = m.Get(3, 0) * v.x + m.Get(3, 1) * v.y + m.Get(3, 2) * v.z + m.Get(3, 3) * v.w;
    return r;
}

// Callers that don't care about success pass null.
void Report(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}
} // namespace

// Picks the size source in order: the target render texture, then the first raw colour surface,
// then the window. Textures start at 0,0 whatever zeroOrigin says; the flag matters just for the
// window, whose position it leaves out.
void Camera::GetTargetRect(bool zeroOrigin, float& x0, float& y0, float& width, float& height) const
{
    if (const RenderTexture* texture = PPtr<RenderTexture>::FromInstanceID(m_TargetTexture.GetInstanceID()))
    {
        x0 = y0 = 0;
        width = static_cast<float>(texture->GetDataWidth());
        height = static_cast<float>(texture->GetDataHeight());
        return;
    }
    if (HasTargetTexture() && m_TargetColorBuffers[0])
    {
        x0 = y0 = 0;
        width = static_cast<float>(m_TargetColorBuffers[0]->width);
        height = static_cast<float>(m_TargetColorBuffers[0]->height);
        return;
    }
    // No display other than the main one is reported on this platform: the window it is.
    const Rectf& window = GetRenderManager().GetWindowRect();
    x0 = zeroOrigin ? 0 : window.x;
    y0 = zeroOrigin ? 0 : window.y;
    width = window.width;
    height = window.height;
}

// Scales the normalised viewport to the target and clips it to the target's bounds. In an 800 by
// 600 window at the origin, a viewport of x 0.5 and width 1 covers 400..1200 and is cut to
// 400..800.
Rectf Camera::GetPixelRect(bool zeroOrigin) const
{
    float x0, y0, width, height;
    GetTargetRect(zeroOrigin, x0, y0, width, height);
    const Rectf& v = m_NormalizedViewPortRect;
    const Rectf rect(v.x * width + x0, v.y * height + y0, v.width * width, v.height * height);
    return IntersectRects(rect, Rectf(x0, y0, width, height));
}

// For an off-screen target this is the whole surface, not the part the viewport covers.
Rectf Camera::GetRenderRectangle() const
{
    if (!HasTargetTexture())
        return GetPixelRect();
    float x0, y0, width, height;
    GetTargetRect(true, x0, y0, width, height);
    return Rectf(0, 0, width, height);
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    ResetAspectIfImplicit();
}

// Expects a rect relative to the target's own corner, as GetPixelRect(true) returns. A target
// without size gives an empty viewport, which IsValidToRender rejects.
void Camera::SetPixelRect(const Rectf& rect)
{
    float x0, y0, width, height;
    GetTargetRect(true, x0, y0, width, height);
    if (width > 0 && height > 0)
        m_NormalizedViewPortRect = Rectf(rect.x / width, rect.y / height, rect.width / width, rect.height / height);
    else
        m_NormalizedViewPortRect = Rectf(0, 0, 0, 0);
    ResetAspectIfImplicit();
}

// The viewport must have some size and overlap the unit square, and near must lie before far. A
// perspective camera also needs a positive near plane; an orthographic one may have it at or
// behind the camera. The orthographic size and the field of view may be negative but not close to
// zero.
bool Camera::IsValidToRender() const
{
    const Rectf& v = m_NormalizedViewPortRect;
    if (v.width <= 1e-5f || v.height <= 1e-5f)
        return false;
    if (v.x >= 1 || v.GetXMax() <= 0 || v.y >= 1 || v.GetYMax() <= 0)
        return false;
    if (m_NearClip >= m_FarClip)
        return false;
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 1e-6f;
    return m_NearClip > 0 && std::fabs(m_FieldOfView) >= 1e-6f;
}

Vector3f Camera::WorldToScreenPoint(const Vector3f& point, bool* ok) const
{
    const RectInt viewport = RoundRectfToRectInt(GetPixelRect(true));
    const Vector4 clip = Multiply(GetWorldToClipMatrix(), Vector4{point.x, point.y, point.z, 1});
    // A clip w near zero means the perspective divide has no usable result, as for a point in the
    // camera's own plane.
    if (std::fabs(clip.w) <= 1e-7f)
    {
        Report(ok, false);
        return Vector3f(0, 0, 0);
    }
    Report(ok, true);
    const float x = viewport.x + viewport.width * (clip.x / clip.w + 1.0f) * 0.5f;
    const float y = viewport.y + viewport.height * (clip.y / clip.w + 1.0f) * 0.5f;
    // The z returned is the distance along the viewing direction in world units, not a clip depth.
    // It is negative for a point behind the camera, and ok is still true then.
    return Vector3f(x, y, -Dot(point - GetPosition(), GetBackwardAxis()));
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& point) const
{
    return ScreenToViewportPoint(WorldToScreenPoint(point));
}

// Divides by the pixel rect's size, so the camera needs a viewport that isn't empty.
Vector3f Camera::ScreenToViewportPoint(const Vector3f& point) const
{
    const Rectf rect = GetPixelRect(true);
    return Vector3f((point.x - rect.x) / rect.width, (point.y - rect.y) / rect.height, point.z);
}

Vector3f Camera::ViewportToScreenPoint(const Vector3f& point) const
{
    const Rectf rect = GetPixelRect(true);
    return Vector3f(point.x * rect.width + rect.x, point.y * rect.height + rect.y, point.z);
}

// Unprojects the pixel at one fixed clip depth, then moves the hit to the distance asked for in
// point.z. Reporting false first lets each early return count as a failure.
Vector3f Camera::ScreenToWorldPoint(const Vector3f& point, bool* ok) const
{
    Report(ok, false);
    const RectInt viewport = RoundRectfToRectInt(GetPixelRect(true));
    Matrix4x4f clipToWorld;
    Matrix4x4f::Invert_Full(GetWorldToClipMatrix(), clipToWorld);
    const float x = (point.x - viewport.x) * 2.0f / viewport.width - 1.0f;
    const float y = (point.y - viewport.y) * 2.0f / viewport.height - 1.0f;
    Vector4 q = Multiply(clipToWorld, Vector4{x, y, 0.95f, 1});
    if (std::fabs(q.w) <= 1e-7f)
        return Vector3f(0, 0, 0);
    const Vector3f onPlane(q.x / q.w, q.y / q.w, q.z / q.w);
    const Vector3f position = GetPosition();
    const Vector3f backward = GetBackwardAxis();
    const Vector3f offset = onPlane - position;
    const float depth = -Dot(offset, backward);
    if (std::fabs(depth) < 1e-6f)
        return Vector3f(0, 0, 0);
    Report(ok, true);
    // An inverse whose last row is 0, 0, 0, 1 needs no divide by w, so the projection is
    // orthographic. Testing the matrix rather than m_Orthographic also covers a projection set by
    // hand.
    const bool perspective = clipToWorld.Get(3, 0) != 0 || clipToWorld.Get(3, 1) != 0 || clipToWorld.Get(3, 2) != 0 ||
                             clipToWorld.Get(3, 3) != 1;
    // Perspective points lie on a line through the camera, so the offset is scaled: a hit at depth
    // 19 and a wanted depth of 9.5 halve it.
    if (perspective)
        return position + offset * (point.z / depth);
    // Orthographic lines are parallel to the view axis: from depth 19 to a wanted 4, the point
    // moves 15 back towards the camera.
    return onPlane + backward * (depth - point.z);
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& point) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(point));
}

// The origin lies on the near plane, not at the camera. Orthographic rays share one direction;
// perspective ones aim at a second point on the same pixel, 1000 units deeper.
Ray Camera::ScreenPointToRay(const Vector3f& point) const
{
    const float nearPlane = GetNear();
    bool originOk = false;
    Ray ray;
    ray.m_Origin = ScreenToWorldPoint(Vector3f(point.x, point.y, nearPlane), &originOk);
    if (m_Orthographic)
    {
        ray.m_Direction = Normalize(-GetBackwardAxis());
        if (originOk)
            return ray;
    }
    else
    {
        bool farOk = false;
        const Vector3f farPoint = ScreenToWorldPoint(Vector3f(point.x, point.y, nearPlane + 1000.0f), &farOk);
        if (originOk && farOk)
        {
            ray.m_Direction = Normalize(farPoint - ray.m_Origin);
            return ray;
        }
    }
    // Fallback when a conversion failed: the camera's position and the world's z axis, whatever
    // way the camera faces.
    ray.m_Origin = GetPosition();
    ray.m_Direction = Vector3f(0, 0, 1);
    return ray;
}

Ray Camera::ViewportPointToRay(const Vector3f& point) const
{
    return ScreenPointToRay(ViewportToScreenPoint(point));
}

// Takes x and y from the inverse projection but returns the given z unchanged. A w near zero gives
// a point on the camera's axis.
Vector3f Camera::ViewportToCameraPoint(const Vector3f& point) const
{
    Matrix4x4f inverseProjection;
    Matrix4x4f::Invert_Full(GetProjectionMatrix(), inverseProjection);
    const Vector4 ndc{2.0f * point.x - 1.0f, 2.0f * point.y - 1.0f, 2.0f * (point.z - m_NearClip) / m_FarClip - 1.0f,
                      1};
    const Vector4 p = Multiply(inverseProjection, ndc);
    if (std::fabs(p.w) > 1e-7f)
        return Vector3f(p.x / p.w, p.y / p.w, point.z);
    return Vector3f(0, 0, point.z);
}

// Measures the bottom edge of the pixel rect at far-plane depth. A full viewport with a 90 degree
// field of view, aspect 1 and far 100 gives 200.
float Camera::CalculateFarPlaneWorldSpaceLength() const
{
    const Rectf rect = GetPixelRect(true);
    const Vector3f left = ScreenToWorldPoint(Vector3f(rect.x, rect.y, m_FarClip));
    const Vector3f right = ScreenToWorldPoint(Vector3f(rect.GetXMax(), rect.y, m_FarClip));
    return Magnitude(right - left);
}

// Without a camera the window's size is used with its origin at 0,0, to match GetPixelRect(true);
// that path needs the render manager.
Rectf GetCameraOrWindowRect(const Camera* camera)
{
    if (camera)
        return camera->GetPixelRect(true);
    const Rectf& window = GetRenderManager().GetWindowRect();
    return Rectf(0, 0, window.width, window.height);
}
