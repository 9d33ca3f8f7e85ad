#include "Runtime/CameraRendering/ForwardLights.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/ShaderKeywords.h"

namespace
{
SceneForwardLighting s_SceneLighting;
ForwardLighting* s_Lighting = nullptr;

constexpr int kMaxVertexLights = 4;

struct RankedLight
{
    const ActiveLight* light;
    float importance;
};

void AppendBlock(std::vector<uint8_t>& buffer, const ForwardLightsBlock& header, const ActiveLight* const* lights)
{
    const size_t offset = buffer.size();
    const size_t lightBytes = sizeof(ActiveLight*) * size_t(header.pixelLightCount + header.vertexLightCount);
    buffer.resize(offset + sizeof(header) + lightBytes);
    std::memcpy(buffer.data() + offset, &header, sizeof(header));
    if (lightBytes)
        std::memcpy(buffer.data() + offset + sizeof(header), lights, lightBytes);
}

// The cross-fade at position f of the ranked list, or -1 when none applies there.
float FadeAt(const std::vector<RankedLight>& ranked, int f)
{
    const int n = int(ranked.size());
    if (f < 1 || f >= n - 1)
        return -1;
    const float span = ranked[size_t(f - 1)].importance - ranked[size_t(f + 1)].importance;
    if (span >= 1000)
        return -1;
    const float fade = (ranked[size_t(f)].importance - ranked[size_t(f + 1)].importance) / (span + 0.001f);
    return std::min(std::max(fade, 0.0f), 1.0f);
}

void SetLightPosition(GfxDevice& device, const Light& light)
{
    if (light.GetType() == Light::kDirectional)
    {
        const Vector3f back = -light.GetForward();
        SetBuiltinVector(device, "_WorldSpaceLightPos0", back.x, back.y, back.z, 0);
    }
    else
    {
        const Vector3f& p = light.GetWorldPosition();
        SetBuiltinVector(device, "_WorldSpaceLightPos0", p.x, p.y, p.z, 1);
    }
    Matrix4x4f matrix;
    if (light.GetMatrix(light.GetWorldToLightMatrix(), matrix))
        SetBuiltinMatrix(device, "_LightMatrix0", matrix);
    light.SetLightKeyword();
}
} // namespace

ForwardLighting& GetForwardLighting()
{
    return s_Lighting ? *s_Lighting : s_SceneLighting;
}

void SetForwardLighting(ForwardLighting* lighting)
{
    s_Lighting = lighting;
}

void ResetForwardLighting()
{
    s_Lighting = nullptr;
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

void AddLightToSH(const ActiveLight& active, const VisibleRenderer& node, float weight, float sh[27])
{
    const Light& light = *active.light;
    const Vector3f& center = node.transformInfo.worldAABB.m_Center;
    Vector3f d(0, 0, 0);
    float intensity = light.GetIntensity();
    if (light.GetType() == Light::kDirectional)
        d = -light.GetForward();
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - center;
        const float distance = Magnitude(toLight);
        if (distance > 1e-5f)
            d = toLight / distance;
        const float invScale = node.transformInfo.invScale != 0 ? node.transformInfo.invScale : 1.0f;
        const float e2 = SqrMagnitude(node.transformInfo.localAABB.m_Extent / invScale);
        const float range2 = light.GetRange() * light.GetRange();
        if (e2 > range2)
            intensity *= range2 / e2;
        intensity *= light.GetAttenuationForDistanceSqr(std::max(distance * distance, e2));
    }
    const ColorRGBAf color = GammaToActiveColorSpace(light.GetColor());
    const float scale = intensity * 2 * weight * 2.9567931f;
    const float c[3] = {color.r * scale, color.g * scale, color.b * scale};
    const float y[9] = {0.2820948f,
                        -0.4886025f * d.y,
                        0.4886025f * d.z,
                        -0.4886025f * d.x,
                        1.0925485f * d.x * d.y,
                        -1.0925485f * d.y * d.z,
                        0.9461747f * (d.z * d.z - 1.0f / 3.0f),
                        -1.0925485f * d.x * d.z,
                        0.5462742f * (d.x * d.x - d.y * d.y)};
    for (int k = 0; k < 9; ++k)
        for (int ch = 0; ch < 3; ++ch)
            sh[k * 3 + ch] += c[ch] * y[k];
}

