/*
 * Exercises the layer between engine objects and a scripting runtime, with a fake runtime of small
 * lambdas that count attaches and detaches and record freed handles. ScriptingObject and
 * ScriptingString get their bodies here, so the fakes can read and write their fields directly.
 * The fixture runs the base set-up first, then installs the fake and clears the counters, so each
 * test that uses it counts from zero. ParkedThread keeps extra threads attached for as long as a
 * test needs their slots occupied.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Tests/Runtime/Objects/Core/ObjectCoreTestClasses.h"

// A managed engine object as the fake runtime sees it.
struct ScriptingObject
{
    int instanceID;
    Object* cachedPtr;
};
struct ScriptingString
{
    std::string text;
};

namespace
{
// Atomic because the thread tests attach and detach on several threads. s_FreedHandles is a plain
// vector, so handles may be freed from one thread at a time only.
std::atomic<int> s_Attaches(0);
std::atomic<int> s_Detaches(0);
std::vector<uint32_t> s_FreedHandles;

ScriptingRuntimeInterface FakeRuntime()
{
    ScriptingRuntimeInterface runtime;
    runtime.stringLength = [](ScriptingString* s) { return static_cast<int>(s->text.size()); };
    runtime.stringToStdString = [](ScriptingString* s) { return s->text; };
    runtime.attachThread = []() -> ScriptingThread*
    {
        ++s_Attaches;
        // A token that is never read through: the fake detachThread ignores its argument.
        return reinterpret_cast<ScriptingThread*>(0x10);
    };
    runtime.detachThread = [](ScriptingThread*) { ++s_Detaches; };
    // The handle is derived from the wrapper's id so that a test can predict it: id -4 gives 996.
    runtime.newGCHandle = [](ScriptingObject* o) { return static_cast<uint32_t>(1000 + o->instanceID); };
    runtime.freeGCHandle = [](uint32_t handle) { s_FreedHandles.push_back(handle); };
    runtime.setCachedPtr = [](ScriptingObject* o, Object* object) { o->cachedPtr = object; };
    runtime.getCachedPtr = [](ScriptingObject* o) { return o->cachedPtr; };
    // Accepts null and answers id 0, unlike the handle and cached pointer fakes, which read their
    // argument unchecked.
    runtime.getInstanceID = [](ScriptingObject* o) { return o ? o->instanceID : 0; };
    return runtime;
}

class ObjectCoreScripting : public ObjectCoreTest
{
  protected:
    void SetUp() override
    {
        ObjectCoreTest::SetUp();
        SetScriptingRuntimeInterface(FakeRuntime());
        s_Attaches = 0;
        s_Detaches = 0;
        s_FreedHandles.clear();
    }
};

TEST(ObjectCoreScriptingFlags, MethodSearchFilters)
{
    struct Case
    {
        // The bits add up as demands: 1 wants a static method, 2 an instance method, 4 no
        // arguments. So 5 accepts a static method with 0 arguments but not with 1, 3 wants both
        // kinds at once and matches nothing, and 0 accepts every method.
        int flags;
        bool isStatic;
        int arguments;
        bool expected;
    } cases[] = {
        {0, true, 3, true},  {0, false, 0, true},  {1, true, 2, true},   {1, false, 0, false}, {2, false, 1, true},
        {2, true, 0, false}, {4, false, 1, false}, {4, true, 0, true},   {5, true, 0, true},   {5, true, 1, false},
        {6, false, 0, true}, {3, true, 0, false},  {3, false, 0, false}, {7, false, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MethodMatchesSearchFlags(c.flags, c.isStatic, c.arguments), c.expected)
            << c.flags << " " << c.isStatic << " " << c.arguments;
}

TEST_F(ObjectCoreScripting, StringsConvertThroughTheRuntime)
{
    ScriptingString text{"héllo"};
    // The length and null checks take the address of a string reference, so a null string is a
    // valid cell that holds null.
    ScriptingString* cell = &text;
    ScriptingString* nullCell = nullptr;
    // The fake returns the byte count of the std::string, and é takes two bytes in UTF-8, so five
    // letters give 6.
    EXPECT_EQ(ScriptingStringLength(&cell), 6);
    EXPECT_FALSE(ScriptingStringIsNull(&cell));
    EXPECT_TRUE(ScriptingStringIsNull(&nullCell));
    EXPECT_EQ(ScriptingStringLength(&nullCell), 0);
    EXPECT_EQ(MonoStringToCpp(&text), "héllo");
    EXPECT_EQ(MonoStringToCppString(nullptr), "");

    SetScriptingRuntimeInterface(ScriptingRuntimeInterface());
    // With the fake replaced by a default interface, even a real string converts to an empty one.
    EXPECT_EQ(MonoStringToCpp(&text), "");
    EXPECT_EQ(GetClassFromReflectionType(nullptr), nullptr);
    EXPECT_EQ(GetMethodArgumentCount(nullptr), 0);
}

TEST_F(ObjectCoreScripting, NestedAttachesOfOneThreadShareOneSlot)
{
    pthread_t self = pthread_self();
    EXPECT_TRUE(pthread_equal(AttachScriptingThread(), self));
    EXPECT_TRUE(pthread_equal(AttachScriptingThread(), self));
    // Only the first attach reaches the runtime, and only the detach that balances it leaves it.
    // Two attaches need two detaches; a third finds nothing to undo and answers false.
    EXPECT_EQ(s_Attaches.load(), 1);
    EXPECT_TRUE(DetachScriptingThread());
    EXPECT_EQ(s_Detaches.load(), 0); // still attached once
    EXPECT_TRUE(DetachScriptingThread());
    EXPECT_EQ(s_Detaches.load(), 1);
    EXPECT_FALSE(DetachScriptingThread());
}

// Runs fn on a thread that stays alive (holding its slot) until release() is called.
class ParkedThread
{
  public:
    // The constructor returns only after fn has finished, so a caller can count on the attach
    // having been tried.
    template <class Fn>
    explicit ParkedThread(Fn fn)
        : m_Thread(
              [this, fn]
              {
                  fn();
                  std::unique_lock<std::mutex> lock(m_Mutex);
                  m_Ready = true;
                  m_Changed.notify_all();
                  m_Changed.wait(lock, [this] { return m_Release; });
                  // Has to run on the parked thread itself, because a detach concerns the calling
                  // thread's slot.
                  DetachScriptingThread();
              })
    {
        // The flag carries the news, not the notification: if fn finished before this wait began,
        // the predicate is already true and nothing is missed.
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_Ready; });
    }
    ~ParkedThread()
    {
        {
            // Changing the flag under the mutex keeps the change from falling between the worker's
            // check of it and its going to sleep, where the wake-up would be lost.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Release = true;
        }
        m_Changed.notify_all();
        m_Thread.join();
    }

  private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Ready = false;
    bool m_Release = false;
    // Must stay the last member: members are built in declaration order, and the thread uses the
    // mutex, the condition variable and the flags as soon as it starts.
    std::thread m_Thread;
};

// Run under ThreadSanitizer as well.
TEST_F(ObjectCoreScripting, AFifthThreadGetsNoSlot)
{
    std::atomic<int> attached(0);
    {
        std::vector<std::unique_ptr<ParkedThread>> holders;
        for (int i = 0; i < 4; ++i)
            holders.emplace_back(new ParkedThread(
                [&]
                {
                    if (AttachScriptingThread() != 0)
                        ++attached;
                }));
        EXPECT_EQ(attached.load(), 4);

        // Both variables start with the opposite of what is expected, so a thread that failed to
        // write them would show.
        pthread_t fifth = 1;
        bool detached = true;
        std::thread(
            [&]
            {
                fifth = AttachScriptingThread();
                detached = DetachScriptingThread();
            })
            .join();
        EXPECT_EQ(fifth, static_cast<pthread_t>(0));
        EXPECT_FALSE(detached);
        // Still 4: the fifth thread was turned away without a call to the runtime.
        EXPECT_EQ(s_Attaches.load(), 4);
    }
    // Destroying the holders joined their threads, so the four detaches are complete by now.
    EXPECT_EQ(s_Detaches.load(), 4);
    // Every slot is free again.
    EXPECT_TRUE(pthread_equal(AttachScriptingThread(), pthread_self()));
    EXPECT_TRUE(DetachScriptingThread());
}

TEST_F(ObjectCoreScripting, AThreadBehindAFreedSlotDoesNotAttachTwice)
{
    {
        ParkedThread first([] { AttachScriptingThread(); }); // slot 0
        AttachScriptingThread();                             // this thread: slot 1
    }
    // Slot 0 is free now; attaching again must find slot 1.
    AttachScriptingThread();
    // 2 and not 3: a search that stopped at the first free slot would attach this thread again, so
    // its own slot has to win over a free one.
    EXPECT_EQ(s_Attaches.load(), 2);
    EXPECT_TRUE(DetachScriptingThread());
    EXPECT_EQ(s_Detaches.load(), 1); // the first thread's detach only
    EXPECT_TRUE(DetachScriptingThread());
    EXPECT_EQ(s_Detaches.load(), 2);
    EXPECT_FALSE(DetachScriptingThread());
}

TEST_F(ObjectCoreScripting, WrapperLinkHoldsAHandleAndIsClearedOnDestruction)
{
    TestThing* thing = Make<TestThing>();
    ScriptingObject wrapper{thing->GetInstanceID(), thing};
    // Links both ways: the object takes a handle on the wrapper, and its destruction writes null
    // to the wrapper's cachedPtr and frees that handle. The wrapper therefore has to outlive the
    // object.
    thing->SetCachedScriptingObject(&wrapper);
    EXPECT_EQ(thing->GetCachedScriptingObject(), &wrapper);
    EXPECT_EQ(thing->GetGCHandle(), static_cast<uint32_t>(1000 + wrapper.instanceID));

    DestroySingleObject(thing);
    EXPECT_EQ(wrapper.cachedPtr, nullptr);
    EXPECT_EQ(s_FreedHandles, (std::vector<uint32_t>{static_cast<uint32_t>(1000 + wrapper.instanceID)}));

    TestThing* plain = Make<TestThing>();
    plain->SetCachedScriptingObject(nullptr); // nothing set: nothing freed
    EXPECT_EQ(s_FreedHandles.size(), 1u);
}

TEST_F(ObjectCoreScripting, ManagedReferencesCompareByLiveness)
{
    TestThing* thing = Make<TestThing>();
    ScriptingObject withPointer{thing->GetInstanceID(), thing};
    ScriptingObject byIDOnly{thing->GetInstanceID(), nullptr};
    // An id that no object in this test has, so the lookup finds nothing and the reference counts
    // as null.
    ScriptingObject gone{-99998, nullptr};
    ScriptingObject other{Make<TestAsset>()->GetInstanceID(), nullptr};

    EXPECT_TRUE(Object::IsScriptingReferenceAlive(&withPointer));
    EXPECT_TRUE(Object::IsScriptingReferenceAlive(&byIDOnly));
    EXPECT_FALSE(Object::IsScriptingReferenceAlive(&gone));
    EXPECT_FALSE(Object::IsScriptingReferenceAlive(nullptr));

    EXPECT_TRUE(Object::CompareBaseObjects(&withPointer, &byIDOnly));
    EXPECT_FALSE(Object::CompareBaseObjects(&withPointer, &other));
    EXPECT_TRUE(Object::CompareBaseObjects(&gone, nullptr));
    EXPECT_TRUE(Object::CompareBaseObjects(nullptr, nullptr));
    EXPECT_FALSE(Object::CompareBaseObjects(&withPointer, nullptr));

    // Read before the destruction, because thing dangles afterwards.
    int id = thing->GetInstanceID();
    DestroySingleObject(thing);
    ScriptingObject afterDestroy{id, nullptr};
    EXPECT_TRUE(Object::CompareBaseObjects(&afterDestroy, nullptr));
}

// A script component found only by its id counts as dead: its managed side dropped the native pointer.
class TestScript : public TestThingBase
{
    NORVO_DECLARE_OBJECT_CLASS(TestScript, 114, TestThingBase)

  public:
    explicit TestScript(MemLabel label) : TestThingBase(label) {}
};
NORVO_IMPLEMENT_OBJECT_CLASS(TestScript)

TEST_F(ObjectCoreScripting, AScriptFoundOnlyByIdIsNotAlive)
{
    NORVO_REGISTER_CLASS(TestScript);
    // The fixture has already built the class table, so a class registered later needs another
    // pass before it can be produced.
    Object::InitializeAllClasses();
    Object* script = Object::Produce(114, 0, kMemBaseObject, kCreateObjectDefault);
    // Both wrappers name the same living object and differ only in the cached pointer, so that
    // pointer alone decides the answer.
    ScriptingObject cleared{script->GetInstanceID(), nullptr};
    ScriptingObject live{script->GetInstanceID(), script};
    EXPECT_FALSE(Object::IsScriptingReferenceAlive(&cleared));
    EXPECT_TRUE(Object::CompareBaseObjects(&cleared, nullptr));
    EXPECT_TRUE(Object::IsScriptingReferenceAlive(&live));
}
} // namespace
