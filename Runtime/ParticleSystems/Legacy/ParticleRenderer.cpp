/*
 * Turns the emitter's particle array into view-space quads for one draw call and keeps the
 * renderer's scene state in step with that array. UpdateSceneHandle decides from the emitter
 * whether there is anything to draw, UpdateTransformInfo derives the bounds from the emitter's
 * shared state, and Render gathers a settings block through MakeQuadSettings before filling a
 * dynamic vertex chunk. The emitter is looked up afresh on each of these paths, so no pointer to
 * it is kept between calls. The texture frame table is derived data, rebuilt from the tile counts
 * after loading and after a tile change.
 */
#include "Runtime/ParticleSystems/Legacy/ParticleRenderer.h"

#include <algorithm>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"

NORVO_IMPLEMENT_OBJECT_CLASS(ParticleRenderer)

namespace
{
// Has to match the layout of LegacyQuadVertex, since Render writes the acquired chunk through that
// type.
const uint32_t kLegacyQuadChannelMask = 0x0F;
const float kHalfDiagonal = 0.70710677f;

// Groups three members under one nested entry in the serialized data; it holds references, so a
// read writes straight into the renderer.
struct UVAnimationField
{
    int& xTiles;
    int& yTiles;
    float& cycles;
    static const char* GetTypeString() { return "UVAnimation"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(xTiles, "x Tile", kSimpleEditorMask);
        transfer.Transfer(yTiles, "y Tile", kSimpleEditorMask);
        transfer.Transfer(cycles, "cycles", kSimpleEditorMask);
    }
};
} // namespace

ParticleRenderer::ParticleRenderer(MemLabel label) : Renderer(label, kRendererParticle)
{
    // Nothing to draw until the emitter has particles (UpdateSceneHandle).
    m_Renderable = 0;
}

template <class TransferFunction> void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_StretchParticles, "m_StretchParticles", kSimpleEditorMask);
    transfer.Transfer(m_LengthScale, "m_LengthScale", kSimpleEditorMask);
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    UVAnimationField uvAnimation = {m_XTiles, m_YTiles, m_Cycles};
    transfer.Transfer(uvAnimation, "UV Animation");
}

NORVO_IMPLEMENT_TRANSFER(ParticleRenderer)

void ParticleRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The frame table is not transferred, so it has to be derived from the tile counts just read.
    RebuildUVFrames();
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up as
    // 0.
    if (!(m_MaxParticleSize > 0))
        m_MaxParticleSize = 0;
    m_XTiles = std::max(m_XTiles, 1);
    m_YTiles = std::max(m_YTiles, 1);
    if (!(m_Cycles > 0))
        m_Cycles = 0;
}

void ParticleRenderer::Reset()
{
    Super::Reset();
    m_StretchParticles = kLegacyBillboard;
    m_LengthScale = 2;
    m_VelocityScale = 0;
    m_MaxParticleSize = 0.25f;
    m_XTiles = m_YTiles = 1;
    m_Cycles = 1;
    m_CameraVelocityScale = 0;
}

void ParticleRenderer::RebuildUVFrames()
{
    if (m_XTiles <= 0)
        m_XTiles = 1;
    if (m_YTiles <= 0)
        m_YTiles = 1;
    // Multiplied in 64 bits, as two large tile counts would overflow an int before the limit below
    // could reject them.
    const int64_t count = int64_t(m_XTiles) * m_YTiles;
    m_UVFrames.clear();
    // An empty table means no sheet: MakeQuadSettings then leaves the frame fields at their
    // defaults.
    if (count == 1)
        return;
    if (count > int64_t(kMaxLegacyParticles) * 64)
        return; // a sheet nobody could see, refused rather than allocated
    const float width = 1.0f / float(m_XTiles);
    const float height = 1.0f / float(m_YTiles);
    m_UVFrames.resize(size_t(count));
    for (int i = 0; i < int(count); ++i)
    {
        const int column = i % m_XTiles;
        const int row = i / m_XTiles;
        m_UVFrames[size_t(i)] =
            Rectf(float(column) / float(m_XTiles), 1.0f - height - float(row) / float(m_YTiles), width, height);
    }
}

