/*
 * Keeps a terrain's height samples and everything derived from them in step: the error and min/max
 * tables of the patch tree, the physics height field, and the colliders built on it. An edit
 * changes the samples or the scale first, then refreshes the tables and the physics field, and
 * tells the owner's users last, so they find finished data. Colliders are rebuilt after the field
 * they stand on has its new samples. Whatever resizes the samples must also call UpdateGrid,
 * because the inline reads go through a raw pointer into them. Delayed edits leave an infinite
 * error on the touched patches, which RecomputeDelayedPatches later looks for.
 */
#include "Runtime/TerrainSystem/Heightmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitHeightField.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Physics3D/Colliders/PhysicMaterial.h"
#include "Runtime/TerrainSystem/TerrainChangedFlags.h"
#include "Runtime/TerrainSystem/TerrainCollider.h"
#include "Runtime/TerrainSystem/TerrainData.h"

namespace
{
// Stored in m_PrecomputedError as the mark of a patch whose error is still to be computed.
const float kInfinity = std::numeric_limits<float>::infinity();
// With at least one level, the smallest map is 16 * 2 + 1 = 33 samples a side.
const int kMinLevels = 1;

// Patches of levels 0..levels: 4^levels + ... + 4 + 1.
int PatchCountForLevels(int levels)
{
    // For 3 levels this adds 64 + 16 + 4 + 1 = 85. The shift overflows an int for large values, so
    // callers handling loaded data check the level count first.
    int count = 0;
    for (int k = 0; k <= levels; ++k)
        count += 1 << (2 * (levels - k));
    return count;
}

// Picks the smallest level count whose power of two reaches resolution / 17, in whole numbers. 100
// gives 5, so 3 levels and 129 samples; 129 gives 7, again 3 levels, so a valid side maps to
// itself. The division truncates, so 140 gives 8 and also ends at 129. Below 17, negatives
// included, the minimum applies.
int LevelsForResolution(int resolution)
{
    const int q = resolution / 17;
    int levels = -1;
    if (q > 0)
    {
        levels = 0;
        while ((1 << levels) < q)
            ++levels;
    }
    return std::max(levels, kMinLevels);
}

} // namespace

Heightmap::Heightmap(TerrainData& owner) : m_Owner(owner) {}

Heightmap::~Heightmap()
{
    // A collider whose game object is no user of the data missed its DataDestroyed: its shape still
    // stands on the field, so it goes first (unlinking itself), before the field is released.
    const std::vector<TerrainCollider*> colliders = m_Colliders;
    for (TerrainCollider* collider : colliders)
        collider->Cleanup();
    for (TerrainCollider* collider : m_Colliders)
        collider->ForgetHeightmap();
    m_Colliders.clear();
    if (m_PhysicsHeightField)
    {
        if (IPhysics* physics = GetIPhysics())
            physics->ReleaseHeightField(*m_PhysicsHeightField);
        m_PhysicsHeightField = nullptr;
    }
}

template <class TransferFunction> void Heightmap::Transfer(TransferFunction& transfer)
{
    // The order of these fields is the order in the serialized data. The samples are 16-bit and a
    // map has an odd number of them, hence the Align before the floats.
    TRANSFER(m_Heights);
    transfer.Align();
    TRANSFER(m_PrecomputedError);
    TRANSFER(m_MinMaxPatchHeights);
    TRANSFER(m_DefaultPhysicMaterial);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_Levels);
    TRANSFER(m_Scale);
    // Reading can move the samples' storage, which would leave m_Grid pointing at freed memory.
    if (transfer.IsReading())
        UpdateGrid();
}

const int16_t Heightmap::kFlatSample = 0;

void Heightmap::UpdateGrid()
{
    // The sign tests come first, so a negative size from a file is never turned into a huge
    // size_t, and the product is formed in size_t to keep it from overflowing an int.
    const bool filled =
        m_Width > 0 && m_Height > 0 && m_Heights.size() == static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height);
    m_Grid = filled ? m_Heights.data() : &kFlatSample;
    m_GridWidth = filled ? m_Width : 1;
    m_GridHeight = filled ? m_Height : 1;
}

// The body of Transfer is in this source file, so each transfer type used elsewhere needs its
// instantiation here or the program does not link.
template void Heightmap::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void Heightmap::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void Heightmap::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void Heightmap::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

Vector3f Heightmap::GetSize() const
{
    // Scale is per cell, and there is one cell fewer than samples: 129 samples at scale.x 2 span
    // 256 units.
    return Vector3f(m_Scale.x * CellsAlong(m_Width), m_Scale.y, m_Scale.z * CellsAlong(m_Height));
}

