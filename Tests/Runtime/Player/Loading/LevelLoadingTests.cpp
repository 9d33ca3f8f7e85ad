/*
 * Drives level loading from start to end: scenes written as text become data files, the engine
 * starts on the first, and others are loaded in its place or on top of it through the preload
 * queue. The tests then look at live objects, the keep list, lightmap settings and the log.
 * Further tests load single assets through the resource manager and asset bundles, unload unused
 * ones, damage a scene file and feed the writer faulty sources. Queued work advances while the
 * main thread waits for it or updates a frame, and each operation handed out is released by the
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Loading/LevelLoading.h"
#include "Runtime/Player/Loading/PlayerLevelState.h"
#include "Runtime/Player/Loading/PreloadLevelOperation.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Player/Resources/ResourceManager.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Tests/Runtime/Player/Loading/LevelLoadingFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A root with a child, a kept root whose child refers to a third game object, and a loose root.
const char* const kFirstScene = R"(
scene "Assets/Scenes/First.scene"
object 1 GameObject
  m_Name = "Root"
object 2 Transform
  m_GameObject = @1
object 3 GameObject
  m_Name = "Child"
object 4 Transform
  m_GameObject = @3
  m_Father = @2
  m_LocalPosition = 1 2 3
object 5 GameObject
  m_Name = "Keeper"
object 6 Transform
  m_GameObject = @5
object 7 GameObject
  m_Name = "KeeperChild"
object 8 Transform
  m_GameObject = @7
  m_Father = @6
object 9 GameObject
  m_Name = "Loose"
object 10 Transform
  m_GameObject = @9
object 20 LightmapSettings
  m_LightmapCount = 3
)";

// The renderers cover each kind of lightmap index: 0 and 1 are real maps, 254 is written out, and
// 'Unlit' keeps the class default of 255. Of the shared assets, 'Sword' is used by a renderer and
// links to 'Shield' and to itself, while nothing refers to 'Gem'.
const char* const kSecondScene = R"(
scene "Assets/Scenes/Second.scene"
object 1 GameObject
  m_Name = "Newcomer"
object 2 Transform
  m_GameObject = @1
object 3 TestRenderer
  m_GameObject = @1
  m_LightmapIndex = 0
  m_Material = @30
object 4 GameObject
  m_Name = "Lit"
object 5 Transform
  m_GameObject = @4
object 6 TestRenderer
  m_GameObject = @4
  m_LightmapIndex = 1
object 7 GameObject
  m_Name = "NotInAtlas"
object 8 Transform
  m_GameObject = @7
object 9 TestRenderer
  m_GameObject = @7
  m_LightmapIndex = 254
object 10 GameObject
  m_Name = "Unlit"
object 11 Transform
  m_GameObject = @10
object 12 TestRenderer
  m_GameObject = @10
object 20 LightmapSettings
  m_LightmapCount = 2
  m_LightmapsMode = 1
shared
object 30 LoadingTestAsset
  m_Name = "Sword"
  m_Value = 7
  m_Links = @32 @30
object 31 LoadingTestAsset
  m_Name = "Gem"
object 32 LoadingTestAsset
  m_Name = "Shield"
)";

// Two script components, one of the built-in "Terrain" script, in a lightmapped level.
const char* const kTerrainScene = R"(
scene "Assets/Scenes/Terrain.scene"
object 1 GameObject
  m_Name = "Land"
object 2 Transform
  m_GameObject = @1
object 3 MonoBehaviour
  m_GameObject = @1
  m_Script = @40
object 4 GameObject
  m_Name = "Other"
object 5 Transform
  m_GameObject = @4
object 6 MonoBehaviour
  m_GameObject = @4
object 20 LightmapSettings
  m_LightmapCount = 2
builtin 40 MonoScript "Terrain"
)";

// Gives -1 when the object or its renderer is missing, a value the byte-sized index can never
// have.
int LightmapIndexOf(const char* name)
{
    Norvo::GameObject* gameObject = LevelLoadingTest::FindGameObject(name);
    auto* renderer =
        gameObject ? static_cast<TestRenderer*>(gameObject->FindComponentByClassID(ClassID::kRenderer)) : nullptr;
    return renderer ? renderer->m_LightmapIndex : -1;
}

// The instance ID of an asset in the second scene's shared file, by the local id its source gives
// it. Asking for the ID does not load the asset.
int SharedAssetID(int pathID)
{
    return GetPersistentManager().GetInstanceIDFromPathAndFileID("sharedassets1.assets", pathID);
}

// Reads the settings bound as the current level manager, not just any such object in memory; -1
// when none is bound.
int CurrentLightmapCount()
{
    auto* settings = static_cast<LightmapSettings*>(GetManagerPtrFromContext(ManagerContext::kLightmapSettings));
    return settings ? settings->m_LightmapCount : -1;
}

TEST_F(LevelLoadingTest, TheFirstSceneLoadsAtStartUpWithItsHierarchy)
{
    ASSERT_TRUE(StartWithScenes({kFirstScene, kSecondScene}));
    EXPECT_EQ(GetLoadedLevelIndex(), 0);
    EXPECT_EQ(GetLoadedLevelName(), "First");
    EXPECT_EQ(GetLevelCount(), 2);
    // Root, Child, Keeper, KeeperChild and Loose.
    EXPECT_EQ(CountGameObjects(), 5);
    Norvo::GameObject* child = FindGameObject("Child");
    ASSERT_NE(child, nullptr);
    auto* transform = static_cast<Transform*>(child->GetTransform());
    ASSERT_NE(transform, nullptr);
    // The parent is checked before it is followed, so a broken hierarchy fails the test instead of
    // crashing it.
    ASSERT_NE(transform->GetParent(), nullptr);
    EXPECT_STREQ(transform->GetParent()->GetGameObject()->GetName(), "Root");
    EXPECT_FLOAT_EQ(transform->GetLocalPosition().y, 2.0f);
    EXPECT_TRUE(child->IsActive());
    EXPECT_EQ(CurrentLightmapCount(), 3); // the scene's level manager is bound
    EXPECT_FALSE(IsLoadingLevel());
}

TEST_F(LevelLoadingTest, AReplacingLoadKeepsWhatDontDestroyOnLoadReachesAndDestroysTheRest)
{
    ASSERT_TRUE(StartWithScenes({kFirstScene, kSecondScene}));
    Norvo::GameObject* keeper = FindGameObject("Keeper");
    ASSERT_NE(keeper, nullptr);
    // Only the root is marked; 'KeeperChild' has to survive because it is reached from it.
    DontDestroyOnLoad(keeper);
    // Kept, then destroyed by a script before the load: dropped from the list.
    DontDestroyOnLoad(FindGameObject("Loose"));
    DestroyObjectWithChecks(FindGameObject("Loose"));

    // Capturing starts here, so the count below covers this load alone and not the one at
    // start-up.
    LogCapture log;
    ASSERT_TRUE(LoadLevelAndWait(1, false));
    EXPECT_EQ(log.CountContaining("UnloadTime: "), 1u);
    EXPECT_EQ(GetLoadedLevelIndex(), 1);
    EXPECT_EQ(GetLoadedLevelName(), "Second");
    for (const char* gone : {"Root", "Child", "Loose"})
        EXPECT_EQ(FindGameObject(gone), nullptr) << gone;
    for (const char* kept : {"Keeper", "KeeperChild", "Newcomer", "Lit"})
        EXPECT_NE(FindGameObject(kept), nullptr) << kept;
    // The temporary marks are gone again; the destroyed entry left the keep list.
    EXPECT_EQ(FindGameObject("KeeperChild")->GetHideFlags() & 4, 0);
    // The list holds the object that was asked for and not its child, which is found anew from it.
    EXPECT_EQ(GetPlayerLevelState().keepList, std::vector<int>{keeper->GetInstanceID()});
    EXPECT_EQ(CurrentLightmapCount(), 2); // the new scene's settings replaced the old ones

    // The scene's shared assets came with it, and its references into them hold.
    Norvo::GameObject* newcomer = FindGameObject("Newcomer");
    auto* renderer = static_cast<TestRenderer*>(newcomer->FindComponentByClassID(ClassID::kRenderer));
    Object* material = renderer->m_Material.Get();
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "Sword");
    EXPECT_EQ(static_cast<LoadingTestAsset*>(material)->m_Value, 7);
    // A list of references keeps its targets in source order.
    const std::vector<PPtr<Object>>& links = static_cast<LoadingTestAsset*>(material)->m_Links;
    ASSERT_EQ(links.size(), 2u);
    ASSERT_NE(links[0].Get(), nullptr);
    EXPECT_STREQ(links[0]->GetName(), "Shield");
    // The second link points back at the asset that holds it: a reference to itself must resolve
    // to the same object and not to a copy.
    EXPECT_EQ(links[1].GetInstanceID(), material->GetInstanceID());
}

TEST_F(LevelLoadingTest, AResourcesLoadBringsTheAssetWithItsDependencies)
{
    ASSERT_TRUE(StartWithScenes({kFirstScene, kSecondScene}));
    ResourceManager* resources = GetResourceManagerPtr();
    ASSERT_NE(resources, nullptr);
    // References made from bare IDs; the assets stay on disk until something loads them.
    const PPtr<Object> sword = PPtr<Object>::FromInstanceID(SharedAssetID(30));
    const PPtr<Object> gem = PPtr<Object>::FromInstanceID(SharedAssetID(31));
    resources->AddEntry("weapons/sword", sword);
    // 'Sword' does not link to 'Gem' in the scene source, so 'Gem' can only arrive through this
    // dependency list.
    resources->SetDependencies(sword, {gem});
    // The starting condition: were the asset in memory already, the checks at the end would prove
    // nothing.
    ASSERT_EQ(Object::IDToPointer(sword.GetInstanceID()), nullptr);

    // An unknown path gives an operation that is already finished, not null, so callers need no
    // special case and still have to release it.
    PreloadLevelOperation* missing = CreateResourcesLoadOperation("weapons/axe");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FLOAT_EQ(missing->GetProgress(), 1.0f);
    EXPECT_FALSE(GetPreloadManager().HasPendingWork()); // never queued
    missing->Release();

    PreloadLevelOperation* operation = CreateResourcesLoadOperation("weapons/sword");
    GetPreloadManager().WaitForAll();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    operation->Release();
    EXPECT_NE(Object::IDToPointer(sword.GetInstanceID()), nullptr);
    EXPECT_NE(Object::IDToPointer(gem.GetInstanceID()), nullptr);
}

TEST_F(LevelLoadingTest, AResourceLineListsASharedAssetOfALaterScene)
{
    // The added line follows the shared section and names its asset by local id. It is written
    // 'Weapons/Shield' and found below as 'weapons/shield'.
    ASSERT_TRUE(StartWithScenes({kFirstScene, std::string(kSecondScene) + "resource \"Weapons/Shield\" @32\n"}));
    ResourceManager* resources = GetResourceManagerPtr();
    ASSERT_NE(resources, nullptr);
    ResourceManager::range found = resources->GetPathRange("weapons/shield");
    ASSERT_NE(found.first, found.second);
    // An entry of the global resource list points into the second scene's shared file, and it
    // resolves although that scene has not been loaded.
    EXPECT_EQ(found.first->second.GetInstanceID(), SharedAssetID(32));
    EXPECT_NE(found.first->second.Get(), nullptr);
}

TEST_F(LevelLoadingTest, AnAssetBundleLoadQueuesOnlyAnEntryWithSomethingToPreload)
{
    ASSERT_TRUE(StartWithScenes({kFirstScene, kSecondScene}));
    auto* bundle =
        static_cast<AssetBundle*>(Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const PPtr<Object> sword = PPtr<Object>::FromInstanceID(SharedAssetID(30));
    const PPtr<Object> gem = PPtr<Object>::FromInstanceID(SharedAssetID(31));
    // An entry names a slice of this table by start and size: index 0 and size 2 cover both 'gem'
    // and 'sword'.
    bundle->m_PreloadTable = {gem, sword};
    AssetInfo entry;
    entry.preloadIndex = 0;
    entry.preloadSize = 2;
    entry.asset = sword;
    bundle->m_Container.insert(std::make_pair("sword", entry));
    AssetInfo empty = entry;
    empty.preloadSize = 0;
    bundle->m_Container.insert(std::make_pair("empty", empty));
    AssetInfo loaded = entry;
    // The bundle itself is in memory, so an entry whose asset it is has nothing left to load, even
    // with a preload slice of two.
    loaded.asset = PPtr<Object>(bundle);
    bundle->m_Container.insert(std::make_pair("loaded", loaded));

    // Three ways to finish at once: a name the bundle lacks, an empty preload slice, and an asset
    // that is already live.
    for (const char* finishedAtOnce : {"axe", "empty", "loaded"})
    {
        PreloadLevelOperation* operation = CreateAssetBundleLoadOperation(*bundle, finishedAtOnce);
        EXPECT_TRUE(operation->IsDone()) << finishedAtOnce;
        EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
        operation->Release();
    }
    EXPECT_FALSE(GetPreloadManager().HasPendingWork());

    // The name is found whatever its case: 'SWORD' reaches the entry 'sword'.
    PreloadLevelOperation* operation = CreateAssetBundleLoadOperation(*bundle, "SWORD");
    GetPreloadManager().WaitForAll();
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
    EXPECT_NE(Object::IDToPointer(sword.GetInstanceID()), nullptr);
    EXPECT_NE(Object::IDToPointer(gem.GetInstanceID()), nullptr);
    // The test made the bundle itself and destroys it, after the last operation that used it.
    DestroySingleObject(bundle);
}

TEST_F(LevelLoadingTest, UnloadingUnusedAssetsRunsAtItsTurnInTheQueue)
{
    ASSERT_TRUE(StartWithScenes({kFirstScene, kSecondScene}));
    const int gem = SharedAssetID(31);
    ASSERT_NE(ReadObjectFromPersistentManager(gem), nullptr); // loaded, and referenced by nothing
    LogCapture log;
    // The load is queued before the unload. The order matters: the unload must see the scene's
    // references, or it could not tell that its assets are in use.
    PreloadLevelOperation* load = LoadLevelAsync(std::string(), 1, true, false);
    UnloadUnusedAssetsOperation* unload = UnloadUnusedAssetsOperation::Create();
    GetPreloadManager().WaitForAll();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FLOAT_EQ(unload->GetProgress(), 1.0f);
    // 'Gem' was read by hand and no scene object refers to it, so it goes.
    EXPECT_EQ(Object::IDToPointer(gem), nullptr);
    // The additive scene, loaded first, keeps what it uses.
    EXPECT_NE(Object::IDToPointer(SharedAssetID(30)), nullptr);
    EXPECT_TRUE(log.Contains("Unloading "));
    load->Release();
    unload->Release();
}

TEST_F(LevelLoadingTest, ProgressStaysAtNineTenthsUntilSceneActivationIsAllowed)
{
    ASSERT_TRUE(StartWithScenes({kFirstScene, kSecondScene}));
    PreloadLevelOperation* operation = LoadLevelAsync(std::string(), 1, false, false);
    ASSERT_NE(operation, nullptr);
    // Set straight after queueing, before any frame is updated, so the scene cannot become active
    // in between.
    operation->SetAllowSceneActivation(false);
    // Pumps frames until the loading thread has done its part. The bound of 5000 passes lets a
    // stuck load fail the checks below instead of hanging the run.
    for (int i = 0; i < 5000 && operation->GetProgress() < 0.9f; ++i)
    {
        GetPreloadManager().UpdateFrame();
        Thread::Sleep(0.001);
    }
    // Ten more frames show that 0.9 is a resting point and not a value seen in passing.
    for (int frame = 0; frame < 10; ++frame)
    {
        GetPreloadManager().UpdateFrame();
        EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
        EXPECT_FALSE(operation->IsDone());
    }
    EXPECT_NE(FindGameObject("Root"), nullptr); // the old scene is still there
    // The level counts as loading for as long as its activation is held back.
    EXPECT_TRUE(IsLoadingLevel());

    // The loading thread finishes its part once activation is allowed, so a busy machine may need
    // more than one frame before the main thread integrates the scene.
    operation->SetAllowSceneActivation(true);
    for (int i = 0; i < 5000 && !operation->IsDone(); ++i)
    {
        GetPreloadManager().UpdateFrame();
        Thread::Sleep(0.001);
    }
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(FindGameObject("Root"), nullptr);
    EXPECT_NE(FindGameObject("Newcomer"), nullptr);
    operation->Release();
}

TEST_F(LevelLoadingTest, LevelsResolveByNameIgnoringCaseAndUnknownOnesAreRefused)
{
    ASSERT_TRUE(StartWithScenes({kFirstScene, kSecondScene}));
    std::string levelPath, assetPath;
    int index = 0;
    // With a name given, the index of -1 is ignored and the found one is written back. File names
    // are shifted by one, as the first scene lives in 'mainData': index 1 is 'level0', while its
    // shared file keeps the index itself, 'sharedassets1.assets'.
    ASSERT_TRUE(ResolveLevelToLoad("sECOND", -1, levelPath, assetPath, index));
    EXPECT_EQ(levelPath, "level0");
    EXPECT_EQ(assetPath, "sharedassets1.assets");
    EXPECT_EQ(index, 1);
    // An empty name means the index decides.
    ASSERT_TRUE(ResolveLevelToLoad("", 0, levelPath, assetPath, index));
    EXPECT_EQ(levelPath, "mainData");
    EXPECT_EQ(assetPath, "sharedassets0.assets");

    // An unknown name without an index, and an index one past the last of the two levels.
    const struct
    {
        const char* name;
        int index;
        const char* message;
    } refused[] = {{"Nowhere", -1, "Level 'Nowhere' (-1) couldn't be loaded"}, {"", 2, "Level '' (2) couldn't"}};
    for (const auto& c : refused)
    {
        LogCapture log;
        // A level that cannot be resolved gives null, unlike a missing resource, which gives a
        // finished operation. Callers have to test for it before they use or release the result.
        EXPECT_EQ(LoadLevelAsync(c.name, c.index, false, false), nullptr);
        EXPECT_EQ(log.CountContaining(c.message), 1u) << log.All();
        EXPECT_TRUE(log.Contains("To add a level to the build settings use the menu File->Build Settings..."));
    }
    // A refused request must leave no trace: no load pending and the current level unchanged.
    EXPECT_FALSE(IsLoadingLevel());
    EXPECT_EQ(GetLoadedLevelIndex(), 0);
}

TEST_F(LevelLoadingTest, AnAdditiveLoadShiftsLightmapIndicesAndKeepsTheCurrentScene)
{
    ASSERT_TRUE(StartWithScenes({kFirstScene, kSecondScene}));
    Norvo::GameObject* keeper = FindGameObject("Keeper");
    DontDestroyOnLoad(keeper);
    LogCapture log;
    ASSERT_TRUE(LoadLevelAndWait(1, true));

    // The current scene has 3 maps and the loaded ones are appended behind them, so index 0
    // becomes 3 and 1 becomes 4. The marks 254 and 255 are not positions in the list and stay as
    // they are.
    EXPECT_EQ(LightmapIndexOf("Newcomer"), 3);
    EXPECT_EQ(LightmapIndexOf("Lit"), 4);
    EXPECT_EQ(LightmapIndexOf("NotInAtlas"), 254);
    EXPECT_EQ(LightmapIndexOf("Unlit"), 255);
    // 3 maps of the current scene plus 2 loaded ones.
    EXPECT_EQ(CurrentLightmapCount(), 5);
    // The first scene leaves its mode at 0 and the second sets 1. The current scene's mode wins,
    // and the clash is only logged.
    EXPECT_TRUE(log.Contains("different lightmaps mode than the current one. Current: Single Lightmaps. Loaded: "
                             "Dual Lightmaps. Will use: Single Lightmaps."));
    std::vector<Object*> settings;
    Object::FindObjectsOfType(ClassID::kLightmapSettings, &settings, false);
    EXPECT_EQ(settings.size(), 1u); // the loaded one was merged and destroyed
    EXPECT_NE(FindGameObject("Root"), nullptr);
    // The level index still names the scene that was there first.
    EXPECT_EQ(GetLoadedLevelIndex(), 0);
    EXPECT_EQ(GetPlayerLevelState().keepList, std::vector<int>{keeper->GetInstanceID()});
    // An additive load destroys nothing of the old scene, so it logs no unload time.
    EXPECT_EQ(log.CountContaining("UnloadTime"), 0u);
}

// A scene file cut short or overwritten: the load reports it and the player keeps the scene it had.
TEST_F(LevelLoadingTest, ADamagedSceneFileIsReportedAndTheCurrentSceneStays)
{
    // In 'keep', 1 and 2 are codes and not byte counts: 1 empties the file and 2 cuts it in half.
    // Other values above 0 are the number of bytes left, and 0 keeps them all.
    const struct
    {
        const char* what;
        size_t keep;      // bytes kept of the file (everything when 0)
        size_t overwrite; // bytes from this offset set to 0xA5 (none when 0)
    } damages[] = {{"empty", 1, 0}, {"header only", 20, 0}, {"cut in half", 2, 0}, {"overwritten", 0, 40}};
    for (const auto& damage : damages)
    {
        SCOPED_TRACE(damage.what);
        // Each kind of damage needs an engine and data folder of its own. The first pass tears
        // down what gtest set up before the test, and gtest's own TearDown closes the last pass.
        TearDown();
        SetUp();
        ASSERT_TRUE(StartWithScenes({kFirstScene, kSecondScene}));
        const std::string path = AppendPathName(m_DataFolder, "level0");
        std::string bytes;
        ASSERT_TRUE(ReadStringFromFile(&bytes, path));
        if (damage.keep == 1)
            bytes.clear();
        else if (damage.keep == 2)
            bytes.resize(bytes.size() / 2);
        else if (damage.keep)
            bytes.resize(damage.keep);
        // Runs only when an offset is given. The last case keeps its first 40 bytes and its full
        // length, so the size of the file does not give the damage away.
        for (size_t i = damage.overwrite; damage.overwrite && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(0xA5);
        ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path));

        LogCapture log;
        // The result is left unchecked; what counts is the logged message and the state
        // afterwards.
        LoadLevelAndWait(1, false);
        EXPECT_TRUE(log.Contains("Level 'level0' could not be read; the current scene stays loaded.")) << log.All();
        // The old scene must still be whole, so the file has to be found unreadable before
        // anything of the current scene is destroyed.
        EXPECT_NE(FindGameObject("Root"), nullptr);
        EXPECT_EQ(GetLoadedLevelIndex(), 0);
        EXPECT_FALSE(IsLoadingLevel());
    }
}
} // namespace

namespace
{
TEST_F(LevelLoadingTest, SceneSourcesThatNameWhatDoesNotExistAreRefused)
{
    // The engine is never started here: the writer alone refuses the sources. Each message starts
    // with the source's name, 'bad', and the line. A shared part may not use local id 1, which its
    // preload list takes. A resource line needs a shared object, so naming one of the scene's own
    // is refused.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"object 1 Unicorn\n", "bad:1: 'Unicorn' is not a class that can be made"},
        {"object 1 NamedObject\n", "bad:1: 'NamedObject' is not a class that can be made"},
        {"object 1 GameObject\n  m_Wings = 2\n", "bad:2: class GameObject has no field 'm_Wings'"},
        {"object 1 Transform\n  m_LocalPosition = 1 2\n", "bad:2: field 'm_LocalPosition' takes 3 values"},
        {"object 1 GameObject\n  m_Layer = many\n", "bad:2: 'many' is not a value of type unsigned int"},
        {"object 1 Transform\n  m_GameObject = @7\n", "bad:2: '@7' names no object of the scene"},
        {"object 1 Transform\n  m_LocalScale = \"big\"\n", "bad:2: field 'm_LocalScale' is not a text"},
        {"shared\nobject 1 PreloadData\n", "bad:2: local id 1 of the shared part is the scene's preload list"},
        {"object 1 GameObject\nobject 2 Transform\n  m_GameObject = @1 @1\n",
         "bad:3: field 'm_GameObject' takes one reference"},
        {"object 1 Transform\n  m_LocalPosition = @1\n", "bad:2: field 'm_LocalPosition' is not an object reference"},
        {"builtin 1 GameObject \"Cube.fbx\"\n", "bad:1: the built-in resources hold no GameObject \"Cube.fbx\""},
        {"builtin 1 Transform \"x\"\n  m_LocalPosition = 1 2 3\n", "bad:2: a built-in object takes no fields"},
        {"object 1 GameObject\n  make wings 2\n", "bad:2: no generator 'wings'"},
        {"object 1 GameObject\n  make box 1 1 1\n", "bad:2: make box: makes a Mesh, not a GameObject"},
        {"object 1 GameObject\nresource \"a\" @1\n", "bad:2: a resource is an object of the shared part"},
        {"object 1 GameObject\n  make colourgrid @1 16\n", "bad:2: make colourgrid: expected '@page <cell pixels> "
                                                           "<columns> <pixels a unit>' and cells of '<name> r g b'"},
    };
    for (const auto& c : cases)
    {
        SampleMainDataOptions options;
        options.scenes.push_back(SampleSceneSource{"bad", c.text});
        // Passing an error string makes the writer's message available for an exact comparison.
        std::string error;
        EXPECT_FALSE(WriteSampleMainData(m_DataFolder + "/mainData", options, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}
// The lightmap shifts a script was told of, in order. The single -1 stands for a missing object or
// script, so an empty list can only mean a script that got no message.
std::vector<int> ShiftsOf(const char* name)
{
    Norvo::GameObject* gameObject = LevelLoadingTest::FindGameObject(name);
    auto* script = gameObject ? static_cast<LevelLoadingDoubles::MonoBehaviour*>(
                                    gameObject->FindComponentByClassID(ClassID::kMonoBehaviour))
                              : nullptr;
    return script ? script->m_Shifts : std::vector<int>{-1};
}

// Scripts of the built-in "Terrain" script are told how far an additive load moved the lightmaps; other
// scripts are not.
TEST_F(LevelLoadingTest, AnAdditiveLoadTellsTerrainScriptsTheLightmapShift)
{
    ASSERT_TRUE(StartWithScenes({kFirstScene, kTerrainScene}));
    // The built-in script, in memory as the built-in resources file would give it.
    const int scriptID =
        GetPersistentManager().GetInstanceIDFromPathAndFileID(GetBuiltinResourceManager().GetResourcePath(), 12000);
    // Made under the instance ID of the built-in script, so the reference in the scene finds this
    // object in memory.
    Object* script = Object::Produce(ClassID::kMonoScript, scriptID, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(script, nullptr);
    // The loader asks this service which script a component runs. The answer is the reference's ID
    // alone, so the script itself need not be resolved.
    GetScriptingServices().getBehaviourScriptID = [](Object* behaviour)
    { return static_cast<LevelLoadingDoubles::MonoBehaviour*>(behaviour)->m_Script.GetInstanceID(); };

    LogCapture log;
    ASSERT_TRUE(LoadLevelAndWait(1, true));
    // One message with the value 3, the number of maps before the load, by which the new scene's
    // indices move.
    EXPECT_EQ(ShiftsOf("Land"), std::vector<int>{3});
    // 'Other' has the same component class but no script reference, so the choice is made by
    // script and not by class.
    EXPECT_EQ(ShiftsOf("Other"), std::vector<int>{});
    EXPECT_EQ(CurrentLightmapCount(), 5);
    EXPECT_EQ(log.CountContaining("could not be loaded"), 0u) << log.All();
    // Made by the test and not by the scene, so the test destroys it.
    DestroySingleObject(script);
}
} // namespace
