/*
 * Holds the scene's fog, ambient, halo, flare, skybox and cookie settings and passes them on to
 * the renderer. Loading and the fog setters go through ApplyFog, which writes the whole fog state
 * each time, while halo and flare setters make the lights refresh their own copies. Colours are
 * stored as authored and converted to the active colour space only when they are handed to the
 * device. The free functions at the end reach the current scene's settings and work without any,
 * falling back to a default ambient colour and a built-in cookie.
 */
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/LightManager.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/ShaderState.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

NORVO_IMPLEMENT_OBJECT_CLASS(RenderSettings)

namespace
{
const ColorRGBAf kDefaultAmbient(0.2f, 0.2f, 0.2f, 1);
// Fog values that put the fog beyond anything drawn.
const float kFogOffStart = 10000, kFogOffEnd = 20000;

// The lookup result is kept as an instance ID, with 0 for not found. The flag tells "not looked up
// yet" from "looked up and missing".
bool s_SoftCookieLooked = false;
int s_SoftCookieID = 0;
} // namespace

// ResetToDefaults repeats these values, so a changed default must be changed in both places.
RenderSettings::RenderSettings(MemLabel label)
    : LevelGameManager(label), m_AmbientLight(kDefaultAmbient), m_HaloStrength(0.5f), m_FlareStrength(1),
      m_FlareFadeSpeed(3), m_Fog(false), m_FogMode(3), m_FogColor(0.5f, 0.5f, 0.5f, 1), m_LinearFogStart(0),
      m_LinearFogEnd(300), m_FogDensity(0.01f)
{
}

void RenderSettings::InitializeClass()
{
    // Data saved under the name m_Ambient is read into m_AmbientLight.
    RegisterFieldRename("RenderSettings", "m_Ambient", "m_AmbientLight");
    CreateLightManager();
}

void RenderSettings::CleanupClass()
{
    DestroyLightManager();
}

// The order of these calls, not the order of the members in the class, is the order of the data.
template <class TransferFunction> void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Fog, "m_Fog", kSimpleEditorMask);
    // The bool before this takes less than four bytes; aligning puts the colour floats on a
    // boundary again. Reading and writing share this code, so both skip the same padding.
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kSimpleEditorMask);
    transfer.Transfer(m_FogMode, "m_FogMode", kSimpleEditorMask);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kSimpleEditorMask);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kSimpleEditorMask);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kSimpleEditorMask);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", kSimpleEditorMask);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kSimpleEditorMask);
    TRANSFER(m_HaloStrength);
    TRANSFER(m_FlareStrength);
    TRANSFER(m_FlareFadeSpeed);
    TRANSFER(m_HaloTexture);
    TRANSFER(m_SpotCookie);
}

NORVO_IMPLEMENT_TRANSFER(RenderSettings)

void RenderSettings::ResetToDefaults()
{
    m_AmbientLight = kDefaultAmbient;
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1;
    m_FlareFadeSpeed = 3;
    m_Fog = false;
    m_FogMode = 3;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1);
    m_LinearFogStart = 0;
    m_LinearFogEnd = 300;
    m_FogDensity = 0.01f;
    m_SpotCookie = PPtr<Texture2D>();
    m_HaloTexture = PPtr<Texture2D>();
    m_SkyboxMaterial = PPtr<Norvo::Material>();
}

// Limits density and halo strength to 0..1: a density of 1.7 becomes 1, -0.2 becomes 0. The
// setters do not run this, so values set by them can lie outside the range.
void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_FogDensity = std::min(std::max(m_FogDensity, 0.0f), 1.0f);
    m_HaloStrength = std::min(std::max(m_HaloStrength, 0.0f), 1.0f);
}

// Publishes the loaded values to global shader state. The base class goes first, and device work
// is skipped when there is no device.
void RenderSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (Texture2D* attenuation = BuiltinTextures::GetAttenuationTexture())
        GetGlobalProperties().SetTexture(GetPropertyID("_LightTextureB0"), attenuation);
    ApplyFog();
    ApplyHaloTexture();
    // Starts with no fixed-function lights in use; SetupVertexLights sets the count again for its
    // draws.
    if (IsGfxDevice())
        GetGfxDevice().DisableLights(0);
}

void RenderSettings::ApplyFog() const
{
    // Set before the device check, so the passes get their fog mode even without a device. Mode 0
    // stands for fog off, while m_FogMode keeps the chosen mode for when fog is turned on again.
    ShaderKit::SetPassGlobalFogMode(m_Fog ? m_FogMode : 0);
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    // With fog off the values are still written, because a shader that reads them would otherwise
    // see those of the last foggy state. Start 10000, end 20000 and density 0 leave no visible
    // fog.
    const float start = m_Fog ? m_LinearFogStart : kFogOffStart;
    const float end = m_Fog ? m_LinearFogEnd : kFogOffEnd;
    const float density = m_Fog ? m_FogDensity : 0;
    SetBuiltinVector(device, "norvo_FogStart", start, start, start, start);
    SetBuiltinVector(device, "norvo_FogEnd", end, end, end, end);
    SetBuiltinVector(device, "norvo_FogDensity", density, density, density, density);
    // Converted at this moment, so after a change of the active colour space ApplyFog must run
    // again.
    const ColorRGBAf color = GammaToActiveColorSpace(m_FogColor);
    SetBuiltinVector(device, "norvo_FogColor", color.r, color.g, color.b, color.a);
}