ColorRGBAf SceneForwardLighting::GetAmbientColor() const
{
    return GetRenderSettingsAmbient();
}

void SceneForwardLighting::SetupAmbient(GfxDevice& device) const
{
    if (const RenderSettings* settings = GetRenderSettingsPtr())
    {
        settings->SetupAmbient(device);
        return;
    }
    const ColorRGBAf color = GammaToActiveColorSpace(GetRenderSettingsAmbient());
    const float half[4] = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a * 0.5f};
    device.SetAmbient(half);
}

void SceneForwardLighting::FindForwardLightsForObject(std::vector<uint8_t>& buffer, const CullResults& results,
                                                      const VisibleRenderer& node,
                                                      const ForwardObjectLighting& object) const
{
    const ActiveLights& active = results.activeLights;
    const int* indices = results.lightIndices.data() + node.lightIndexOffset;
    int n = node.lightIndexCount;
    if (!object.vertexLitFallback)
        for (int i = 0; i < node.lightIndexCount; ++i)
            if (active.lights[size_t(indices[i])].offscreen)
            {
                n = i;
                break;
            }
    const Vector3f& center = node.transformInfo.worldAABB.m_Center;
    std::vector<RankedLight> ranked(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        const ActiveLight& light = active.lights[size_t(indices[i])];
        ranked[size_t(i)] = RankedLight{&light, LightImportance(*light.light, center)};
    }
    std::sort(ranked.begin(), ranked.end(),
              [](const RankedLight& a, const RankedLight& b) { return a.importance > b.importance; });

    ForwardLightsBlock header;
    std::memset(header.sh, 0, sizeof(header.sh));
    header.mainLight = nullptr;
    header.pixelLightCount = 0;
    header.vertexLightCount = 0;
    header.lastPixelLightFade = 1;
    header.lastVertexLightFade = 1;
    std::vector<const ActiveLight*> pixel, vertex;

    if (object.vertexLitFallback)
    {
        const int count = std::min(std::min(GetGraphicsCaps().maxLights, 8), n);
        for (int i = 0; i < count; ++i)
            vertex.push_back(ranked[size_t(i)].light);
        header.vertexLightCount = count;
        AppendBlock(buffer, header, vertex.data());
        return;
    }

    const uint32_t layerMask = node.renderer ? 1u << node.renderer->GetLayer() : 1u;
    const ActiveLight* record0 = active.lights.empty() ? nullptr : &active.lights[0];
    if (active.hasMainLight && (record0->cullingMask & layerMask) && !record0->hasCookie)
        header.mainLight = record0;
    header.sh[0] = object.ambient.r * 3.5449077f;
    header.sh[1] = object.ambient.g * 3.5449077f;
    header.sh[2] = object.ambient.b * 3.5449077f;

    int fadePosition = -1;
    for (int p = 0; p < n; ++p)
    {
        const ActiveLight& light = *ranked[size_t(p)].light;
        const bool realtimeOnly = object.lightmapped && light.lightmapMode == 0;
        if (&light == record0 && header.mainLight && !realtimeOnly)
            continue;
        if (!header.mainLight && light.type == Light::kDirectional && light.renderMode != Light::kRenderNotImportant &&
            !light.hasCookie && !realtimeOnly)
        {
            header.mainLight = &light;
            continue;
        }
        const bool wantsPixel = light.renderMode == Light::kRenderImportant ||
                                (light.renderMode == Light::kRenderAuto && int(pixel.size()) < object.maxPixelLights);
        if (wantsPixel && !object.onlyBase)
        {
            pixel.push_back(&light);
            if (int(pixel.size()) == object.maxPixelLights && light.renderMode != Light::kRenderImportant)
                fadePosition = p;
            continue;
        }
        if (object.lightmapped)
            continue;
        if (light.type == Light::kDirectional || int(vertex.size()) >= kMaxVertexLights)
            AddLightToSH(light, node, 1, header.sh);
        else
            vertex.push_back(&light);
    }

    bool insertedIntoFull = false;
    const float pixelFade = FadeAt(ranked, fadePosition);
    if (pixelFade >= 0)
    {
        header.lastPixelLightFade = pixelFade;
        if (!object.lightmapped)
        {
            const ActiveLight& fading = *ranked[size_t(fadePosition)].light;
            if (fading.type == Light::kDirectional)
                AddLightToSH(fading, node, 1 - pixelFade, header.sh);
            else
            {
                insertedIntoFull = int(vertex.size()) >= kMaxVertexLights;
                vertex.insert(vertex.begin(), &fading);
                if (int(vertex.size()) > kMaxVertexLights)
                    vertex.resize(kMaxVertexLights);
            }
        }
    }
    if (!vertex.empty())
    {
        header.lastVertexLightFade = 1;
        const int g = int(pixel.size() + vertex.size()) - 1 - (insertedIntoFull ? 1 : 0);
        const float vertexFade = FadeAt(ranked, g);
        if (vertexFade >= 0)
            header.lastVertexLightFade = vertexFade;
    }

    header.pixelLightCount = int32_t(pixel.size());
    header.vertexLightCount = int32_t(vertex.size());
    pixel.insert(pixel.end(), vertex.begin(), vertex.end());
    AppendBlock(buffer, header, pixel.data());
}

