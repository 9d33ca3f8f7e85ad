/*
 * Checks how the running runtime tells platform assemblies from others by their path, and that an
 * exception nobody catches on a managed thread does not end the process. Both tests first call
 * MonoTestRuntime::Get(), which starts the runtime with the managed folder as its only path; the
 * path test compares against that folder.
 */
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

TEST(MonoRuntime, PlatformAssemblyIsOneDirectlyInARuntimePath)
{
    MonoTestRuntime::Get();
    std::string managed = MonoTestRuntime::ManagedFolder();
    struct Case
    {
        std::string path;
        bool platform;
    };
    std::string backslashed = managed;
    for (char& c : backslashed)
        if (c == '/')
            c = '\\';
    // Either kind of slash may separate the folder, but the file must lie directly in it: a
    // subfolder, another folder or a bare name does not count.
    const Case cases[] = {
        {managed + "/mscorlib.dll", true},
        {backslashed + "\\System.dll", true},
        {managed + "/Plugins/Tool.dll", false},
        {"/elsewhere/NorvoEngine.dll", false},
        {"NoFolder.dll", false},
    };
    for (const Case& c : cases)
    {
        LogCapture capture;
        EXPECT_EQ(c.platform, IsPlatformAssembly(c.path.c_str())) << c.path;
        EXPECT_TRUE(capture.Contains(c.platform ? "Platform assembly: " : "Non platform assembly: ")) << c.path;
        EXPECT_TRUE(capture.Contains("(this message is harmless)"));
    }
}

TEST(MonoRuntime, UnhandledExceptionOnAManagedThreadEndsOnlyThatThread)
{
    MonoTestRuntime::Get();
    ScriptingInvocation invocation(MonoTestRuntime::FixtureMethod("Calculator", "ThrowOnWorkerThread"));
    LogCapture capture;
    ScriptingObject* exception = nullptr;
    ScriptingObject* joined = invocation.Invoke(&exception);
    // The worker's exception must not surface in the call that started the thread.
    EXPECT_EQ(nullptr, exception);
    EXPECT_TRUE(Scripting::UnboxBoolean(joined));
    // The process is still here, and managed code still runs.
    ScriptingInvocation add(MonoTestRuntime::FixtureMethod("Calculator", "Add"));
    add.arguments.AddInt(2);
    add.arguments.AddInt(3);
    EXPECT_EQ(5, MonoTestRuntime::UnboxInt(add.Invoke(&exception)));
}
