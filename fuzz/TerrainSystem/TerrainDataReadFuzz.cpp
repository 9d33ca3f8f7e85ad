// Feeds arbitrary bytes to the streamed read of a terrain data asset, then its load hooks, and asks
// the heightmap what a terrain asks of it: heights, normals, patch tables and a small edit. Whatever the
// data, nothing may crash; a map whose sizes disagree comes out flat. The seeds: an empty asset and a
// small hill with a splat, a detail patch and a tree, written by the engine.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainModule.h"

namespace
{
int Quiet(int, const char*, va_list)
{
    return 0;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

TerrainData* MakeData()
{
    return static_cast<TerrainData*>(Object::Produce(ClassID::kTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
}

std::vector<uint8_t> Written(TerrainData* data)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*data, bytes);
    DestroySingleObject(data);
    return bytes;
}

void WriteSeeds(const std::string& directory)
{
    FuzzSupport::WriteSeed(directory, "empty", Written(MakeData()));
    TerrainData* hill = MakeData();
    Heightmap& heightmap = hill->GetHeightmap();
    heightmap.SetResolution(33);
    heightmap.SetSize(Vector3f(64, 10, 64));
    std::vector<float> values(33 * 33);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = float(i % 33) / 32;
    heightmap.SetHeights(0, 0, 33, 33, values.data(), false);
    hill->GetSplatDatabase().GetSplatPrototypes().resize(1);
    DetailPatch patch;
    patch.layerIndices = {0, 1, 2};
    patch.numberOfObjects.assign(3 * 64, 1);
    hill->GetDetailDatabase().GetPatches().push_back(patch);
    hill->GetTreeDatabase().GetInstances().resize(1);
    hill->GetTreeDatabase().GetPrototypes().resize(1);
    FuzzSupport::WriteSeed(directory, "hill", Written(hill));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.prepare = [&] { SetConsolePrintHook(&Quiet); };
    hostOptions.registerClasses = [&] { RegisterTerrainClasses(0); };
    StartEngineHost(hostOptions);
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TerrainData* terrain = MakeData();
    ReadObjectFromVector(*terrain, std::vector<uint8_t>(data, data + size));
    terrain->AwakeFromLoadThreaded();
    terrain->AwakeFromLoad(kDidLoadThreaded);
    terrain->CheckConsistency();
    Heightmap& heightmap = terrain->GetHeightmap();
    Require(heightmap.GetWidth() == 0 || heightmap.GetWidth() == Heightmap::GetAdjustedSize(heightmap.GetWidth()));
    heightmap.GetInterpolatedHeight(0.3f, 0.7f);
    heightmap.GetInterpolatedNormal(1.5f, -0.5f);
    for (int level = 0; level <= heightmap.GetLevels(); ++level)
    {
        heightmap.GetMaximumError(0, 0, level);
        heightmap.GetPatchBounds(0, 0, level);
    }
    if (heightmap.GetWidth() >= 2)
    {
        const float value = 0.5f;
        heightmap.SetHeights(1, 1, 1, 1, &value, true);
        std::vector<int> patches;
        heightmap.RecomputeDelayedPatches(patches);
    }
    std::vector<uint8_t> written;
    WriteObjectToVector(*terrain, written);
    DestroySingleObject(terrain);
    return 0;
}
