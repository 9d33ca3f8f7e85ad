#pragma once
// The legacy particle renderer: draws the particles of the legacy emitter on its game object as
// camera-facing or velocity-stretched quads, built in view space and streamed through the device's
// dynamic buffer, with an optional texture sheet. It owns no particles; it is renderable exactly while
// its emitter has some, and its bounds are the emitter's grown by the largest particle. Main thread
// only (the depth sort shares one scratch buffer).
#include <vector>

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Serialize/LabelAllocator.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticleQuads.h"

class ParticleEmitter;

class ParticleRenderer : public Renderer
{
    NORVO_DECLARE_OBJECT_CLASS(ParticleRenderer, ClassID::kParticleRenderer, Renderer)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit ParticleRenderer(MemLabel label);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateSceneHandle() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    // The emitter's update is done: the renderer joins the pending list.
    void EmitterUpdated() { UpdateManagerState(true); }

    // The grid of x × y tiles, row-major from the top of the texture; none for one tile.
    void RebuildUVFrames();
    void SetUVAnimationXTile(int tiles);
    void SetUVAnimationYTile(int tiles);
    void SetUVAnimationCycles(float cycles);
    // Custom frames, until the next tile change or load.
    void SetUVRects(const Rectf* rects, int count);
    int GetUVFrameCount() const { return int(m_UVFrames.size()); }
    const Rectf* GetUVFrames() const { return m_UVFrames.empty() ? nullptr : m_UVFrames.data(); }
    int GetUVAnimationXTile() const { return m_XTiles; }
    int GetUVAnimationYTile() const { return m_YTiles; }
    float GetUVAnimationCycles() const { return m_Cycles; }

    // The quad settings of a draw with the current view and camera (none: a perspective view 1 wide).
    LegacyQuadSettings MakeQuadSettings(const ParticleEmitter& emitter, const Matrix4x4f& view) const;

    int m_StretchParticles = kLegacyBillboard; // LegacyParticleRenderMode
    float m_LengthScale = 2;
    float m_VelocityScale = 0;
    float m_MaxParticleSize = 0.25f; // of the view width at the particle's depth
    float m_CameraVelocityScale = 0;

  private:
    ParticleEmitter* FindEmitter() const;

    int m_XTiles = 1;
    int m_YTiles = 1;
    float m_Cycles = 1;
    std::vector<Rectf, LabelAllocator<Rectf, kMemParticles>> m_UVFrames;
};
