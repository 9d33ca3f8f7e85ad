/*
 * Tracks how visible each flare slot is to each registered camera and draws the flares as
 * camera-space quads. A handle is an index into m_Flares, and every fade list in m_Fades has one
 * entry at the same index, so the two must grow together. RenderFlares first runs Update, which
 * moves the current camera's fades, then passes each visible flare to DrawFlare with its
 * brightness times its fade. A camera has to go through AddCamera first, or neither step does
 * anything for it.
 */
#include "Runtime/CameraRendering/Flares/FlareManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/ColorBytes.h"
#include "Runtime/CameraRendering/Flares/Flare.h"
#include "Runtime/CameraRendering/HiddenShaderMaterial.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
std::unique_ptr<FlareManager> s_FlareManager;
HiddenShaderMaterial s_FlareMaterial("Hidden/Internal-Flare", "Internal-Flare.shader");
const float kInfiniteRayLength = 10000.0f;

// Written straight into the vertex chunk, so the field order has to agree with the channels
// DrawFlare requests: position, colour, first texture coordinate.
struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};

ColorRGBAf Modulate(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

ColorRGBAf ScaleColor(const ColorRGBAf& c, float s)
{
    return ColorRGBAf(c.r * s, c.g * s, c.b * s, c.a * s);
}

// 1 when the camera sees the slot's flare, else 0.
float TargetVisibility(const Camera& camera, const Vector3f& cameraPosition, const FlareEntry& entry)
{
    const Vector3f point = entry.infinite ? cameraPosition + entry.position : entry.position;
    const Vector3f viewport = camera.WorldToViewportPoint(point);
    // An infinite flare skips the far test, since its point only stands for a direction and has no
    // real distance.
    if (!entry.infinite && viewport.z >= camera.GetFar())
        return 0;
    // Written as a negated "inside" test so that a NaN coordinate also counts as not visible.
    if (!(viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1))
        return 0;
    // Without a physics module nothing can block the flare, so passing the viewport test is
    // enough.
    IRaycast* raycast = GetIRaycast();
    if (!raycast)
        return 1;
    Ray ray;
    ray.m_Origin = cameraPosition;
    float length = kInfiniteRayLength;
    if (entry.infinite)
        ray.m_Direction = -entry.position;
    else
    {
        const Vector3f toFlare = entry.position - cameraPosition;
        length = Magnitude(toFlare);
        // A flare exactly at the camera has no direction; the fixed axis avoids dividing by zero.
        ray.m_Direction = length > 0 ? toFlare / length : Vector3f(0, 0, 1);
    }
    RaycastHit hit;
    // The mask is inverted because ignoreLayers names the layers the ray passes through: a value
    // of 6 lets layers 1 and 2 pass and leaves the others able to block.
    return raycast->Raycast(ray, length, ~entry.ignoreLayers, hit) ? 0.0f : 1.0f;
}
// The camera's fades go before its instance id does.
void ForgetCameraFadesOnDestroy(void*, Object* camera, int eventCode)
{
    if (eventCode == kObjectEventWillDestroy)
        ForgetFlareCamera(camera->GetInstanceID());
}
} // namespace

// With fadeSpeed 3 and a 0.02 s frame, step is 0.06: a fade climbs from 0 to 1 in 17 updates and
// needs about 34 to fall back. The limits are 0 and 1 rather than the target, so a target between
// them could be overshot.
float MoveFlareFade(float fade, float target, float step)
{
    if (target > fade)
        return std::min(fade + step, 1.0f);
    if (target < fade)
        return std::max(fade - step * 0.5f, 0.0f);
    return fade;
}

int FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Flares.size(); ++i)
    {
        if (m_Flares[i].used)
            continue;
        m_Flares[i].used = true;
        // The previous owner's fade would otherwise show the new flare at once, before any
        // visibility test.
        for (auto& fades : m_Fades)
            fades.second[i] = 0;
        return int(i);
    }
    FlareEntry entry;
    entry.used = true;
    m_Flares.push_back(entry);
    // Keeps each camera's list as long as m_Flares; Update and RenderFlares index it without a
    // range check.
    for (auto& fades : m_Fades)
        fades.second.push_back(0);
    return int(m_Flares.size()) - 1;
}

void FlareManager::UpdateFlare(int handle, const Flare* flare, const Vector3f& position, bool infinite,
                               float brightness, const ColorRGBAf& color, float fadeSpeed, uint32_t layerMask,
                               uint32_t ignoreLayers)
{
    if (handle < 0 || handle >= GetSlotCount())
        return;
    // The use mark is neither checked nor set, so updating a deleted slot stores the data but does
    // not bring the flare back.
    FlareEntry& entry = m_Flares[size_t(handle)];
    entry.color = color;
    entry.position = position;
    entry.flare = flare ? flare->GetInstanceID() : 0;
    entry.layerMask = layerMask;
    entry.ignoreLayers = ignoreLayers;
    entry.brightness = brightness;
    entry.fadeSpeed = fadeSpeed;
    entry.infinite = infinite;
}