int Heightmap::GetAdjustedSize(int resolution)
{
    // Must stay the same formula as in SetResolution, which this predicts.
    return kPatchSamples * (1 << LevelsForResolution(std::min(resolution, kMaxResolution))) + 1;
}

int Heightmap::GetMaterialIndex() const
{
    PPtr<PhysicMaterial> reference;
    reference.SetInstanceID(m_DefaultPhysicMaterial.GetInstanceID());
    const PhysicMaterial* material = reference;
    return material ? material->GetKitMaterialIndex() : 0;
}

int Heightmap::GetSample(int x, int z) const
{
    if (m_Width < 1 || m_Height < 1)
        return 0;
    x = std::min(std::max(x, 0), m_Width - 1);
    z = std::min(std::max(z, 0), m_Height - 1);
    // Samples lie column by column along z. The bounds test below covers a sample array shorter
    // than width times depth, which then reads as 0.
    const size_t index = static_cast<size_t>(x) * static_cast<size_t>(m_Height) + static_cast<size_t>(z);
    return index < m_Heights.size() ? m_Heights[index] : 0;
}

float Heightmap::GetHeight(int x, int z) const
{
    // At scale.y 600, sample 16383 is 16383 * 600 / 32766 = 300 units high.
    return static_cast<float>(GetSample(x, z)) * m_Scale.y / kMaxSample;
}

Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const
{
    int ix, iz;
    float tx, tz;
    // The cell may lie one step outside the map; GetHeight clamps the coordinates, so the
    // neighbour reads below need no checks.
    LocateCell(u, v, ix, iz, tx, tz);
    // Sobel filter over the neighbours of one sample.
    auto sampleNormal = [this](int x, int z)
    {
        auto h = [this](int a, int b) { return GetHeight(a, b); };
        const float dx = (h(x + 1, z - 1) + 2 * h(x + 1, z) + h(x + 1, z + 1) - h(x - 1, z - 1) - 2 * h(x - 1, z) -
                          h(x - 1, z + 1)) /
                         m_Scale.x;
        const float dz = (h(x - 1, z + 1) + 2 * h(x, z + 1) + h(x + 1, z + 1) - h(x - 1, z - 1) - 2 * h(x, z - 1) -
                          h(x + 1, z - 1)) /
                         m_Scale.z;
        // The 1-2-1 weights sum to 4 and the two sides are two cells apart, so dx and dz are 8
        // times the slope. The 8 in y matches that: a slope of 1 along x gives (-8, 8, 0), which
        // is 45 degrees.
        const Vector3f n(-dx, 8, -dz);
        const float length = Magnitude(n);
        return length != 0 ? n / length : n;
    };
    const Vector3f n00 = sampleNormal(ix, iz), n10 = sampleNormal(ix + 1, iz);
    const Vector3f n01 = sampleNormal(ix, iz + 1), n11 = sampleNormal(ix + 1, iz + 1);
    // Normals are blended bilinearly over the cell's four corners, unlike the heights, which
    // follow the diagonal split. Blending shortens the vector, so it is normalized again.
    const Vector3f n = (1 - tz) * ((1 - tx) * n00 + tx * n10) + tz * ((1 - tx) * n01 + tx * n11);
    const float length = Magnitude(n);
    return length != 0 ? n / length : n;
}

float Heightmap::GetSteepness(float u, float v) const
{
    // Rounding can push y slightly past 1, where acos would return NaN.
    const float y = std::min(std::max(GetInterpolatedNormal(u, v).y, -1.0f), 1.0f);
    return std::acos(y) * 0.5f / static_cast<float>(M_PI) * 360.0f;
}

void Heightmap::GetHeights(int x, int z, int w, int h, float* out) const
{
    // An empty map leaves the output untouched.
    if (m_Heights.empty())
        return;
    const size_t last = m_Heights.size() - 1;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
        {
            // Output runs along x first while the samples run along z first, so this transposes.
            // The cap only keeps the index inside the array; the rectangle itself has to fit the
            // map, since a z beyond the depth falls into the next column.
            const size_t index =
                static_cast<size_t>(x + i) * static_cast<size_t>(m_Height) + static_cast<size_t>(z + j);
            out[static_cast<size_t>(j) * w + i] = static_cast<float>(m_Heights[std::min(index, last)]) / kMaxSample;
        }
}

