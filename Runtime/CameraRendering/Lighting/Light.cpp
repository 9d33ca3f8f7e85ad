/*
 * A light keeps its serialized settings beside state derived from them: final colour, spot
 * trigonometry, effective cookie, keyword and matrix kind. Setters store a value and run Precalc
 * to refresh that state; those that affect vertex lighting also mark the cached vertex record
 * stale, and it is rebuilt on the next request. World position and rotation are copied from the
 * transform when the light joins the manager and again when the transform changes while it is
 * there. Rendering code then reads the cached results to set shader values, light matrices and
 * device vertex lights.
 */
#include "Runtime/CameraRendering/Lighting/Light.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/CameraRendering/Lighting/LightManager.h"
#include "Runtime/CameraRendering/Lighting/LightShaderState.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Light)

namespace
{
const float kPi = 3.1415927f;
// The baking tool's own flag: hidden from the light's inspector.
const TransferMetaFlags kBakedStateFlags = 0x800000;

// The cast holds because InitializeClass registers this handler for the light class.
void OnLightTransformChanged(Object* receiver, int, MessagePayload&)
{
    static_cast<Light*>(receiver)->TransformChanged();
}

// Null for a light without a game object, which callers have to handle.
const Transform* LightTransform(const Light& light)
{
    const Norvo::GameObject* gameObject = light.GetGameObject();
    return gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
}

bool IsCubemap(const Texture* texture)
{
    return texture && texture->GetDimension() == kTexDimensionCube;
}
} // namespace

template <class TransferFunction> void ShadowSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Type, "m_Type", kSimpleEditorMask);
    TRANSFER(m_Resolution);
    TRANSFER(m_Strength);
    TRANSFER(m_Bias);
    TRANSFER(m_Softness);
    TRANSFER(m_SoftnessFade);
}

// The two spot constants are the cotangent and inverse cosine of 15 degrees, half the default
// angle, so they have to change along with it.
Light::Light(MemLabel label)
    : Behaviour(label), m_Type(kPoint), m_Color(1, 1, 1, 1), m_Intensity(1), m_Range(10), m_SpotAngle(30),
      m_CookieSize(10), m_DrawHalo(false), m_ActuallyLightmapped(false), m_RenderMode(kRenderAuto), m_CullingMask(~0u),
      m_Lightmapping(1), m_WorldPosition(0, 0, 0), m_FinalColor(1, 1, 1, 1), m_SpotCotangent(3.7320507f),
      m_SpotInvCos(1.0352762f)
{
    std::memset(&m_VertexLight, 0, sizeof(m_VertexLight));
}

Light::~Light()
{
    RemoveHaloAndFlare();
    // The manager may already be gone when a light is destroyed, hence the check.
    if (IsLightManager())
        GetLightManager().RemoveLight(*this);
}

void Light::InitializeClass()
{
    RegisterMessageHandler(ClassID::kLight, Messages::kTransformChanged, &OnLightTransformChanged, 0);
}

template <class TransferFunction> void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Type, "m_Type", kSimpleEditorMask);
    transfer.Transfer(m_Color, "m_Color", kSimpleEditorMask);
    TRANSFER(m_Intensity);
    transfer.Transfer(m_Range, "m_Range", kSimpleEditorMask);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", kSimpleEditorMask);
    TRANSFER(m_CookieSize);
    TRANSFER(m_Shadows);
    TRANSFER(m_Cookie);
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", kSimpleEditorMask);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", kBakedStateFlags);
    // Pads after the small flag fields so that the next field starts on an aligned position; the
    // order of these transfers is part of the stored layout.
    transfer.Align();
    TRANSFER(m_Flare);
    TRANSFER(m_RenderMode);
    LayerMaskField cullingMask{m_CullingMask};
    transfer.Transfer(cullingMask, "m_CullingMask");
    TRANSFER(m_Lightmapping);
}

NORVO_IMPLEMENT_TRANSFER(Light)