void FlareManager::DeleteFlare(int handle)
{
    // Only the mark is cleared. Erasing the entry would shift the later slots and break the
    // handles their owners hold.
    if (handle >= 0 && handle < GetSlotCount())
        m_Flares[size_t(handle)].used = false;
}

void FlareManager::AddCamera(Camera& camera)
{
    std::vector<float>& fades = m_Fades[camera.GetInstanceID()];
    fades.assign(m_Flares.size(), 0.0f);
    // The event may already be there, from an earlier AddCamera or from before ResetFlareManager,
    // which does not unregister it. It carries no manager pointer and goes through
    // ForgetFlareCamera, so it stays usable across a reset.
    if (!camera.HasEvent(&ForgetCameraFadesOnDestroy, nullptr))
        camera.AddEvent(&ForgetCameraFadesOnDestroy, nullptr);
}

void FlareManager::RemoveCamera(int cameraInstanceID)
{
    // Nothing erased means the camera was not registered here, so its event is left alone. This
    // can also run from inside that event, when the camera is being destroyed.
    if (m_Fades.erase(cameraInstanceID) == 0)
        return;
    if (Camera* camera = PPtr<Camera>::FromInstanceID(cameraInstanceID))
        camera->RemoveEvent(&ForgetCameraFadesOnDestroy, nullptr);
}

// The pointer leads into the map and holds until that camera is removed or the manager is reset;
// adding other cameras does not move it.
const std::vector<float>* FlareManager::GetFades(int cameraInstanceID) const
{
    auto found = m_Fades.find(cameraInstanceID);
    return found == m_Fades.end() ? nullptr : &found->second;
}

void FlareManager::Update()
{
    const Camera* camera = IsRenderManager() ? GetRenderManager().GetCurrentCamera() : nullptr;
    if (!camera)
        return;
    auto found = m_Fades.find(camera->GetInstanceID());
    if (found == m_Fades.end() || m_Flares.empty())
        return;
    std::vector<float>& fades = found->second;
    const TimeManager* time = GetTimeManagerPtr();
    // Outside play mode a whole second passes per update, so at the default fadeSpeed of 3 a fade
    // jumps straight to 0 or 1.
    const float dt = IsPlayModeActive() && time ? time->GetDeltaTime() : 1.0f;
    const Vector3f cameraPosition = camera->GetCameraToWorldMatrix().GetPosition();
    for (size_t i = 0; i < m_Flares.size(); ++i)
    {
        // With ignoreLayers 6, an owner on layer 1 has layerMask 2, and 2 & ~6 is 0: the slot is
        // skipped and its fade stays as it was, 0 for a fresh slot. An owner on layer 0 gives 1
        // and is tested.
        const FlareEntry& entry = m_Flares[i];
        // An owner on one of its own ignore layers is never tested.
        if (!entry.used || (entry.layerMask & ~entry.ignoreLayers) == 0)
            continue;
        const float step = entry.fadeSpeed * dt;
        const float target = TargetVisibility(*camera, cameraPosition, entry);
        fades[i] = MoveFlareFade(fades[i], target, step);
    }
}

void FlareManager::RenderFlares()
{
    Norvo::Material* material = GetFlareMaterial();
    Camera* camera = IsRenderManager() ? GetRenderManager().GetCurrentCamera() : nullptr;
    if (!material || !material->GetShader() || !camera || !IsGfxDevice())
        return;
    const float nearClip = camera->GetNear();
    // Must come before the fades are read, so that this draw uses the values for the current view.
    // Each call advances them by one step.
    Update();
    const std::vector<float>* fades = GetFades(camera->GetInstanceID());
    if (!fades)
        return;
    GfxDevice& device = GetGfxDevice();
    DeviceMatrixScope saved(device);
    const Matrix4x4f identity;
    // DrawFlare writes vertices already in camera space, so the view transform must not be applied
    // a second time.
    device.SetViewMatrix(identity.m_Data);
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    const Texture* lastTexture = nullptr;
    const VertexChannelBindings* channels = nullptr;
    for (size_t i = 0; i < m_Flares.size(); ++i)
    {
        const FlareEntry& entry = m_Flares[i];
        const float fade = (*fades)[i];
        if (!entry.used || fade <= 0)
            continue;
        // Looked up by id on each draw, so a flare asset that is gone is skipped and no stale
        // pointer is kept.
        Flare* flare = PPtr<Flare>::FromInstanceID(entry.flare);
        if (!flare)
            continue;
        // An infinite flare sits at twice the near distance, opposite its axis.
        const Vector3f p = entry.infinite ? -worldToCamera.MultiplyVector3(entry.position * (2 * nearClip))
                                          : worldToCamera.MultiplyPoint3(entry.position);
        Texture* texture = flare->GetTexture();
        if (!texture)
            continue;
        // The texture is set before the pass, and both are redone only when it changes between
        // drawn slots: textures A, A, B need two set-ups. If the set-up yields no channels, flares
        // are skipped until the next change.
        if (texture != lastTexture)
        {
            static const int32_t flareTextureID = GetPropertyID("_FlareTexture");
            GetGlobalProperties().SetTexture(flareTextureID, texture);
            channels = SetHiddenMaterialPass(*material, 0);
            lastTexture = texture;
        }
        if (channels)
            DrawFlare(*flare, p, entry.brightness * fade, entry, *channels);
    }
}

