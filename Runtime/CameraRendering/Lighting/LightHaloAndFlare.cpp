// A light's own halo and flare: entries of the halo and flare managers that follow the light's
// position, colour and range while it is enabled on an active game object.
#include <algorithm>

#include "Runtime/CameraRendering/ColorBytes.h"
#include "Runtime/CameraRendering/Flares/Flare.h"
#include "Runtime/CameraRendering/Flares/FlareManager.h"
#include "Runtime/CameraRendering/Halos/HaloManager.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/Objects/Scene/GameObject.h"

namespace
{
// Lights' flares are blocked by every layer but 1 and 2.
const uint32_t kLightFlareIgnoreLayers = 6;

// A missing game object counts as not live, so the update methods drop their entries for such a
// light instead of reading its layer.
bool IsLive(const Light& light)
{
    const Norvo::GameObject* gameObject = light.GetGameObject();
    return light.GetEnabled() && gameObject && gameObject->IsActive();
}

// One bit for the game object's layer: layer 3 gives 8. Without a game object the mask is 1, the
// bit of layer 0.
uint32_t LayerMaskOf(const Light& light)
{
    const Norvo::GameObject* gameObject = light.GetGameObject();
    return gameObject ? 1u << gameObject->GetLayer() : 1u;
}
} // namespace

void Light::UpdateHalo()
{
    if (!m_DrawHalo || !IsLive(*this))
    {
        DeleteHaloIfAny(m_HaloHandle);
        m_HaloHandle = 0;
        return;
    }
    HaloManager& halos = GetHaloManager();
    // The entry is added once and its handle reused by later updates. A handle still 0 after
    // AddHalo means there is nothing to write to, and the next call tries again.
    if (m_HaloHandle == 0)
        m_HaloHandle = halos.AddHalo();
    if (m_HaloHandle == 0)
        return;
    const RenderSettings* settings = GetRenderSettingsPtr();
    const float strength = settings ? settings->GetHaloStrength() : 0.5f;
    // Alpha enters the alpha channel twice, once in scale and once as the channel itself. Colour
    // (1, 1, 1, 0.5) with strength 0.5 and intensity 2 gives scale 0.5, so the colour channels are
    // 0.5 and alpha is 0.25.
    const float scale = m_Color.a * strength * m_Intensity;
    const ColorRGBA32 color =
        ClampedColorBytes(ColorRGBAf(m_Color.r * scale, m_Color.g * scale, m_Color.b * scale, m_Color.a * scale));
    halos.UpdateHalo(m_HaloHandle, m_WorldPosition, color, strength * m_Range, LayerMaskOf(*this));
}

void Light::UpdateFlare()
{
    const Flare* flare = PPtr<Flare>::FromInstanceID(m_Flare.GetInstanceID());
    if (!flare || !IsLive(*this))
    {
        DeleteFlareIfAny(m_FlareHandle);
        m_FlareHandle = -1;
        return;
    }
    FlareManager& flares = GetFlareManager();
    if (m_FlareHandle == -1)
        m_FlareHandle = flares.AddFlare();
    const bool infinite = m_Type == kDirectional;
    const RenderSettings* settings = GetRenderSettingsPtr();
    // With infinite set, the position argument carries the light's forward direction instead of a
    // point.
    flares.UpdateFlare(m_FlareHandle, flare, infinite ? GetForward() : m_WorldPosition, infinite,
                       settings ? settings->GetFlareStrength() : 1.0f, m_FinalColor,
                       settings ? settings->GetFlareFadeSpeed() : 3.0f, LayerMaskOf(*this), kLightFlareIgnoreLayers);
}

void Light::RemoveHaloAndFlare()
{
    DeleteHaloIfAny(m_HaloHandle);
    DeleteFlareIfAny(m_FlareHandle);
    // Resetting both handles makes a later update add new entries rather than write to deleted
    // ones.
    m_HaloHandle = 0;
    m_FlareHandle = -1;
}

void Light::SetFlareID(int flareInstanceID)
{
    if (m_Flare.GetInstanceID() == flareInstanceID)
        return;
    m_Flare = PPtr<FlareClassName>::FromInstanceID(flareInstanceID);
    // A light that is not live only stores the ID.
    if (IsLive(*this))
        UpdateFlare();
}
