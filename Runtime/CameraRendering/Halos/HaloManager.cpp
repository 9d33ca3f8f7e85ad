/*
 * Keeps the list of halos and draws them as one triangle strip for the current camera.
 * GetHaloManager creates the manager on first use and registers its Render as a render manager
 * callback. Render has BuildHaloVertices turn the list into camera-space fans, written straight
 * into a dynamic vertex chunk, and draws that chunk with the hidden halo material. The manager,
 * the material and the record of the render manager last registered with are file-wide state,
 * which ResetHaloManager drops together.
 */
#include "Runtime/CameraRendering/Halos/HaloManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/HiddenShaderMaterial.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Shading/Material.h"

namespace
{
std::unique_ptr<HaloManager> s_HaloManager;
HiddenShaderMaterial s_HaloMaterial("Hidden/Internal-Halo", "Internal-Halo.shader");
// Only compared by address, never dereferenced, so it may outlast the render manager it names.
const RenderManager* s_HaloRegisteredWith = nullptr;

void RenderHalos(void* manager, int)
{
    static_cast<HaloManager*>(manager)->Render();
}

// Between one and two radii in front: k runs from 0 at -s to 255 at -2s.
ColorRGBA32 FadedColor(const ColorRGBA32& color, float z, float s)
{
    if (z <= -2 * s)
        return color;
    // Needs z at or below -s, or k turns negative. With s = 2 and z = -3, k is 128 and a channel
    // of 200 becomes 200 * 129 >> 8 = 100. A size of 0 never reaches the division, as z is then at
    // most 0 and the branch above returns.
    const int k = int(std::floor(-255.0f * (z / s + 1) + 0.5f));
    auto fade = [k](uint8_t c) { return uint8_t((int(c) * (k + 1)) >> 8); };
    return ColorRGBA32(fade(color.r), fade(color.g), fade(color.b), fade(color.a));
}
} // namespace

int HaloManager::AddHalo()
{
    HaloEntry entry;
    // Appending last + 1 keeps handles ascending and unique within the list, and 0 free to mean no
    // entry. Deleting the last halo frees its number for the next one, so a holder must forget a
    // handle once it is deleted.
    entry.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(entry);
    return entry.handle;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, const ColorRGBA32& color, float size,
                             uint32_t layerMask)
{
    for (HaloEntry& entry : m_Halos)
    {
        if (entry.handle != handle)
            continue;
        entry.position = position;
        entry.color = color;
        entry.size = size;
        entry.layerMask = layerMask;
        return;
    }
}

void HaloManager::DeleteHalo(int handle)
{
    auto found =
        std::find_if(m_Halos.begin(), m_Halos.end(), [handle](const HaloEntry& e) { return e.handle == handle; });
    if (found != m_Halos.end())
        m_Halos.erase(found);
}

