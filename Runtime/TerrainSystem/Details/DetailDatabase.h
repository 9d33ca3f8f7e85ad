#pragma once
// A terrain's details (grass and small objects): per patch the layers present and their instance
// counts, the detail prototypes, the waving-grass settings and the textures the detail atlas is packed
// from. Owned by its TerrainData; its layout also carries the tree database's two lists. It edits the
// per-cell counts, gives each prototype its run-time geometry and a place in one texture atlas, and
// builds one patch's mesh per render mode. Main thread only, except the two loading-thread steps
// (SetPrototypesDirty, PreloadTextureAtlas) that run before the asset is visible.
#include <cstdint>
#include <vector>

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/ParticleSystems/Legacy/XorShiftRandom.h"

class Mesh;
class TerrainData;
class Texture2D;
class TreeDatabase;
namespace Norvo
{
class GameObject;
}

struct DetailPatch
{
    NORVO_DECLARE_SERIALIZE(DetailPatch)

    AABB bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    bool dirty = false;                   // not saved: a count changed during SetLayers
    std::vector<uint8_t> layerIndices;    // the prototype of each layer present
    std::vector<uint8_t> numberOfObjects; // per layer, patch samples x patch samples counts
};

struct DetailPrototype
{
    NORVO_DECLARE_SERIALIZE(DetailPrototype)

    PPtr<Norvo::GameObject> prototype; // mesh details; may be null
    PPtr<Texture2D> prototypeTexture;  // grass details
    float minWidth = 1;
    float maxWidth = 2;
    float minHeight = 1;
    float maxHeight = 2;
    float noiseSpread = 10;
    float bendFactor = 1;
    ColorRGBAf healthyColor = ColorRGBAf(67 / 255.0f, 249 / 255.0f, 42 / 255.0f, 1);
    ColorRGBAf dryColor = ColorRGBAf(205 / 255.0f, 188 / 255.0f, 26 / 255.0f, 1);
    float lightmapFactor = 1;
    int renderMode = 2;
    int usePrototypeMesh = 0;

    // Run-time geometry of one instance, in the prototype's own space; uvs in atlas space.
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals; // mesh prototypes only
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<uint16_t> triangles;
};

// Render modes of a detail prototype.
enum DetailRenderMode
{
    kDetailBillboard = 0,  // camera-facing waving quad
    kDetailVertexLit = 1,  // mesh, not waving
    kDetailWavingMesh = 2, // mesh or quad, waving
    kDetailRenderModeCount = 3
};

// One patch mesh of one mode holds at most this many vertices.
constexpr int kMaxDetailPatchVertices = 50000;

