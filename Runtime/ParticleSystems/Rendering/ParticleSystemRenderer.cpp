/*
 * Draws a particle system as view-space quads or hands it to the mesh path, and keeps the bounds
 * the base renderer works with. Single draws and runs from the render loop meet in
 * RenderParticles, which gathers, sorts and colours the particles, then fills a caller's vertex
 * memory or draws chunks of its own. Quads are built from the device's current view matrix, so
 * identity replaces that matrix only once the geometry is written, and the old one is put back
 * after the draw.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/CameraRendering/BatchInstance.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/Rendering/ParticleBatching.h"
#include "Runtime/ParticleSystems/Rendering/ParticleChildSystems.h"
#include "Runtime/ParticleSystems/Rendering/ParticleRenderAttributes.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSorting.h"

NORVO_IMPLEMENT_OBJECT_CLASS(ParticleSystemRenderer)

ParticleSystemRenderer::ParticleSystemRenderer(MemLabel label) : Renderer(label, kRendererParticleSystem)
{
    // Nothing to draw until a particle system is found on the game object (UpdateSceneHandle).
    m_Renderable = 0;
}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

namespace
{
// The cast relies on InitializeClass registering this handler under this class's own ID.
void OnMeshDeleteMessage(Object* receiver, int, MessagePayload& payload)
{
    static_cast<ParticleSystemRenderer*>(receiver)->OnDidDeleteMesh(payload.GetObject<::Mesh>());
}
} // namespace

void ParticleSystemRenderer::InitializeClass()
{
    RegisterMessageHandler(kClassID, Messages::kDidModifyMeshDelete, &OnMeshDeleteMessage, 0);
}

void ParticleSystemRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Comes after the base has loaded, when the mesh references read by Transfer are in place for
    // the cache to be built from.
    RefreshMeshCache();
}

void ParticleSystemRenderer::RefreshMeshCache()
{
    ::Mesh* const meshes[] = {m_Mesh.Get(), m_Mesh1.Get(), m_Mesh2.Get(), m_Mesh3.Get()};
    // The 4 is the length of the array above and must change with it if a mesh slot is added.
    m_MeshCache.Rebuild(meshes, 4);
}

template <class TransferFunction> void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_RenderMode);
    TRANSFER(m_MaxParticleSize);
    TRANSFER(m_CameraVelocityScale);
    TRANSFER(m_VelocityScale);
    TRANSFER(m_LengthScale);
    TRANSFER(m_SortingFudge);
    TRANSFER(m_NormalDirection);
    TRANSFER(m_SortMode);
    TRANSFER(m_Mesh);
    TRANSFER(m_Mesh1);
    TRANSFER(m_Mesh2);
    TRANSFER(m_Mesh3);
}

NORVO_IMPLEMENT_TRANSFER(ParticleSystemRenderer)

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_RenderMode = kRenderModeBillboard;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0;
    m_VelocityScale = 0;
    m_LengthScale = 2;
    m_SortingFudge = 0;
    m_NormalDirection = 1;
    m_SortMode = kSortModeNone;
    m_Mesh = m_Mesh1 = m_Mesh2 = m_Mesh3 = PPtr<::Mesh>();
    m_LocalBounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a negated test so that NaN also becomes 0, which a plain m_MaxParticleSize <= 0
    // would let through.
    if (!(m_MaxParticleSize > 0))
        m_MaxParticleSize = 0;
    if (m_NormalDirection < 0)
        m_NormalDirection = 0;
    else if (m_NormalDirection > 1)
        m_NormalDirection = 1;
}

// Looked up again on each call rather than stored, so no pointer here can outlive the particle
// system. Callers must handle null, which is also the answer without a game object.
ParticleSystem* ParticleSystemRenderer::FindParticleSystem() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? gameObject->QueryComponent<ParticleSystem>() : nullptr;
}

void ParticleSystemRenderer::UpdateSceneHandle()
{
    if (FindParticleSystem())
    {
        // The flag is settled before the base call below, so the base runs with the current answer
        // rather than the one from the previous update.
        m_Renderable = 1;
        BoundsChanged();
    }
    else
        m_Renderable = 0;
    Super::UpdateSceneHandle();
}

void ParticleSystemRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    if (ParticleSystem* system = FindParticleSystem())
        system->OnBecameVisible();
}

void ParticleSystemRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    if (ParticleSystem* system = FindParticleSystem())
        system->OnBecameInvisible();
}

void ParticleSystemRenderer::SetLocalAABB(const AABB& box)
{
    // Stored before BoundsChanged, because UpdateLocalAABB takes its copy from this field.
    m_LocalBounds = box;
    BoundsChanged();
    UpdateManagerState(true);
}

// Walks the transform tree depth first, widening one box. The root call overwrites box, so its old
// content does not matter; the recursive calls only extend it.
void ParticleSystemRenderer::MergeChildBounds(ParticleSystem& system, AABB& box, bool isRoot) const
{
    Norvo::GameObject* gameObject = system.GetGameObject();
    // A child with its own renderer ends the walk at that point: neither its box nor those of the
    // systems below it are added here. The root is exempt, since it normally sits beside this very
    // renderer.
    if (!gameObject || (!isRoot && gameObject->QueryComponent<ParticleSystemRenderer>()))
        return;
    const ParticleRunState& state = system.GetState();
    // AABB is built from a centre and half extents, while the run state keeps corners: corners 2
    // and 6 on an axis give centre 4 and extent 2.
    AABB own((state.boundsMin + state.boundsMax) * 0.5f, (state.boundsMax - state.boundsMin) * 0.5f);
    // Particles that do not move with the transform have world-space bounds, which must be brought
    // into this renderer's frame before they can be joined with the box. Only position and
    // rotation are undone, matching GetWorldAABBNoScale, which applies the same two.
    if (!system.GetSettings().moveWithTransform)
    {
        if (Transform* frame = GetEffectiveTransform())
        {
            AABB local;
            InverseTransformAABB(own, frame->GetPosition(), frame->GetRotation(), local);
            own = local;
        }
    }
    if (isRoot)
        box = own;
    else
    {
        // The union is taken on corners and turned back into centre and extents. Joining [-1, 1]
        // with [2, 4] gives low -1 and high 4, so centre 1.5 and extent 2.5.
        const Vector3f low = Min(box.GetMin(), own.GetMin()), high = Max(box.GetMax(), own.GetMax());
        box = AABB((low + high) * 0.5f, (high - low) * 0.5f);
    }
    Transform* transform = gameObject->QueryComponent<Transform>();
    if (!transform)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        Norvo::GameObject* childObject = child ? child->GetGameObject() : nullptr;
        // Only direct children that carry a particle system are entered, so a plain object in
        // between hides the systems below it.
        if (ParticleSystem* childSystem = childObject ? childObject->QueryComponent<ParticleSystem>() : nullptr)
            MergeChildBounds(*childSystem, box, false);
    }
}

void ParticleSystemRenderer::UpdateLocalAABB()
{
    // Replaces any box computed from geometry: the base sees exactly what SetLocalAABB last
    // stored.
    m_TransformInfo.localAABB = m_LocalBounds;
}

AABB ParticleSystemRenderer::GetWorldAABBNoScale() const
{
    Transform* transform = GetEffectiveTransform();
    if (!transform)
        return m_LocalBounds;
    AABB result;
    TransformAABB(m_LocalBounds, transform->GetPosition(), transform->GetRotation(), result);
    return result;
}

ParticleRendererSettings ParticleSystemRenderer::GetRendererSettings() const
{
    ParticleRendererSettings settings;
    settings.renderMode = m_RenderMode;
    settings.maxParticleSize = m_MaxParticleSize;
    settings.normalDirection = m_NormalDirection;
    settings.cameraVelocityScale = m_CameraVelocityScale;
    settings.velocityScale = m_VelocityScale;
    settings.lengthScale = m_LengthScale;
    return settings;
}

ParticleCameraInfo ParticleSystemRenderer::CameraInfo(const Camera* camera)
{
    ParticleCameraInfo info;
    if (!camera)
        return info;
    info.orthographic = camera->GetOrthographic();
    info.farViewportWidth = camera->CalculateFarPlaneWorldSpaceLength();
    info.farClip = camera->GetFar();
    info.velocity = camera->GetVelocity();
    return info;
}

void ParticleSystemRenderer::Render(int, const VertexChannelBindings& channels)
{
    // Has to come before the particle buffers are touched, since drawing reads them and may sort
    // them in place.
    ParticleSystem::SyncJobs();
    ParticleSystem* system = FindParticleSystem();
    if (!system)
        return;
    RenderParticles(*system, CameraInfo(GetRenderManager().GetCurrentCamera()), channels, nullptr);
}

void ParticleSystemRenderer::RenderParticles(ParticleSystem& system, const ParticleCameraInfo& camera,
                                             const VertexChannelBindings& channels, ParticleQuadVertex* batchTarget)
{
    const bool meshMode = m_RenderMode == kRenderModeMesh;
    // An unknown mode draws nothing. Mesh mode is tested apart from the quad modes because it
    // takes another path below.
    if (!meshMode && (m_RenderMode < kRenderModeBillboard || m_RenderMode > kRenderModeVertical))
        return;
    // A batch target has room for four quad vertices per particle, which mesh particles cannot
    // use.
    if (meshMode && batchTarget)
        return;
    // Counts the renderer-less children too. DrawQuadRun sizes its shared chunk with the same
    // function, so the number of vertices written here must stay four times this total.
    const size_t total = CountChildParticles(system);
    if (total == 0)
        return;
    if (meshMode)
        EnableRotationAxesInChildren(system);
    GfxDevice& device = GetGfxDevice();
    // Copied by value before any drawing, as the chunk loop changes the device's view matrix.
    const Matrix4x4f view(device.GetViewMatrix());
    // Without a sheet the whole texture counts as a single tile.
    int tilesX = 1, tilesY = 1;
    const bool hasSheet = system.GetUVModule().enabled;
    if (hasSheet)
        system.GetUVModule().GetNumTiles(tilesX, tilesY);

    // Renderer-less children draw along from one world-space copy; otherwise the system's own
    // buffer is drawn (and sorted) in place, in its own space.
    ParticleBuffer merged;
    ParticleBuffer* particles = &system.GetParticles();
    ParticleRenderData data;
    Matrix4x4f particleSpace;
    // A total above the system's own count means that children contribute. With 30 own particles
    // and 12 in a child, 42 > 30 selects the merged copy.
    if (total > particles->Count())
    {
        MergeChildParticles(system, total, merged, data, meshMode, hasSheet);
        particles = &merged;
        // The copy is in world space, so the view matrix alone gives depth. MergeChildParticles is
        // handed data along with the copy, so data is passed on here to be reordered with the
        // particles.
        if (m_SortMode != kSortModeNone)
            SortParticles(merged, m_SortMode, view, &data);
    }
    else
    {
        Transform* transform = system.GetGameObject() ? system.GetGameObject()->QueryComponent<Transform>() : nullptr;
        // Otherwise particleSpace stays identity, because the stored positions are already in
        // world space.
        if (system.GetSettings().moveWithTransform && transform)
            particleSpace = transform->GetLocalToWorldMatrixNoScale();
        if (m_SortMode != kSortModeNone)
        {
            Matrix4x4f sortMatrix;
            // Takes particle space straight to view space, so the sort can read depth from one row
            // without transforming each position twice.
            MultiplyMatrices4x4(&view, &particleSpace, &sortMatrix);
            // No render data is passed because none exists yet; it is computed below from the
            // sorted buffer and so matches the new order. Computing it first would pair colours
            // and sizes with the wrong particles.
            SortParticles(*particles, m_SortMode, sortMatrix, nullptr);
        }
        ComputeRenderAttributes(system, *particles, 0, total, data);
    }

    if (meshMode)
    {
        DrawMeshParticles(device, *particles, data, particleSpace, channels);
        return;
    }
    ParticleRenderConstants constants;
    // Takes the view matrix read at the top, so the identity matrix set later for drawing does not
    // affect the geometry.
    ComputeParticleRenderConstants(GetRendererSettings(), view, particleSpace, camera, tilesX, tilesY, hasSheet,
                                   constants);
    ParticleRenderArrays arrays;
    arrays.colors = data.colors.data();
    arrays.sizes = data.sizes.data();
    arrays.sheetIndices = hasSheet ? data.sheetIndices.data() : nullptr;

    if (batchTarget)
    {
        // The caller owns the chunk: it commits it, sets the material properties and draws, so
        // this path only writes vertices.
        GenerateParticleGeometry(constants, *particles, arrays, 0, total, batchTarget);
        return;
    }
    DrawQuadsInChunks(device, constants, *particles, arrays, channels, m_CustomProperties);
}

void ParticleSystemRenderer::RenderMultiple(const BatchInstance* instances, int count,
                                            const VertexChannelBindings& channels)
{
    std::vector<ParticleSystemRenderer*> renderers;
    // A negative count is treated as 0 here; the cast would otherwise turn it into a huge
    // reservation.
    renderers.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        renderers.push_back(static_cast<ParticleSystemRenderer*>(instances[i].renderer));
    DrawRendererRun(renderers.data(), count, channels);
}

// Splits the run into stretches of quad renderers and single mesh renderers. For modes quad, quad,
// mesh, quad it makes one DrawQuadRun of two, one mesh draw, then a DrawQuadRun of one.
void ParticleSystemRenderer::DrawRendererRun(ParticleSystemRenderer* const* renderers, int count,
                                             const VertexChannelBindings& channels)
{
    ParticleSystem::SyncJobs();
    const ParticleCameraInfo camera = CameraInfo(GetRenderManager().GetCurrentCamera());
    // Mesh particles take indexed chunks of their own, so a mesh-mode renderer ends the quads
    // gathered before it and draws alone, in run order.
    for (int first = 0; first < count;)
    {
        if (renderers[first]->m_RenderMode == kRenderModeMesh)
        {
            if (ParticleSystem* system = renderers[first]->FindParticleSystem())
                renderers[first]->RenderParticles(*system, camera, channels, nullptr);
            ++first;
            continue;
        }
        int end = first;
        // The renderer at first is known not to be in mesh mode, so end advances at least once and
        // the outer loop always progresses.
        while (end < count && renderers[end]->m_RenderMode != kRenderModeMesh)
            ++end;
        DrawQuadRun(renderers + first, end - first, camera, channels);
        first = end;
    }
}

// Counts the particles of each renderer first, lets PlanParticleBatches group them, then writes
// each group into one chunk and draws it once.
void ParticleSystemRenderer::DrawQuadRun(ParticleSystemRenderer* const* renderers, int count,
                                         const ParticleCameraInfo& camera, const VertexChannelBindings& channels)
{
    std::vector<ParticleSystem*> systems(size_t(std::max(count, 0)));
    std::vector<size_t> counts(systems.size());
    for (int i = 0; i < count; ++i)
    {
        systems[size_t(i)] = renderers[i]->FindParticleSystem();
        const bool quads =
            renderers[i]->m_RenderMode >= kRenderModeBillboard && renderers[i]->m_RenderMode <= kRenderModeVertical;
        // A missing system or an unknown render mode counts as 0. The writing loop below skips
        // those entries, and so does not dereference a null system.
        counts[size_t(i)] = systems[size_t(i)] && quads ? CountChildParticles(*systems[size_t(i)]) : 0;
    }
    GfxDevice& device = GetGfxDevice();
    for (const ParticleBatch& batch : PlanParticleBatches(counts.data(), count))
    {
        const int end = batch.firstNode + batch.nodeCount;
        if (batch.drawsInChunks)
        {
            // Only the batch's last renderer is drawn on this path, so the plan must end such a
            // batch with one that has a system. Its own chunk loop sets its material properties
            // and restores the view matrix.
            renderers[end - 1]->RenderParticles(*systems[size_t(end - 1)], camera, channels, nullptr);
            continue;
        }
        if (MaterialPropertyBlock* properties = renderers[batch.firstNode]->m_CustomProperties)
            device.SetMaterialProperties(*properties);
        // Kept for restoring after the draw. The device still holds this matrix while the loop
        // below writes vertices, which RenderParticles depends on.
        const Matrix4x4f view(device.GetViewMatrix());
        DynamicVBO& vbo = device.GetDynamicVBO();
        const uint32_t vertexCount = uint32_t(4 * batch.particleTotal);
        void* vertices = nullptr;
        uint16_t* indices = nullptr;
        // Without memory this batch is skipped, but later and perhaps smaller ones are still
        // tried.
        if (!vbo.AcquireChunk(kParticleQuadChannelMask, vertexCount, 0, kDrawQuads, &vertices, &indices))
            continue;
        ParticleQuadVertex* target = static_cast<ParticleQuadVertex*>(vertices);
        for (int node = batch.firstNode; node < end; ++node)
        {
            if (counts[size_t(node)] == 0)
                continue;
            renderers[node]->RenderParticles(*systems[size_t(node)], camera, channels, target);
            // Moves past the quads just written. Counts of 10, 0 and 5 put the third renderer's
            // vertices at 40, and 60 are committed in total.
            target += 4 * counts[size_t(node)];
        }
        vbo.CommitChunk(vertexCount, 0);
        const Matrix4x4f identity;
        // The vertices are already in view space, so the real view matrix would transform them a
        // second time. This must wait until each renderer in the batch has written its share.
        device.SetViewMatrix(identity.m_Data);
        vbo.DrawLastChunk(channels);
        // A lone renderer saves no draw call and is left out of the statistics. Each quad counts
        // as two triangles.
        if (batch.nodeCount >= 2)
            device.AddBatchingStats(int(2 * batch.particleTotal), int(vertexCount), batch.nodeCount);
        device.SetViewMatrix(view.m_Data);
    }
}

void ParticleSystemRenderer::DrawQuadsInChunks(GfxDevice& device, const ParticleRenderConstants& constants,
                                               const ParticleBuffer& particles, const ParticleRenderArrays& arrays,
                                               const VertexChannelBindings& channels,
                                               const MaterialPropertyBlock* properties)
{
    const size_t count = particles.Count();
    const Matrix4x4f view(device.GetViewMatrix());
    DynamicVBO& vbo = device.GetDynamicVBO();
    const Matrix4x4f identity;
    for (size_t first = 0; first < count; first += kMaxParticlesPerChunk)
    {
        // The last chunk takes what is left over, so its vertex count follows from end - first
        // rather than from the chunk limit.
        const size_t end = std::min(count, first + kMaxParticlesPerChunk);
        const uint32_t vertexCount = uint32_t(4 * (end - first));
        void* vertices = nullptr;
        uint16_t* indices = nullptr;
        if (!vbo.AcquireChunk(kParticleQuadChannelMask, vertexCount, 0, kDrawQuads, &vertices, &indices))
            break;
        // The range indexes the whole particle buffer, while the pointer is the start of this
        // chunk's memory.
        GenerateParticleGeometry(constants, particles, arrays, first, end, static_cast<ParticleQuadVertex*>(vertices));
        vbo.CommitChunk(vertexCount, 0);
        // The vertices are in view space.
        device.SetViewMatrix(identity.m_Data);
        if (properties)
            device.SetMaterialProperties(*properties);
        vbo.DrawLastChunk(channels);
        device.SetViewMatrix(view.m_Data);
    }
}