uint32_t Heightmap::EncodePhysicsSample(int sample, int material) const
{
    // The sample takes the low 16 bits and the 7-bit material is written twice, at bits 16 and 24.
    // Sample 1000 with material 3 gives 0x030303e8 plus the flag. Material indices above 127 wrap.
    const uint32_t m = static_cast<uint32_t>(material) & 127u;
    return (static_cast<uint32_t>(sample) & 0xffffu) | m << 16 | PhysicsKit::HeightField::kTessellationFlag | m << 24;
}

void Heightmap::SetHeights(int x, int z, int w, int h, const float* values, bool delayLOD)
{
    if (m_Heights.empty() || w <= 0 || h <= 0 || !values)
        return;
    const size_t last = m_Heights.size() - 1;
    // The physics samples are only made for a field that exists; nothing else reads them.
    std::vector<uint32_t> physicsSamples;
    const int material = m_PhysicsHeightField ? GetMaterialIndex() : 0;
    if (m_PhysicsHeightField)
        physicsSamples.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int i = 0; i < w; ++i)
    {
        const size_t column = static_cast<size_t>(x + i) * static_cast<size_t>(m_Height) + static_cast<size_t>(z);
        for (int j = 0; j < h; ++j)
        {
            // Adding 0.5 before the floor rounds to the nearest sample: 0.25 becomes 8192.0 and is
            // stored as 8192. The upper limit is applied while still a float, because casting a
            // huge or infinite value to int is undefined.
            const float scaled = values[static_cast<size_t>(j) * w + i] * kMaxSample + 0.5f;
            // NaN is stored as 0, like any value below the range.
            const int sample = scaled >= 0 ? static_cast<int>(std::min(std::floor(scaled), float(kMaxSample))) : 0;
            m_Heights[std::min(column + static_cast<size_t>(j), last)] = static_cast<int16_t>(sample);
            // Laid out by x, then z, like m_Heights and the kit's rows, not like the values passed
            // in.
            if (m_PhysicsHeightField)
                physicsSamples[static_cast<size_t>(i) * h + j] = EncodePhysicsSample(sample, material);
        }
    }
    if (m_PhysicsHeightField)
    {
        // The last argument is the stride in bytes from one x to the next: h samples of 4 bytes.
        // The field must hold the new samples before the colliders are rebuilt on it.
        m_PhysicsHeightField->ReplaceRectangle(static_cast<uint32_t>(x), static_cast<uint32_t>(z),
                                               static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                                               physicsSamples.data(), static_cast<uint32_t>(h) * 4u);
        RebuildColliders();
    }
    RecomputePatchRect(x, z, w, h, delayLOD);
    // Comes last so that users reacting to the change see the updated tables, or the infinite
    // errors if the edit was delayed.
    m_Owner.UpdateUsers(delayLOD ? HeightmapChangedDelayed : HeightmapChanged);
}

void Heightmap::SetResolution(int resolution)
{
    // Capping the resolution keeps the levels at 8 or fewer, the limit the size checks accept.
    // m_Scale is per cell and is not touched, so going from 129 to 257 samples doubles the
    // terrain's width; call SetSize afterwards to keep the old extent.
    m_Levels = LevelsForResolution(std::min(resolution, kMaxResolution));
    m_Width = m_Height = kPatchSamples * (1 << m_Levels) + 1;
    m_Heights.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), 0);
    UpdateGrid();
    const int patches = PatchCountForLevels(m_Levels);
    // Zero is already the right error and range for a flat map, so nothing has to be computed.
    m_PrecomputedError.assign(static_cast<size_t>(patches), 0.0f);
    m_MinMaxPatchHeights.assign(static_cast<size_t>(patches) * 2, 0.0f);
    ReloadPhysicsHeightField();
    RebuildColliders();
    m_Owner.UpdateUsers(HeightmapChanged);
}

void Heightmap::SetSize(const Vector3f& size)
{
    // Divides by the current cell count, so the resolution has to be set before the size. A 256
    // unit side over 129 samples gives a scale of 2.
    m_Scale = Vector3f(size.x / CellsAlong(m_Width), size.y, size.z / CellsAlong(m_Height));
    // Errors are stored as world heights and change with scale.y, so every patch is computed
    // again. This also settles patches left delayed.
    RecomputePatchRect(0, 0, m_Width, m_Height, false);
    ReloadPhysicsHeightField();
    RebuildColliders();
    m_Owner.UpdateUsers(HeightmapChanged);
}

