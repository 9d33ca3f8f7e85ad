#pragma once
// A terrain's details (grass and small objects): per patch the layers present and their instance
// counts, the detail prototypes, the waving-grass settings and the textures the detail atlas is packed
// from. Owned by its TerrainData; its layout also carries the tree database's two lists. So far it
// keeps and transfers its records; its prototype and atlas steps are empty steps the detail code fills.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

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
};

class DetailDatabase
{
  public:
    DetailDatabase(TerrainData& owner, TreeDatabase& trees) : m_Owner(owner), m_Trees(trees) {}

    static const char* GetTypeString() { return "DetailDatabase"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Prototype and atlas steps of loading.
    void SetPrototypesDirty() { m_PrototypesDirty = true; }
    void PreloadTextureAtlas() {}
    void RefreshPrototypesIfDirty() { m_PrototypesDirty = false; }

    std::vector<DetailPatch>& GetPatches() { return m_Patches; }
    std::vector<DetailPrototype>& GetPrototypes() { return m_DetailPrototypes; }
    std::vector<PPtr<Texture2D>>& GetPreloadTextureAtlasData() { return m_PreloadTextureAtlasData; }
    int GetPatchCount() const { return m_PatchCount; }
    int GetPatchSamples() const { return m_PatchSamples; }
    bool ArePrototypesDirty() const { return m_PrototypesDirty; }

  private:
    TerrainData& m_Owner;
    TreeDatabase& m_Trees;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    int m_PatchCount = 0;
    int m_PatchSamples = 0;
    std::vector<Vector3f> m_RandomRotations;
    ColorRGBAf m_WavingGrassTint = ColorRGBAf(0, 0, 0, 0);
    float m_WavingGrassStrength = 0;
    float m_WavingGrassAmount = 0;
    float m_WavingGrassSpeed = 0;
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
    bool m_PrototypesDirty = true;
};
