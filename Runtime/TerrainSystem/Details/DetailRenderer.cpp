/*
 * Draws one terrain's details for a camera. Each render works out which patches are in reach,
 * takes their meshes from one cache per render mode, building them on first need, marks the
 * visible ones and queues a draw for each with the mode's material. Entries leave the caches when
 * the patch grid is remade, when their patch is dirty, or when a collecting render did not visit
 * them. Distances are measured in the terrain's own space, and only the frustum test and the draw
 * use world space.
 */
#include "Runtime/TerrainSystem/Details/DetailRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Math/Plane.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TerrainSystem/Details/DetailDatabase.h"
#include "Runtime/TerrainSystem/TerrainData.h"

namespace
{
constexpr int kDetailMaterialHideFlags = 13;
const char* const kDetailShaders[kDetailRenderModeCount] = {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
                                                            "Hidden/TerrainEngine/Details/Vertexlit",
                                                            "Hidden/TerrainEngine/Details/WavingDoublePass"};

Shader* FindDetailShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper ? mapper->FindShader(name) : nullptr;
}

Vector3f NormalizeOrZero(const Vector3f& v)
{
    // Vectors too short to have a reliable direction become zero instead of being divided by
    // almost nothing.
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
}

// Rounds down, also below zero; beyond the int range it gives the nearest limit, NaN gives 0 (a terrain
// of zero or non-finite size read from a damaged file makes these).
int FloorToInt(float v)
{
    if (std::isnan(v))
        return 0;
    const float floored = std::floor(v);
    // The limits are compared as floats because 2^31 is exact there while INT_MAX is not.
    // Converting a float outside the int range is undefined, so the cast comes last.
    if (floored >= 2147483648.0f)
        return INT_MAX;
    if (floored <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(floored);
}
} // namespace

// Makes one material per render mode. A missing shader is replaced by "Diffuse"; if that is
// missing too, the mode gets no material here, so later code tests for null. The error is reported
// once, however many modes fell back.
DetailRenderer::DetailRenderer(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex)
    : m_LightmapIndex(lightmapIndex), m_Position(position)
{
    m_TerrainData.SetInstanceID(terrainDataInstanceID);
    static const int cutoffID = GetPropertyID("_Cutoff");
    bool fellBack = false;
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        Shader* shader = FindDetailShader(kDetailShaders[mode]);
        if (!shader)
        {
            shader = FindDetailShader("Diffuse");
            fellBack = true;
        }
        if (!shader)
            continue;
        m_Materials[mode] = Norvo::Material::CreateMaterial(*shader, kDetailMaterialHideFlags);
        m_Materials[mode]->SetFloat(cutoffID, 0.375f);
    }
    if (fellBack)
        NORVO_ERROR("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
}

// The renderer owns its materials as well as the cached meshes.
DetailRenderer::~DetailRenderer()
{
    for (Norvo::Material* material : m_Materials)
        if (material)
            DestroySingleObject(material);
    ResetCaches();
}

void DetailRenderer::DropCache(DetailPatchCache& cache)
{
    // Entries hold plain pointers, so the meshes must be destroyed before the map forgets them.
    for (auto& item : cache)
        if (item.second.mesh)
            DestroySingleObject(item.second.mesh);
    cache.clear();
}

void DetailRenderer::ResetCaches()
{
    for (DetailPatchCache& cache : m_Caches)
        DropCache(cache);
}

// Has to run while the database's dirty flags are still set, which SetLayers ensures by clearing
// them only after it has told its users. The dropped patches are built again by the next render
// that visits them.
void DetailRenderer::RemoveDirtyPatches()
{
    ++m_DirtyPatchDrops;
    TerrainData* data = m_TerrainData;
    if (!data)
        return;
    const DetailDatabase& details = data->GetDetailDatabase();
    const int count = details.GetPatchCount();
    for (DetailPatchCache& cache : m_Caches)
        for (auto it = cache.begin(); it != cache.end();)
        {
            const DetailPatchCacheEntry& entry = it->second;
            // A patch the grid no longer has counts as dirty: its flag cannot be read.
            const bool gone = entry.x >= count || entry.y >= count || m_GridStamp != details.GetGridStamp();
            if (gone || details.IsPatchDirty(entry.x, entry.y))
            {
                if (entry.mesh)
                    DestroySingleObject(entry.mesh);
                // Erasing from a map gives the next iterator, so the loop advances here only when
                // nothing was erased.
                it = cache.erase(it);
            }
            else
                ++it;
        }
}

