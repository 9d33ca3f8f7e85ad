#pragma once
// The texture layers of a terrain's surface and the alphamaps that blend them (four layers per
// alphamap texture), with the base map drawn far away. Owned by its TerrainData. So far it keeps and
// transfers its records; its load steps and the base map are empty steps the surface drawing fills.
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

class TerrainData;
class Texture2D;

struct SplatPrototype
{
    NORVO_DECLARE_SERIALIZE(SplatPrototype)

    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;            // may be null
    Vector2f tileSize = Vector2f(15, 15); // world size of one tile along X and Z
    Vector2f tileOffset = Vector2f(0, 0);
};

class SplatDatabase
{
  public:
    static constexpr int kDefaultResolution = 512;

    explicit SplatDatabase(TerrainData& owner) : m_Owner(owner) {}

    static const char* GetTypeString() { return "SplatDatabase"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Load steps: the main-thread load step, the base map computed (optionally uploaded) and uploaded.
    void AwakeFromLoad() { m_BaseMapDirty = true; }
    void RecalculateBasemap(bool /*upload*/) { m_BaseMapDirty = false; }
    void UploadBasemap() {}
    void RecalculateBasemapIfDirty()
    {
        if (m_BaseMapDirty)
            RecalculateBasemap(true);
    }

    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    std::vector<PPtr<Texture2D>>& GetAlphaTextures() { return m_AlphaTextures; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }
    bool IsBaseMapDirty() const { return m_BaseMapDirty; }

  private:
    TerrainData& m_Owner;
    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    int m_AlphamapResolution = kDefaultResolution;
    int m_BaseMapResolution = kDefaultResolution;
    bool m_BaseMapDirty = true;
};
