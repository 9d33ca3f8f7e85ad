/*
 * Brings a real engine up and down around each test, on a scratch folder and a clock that tests
 * move by hand. SetUp resets and reinstalls the services; a test then calls WriteMainData before
 * StartEngine, which is given the folder holding that file. StartEngine hands RegisterTestClasses
 * to the engine as its registration hook, and TearDown shuts down and deletes whatever is left.
 * The clock and the extra registration function are statics, so a captureless lambda and a plain
 * function can reach them.
 */
#include "Tests/Runtime/Player/Startup/PlayerEngineFixture.h"

#include <stdlib.h>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/PlayerPause.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Player/Loop/RecordingHooks.h"

NORVO_IMPLEMENT_OBJECT_CLASS(PlayerTestBehaviour)

namespace
{
double s_Clock = 0.0;
void (*s_ExtraClasses)() = nullptr;

void RegisterTestClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterCameraRenderingClasses();
    NORVO_REGISTER_CLASS(PlayerTestBehaviour);
    if (s_ExtraClasses)
        s_ExtraClasses();
}

// The engine-wide reset and assembly, as far as the libraries this suite links reach.
void ResetEngineState()
{
    ResetPlayerServices();
    ResetObjectsServices();
    ResetFoundationServices();
}
} // namespace

void PlayerTestBehaviour::Update()
{
    // Recorded before the callback, so whatever onUpdate logs comes after "Update".
    RecordingHooks::Events().push_back("Update");
    if (onUpdate)
        onUpdate();
}

void PlayerTestBehaviour::FixedUpdate()
{
    RecordingHooks::Events().push_back("FixedUpdate");
}

void PlayerTestBehaviour::LateUpdate()
{
    RecordingHooks::Events().push_back("LateUpdate");
}

void PlayerTestBehaviour::JoinManagers()
{
    // The behaviour sits in three lists at once, so each list gets a node of its own.
    GetBehaviourManager().AddBehaviour(m_UpdateNode, 0);
    GetFixedBehaviourManager().AddBehaviour(m_FixedNode, 0);
    GetLateBehaviourManager().AddBehaviour(m_LateNode, 0);
}

void PlayerEngineTest::SetClock(double seconds)
{
    s_Clock = seconds;
}

double PlayerEngineTest::Clock()
{
    return s_Clock;
}

void PlayerEngineTest::SetUp()
{
    SetMainThreadID();
    s_Clock = 0.0;
    ResetEngineState();
    InstallObjectsServices();
    InstallPlayerServices();
    SetTimeSinceStartupFunction([] { return s_Clock; });
    Object::StaticDestroy();

    // mkdtemp writes the final name over the X's, so this must be a writable array, not a pointer
    // to a literal.
    char pattern[] = "/tmp/norvo-player-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Folder = pattern;
    m_DataFolder = AppendPathName(m_Folder, "Data");
    ASSERT_TRUE(CreateDirectoryAtPath(m_DataFolder));
}

void PlayerEngineTest::TearDown()
{
    // The persistent manager's pointer tells whether the engine is up; after a test that quit it
    // is null, and shutdown does not run twice. The second true forces the quit, so a script hook
    // that cancels quitting cannot keep the engine alive.
    if (GetPersistentManagerPtr())
        PlayerCleanup(true, true);
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    Object::StaticDestroy();
    ResetEngineState();
    SetTimeSinceStartupFunction(nullptr);
    DeleteFileOrDirectoryRecursive(m_Folder);
}

bool PlayerEngineTest::WriteMainData(const SampleMainDataOptions& options)
{
    return WriteSampleMainData(AppendPathName(m_DataFolder, "mainData"), options);
}

bool PlayerEngineTest::StartEngine()
{
    // Only one entry of the current hooks is replaced; the others keep their values.
    ClassRegistrationHooks registration = GetClassRegistrationHooks();
    registration.registerBuiltinClasses = &RegisterTestClasses;
    SetClassRegistrationHooks(registration);
    // Assigned on every start, null included, so one test's extra classes do not carry over to the
    // next.
    s_ExtraClasses = m_ExtraClasses;
    // Preferences stay where the tests put them.
    GetShellServices().syncPlayerPrefs = [] {};
    if (!PlayerInitEngineNoGraphics(m_DataFolder, m_Folder) || !PlayerInitEngineGraphics())
        return false;
    PlayerLoadFirstLevel();
    return true;
}

PlayerTestBehaviour* PlayerEngineTest::MakeBehaviour()
{
    return static_cast<PlayerTestBehaviour*>(
        Object::Produce(PlayerTestBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
