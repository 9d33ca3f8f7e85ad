/*
 * Chooses the skybox material for a camera and draws it on a cube centred on that camera. The
 * camera's own component is asked first, the scene's render settings second. Drawing sets the
 * world and projection matrices, then branches on the pass count of the active subshader. Both
 * branches read the same vertex table, so its face order and corner order matter to both.
 */
#include "Runtime/CameraRendering/Lighting/Skybox.h"

#include <cstring>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/SubShader.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Skybox)

namespace
{
// Five packed floats, 20 bytes, copied raw into the dynamic vertex buffer: the position must stay
// ahead of u and v to match the two channels RenderSkybox requests.
struct SkyVertex
{
    float x, y, z, u, v;
};

// Six faces of four vertices: +z, -z, +x, -x, +y, -y.
const SkyVertex kCube[24] = {
    {-1, 1, 1, 0, 1},   {1, 1, 1, 1, 1},   {1, -1, 1, 1, 0},  {-1, -1, 1, 0, 0},  {1, 1, -1, 0, 1},  {-1, 1, -1, 1, 1},
    {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}, {1, 1, 1, 0, 1},   {1, 1, -1, 1, 1},   {1, -1, -1, 1, 0}, {1, -1, 1, 0, 0},
    {-1, 1, -1, 0, 1},  {-1, 1, 1, 1, 1},  {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}, {-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1},
    {1, 1, 1, 1, 0},    {-1, 1, 1, 0, 0},  {-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1},   {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0},
};

// Returns 0 and leaves *subShader untouched when there is no shader, no runtime shader or no valid
// active subshader; with 0 passes RenderSkybox draws nothing.
int ActivePassCount(const Norvo::Material& material, int* subShader)
{
    Shader* shader = material.GetShader();
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    if (!runtime || runtime->activeSubShader < 0 || size_t(runtime->activeSubShader) >= runtime->subShaders.size())
        return 0;
    *subShader = runtime->activeSubShader;
    return int(runtime->subShaders[size_t(*subShader)]->passes.size());
}
} // namespace

template <class TransferFunction> void Skybox::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox", kSimpleEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(Skybox)

void Skybox::SetMaterial(Norvo::Material* material)
{
    m_CustomSkybox = material;
}

Norvo::Material* Skybox::GetMaterial() const
{
    return m_CustomSkybox;
}

Norvo::Material* GetCameraSkyboxMaterial(const Camera& camera)
{
    // A missing or disabled component, or one whose material is null, falls through to the scene's
    // material; it does not turn the skybox off.
    if (const Norvo::GameObject* gameObject = camera.GetGameObject())
        if (const Skybox* skybox = gameObject->QueryComponent<Skybox>())
            if (skybox->GetEnabled())
                if (Norvo::Material* material = skybox->GetMaterial())
                    return material;
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings ? settings->GetSkyboxMaterial() : nullptr;
}

Matrix4x4f SkyboxProjection(const Camera& camera)
{
    const float nearPlane = 0.01f * camera.GetNear();
    Matrix4x4f projection;
    if (!camera.GetOrthographic())
        projection = camera.GetCullingProjection(nearPlane);
    // For a perspective camera and a point at distance d in front of it, these terms give clip z =
    // 0.999999 d - 1.999999 n and w = d, where n is nearPlane. Depth is -1 at d = n and approaches
    // 0.999999 with distance, so it stays short of 1 however large the cube is. With n = 0.003 and
    // d = 10000 it is about 0.9999984.
    projection[10] = -0.999999f;
    projection[11] = -1.0f;
    projection[14] = -1.999999f * nearPlane;
    return projection;
}

void RenderSkybox(Norvo::Material* material, const Camera& camera)
{
    if (!material || !IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    DeviceMatrixScope saved(device);
    const Matrix4x4f projection = SkyboxProjection(camera);
    Matrix4x4f world;
    // Centring the cube on the camera cancels camera movement, so only rotation changes what is
    // seen. The view matrix is not set here; the one already on the device applies.
    world.SetTranslate(camera.GetCameraToWorldMatrix().GetPosition());
    const float size = 10 * camera.GetFar();
    world.Scale(Vector3f(size, size, size));
    device.SetWorldMatrix(world.m_Data);
    device.SetProjectionMatrix(projection.m_Data);

    int subShader = 0;
    const int passes = ActivePassCount(*material, &subShader);
    if (passes == 6)
    {
        DynamicVBO& vbo = device.GetDynamicVBO();
        const uint32_t channels = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
        for (int face = 0; face < 6; ++face)
        {
            void* vertices = nullptr;
            uint16_t* indices = nullptr;
            if (!vbo.AcquireChunk(channels, 4, 0, kDrawQuads, &vertices, &indices))
                continue;
            // The faces lie four vertices apart in the table: face 2 copies vertices 8 to 11, the
            // +x face.
            std::memcpy(vertices, kCube + face * 4, sizeof(SkyVertex) * 4);
            vbo.CommitChunk(4, 0);
            // Without bindings the committed chunk is simply not drawn, and the loop goes on to
            // the next face.
            if (const VertexChannelBindings* bindings = material->SetPass(face, subShader))
                vbo.DrawLastChunk(*bindings);
        }
        return;
    }
    for (int pass = 0; pass < passes; ++pass)
    {
        if (!material->SetPass(pass, subShader))
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        for (const SkyVertex& v : kCube)
        {
            // The corner position doubles as the lookup direction, so the table's u and v go
            // unused in this branch.
            device.ImmediateTexCoordAll(v.x, v.y, v.z);
            device.ImmediateVertex(v.x, v.y, v.z);
        }
        device.ImmediateEnd();
    }
}