// The output needs room for kVerticesPerHalo vertices for each halo up to kMaxHalos; entries
// beyond that limit are not drawn. Skipped halos leave no gap, and the result counts vertices, not
// halos.
int BuildHaloVertices(const std::vector<HaloEntry>& halos, const Matrix4x4f& worldToCamera, uint32_t cullingMask,
                      HaloVertex* out)
{
    const int n = std::min(int(halos.size()), HaloManager::kMaxHalos);
    int written = 0;
    for (int i = 0; i < n; ++i)
    {
        const HaloEntry& entry = halos[size_t(i)];
        const Vector3f c = worldToCamera.MultiplyPoint3(entry.position);
        const float s = entry.size;
        // The camera looks down negative z, so this drops halos behind it or with their centre
        // less than one radius in front: at size 5, a centre at z = -4 is skipped.
        if (c.z > -s || (entry.layerMask & cullingMask) == 0)
            continue;
        const ColorRGBA32 color = FadedColor(entry.color, c.z, s);
        // The centre is pulled a third of the radius towards the viewer (0.333, as drawn).
        const HaloVertex centre = {Vector3f(c.x, c.y, c.z + 0.333f * s), color, 0.5f, 0.5f};
        // Each row is an x and y offset in radii, then u and v. The ninth point repeats the first
        // to close the fan.
        static const float kRim[9][4] = {{-1, 0, 0, 0.5f}, {-1, -1, 0, 0},  {0, -1, 0.5f, 0},
                                         {1, -1, 1, 0},    {1, 0, 1, 0.5f}, {1, 1, 1, 1},
                                         {0, 1, 0.5f, 1},  {-1, 1, 0, 1},   {-1, 0, 0, 0.5f}};
        HaloVertex* v = out + written;
        // C, C, P0, C, P1, ..., C, P8, C, C: the doubled ends join consecutive halos by degenerate triangles.
        v[0] = centre;
        for (int k = 0; k < 9; ++k)
        {
            v[1 + 2 * k] = centre;
            v[2 + 2 * k] = {Vector3f(c.x + kRim[k][0] * s, c.y + kRim[k][1] * s, c.z), color, kRim[k][2], kRim[k][3]};
        }
        v[19] = centre;
        v[20] = centre;
        written += HaloManager::kVerticesPerHalo;
    }
    return written;
}

void HaloManager::Render()
{
    Camera* camera = IsRenderManager() ? GetRenderManager().GetCurrentCamera() : nullptr;
    if (m_Halos.empty() || !camera || camera->GetRenderLoop().hasReplacementShader || !IsGfxDevice())
        return;
    Norvo::Material* material = GetHaloMaterial();
    if (!material)
        return;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const uint32_t channels =
        (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    const int n = std::min(int(m_Halos.size()), kMaxHalos);
    void* memory = nullptr;
    uint16_t* indices = nullptr;
    // Room is taken for the full count because culling happens during the fill; the commit then
    // passes on just the vertices written.
    if (!vbo.AcquireChunk(channels, uint32_t(n * kVerticesPerHalo), 0, kDrawTriangleStrip, &memory, &indices))
        return;
    const int written = BuildHaloVertices(m_Halos, camera->GetWorldToCameraMatrix(), camera->GetCullingMask(),
                                          static_cast<HaloVertex*>(memory));
    vbo.CommitChunk(uint32_t(written), 0);
    DeviceMatrixScope saved(device);
    const Matrix4x4f identity;
    // The vertices are already in camera space, so the camera's view matrix would transform them a
    // second time.
    device.SetViewMatrix(identity.m_Data);
    if (const VertexChannelBindings* bindings = SetHiddenMaterialPass(*material, 0))
        vbo.DrawLastChunk(*bindings);
}

HaloManager& GetHaloManager()
{
    if (!s_HaloManager)
        s_HaloManager.reset(new HaloManager());
    // The render manager is remade with the graphics classes; the halos follow the current one.
    if (IsRenderManager() && s_HaloRegisteredWith != &GetRenderManager())
    {
        s_HaloRegisteredWith = &GetRenderManager();
        RenderCallback callback;
        callback.object = s_HaloManager.get();
        callback.function = &RenderHalos;
        GetRenderManager().AddRenderCallback(callback, HaloManager::kRenderQueue);
    }
    return *s_HaloManager;
}

void DeleteHaloIfAny(int handle)
{
    if (s_HaloManager && handle != 0)
        s_HaloManager->DeleteHalo(handle);
}

Norvo::Material* GetHaloMaterial()
{
    return s_HaloMaterial.Get();
}

void ResetHaloManager()
{
    // The callback holds a raw pointer to the halo manager, so it must go before the manager is
    // destroyed.
    if (s_HaloManager && IsRenderManager())
        GetRenderManager().RemoveRenderCallbacks(s_HaloManager.get());
    s_HaloManager.reset();
    s_HaloRegisteredWith = nullptr;
    s_HaloMaterial.Reset();
}
