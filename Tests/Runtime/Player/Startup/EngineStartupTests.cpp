/*
 * Starts the engine without graphics from a data folder the tests write themselves, runs it and
 * takes it down again. Most tests write a mainData file, sometimes with a manager left out, call
 * StartEngine, and then look at the manager context, the log or the objects. The cleanup tests
 * also look at the process's live threads and at the preferences on disk. The last test needs no
 * engine and runs in a child process, because it touches state that belongs to the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Streams/Cache/CachePaths.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/TagManager.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Caching/CachingManager.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Prefs/PlayerPrefs.h"
#include "Runtime/Player/Prefs/UserDefaults.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Player/Startup/PlayerEngineFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class PlayerStartupTest : public PlayerEngineTest
{
};

// Covers the plain path: a complete file gives a start in which no manager fails to load, three
// frames run, and cleanup takes the engine down.
TEST_F(PlayerStartupTest, HeadlessStartFromAFixtureFolderRunsFrames)
{
    ASSERT_TRUE(WriteMainData());
    LogCapture log;
    ASSERT_TRUE(StartEngine());
    EXPECT_TRUE(log.Contains("Initialize engine version: 4.6.3f1 (4753d8b6ef2b)"));
    EXPECT_EQ(log.CountContaining("Loading manager failed"), 0);
    for (int slot : {ManagerContext::kPlayerSettings, ManagerContext::kInputManager, ManagerContext::kTagManager,
                     ManagerContext::kTimeManager, ManagerContext::kDelayedCallManager, ManagerContext::kBuildSettings,
                     ManagerContext::kQualitySettings, ManagerContext::kGraphicsSettings})
        EXPECT_TRUE(ManagerContextHasManager(slot)) << "slot " << slot;
    ASSERT_NE(GetJobScheduler(), nullptr);

    // The frame counter is compared with its value before the loop, whereas the time manager is
    // expected to have counted exactly these three frames.
    const uint32_t frames = GetFrameCounter();
    for (int i = 0; i < 3; ++i)
    {
        SetClock(Clock() + 0.02);
        EXPECT_EQ(PlayerRunFrameUntilQuit(), kPlayerFrameRan);
    }
    EXPECT_EQ(GetFrameCounter(), frames + 3);
    EXPECT_EQ(GetTimeManager().GetFrameCount(), 3);

    EXPECT_TRUE(PlayerCleanup(true, true));
    // Cleanup must leave neither the job scheduler nor the persistent manager behind, so both
    // getters return null.
    EXPECT_EQ(GetJobScheduler(), nullptr);
    EXPECT_EQ(GetPersistentManagerPtr(), nullptr);
}

// Names of the process's live threads.
std::vector<std::string> ThreadNames()
{
    std::vector<std::string> names;
    std::set<std::string> tasks;
    // Linux keeps one folder per live thread here, with the thread's name in the file comm.
    GetFolderContents("/proc/self/task", tasks);
    for (const std::string& task : tasks)
    {
        std::string name;
        // A thread may end between the listing and this read; its file is then gone and it is left
        // out. The kernel cuts names to 15 characters and the file ends in a newline, so callers
        // search for part of a name instead of comparing all of it.
        if (ReadStringFromFile(&name, task + "/comm"))
            names.push_back(name);
    }
    return names;
}

// The test never syncs the preferences itself, so the value is found again only if cleanup wrote
// it.
TEST_F(PlayerStartupTest, CleanupWritesThePreferencesAndEndsTheEngineThreads)
{
    const std::string store = AppendPathName(m_Folder, "prefs");
    // Points the preferences at a store on disk, so there is something to read back after cleanup.
    UserDefaults::ResetStandard(store);
    ASSERT_TRUE(WriteMainData());
    ASSERT_TRUE(StartEngine());
    GetShellServices().syncPlayerPrefs = &PlayerPrefs::Sync; // the fixture keeps preferences in memory
    // Without at least one worker, the search for leftover worker threads below would pass without
    // proving anything.
    ASSERT_GT(GetJobScheduler()->GetWorkerCount(), 0);
    PlayerPrefs::SetString("left at quit", "kept");

    EXPECT_TRUE(PlayerCleanup(true, true));
    for (const std::string& name : ThreadNames())
        EXPECT_EQ(name.find("NorvoWorker"), std::string::npos) << name;
    // Opens the store anew, so "kept" has to come from disk and not from values still in memory.
    UserDefaults::ResetStandard(store);
    EXPECT_EQ(PlayerPrefs::GetString("left at quit"), "kept");
    // Lets go of this test's store, so later tests do not use it.
    UserDefaults::ResetStandard();
}

// A download cache's cleaner scans its folder on a thread of its own: cleanup joins it with the
// caching manager rather than leaving it to run into the process's exit.
TEST_F(PlayerStartupTest, CleanupJoinsTheCacheCleaner)
{
    ASSERT_TRUE(WriteMainData());
    ASSERT_TRUE(StartEngine());
    // Enough entry folders that the scan is still going when cleanup comes.
    const std::string shared = GetCachePath("Shared", true);
    ASSERT_FALSE(shared.empty());
    // The names are the number padded with zeros to 40 digits, so entry 7 is 39 zeros and a 7.
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(CreateDirectoryAtPath(AppendPathName(shared, Format("%040d", i))));
    // Called only for its effect: the caching manager has to exist before cleanup, or there would
    // be no cleaner to join.
    GetCachingManager();

    EXPECT_TRUE(PlayerCleanup(true, true));
    EXPECT_FALSE(CachingManagerExists());
    for (const std::string& name : ThreadNames())
        EXPECT_EQ(name.find("NorvoCache"), std::string::npos) << name;
}

// The start must fail with a log message and leave no persistent manager, both when mainData is
// absent and when a folder has that name.
TEST_F(PlayerStartupTest, MissingMainDataIsReportedAndStartsNothing)
{
    LogCapture log;
    EXPECT_FALSE(PlayerInitEngineNoGraphics(m_DataFolder, m_Folder));
    EXPECT_TRUE(log.Contains("No mainData file was found, quitting player!"));
    EXPECT_EQ(GetPersistentManagerPtr(), nullptr);
    // A folder of that name is not the file.
    ASSERT_TRUE(CreateDirectoryAtPath(m_DataFolder + "/mainData"));
    EXPECT_FALSE(PlayerInitEngineNoGraphics(m_DataFolder, m_Folder));
}

// Quality settings are required: without them in the file the start fails, unlike the tag manager
// in the next test, which is replaced.
TEST_F(PlayerStartupTest, MissingSettingsManagerFailsTheStartWithThePreloadText)
{
    SampleMainDataOptions options;
    options.leaveOutClassIDs = {QualitySettings::kClassID};
    ASSERT_TRUE(WriteMainData(options));
    // The capture begins before StartEngine, because the message is logged during the start.
    LogCapture log;
    EXPECT_FALSE(StartEngine());
    EXPECT_TRUE(
        log.Contains("PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #11   i=4"));
}

// A tag manager missing from the file does not stop the start: the failure is logged and a new
// manager is put in its place.
TEST_F(PlayerStartupTest, OtherMissingManagerIsCreatedFromCode)
{
    SampleMainDataOptions options;
    options.leaveOutClassIDs = {TagManager::kClassID};
    ASSERT_TRUE(WriteMainData(options));
    LogCapture log;
    ASSERT_TRUE(StartEngine());
    EXPECT_TRUE(log.Contains("Loading manager failed, creating from code 78"));
    EXPECT_TRUE(ManagerContextHasManager(ManagerContext::kTagManager));
}

// StartEngine has already initialised everything, so a further call reports success, logs nothing
// and keeps the same scheduler.
TEST_F(PlayerStartupTest, EngineGraphicsInitialiseOnceUntilShutdown)
{
    ASSERT_TRUE(WriteMainData());
    ASSERT_TRUE(StartEngine());
    JobScheduler* scheduler = GetJobScheduler();
    LogCapture log;
    EXPECT_TRUE(InitializeEngineGraphics());
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(GetJobScheduler(), scheduler);
}

// Makes a marked and an unmarked object of two kinds, then destroys the world twice, first sparing
// marked objects and then not.
TEST_F(PlayerStartupTest, DestroyWorldSparesThePlayerSettingsAndKeepMarkedObjectsWhenAsked)
{
    ASSERT_TRUE(WriteMainData());
    ASSERT_TRUE(StartEngine());
    const int kKeep = 4;
    // Returns the instance ID and not the pointer, because DestroyWorld may delete the object; an
    // ID can still be looked up afterwards.
    auto make = [](int classID, bool keep)
    {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (keep)
            object->SetHideFlags(kKeep);
        return object->GetInstanceID();
    };
    const int keptGameObject = make(Norvo::GameObject::kClassID, true);
    const int plainGameObject = make(Norvo::GameObject::kClassID, false);
    const int keptAsset = make(PlayerTestBehaviour::kClassID, true);
    const int plainAsset = make(PlayerTestBehaviour::kClassID, false);
    Object* playerSettings = GetManagerPtrFromContext(ManagerContext::kPlayerSettings);
    ASSERT_NE(playerSettings, nullptr);

    DestroyWorld(true);
    // Game objects go in the first two passes whatever their mark.
    EXPECT_FALSE(Object::IsObjectAvailable(keptGameObject));
    EXPECT_FALSE(Object::IsObjectAvailable(plainGameObject));
    // Of the two behaviours, only the marked one survives the first call.
    EXPECT_NE(Object::IDToPointer(keptAsset), nullptr);
    EXPECT_EQ(Object::IDToPointer(plainAsset), nullptr);
    EXPECT_FALSE(ManagerContextHasManager(ManagerContext::kTimeManager));
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kPlayerSettings), playerSettings);

    // Without the keep request the marked behaviour goes too, but the player settings stay in the
    // context as the same object.
    DestroyWorld(false);
    EXPECT_EQ(Object::IDToPointer(keptAsset), nullptr);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kPlayerSettings), playerSettings);
}

// Counts cleanup runs inside the child process; the parent's copy stays 0.
int s_Cleanups = 0;

TEST(PlayerRuntimeStatic, SecondDestroyRunsNoCleanupAgain)
{
    // In a child process: the run time's start and end touch process-wide state.
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The child initialises twice and destroys twice, yet the registered cleanup may run only
    // once. Its memory is separate from the parent's, so the verdict travels in the exit code: 0
    // when the count is exactly 1 and the run time reports itself as not initialised, otherwise 1.
    EXPECT_EXIT(
        {
            static RegisterRuntimeInitializeAndCleanup s_Register(nullptr, [] { ++s_Cleanups; });
            RuntimeStaticInitialize();
            RuntimeStaticInitialize();
            RuntimeStaticDestroy();
            RuntimeStaticDestroy();
            std::exit(s_Cleanups == 1 && !IsRuntimeStaticInitialized() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