void ParticleRenderer::SetUVAnimationXTile(int tiles)
{
    tiles = std::max(tiles, 1);
    // An unchanged count returns early, which also leaves custom frames from SetUVRects in place.
    if (tiles == m_XTiles)
        return;
    m_XTiles = tiles;
    RebuildUVFrames();
}

void ParticleRenderer::SetUVAnimationYTile(int tiles)
{
    tiles = std::max(tiles, 1);
    if (tiles == m_YTiles)
        return;
    m_YTiles = tiles;
    RebuildUVFrames();
}

void ParticleRenderer::SetUVAnimationCycles(float cycles)
{
    // With 0 as the first argument, std::max also returns 0 for NaN. The frames need no rebuild,
    // because cycles are applied only in MakeQuadSettings.
    const float value = std::max(0.0f, cycles);
    if (value != m_Cycles)
        m_Cycles = value;
}

void ParticleRenderer::SetUVRects(const Rectf* rects, int count)
{
    // Cleared before the arguments are checked, so a null pointer or a count of 0 removes the
    // frames.
    m_UVFrames.clear();
    if (count <= 0 || !rects || uint64_t(count) * sizeof(Rectf) > 0xFFFFFFFFull)
        return;
    m_UVFrames.assign(rects, rects + count);
}

ParticleEmitter* ParticleRenderer::FindEmitter() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject ? gameObject->QueryComponent<ParticleEmitter>() : nullptr;
}

void ParticleRenderer::UpdateSceneHandle()
{
    if (ParticleEmitter* emitter = FindEmitter())
    {
        // Set directly when it becomes drawable: the pass that runs this adds it to the scene below,
        // where SetRenderable would queue it once more.
        if (!emitter->GetParticles().empty())
        {
            m_Renderable = 1;
            BoundsChanged();
        }
        else
            SetRenderable(false);
    }
    else
        UpdateManagerState(false);
    // Comes last so that the base class works with the renderable state settled above.
    Super::UpdateSceneHandle();
}

void ParticleRenderer::UpdateTransformInfo()
{
    Transform* transform = GetEffectiveTransform();
    if (m_TransformDirty)
        RefreshWorldMatrix(transform);
    if (!m_BoundsDirty)
        return;
    TransformInfo& info = m_TransformInfo;
    ParticleEmitter* emitter = FindEmitter();
    if (!emitter)
    {
        info.localAABB = info.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return;
    }
    const PrivateParticleInfo& particleInfo = emitter->GetPrivateInfo();
    MinMaxAABB box = particleInfo.aabb;
    // Trailing quads extend beyond the particle positions, so the box has to take in their tails
    // before the margin is added.
    if (m_StretchParticles == kLegacyTrailingStretch)
        GrowByTrailingTails(emitter->GetParticles(), m_LengthScale, m_VelocityScale, box);
    const Vector3f margin = Vector3f(1, 1, 1) * (kHalfDiagonal * particleInfo.maxParticleSize);
    const Vector3f low = box.m_Min - margin, high = box.m_Max + margin;
    AABB own((low + high) * 0.5f, (high - low) * 0.5f);
    // Tests the box before the margin, since a box that holds no point would give meaningless
    // corners; a zero box stands in for it.
    if (!box.IsValid())
        own = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    // Scale plays no part either way.
    const Vector3f position = transform ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Quaternionf rotation = transform ? transform->GetRotation() : Quaternionf::identity();
    // The particle box is already in the simulation's space, so one of the two bounds is exact and
    // the other is converted from it.
    if (particleInfo.useWorldSpace)
    {
        info.worldAABB = own;
        InverseTransformAABB(own, position, rotation, info.localAABB);
    }
    else
    {
        info.localAABB = own;
        TransformAABB(own, position, rotation, info.worldAABB);
    }
}

