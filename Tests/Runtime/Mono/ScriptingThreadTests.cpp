// Only threads attached to the runtime may call managed code.
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace
{
// The managed worker reports its thread and stack size, so the native thread can ask for a stack of
// the same size and be given the worker's, id included.
std::atomic<uintptr_t> g_ManagedWorkerThread{0};
// Stays 0 when the worker's attributes can't be read; the native thread is then created with the
// default stack size.
std::atomic<size_t> g_ManagedWorkerStackSize{0};

// Going through void* lets the conversion work whether pthread_t is an integer or a pointer type.
uintptr_t CurrentThreadID()
{
    return reinterpret_cast<uintptr_t>(reinterpret_cast<void*>(pthread_self()));
}

// Must run on the managed worker itself, because it asks about the calling thread. Managed code
// reaches it as NorvoTests.Native::RecordThread.
void RecordThreadIcall()
{
    size_t stackSize = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0)
    {
        pthread_attr_getstacksize(&attributes, &stackSize);
        pthread_attr_destroy(&attributes);
    }
    g_ManagedWorkerStackSize.store(stackSize);
    g_ManagedWorkerThread.store(CurrentThreadID());
}

// Carries the domain into the thread and the results out. Run writes the members without a lock,
// so the creator may read them only after pthread_join.
struct AttachingThread
{
    ScriptingDomain* domain = nullptr;
    uintptr_t id = 0;
    bool attached = false;
    std::string concatenated;

    static void* Run(void* argument)
    {
        AttachingThread& self = *static_cast<AttachingThread*>(argument);
        // Taken before attaching, so the id is known whatever the attach does.
        self.id = CurrentThreadID();
        ScriptingThread* thread = Scripting::AttachCurrentThread(self.domain);
        self.attached = Scripting::IsCurrentThreadAttached();
        ScriptingInvocation concat(MonoTestRuntime::FixtureMethod("Calculator", "Concat"));
        concat.arguments.AddString("left ");
        concat.arguments.AddString("right");
        ScriptingObject* exception = nullptr;
        // Copies the text into a std::string while the thread is still attached; the managed
        // string must not be read after the detach below.
        self.concatenated =
            Scripting::ManagedStringToStdString(reinterpret_cast<ScriptingString*>(concat.Invoke(&exception)));
        Scripting::DetachThread(thread);
        return nullptr;
    }
};
} // namespace

TEST(ScriptingThreads, UnattachedThreadIsRefusedAndAttachedOneRuns)
{
    MonoTestRuntime::Get();
    ScriptingMethod add = MonoTestRuntime::FixtureMethod("Calculator", "Add");
    ScriptingObject* probe = Scripting::NewObject(MonoTestRuntime::FixtureClass("NorvoTests", "ConstructorProbe"));
    // The worker uses the probe through a plain pointer, so the handle keeps the object from being
    // collected until the worker has been joined.
    uint32_t probeHandle = Scripting::NewGCHandle(probe);
    ScriptingDomain* domain = Scripting::GetCurrentDomain();

    // This flag and the result below start with the opposite of what is expected, so the checks
    // pass only if the worker really overwrote them.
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
            // The same call is made twice with the same arguments: refused here with a null
            // result, and after attaching it gives 1 + 2 = 3.
            unattachedResult = Scripting::InvokeLogged(add.method, arguments, &exception);
            Scripting::RunDefaultConstructor(probe, &exception);

            ScriptingThread* thread = Scripting::AttachCurrentThread(domain);
            attachedResult = MonoTestRuntime::UnboxInt(Scripting::InvokeLogged(add.method, arguments, &exception));
            Scripting::DetachThread(thread);
            // Copies the log out before the capture ends with the lambda, so the main thread can
            // search it after the join.
            printed = capture.All();
        });
    worker.join();
    Scripting::FreeGCHandle(probeHandle);

    EXPECT_FALSE(unattachedSeen);
    EXPECT_EQ(nullptr, unattachedResult);
    size_t first = printed.find("Thread is not attached to scripting runtime");
    ASSERT_NE(std::string::npos, first);
    // Starting one character past the first match finds a second message, which the refused
    // constructor run has to print.
    EXPECT_NE(std::string::npos, printed.find("Thread is not attached to scripting runtime", first + 1))
        << "the constructor run is refused too";
    EXPECT_EQ(3, attachedResult);
    // The worker's detach must not affect the thread that started it.
    EXPECT_TRUE(Scripting::IsCurrentThreadAttached());
}

// The C library gives a new thread the id (and stack) of a thread that was joined before. A native
// thread that inherits the id of an ended managed thread must still attach and allocate managed
// objects.
TEST(ScriptingThreads, ThreadWithTheIdOfAnEndedManagedThreadAttachesAndAllocates)
{
    MonoTestRuntime::Get();
    // Has to be registered before the fixture's worker first calls the method.
    mono_add_internal_call("NorvoTests.Native::RecordThread", reinterpret_cast<const void*>(&RecordThreadIcall));
    ScriptingDomain* domain = Scripting::GetCurrentDomain();
    // Reuse of an id is up to the C library, so one hit in either round is enough for the test to
    // count.
    bool idReused = false;
    for (bool throwing : {false, true})
    {
        SCOPED_TRACE(throwing ? "worker ended by an unhandled exception" : "worker returned");
        // Clears the id of the previous round; otherwise the check for a nonzero id below could
        // pass on a stale value.
        g_ManagedWorkerThread.store(0);
        ScriptingInvocation end(MonoTestRuntime::FixtureMethod("Calculator", "EndWorkerThread"));
        end.arguments.AddBoolean(throwing);
        ScriptingObject* exception = nullptr;
        ASSERT_TRUE(Scripting::UnboxBoolean(end.Invoke(&exception)));
        ASSERT_EQ(nullptr, exception);
        ASSERT_NE(0u, g_ManagedWorkerThread.load());

        AttachingThread native;
        native.domain = domain;
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        if (g_ManagedWorkerStackSize.load())
            pthread_attr_setstacksize(&attributes, g_ManagedWorkerStackSize.load());
        pthread_t thread;
        // Uses pthreads directly because std::thread offers no way to choose the stack size.
        ASSERT_EQ(0, pthread_create(&thread, &attributes, &AttachingThread::Run, &native));
        pthread_attr_destroy(&attributes);
        // The thread writes into a local of this loop body, so it must have ended before the
        // results are read and the local goes away.
        pthread_join(thread, nullptr);
        EXPECT_TRUE(native.attached);
        EXPECT_EQ("left right", native.concatenated);
        idReused = idReused || native.id == g_ManagedWorkerThread.load();
    }
    if (!idReused)
        GTEST_SKIP() << "the C library gave the native threads fresh ids, so no id of a managed thread was reused";
}
