#pragma once
// The scene's look: fog, ambient light, the default skybox material, halo and flare strengths, the
// halo texture and the default spot-light cookie. One per loaded scene (manager context); a scene
// without one gets one made from code. Fog reaches the device's built-in values whenever a fog or
// ambient field changes, the ambient colour with every camera pass. Main thread.
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"

class Texture2D;
class GfxDevice;
namespace Norvo
{
class Material;
}

class RenderSettings : public LevelGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(RenderSettings, ClassID::kRenderSettings, LevelGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit RenderSettings(MemLabel label);

    // Class steps: the old field name, and the light manager's lifetime.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;

    // Built-in fog values and the passes' global fog mode.
    void ApplyFog() const;
    // The ambient colour halved (alpha too) as the device's ambient.
    void SetupAmbient(GfxDevice& device) const;
    // 0 with fog off, else 1 - exp(-(density x distance)^2) whatever the fog mode.
    float CalcFogFactor(float distance) const;
    // "_HaloFalloff": the halo texture, or the built-in falloff texture.
    void ApplyHaloTexture() const;

    // Setters used by scripts: no clamping; fog and ambient changes reach the device at once.
    void SetUseFog(bool fog);
    void SetFogMode(int mode);
    void SetFogColor(const ColorRGBAf& color);
    void SetFogDensity(float density);
    void SetLinearFogStart(float start);
    void SetLinearFogEnd(float end);
    void SetAmbientLight(const ColorRGBAf& color);
    // The three below refresh the halo and flare entries of every light, which copy these values.
    void SetHaloStrength(float strength);
    void SetFlareStrength(float strength);
    void SetFlareFadeSpeed(float speed);
    void SetSkyboxMaterial(Norvo::Material* material);

    bool GetUseFog() const { return m_Fog; }
    int GetFogMode() const { return m_FogMode; }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    float GetFogDensity() const { return m_FogDensity; }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    Norvo::Material* GetSkyboxMaterial() const;
    Texture2D* GetSpotCookieTexture() const;
    void SetSpotCookieTexture(Texture2D* texture);

  private:
    ColorRGBAf m_AmbientLight;
    float m_HaloStrength;
    float m_FlareStrength;
    float m_FlareFadeSpeed;
    bool m_Fog;
    int32_t m_FogMode;
    ColorRGBAf m_FogColor;
    float m_LinearFogStart;
    float m_LinearFogEnd;
    float m_FogDensity;
    PPtr<Texture2D> m_SpotCookie;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Norvo::Material> m_SkyboxMaterial;
};

// r, g and b linearised when the active colour space is linear; alpha as it is.
ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color);

// The scene's settings (manager context), null when none is bound.
RenderSettings* GetRenderSettingsPtr();
// The scene's ambient colour, or the default (0.2, 0.2, 0.2, 1) without settings.
ColorRGBAf GetRenderSettingsAmbient();
// The scene's spot cookie when it resolves, else the built-in "Soft.psd" (looked up once).
Texture2D* GetSpotCookie();
// Forgets the built-in cookie looked up (engine reset).
void ResetRenderSettingsGlobals();