void Light::ResetToDefaults()
{
    m_Type = kPoint;
    m_Color = ColorRGBAf(1, 1, 1, 1);
    m_Intensity = 1;
    m_Range = 10;
    m_SpotAngle = 30;
    m_SpotCotangent = 3.7320507f;
    m_SpotInvCos = 1.0352762f;
    m_CookieSize = 10;
    m_RenderMode = kRenderAuto;
    m_DrawHalo = false;
    m_CullingMask = ~0u;
    m_Lightmapping = 1;
    m_Shadows = ShadowSettings();
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    Texture* cookie = m_Cookie;
    // A point light takes a cubemap and other types take a non-cube texture; a mismatch in either
    // direction clears the cookie.
    if (cookie && IsCubemap(cookie) != (m_Type == kPoint))
        m_Cookie = PPtr<Texture>();
    // Read again because the check above may just have cleared it.
    cookie = m_Cookie;
    if (cookie && m_Type == kSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
    {
        m_Cookie = PPtr<Texture>();
        NORVO_ERROR_OBJECT("Spotlight cookies must be square (width and height must be equal)", GetInstanceID());
    }
    m_Range = std::max(0.0f, m_Range);
    // Between 1 and 179 degrees the half angle stays clear of 0 and 90, where Precalc would divide
    // by a sine or cosine of zero.
    m_SpotAngle = std::min(std::max(m_SpotAngle, 1.0f), 179.0f);
    m_CookieSize = std::max(0.0f, m_CookieSize);
    m_Shadows.m_Bias = std::min(std::max(m_Shadows.m_Bias, 0.0f), 10.0f);
    m_Shadows.m_Softness = std::min(std::max(m_Shadows.m_Softness, 1.0f), 8.0f);
    m_Shadows.m_SoftnessFade = std::min(std::max(m_Shadows.m_SoftnessFade, 0.1f), 5.0f);
}

void Light::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const Norvo::GameObject* gameObject = GetGameObject();
    // A light loaded from disk, or one that is inactive, gets its transform later in AddToManager.
    // The derived values do not depend on that and are computed in either case.
    if (!(mode & kDidLoadFromDisk) && GetEnabled() && gameObject && gameObject->IsActive())
        CacheTransform();
    m_VertexLightValid = false;
    Precalc();
}

void Light::AddToManager()
{
    // The position and rotation are cached first, so the light is current by the time it is in the
    // manager's list and its halo and flare are updated.
    CacheTransform();
    GetLightManager().AddLight(*this);
    UpdateHalo();
    UpdateFlare();
}

void Light::RemoveFromManager()
{
    RemoveHaloAndFlare();
    if (IsLightManager())
        GetLightManager().RemoveLight(*this);
}

void Light::TransformChanged()
{
    // Outside the manager the cached transform may go stale, since AddToManager reads it again.
    // The vertex record is marked stale either way because it contains position and direction.
    if (IsAddedToManager())
    {
        CacheTransform();
        Precalc();
    }
    m_VertexLightValid = false;
}

void Light::CacheTransform()
{
    const Transform* transform = LightTransform(*this);
    // Without a transform the last cached values stay.
    if (!transform)
        return;
    // The matrix leaves out scale, so distances in light space remain world units and can be
    // compared with m_Range.
    m_WorldToLight = transform->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = transform->GetPosition();
}

void Light::SetType(int type)
{
    m_Type = type;
    m_VertexLightValid = false;
    Precalc();
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    m_VertexLightValid = false;
    Precalc();
}

void Light::SetIntensity(float intensity)
{
    m_Intensity = std::min(std::max(intensity, 0.0f), kMaxIntensity);
    m_VertexLightValid = false;
    Precalc();
}

void Light::SetRange(float range)
{
    m_Range = std::max(0.0f, range);
    m_VertexLightValid = false;
    Precalc();
}

void Light::SetSpotAngle(float angle)
{
    m_SpotAngle = angle;
    m_VertexLightValid = false;
    Precalc();
}

void Light::SetCookieSize(float size)
{
    // The vertex record holds no cookie data, so it stays valid here.
    m_CookieSize = size;
    Precalc();
}

Texture* Light::GetCookie() const
{
    return m_Cookie;
}

void Light::SetCookie(Texture* cookie)
{
    if (m_Cookie.GetInstanceID() == (cookie ? cookie->GetInstanceID() : 0))
        return;
    m_Cookie = cookie;
    // May reject the cookie just stored, by shape or by size. Precalc has to follow so that the
    // effective cookie reflects what was really kept.
    CheckConsistency();
    Precalc();
}

void Light::SetActuallyLightmapped(bool lightmapped)
{
    if (m_ActuallyLightmapped == lightmapped)
        return;
    m_ActuallyLightmapped = lightmapped;
    m_VertexLightValid = false;
}

int Light::GetShadowResolution() const
{
    // -1 defers to the current quality level, and without quality settings the result is 0.
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality ? quality->GetCurrent().shadowResolution : 0;
}

Vector3f Light::GetForward() const
{
    // Rows of the rotation-only world-to-light matrix are the light's axes in world space.
    return Vector3f(m_WorldToLight.Get(2, 0), m_WorldToLight.Get(2, 1), m_WorldToLight.Get(2, 2));
}

