#include "Runtime/CameraRendering/ForwardLights.h"

#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/ShaderKeywords.h"

namespace
{
AmbientDirectionalLighting s_DefaultLighting;
ForwardLighting* s_Lighting = nullptr;

constexpr int kLightKeywordCount = 5;
const char* const kLightKeywords[kLightKeywordCount] = {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT",
                                                        "POINT_COOKIE"};
// Light type to its keyword (directional lights without a cookie).
int KeywordForType(int type)
{
    switch (type)
    {
    case ActiveLight::kSpot:
        return 0;
    case ActiveLight::kPoint:
        return 3;
    default:
        return 1;
    }
}

float Linear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    const float b = c < 1.0f ? (c + 0.055f) / 1.055f : c;
    return std::pow(b, 2.4f);
}

ColorRGBAf LightColor(const ActiveLight& light, float multiplier)
{
    return ColorRGBAf(light.color.r * light.intensity * multiplier, light.color.g * light.intensity * multiplier,
                      light.color.b * light.intensity * multiplier, light.color.a * light.intensity * multiplier);
}

void AppendBlock(std::vector<uint8_t>& buffer, const ForwardLightsBlock& header, const ActiveLight* const* lights)
{
    const size_t offset = buffer.size();
    const size_t lightBytes = sizeof(ActiveLight*) * size_t(header.pixelLightCount + header.vertexLightCount);
    buffer.resize(offset + sizeof(header) + lightBytes);
    std::memcpy(buffer.data() + offset, &header, sizeof(header));
    if (lightBytes)
        std::memcpy(buffer.data() + offset + sizeof(header), lights, lightBytes);
}
} // namespace

ColorRGBAf GammaToLinearColor(const ColorRGBAf& color)
{
    return ColorRGBAf(Linear(color.r), Linear(color.g), Linear(color.b), color.a);
}

ForwardLighting& GetForwardLighting()
{
    return s_Lighting ? *s_Lighting : s_DefaultLighting;
}

void SetForwardLighting(ForwardLighting* lighting)
{
    s_Lighting = lighting;
}

AmbientDirectionalLighting& GetDefaultForwardLighting()
{
    return s_DefaultLighting;
}

void ResetForwardLighting()
{
    s_Lighting = nullptr;
    s_DefaultLighting = AmbientDirectionalLighting();
}

void SetLightKeyword(int type)
{
    const int chosen = KeywordForType(type);
    for (int i = 0; i < kLightKeywordCount; ++i)
    {
        // The five light keywords hold the first registry indices.
        const int index = GetShaderKeywordIndex(kLightKeywords[i]);
        if (i == chosen)
            g_ShaderKeywords.Enable(index);
        else
            g_ShaderKeywords.Disable(index);
    }
}

void SetSHConstants(const float sh[27], GfxDevice& device)
{
    const float sqrtPi = 1.7724539f;
    const float d = std::sqrt(3.0f) / (3.0f * sqrtPi);
    const float c = std::sqrt(5.0f) / (16.0f * sqrtPi);
    const float k0 = 1.0f / (2.0f * sqrtPi);
    const float b = std::sqrt(15.0f) / (8.0f * sqrtPi);
    const char* const a[3] = {"norvo_SHAr", "norvo_SHAg", "norvo_SHAb"};
    const char* const bn[3] = {"norvo_SHBr", "norvo_SHBg", "norvo_SHBb"};
    for (int ch = 0; ch < 3; ++ch)
    {
        const float* L = sh + ch;
        SetBuiltinVector(device, a[ch], -d * L[9], -d * L[3], d * L[6], k0 * L[0] - c * L[18]);
        SetBuiltinVector(device, bn[ch], b * L[12], -b * L[15], 3 * c * L[18], -b * L[21]);
    }
    SetBuiltinVector(device, "norvo_SHC", b / 2 * sh[24], b / 2 * sh[25], b / 2 * sh[26], 1);
}

void AmbientDirectionalLighting::SetupAmbient(GfxDevice& device, bool linear) const
{
    const ColorRGBAf color = linear ? GammaToLinearColor(ambient) : ambient;
    const float half[4] = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a * 0.5f};
    device.SetAmbient(half);
}

