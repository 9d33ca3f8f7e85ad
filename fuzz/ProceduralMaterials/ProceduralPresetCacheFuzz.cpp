// Arbitrary bytes as preset text and as an output cache file. The first byte picks: even, the rest is
// handed to SetPreset of a material with the three inputs of the checker package (unlinked, so every
// value it accepts is applied at once); odd, the rest is the cache file of the material's one output,
// listed in its folder's "__info", then asked for by IsCachedDataAvailable and read by
// LoadCachedOutputs (loading behaviour 4). Nothing may crash, a refused file is deleted, and no read
// reports more outputs than the material has. Seeds: the material's own preset and a cache file the
// material wrote.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Streams/Cache/CacheInfoFiles.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Player/Caching/CachingManager.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterialsInstall.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"

namespace
{
const uint32_t kOutputUID = 20;
ProceduralMaterial* g_Material = nullptr;
std::string g_File;

ProceduralMaterial* MakeMaterial()
{
    auto* material = static_cast<ProceduralMaterial*>(
        Object::Produce(ClassID::kProceduralMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    material->ResetToDefaults();
    material->SetLoadingBehavior(4);
    // An archive without a package: references resolve, but the material is never linked or generated.
    auto* archive = static_cast<SubstanceArchive*>(
        Object::Produce(ClassID::kSubstanceArchive, 0, kMemBaseObject, kCreateObjectDefault));
    archive->ResetToDefaults();
    material->SetPackagePPtr(archive);
    auto* texture = static_cast<ProceduralTexture*>(
        Object::Produce(ClassID::kProceduralTexture, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->SetPackageUID(kOutputUID);
    texture->SetCurrentUID(kOutputUID);
    texture->SetFormat(1);
    texture->AwakeFromLoad(kDefaultAwakeFromLoad);
    material->SetTexturePPtrs({PPtr<ProceduralTexture>(texture)});
    const char* names[3] = {"$outputsize", "$randomseed", "level"};
    const int types[3] = {8, 4, 0};
    for (int i = 0; i < 3; ++i)
    {
        SubstanceInput input;
        input.name = names[i];
        input.internalType = types[i];
        input.internalIndex = static_cast<uint32_t>(i);
        material->GetInputs().push_back(input);
    }
    material->ResolveReferences(false);
    return material;
}

std::vector<uint8_t> Tagged(uint8_t tag, const std::string& bytes)
{
    return FuzzSupport::Prefixed(tag, bytes);
}

void WriteSeeds(const std::string& directory)
{
    FuzzSupport::WriteSeed(directory, "preset", Tagged(0, g_Material->GetPreset()));
    // A valid file: the record of a 4 x 4 output with one level, N = 64 and the pixels.
    std::string file(16 + 64, '\0');
    file[4] = 4;
    file[6] = 4;
    file[10] = 1;
    file[12] = 64;
    FuzzSupport::WriteSeed(directory, "cache-file", Tagged(1, file));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.prepare = [&]
    {
        FuzzSupport::Silence();
        SetApplicationFolder("/tmp/norvo-procedural-fuzz-" + std::to_string(getpid()));
    };
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
        RegisterProceduralMaterialsClasses();
    };
    StartEngineHost(hostOptions);
    g_Material = MakeMaterial();
    // The cache folder comes from the caching manager, which this first call starts; the engine's shutdown
    // never runs here, so the manager goes at exit, joining its cache's cleaning thread.
    g_File = AppendPathName(g_Material->GetCacheFolder(), std::to_string(kOutputUID) + ".cache");
    atexit(DestroyCachingManager);
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
    {
        g_Material->SetPreset(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        FuzzSupport::Require(g_Material->GetInputs().size() == 3);
        return 0;
    }
    // A preset that changed a value stops cache reads for good; the file reads are what is fuzzed here.
    g_Material->ClearFlags(kProceduralInputChangedUncached);
    const std::string folder = g_Material->GetCacheFolder();
    FuzzSupport::Require(WriteBytesToFile(data + 1, size - 1, g_File));
    WriteEntryInfoNow(folder, {std::to_string(kOutputUID) + ".cache"});
    const bool available = g_Material->IsCachedDataAvailable();
    std::set<uint32_t> cached;
    const bool read = g_Material->LoadCachedOutputs(cached);
    FuzzSupport::Require(cached.size() <= 1 && read == (cached.size() == 1));
    FuzzSupport::Require(read == available);
    if (!read)
        FuzzSupport::Require(!IsRegularFile(g_File));
    return 0;
}