void FlareManager::DrawFlare(Flare& flare, const Vector3f& p, float intensity, const FlareEntry& entry,
                             const VertexChannelBindings& channels)
{
    float hx, hy;
    flare.GetHalfTexel(hx, hy);
    const float planar = p.x * p.x + p.y * p.y;
    float dx = 1, dy = 0;
    // Close to the view axis the direction is undefined and the length nearly 0, so (1, 0) is
    // kept.
    if (planar > 1e-5f)
    {
        const float length = std::sqrt(planar);
        dx = p.x / length;
        dy = p.y / length;
    }
    // Fog lowers the intensity itself, so it can shrink zooming elements as well as dim fading
    // ones.
    if (flare.GetUseFog())
        if (const RenderSettings* settings = GetRenderSettingsPtr())
            intensity *= 1 - settings->CalcFogFactor(p.z);

    const std::vector<FlareElement>& elements = flare.GetElements();
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    const uint32_t channelMask =
        (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    void* memory = nullptr;
    uint16_t* indices = nullptr;
    const uint32_t vertexCount = uint32_t(elements.size()) * 4;
    // One chunk holds the whole chain, four vertices per element. Quads need no indices of their
    // own, hence the index count of 0.
    if (vertexCount == 0 || !vbo.AcquireChunk(channelMask, vertexCount, 0, kDrawQuads, &memory, &indices))
        return;
    FlareVertex* out = static_cast<FlareVertex*>(memory);
    for (const FlareElement& element : elements)
    {
        const FlareImageRect rect = GetFlareImageRect(flare.GetTextureLayout(), element.m_ImageIndex, hx, hy);
        // At constant depth, scaling x and y moves the element along the line through the screen
        // centre: with p.x = 4, position 0.5 gives 2, 1 gives 0 and 1.5 gives -2.
        const float t = element.m_Position;
        const float cx = p.x * (1 - t), cy = p.y * (1 - t);
        // p.z is negative in front of the camera; the corner order below accounts for it.
        const float h = element.m_Size * p.z * 0.01f * (element.m_Zoom ? intensity : 1.0f);
        float a = h, b = h;
        // Puts the corners on the line to the screen centre and across it, turning the quad with
        // the flare's direction. The factor 1.4 is close to the square root of 2, the half
        // diagonal of the plain square, so the size barely changes; at 45 degrees a and b are
        // about 0.99 h.
        if (element.m_Rotate)
        {
            a = dy * 1.4f * h;
            b = dx * 1.4f * h;
        }
        ColorRGBAf color = element.m_Color;
        // m_Fade matters only together with the light colour; an element with its own colour is
        // always scaled by intensity. Alpha is scaled too, and values above 1 are cut when turned
        // into bytes.
        if (element.m_UseLightColor)
        {
            color = Modulate(color, entry.color);
            if (element.m_Fade)
                color = ScaleColor(color, intensity);
        }
        else
            color = ScaleColor(color, intensity);
        const ColorRGBA32 c = ClampedColorBytes(color);
        // Size 50 at p.z = -10 without zoom gives h = -5, so this corner lands at (cx + 5, cy +
        // 5), the upper right, and takes uMax. The v values are flipped because the rectangle
        // counts v from the image's top.
        out[0] = {Vector3f(cx - b, cy - a, p.z), c, rect.uMax, 1 - rect.vMin};
        out[1] = {Vector3f(cx + a, cy - b, p.z), c, rect.uMin, 1 - rect.vMin};
        out[2] = {Vector3f(cx + b, cy + a, p.z), c, rect.uMin, 1 - rect.vMax};
        out[3] = {Vector3f(cx - a, cy + b, p.z), c, rect.uMax, 1 - rect.vMax};
        out += 4;
    }
    vbo.CommitChunk(vertexCount, 0);
    vbo.DrawLastChunk(channels);
}

FlareManager& GetFlareManager()
{
    GetFlareMaterial();
    if (!s_FlareManager)
        s_FlareManager.reset(new FlareManager());
    return *s_FlareManager;
}

Norvo::Material* GetFlareMaterial()
{
    return s_FlareMaterial.Get();
}

void DeleteFlareIfAny(int handle)
{
    if (s_FlareManager)
        s_FlareManager->DeleteFlare(handle);
}

void ForgetFlareCamera(int cameraInstanceID)
{
    if (s_FlareManager)
        s_FlareManager->RemoveCamera(cameraInstanceID);
}

void ResetFlareManager()
{
    // Handles and camera registrations end here. The next manager numbers its slots from 0 again,
    // so owners have to call AddFlare, and cameras AddCamera, anew.
    s_FlareManager.reset();
    s_FlareMaterial.Reset();
}