LegacyQuadSettings ParticleRenderer::MakeQuadSettings(const ParticleEmitter& emitter, const Matrix4x4f& view) const
{
    LegacyQuadSettings s;
    s.mode = m_StretchParticles;
    s.lengthScale = m_LengthScale;
    s.velocityScale = m_VelocityScale;
    s.cameraVelocityScale = m_CameraVelocityScale;
    s.maxParticleSize = m_MaxParticleSize;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    Vector3f cameraVelocity(0, 0, 0);
    if (camera)
    {
        s.orthographic = camera->GetOrthographic();
        s.farViewportWidth = camera->CalculateFarPlaneWorldSpaceLength();
        s.farClip = camera->GetFar();
        cameraVelocity = camera->GetVelocity();
        Norvo::GameObject* cameraObject = camera->GetGameObject();
        if (Transform* cameraTransform = cameraObject ? cameraObject->QueryComponent<Transform>() : nullptr)
            s.cameraForward = cameraTransform->TransformDirection(Vector3f(0, 0, 1));
    }
    Transform* transform = GetEffectiveTransform();
    // Without a transform, local particles are treated as if their positions were world positions.
    if (emitter.GetPrivateInfo().useWorldSpace || !transform)
    {
        s.particleToView = view;
        s.cameraVelocity = cameraVelocity;
    }
    else
    {
        // Leaves scale out, as the bounds do, so the quads stay inside the box used for them.
        const Matrix4x4f frame = transform->GetLocalToWorldMatrixNoScale();
        MultiplyMatrices4x4(&view, &frame, &s.particleToView);
        // Brought into the particles' own frame so that it can be combined with their velocities.
        s.cameraVelocity = transform->InverseTransformDirection(cameraVelocity);
    }
    if (!m_UVFrames.empty())
    {
        // Borrowed from m_UVFrames, so the settings must not outlive the next change of the frame
        // table.
        s.uvFrames = m_UVFrames.data();
        s.uvFrameCount = int(m_UVFrames.size());
        // Truncated to whole frames: 8 frames at 1.5 cycles give 12, while 3 frames at 0.5 cycles
        // give 1.
        s.frames = float(int64_t(float(m_UVFrames.size()) * m_Cycles));
    }
    return s;
}

void ParticleRenderer::Render(int, const VertexChannelBindings& channels)
{
    ParticleEmitter* emitter = FindEmitter();
    if (!emitter || emitter->GetParticles().empty())
        return;
    GfxDevice& device = GetGfxDevice();
    // A copy, because the device's view matrix is replaced during the draw and has to be restored
    // from here.
    const Matrix4x4f view(device.GetViewMatrix());
    const LegacyQuadSettings settings = MakeQuadSettings(*emitter, view);
    ParticleArray& particles = emitter->GetParticles();
    // The emitter's own array is reordered; the next frame starts from this order.
    if (m_StretchParticles == kLegacyDepthSortedBillboard)
        SortLegacyParticlesByDepth(particles, settings.particleToView);

    DynamicVBO& vbo = device.GetDynamicVBO();
    // Four vertices per particle, drawn as quads, which is why the index count passed is 0.
    const uint32_t vertexCount = uint32_t(4 * particles.size());
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    // When no chunk is available this draw is skipped; the device state has not been touched yet,
    // so nothing needs restoring.
    if (!vbo.AcquireChunk(kLegacyQuadChannelMask, vertexCount, 0, kDrawQuads, &vertices, &indices))
        return;
    WriteLegacyParticleQuads(particles, settings, static_cast<LegacyQuadVertex*>(vertices));
    vbo.CommitChunk(vertexCount, 0);
    // The quads are in view space.
    const Matrix4x4f identity;
    device.SetViewMatrix(identity.m_Data);
    if (m_CustomProperties)
        device.SetMaterialProperties(*m_CustomProperties);
    vbo.DrawLastChunk(channels);
    // Later draws on this device expect the camera's view, not the identity.
    device.SetViewMatrix(view.m_Data);
}
