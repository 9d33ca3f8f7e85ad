/*
 * Turns light settings into global shader keywords and device state for a draw. The functions keep
 * no state of their own: keywords go to the global keyword set, ambient, lights and scissor
 * straight to the device.
 */
#include "Runtime/CameraRendering/Lighting/LightShaderState.h"

#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/Shading/ShaderKeywords.h"

namespace
{
constexpr int kLightKeywordCount = 5;
const char* const kLightKeywords[kLightKeywordCount] = {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT",
                                                        "POINT_COOKIE"};
} // namespace

void SetLightKeywordMode(int mode)
{
    // A mode outside 0..4 matches no entry and leaves all five keywords off.
    for (int i = 0; i < kLightKeywordCount; ++i)
    {
        const int index = GetShaderKeywordIndex(kLightKeywords[i]);
        if (i == mode)
            g_ShaderKeywords.Enable(index);
        else
            g_ShaderKeywords.Disable(index);
    }
}

void SetupVertexLights(GfxDevice& device, const std::vector<Light*>& lights)
{
    const ColorRGBAf ambient = GammaToActiveColorSpace(GetRenderSettingsAmbient());
    const float values[4] = {ambient.r * 0.5f, ambient.g * 0.5f, ambient.b * 0.5f, ambient.a};
    device.SetAmbient(values);
    int n = 0;
    // n advances only for non-null lights, so slots have no gaps: {A, null, B} fills 0 and 1, and
    // the final count is 2.
    for (Light* light : lights)
        if (light)
            light->SetupVertexLight(device, n++, 1.0f);
    device.DisableLights(n);
}

void SetLightScissorRect(GfxDevice& device, const Rectf& rect, const int viewport[4], bool useViewportOffset)
{
    // Example: rect (0.25, 0, 0.5, 1) in viewport {100, 50, 800, 600} gives (200, 0, 400, 600),
    // moved to (300, 50) when the origin is added.
    Rectf pixels(rect.x * viewport[2], rect.y * viewport[3], rect.width * viewport[2], rect.height * viewport[3]);
    if (!useViewportOffset)
    {
        pixels.x += viewport[0];
        pixels.y += viewport[1];
    }
    const RectInt r = RoundRectfToRectInt(pixels);
    device.SetScissorRect(r.x, r.y, r.width, r.height);
}

void SetOrClearScissorRect(GfxDevice& device, bool on, const RectInt& rect)
{
    if (on)
        device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
    else
        device.DisableScissor();
}
