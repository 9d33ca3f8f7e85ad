#pragma once
// The geometry of the legacy particle renderer, apart from any device: the depth sort of the
// particles and their quads in view space, four vertices each. Main thread only (the sort's scratch
// buffers are shared and only grow).
#include <cstdint>

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticle.h"

enum LegacyParticleRenderMode : int
{
    kLegacyBillboard = 0,
    kLegacyLeadingStretch = 1,
    kLegacyDepthSortedBillboard = 2,
    kLegacyTrailingStretch = 3,
    kLegacyGroundBillboard = 4,
    kLegacyUprightBillboard = 5,
};

// 36 bytes: position, normal, colour, first UV set (channel mask 0x0F).
struct LegacyQuadVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(LegacyQuadVertex) == 36, "the default layout of channels 0x0f");

struct LegacyQuadSettings
{
    int mode = kLegacyBillboard;
    Matrix4x4f particleToView;       // M: the view matrix, times the emitter's frame in local space
    Vector3f cameraVelocity;         // in the particles' space
    Vector3f cameraForward{0, 0, 1}; // world direction the camera looks along (upright billboards)
    float lengthScale = 2;
    float velocityScale = 0;
    float cameraVelocityScale = 0;
    float maxParticleSize = 0.25f;
    bool orthographic = false;
    float farViewportWidth = 1; // W: world width of the view at the far plane
    float farClip = 1;
    const Rectf* uvFrames = nullptr; // none: every quad maps the whole texture
    int uvFrameCount = 0;
    float frames = 0; // the frames one life plays through (frame count × cycles, truncated)
};

// Sorts particles by ascending view depth (the third row of M, without translation), keeping equal
// depths in order. An exchange sort, near-linear while the last frame's order holds; past a swap
// budget it finishes with a stable n log n sort, which gives the same order.
void SortLegacyParticlesByDepth(ParticleArray& particles, const Matrix4x4f& particleToView);
// The UV rectangle index of a particle; call only with frames.
int LegacyParticleFrame(const Particle& particle, float frames, int frameCount);
// Four vertices per particle, in array order, into out.
void WriteLegacyParticleQuads(const ParticleArray& particles, const LegacyQuadSettings& settings,
                              LegacyQuadVertex* out);
// The extra extent of trailing stretch: each moving particle's tail p − v f.
void GrowByTrailingTails(const ParticleArray& particles, float lengthScale, float velocityScale, MinMaxAABB& box);
