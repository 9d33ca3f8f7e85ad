/*
 * Turns the quality level, the device caps and a light's settings into the on or off state of
 * global shader keywords. The query functions tell whether shadows or soft shadows may be used,
 * and the two setters write the keywords through Set, which finds each index in a table filled on
 * first use. The state is global, so what is chosen for one light stays in force until something
 * changes it again.
 */
#include "Runtime/CameraRendering/Shadows/ShadowKeywords.h"

#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Shading/ShaderKeywords.h"

namespace
{
enum ShadowKeyword
{
    kShadowsOff,
    kShadowsDepth,
    kShadowsScreen,
    kShadowsCube,
    kShadowsSoft,
    kShadowsSplitSpheres,
    kShadowsNative,
    kShadowKeywordCount
};

// Looks the names up on the first call and returns the same static array afterwards; the flag has
// no lock. The names stand in the order of ShadowKeyword, so a new keyword must take the same
// position in both lists.
const int* Keywords()
{
    static int indices[kShadowKeywordCount];
    static bool looked = false;
    if (!looked)
    {
        static const char* const names[kShadowKeywordCount] = {
            "SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
            "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"};
        for (int i = 0; i < kShadowKeywordCount; ++i)
            indices[i] = GetShaderKeywordIndex(names[i]);
        looked = true;
    }
    return indices;
}

void Set(int keyword, bool on)
{
    if (on)
        g_ShaderKeywords.Enable(Keywords()[keyword]);
    else
        g_ShaderKeywords.Disable(Keywords()[keyword]);
}

const QualitySetting* CurrentQuality()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality ? &quality->GetCurrent() : nullptr;
}
} // namespace

// One missing feature refuses shadows for all light types: without cube map rendering, spot and
// directional lights get none either.
bool DeviceSupportsShadows()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.shaderCaps >= 20 && caps.hasRenderToTexture && caps.supportsRenderTextureFormat[kRTFormatDepth] &&
           caps.hasRenderToCubemap && caps.npotRT != kNPOTNone;
}

bool AreSoftShadowsAllowed()
{
    const QualitySetting* quality = CurrentQuality();
    return quality && quality->shadows > 1 && quality->shadowDistance > 0 && !GetGraphicsCaps().noSoftShadows;
}

bool ShadowsEnabledForFrame()
{
    const QualitySetting* quality = CurrentQuality();
    return quality && quality->shadows != 0 && quality->shadowDistance > 0 && DeviceSupportsShadows();
}

void ResetShadowKeywords()
{
    Set(kShadowsOff, true);
    // Starting at kShadowsDepth reaches all the others only while kShadowsOff stays first in the
    // enum.
    for (int i = kShadowsDepth; i < kShadowKeywordCount; ++i)
        Set(i, false);
}

void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softShadowsAllowed)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const QualitySetting* quality = CurrentQuality();
    Set(kShadowsOff, false);
    // Cleared up front because the point light branch leaves it alone; the other two branches
    // decide it again from the caps.
    Set(kShadowsNative, false);
    Set(kShadowsSoft, shadowType == 2 && softShadowsAllowed);
    Set(kShadowsSplitSpheres,
        lightType == Light::kDirectional && shadowType != 0 && quality && quality->shadowProjection == 1);
    // Exactly one of screen, cube and depth is on afterwards. The screen-space choice comes first,
    // so it overrides the light type.
    if (screenSpace)
    {
        Set(kShadowsScreen, true);
        Set(kShadowsDepth, false);
        Set(kShadowsCube, false);
        Set(kShadowsNative, caps.hasNativeShadowMap && !caps.hasShadowCascades);
    }
    else if (lightType == Light::kPoint)
    {
        Set(kShadowsCube, true);
        Set(kShadowsDepth, false);
        Set(kShadowsScreen, false);
    }
    else
    {
        Set(kShadowsDepth, true);
        Set(kShadowsCube, false);
        Set(kShadowsScreen, false);
        Set(kShadowsNative, caps.hasNativeShadowMap && !(lightType == Light::kSpot && caps.preferDepthForSpotShadows));
    }
}
