#pragma once
// The light component: its serialized description, the values derived from it and from its
// transform (final colour, spot cone terms, effective cookie, keyword and light-matrix kind), and
// the shader state it sets for a pass. While enabled and active it is listed in the light manager,
// in the order lights became enabled. Main thread only.
#include <cstdint>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class GfxDevice;
class Texture;

struct FlareClassName
{
    static const char* GetClassStringStatic() { return "Flare"; }
};

struct ShadowSettings
{
    NORVO_DECLARE_SERIALIZE(ShadowSettings)

    int32_t m_Type = 0;        // 0: none
    int32_t m_Resolution = -1; // -1: the quality level's
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;
};

// What the device's fixed-function set-light receives for this light.
struct VertexLightRecord
{
    float position[4];
    float spotDirection[4];
    float color[4];
    float range;
    float quadAtten;
    float spotAngle; // degrees; -1: not a spot
    int32_t type;
};

class Light : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(Light, ClassID::kLight, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    enum Type : int32_t
    {
        kSpot = 0,
        kDirectional = 1,
        kPoint = 2,
        kArea = 3,
    };
    enum RenderMode : int32_t
    {
        kRenderAuto = 0,
        kRenderImportant = 1,
        kRenderNotImportant = 2,
    };
    // Equal to the registry indices of "SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE".
    enum KeywordMode : int32_t
    {
        kKeywordSpot = 0,
        kKeywordDirectional = 1,
        kKeywordDirectionalCookie = 2,
        kKeywordPoint = 3,
        kKeywordPointCookie = 4,
    };
    enum LightMatrixKind : int32_t
    {
        kMatrixSpot = 0,
        kMatrixRange = 1,
        kMatrixDirectionalCookie = 2,
        kMatrixNone = 3,
    };
    static constexpr float kMaxIntensity = 8.0f;

    explicit Light(MemLabel label);
    ~Light() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void TransformChanged();

    int GetType() const { return m_Type; }
    void SetType(int type);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Intensity; }
    // Clamped to [0, kMaxIntensity].
    void SetIntensity(float intensity);
    float GetRange() const { return m_Range; }
    void SetRange(float range);
    float GetSpotAngle() const { return m_SpotAngle; }
    void SetSpotAngle(float angle);
    float GetCookieSize() const { return m_CookieSize; }
    void SetCookieSize(float size);
    Texture* GetCookie() const;
    void SetCookie(Texture* cookie);
    int GetShadows() const { return m_Shadows.m_Type; }
    void SetShadows(int type) { m_Shadows.m_Type = type; }
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    // Stored as given; CheckConsistency clamps.
    void SetShadowSettings(const ShadowSettings& shadows) { m_Shadows = shadows; }
    int GetShadowResolution() const;
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    int GetLightmappingMode() const { return m_Lightmapping; }
    void SetLightmappingMode(int mode) { m_Lightmapping = mode; }
    bool IsActuallyLightmapped() const { return m_ActuallyLightmapped; }
    void SetActuallyLightmapped(bool lightmapped);
    bool GetDrawHalo() const { return m_DrawHalo; }
    void SetDrawHalo(bool draw) { m_DrawHalo = draw; }
    // Keeps the light's halo and flare entries current with the light; they exist only while the
    // light is enabled on an active game object and draws a halo or has a flare.
    void UpdateHalo();
    void UpdateFlare();
    // Both entries go (disabling, destruction).
    void RemoveHaloAndFlare();
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }
    void SetFlareID(int flareInstanceID);

    // Derived values.
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetSpotCotangent() const { return m_SpotCotangent; }
    float GetSpotInvCos() const { return m_SpotInvCos; }
    const Matrix4x4f& GetWorldToLightMatrix() const { return m_WorldToLight; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // The local +z axis in world space: where the light shines to.
    Vector3f GetForward() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    int GetKeywordMode() const { return m_KeywordMode; }
    Texture* GetEffectiveCookie() const;

    bool IsValidToRender() const;
    // 1 / (1 + 25 d2 / range^2): the falloff of the vertex light's quadratic attenuation.
    float GetAttenuationForDistanceSqr(float distanceSqr) const;

    // "_LightColor0" = final colour x multiplier; "_LightTexture0" = the effective cookie, if any.
    void SetPropsToShaderKit(GfxDevice& device, float multiplier) const;
    void SetLightKeyword() const;
    // out = the light-matrix kind's matrix x worldToLight; false (out untouched) for kMatrixNone.
    bool GetMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    void SetupVertexLight(GfxDevice& device, int index, float multiplier);
    const VertexLightRecord& GetVertexLightRecord();

  private:
    void Precalc();
    void CacheTransform();
    void BuildVertexLightRecord();

    int32_t m_Type;
    ColorRGBAf m_Color;
    float m_Intensity;
    float m_Range;
    float m_SpotAngle;
    float m_CookieSize;
    ShadowSettings m_Shadows;
    PPtr<Texture> m_Cookie;
    bool m_DrawHalo;
    bool m_ActuallyLightmapped;
    PPtr<FlareClassName> m_Flare;
    int m_HaloHandle = 0;   // halo manager entry, 0 for none
    int m_FlareHandle = -1; // flare manager slot, -1 for none
    int32_t m_RenderMode;
    uint32_t m_CullingMask;
    int32_t m_Lightmapping;

    Matrix4x4f m_WorldToLight;
    Vector3f m_WorldPosition;
    ColorRGBAf m_FinalColor;
    float m_SpotCotangent;
    float m_SpotInvCos;
    int m_EffectiveCookieID = 0;
    int32_t m_KeywordMode = kKeywordPoint;
    int32_t m_LightMatrixKind = kMatrixRange;
    VertexLightRecord m_VertexLight;
    bool m_VertexLightValid = false;
};

// Serialized bit-field wrapper ("BitField" with "m_Bits").
struct LayerMaskField
{
    uint32_t& m_Bits;
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(m_Bits, "m_Bits"); }
};