Matrix4x4f Light::GetLocalToWorldMatrixNoScale() const
{
    // Reads the transform live, unlike GetForward and the world position, which use the cached
    // copy.
    const Transform* transform = LightTransform(*this);
    return transform ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f();
}

Texture* Light::GetEffectiveCookie() const
{
    // Only the id is stored, so the texture is looked up on each call and no pointer to it is kept
    // in between.
    return PPtr<Texture>::FromInstanceID(m_EffectiveCookieID).Get();
}

void Light::Precalc()
{
    Texture* cookie = m_Cookie;
    switch (m_Type)
    {
    case kPoint:
    {
        Texture* attenuation = BuiltinTextures::GetAttenuationTexture();
        // Without a cookie of its own a point light samples the built-in attenuation texture, and
        // the keyword tells the shader which of the two it gets.
        Texture* chosen = cookie ? cookie : attenuation;
        m_EffectiveCookieID = chosen ? chosen->GetInstanceID() : 0;
        m_KeywordMode = cookie ? kKeywordPointCookie : kKeywordPoint;
        m_LightMatrixKind = kMatrixRange;
        break;
    }
    case kDirectional:
        m_EffectiveCookieID = cookie ? cookie->GetInstanceID() : 0;
        m_KeywordMode = cookie ? kKeywordDirectionalCookie : kKeywordDirectional;
        // Without a cookie there is nothing to project, so GetMatrix reports false for such a
        // light.
        m_LightMatrixKind = cookie ? kMatrixDirectionalCookie : kMatrixNone;
        break;
    case kSpot:
    {
        // A spot light falls back to the built-in spot cookie, so one keyword covers both cases.
        Texture* chosen = cookie ? cookie : GetSpotCookie();
        m_EffectiveCookieID = chosen ? chosen->GetInstanceID() : 0;
        m_KeywordMode = kKeywordSpot;
        m_LightMatrixKind = kMatrixSpot;
        break;
    }
    default:
        break;
    }
    // Conversion comes before the intensity: it need not be linear, so scaling first could give a
    // different brightness.
    m_FinalColor = GammaToActiveColorSpace(m_Color);
    m_FinalColor = ColorRGBAf(m_FinalColor.r * m_Intensity, m_FinalColor.g * m_Intensity, m_FinalColor.b * m_Intensity,
                              m_FinalColor.a * m_Intensity);
    // Half the angle in radians: 30 degrees gives about 0.2618, cotangent 3.732 and inverse cosine
    // 1.035.
    const float half = m_SpotAngle * 0.5f / 360.0f * 2.0f * kPi;
    m_SpotCotangent = std::cos(half) / std::sin(half);
    m_SpotInvCos = 1.0f / std::cos(half);
    UpdateHalo();
    UpdateFlare();
}

// Rejects ranges and angles too small to work with; culling calls it before the range is used as a
// divisor.
bool Light::IsValidToRender() const
{
    switch (m_Type)
    {
    case kSpot:
        return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    case kPoint:
        return m_Range >= 1e-8f;
    default:
        return true;
    }
}

float Light::GetAttenuationForDistanceSqr(float distanceSqr) const
{
    // The falloff is 1 at the light, 1 / 7.25 or about 0.14 at half the range and 1 / 26 or about
    // 0.04 at the full range, so it does not reach zero there. m_Range must not be zero.
    return 1.0f / (1.0f + distanceSqr * 25.0f / (m_Range * m_Range));
}

void Light::SetPropsToShaderKit(GfxDevice& device, float multiplier) const
{
    SetBuiltinVector(device, "_LightColor0", m_FinalColor.r * multiplier, m_FinalColor.g * multiplier,
                     m_FinalColor.b * multiplier, m_FinalColor.a * multiplier);
    // With no effective cookie the global texture keeps whatever was set before.
    if (Texture* cookie = GetEffectiveCookie())
        GetGlobalProperties().SetTexture(GetPropertyID("_LightTexture0"), cookie);
}

void Light::SetLightKeyword() const
{
    SetLightKeywordMode(m_KeywordMode);
}

