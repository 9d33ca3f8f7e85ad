/*
 * Projects a material onto the renderers inside a frustum by drawing their geometry again with
 * that material's passes. AddToManager registers a callback under a queue key; when it fires,
 * RenderRenderable builds the matrices from the transform and clip settings, then culls and draws
 * the current camera's visible renderers. The key is read only at registration, so a changed
 * material queue needs another AddToManager call. CheckConsistency keeps the clip range and the
 * sizes off zero, because the matrices divide by them.
 */
#include "Runtime/CameraRendering/Projector/Projector.h"

#include <cmath>

#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Math/Plane.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/SubShader.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Projector)

namespace
{
const float kMinClipDistance = 0.01f;
const float kMinSize = 1e-8f;
const int kOpaqueDefaultQueue = 2000;

void DrawProjector(void* projector, int)
{
    static_cast<Projector*>(projector)->RenderRenderable();
}

// Keeps the sign: -1e-9 becomes -1e-8, while 0 becomes +1e-8. NaN fails the comparison too and
// comes out as 1e-8.
float AwayFromZero(float value)
{
    if (std::fabs(value) >= kMinSize)
        return value;
    return value < 0 ? -kMinSize : kMinSize;
}

Matrix4x4f ScaleMatrix(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, z));
    return m;
}

Matrix4x4f TranslateMatrix(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}

Matrix4x4f operator*(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

// The identity with its first row (0, 0, 1, 0): x receives the local depth.
Matrix4x4f DepthToX()
{
    Matrix4x4f z;
    z.Get(0, 0) = 0;
    z.Get(0, 2) = 1;
    return z;
}

// With no active subshader the answer is 0 and subShader is left as it was, so callers initialise
// it.
int ProjectorPassCount(Shader* shader, int* subShader)
{
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    ShaderKit::SubShader* active = runtime ? runtime->GetActiveSubShader() : nullptr;
    if (!active)
        return 0;
    *subShader = runtime->activeSubShader;
    return int(active->passes.size());
}

// A missing material or shader counts as not ignoring, so that slot still receives the projection.
bool IgnoresProjectors(int materialID)
{
    const Norvo::Material* material = PPtr<Norvo::Material>::FromInstanceID(materialID);
    const Shader* shader = material ? material->GetShader() : nullptr;
    const ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    return runtime && runtime->ignoreProjector;
}
} // namespace

Projector::~Projector()
{
    // The manager may already be gone at shutdown; while it lives, a callback left in it would
    // point to a destroyed object.
    if (IsRenderManager())
        GetRenderManager().RemoveRenderCallbacks(this);
}

void Projector::InitializeClass()
{
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_OrthoGraphicSize", "m_OrthographicSize");
}

template <class TransferFunction> void Projector::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER_WITH_FLAGS(m_NearClipPlane, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_FarClipPlane, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_FieldOfView, kSimpleEditorMask);
    TRANSFER(m_AspectRatio);
    TRANSFER(m_Orthographic);
    transfer.Align();
    TRANSFER(m_OrthographicSize);
    TRANSFER_WITH_FLAGS(m_Material, kSimpleEditorMask);
    LayerMaskField ignoreLayers{m_IgnoreLayers};
    transfer.Transfer(ignoreLayers, "m_IgnoreLayers");
}

NORVO_IMPLEMENT_TRANSFER(Projector)

void Projector::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_NearClipPlane = 0.1f;
    m_FarClipPlane = 100;
    m_FieldOfView = 60;
    m_AspectRatio = 1;
    m_Orthographic = false;
    m_OrthographicSize = 10;
    m_IgnoreLayers = 0;
}

void Projector::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_Orthographic)
    {
        // Orthographic planes may be negative or reversed; only their gap is enforced, on the side
        // where far already lies. Near 5 with far 4.995 gives far 4.99, and equal planes put far
        // above near.
        if (std::fabs(m_FarClipPlane - m_NearClipPlane) < kMinClipDistance)
            m_FarClipPlane = m_FarClipPlane < m_NearClipPlane ? m_NearClipPlane - kMinClipDistance
                                                              : m_NearClipPlane + kMinClipDistance;
    }
    else
    {
        // Near is settled first because far is measured from it: 0 and 0 become 0.01 and 0.02.
        if (m_NearClipPlane < kMinClipDistance)
            m_NearClipPlane = kMinClipDistance;
        if (m_FarClipPlane < m_NearClipPlane + kMinClipDistance)
            m_FarClipPlane = m_NearClipPlane + kMinClipDistance;
    }
    m_FieldOfView = AwayFromZero(m_FieldOfView);
    m_AspectRatio = AwayFromZero(m_AspectRatio);
    m_OrthographicSize = AwayFromZero(m_OrthographicSize);
}

int Projector::GetQueueKey() const
{
    const Norvo::Material* material = m_Material;
    // No material and queue 2000 share the default key; other queues serve as their own key.
    const int queue = material ? material->GetRenderQueue() : kOpaqueDefaultQueue;
    return queue == kOpaqueDefaultQueue ? kDefaultQueueKey : queue;
}

void Projector::AddToManager()
{
    RenderManager& manager = GetRenderManager();
    // Removing first means a repeated call moves the registration to the current queue key instead
    // of adding a second one.
    manager.RemoveRenderCallbacks(this);
    RenderCallback callback;
    callback.object = this;
    callback.function = &DrawProjector;
    manager.AddRenderCallback(callback, GetQueueKey());
}

