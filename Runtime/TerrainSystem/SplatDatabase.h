#pragma once
// The texture layers of a terrain's surface and the alphamaps that blend them (layer L in alphamap
// L / 4, channel L % 4: red, green, blue, alpha), with the base map: one low-resolution colour texture
// of the whole surface, drawn far away. Owned by its TerrainData, which is the context of every
// message. The alphamaps are separate assets (not owned); the base map is owned.
// Threads: RecalculateBasemap(false) runs on the loading thread inside the data's threaded load hook
// (it resolves with the thread-safe lookup and gives the base map no instance id); everything else,
// and every upload, is main thread only.
//
//     splats.SetSplatPrototypes(layers);                // alphamaps made, base map computed
//     splats.SetAlphamaps(0, 0, w, h, weights);         // weights[(j * w + i) * layers + L]
//     splats.RecalculateBasemapIfDirty();               // once a frame, by the terrain manager
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct ColorRGBAf;
class TerrainData;
class Texture2D;

struct SplatPrototype
{
    NORVO_DECLARE_SERIALIZE(SplatPrototype)

    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;            // may be null
    Vector2f tileSize = Vector2f(15, 15); // world size of one tile along X and Z
    Vector2f tileOffset = Vector2f(0, 0); // world offset of the tiling along X and Z
};

class SplatDatabase
{
  public:
    static constexpr int kDefaultResolution = 512;
    static constexpr int kMinResolution = 16;
    static constexpr int kMaxResolution = 2048;

    explicit SplatDatabase(TerrainData& owner) : m_Owner(owner) {}
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    static const char* GetTypeString() { return "SplatDatabase"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Main-thread load step: every missing alphamap made (the first with layer weight 1), the base map
    // marked dirty. Nothing after a threaded load (mode bit 2), which did the work already.
    void AwakeFromLoad(int mode = 0);
    void SetSplatPrototypes(const std::vector<SplatPrototype>& prototypes);
    // out / in: height x width x layers floats, element (j * width + i) * layers + L for pixel (x + i, y + j).
    void GetAlphamaps(int x, int y, int width, int height, float* out) const;
    void SetAlphamaps(int x, int y, int width, int height, const float* in);
    // Both kept in 16..2048. A new alphamap resolution discards every painted weight.
    void SetAlphamapResolution(int resolution);
    void SetBaseMapResolution(int resolution);

    void RecalculateBasemap(bool upload);
    bool RecalculateBasemapIfDirty();
    // Registers the base map on its first upload, then uploads it. Main thread; needs a base map.
    void UploadBasemap();
    void SetBasemapDirty(bool dirty) { m_BaseMapDirty = dirty; }

    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    const std::vector<SplatPrototype>& GetSplatPrototypes() const { return m_Splats; }
    std::vector<PPtr<Texture2D>>& GetAlphaTextures() { return m_AlphaTextures; }
    int GetAlphaTextureCount() const { return static_cast<int>(m_AlphaTextures.size()); }
    // Null when index is outside the list or the entry does not resolve.
    Texture2D* GetAlphaTexture(int index) const;
    // Null before the first computation.
    Texture2D* GetBasemap() const { return m_BaseMap; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }
    bool IsBaseMapDirty() const { return m_BaseMapDirty; }

  private:
    void CheckReadResolutions();
    Texture2D* AllocateAlphamap(const ColorRGBAf& color);
    static void FillAlphamap(Texture2D& texture, const ColorRGBAf& color);
    // Every alphamap's weights as bytes, layers interleaved: bytes[(y * A + x) * layers + L].
    void ReadAllAlphamaps(std::vector<unsigned char>& bytes);
    void PrepareBasemapTexture();

    TerrainData& m_Owner;
    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    Texture2D* m_BaseMap = nullptr; // owned
    int m_BaseMapInstanceID = 0;    // 0 until the first upload registers it
    int m_AlphamapResolution = kDefaultResolution;
    int m_BaseMapResolution = kDefaultResolution;
    bool m_BaseMapDirty = true;
};