void Heightmap::SetPhysicMaterial(int physicMaterialInstanceID)
{
    // The material index is encoded in every physics sample, so a new material means reloading the
    // whole field.
    m_DefaultPhysicMaterial.SetInstanceID(physicMaterialInstanceID);
    ReloadPhysicsHeightField();
    RebuildColliders();
}

bool Heightmap::HasConsistentSizes() const
{
    // A map never given a resolution is empty, not broken.
    if (m_Width == 0 && m_Height == 0 && m_Levels == 0 && m_Heights.empty() && m_PrecomputedError.empty() &&
        m_MinMaxPatchHeights.empty())
        return true;
    // The level range is tested first, which keeps this shift and the ones in PatchCountForLevels
    // defined for any loaded value. Three levels require 129 samples a side, 85 errors and 170
    // min/max values.
    if (m_Levels < kMinLevels || m_Levels > 8 || m_Width != m_Height || m_Width != kPatchSamples * (1 << m_Levels) + 1)
        return false;
    const size_t patches = static_cast<size_t>(PatchCountForLevels(m_Levels));
    return m_Heights.size() == static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) &&
           m_PrecomputedError.size() == patches && m_MinMaxPatchHeights.size() == patches * 2;
}

void Heightmap::AwakeFromLoad()
{
    if (!HasConsistentSizes())
    {
        NORVO_ERROR_OBJECT("The terrain's heightmap samples or patch tables do not match its width and levels; it is "
                           "made flat.",
                           m_Owner.GetInstanceID());
        // A plausible width is kept, rounded to a valid side; anything else becomes the smallest
        // map.
        const int width = m_Width > 0 && m_Width <= kMaxResolution ? m_Width : 33;
        m_Levels = LevelsForResolution(width);
        m_Width = m_Height = kPatchSamples * (1 << m_Levels) + 1;
        m_Heights.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), 0);
        const int patches = PatchCountForLevels(m_Levels);
        m_PrecomputedError.assign(static_cast<size_t>(patches), 0.0f);
        m_MinMaxPatchHeights.assign(static_cast<size_t>(patches) * 2, 0.0f);
    }
    UpdateGrid();
    if (GetIPhysics())
    {
        // An existing field is reloaded in place rather than replaced, so the pointer given out
        // earlier stays valid.
        if (m_PhysicsHeightField)
            ReloadPhysicsHeightField();
        else
            AcquirePhysicsHeightField();
    }
    RebuildColliders();
}

void Heightmap::FillHeightFieldDescription(PhysicsKit::HeightFieldDescription& description) const
{
    description.rows = static_cast<uint32_t>(m_Width);
    description.columns = static_cast<uint32_t>(m_Height);
    const int material = GetMaterialIndex();
    // Rows run along X, which is the order of m_Heights, so samples are copied index for index.
    description.samples.resize(m_Heights.size());
    for (size_t i = 0; i < m_Heights.size(); ++i)
        description.samples[i] = EncodePhysicsSample(m_Heights[i], material);
}

PhysicsKit::HeightField* Heightmap::AcquirePhysicsHeightField()
{
    if (m_PhysicsHeightField)
        return m_PhysicsHeightField;
    IPhysics* physics = GetIPhysics();
    // Nothing is remembered on failure, so a later call tries again once there is a physics module
    // and the map has samples.
    if (!physics || m_Heights.empty())
        return nullptr;
    PhysicsKit::HeightFieldDescription description;
    FillHeightFieldDescription(description);
    m_PhysicsHeightField = physics->CreateHeightField(description);
    return m_PhysicsHeightField;
}

void Heightmap::ReloadPhysicsHeightField()
{
    if (!m_PhysicsHeightField)
        return;
    PhysicsKit::HeightFieldDescription description;
    FillHeightFieldDescription(description);
    // The same field object takes the new contents; with no field yet, the samples are picked up
    // when it is first acquired.
    m_PhysicsHeightField->LoadFromDescription(description);
}

void Heightmap::RebuildColliders()
{
    // A rebuild unlinks and relinks the collider at the end; work on a copy so each is built once, in
    // the order the list had.
    const std::vector<TerrainCollider*> colliders = m_Colliders;
    // Creating one collider may take another off the list, so each is looked up by address before
    // it is used.
    for (TerrainCollider* collider : colliders)
        if (std::find(m_Colliders.begin(), m_Colliders.end(), collider) != m_Colliders.end())
            collider->Create();
}