void SceneForwardLighting::SetupForwardBaseLights(GfxDevice& device, const ForwardLightsBlock& block) const
{
    SetSHConstants(block.sh, device);
    float x[4] = {}, y[4] = {}, z[4] = {}, atten[4] = {1, 1, 1, 1};
    const char* const colors[4] = {"norvo_LightColor0", "norvo_LightColor1", "norvo_LightColor2", "norvo_LightColor3"};
    const int count = std::min(int(block.vertexLightCount), kMaxVertexLights);
    const ActiveLight* const* vertexLights = block.GetVertexLights();
    for (int i = 0; i < kMaxVertexLights; ++i)
    {
        if (i >= count)
        {
            SetBuiltinVector(device, colors[i], 0, 0, 0, 0);
            continue;
        }
        const Light& light = *vertexLights[i]->light;
        const Vector3f& p = light.GetWorldPosition();
        x[i] = p.x;
        y[i] = p.y;
        z[i] = p.z;
        atten[i] = 25.0f / (light.GetRange() * light.GetRange());
        float weight = 1;
        if (i == 0 && block.lastPixelLightFade != 1)
            weight = 1 - block.lastPixelLightFade;
        else if (i == count - 1)
            weight = block.lastVertexLightFade;
        const ColorRGBAf c = GammaToActiveColorSpace(light.GetColor());
        const float s = light.GetIntensity() * 2 * weight;
        SetBuiltinVector(device, colors[i], c.r * s, c.g * s, c.b * s, c.a * s);
    }
    SetBuiltinVector(device, "norvo_4LightPosX0", x[0], x[1], x[2], x[3]);
    SetBuiltinVector(device, "norvo_4LightPosY0", y[0], y[1], y[2], y[3]);
    SetBuiltinVector(device, "norvo_4LightPosZ0", z[0], z[1], z[2], z[3]);
    SetBuiltinVector(device, "norvo_4LightAtten0", atten[0], atten[1], atten[2], atten[3]);
    const int vertexLightOn = GetShaderKeywordIndex("VERTEXLIGHT_ON");
    if (count > 0)
        g_ShaderKeywords.Enable(vertexLightOn);
    else
        g_ShaderKeywords.Disable(vertexLightOn);
    if (!block.mainLight)
    {
        SetBuiltinVector(device, "_LightColor0", 0, 0, 0, 0);
        return;
    }
    // The main light is directional: its position is the direction towards it.
    SetLightPosition(device, *block.mainLight->light);
    block.mainLight->light->SetPropsToShaderKit(device, 1);
}

void SceneForwardLighting::SetupForwardAddLight(GfxDevice& device, const ActiveLight& active, float fade) const
{
    SetLightPosition(device, *active.light);
    active.light->SetPropsToShaderKit(device, fade);
}

void SceneForwardLighting::SetupObjectVertexLights(GfxDevice& device, int count, const ActiveLight* const* lights) const
{
    const int n = std::min(count, GetGraphicsCaps().maxLights);
    for (int i = 0; i < n; ++i)
        lights[i]->light->SetupVertexLight(device, i, lights[i]->fade);
    device.DisableLights(n);
}
