// The player's first start-up step (the scripting runtime) and the scripting manager read from a
// "mainData" written by the sample-data writer.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Startup/ScriptingStartup.h"
#include "Tests/Runtime/Player/Startup/PlayerEngineFixture.h"
#include "Tests/Support/LogCapture.h"
#ifdef NORVO_PLAYER_HAS_SCRIPTING
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#endif

namespace
{
// Written by RecordStart and read by the test. They outlive a single case, so the loop sets them
// again each time.
std::string s_StartedWith;
int s_Starts = 0;
bool s_StartAnswer = true;

bool RecordStart(const char* managedFolder)
{
    ++s_Starts;
    // Copies the text, so the check does not depend on how long the caller's pointer stays valid.
    s_StartedWith = managedFolder;
    return s_StartAnswer;
}
} // namespace

// Runs PlayerInitScripting alone, without StartEngine, since it needs just the data folder and the
// initialize hook. The hook is called only when "Managed" exists and a hook is set. Both ways of
// not calling it count as success; a hook that answers false is what makes the result false.
TEST_F(PlayerEngineTest, ScriptingStartsOnlyForADataFolderWithManagedAndItsFailureIsReported)
{
    struct Case
    {
        bool managedFolder;
        bool hook;
        bool hookAnswer;
        bool expected;
        int expectedStarts;
    };
    const Case cases[] = {
        {false, true, true, true, 0}, // no "Managed": no scripts, nothing started
        {true, false, true, true, 0}, // a program without the runtime
        {true, true, true, true, 1},
        {true, true, false, false, 1}, // the program ends with "mono intialization failed"
    };
    const std::string managed = AppendPathName(m_DataFolder, "Managed");
    for (const Case& c : cases)
    {
        // The previous case may have left the folder behind, and the first row needs it absent.
        DeleteFileOrDirectoryRecursive(managed);
        if (c.managedFolder)
        {
            ASSERT_TRUE(CreateDirectoryAtPath(managed));
        }
        GetScriptingServices().initialize = c.hook ? &RecordStart : nullptr;
        s_Starts = 0;
        s_StartedWith.clear();
        s_StartAnswer = c.hookAnswer;
        EXPECT_EQ(c.expected, PlayerInitScripting(m_DataFolder)) << c.managedFolder << c.hook << c.hookAnswer;
        EXPECT_EQ(c.expectedStarts, s_Starts);
        if (c.expectedStarts)
        {
            // Checked only after a start, because the recorded path is empty otherwise. The hook
            // must get the "Managed" folder itself, not the data folder above it.
            EXPECT_EQ(managed, s_StartedWith);
        }
    }
}

#ifdef NORVO_PLAYER_HAS_SCRIPTING
namespace
{
void ListThreeAssemblies(Object* manager)
{
    // Managers of other classes pass through unchanged; the cast is valid only after this check.
    if (manager->GetClassID() == MonoManager::kClassID)
        static_cast<MonoManager*>(manager)->GetAssemblyNames() = {"NorvoEngine.dll", "Skipped.dll",
                                                                  "Assembly-CSharp.dll"};
}
} // namespace

TEST_F(PlayerEngineTest, ScriptingManagerIsReadFromMainDataIntoSlotFive)
{
    SampleMainDataOptions options;
    // The class is registered on both sides: here for the writer that produces the file, and
    // through m_ExtraClasses for the engine that reads it back.
    options.registerClasses = &RegisterMonoClasses;
    options.prepareManager = &ListThreeAssemblies;
    ASSERT_TRUE(WriteMainData(options));
    m_ExtraClasses = &RegisterMonoClasses;

    // Has to exist before StartEngine, because the messages checked below are logged during
    // start-up.
    LogCapture capture;
    ASSERT_TRUE(StartEngine());
    MonoManager* manager = GetMonoManagerPtr();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, GetManagerPtrFromContext(ManagerContext::kMonoManager));
    EXPECT_TRUE(manager->IsPersistent()) << "read from the file, not created from code";
    EXPECT_FALSE(capture.Contains("creating from code 116"));
    const std::vector<std::string> expected = {"NorvoEngine.dll", "Skipped.dll", "Assembly-CSharp.dll"};
    // All three names must come back in the order they were written, "Skipped.dll" among them.
    EXPECT_EQ(expected, manager->GetAssemblyNames());
    // No runtime runs in this process: the manager says so instead of calling into it.
    EXPECT_TRUE(capture.Contains("The scripting runtime is not running"));
}
#endif
