// 64 materials of one package (noise under a checker, 128 x 128 outputs): each round releases their kit
// handles, so the generation system links them again in one batch on its worker, computes each and
// uploads the outputs at the following frame starts (Integrate polled as a frame loop would). Against
// it, the kit directly: the package pushed 64 times into one linker, one formatted output per copy,
// linked into one handle, every output pushed and computed in one start and retrieved. Goal: the
// system at most 1.2 times the direct kit, timed in turn in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKit.h"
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
// Both sides handle this many copies a round, and it is also the item count reported per
// iteration.
const int kMaterials = 64;
// Must match the "output 20" line of the source; OnRenumbered also compares against it to
// recognise a copy's output.
const uint32_t kOutputUID = 20;
// Size 7 means 2^7 = 128 pixels a side. Input 12, "level", feeds the blend amount. The identifiers
// 10, 11 and 12 and the default values are repeated in MakeMaterial and have to agree with it.
const char kSource[] = "graph Bench\n"
                       "input 10 $outputsize int2 7 7\n"
                       "input 11 $randomseed int 0\n"
                       "input 12 level float 1\n"
                       "node n noise cells=4 octaves=3\n"
                       "node c checker cells=8\n"
                       "node lit blend src=n over=c amount=@level.0\n"
                       "output 20 lit\n";

// State shared by both sides. The compiled package is kept here because the archive is filled from
// it and DirectRound pushes the same bytes again in every round.
struct Bench
{
    RecordingGfxDevice device;
    std::vector<uint8_t> package;
    SubstanceArchive* archive = nullptr;
    std::vector<ProceduralMaterial*> materials;
    size_t sink = 0;
};
Bench* g_Bench = nullptr;