void Projector::RemoveFromManager()
{
    if (IsRenderManager())
        GetRenderManager().RemoveRenderCallbacks(this);
}

Matrix4x4f Projector::GetProjectionMatrix() const
{
    Matrix4x4f p;
    if (!m_Orthographic)
    {
        p.SetPerspective(m_FieldOfView, m_AspectRatio, m_NearClipPlane, m_FarClipPlane);
        return p;
    }
    // The size is half the height. Depth runs from -1 at z = -near to 1 at z = -far: near 1 and
    // far 3 give the terms -1 and -2, so z = -1 maps to -1 and z = -3 to 1.
    const float s = m_OrthographicSize, range = m_FarClipPlane - m_NearClipPlane;
    p.Get(0, 0) = 1 / (s * m_AspectRatio);
    p.Get(1, 1) = 1 / s;
    p.Get(2, 2) = -2 / range;
    p.Get(2, 3) = -(m_FarClipPlane + m_NearClipPlane) / range;
    return p;
}

void Projector::SetupMatrices(Norvo::Material& material, ProjectorMatrices& out) const
{
    const Norvo::GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    // Without a transform the projector sits at the world origin facing +z. Leaving scale out
    // keeps the clip distances in world units.
    const Matrix4x4f w = transform ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f();
    const Matrix4x4f p = GetProjectionMatrix();
    const Matrix4x4f flipZ = ScaleMatrix(1, 1, -1);
    // Read from the right: world to local, halve x and y, flip z because the projection looks down
    // -z, project, then shift by half. The shift is multiplied by w, so after the divide the
    // frustum spans 0 to 1; orthographic size 10 with aspect 1 takes local x = 10 to 0.5 + 0.5 =
    // 1.
    out.texture = TranslateMatrix(0.5f, 0.5f, 0) * p * flipZ * ScaleMatrix(0.5f, 0.5f, 1) * w;
    out.distance = DepthToX() * ScaleMatrix(1 / m_FarClipPlane, 1 / m_FarClipPlane, 1 / m_FarClipPlane) * w;
    const float range = 1 / (m_FarClipPlane - m_NearClipPlane);
    // Here x becomes (depth - near) / (far - near), 0 at near and 1 at far, whereas the distance
    // matrix divides depth by far alone. With near 0.1 and far 100, depth 50.05 gives 0.5.
    out.clip = DepthToX() * ScaleMatrix(range, range, range) *
               TranslateMatrix(-m_NearClipPlane, -m_NearClipPlane, -m_NearClipPlane) * w;
    out.viewProjection = p * flipZ * w;
    out.material = &material;
    out.shader = material.GetShader();
    int subShader = 0;
    out.passCount = ProjectorPassCount(out.shader, &subShader);
}

void Projector::RenderRenderable()
{
    Norvo::Material* material = m_Material;
    Camera* camera = IsRenderManager() ? GetRenderManager().GetCurrentCamera() : nullptr;
    CullResults* results = camera ? camera->GetRenderLoop().cullResults : nullptr;
    if (!material || !camera || !results || camera->GetRenderLoop().hasReplacementShader || !IsGfxDevice())
        return;
    const Norvo::GameObject* gameObject = GetGameObject();
    if (!gameObject || !(camera->GetCullingMask() & (1u << gameObject->GetLayer())))
        return;
    GfxDevice& device = GetGfxDevice();
    DeviceMatrixScope saved(device);
    ProjectorMatrices matrices;
    SetupMatrices(*material, matrices);
    float planeData[6][4];
    // Taken from a matrix that starts in world space, the planes can be tested against world
    // bounds directly.
    ExtractProjectionPlanes(matrices.viewProjection, planeData);
    Plane planes[6];
    for (int i = 0; i < 6; ++i)
    {
        planes[i].normal = Vector3f(planeData[i][0], planeData[i][1], planeData[i][2]);
        planes[i].d = planeData[i][3];
    }
    int subShader = 0;
    const int passCount = ProjectorPassCount(matrices.shader, &subShader);
    for (VisibleRenderer& visible : results->renderers)
    {
        BaseRenderer* renderer = visible.renderer;
        if (!renderer || !IntersectAABBFrustum(visible.transformInfo.worldAABB, planes))
            continue;
        if (m_IgnoreLayers & (1u << renderer->GetLayer()))
            continue;
        const Matrix4x4f& world = visible.transformInfo.worldMatrix;
        // Multiplying by the renderer's world matrix lets these take object-space positions, so
        // they are set again for each renderer.
        SetBuiltinMatrix(device, "_Projector", matrices.texture * world);
        SetBuiltinMatrix(device, "_ProjectorDistance", matrices.distance * world);
        SetBuiltinMatrix(device, "_ProjectorClip", matrices.clip * world);
        for (int pass = 0; pass < passCount; ++pass)
        {
            const VertexChannelBindings* channels = material->SetPassWithShader(pass, matrices.shader, subShader);
            if (!channels)
                continue;
            device.SetWorldMatrixAndType(world.m_Data, visible.transformInfo.transformType);
            // The projector's material draws the subsets; the slot's own material is consulted
            // only for its ignore flag.
            for (int slot = 0; slot < renderer->GetMaterialCount(); ++slot)
                if (!IgnoresProjectors(renderer->GetMaterialInstanceID(slot)))
                    renderer->Render(renderer->GetSubsetIndex(slot), *channels);
        }
    }
}
