#pragma once
// The quads of the four quad render modes, written on the CPU in view space: four vertices per
// particle in the default channel layout of position, normal, colour, uv and tangent (the tangent
// carries the next sheet frame's uv and the blend between the two frames). Pure functions over the
// particle arrays, so any thread may call them on buffers it owns.
#include <cstddef>
#include <cstdint>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Math/Vector4f.h"

class ParticleBuffer;

enum ParticleRenderMode : int
{
    kRenderModeBillboard = 0,
    kRenderModeStretched = 1,
    kRenderModeHorizontal = 2,
    kRenderModeVertical = 3,
    kRenderModeMesh = 4,
};

// Position, normal, colour, uv0 and tangent: the channels of mask 0x2f.
static constexpr uint32_t kParticleQuadChannelMask = 0x2f;
// The most particles one dynamic-buffer chunk of quads holds.
static constexpr size_t kMaxParticlesPerChunk = 5333;

struct ParticleQuadVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
    Vector4f tangent;
};
static_assert(sizeof(ParticleQuadVertex) == 52, "the default layout of channels 0x2f");

// What every particle of one draw shares, computed once per draw.
struct ParticleRenderConstants
{
    int renderMode = kRenderModeBillboard;
    Matrix4x4f particleToView; // C: particle space to view space
    Matrix4x4f viewToWorld;    // D: for normals
    // A particle at view depth z is drawn no larger than sizeDepthFactor * z + sizeConstant.
    float sizeDepthFactor = 0;
    float sizeConstant = 0;
    Vector3f cameraVelocity{0, 0, 0}; // in view space
    float cameraVelocityScale = 0;
    float velocityScale = 0;
    float lengthScale = 2;
    // The axes of the oriented modes, in view space.
    Vector3f right{-1, 0, 0};
    Vector3f up{0, 0, 1};
    float cornerNormalWeight = 0;
    Vector3f baseNormal{0, 0, 0};
    // Sheet tiling; hasSheet only with a sheet-index array.
    int tilesX = 1;
    int tilesY = 1;
    float tileU = 1; // 1 / tilesX
    float tileV = 1; // 1 / tilesY
    bool hasSheet = false;
};

// Per-particle values of one draw: what the colour, size and sheet modules made of the stored ones.
struct ParticleRenderArrays
{
    const ColorRGBA32* colors = nullptr;
    const float* sizes = nullptr;
    const float* sheetIndices = nullptr; // null without a sheet
};

// The constants for a view matrix, a particle-space matrix and the renderer's settings; the size
// limit comes from the far viewport width (world units) and the far clip distance.
struct ParticleRendererSettings
{
    int renderMode = kRenderModeBillboard;
    float maxParticleSize = 0.5f; // fraction of the view width; negative values draw as 0
    float normalDirection = 1;
    float cameraVelocityScale = 0;
    float velocityScale = 0;
    float lengthScale = 2;
};
struct ParticleCameraInfo
{
    bool orthographic = false;
    float farViewportWidth = 1; // world units
    float farClip = 1000;
    Vector3f velocity{0, 0, 0}; // world units per second
};
void ComputeParticleRenderConstants(const ParticleRendererSettings& settings, const Matrix4x4f& view,
                                    const Matrix4x4f& particleSpace, const ParticleCameraInfo& camera, int tilesX,
                                    int tilesY, bool hasSheet, ParticleRenderConstants& out);

// The sheet rectangle of frame f: (uMin, vMin, uMax, vMax); rows count from the top, and past the
// last frame the rectangle leaves [0, 1].
Vector4f ParticleSheetRect(uint32_t frame, int tilesX, int tilesY);

// Particles [first, end) into 4 × (end − first) vertices at out.
void GenerateParticleGeometry(const ParticleRenderConstants& constants, const ParticleBuffer& buffer,
                              const ParticleRenderArrays& arrays, size_t first, size_t end, ParticleQuadVertex* out);