// Builds a material with one texture and three inputs on the shared archive, which must exist
// first. The awake call comes last, when the texture, inputs and loading behaviour are set.
ProceduralMaterial* MakeMaterial()
{
    auto* material = static_cast<ProceduralMaterial*>(
        Object::Produce(ClassID::kProceduralMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    material->ResetToDefaults();
    material->SetName("Bench");
    material->SetPrototypeName("Bench");
    material->SetPackagePPtr(g_Bench->archive);
    auto* texture = static_cast<ProceduralTexture*>(
        Object::Produce(ClassID::kProceduralTexture, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->SetPackageUID(kOutputUID);
    texture->SetCurrentUID(kOutputUID);
    texture->SetFormat(1);
    texture->SetMaterialPPtr(material);
    texture->AwakeFromLoad(kDefaultAwakeFromLoad);
    material->SetTexturePPtrs({PPtr<ProceduralTexture>(texture)});
    const uint32_t uids[3] = {10, 11, 12};
    // The types pair with the source's declarations: 8 with int2, 4 with int, 0 with float.
    // DirectRound relies on the same numbers when it chooses values.
    const int types[3] = {8, 4, 0};
    const float values[3][2] = {{7, 7}, {0, 0}, {1, 0}};
    const char* names[3] = {"$outputsize", "$randomseed", "level"};
    for (int i = 0; i < 3; ++i)
    {
        SubstanceInput input;
        input.name = names[i];
        input.internalType = types[i];
        input.internalIndex = static_cast<uint32_t>(i);
        input.internalIdentifier = uids[i];
        // Both components are filled for every input; the seed and the level have a single
        // component, so their second value is just 0.
        input.value.scalar[0] = values[i][0];
        input.value.scalar[1] = values[i][1];
        input.alteredTexturesUID.insert(kOutputUID);
        material->GetInputs().push_back(input);
    }
    material->SetLoadingBehavior(0);
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    return material;
}

void SetUpEngine()
{
    g_Bench = new Bench();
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
    std::string error;
    if (!CompileProceduralPackage(kSource, g_Bench->package, error))
        std::printf("the bench package does not compile: %s\n", error.c_str());
    g_Bench->archive = static_cast<SubstanceArchive*>(
        Object::Produce(ClassID::kSubstanceArchive, 0, kMemBaseObject, kCreateObjectDefault));
    g_Bench->archive->ResetToDefaults();
    g_Bench->archive->SetPackageData(g_Bench->package);
    // All 64 refer to the one archive, so they are copies of the same graph.
    for (int i = 0; i < kMaterials; ++i)
        g_Bench->materials.push_back(MakeMaterial());
}

// One round through the system: every material relinked in one batch, computed and uploaded.
void SystemRound()
{
    SubstanceSystem& system = *GetSubstanceSystem();
    // The whole set is released and queued before the first Integrate, which lets the system see
    // the materials together. Releasing the handle forces a new link; forgetting the upload makes
    // the output count as wanted again.
    for (ProceduralMaterial* material : g_Bench->materials)
    {
        material->ReleaseSubstanceHandle();
        material->GetTextures()[0]->ForgetLastUpload();
        system.QueueSubstance(material);
    }
    // Integrate is polled from this thread until nothing is left, so a round's time includes the
    // uploads as well as the computing.
    while (!system.IsIdle())
    {
        system.Integrate(0);
        std::this_thread::yield();
    }
}

// Called by the kit when an output is ready, once DirectContext has registered it. It takes the
// output out of the handle at once, so DirectRound needs no retrieval pass of its own.
void OnDirectOutput(PKHandle* handle, unsigned index)
{
    PKOutputDesc desc;
    PKOutputRecord record;
    // The order matters: the description supplies the UID that the retrieval asks for. Zero means
    // success in both calls, and the record is touched only then.
    if (pkHandleGetOutputDesc(handle, index, &desc) == 0 &&
        pkHandleRetrieveOutput(handle, 2, desc.uid, 1, &record) == 0)
    {
        g_Bench->sink += record.width;
        // A retrieved record's pixels belong to the caller, so they are freed here for each
        // output.
        std::free(record.pixels);
    }
}

// The output UIDs of the copies in the current round. The linker's callback below appends to it
// while packages are pushed, and DirectRound resets it first.
std::vector<uint32_t> g_CopyOutputs;
void OnRenumbered(void*, int kind, uint32_t oldUID, uint32_t newUID)
{
    // Renumberings of other kinds or of other UIDs, such as those of the inputs, are of no
    // interest here.
    if (kind == 0 && oldUID == kOutputUID)
        g_CopyOutputs.push_back(newUID);
}

// The same outputs by the kit alone: one linker, 64 pushes, one handle, every value and output pushed,
// one start.
void DirectRound(PKContext* context)
{
    PKLinkerContext* linkerContext = nullptr;
    PKLinkerHandle* linker = nullptr;
    pkLinkerContextInit(&linkerContext, 0x10001, 19);
    // Set before the pushes, because renumbering is reported while they run and would otherwise go
    // unrecorded.
    pkLinkerContextSetCallback(linkerContext, kPKCallbackLinkerUID, reinterpret_cast<void*>(&OnRenumbered));
    pkLinkerHandleInit(&linker, linkerContext);
    // Seeds the list with 20 for the copy that keeps its UID. Each further copy clashes with it,
    // is renumbered and adds its new UID through the callback: 1 + 63 = 64 entries. Resetting
    // after the pushes would lose them.
    g_CopyOutputs.assign(1, kOutputUID);
    for (int i = 0; i < kMaterials; ++i)
        pkLinkerHandlePushAssemblyMemory(linker, g_Bench->package.data(), g_Bench->package.size());
    std::vector<uint32_t> formatted;
    for (uint32_t source : g_CopyOutputs)
    {
        // Channel c of the formatted output is taken from channel c of the source, so the order of
        // the channels does not change. The linker writes the UID of the new output to uid, and
        // those are what gets computed later.
        PKShuffle shuffle = {};
        for (int c = 0; c < 4; ++c)
            shuffle.channels[c] = {source, c, 0.0f, 0.0f};
        uint32_t uid = 0;
        pkLinkerHandleSetOutputFormat(linker, &uid, kPKFormatRaw8, 0, 2, &shuffle);
        formatted.push_back(uid);
    }
    // Starts from an empty selection, then adds the output of each copy.
    pkLinkerHandleSelectOutputs(linker, kPKSelectClear, 0);
    for (uint32_t source : g_CopyOutputs)
        pkLinkerHandleSelectOutputs(linker, kPKSelectSelect, source);
    const void* data = nullptr;
    size_t size = 0;
    pkLinkerHandleLink(linker, &data, &size);
    // The linked data was handed out by the linker, so it is copied before the linker and its
    // context are released; the handle below is built from the copy.
    std::vector<uint8_t> linked(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    pkLinkerHandleRelease(linker);
    pkLinkerContextRelease(linkerContext);

    PKHandle* handle = nullptr;
    if (pkHandleInit(&handle, context, linked.data(), linked.size(), nullptr) != 0)
        return;
    PKInputDesc input;
    // Walks the inputs of the linked copies by index and ends at the first one the kit has no
    // description for.
    for (unsigned index = 0; pkHandleGetInputDesc(handle, index, &input) == 0; ++index)
    {
        const float floats[4] = {1, 0, 0, 0};
        // Gives the values the materials have: an int2 input gets (7, 7), another integer input 0,
        // and a float input 1 from the array above.
        const int32_t integers[4] = {input.type == 8 ? 7 : 0, input.type == 8 ? 7 : 0, 0, 0};
        // The cast gives both branches a common type; a float pointer and an integer pointer could
        // not meet in one conditional expression.
        pkHandlePushInput(handle, 0, index, input.type, input.type == 0 ? static_cast<const void*>(floats) : integers,
                          nullptr);
    }
    // Everything is pushed in one call, so the single start below covers all copies.
    pkHandlePushOutputs(handle, 2, formatted.data(), static_cast<unsigned>(formatted.size()), nullptr);
    pkHandleStart(handle, 0);
    pkHandleEndBatch(handle);
    // Released last, since the output callback still uses the handle while the batch is computed.
    pkHandleRelease(handle);
}

// Creates the context on the first call and returns the same one afterwards, so only the first
// direct round pays for setting it up. The output callback is registered once, for every handle
// made with this context.
PKContext* DirectContext()
{
    static PKContext* context = nullptr;
    if (!context)
    {
        pkContextInit(&context, nullptr, 0x10003, 0);
        pkContextSetCallback(context, kPKCallbackOutputReady, reinterpret_cast<void*>(&OnDirectOutput));
    }
    return context;
}

void BM_ThroughTheGenerationSystem(benchmark::State& state)
{
    for (auto _ : state)
        SystemRound();
    state.SetItemsProcessed(state.iterations() * kMaterials);
}
// Wall time: both do their work on threads other than the caller's.
BENCHMARK(BM_ThroughTheGenerationSystem)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KitDirectlyOnOneHandle(benchmark::State& state)
{
    for (auto _ : state)
        DirectRound(DirectContext());
    state.SetItemsProcessed(state.iterations() * kMaterials);
}
BENCHMARK(BM_KitDirectlyOnOneHandle)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rounds of each in turn, so that both see the same machine; the ratio of the summed times.
double TimeInTurn(int rounds)
{
    using Clock = std::chrono::steady_clock;
    double system = 0.0, direct = 0.0;
    for (int r = 0; r < rounds; ++r)
    {
        // The middle reading t1 ends one side and starts the other, so no time between the two is
        // lost or counted twice.
        const Clock::time_point t0 = Clock::now();
        SystemRound();
        const Clock::time_point t1 = Clock::now();
        DirectRound(DirectContext());
        const Clock::time_point t2 = Clock::now();
        system += std::chrono::duration<double>(t1 - t0).count();
        direct += std::chrono::duration<double>(t2 - t1).count();
    }
    // Above 1 means the system is slower: 1.2 s against 1.0 s gives 1.20. With no rounds the
    // result is 0 instead of a division by zero.
    return direct > 0.0 ? system / direct : 0.0;
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    SetUpEngine();
    SystemRound(); // the first link and upload create the device textures
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = TimeInTurn(10);
    std::printf("generation system / kit directly, in turn: %.2f (goal: at most 1.20)\n", ratio);
    // These are rates, the inverse of times, so the quotient is turned round: 100 items a second
    // for the system and 120 for the kit give 120 / 100 = 1.20. If either rate is missing, for
    // instance because a filter left that benchmark out, the line is not printed.
    const double system = reporter.RateStartingWith("BM_ThroughTheGenerationSystem");
    const double direct = reporter.RateStartingWith("BM_KitDirectlyOnOneHandle");
    if (system > 0.0 && direct > 0.0)
        std::printf("from the runs (wall time): %.2f\n", direct / system);
    // Objects are destroyed before the classes they belong to are cleaned up, and the device is
    // unset last, so that textures can still reach it while they go.
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    SetGfxDevice(nullptr);
    return 0;
}
