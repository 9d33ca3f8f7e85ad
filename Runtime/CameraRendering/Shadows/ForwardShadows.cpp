/*
 * Rendering and publishing are separate steps: first a light's map is drawn and, for a directional
 * light on capable devices, collected into a screen-space texture; later the chosen texture and
 * its matrix are handed to the receiving shaders. The global shadow keywords are set for each
 * stage and survive the rendering step only when a screen-space texture was produced.
 */
#include "Runtime/CameraRendering/Shadows/ForwardShadows.h"

#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/CameraRendering/Lighting/ActiveLights.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/CameraRendering/Shadows/ScreenSpaceShadows.h"
#include "Runtime/CameraRendering/Shadows/ShadowCullData.h"
#include "Runtime/CameraRendering/Shadows/ShadowKeywords.h"
#include "Runtime/CameraRendering/Shadows/ShadowMapRender.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

bool LightCastsShadows(const ActiveLight& light)
{
    // The null test comes first because the next one reads through the pointer.
    return light.light && light.light->GetShadows() != 0 && light.shadowsInRange;
}

void RenderShadowsForLight(RenderLoop& loop, ShadowedLight& shadowed, ShadowCullData& data,
                           const ForwardShadowReceivers& receivers, bool softShadows, bool dualLightmapsInForward,
                           bool clear)
{
    // The light is dereferenced unchecked, so callers should pass only lights that
    // LightCastsShadows accepts.
    const Light& light = *shadowed.light->light;
    const int type = light.GetType();
    SetShadowKeywords(type, light.GetShadows(), false, softShadows);
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(loop.worldToCamera.m_Data);
    // Up to four matrices come back. Only the first is kept for receivers that sample the map
    // directly, while the collector gets the whole array.
    Matrix4x4f matrices[4];
    shadowed.texture =
        RenderShadowMap(data, *shadowed.light, shadowed.receiverBounds, !dualLightmapsInForward, matrices);
    shadowed.matrix = matrices[0];
    shadowed.screenSpace = false;
    if (shadowed.texture && type == Light::kDirectional && GetGraphicsCaps().hasScreenSpaceShadows)
    {
        // The keywords are switched to the screen-space variant before the collector draws.
        SetShadowKeywords(type, light.GetShadows(), true, softShadows);
        // The collected texture replaces the map in shadowed. If the collector returns null, the
        // light is left without any shadow texture and the keywords are reset.
        shadowed.texture = CollectForwardShadows(loop, receivers, shadowed.texture, light, matrices, softShadows,
                                                 dualLightmapsInForward, clear);
        shadowed.screenSpace = shadowed.texture != nullptr;
        if (!shadowed.texture)
            ResetShadowKeywords();
    }
    else
        ResetShadowKeywords();
}

void SetupShadowReceiverParams(const ShadowCullData& data, const Light& light, RenderTexture* texture,
                               const Matrix4x4f& matrix, bool fadeOnly)
{
    GfxDevice& device = GetGfxDevice();
    SetBuiltinMatrix(device, "_World2Shadow", matrix);
    static const int shadowMapID = GetPropertyID("_ShadowMapTexture");
    // A null texture is published as it is, replacing the one of the previous light.
    GetGlobalProperties().SetTexture(shadowMapID, texture);
    if (light.GetType() == Light::kPoint)
    {
        const Vector3f& position = light.GetWorldPosition();
        // The reciprocal range lets a shader scale distance by a multiplication: a range of 10 is
        // passed as 0.1.
        SetBuiltinVector(device, "_LightPositionRange", position.x, position.y, position.z, 1.0f / light.GetRange());
    }
    float fade[4], center[4];
    CalculateShadowFadeParams(data.sphere, data.shadowDistance, data.projectionFar,
                              light.GetShadowSettings().m_Strength, fade, center);
    SetBuiltinVector(device, "norvo_LightmapFade", fade[0], fade[1], fade[2], fade[3]);
    // With fadeOnly the last two values are zeroed here, while norvo_LightmapFade above still
    // receives all four.
    SetBuiltinVector(device, "_LightShadowData", fade[0], fade[1], fadeOnly ? 0.0f : fade[2],
                     fadeOnly ? 0.0f : fade[3]);
    SetBuiltinVector(device, "norvo_ShadowFadeCenterAndType", center[0], center[1], center[2], center[3]);
    // Without a texture a size of 1 keeps the divisions below valid.
    const float w = texture ? float(texture->GetDataWidth()) : 1.0f;
    const float h = texture ? float(texture->GetDataHeight()) : 1.0f;
    // Four samples half a texel off the centre, one towards each corner: a 1024 wide map gives x
    // offsets of about -0.00049 and 0.00049.
    SetBuiltinVector(device, "_ShadowOffsets0", -0.5f / w, -0.5f / h, 0, 0);
    SetBuiltinVector(device, "_ShadowOffsets1", 0.5f / w, -0.5f / h, 0, 0);
    SetBuiltinVector(device, "_ShadowOffsets2", -0.5f / w, 0.5f / h, 0, 0);
    SetBuiltinVector(device, "_ShadowOffsets3", 0.5f / w, 0.5f / h, 0, 0);
}
