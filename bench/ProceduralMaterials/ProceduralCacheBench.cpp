// 16 outputs of 512 x 512 (four 8-bit channels, 1 MiB each) kept in the asset cache by a material with
// cache files (loading behaviour 4): LoadCachedOutputs reading all of them, against the same 16 files
// read with plain fopen/fread/fclose into fresh buffers, and against computing the 16 outputs through
// the generation system (a material without cache files, every output asked for again). Goal: loading at
// most 1.2 times the plain reads; the ratio to computing is printed. Timed in turn in one run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterialsInstall.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceArchive.h"
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "bench/Support/RateReporter.h"
#include "tools/ProceduralPackages/PackageSource.h"

namespace
{
// Output i has UID 100 + i, so the UIDs run from 100 to 115. The package source, the textures, the
// altered-output sets and the cache file names are derived from these two constants and have to
// stay in step.
const int kOutputs = 16;
const uint32_t kFirstOutputUID = 100;

std::string PackageSource()
{
    // The output size is given as a power of two: 9 stands for 2^9 = 512 pixels a side. The
    // sixteen output lines name the same node, "lit", so they differ in UID but not in content.
    std::string source = "graph Bench\n"
                         "input 10 $outputsize int2 9 9\n"
                         "input 11 $randomseed int 0\n"
                         "node n noise cells=8 octaves=4\n"
                         "node c checker cells=8\n"
                         "node lit blend src=n over=c amount=0.5\n";
    for (int i = 0; i < kOutputs; ++i)
        source += "output " + std::to_string(kFirstOutputUID + i) + " lit\n";
    return source;
}

// State shared by the setup, the rounds and main, reached through g_Bench. The device lives inside
// it because SetGfxDevice is given its address, so the struct has to stay in place while the
// engine uses that device.
struct Bench
{
    RecordingGfxDevice device;
    std::string folder;
    SubstanceArchive* archive = nullptr;
    ProceduralMaterial* cached = nullptr;   // behaviour 4: its files are read
    ProceduralMaterial* computed = nullptr; // behaviour 1: computes every time
    // Paths in UID order, filled once the cached material has gone idle; FreadRound reads exactly
    // these.
    std::vector<std::string> files;
    // Sums what the rounds loaded or read, and main prints it, so the results of the reads are
    // used.
    size_t sink = 0;
};
Bench* g_Bench = nullptr;

// Builds a material with its 16 textures and two inputs. It needs g_Bench->archive to be set
// already. The two callers pass a different behaviour and a different hash byte and share
// everything else.
ProceduralMaterial* MakeMaterial(int loadingBehavior, uint8_t hashByte)
{
    auto* material = static_cast<ProceduralMaterial*>(
        Object::Produce(ClassID::kProceduralMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    material->ResetToDefaults();
    material->SetName("Bench");
    material->SetPrototypeName("Bench");
    material->SetPackagePPtr(g_Bench->archive);
    material->SetLoadingBehavior(loadingBehavior);
    SubstanceHash128 hash;
    hash.bytes[0] = hashByte;
    material->SetHash(hash);
    std::vector<PPtr<ProceduralTexture>> textures;
    for (int i = 0; i < kOutputs; ++i)
    {
        auto* texture = static_cast<ProceduralTexture*>(
            Object::Produce(ClassID::kProceduralTexture, 0, kMemBaseObject, kCreateObjectDefault));
        texture->ResetToDefaults();
        texture->SetPackageUID(kFirstOutputUID + i);
        // Both UIDs start out as the one the package source declares for this output.
        texture->SetCurrentUID(kFirstOutputUID + i);
        texture->SetFormat(1);
        texture->SetMaterialPPtr(material);
        texture->AwakeFromLoad(kDefaultAwakeFromLoad);
        textures.push_back(texture);
    }
    // The list is handed over after each texture has been given its UIDs, its material and its
    // awake call.
    material->SetTexturePPtrs(textures);
    const char* names[2] = {"$outputsize", "$randomseed"};
    // The types follow the package source: 8 goes with the int2 input $outputsize and 4 with the
    // int input $randomseed.
    const int types[2] = {8, 4};
    const float values[2] = {9, 0};
    for (int i = 0; i < 2; ++i)
    {
        SubstanceInput input;
        input.name = names[i];
        input.internalType = types[i];
        input.internalIndex = static_cast<uint32_t>(i);
        // Gives 10 and 11, the identifiers on the source's two input lines.
        input.internalIdentifier = 10 + i;
        // One value fills both components: the size becomes (9, 9), the seed (0, 0), whose second
        // component an int input has no use for.
        input.value.scalar[0] = input.value.scalar[1] = values[i];
        // Either input affects the whole picture, so each lists all 16 outputs as altered.
        for (int o = 0; o < kOutputs; ++o)
            input.alteredTexturesUID.insert(kFirstOutputUID + o);
        material->GetInputs().push_back(input);
    }
    // Comes last because the awake may already start computing, and by then the archive, hash,
    // textures and inputs must be in place.
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    return material;
}

void WaitIdle()
{
    // Returns only when the system reports idle. Integrate has to be called from this loop, as no
    // frame loop runs here to do it; the yield gives the worker threads the processor between
    // polls.
    SubstanceSystem& system = *GetSubstanceSystem();
    while (!system.IsIdle())
    {
        system.Integrate(0);
        std::this_thread::yield();
    }
}

void SetUpEngine()
{
    g_Bench = new Bench();
    // The process id keeps two runs at the same time from sharing, and at the end deleting, one
    // folder. The folder is set before any material exists.
    g_Bench->folder = "/tmp/norvo-procedural-cache-bench-" + std::to_string(getpid());
    SetApplicationFolder(g_Bench->folder);
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
        RegisterProceduralMaterialsClasses();
    };
    hostOptions.installServices = [&] { InstallObjectsServices(); };
    StartEngineHost(hostOptions);
    SetGfxDevice(&g_Bench->device);
    std::vector<uint8_t> package;
    std::string error;
    if (!CompileProceduralPackage(PackageSource(), package, error))
        std::printf("the bench package does not compile: %s\n", error.c_str());
    g_Bench->archive = static_cast<SubstanceArchive*>(
        Object::Produce(ClassID::kSubstanceArchive, 0, kMemBaseObject, kCreateObjectDefault));
    g_Bench->archive->ResetToDefaults();
    g_Bench->archive->SetPackageData(package);
    // The cached material computes once at its awake and writes its 16 files.
    g_Bench->cached = MakeMaterial(4, 1);
    g_Bench->computed = MakeMaterial(1, 2);
    // The cache files are looked for below, so both materials must have finished first.
    WaitIdle();
    const std::string folder = g_Bench->cached->GetCacheFolder();
    // Yields names from "100.cache" to "115.cache" inside the cached material's folder.
    for (int i = 0; i < kOutputs; ++i)
        g_Bench->files.push_back(AppendPathName(folder, std::to_string(kFirstOutputUID + i) + ".cache"));
    // Proves the setup before anything is timed: the load must succeed and report 16 distinct
    // UIDs, otherwise the load figures would stand for less work than the other two.
    std::set<uint32_t> cachedUIDs;
    if (!g_Bench->cached->LoadCachedOutputs(cachedUIDs) || cachedUIDs.size() != kOutputs)
        std::printf("the cache files were not written: %zu of %d read\n", cachedUIDs.size(), kOutputs);
}

void LoadRound()
{
    std::set<uint32_t> cachedUIDs;
    // Without a current request the read pixels are handed back at once, as the plain reads free theirs.
    g_Bench->cached->LoadCachedOutputs(cachedUIDs);
    g_Bench->sink += cachedUIDs.size();
}

// As the load does: every file's pixels in a buffer of its own, all held until the round ends.
void FreadRound()
{
    std::vector<void*> buffers;
    for (const std::string& path : g_Bench->files)
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            continue;
        // Each file starts with 16 bytes of header; the pixel byte count is its last four bytes,
        // at offset 12, and the pixels follow directly.
        unsigned char header[16];
        uint32_t size = 0;
        if (std::fread(header, 1, sizeof(header), file) == sizeof(header))
        {
            std::memcpy(&size, header + 12, 4);
            // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up
            // to 16: 100 becomes 112, while a full output of 1,048,576 bytes stays as it is.
            void* pixels = std::aligned_alloc(16, (size + 15) / 16 * 16);
            g_Bench->sink += std::fread(pixels, 1, size, file);
            buffers.push_back(pixels);
        }
        std::fclose(file);
    }
    for (void* pixels : buffers)
        std::free(pixels);
}

void ComputeRound()
{
    // Forgetting the last upload comes before queueing, so that the system treats the outputs as
    // wanted again instead of already delivered.
    for (ProceduralTexture* texture : g_Bench->computed->GetTextures())
        texture->ForgetLastUpload();
    GetSubstanceSystem()->QueueSubstance(g_Bench->computed);
    WaitIdle();
}

void BM_LoadCachedOutputs(benchmark::State& state)
{
    for (auto _ : state)
        LoadRound();
    // One iteration counts 16 x 512 x 512 x 4 = 16,777,216 pixel bytes. The three benchmarks use
    // the same figure, so their rates compare directly; file headers are not counted.
    state.SetBytesProcessed(state.iterations() * kOutputs * 512 * 512 * 4);
}
BENCHMARK(BM_LoadCachedOutputs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainFreadOfTheSameFiles(benchmark::State& state)
{
    for (auto _ : state)
        FreadRound();
    state.SetBytesProcessed(state.iterations() * kOutputs * 512 * 512 * 4);
}
BENCHMARK(BM_PlainFreadOfTheSameFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComputingTheSameOutputs(benchmark::State& state)
{
    for (auto _ : state)
        ComputeRound();
    state.SetBytesProcessed(state.iterations() * kOutputs * 512 * 512 * 4);
}
// Wall time: the computation runs on the generation worker and the kit's thread.
BENCHMARK(BM_ComputingTheSameOutputs)->Unit(benchmark::kMillisecond)->UseRealTime();

// Wall time of one call, from a clock that never steps backwards.
template <class Round> double Seconds(Round round)
{
    const auto start = std::chrono::steady_clock::now();
    round();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Has to run before the benchmarks, which use g_Bench without checking it.
    SetUpEngine();
    RateReporter reporter("bytes_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Rounds of each in turn, so that all three see the same machine and the same page cache.
    double load = 0.0, fread = 0.0, compute = 0.0;
    for (int round = 0; round < 20; ++round)
    {
        // Computing is slow, so it runs in the first 5 rounds only and each time is multiplied by
        // 4. At 0.2 s a round the sum is 5 x 0.2 x 4 = 4 s, the same as 20 rounds would give, and
        // comparable with the other two sums.
        load += Seconds(LoadRound);
        fread += Seconds(FreadRound);
        if (round < 5)
            compute += Seconds(ComputeRound) * 4.0;
    }
    std::printf("cached outputs loaded / plain fread, in turn: %.2f (goal: at most 1.20)\n",
                fread > 0 ? load / fread : 0);
    std::printf("cached outputs loaded / computed, in turn: %.3f\n", compute > 0 ? load / compute : 0);
    std::printf("(sink %zu)\n", g_Bench->sink);
    // Only after the last round, since the load and the plain reads open files in this folder.
    DeleteFileOrDirectoryRecursive(g_Bench->folder);
    return 0;
}