void Heightmap::AddCollider(TerrainCollider& collider)
{
    // Adding a collider twice keeps one entry, so a rebuild creates it once.
    if (std::find(m_Colliders.begin(), m_Colliders.end(), &collider) == m_Colliders.end())
        m_Colliders.push_back(&collider);
}

void Heightmap::RemoveCollider(TerrainCollider& collider)
{
    m_Colliders.erase(std::remove(m_Colliders.begin(), m_Colliders.end(), &collider), m_Colliders.end());
}

int Heightmap::GetPatchCount() const
{
    return PatchCountForLevels(m_Levels);
}

int Heightmap::GetPatchIndex(int px, int pz, int level) const
{
    // Also rejects level counts that would overflow the shifts below. px and pz are not checked
    // and must be within the level's side.
    if (level < 0 || level > m_Levels || m_Levels > 8)
        return -1;
    // Levels are stored finest first, each row by row along x. With 3 levels, patch (1, 2) of
    // level 1 is 1 + 2 * 4 = 9 after the 64 patches of level 0, so 73; the root is 84, the last.
    int index = px + pz * (1 << (m_Levels - level));
    for (int k = 0; k < level; ++k)
        index += 1 << (2 * (m_Levels - k));
    return index;
}

float Heightmap::GetMaximumError(int px, int pz, int level) const
{
    // An index of -1 turns into a huge size_t, fails the bounds test and gives 0. A delayed patch
    // returns infinity.
    const size_t index = static_cast<size_t>(GetPatchIndex(px, pz, level));
    return index < m_PrecomputedError.size() ? m_PrecomputedError[index] : 0.0f;
}

AABB Heightmap::GetPatchBounds(int px, int pz, int level) const
{
    const int patch = GetPatchIndex(px, pz, level);
    if (patch < 0)
        return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    const size_t index = static_cast<size_t>(patch);
    // The side in cells doubles per level. Patch 1 of level 1 at scale.x 2 runs from 1 * 32 * 2 =
    // 64 to 128.
    const float span = static_cast<float>(kPatchSamples * (1 << level));
    float low = 0, high = 0;
    if (index * 2 + 1 < m_MinMaxPatchHeights.size())
    {
        low = m_MinMaxPatchHeights[index * 2] * m_Scale.y;
        high = m_MinMaxPatchHeights[index * 2 + 1] * m_Scale.y;
    }
    const Vector3f minimum(px * span * m_Scale.x, low, pz * span * m_Scale.z);
    const Vector3f maximum((px + 1) * span * m_Scale.x, high, (pz + 1) * span * m_Scale.z);
    // AABB takes a centre and half extents, not two corners.
    return AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
}

bool Heightmap::HasPatchTables() const
{
    // Guards the code that indexes the tables and samples directly. Looser than
    // HasConsistentSizes: it checks that the arrays match the counts, not that the side suits the
    // levels.
    if (m_Levels < 0 || m_Levels > 8 || m_Width < 1 || m_Height < 1 ||
        m_Heights.size() != static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height))
        return false;
    const size_t patches = static_cast<size_t>(PatchCountForLevels(m_Levels));
    return m_PrecomputedError.size() == patches && m_MinMaxPatchHeights.size() == patches * 2;
}

void Heightmap::RecomputePatchRect(int x0, int z0, int w, int h, bool delay)
{
    if (!HasPatchTables())
        return;
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int step = 1 << level;
        const int perSide = 1 << (m_Levels - level);
        for (int pz = 0; pz < perSide; ++pz)
        {
            const int zStart = pz * kPatchSamples * step;
            // Neighbouring patches share their border samples, so an edit at sample 16 must reach
            // patches 0 and 1. Using 17 steps and strict comparisons leaves a margin: an edit at
            // 17 also updates patch 0, which costs time but misses nothing.
            if (zStart > z0 + h || zStart + 17 * step < z0)
                continue;
            for (int px = 0; px < perSide; ++px)
            {
                const int xStart = px * kPatchSamples * step;
                if (xStart > x0 + w || xStart + 17 * step < x0)
                    continue;
                const size_t index = static_cast<size_t>(GetPatchIndex(px, pz, level));
                // Even when the error is delayed, the min/max is computed now, so patch bounds are
                // right straight after the edit.
                m_PrecomputedError[index] = delay ? kInfinity : ComputePatchError(px, pz, level);
                ComputePatchMinMax(px, pz, level);
            }
        }
    }
}

