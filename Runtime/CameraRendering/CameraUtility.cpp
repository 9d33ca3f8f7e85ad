/*
 * Builds the projections for drawing in pixels or in the unit square, converts pixel rects to
 * device viewports, and keeps the shader clip planes in step with the device matrices. The
 * functions work on the device passed in and hold no state of their own. Changing the matrices
 * through the loaders does not refresh the clip planes; that happens when
 * SetClippingPlanesFromDevice is called or a DeviceMatrixScope ends.
 */
#include "Runtime/CameraRendering/CameraUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/Shading/FastPropertyName.h"

namespace
{
// Setting the view resets the world matrix too, so a caller that wants its own world matrix must
// load it afterwards.
void LoadProjectionAndMaybeView(GfxDevice& device, const Matrix4x4f& projection, bool setViewToIdentity)
{
    device.SetProjectionMatrix(projection.m_Data);
    if (setViewToIdentity)
    {
        const Matrix4x4f identity;
        device.SetViewMatrix(identity.m_Data);
    }
}
} // namespace

void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewToIdentity, bool flipForTexture)
{
    float left = rect.x;
    float right = rect.x + rect.width;
    float bottom = rect.y;
    float top = rect.y + rect.height;
    // A 100 by 50 rect at the origin becomes 0.5..100.5 across and 0.5..50.5 up, or -0.5..49.5 up
    // when flipped.
    if (device.GetHalfTexelOffset())
    {
        // Pixel centres sit on whole coordinates there: move the window half a pixel.
        const float dy = flipForTexture ? -0.5f : 0.5f;
        left += 0.5f;
        right += 0.5f;
        bottom += dy;
        top += dy;
    }
    Matrix4x4f projection;
    projection.SetOrtho(left, right, bottom, top, -1.0f, 100.0f);
    LoadProjectionAndMaybeView(device, projection, setViewToIdentity);
}

void LoadOrtho(float nearPlane, float farPlane, bool ignoreHalfTexel, GfxDevice& device)
{
    float dx = 0;
    float dy = 0;
    if (device.GetHalfTexelOffset() && !ignoreHalfTexel)
    {
        int viewport[4];
        device.GetViewport(viewport);
        // The window is one unit wide, so half a pixel is 0.5 / width, or 0.0025 for 200 pixels.
        // An empty viewport gets no shift, which avoids dividing by zero.
        if (viewport[2] > 0 && viewport[3] > 0)
        {
            dx = 0.5f / viewport[2];
            dy = 0.5f / viewport[3];
        }
    }
    Matrix4x4f projection;
    projection.SetOrtho(dx, 1.0f + dx, dy, 1.0f + dy, nearPlane, farPlane);
    LoadProjectionAndMaybeView(device, projection, true);
}

Rectf FlipScreenRectIfNeeded(const Rectf& rect, const GfxDevice& device)
{
    if (device.GetActiveRenderTexture() || device.UsesOpenGLClipSpace())
        return rect;
    const float height = static_cast<float>(device.GetCurrentTargetHeight());
    // On a target 600 high, y 100 with height 200 gives edges 300 and 500, so y becomes 300. A
    // rect reaching above the target is cut: y 500 with height 200 gives -100 and 100, hence y 0
    // and height 100.
    const float a = height - rect.y - rect.height;
    const float b = height - rect.y;
    const float y = std::max(0.0f, std::min(a, b));
    return Rectf(rect.x, y, rect.width, std::max(a, b) - y);
}

void SetViewportRect(const Rectf& rect, GfxDevice& device)
{
    // Rounding comes before the flip, so the flip works on whole pixels and the casts below lose
    // nothing on a target of whole height.
    Rectf rounded(std::floor(rect.x + 0.5f), std::floor(rect.y + 0.5f), std::trunc(rect.width + 0.5f),
                  std::trunc(rect.height + 0.5f));
    rounded = FlipScreenRectIfNeeded(rounded, device);
    device.SetViewport(static_cast<int>(rounded.x), static_cast<int>(rounded.y), static_cast<int>(rounded.width),
                       static_cast<int>(rounded.height));
}

// Each plane is the matrix's w row plus or minus its x, y or z row. Index 3, for example, takes
// row 1 with a minus sign, which is w - y >= 0, the top plane. A plane with a zero normal is left
// unscaled, as it can't be normalised.
void ExtractProjectionPlanes(const Matrix4x4f& m, float planes[6][4])
{
    for (int i = 0; i < 6; ++i)
    {
        const int row = i / 2;
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        for (int c = 0; c < 4; ++c)
            planes[i][c] = m.Get(3, c) + sign * m.Get(row, c);
        const float length =
            std::sqrt(planes[i][0] * planes[i][0] + planes[i][1] * planes[i][1] + planes[i][2] * planes[i][2]);
        if (length > 0)
            for (int c = 0; c < 4; ++c)
                planes[i][c] /= length;
    }
}

void SetClippingPlanesFromDevice(GfxDevice& device)
{
    const Matrix4x4f projection(device.GetProjectionMatrix());
    const Matrix4x4f view(device.GetViewMatrix());
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&projection, &view, &viewProjection);
    float planes[6][4];
    ExtractProjectionPlanes(viewProjection, planes);
    for (int i = 0; i < 6; ++i)
    {
        char name[40];
        std::snprintf(name, sizeof(name), "norvo_CameraWorldClipPlanes%d", i);
        const int32_t id = GetPropertyID(name);
        // A name that isn't a built-in vector has no slot in the vector table, so it is skipped.
        if (FastPropertyName::GetTag(id) != kFastPropertyVectorTag)
            continue;
        std::copy(planes[i], planes[i] + 4,
                  device.GetBuiltinParamValues().vectors[FastPropertyName::GetBuiltinIndex(id)]);
    }
}

// Copies the values rather than keeping the device's pointers, so later matrix changes don't alter
// them. The device is held by reference and must outlive the scope.
DeviceMatrixScope::DeviceMatrixScope(GfxDevice& device, bool keepWorld) : m_Device(device), m_KeepWorld(keepWorld)
{
    std::copy(device.GetViewMatrix(), device.GetViewMatrix() + 16, m_View);
    std::copy(device.GetProjectionMatrix(), device.GetProjectionMatrix() + 16, m_Projection);
    std::copy(device.GetWorldMatrix(), device.GetWorldMatrix() + 16, m_World);
}

DeviceMatrixScope::~DeviceMatrixScope()
{
    // Setting the view resets the world matrix, so the world goes back last.
    m_Device.SetViewMatrix(m_View);
    m_Device.SetProjectionMatrix(m_Projection);
    // With keepWorld false, the world matrix stays as the view change above left it.
    if (m_KeepWorld)
        m_Device.SetWorldMatrix(m_World);
    SetClippingPlanesFromDevice(m_Device);
}