void AmbientDirectionalLighting::FindForwardLightsForObject(std::vector<uint8_t>& buffer, const VisibleRenderer& node,
                                                            bool, bool vertexLitFallback, int, bool,
                                                            const ColorRGBAf& ambientColor) const
{
    ForwardLightsBlock header;
    std::memset(header.sh, 0, sizeof(header.sh));
    header.mainLight = nullptr;
    header.pixelLightCount = 0;
    header.vertexLightCount = 0;
    header.lastPixelLightFade = 1;
    header.lastVertexLightFade = 1;
    const int layer = node.renderer ? node.renderer->GetLayer() : 0;
    const bool reaches = hasDirectional && directional.intensity >= 0.01f && (directional.cullingMask & (1u << layer));
    const ActiveLight* light = &directional;
    if (vertexLitFallback)
    {
        header.vertexLightCount = reaches ? 1 : 0;
        AppendBlock(buffer, header, &light);
        return;
    }
    // 2 sqrt(pi): the ambient colour as the constant band.
    header.sh[0] = ambientColor.r * 3.5449077f;
    header.sh[1] = ambientColor.g * 3.5449077f;
    header.sh[2] = ambientColor.b * 3.5449077f;
    if (reaches)
        header.mainLight = light;
    AppendBlock(buffer, header, nullptr);
}

void AmbientDirectionalLighting::SetupForwardBaseLights(GfxDevice& device, const ForwardLightsBlock& block) const
{
    SetSHConstants(block.sh, device);
    SetBuiltinVector(device, "norvo_4LightPosX0", 0, 0, 0, 0);
    SetBuiltinVector(device, "norvo_4LightPosY0", 0, 0, 0, 0);
    SetBuiltinVector(device, "norvo_4LightPosZ0", 0, 0, 0, 0);
    SetBuiltinVector(device, "norvo_4LightAtten0", 1, 1, 1, 1);
    const char* const colors[4] = {"norvo_LightColor0", "norvo_LightColor1", "norvo_LightColor2", "norvo_LightColor3"};
    for (const char* name : colors)
        SetBuiltinVector(device, name, 0, 0, 0, 0);
    g_ShaderKeywords.Disable(GetShaderKeywordIndex("VERTEXLIGHT_ON"));
    if (!block.mainLight)
    {
        SetBuiltinVector(device, "_LightColor0", 0, 0, 0, 0);
        return;
    }
    const ActiveLight& light = *block.mainLight;
    SetBuiltinVector(device, "_WorldSpaceLightPos0", -light.direction.x, -light.direction.y, -light.direction.z, 0);
    SetLightKeyword(light.type);
    const ColorRGBAf color = LightColor(light, 1);
    SetBuiltinVector(device, "_LightColor0", color.r, color.g, color.b, color.a);
}

void AmbientDirectionalLighting::SetupForwardAddLight(GfxDevice& device, const ActiveLight& light, float fade) const
{
    if (light.type == ActiveLight::kDirectional)
        SetBuiltinVector(device, "_WorldSpaceLightPos0", -light.direction.x, -light.direction.y, -light.direction.z, 0);
    else
        SetBuiltinVector(device, "_WorldSpaceLightPos0", light.position.x, light.position.y, light.position.z, 1);
    SetLightKeyword(light.type);
    const ColorRGBAf color = LightColor(light, fade);
    SetBuiltinVector(device, "_LightColor0", color.r, color.g, color.b, color.a);
}

void AmbientDirectionalLighting::SetupObjectVertexLights(GfxDevice& device, int count,
                                                         const ActiveLight* const* lights) const
{
    const int limit = GetGraphicsCaps().maxLights;
    const int n = count < limit ? count : limit;
    for (int i = 0; i < n; ++i)
    {
        const ActiveLight& light = *lights[i];
        GfxVertexLight data = {};
        const ColorRGBAf color = LightColor(light, 1);
        data.color[0] = color.r;
        data.color[1] = color.g;
        data.color[2] = color.b;
        data.color[3] = light.color.a;
        if (light.type == ActiveLight::kDirectional)
        {
            data.type = kGfxLightDirectional;
            data.position[0] = light.direction.x;
            data.position[1] = light.direction.y;
            data.position[2] = light.direction.z;
        }
        else
        {
            data.position[0] = light.position.x;
            data.position[1] = light.position.y;
            data.position[2] = light.position.z;
            data.range = light.range;
            data.quadAtten = 25.0f / (light.range * light.range);
        }
        device.SetLight(i, data);
    }
    device.DisableLights(n);
}