class DetailDatabase
{
  public:
    DetailDatabase(TerrainData& owner, TreeDatabase& trees) : m_Owner(owner), m_Trees(trees) {}
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    static const char* GetTypeString() { return "DetailDatabase"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // --- the patch grid and the counts; rectangles in detail cells ---
    // detailResolution / resolutionPerPatch patches a side (0..10000) of resolutionPerPatch cells
    // (8..1000), all empty; nobody is told. A per-patch resolution of 0 or less is refused.
    void SetDetailResolution(int detailResolution, int resolutionPerPatch);
    // The distinct prototypes of the patches the rectangle touches, ascending into `out` when given.
    int GetSupportedLayers(int xBase, int yBase, int width, int height, int* out) const;
    // One prototype's counts, row-major with `width` columns; cells without it are left untouched.
    void GetLayer(int xBase, int yBase, int width, int height, int prototypeIndex, int* out) const;
    // Writes one prototype's counts (clamped to 0..255), drops emptied layers, tells the users
    // DropDirtyDetails while the changed patches are dirty, then clears every dirty flag.
    void SetLayers(int xBase, int yBase, int width, int height, int prototypeIndex, const int* counts);
    void ResetDirtyDetails();
    bool IsPatchEmpty(int x, int y) const;
    bool IsPatchDirty(int x, int y) const;
    // Changes whenever the patch grid is made anew, so caches keyed by patch know to drop.
    int GetGridStamp() const { return m_GridStamp; }

    // --- prototypes and the atlas ---
    void SetDetailPrototypes(const std::vector<DetailPrototype>& prototypes);
    // Not available outside the editor: reports it and changes nothing.
    void RemoveDetailPrototype(int index);
    void SetPrototypesDirty() { m_PrototypesDirty = true; }
    void RefreshPrototypesIfDirty();
    // Every prototype's geometry anew and the atlas packed (in place: the atlas object stays).
    void RefreshPrototypes();
    // Loading thread: packs an atlas without an instance id from "m_PreloadTextureAtlasData".
    void PreloadTextureAtlas();
    Texture2D* GetAtlasTexture() const { return m_Atlas; }

    // --- patch meshes ---
    // Null when no instance of the mode stands in the patch at this density (0..1).
    Mesh* BuildPatchMesh(int patchX, int patchY, const Vector3f& terrainSize, int renderMode, float density);
    void CountPatchGeometry(const DetailPatch& patch, int renderMode, float density, int& vertexCount,
                            int& indexCount) const;
    // Writes at most vertexCount vertices and indexCount indices; the mesh takes what was written.
    void FillPatchMesh(Mesh& mesh, int patchX, int patchY, const Vector3f& terrainSize, int renderMode, float density,
                       int vertexCount, int indexCount);

    std::vector<DetailPatch>& GetPatches() { return m_Patches; }
    std::vector<DetailPrototype>& GetPrototypes() { return m_DetailPrototypes; }
    const std::vector<DetailPrototype>& GetPrototypes() const { return m_DetailPrototypes; }
    std::vector<PPtr<Texture2D>>& GetPreloadTextureAtlasData() { return m_PreloadTextureAtlasData; }
    int GetPatchCount() const { return m_PatchCount; }
    int GetPatchSamples() const { return m_PatchSamples; }
    int GetDetailResolution() const { return m_PatchCount * m_PatchSamples; }
    bool ArePrototypesDirty() const { return m_PrototypesDirty; }
    const ColorRGBAf& GetWavingGrassTint() const { return m_WavingGrassTint; }
    void SetWavingGrassTint(const ColorRGBAf& tint) { m_WavingGrassTint = tint; }
    float GetWavingGrassStrength() const { return m_WavingGrassStrength; }
    void SetWavingGrassStrength(float value) { m_WavingGrassStrength = value; }
    float GetWavingGrassAmount() const { return m_WavingGrassAmount; }
    void SetWavingGrassAmount(float value) { m_WavingGrassAmount = value; }
    float GetWavingGrassSpeed() const { return m_WavingGrassSpeed; }
    void SetWavingGrassSpeed(float value) { m_WavingGrassSpeed = value; }
    XorShiftRandom& GetPlacementRandom() { return m_Random; }

  private:
    // Whether layer l of the patch names a prototype of `renderMode` with geometry.
    void CheckReadPatches();
    const DetailPrototype* LayerPrototype(const DetailPatch& patch, size_t layer, int renderMode) const;
    void BuildPrototypeGeometry(DetailPrototype& prototype, Texture2D*& texture) const;
    void MapUvs(const std::vector<Rectf>& rects);

    TerrainData& m_Owner;
    TreeDatabase& m_Trees;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    int m_PatchCount = 0;
    int m_PatchSamples = 0;
    std::vector<Vector3f> m_RandomRotations;
    Texture2D* m_Atlas = nullptr; // owned
    ColorRGBAf m_WavingGrassTint = ColorRGBAf(0.7f, 0.6f, 0.5f, 0);
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    XorShiftRandom m_Random{0};
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
    std::vector<Rectf> m_AtlasRects; // per prototype; filled by the preload path only
    bool m_PrototypesDirty = true;
    int m_GridStamp = 0;
};
