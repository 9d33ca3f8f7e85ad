// Only threads attached to the runtime may call managed code.
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingUtility.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ScriptingThreads, UnattachedThreadIsRefusedAndAttachedOneRuns)
{
    MonoTestRuntime::Get();
    ScriptingMethod add = MonoTestRuntime::FixtureMethod("Calculator", "Add");
    ScriptingObject* probe = Scripting::NewObject(MonoTestRuntime::FixtureClass("NorvoTests", "ConstructorProbe"));
    uint32_t probeHandle = Scripting::NewGCHandle(probe);
    ScriptingDomain* domain = Scripting::GetCurrentDomain();

    bool unattachedSeen = true;
    ScriptingObject* unattachedResult = reinterpret_cast<ScriptingObject*>(1);
    int attachedResult = 0;
    std::string printed;
    std::thread worker(
        [&]
        {
            LogCapture capture;
            unattachedSeen = Scripting::IsCurrentThreadAttached();
            int a = 1, b = 2;
            void* arguments[] = {&a, &b};
            ScriptingObject* exception = nullptr;
            unattachedResult = Scripting::InvokeLogged(add.method, arguments, &exception);
            Scripting::RunDefaultConstructor(probe, &exception);

            ScriptingThread* thread = Scripting::AttachCurrentThread(domain);
            attachedResult = MonoTestRuntime::UnboxInt(Scripting::InvokeLogged(add.method, arguments, &exception));
            Scripting::DetachThread(thread);
            printed = capture.All();
        });
    worker.join();
    Scripting::FreeGCHandle(probeHandle);

    EXPECT_FALSE(unattachedSeen);
    EXPECT_EQ(nullptr, unattachedResult);
    size_t first = printed.find("Thread is not attached to scripting runtime");
    ASSERT_NE(std::string::npos, first);
    EXPECT_NE(std::string::npos, printed.find("Thread is not attached to scripting runtime", first + 1))
        << "the constructor run is refused too";
    EXPECT_EQ(3, attachedResult);
    EXPECT_TRUE(Scripting::IsCurrentThreadAttached());
}
