#pragma once
// The height field of one TerrainData: 16-bit samples on a square grid of 16 x 2^levels + 1 samples a
// side, with two tables per patch of the level-of-detail quad tree (the error of drawing the patch at
// its level, and its lowest and highest sample). Sample (x, z) sits at x * depth + z; its world height
// above the terrain's base is sample x scale.y / 32766. Owns the one physics height field that every
// TerrainCollider on this data shares, and lists those colliders (not owned) so edits rebuild them.
// Owned by its TerrainData; main thread only.
//
//     heightmap.SetResolution(129);                        // flat, 129 x 129 samples, 3 levels
//     heightmap.SetHeights(0, 0, w, h, values, false);     // values[j * w + i] for sample (i, j)
//     float y = heightmap.GetInterpolatedHeight(0.5f, 0.5f);
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Physics3D/PhysicMaterialClassName.h"

class TerrainCollider;
class TerrainData;
namespace PhysicsKit
{
class HeightField;
struct HeightFieldDescription;
} // namespace PhysicsKit

class Heightmap
{
  public:
    static constexpr int kMaxSample = 32766; // the full height
    static constexpr int kPatchSamples = 16; // cells along a patch side
    static constexpr int kMaxResolution = 4097;

    explicit Heightmap(TerrainData& owner);
    ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    static const char* GetTypeString() { return "Heightmap"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Samples along X and along Z ("m_Width", "m_Height"), and the levels above full resolution.
    int GetWidth() const { return m_Width; }
    int GetDepth() const { return m_Height; }
    int GetLevels() const { return m_Levels; }
    const Vector3f& GetScale() const { return m_Scale; }
    // (scale.x (width - 1), scale.y, scale.z (depth - 1)).
    Vector3f GetSize() const;
    // The side SetResolution(resolution) would give.
    static int GetAdjustedSize(int resolution);
    int GetMaterialIndex() const;
    int GetPhysicMaterialInstanceID() const { return m_DefaultPhysicMaterial.GetInstanceID(); }

    // World height above the base at sample (x, z), the coordinates clamped to the map.
    float GetHeight(int x, int z) const;
    // u, v: 0..1 across the terrain; each cell is split on its diagonal from (x, z) to (x + 1, z + 1).
    // Outside 0..1 it extrapolates from the clamped border samples; a NaN coordinate reads as one
    // below 0.
    float GetInterpolatedHeight(float u, float v) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;
    // Degrees between the interpolated normal and up.
    float GetSteepness(float u, float v) const;
    // out[j * w + i] = the normalized sample (x + i, z + j); the rectangle is the caller's to check.
    void GetHeights(int x, int z, int w, int h, float* out) const;

    // values[j * w + i] (normalized, clamped to 0..1 of the full height) for sample (x + i, z + j).
    // With delayLOD the touched patches keep error +inf until RecomputeDelayedPatches.
    void SetHeights(int x, int z, int w, int h, const float* values, bool delayLOD);
    // A flat map of GetAdjustedSize(resolution) samples a side.
    void SetResolution(int resolution);
    void SetSize(const Vector3f& size);
    void SetPhysicMaterial(int physicMaterialInstanceID);

    // After loading: sizes checked (a map whose arrays disagree with its width and levels is logged
    // and made flat), the physics height field built or reloaded, the colliders rebuilt.
    void AwakeFromLoad();
    // Built on first request while a physics module exists; null without one.
    PhysicsKit::HeightField* AcquirePhysicsHeightField();
    PhysicsKit::HeightField* GetPhysicsHeightField() const { return m_PhysicsHeightField; }
    // The kit description of all samples (HeightFieldDescription's layout: rows along X).
    void FillHeightFieldDescription(PhysicsKit::HeightFieldDescription& description) const;

    // Patch tables; level 0 is full resolution, level `levels` the one root patch.
    int GetPatchCount() const;
    // -1 for a level the map does not have.
    int GetPatchIndex(int px, int pz, int level) const;
    float GetMaximumError(int px, int pz, int level) const;
    // Relative to the terrain's position.
    AABB GetPatchBounds(int px, int pz, int level) const;
    // Computes every patch whose error is +inf (level by level, row by row) and lists their indices.
    void RecomputeDelayedPatches(std::vector<int>& patchIndices);

    // The colliders whose shapes stand on the physics height field; rebuilt after every edit.
    void AddCollider(TerrainCollider& collider);
    void RemoveCollider(TerrainCollider& collider);
    const std::vector<TerrainCollider*>& GetColliders() const { return m_Colliders; }

  private:
    int GetSample(int x, int z) const;
    // The cell of a normalized point and the point's place in it (0..1 along x and z).
    void LocateCell(float u, float v, int& ix, int& iz, float& tx, float& tz) const;
    // A coordinate within one cell beyond the map reads the same as any further out, so clamping there
    // keeps the truncation to int defined for huge values and NaN.
    static float ClampGridCoordinate(float f, int samples);
    // The cells along a side of `samples` samples, in 64 bits: a width read from a file can be any int.
    static float CellsAlong(int samples) { return static_cast<float>(static_cast<int64_t>(samples) - 1); }
    uint32_t EncodePhysicsSample(int sample, int material) const;
    void RecomputePatchRect(int x0, int z0, int w, int h, bool delay);
    float ComputePatchError(int px, int pz, int level) const;
    void ComputePatchMinMax(int px, int pz, int level);
    void ReloadPhysicsHeightField();
    void RebuildColliders();
    bool HasConsistentSizes() const;
    bool HasPatchTables() const;
    void UpdateGrid();

    TerrainData& m_Owner;
    std::vector<int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights; // per patch: lowest, highest, normalized
    std::vector<TerrainCollider*> m_Colliders;
    int m_Width = 0;
    int m_Height = 0;
    int m_Levels = 0;
    Vector3f m_Scale = Vector3f(1, 1, 1);
    PPtr<PhysicMaterialClassName> m_DefaultPhysicMaterial;
    PhysicsKit::HeightField* m_PhysicsHeightField = nullptr; // owned, through IPhysics
    // The grid the hot reads use: the samples, width x height, when they agree with the samples' count;
    // else (no samples, or a read whose sizes disagree, until AwakeFromLoad makes the map flat) one
    // zero sample, so the reads need no test of their own. Set anew whenever m_Heights changes size.
    const int16_t* m_Grid = &kFlatSample;
    int m_GridWidth = 1;
    int m_GridHeight = 1;
    static const int16_t kFlatSample;
};

inline float Heightmap::ClampGridCoordinate(float f, int samples)
{
    // Written as selects on comparisons that NaN fails, so NaN lands on -1 without a branch.
    f = -1.0f < f ? f : -1.0f;
    return f < static_cast<float>(samples) ? f : static_cast<float>(samples);
}

inline void Heightmap::LocateCell(float u, float v, int& ix, int& iz, float& tx, float& tz) const
{
    const float fx = ClampGridCoordinate(u * CellsAlong(m_Width), m_Width);
    const float fz = ClampGridCoordinate(v * CellsAlong(m_Height), m_Height);
    ix = static_cast<int>(fx);
    iz = static_cast<int>(fz);
    tx = fx - static_cast<float>(ix);
    tz = fz - static_cast<float>(iz);
}

// Inline: trees, details and height queries call it for every point, so it costs what the formula does.
// Samples are read straight from their columns and scaled once; there is no early way out, which keeps
// the loop-invariant parts of a caller's loop (sizes, the scale) out of its body.
inline float Heightmap::GetInterpolatedHeight(float u, float v) const
{
    int ix, iz;
    float tx, tz;
    LocateCell(u, v, ix, iz, tx, tz);
    const int last = m_GridWidth - 1, lastRow = m_GridHeight - 1;
    const int x0 = std::min(std::max(ix, 0), last), x1 = std::min(std::max(ix + 1, 0), last);
    const int z0 = std::min(std::max(iz, 0), lastRow), z1 = std::min(std::max(iz + 1, 0), lastRow);
    const int16_t* column0 = m_Grid + static_cast<size_t>(x0) * static_cast<size_t>(m_GridHeight);
    const int16_t* column1 = m_Grid + static_cast<size_t>(x1) * static_cast<size_t>(m_GridHeight);
    const float h00 = column0[z0], h11 = column1[z1];
    float h;
    if (tx <= tz)
    {
        const float h01 = column0[z1];
        h = h00 + tx * (h11 - h01) + tz * (h01 - h00);
    }
    else
    {
        const float h10 = column1[z0];
        h = h00 + tx * (h10 - h00) + tz * (h11 - h10);
    }
    return h * (m_Scale.y / kMaxSample);
}