void RenderSettings::SetupAmbient(GfxDevice& device) const
{
    const ColorRGBAf color = GammaToActiveColorSpace(m_AmbientLight);
    // The default 0.2 becomes 0.1 in gamma space, and alpha 1 becomes 0.5. SetupVertexLights
    // halves r, g and b in the same way but keeps alpha.
    const float half[4] = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a * 0.5f};
    device.SetAmbient(half);
}

float RenderSettings::CalcFogFactor(float distance) const
{
    if (!m_Fog)
        return 0;
    // The linear start and end play no part. Density 0.01 at distance 100 gives x = 1 and a factor
    // of 1 - exp(-1), about 0.63.
    const float x = m_FogDensity * distance;
    return 1.0f - std::exp(-(x * x));
}

void RenderSettings::ApplyHaloTexture() const
{
    Texture2D* halo = m_HaloTexture;
    // Also covers a halo reference that no longer resolves. With no built-in texture either, the
    // global property keeps its earlier value.
    if (!halo)
        halo = BuiltinTextures::GetHaloFalloffTexture();
    if (halo)
        GetGlobalProperties().SetTexture(GetPropertyID("_HaloFalloff"), halo);
}

void RenderSettings::SetUseFog(bool fog)
{
    m_Fog = fog;
    ApplyFog();
}

void RenderSettings::SetFogMode(int mode)
{
    m_FogMode = mode;
    ApplyFog();
}

void RenderSettings::SetFogColor(const ColorRGBAf& color)
{
    m_FogColor = color;
    ApplyFog();
}

void RenderSettings::SetFogDensity(float density)
{
    m_FogDensity = density;
    ApplyFog();
}

void RenderSettings::SetLinearFogStart(float start)
{
    m_LinearFogStart = start;
    ApplyFog();
}

void RenderSettings::SetLinearFogEnd(float end)
{
    m_LinearFogEnd = end;
    ApplyFog();
}

void RenderSettings::SetAmbientLight(const ColorRGBAf& color)
{
    m_AmbientLight = color;
    ApplyFog();
}

namespace
{
// Walks all the lights found on every call, so setting halo and flare values one after another
// repeats the whole pass. The cast relies on the search returning only Light objects.
void RefreshLightHalosAndFlares()
{
    std::vector<Object*> lights;
    Object::FindObjectsOfType(Light::kClassID, &lights, false);
    for (Object* object : lights)
    {
        Light& light = static_cast<Light&>(*object);
        light.UpdateHalo();
        light.UpdateFlare();
    }
}
} // namespace

void RenderSettings::SetHaloStrength(float strength)
{
    // Stored before the refresh, since the lights copy the value from these settings.
    m_HaloStrength = strength;
    RefreshLightHalosAndFlares();
}

void RenderSettings::SetFlareStrength(float strength)
{
    m_FlareStrength = strength;
    RefreshLightHalosAndFlares();
}

void RenderSettings::SetFlareFadeSpeed(float speed)
{
    m_FlareFadeSpeed = speed;
    RefreshLightHalosAndFlares();
}

void RenderSettings::SetSkyboxMaterial(Norvo::Material* material)
{
    // Only stores the reference; nothing is pushed, so users see the new material when they next
    // ask for it.
    m_SkyboxMaterial = material;
}

Texture2D* RenderSettings::GetSpotCookieTexture() const
{
    return m_SpotCookie;
}

void RenderSettings::SetSpotCookieTexture(Texture2D* texture)
{
    m_SpotCookie = texture;
}

Norvo::Material* RenderSettings::GetSkyboxMaterial() const
{
    return m_SkyboxMaterial;
}

ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color)
{
    // Color space 1 is linear; for any other value the colour passes through unchanged.
    return GetActiveColorSpace() == 1 ? GammaToLinearSpace(color) : color;
}

RenderSettings* GetRenderSettingsPtr()
{
    return static_cast<RenderSettings*>(GetManagerPtrFromContext(ManagerContext::kRenderSettings));
}

// Returns the colour as stored, so callers convert it themselves, as SetupVertexLights does.
ColorRGBAf GetRenderSettingsAmbient()
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings ? settings->GetAmbientLight() : kDefaultAmbient;
}

Texture2D* GetSpotCookie()
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    if (Texture2D* cookie = settings ? settings->GetSpotCookieTexture() : nullptr)
        return cookie;
    // Waits until the built-in resources are filled: an earlier search would find nothing, and the
    // flag would make that result permanent. The flag is set even when the search fails, so a
    // missing texture is not searched for on every call.
    if (!s_SoftCookieLooked && GetBuiltinResourceManager().IsFilled())
    {
        s_SoftCookieLooked = true;
        Object* soft = GetBuiltinResourceManager().GetResource(ClassID::kTexture2D, "Soft.psd");
        s_SoftCookieID = soft ? soft->GetInstanceID() : 0;
    }
    // Resolved from the ID on each call rather than kept as a pointer, which could outlive the
    // texture.
    return PPtr<Texture2D>::FromInstanceID(s_SoftCookieID).Get();
}

void ResetRenderSettingsGlobals()
{
    // Both are cleared together: with the flag left set, the ID would stay 0 and the cookie would
    // not be looked up again.
    s_SoftCookieLooked = false;
    s_SoftCookieID = 0;
}
