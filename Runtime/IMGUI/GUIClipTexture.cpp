/*
 * Puts the GUI's clip on the device. ApplyGUIClipToDevice builds one projection that takes GUI
 * pixels to their place on the target, then passes the visible rect to SetGUIClipTextureRect,
 * which turns it into the clip-texture matrix and keeps the rect in a global for reading back.
 */
#include "Runtime/IMGUI/GUIClipTexture.h"

#include <cmath>
#include <limits>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/GfxDevices/BuiltinShaderParams.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
GUIRect g_GUIClipTextureRect;

float ClipTextureScale(float extent)
{
    return extent > 0.0f ? 0.875f / extent : std::numeric_limits<float>::infinity();
}

unsigned WholePixels(float extent)
{
    // Rounds to the nearest pixel; the check comes before the cast because converting a negative
    // float of -1 or less to unsigned is undefined.
    const float rounded = extent + 0.5f;
    return rounded > 0.0f ? static_cast<unsigned>(rounded) : 0u;
}
} // namespace

void SetGUIClipTextureRect(const GUIRect& rect)
{
    // Stored before the device check, so the getter answers without a device too.
    g_GUIClipTextureRect = rect;
    if (!IsGfxDevice())
        return;
    const float sx = ClipTextureScale(rect.width), sy = ClipTextureScale(rect.height);
    Matrix4x4f m;
    m.SetIdentity();
    // With x 100 and width 200, sx is 0.004375, so 100 maps to 0.0625 and 300 to 0.9375, one texel
    // in from either edge.
    m.Get(0, 0) = sx;
    m.Get(0, 3) = 0.0625f - rect.x * sx;
    m.Get(1, 1) = sy;
    m.Get(1, 3) = 0.0625f - rect.y * sy;
    m.Get(2, 2) = 0.0f;
    m.Get(2, 3) = 1.0f;
    float* target = GetGfxDevice().GetBuiltinParamValues().matrices[kShaderMatGUIClipTexture];
    for (int i = 0; i < 16; ++i)
        target[i] = m.m_Data[i];
}

const GUIRect& GetGUIClipTextureRect()
{
    return g_GUIClipTextureRect;
}

void ApplyGUIClipToDevice(const GUIClipEntry& entry, const Matrix4x4f& guiMatrix, const Vector2f& a, const Vector2f& b,
                          const GUIRect& visibleRect)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    const GUIRect& physical = entry.physicalRect;
    float targetWidth = 0.0f, targetHeight = 0.0f;
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        targetWidth = static_cast<float>(active->GetWidth());
        targetHeight = static_cast<float>(active->GetHeight());
    }
    else if (ScreenManager* screen = GetScreenManagerPtr())
    {
        targetWidth = static_cast<float>(screen->GetWidth());
        targetHeight = static_cast<float>(screen->GetHeight());
    }
    // The divisions below need a target size; without one, the device and the remembered clip rect
    // stay as they were.
    if (targetWidth <= 0.0f || targetHeight <= 0.0f)
        return;
    const float sx = static_cast<float>(WholePixels(physical.width)) / targetWidth;
    const float sy = static_cast<float>(WholePixels(physical.height)) / targetHeight;

    // The clip's size cancels out between this scale and the ortho range. On a target 800 wide, a
    // clip 200 wide has sx 0.25; with a.x 100 and b.x 0 its left edge lands at 25, and 25 / 200 *
    // 2 - 1 = -0.75, the same as 100 / 800 * 2 - 1.
    Matrix4x4f placement;
    placement.SetTRS(Vector3f(a.x * sx, a.y * sy, 0.0f), Quaternionf::identity(), Vector3f(sx, sy, 1.0f));
    Matrix4x4f view;
    MultiplyMatrices4x4(&placement, &guiMatrix, &view);
    const float left = b.x * sx, top = b.y * sy;
    Matrix4x4f ortho;
    ortho.SetOrtho(left, left + std::floor(physical.width + 0.5f), top + std::floor(physical.height + 0.5f), top, -1.0f,
                   100.0f);
    Matrix4x4f projection;
    MultiplyMatrices4x4(&ortho, &view, &projection);

    device.SetViewport(0, 0, static_cast<int>(targetWidth), static_cast<int>(targetHeight));
    device.SetProjectionMatrix(projection.m_Data);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.m_Data);
    device.SetWorldMatrix(identity.m_Data);
    SetGUIClipTextureRect(visibleRect);
}