bool Light::GetMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    Matrix4x4f k;
    const float inv = 1.0f / m_Range;
    switch (m_LightMatrixKind)
    {
    case kMatrixSpot:
    {
        Matrix4x4f projection;
        // The divisor w becomes depth x 2 / cotangent, the full width of the cone at that depth.
        // At 90 degrees the cotangent is 1, so a point halfway down the range has scaled depth 0.5
        // and w = 1.
        projection.Get(3, 2) = 2.0f / m_SpotCotangent;
        projection.Get(3, 3) = 0;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(inv, inv, inv));
        MultiplyMatrices4x4(&projection, &scale, &k);
        break;
    }
    case kMatrixRange:
        // Scales the lit sphere to unit size: with range 10 a point 5 units away lands at length
        // 0.5.
        k.SetScale(Vector3f(inv, inv, inv));
        break;
    case kMatrixDirectionalCookie:
        k.SetTranslate(Vector3f(0.5f, 0.5f, 0));
        // One cookie tile spans m_CookieSize world units around the light's axis. Depth is
        // multiplied by 0 because a parallel light projects the same pattern at any distance.
        k.Scale(Vector3f(1.0f / m_CookieSize, 1.0f / m_CookieSize, 0));
        break;
    default:
        // out is left untouched, so callers have to check the result.
        return false;
    }
    // World-to-light applies first, then the kind's own mapping.
    MultiplyMatrices4x4(&k, &worldToLight, &out);
    return true;
}

void Light::BuildVertexLightRecord()
{
    VertexLightRecord& r = m_VertexLight;
    const Vector3f forward = GetForward();
    // The same falloff as GetAttenuationForDistanceSqr, stored as a factor of the squared
    // distance: range 10 gives 0.25.
    const float quadratic = 25.0f / (m_Range * m_Range);
    const float noSpot[4] = {1, 0, 0, 0};
    switch (m_Type)
    {
    case kSpot:
    {
        const float position[4] = {m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1};
        const float direction[4] = {forward.x, forward.y, forward.z, 0};
        std::memcpy(r.position, position, sizeof(position));
        std::memcpy(r.spotDirection, direction, sizeof(direction));
        r.quadAtten = quadratic;
        r.spotAngle = m_SpotAngle;
        break;
    }
    case kDirectional:
    {
        // The fourth component tells the two kinds apart: 0 marks a direction, 1 a point in space.
        // A directional light therefore stores its forward axis as its position and has no
        // distance falloff.
        const float position[4] = {forward.x, forward.y, forward.z, 0};
        std::memcpy(r.position, position, sizeof(position));
        std::memcpy(r.spotDirection, noSpot, sizeof(noSpot));
        r.quadAtten = 0;
        // -1 marks a light without a cone; the spot direction is then a fixed filler.
        r.spotAngle = -1;
        break;
    }
    case kPoint:
    {
        const float position[4] = {m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1};
        std::memcpy(r.position, position, sizeof(position));
        std::memcpy(r.spotDirection, noSpot, sizeof(noSpot));
        r.quadAtten = quadratic;
        r.spotAngle = -1;
        break;
    }
    case kArea:
        // Position, direction and falloff keep their earlier contents here, while colour, range
        // and type below are still updated.
        break;
    default:
        NORVO_ERROR_OBJECT("Unsupported light type", GetInstanceID());
        break;
    }
    const float color[4] = {m_FinalColor.r, m_FinalColor.g, m_FinalColor.b, m_FinalColor.a};
    std::memcpy(r.color, color, sizeof(color));
    r.range = m_Range;
    r.type = m_Type;
}

const VertexLightRecord& Light::GetVertexLightRecord()
{
    // Built on demand, so several setter calls in a row cost one rebuild. The reference shows the
    // light as of this call; later changes appear after the next call.
    if (!m_VertexLightValid)
    {
        BuildVertexLightRecord();
        m_VertexLightValid = true;
    }
    return m_VertexLight;
}

void Light::SetupVertexLight(GfxDevice& device, int index, float multiplier)
{
    const VertexLightRecord& record = GetVertexLightRecord();
    GfxVertexLight data;
    std::memcpy(data.position, record.position, sizeof(data.position));
    std::memcpy(data.spotDirection, record.spotDirection, sizeof(data.spotDirection));
    // The multiplier goes into the device's copy and not the cached record, so the same record can
    // serve calls with different multipliers. Alpha is passed on unscaled, unlike in
    // SetPropsToShaderKit.
    data.color[0] = record.color[0] * multiplier;
    data.color[1] = record.color[1] * multiplier;
    data.color[2] = record.color[2] * multiplier;
    data.color[3] = record.color[3];
    data.range = record.range;
    data.quadAtten = record.quadAtten;
    data.spotAngle = record.spotAngle;
    // Only directional lights get a type of their own; spot and point lights share 0 and differ by
    // spotAngle, which is -1 for a point light.
    data.type = record.type == kDirectional ? kGfxLightDirectional : 0;
    device.SetLight(index, data);
}
