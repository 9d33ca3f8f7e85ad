// Start-up and shutdown of the runtime itself, in a child process: the runtime starts once per process.
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
int StartAndStopRuntime()
{
    std::string managed = MonoTestRuntime::ManagedFolder();
    std::string config = "/configuration/folder";
    LogCapture capture;
    if (!InitializeScriptingRuntime({managed, "/second/path"}, config))
        return 2;
    if (!IsScriptingRuntimeInitialized())
        return 3;
    if (!capture.Contains("Mono path[0] = '" + managed + "'") || !capture.Contains("Mono path[1] = '/second/path'") ||
        !capture.Contains("Mono config path = '" + config + "'"))
        return 4;
    if (GetScriptingRuntimePaths().size() != 2)
        return 5;
    // A second start in the same process is refused instead of crashing the runtime.
    if (InitializeScriptingRuntime({managed}, config) || !capture.Contains("already started"))
        return 6;
    CleanupScriptingRuntime();
    if (IsScriptingRuntimeInitialized() || !GetScriptingRuntimePaths().empty())
        return 7;
    return 0;
}
} // namespace

TEST(MonoRuntimeLifecycle, StartsPrintsItsPathsAndStops)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(std::exit(StartAndStopRuntime()), ::testing::ExitedWithCode(0), "");
}
