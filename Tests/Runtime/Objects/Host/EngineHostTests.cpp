// The engine host: the steps of a start in their order, what a second start and a stop leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"

namespace
{
// Kept at file scope because the class callbacks are plain function pointers and cannot carry a
// reference to the fixture.
std::vector<std::string> s_Steps;

void RecordInitialize()
{
    s_Steps.push_back("initialize callbacks");
}
void RecordPostInitialize()
{
    s_Steps.push_back("post-initialize callbacks");
}

// Stops the host and empties the field renames after each test, since both outlive a single test
// and would otherwise leak into the next one.
class EngineHostTest : public testing::Test
{
  protected:
    void SetUp() override { s_Steps.clear(); }
    void TearDown() override
    {
        StopEngineHost();
        ClearFieldRenames();
    }
    // Options whose callbacks record their turn; the root class's callbacks record theirs.
    static EngineHostOptions Recording()
    {
        EngineHostOptions options;
        options.prepare = [] { s_Steps.push_back("prepare"); };
        options.registerClasses = []
        {
            s_Steps.push_back("register classes");
            // Registered from within the class step, so the callbacks are in place by the time the
            // start reaches its initialize and post-initialize steps. Both run for the root class
            // and add their own entries between those of the options.
            Object::RegisterClassCallbacks(Object::kClassID, nullptr, &RecordInitialize, &RecordPostInitialize,
                                           nullptr);
        };
        options.registerMessages = [] { s_Steps.push_back("register messages"); };
        options.installServices = [] { s_Steps.push_back("install services"); };
        return options;
    }
};
} // namespace

TEST_F(EngineHostTest, EachStepRunsInThePlayersOrderAndALeftOutStepDoesNotRun)
{
    struct Case
    {
        const char* name;
        bool messages;
        bool initializeCallbacks;
        bool postInitializeCallbacks;
        std::vector<std::string> steps;
    };
    // The expected lists also show how the switches depend on each other. In the last case
    // initializeCallbacks is true, yet neither the message step nor the initialize callbacks run:
    // turning messages off skips both. Post-initialize callbacks come after the messages are
    // registered, initialize callbacks before.
    const Case cases[] = {
        {"every step",
         true,
         true,
         true,
         {"prepare", "register classes", "initialize callbacks", "register messages", "post-initialize callbacks",
          "install services"}},
        {"the default",
         true,
         true,
         false,
         {"prepare", "register classes", "initialize callbacks", "register messages", "install services"}},
        {"messages numbered and built only",
         true,
         false,
         false,
         {"prepare", "register classes", "register messages", "install services"}},
        {"no message tables", false, true, false, {"prepare", "register classes", "install services"}},
    };
    // One case follows another without a stop between them, so each start must also run its full
    // list of steps on a host that is already started.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_Steps.clear();
        EngineHostOptions options = Recording();
        options.messages = c.messages;
        options.initializeCallbacks = c.initializeCallbacks;
        options.postInitializeCallbacks = c.postInitializeCallbacks;
        StartEngineHost(options);
        EXPECT_EQ(s_Steps, c.steps);
    }
}

TEST_F(EngineHostTest, ASecondStartNumbersObjectsAsTheFirstDid)
{
    EngineHostOptions options;
    options.registerClasses = [] { RegisterSceneClasses(); };
    StartEngineHost(options);
    Object* first = Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(first, nullptr);
    // The id is read before the object is destroyed, because the pointer is dead afterwards.
    const int id = first->GetInstanceID();
    DestroySingleObject(first);

    // No stop comes first: the second start itself has to reset the numbering. Without that reset
    // the new object would get a later id than the first.
    StartEngineHost(options);
    Object* again = Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInstanceID(), id) << "every start numbers its objects as the first did";
    DestroySingleObject(again);
}

TEST_F(EngineHostTest, AStopClearsTheFieldRenamesOnlyWhenItsStartDid)
{
    for (const bool clear : {false, true})
    {
        SCOPED_TRACE(clear ? "cleared" : "kept");
        EngineHostOptions options;
        options.clearFieldRenames = clear;
        StartEngineHost(options);
        // Added after the start, so what is measured is the clearing done by the stop and not by
        // the start.
        RegisterFieldRename("HostProbe", "m_Old", "m_New");
        StopEngineHost();
        // The lookup must give null exactly when clear is true, so one comparison serves both
        // passes.
        EXPECT_EQ(FindFieldRenames("HostProbe", "m_New") == nullptr, clear);
        // The pass that keeps the renames leaves one behind; it is removed here so that the next
        // pass begins with an empty registry.
        ClearFieldRenames();
    }
    // A stop after a clearing start's stop is plain again.
    RegisterFieldRename("HostProbe", "m_Old", "m_New");
    // This stop has no start of its own. The loop's last pass asked for clearing, and that request
    // must have ended with its own stop, or the rename would vanish here.
    StopEngineHost();
    EXPECT_NE(FindFieldRenames("HostProbe", "m_New"), nullptr);
}
