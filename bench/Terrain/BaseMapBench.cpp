// A 512 x 512 base map computed from 8 splat layers (two alphamaps of 512 x 512, layer textures of
// 256 x 256 tiled every 16 m over 512 m) against the same work written plainly: the chosen mip of each
// layer texture and the weights of both alphamaps read from the textures' bytes, the same 16.16
// sampling and weighting in one plain loop, and the base map's mip chain halved 2 x 2 at a time. Goal:
// the splat database's computation at most 1.3 times the plain work, timed in turn in one run; the run
// also says whether both made the same pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainModule.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "bench/Support/PhysicsBenchEngine.h"

namespace
{
const int kLayers = 8;
const int kResolution = 512;
const int kTextureSide = 256;
const float kTerrainSide = 512.0f;
const float kTileSize = 16.0f;
const int kLayerMip = 4;

struct PlainLayer
{
    const Texture2D* texture;
    std::vector<ColorRGBA32> texels;
    uint32_t mask, step;
};

TerrainData* g_Data = nullptr;
std::vector<PlainLayer> g_Plain;
std::vector<uint8_t> g_Weights; // [(y * side + x) * layers + layer]
std::vector<uint8_t> g_PlainOut;

void RegisterClasses()
{
    RegisterTexturesTextClasses();
    RegisterTerrainClasses(0);
}

Texture2D& LayerTexture(int layer)
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->InitTexture(kTextureSide, kTextureSide, kTexFormatRGBA32, kTexInitMipMap, 1, 0);
    std::vector<ColorRGBA32> pixels(size_t(kTextureSide) * kTextureSide);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = ColorRGBA32(uint8_t(i * 7 + layer * 31), uint8_t(i * 3 + layer), uint8_t(layer * 29), 255);
    texture->SetPixels32(0, pixels.data(), int(pixels.size()));
    texture->Apply(true, false);
    return *texture;
}

void Build()
{
    PhysicsBenchHooks hooks;
    hooks.registerClasses = &RegisterClasses;
    StartPhysicsBenchEngine(hooks);
    g_Data = static_cast<TerrainData*>(Object::Produce(ClassID::kTerrainData, 0, kMemDefault, kCreateObjectDefault));
    g_Data->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    g_Data->GetHeightmap().SetResolution(513);
    g_Data->GetHeightmap().SetSize(Vector3f(kTerrainSide, 100, kTerrainSide));
    SplatDatabase& splats = g_Data->GetSplatDatabase();
    splats.SetAlphamapResolution(kResolution);
    splats.SetBaseMapResolution(kResolution);
    std::vector<SplatPrototype> layers(kLayers);
    for (int i = 0; i < kLayers; ++i)
    {
        layers[i].texture.SetInstanceID(LayerTexture(i).GetInstanceID());
        layers[i].tileSize = Vector2f(kTileSize, kTileSize);
    }
    splats.SetSplatPrototypes(layers);
    std::vector<float> weights(size_t(kResolution) * kResolution * kLayers);
    for (int y = 0; y < kResolution; ++y)
        for (int x = 0; x < kResolution; ++x)
            for (int l = 0; l < kLayers; ++l)
                weights[(size_t(y) * kResolution + x) * kLayers + l] =
                    ((x / 32 + y / 32 + l) % kLayers) == 0 ? 1.0f : 0.0f;
    splats.SetAlphamaps(0, 0, kResolution, kResolution, weights.data());

    // The plain work's sources: the mip each layer reads (about one texel a base-map pixel: 16 pixels a
    // tile, so mip 4 of 256, 16 texels a side), read from the texture each time as the splat database does.
    const float tiles = kTerrainSide / kTileSize;
    for (int l = 0; l < kLayers; ++l)
    {
        const int side = kTextureSide >> kLayerMip;
        PlainLayer plain;
        plain.texture = layers[l].texture;
        plain.texels.resize(size_t(side) * side);
        plain.mask = uint32_t(side) * 65536u - 1;
        plain.step = uint32_t(tiles * side / kResolution * 65536);
        g_Plain.push_back(plain);
    }
    g_Weights.resize(weights.size());
    size_t chain = 0;
    for (int s = kResolution; s >= 1; s /= 2)
        chain += size_t(s) * s * 4;
    g_PlainOut.resize(chain);
}