// Density and terrain size count only when the entry is built; a cached mesh is returned as it is.
// A build that gave no mesh is remembered too, so a patch without instances of a mode is not
// counted again at each render. The terrain data must exist and m_TerrainSize must be set, both of
// which Render sees to.
DetailPatchCacheEntry& DetailRenderer::GetOrBuildPatch(int x, int y, int renderMode, float density)
{
    DetailDatabase& details = static_cast<TerrainData*>(m_TerrainData)->GetDetailDatabase();
    // Row-major patch number: patch (3, 2) in a grid of 16 is 35. It depends on the patch count,
    // so keys from another grid would name the wrong patches.
    const uint32_t key = static_cast<uint32_t>(x + y * details.GetPatchCount());
    // Creates an entry with built false when there is none. Map nodes do not move, so the
    // reference stays valid while other entries are added.
    DetailPatchCacheEntry& entry = m_Caches[renderMode][key];
    if (!entry.built)
    {
        entry.mesh = details.BuildPatchMesh(x, y, m_TerrainSize, renderMode, density);
        entry.failed = entry.mesh == nullptr;
        entry.x = x;
        entry.y = y;
        entry.built = true;
    }
    entry.lastUsed = m_RenderCounter;
    return entry;
}

// With collectPatches only the patches around the camera are visited and unvisited entries are
// dropped afterwards. Without it the whole grid is visited, so the mesh of each patch that is not
// empty gets built, even out of reach, and nothing is dropped at the end.
void DetailRenderer::Render(Camera& camera, float viewDistance, int layer, float density, bool collectPatches)
{
    density = density < 0 ? 0 : std::min(1.0f, density);
    TerrainData* data = m_TerrainData;
    if (!data)
        return;
    DetailDatabase& details = data->GetDetailDatabase();
    // The player always plays: the grass waves whenever time passes.
    if (TimeManager* time = GetTimeManagerPtr())
        m_WaveTime += time->GetDeltaTime() * details.GetWavingGrassStrength() * 0.05f;
    // Raised before any patch is visited, so that an entry whose lastUsed equals it was visited by
    // this render.
    ++m_RenderCounter;
    m_TerrainSize = data->GetHeightmap().GetSize();
    if (m_GridStamp != details.GetGridStamp())
    {
        // Entries made on another grid name patches it may not have.
        ResetCaches();
        m_GridStamp = details.GetGridStamp();
    }
    const int patchCount = details.GetPatchCount();
    if (patchCount == 0)
        return;
    // Must come before the atlas is given to the materials and before any mesh is built, since
    // meshes copy the prototypes' vertices and atlas uvs.
    details.RefreshPrototypesIfDirty();
    static const int mainTexID = GetPropertyID("_MainTex");
    for (Norvo::Material* material : m_Materials)
        if (material && material->HasProperty(mainTexID))
            material->SetTexture(mainTexID, details.GetAtlasTexture());

    Transform* transform = static_cast<Transform*>(camera.GetGameObject()->GetTransform());
    const Vector3f local = transform->GetPosition() - m_Position;
    const int p = patchCount;
    // Finds the patch border nearest the camera. With 16 patches over 1000 units and the camera at
    // 100, 1.6 + 0.5 floors to 2. A view distance of 80 gives ceil(1.28) + 1 = 3 patches of reach,
    // so patches -1 to 5, clamped to 0 to 5.
    const int cx = FloorToInt(p * local.x / m_TerrainSize.x + 0.5f);
    const int cy = FloorToInt(p * local.z / m_TerrainSize.z + 0.5f);
    const int rx = FloorToInt(std::ceil(p * viewDistance / m_TerrainSize.x) + 1);
    const int ry = FloorToInt(std::ceil(p * viewDistance / m_TerrainSize.z) + 1);
    // Takes 64 bits because FloorToInt may return the int limits, and adding the reach to those
    // would overflow.
    auto clampPatch = [p](int64_t v) { return static_cast<int>(std::min<int64_t>(std::max<int64_t>(v, 0), p - 1)); };
    const int x0 = clampPatch(int64_t(cx) - rx), x1 = clampPatch(int64_t(cx) + rx);
    const int y0 = clampPatch(int64_t(cy) - ry), y1 = clampPatch(int64_t(cy) + ry);

    float planeValues[6][4];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planeValues);
    Plane planes[6];
    for (int i = 0; i < 6; ++i)
        planes[i] = {Vector3f(planeValues[i][0], planeValues[i][1], planeValues[i][2]), planeValues[i][3]};
    const Shader* billboardShader =
        m_Materials[kDetailBillboard] ? m_Materials[kDetailBillboard]->GetShader() : nullptr;
    // When this is false the mode loop below starts at 1, and no billboard mesh is built.
    const bool billboardsAllowed = billboardShader && billboardShader->IsSupported();
    const float d2 = viewDistance * viewDistance;

    const int rowFirst = collectPatches ? y0 : 0, rowLast = collectPatches ? y1 : p - 1;
    const int columnFirst = collectPatches ? x0 : 0, columnLast = collectPatches ? x1 : p - 1;
    for (int y = rowFirst; y <= rowLast; ++y)
        for (int x = columnFirst; x <= columnLast; ++x)
        {
            if (details.IsPatchEmpty(x, y))
                continue;
            for (int mode = billboardsAllowed ? 0 : 1; mode < kDetailRenderModeCount; ++mode)
            {
                DetailPatchCacheEntry& entry = GetOrBuildPatch(x, y, mode, density);
                // A failed entry has no mesh, so it must be left before the bounds are read. When
                // the whole grid is visited, patches beyond x1 or y1 are hidden here and those
                // before x0 or y0 are left to the distance test.
                if (entry.failed || x > x1 || y > y1)
                {
                    entry.visible = false;
                    continue;
                }
                // Works on a copy of the bounds: the distance is tested in terrain space, then the
                // copy is moved to world space, where the frustum planes lie.
                AABB bounds = entry.mesh->GetLocalAABB();
                entry.visible = bounds.SqrDistance(local) <= d2;
                if (entry.visible)
                {
                    bounds.m_Center += m_Position;
                    entry.visible = IntersectAABBFrustum(bounds, planes);
                }
            }
        }

    // Takes world up into camera space, drops the part along the view axis and turns it back. This
    // gives the upward direction within the screen plane, which ignores camera roll, so billboards
    // stay upright. Looking straight up or down leaves nothing of it, and both up and right become
    // zero.
    const Vector3f worldUp = transform->InverseTransformDirection(Vector3f(0, 1, 0));
    const Vector3f up = NormalizeOrZero(transform->TransformDirection(Vector3f(worldUp.x, worldUp.y, 0)));
    const Vector3f back = transform->TransformDirection(Vector3f(0, 0, -1));
    const Vector3f right = NormalizeOrZero(Cross(back, up));
    Matrix4x4f matrix;
    // Mesh vertices are relative to the terrain, so a translation is all they need.
    matrix.SetTranslate(m_Position);

    static const int maxDistanceID = GetPropertyID("_maxDistanceSqr");
    static const int cameraPositionID = GetPropertyID("_CameraPosition");
    static const int waveID = GetPropertyID("_WaveAndDistance");
    static const int tintID = GetPropertyID("_WavingTint");
    static const int rightID = GetPropertyID("_CameraRight");
    static const int upID = GetPropertyID("_CameraUp");
    MaterialPropertyBlock block;
    for (int mode = 0; mode < kDetailRenderModeCount; ++mode)
    {
        block.Clear();
        block.AddPropertyFloat(maxDistanceID, d2);
        const float position[4] = {local.x, local.y, local.z, 1 / d2};
        block.AddPropertyVector(cameraPositionID, position);
        // Strength has already gone into the pace of m_WaveTime, so changing it does not make the
        // wave jump. The amount is 0 for the vertex-lit mode, which must not wave; elsewhere the
        // default 0.5 becomes 3.
        const float wave[4] = {m_WaveTime, details.GetWavingGrassSpeed() * 0.4f,
                               mode == kDetailVertexLit ? 0 : details.GetWavingGrassAmount() * 6, d2};
        block.AddPropertyVector(waveID, wave);
        block.AddPropertyColor(tintID, details.GetWavingGrassTint());
        const float rightValues[4] = {right.x, right.y, right.z, 0};
        const float upValues[4] = {up.x, up.y, up.z, 0};
        block.AddPropertyVector(rightID, rightValues);
        block.AddPropertyVector(upID, upValues);
        for (auto& item : m_Caches[mode])
        {
            if (!item.second.visible)
                continue;
            MeshIntermediateRenderer* renderer = DrawMeshIntermediate(
                matrix, item.second.mesh, PPtr<Norvo::Material>(m_Materials[mode]), layer, false, true, 0, &camera);
            // Without a queued renderer there is nothing to receive the properties.
            if (!renderer)
                continue;
            renderer->SetPropertyBlock(block);
            renderer->SetLightmapIndex(m_LightmapIndex);
        }
    }
    if (!collectPatches)
        return;
    for (DetailPatchCache& cache : m_Caches)
        for (auto it = cache.begin(); it != cache.end();)
        {
            // Entries visited above carry the current counter; a lower one means the patch is now
            // out of reach or empty, so its mesh is released.
            if (it->second.lastUsed < m_RenderCounter)
            {
                if (it->second.mesh)
                    DestroySingleObject(it->second.mesh);
                it = cache.erase(it);
            }
            else
                ++it;
        }
}
