#pragma once
// The renderer of the ParticleSystem on the same game object. It reads and never simulates: the
// system pushes its particles' bounds after each update (SetLocalAABB), and the render loop draws it
// like any renderer, the particles becoming quads written in view space into the device's dynamic
// buffer. Renderable only once a particle system is found on its game object. Main thread only.
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/ParticleSystems/Rendering/ParticleGeometry.h"
#include "Runtime/ParticleSystems/Rendering/ParticleMeshCache.h"

class Camera;
struct BatchInstance;
class GfxDevice;
class MaterialPropertyBlock;
class ParticleBuffer;
class Mesh;
class ParticleSystem;
struct ParticleRenderData;

enum ParticleSortMode : int
{
    kSortModeNone = 0,
    kSortModeByDistance = 1, // farthest first
    kSortModeYoungestFirst = 2,
    kSortModeOldestFirst = 3,
};

class ParticleSystemRenderer : public Renderer
{
    NORVO_DECLARE_OBJECT_CLASS(ParticleSystemRenderer, ClassID::kParticleSystemRenderer, Renderer)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit ParticleSystemRenderer(MemLabel label);
    ~ParticleSystemRenderer() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void CheckConsistency() override;
    void UpdateSceneHandle() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    float GetSortingFudge() const override { return m_SortingFudge; }
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    // Caches the usable meshes of m_Mesh .. m_Mesh3; on load and whenever a script sets the mesh.
    void RefreshMeshCache();
    void OnDidDeleteMesh(const ::Mesh* mesh) { m_MeshCache.OnMeshDeleted(mesh); }
    const ParticleMeshCache& GetMeshCache() const { return m_MeshCache; }

    // Bounds in the frame of the effective transform, position and rotation only.
    void SetLocalAABB(const AABB& box);
    // The box as pushed (the base's copy follows at the next bounds refresh).
    const AABB& GetLocalAABB() const { return m_LocalBounds; }
    // The union of system's particle bounds and those of its children without a renderer of their
    // own, world-space systems moved into this renderer's frame; the root writes box.
    void MergeChildBounds(ParticleSystem& system, AABB& box, bool isRoot) const;
    // The local bounds moved and rotated by the effective transform (its scale ignored).
    AABB GetWorldAABBNoScale() const;

    // The settings as the geometry reads them.
    ParticleRendererSettings GetRendererSettings() const;
    // The size limit's view of a camera (none: a perspective view 1 wide at depth 1).
    static ParticleCameraInfo CameraInfo(const Camera* camera);
    // The particles of system and of its renderer-less children with the device's current view
    // matrix: written at batchTarget (four vertices each, CountChildParticles of them) when given,
    // else drawn in chunks of at most kMaxParticlesPerChunk.
    void RenderParticles(ParticleSystem& system, const ParticleCameraInfo& camera,
                         const VertexChannelBindings& channels, ParticleQuadVertex* batchTarget);
    // A run of consecutive particle renderers (the render loop's): those whose particles fit one
    // chunk together share one draw; one beyond a chunk draws alone in chunks.
    static void DrawRendererRun(ParticleSystemRenderer* const* renderers, int count,
                                const VertexChannelBindings& channels);
    // The render loop's batch routine of particle renderers: its run handed to DrawRendererRun.
    static void RenderMultiple(const BatchInstance* instances, int count, const VertexChannelBindings& channels);
    // The quads of every particle of buffer, drawn with the identity view matrix (the device's own
    // is restored after each chunk); a chunk that cannot be had ends the draw.
    static void DrawQuadsInChunks(GfxDevice& device, const ParticleRenderConstants& constants,
                                  const ParticleBuffer& particles, const ParticleRenderArrays& arrays,
                                  const VertexChannelBindings& channels, const MaterialPropertyBlock* properties);

    int m_RenderMode = kRenderModeBillboard;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0;
    float m_VelocityScale = 0;
    float m_LengthScale = 2;
    float m_SortingFudge = 0;
    float m_NormalDirection = 1;
    int m_SortMode = kSortModeNone;
    PPtr<::Mesh> m_Mesh;
    PPtr<::Mesh> m_Mesh1;
    PPtr<::Mesh> m_Mesh2;
    PPtr<::Mesh> m_Mesh3;

  protected:
    void UpdateLocalAABB() override;

  private:
    ParticleSystem* FindParticleSystem() const;
    // A run of quad-mode renderers, shared chunks as DrawRendererRun describes.
    static void DrawQuadRun(ParticleSystemRenderer* const* renderers, int count, const ParticleCameraInfo& camera,
                            const VertexChannelBindings& channels);
    // Mesh mode (ParticleMeshDrawing.cpp).
    void DrawMeshParticles(GfxDevice& device, const ParticleBuffer& particles, const ParticleRenderData& data,
                           const Matrix4x4f& particleSpace, const VertexChannelBindings& channels) const;

    ParticleMeshCache m_MeshCache{this};
    AABB m_LocalBounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
};
