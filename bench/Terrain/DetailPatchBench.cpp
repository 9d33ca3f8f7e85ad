// One detail patch at the 50,000-vertex cap (16 x 16 cells of 255 waving grass quads, 12,500 of them
// kept) built into its mesh, against a plain loop that writes the same vertices: each cell's generator
// seeded the same way, the same dither rule, the same places, heights, normals, noise, sizes, turns and
// colours, into flat arrays and then the same mesh channels. Both make and destroy a mesh a build. Goal:
// the database's build at most 1.3 times the plain loop, timed in turn in one run; the run also says
// whether both wrote the same vertices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/PerlinNoise.h"
#include "Runtime/MeshRendering/VertexData.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/ParticleSystems/Legacy/XorShiftRandom.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainModule.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "bench/Support/PhysicsBenchEngine.h"

namespace
{
// A 16-sample patch and 4 patches a side give a 64 x 64 detail map. On a terrain 256 m wide, each
// cell is 4 m across.
const int kSamples = 16;
const int kPatches = 4;
const Vector3f kSize(256, 40, 256);
// Set once by Build; both builders read the prototypes, counts and heights from it.
TerrainData* g_Data = nullptr;

void RegisterClasses()
{
    RegisterTexturesTextClasses();
    RegisterShadingClasses();
    RegisterCameraRenderingClasses();
    RegisterTerrainClasses(0);
}

// Has to run before either builder, since both go through g_Data.
void Build()
{
    PhysicsBenchHooks hooks;
    hooks.registerClasses = &RegisterClasses;
    StartPhysicsBenchEngine(hooks);
    g_Data = static_cast<TerrainData*>(Object::Produce(ClassID::kTerrainData, 0, kMemDefault, kCreateObjectDefault));
    g_Data->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Heightmap& heightmap = g_Data->GetHeightmap();
    heightmap.SetResolution(129);
    heightmap.SetSize(kSize);
    // Rows run along z, so sample (x, z) sits at z * 129 + x. The formula stays between 0.2 and
    // 0.8, inside the 0 to 1 range of normalized heights.
    std::vector<float> heights(129 * 129);
    for (int z = 0; z < 129; ++z)
        for (int x = 0; x < 129; ++x)
            heights[size_t(z) * 129 + x] = 0.5f + 0.3f * std::sin(x * 0.1f) * std::cos(z * 0.07f);
    heightmap.SetHeights(0, 0, 129, 129, heights.data(), false);
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->InitTexture(4, 4, kTexFormatRGBA32, kTexInitMipMap, 1, 0);
    DetailDatabase& details = g_Data->GetDetailDatabase();
    details.SetDetailResolution(kPatches * kSamples, kSamples);
    std::vector<DetailPrototype> prototypes(1);
    prototypes[0].prototypeTexture = texture;
    details.SetDetailPrototypes(prototypes);
    // 256 cells of 255 ask for 65,280 quads, far more than the 12,500 that 50,000 vertices hold,
    // so the cap is what ends the patch.
    std::vector<int> counts(kSamples * kSamples, 255);
    // The block begins at sample 16 on both axes, which is patch (1, 1), the one both builders
    // read.
    details.SetLayers(kSamples, kSamples, kSamples, kSamples, 0, counts.data());
}

Mesh* EngineBuild()
{
    // The caller owns the new mesh and has to destroy it. The last argument, 1.0, is the density
    // that PlainBuild also multiplies by.
    return g_Data->GetDetailDatabase().BuildPatchMesh(1, 1, kSize, 2, 1.0f);
}

// Clamps before the cast, as a float outside the byte range must not be converted. It truncates
// and does not round: 0.5 gives 127.
uint8_t Byte(float value)
{
    return value > 1 ? 255 : static_cast<uint8_t>(std::max(value, 0.0f) * 255);
}

// The same placement written plainly: one layer, one quad prototype, density 1.
Mesh* PlainBuild()
{
    // Dither thresholds, each of 0 to 63 once. A fractional count is rounded up in a matching
    // share of cells: 1.5 becomes 2 where the entry is 32 or more. Whole counts are unaffected, as
    // 255 + 63.5 / 64 still truncates to 255.
    static const uint8_t bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                        {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                        {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                        {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    DetailDatabase& details = g_Data->GetDetailDatabase();
    const DetailPrototype& proto = details.GetPrototypes()[0];
    // Patches are stored row by row, so (1, 1) is entry 1 + 4 = 5.
    const DetailPatch& patch = details.GetPatches()[1 + kPatches];
    const Heightmap& heightmap = g_Data->GetHeightmap();
    const int p = kPatches, s = kSamples, r = p * s, px = 1, py = 1;
    // Sized once for the cap: 12,500 quads of 4 vertices and 6 indices. Only the first v and i
    // entries are filled, so the mesh setters below are given those counts and not the vector
    // sizes.
    std::vector<Vector3f> positions(50000), normals(50000);
    std::vector<Vector2f> uv0(50000), uv1(50000);
    std::vector<ColorRGBA32> colors(50000);
    std::vector<uint16_t> indices(75000);
    int v = 0, i = 0;
    XorShiftRandom random;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
        {
            const int c = patch.numberOfObjects[size_t(y * s + x)];
            if (c == 0)
                continue;
            // Reseeding for each cell makes its quads independent of how many draws earlier cells
            // made. Cell (1, 3) of this patch gets 1 + 16 * 3 + 1013 * 5 = 5114.
            random.SetSeed(uint32_t(x + s * y) + 1013u * uint32_t(p * px + py));
            // The room left limits the count. The first 49 cells place 255 each, 12,495 in all; v
            // is then 49,980, so the next cell places 5 and the rest none.
            const int n = int(std::min(c, (50000 - v) / 4) * 1.0f + (bayer[y & 7][x & 7] + 0.5f) / 64);
            for (int k = 0; k < n; ++k)
            {
                // Position as a fraction of the terrain: patch start, cell start, then a random
                // offset scaled to one cell. Column 1 starts at 0.25 + 1 / 64, or 68 m. The draws
                // go x, z, then angle, and another order would give other vertices.
                const float nx = float(px) / p + float(x) / r + random.GetPlacementFloat() * (1.0f / r);
                const float nz = float(py) / p + float(y) / r + random.GetPlacementFloat() * (1.0f / r);
                const Vector3f base(kSize.x * nx, heightmap.GetInterpolatedHeight(nx, nz), kSize.z * nz);
                // Maps noise from -0.69 to 0.793 onto 0 to 1. A high t means healthier colour and
                // a size nearer the maximum, so one value drives both.
                const float t = (PerlinNoise(base.x * proto.noiseSpread, base.z * proto.noiseSpread) + 0.69f) / 1.483f;
                const ColorRGBAf& h = proto.healthyColor;
                const ColorRGBAf& d = proto.dryColor;
                const uint8_t tint[4] = {Byte(h.r * t + d.r * (1 - t)), Byte(h.g * t + d.g * (1 - t)),
                                         Byte(h.b * t + d.b * (1 - t)), Byte(h.a * t + d.a * (1 - t))};
                const Vector3f normal = heightmap.GetInterpolatedNormal(nx, nz);
                const float angle = random.GetPlacementFloat() * 6.2831850f;
                // A turn about the vertical axis; a quaternion takes the half angle.
                const Quaternionf turn(0, std::sin(angle / 2), 0, std::cos(angle / 2));
                const float width = proto.minWidth * (1 - t) + proto.maxWidth * t;
                // Width scales both x and z, so the quad keeps its proportions whichever way the
                // prototype faces.
                const Vector3f scale(width, proto.minHeight * (1 - t) + proto.maxHeight * t, width);
                for (int q = 0; q < 4; ++q)
                {
                    positions[size_t(v + q)] = base + RotateVectorByQuat(turn, Scale(proto.vertices[q], scale));
                    // All four corners share the ground normal and the ground position in uv1,
                    // both taken at the quad's base.
                    normals[size_t(v + q)] = normal;
                    uv0[size_t(v + q)] = proto.uvs[size_t(q)];
                    uv1[size_t(v + q)] = Vector2f(nx, nz);
                    const ColorRGBA32& a = proto.colors[size_t(q)];
                    // Adding 1 to the tint lets a shift replace a division by 255: tint 255 leaves
                    // the channel as it is, and tint 0 gives 0.
                    colors[size_t(v + q)] =
                        ColorRGBA32(uint8_t((a.r * (tint[0] + 1)) >> 8), uint8_t((a.g * (tint[1] + 1)) >> 8),
                                    uint8_t((a.b * (tint[2] + 1)) >> 8), uint8_t((a.a * (tint[3] + 1)) >> 8));
                }
                // The prototype's corner numbers are moved up by the vertices already written. The
                // highest is 49,999, which fits 16 bits.
                for (int q = 0; q < 6; ++q)
                    indices[size_t(i + q)] = uint16_t(proto.triangles[size_t(q)] + v);
                v += 4;
                i += 6;
            }
        }
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(13);
    mesh->Clear(true);
    // Lays out the five channels together before the setters fill them.
    mesh->ResizeVertices(uint32_t(v), kVertexChannelMaskVertex | kVertexChannelMaskNormal | kVertexChannelMaskColor |
                                          kVertexChannelMaskTexCoord0 | kVertexChannelMaskTexCoord1);
    mesh->SetVertices(positions.data(), uint32_t(v));
    mesh->SetNormals(normals.data(), uint32_t(v));
    mesh->SetColors32(colors.data(), uint32_t(v));
    mesh->SetUv(0, uv0.data(), uint32_t(v));
    mesh->SetUv(1, uv1.data(), uint32_t(v));
    mesh->SetTriangles(indices.data(), uint32_t(i), 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
    mesh->SetChannelsDirty(mesh->GetAvailableChannels(), true);
    // Comes after the positions are in, as the bounds are computed from them.
    mesh->RecalculateBounds();
    return mesh;
}

void BM_DetailPatchBuild(benchmark::State& state)
{
    // Each call makes a new mesh, so without the destroy they would pile up over the iterations.
    for (auto _ : state)
        DestroySingleObject(EngineBuild());
}
BENCHMARK(BM_DetailPatchBuild)->Unit(benchmark::kMicrosecond);

void BM_PlainDetailPatch(benchmark::State& state)
{
    for (auto _ : state)
        DestroySingleObject(PlainBuild());
}
BENCHMARK(BM_PlainDetailPatch)->Unit(benchmark::kMicrosecond);

// Compares the vertex count and the positions with exact float equality, so the plain loop has to
// keep its order of arithmetic. The count handed back is the engine's.
bool SameVertices(int& count)
{
    Mesh* engine = EngineBuild();
    Mesh* plain = PlainBuild();
    count = int(engine->GetVertexCount());
    bool same = engine->GetVertexCount() == plain->GetVertexCount();
    StrideIterator<Vector3f> a = engine->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    StrideIterator<Vector3f> b = plain->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    // Testing same first means differing counts skip the loop, and neither iterator runs past the
    // shorter mesh.
    for (int k = 0; same && k < count; ++k, ++a, ++b)
        same = (*a).x == (*b).x && (*a).y == (*b).y && (*a).z == (*b).z;
    DestroySingleObject(engine);
    DestroySingleObject(plain);
    return same;
}

double TimeInTurn(int rounds)
{
    using Clock = std::chrono::steady_clock;
    double engine = 0.0, plain = 0.0;
    for (int r = 0; r < rounds; ++r)
        for (int side = 0; side < 2; ++side)
        {
            // Even rounds time the engine first, odd rounds the plain loop, so neither side always
            // inherits the other's cache and heap state.
            const bool engineTurn = (side == 0) == (r % 2 == 0);
            const Clock::time_point t0 = Clock::now();
            for (int k = 0; k < 5; ++k)
                DestroySingleObject(engineTurn ? EngineBuild() : PlainBuild());
            (engineTurn ? engine : plain) += std::chrono::duration<double>(Clock::now() - t0).count();
        }
    return engine / plain;
}
} // namespace

int main(int argc, char** argv)
{
    Build();
    int vertices = 0;
    // The check makes one build of each side before any timing.
    const bool same = SameVertices(vertices);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // 30 rounds of 5 builds, so 150 a side. The result is only printed; the exit code is 0 whether
    // or not the goal is met.
    const double ratio = TimeInTurn(30);
    std::printf(
        "detail patch of %d vertices / the plain loop, in turn %.2f (goal at most 1.3: %s); same vertices: %s\n",
        vertices, ratio, ratio <= 1.3 ? "met" : "missed", same ? "yes" : "NO");
    benchmark::Shutdown();
    return 0;
}
