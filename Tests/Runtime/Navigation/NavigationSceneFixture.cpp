/*
 * Starts an engine host for each test, with classes, services and three managers, and takes it
 * down again afterwards. Blobs travel from TileSet through MakeAsset into an awake asset, which
 * LoadScene hands to the settings manager. Time comes from a clock in this file that moves only in
 * StepFrame, so frame lengths are the same on each run. SetUp must finish before the other helpers
 * are used, since they rely on the registered classes and on the managers it stores.
 */
#include "NavigationSceneFixture.h"

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/NavigationModule.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
double s_Clock = 0.0;

// The manager enters the context after its defaults are set and before it wakes, so code run by
// AwakeFromLoad can already find it there, with usable values.
template <class T> T* ProduceManager(int slot)
{
    T* manager = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->ResetToDefaults();
    SetManagerPtrInContext(slot, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return manager;
}

// Goes from navigation down to foundation, so a module is reset before the ones it builds on. It
// runs before and after each test.
void ResetState()
{
    ResetNavigationGlobals();
    ResetPlayerServices();
    ResetObjectsServices();
    ResetFoundationServices();
}
} // namespace

void NavigationSceneTest::SetUp()
{
    EngineHostOptions hostOptions;
    // The host's own reset is off because prepare does that work through ResetState, before the
    // services are installed.
    hostOptions.resetServices = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.prepare = [&]
    {
        ResetState();
        InstallObjectsServices();
        InstallPlayerServices();
        s_Clock = 0.0;
        SetTimeSinceStartupFunction([] { return s_Clock; });
    };
    hostOptions.registerClasses = [&]
    {
        RegisterNavigationModule();
        // The hooks are read, changed in one field and stored again, so the others keep their
        // values. This has to happen before RegisterAllClasses runs.
        ClassRegistrationHooks registration = GetClassRegistrationHooks();
        registration.registerBuiltinClasses = &RegisterPlayerBuiltinClasses;
        SetClassRegistrationHooks(registration);
        RegisterAllClasses();
        RegisterTestClasses();
    };
    hostOptions.registerMessages = [&] { RegisterTestMessages(); };
    StartEngineHost(hostOptions);
    time = ProduceManager<TimeManager>(ManagerContext::kTimeManager);
    layers = ProduceManager<NavMeshLayers>(ManagerContext::kNavMeshLayers);
    settings = ProduceManager<NavMeshSettings>(ManagerContext::kNavMeshSettings);
}

void NavigationSceneTest::TearDown()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    // Objects go first, while their classes are still registered; the classes and then the host
    // follow.
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    StopEngineHost();
    ClearFieldRenames();
    ResetState();
    SetTimeSinceStartupFunction(nullptr);
}

std::vector<uint8_t> NavigationSceneTest::TileSet(const std::vector<GridTileSpec>& tiles,
                                                  const std::vector<int>& emptyBefore)
{
    // One grid serves the whole set and takes its size from the first tile, so tiles in one call
    // should share a tileSize. An empty list gets 2.
    const TiledMeshParams params = GridParams(tiles.empty() ? 2.0f : tiles[0].tileSize);
    std::vector<TileSetRecord> records;
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        // emptyBefore may be shorter than tiles; a missing entry counts as 0. With {0, 1} the
        // tiles land in slots 0 and 2.
        for (int e = 0; e < (i < emptyBefore.size() ? emptyBefore[i] : 0); ++e)
            records.push_back({});
        // Salt 1, slot = record index: 6 polygon and 6 tile bits for 64 tiles of at most 64 polygons.
        const uint32_t slot = static_cast<uint32_t>(records.size());
        // Slot 2 gives 4096 + 128 = 4224. From slot 64 on, the shifted index would run into the
        // salt bits.
        records.push_back({(1u << 12) | (slot << 6), MakeGridTile(tiles[i])});
    }
    const std::vector<unsigned char> set = BuildTileSet(params, records);
    return std::vector<uint8_t>(set.begin(), set.end());
}

NavMesh& NavigationSceneTest::MakeAsset(const std::vector<uint8_t>& blob)
{
    NavMesh* asset = static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The data must be in place before the awake call, which builds the mesh from it. The asset is
    // not freed here: a test destroys it, or TearDown does with the remaining objects.
    asset->SetMeshData(blob);
    asset->AwakeFromLoad(kDefaultAwakeFromLoad);
    return *asset;
}

void NavigationSceneTest::LoadScene(NavMesh* asset)
{
    // Setting the asset is followed by an awake call so that the change takes effect; a null asset
    // unloads the mesh and its crowd.
    settings->SetNavMeshAsset(asset);
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void NavigationSceneTest::StepFrame(float dt)
{
    // The clock moves first, because Update takes the frame's length from it. Navigation does not
    // run here; a test calls the hook itself.
    s_Clock += dt;
    time->Update();
}