float Heightmap::ComputePatchError(int px, int pz, int level) const
{
    // Full resolution leaves out no sample, so it has no error.
    if (level == 0)
        return 0;
    const int step = 1 << level;
    const int x0 = px * kPatchSamples * step, z0 = pz * kPatchSamples * step;
    float grid[17][17];
    for (int i = 0; i <= kPatchSamples; ++i)
        for (int j = 0; j <= kPatchSamples; ++j)
            grid[i][j] = GetHeight(x0 + i * step, z0 + j * step);
    const float toCoarse = 1.0f / static_cast<float>(17 * step);
    float error = 0;
    for (int i = 0; i <= kPatchSamples * step; ++i)
    {
        // Works out to i / step, the position on the coarse grid: at level 1, i = 3 gives 1.5,
        // halfway between coarse samples 1 and 2. On the far edge the index is 16, and the clamp
        // keeps its neighbour inside the array.
        const float a = static_cast<float>(i) * toCoarse * 17.0f;
        const int ia = std::min(static_cast<int>(a), kPatchSamples);
        const int ia1 = std::min(ia + 1, kPatchSamples);
        const float ta = a - static_cast<float>(ia);
        for (int j = 0; j <= kPatchSamples * step; ++j)
        {
            const float b = static_cast<float>(j) * toCoarse * 17.0f;
            const int ib = std::min(static_cast<int>(b), kPatchSamples);
            const int ib1 = std::min(ib + 1, kPatchSamples);
            const float tb = b - static_cast<float>(ib);
            const float coarse = (1 - ta) * ((1 - tb) * grid[ia][ib] + tb * grid[ia][ib1]) +
                                 ta * ((1 - tb) * grid[ia1][ib] + tb * grid[ia1][ib1]);
            // The error is the largest vertical gap in world units: coarse heights 0 and 10 around
            // a real 7 give 5 and an error of 2. All samples under the patch are visited, about
            // 16.8 million for the root of a 4097 map, which is what delaying saves during
            // repeated edits.
            error = std::max(error, std::fabs(coarse - GetHeight(x0 + i, z0 + j)));
        }
    }
    return error;
}

void Heightmap::ComputePatchMinMax(int px, int pz, int level)
{
    // Every edit runs this over all levels; the patch's samples are read straight from their columns
    // (HasPatchTables holds the sample count), clamped to the map as GetHeight would.
    const int step = 1 << level;
    const int x0 = px * kPatchSamples * step, z0 = pz * kPatchSamples * step;
    int rows[kPatchSamples + 1];
    for (int j = 0; j <= kPatchSamples; ++j)
        rows[j] = std::min(std::max(z0 + j * step, 0), m_Height - 1);
    // Both start outside the 0 to 32766 that SetHeights stores, so the first sample replaces them.
    // The range covers the patch's own 17 x 17 samples, taken every step samples.
    int low = kMaxSample + 1, high = -kMaxSample - 1;
    for (int i = 0; i <= kPatchSamples; ++i)
    {
        const int x = std::min(std::max(x0 + i * step, 0), m_Width - 1);
        const int16_t* column = m_Heights.data() + static_cast<size_t>(x) * static_cast<size_t>(m_Height);
        for (int j = 0; j <= kPatchSamples; ++j)
        {
            const int sample = column[rows[j]];
            low = std::min(low, sample);
            high = std::max(high, sample);
        }
    }
    const size_t index = static_cast<size_t>(GetPatchIndex(px, pz, level));
    m_MinMaxPatchHeights[index * 2] = static_cast<float>(low) / kMaxSample;
    m_MinMaxPatchHeights[index * 2 + 1] = static_cast<float>(high) / kMaxSample;
}

void Heightmap::RecomputeDelayedPatches(std::vector<int>& patchIndices)
{
    // The caller's list is replaced, not extended, and comes back empty if nothing was delayed or
    // the tables do not fit.
    patchIndices.clear();
    if (!HasPatchTables())
        return;
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int perSide = 1 << (m_Levels - level);
        for (int pz = 0; pz < perSide; ++pz)
            for (int px = 0; px < perSide; ++px)
            {
                const int index = GetPatchIndex(px, pz, level);
                // An exact comparison works because the mark is assigned, never calculated. Users
                // are not notified here; the returned indices tell the caller what changed.
                if (m_PrecomputedError[static_cast<size_t>(index)] != kInfinity)
                    continue;
                m_PrecomputedError[static_cast<size_t>(index)] = ComputePatchError(px, pz, level);
                ComputePatchMinMax(px, pz, level);
                patchIndices.push_back(index);
            }
    }
}