void PlainBaseMap()
{
    SplatDatabase& splats = g_Data->GetSplatDatabase();
    const int side = kTextureSide >> kLayerMip;
    size_t mipOffset = 0;
    for (int m = 0; m < kLayerMip; ++m)
        mipOffset += size_t(kTextureSide >> m) * (kTextureSide >> m) * 4;
    for (PlainLayer& layer : g_Plain)
        std::memcpy(layer.texels.data(), layer.texture->GetRawImageData() + mipOffset, layer.texels.size() * 4);
    // Alphamaps hold alpha, red, green, blue bytes; layer 4i + c is channel c of red, green, blue, alpha.
    for (int i = 0; i < kLayers / 4; ++i)
    {
        const uint8_t* argb = splats.GetAlphaTexture(i)->GetRawImageData();
        for (size_t p = 0; p < size_t(kResolution) * kResolution; ++p)
        {
            uint8_t* w = &g_Weights[p * kLayers + 4 * i];
            w[0] = argb[p * 4 + 1], w[1] = argb[p * 4 + 2], w[2] = argb[p * 4 + 3], w[3] = argb[p * 4];
        }
    }
    std::vector<uint32_t> posZ(kLayers), posX(kLayers);
    for (int l = 0; l < kLayers; ++l)
        posZ[l] = (g_Plain[l].step / 2) & g_Plain[l].mask;
    for (int y = 0; y < kResolution; ++y)
    {
        for (int l = 0; l < kLayers; ++l)
            posX[l] = (g_Plain[l].step / 2) & g_Plain[l].mask;
        uint8_t* row = g_PlainOut.data() + size_t(y) * kResolution * 4;
        for (int x = 0; x < kResolution; ++x)
        {
            const uint8_t* w = &g_Weights[(size_t(y) * kResolution + x) * kLayers];
            uint32_t r = 0, g = 0, b = 0;
            for (int l = 0; l < kLayers; ++l)
            {
                const ColorRGBA32 t = g_Plain[l].texels[size_t(side) * (posZ[l] >> 16) + (posX[l] >> 16)];
                posX[l] = (posX[l] + g_Plain[l].step) & g_Plain[l].mask;
                r += (t.r * w[l]) >> 8, g += (t.g * w[l]) >> 8, b += (t.b * w[l]) >> 8;
            }
            row[x * 4] = uint8_t(std::min(r, 255u)), row[x * 4 + 1] = uint8_t(std::min(g, 255u));
            row[x * 4 + 2] = uint8_t(std::min(b, 255u)), row[x * 4 + 3] = 0;
        }
        for (int l = 0; l < kLayers; ++l)
            posZ[l] = (posZ[l] + g_Plain[l].step) & g_Plain[l].mask;
    }
    // Each mip byte: the mean of the means of its 2 x 2 block's two rows, rounded down at each step.
    uint8_t* level = g_PlainOut.data();
    for (int s = kResolution; s > 1; s /= 2)
    {
        uint8_t* next = level + size_t(s) * s * 4;
        for (int y = 0; y < s / 2; ++y)
            for (int x = 0; x < s / 2; ++x)
                for (int c = 0; c < 4; ++c)
                {
                    const uint8_t* top = level + (size_t(2 * y) * s + 2 * x) * 4 + c;
                    const uint8_t* bottom = top + size_t(s) * 4;
                    next[(size_t(y) * (s / 2) + x) * 4 + c] =
                        uint8_t((((top[0] + top[4]) >> 1) + ((bottom[0] + bottom[4]) >> 1)) >> 1);
                }
        level = next;
    }
    benchmark::DoNotOptimize(g_PlainOut.data());
}

void EngineBaseMap()
{
    g_Data->GetSplatDatabase().RecalculateBasemap(false);
    benchmark::DoNotOptimize(g_Data->GetSplatDatabase().GetBasemap());
}

void BM_SplatDatabaseBaseMap(benchmark::State& state)
{
    for (auto _ : state)
        EngineBaseMap();
}
BENCHMARK(BM_SplatDatabaseBaseMap)->Unit(benchmark::kMillisecond);

void BM_PlainBaseMap(benchmark::State& state)
{
    for (auto _ : state)
        PlainBaseMap();
}
BENCHMARK(BM_PlainBaseMap)->Unit(benchmark::kMillisecond);

// Rounds in turn, the side that goes first alternating, so neither always finds the caches the other left.
double TimeInTurn(int rounds)
{
    using Clock = std::chrono::steady_clock;
    double engine = 0.0, plain = 0.0;
    for (int r = 0; r < rounds; ++r)
        for (int side = 0; side < 2; ++side)
        {
            const bool engineTurn = (side == 0) == (r % 2 == 0);
            const Clock::time_point t0 = Clock::now();
            engineTurn ? EngineBaseMap() : PlainBaseMap();
            (engineTurn ? engine : plain) += std::chrono::duration<double>(Clock::now() - t0).count();
        }
    return engine / plain;
}
} // namespace

int main(int argc, char** argv)
{
    Build();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double ratio = TimeInTurn(30);
    const bool same = std::memcmp(g_PlainOut.data(), g_Data->GetSplatDatabase().GetBasemap()->GetRawImageData(),
                                  g_PlainOut.size()) == 0;
    std::printf("base map of %d layers at %d x %d with its mips / the same work plainly, in turn %.2f (goal at most "
                "1.3: %s); same pixels: %s\n",
                kLayers, kResolution, kResolution, ratio, ratio <= 1.3 ? "met" : "missed", same ? "yes" : "NO");
    benchmark::Shutdown();
    return 0;
}
