/*
 * Registers test behaviours with the behaviour managers through an active game object and compares
 * the log of their calls with an exact expected list. Enabling, activating or attaching a
 * behaviour links its node into the manager it names, under its execution order, and a manager's
 * Update walks those nodes. Callbacks set on the behaviours change the lists in the middle of a
 * walk. The log is shared by the tests' helpers, so it has to be cleared before the step under
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Tests/Runtime/Objects/Scene/SceneTestClasses.h"

using Norvo::GameObject;
using Strings = std::vector<std::string>;

namespace
{
class SceneBehaviour : public SceneTest
{
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        host = MakeGameObject("host");
        // The host must be active before a test adds anything, because a behaviour on an inactive
        // object is not registered. The clear below drops what the setup logged.
        host->Activate();
        SceneEvents().clear();
    }
    // An enabled behaviour added to the active host, so it registers at once.
    SceneTestBehaviour* Add(const char* label, int order, SceneTestManager manager = SceneTestManager::kUpdate)
    {
        auto* behaviour = Make<SceneTestBehaviour>();
        // Order and manager are set before the component is attached, since attaching already
        // registers it under them.
        behaviour->m_Label = label;
        behaviour->m_ExecutionOrder = order;
        behaviour->m_Manager = manager;
        host->AddComponentInternal(behaviour);
        return behaviour;
    }
    void Destroy(SceneTestBehaviour* behaviour)
    {
        // The host gives up its entry first, so it does not go on listing a component that no
        // longer exists.
        host->RemoveComponentAtIndex(host->GetComponentIndex(behaviour));
        DestroySingleObject(behaviour);
    }
    Strings Pass()
    {
        // Returns a copy of what one pass of the default update manager logged; behaviours
        // registered with another manager do not show up in it.
        SceneEvents().clear();
        GetBehaviourManager().Update();
        return SceneEvents();
    }
    GameObject* host = nullptr;
};

TEST_F(SceneBehaviour, RegisteredExactlyWhileEnabledAndActive)
{
    SceneTestBehaviour* behaviour = Add("b", 0);
    EXPECT_TRUE(behaviour->IsAddedToManager());
    EXPECT_EQ(behaviour->m_AddCount, 1);

    behaviour->SetEnabled(false);
    // The repeated call changes nothing, so the remove count stays at 1 instead of reaching 2.
    behaviour->SetEnabled(false);
    EXPECT_EQ(behaviour->m_RemoveCount, 1);
    EXPECT_TRUE(Pass().empty());

    host->Deactivate(0);
    behaviour->SetEnabled(true);
    EXPECT_EQ(behaviour->m_AddCount, 1) << "an inactive game object registers nothing";
    host->Activate();
    EXPECT_EQ(behaviour->m_AddCount, 2);
    EXPECT_EQ(Pass(), (Strings{"Update:b"}));

    host->Deactivate(0);
    EXPECT_EQ(behaviour->m_RemoveCount, 2);
    EXPECT_FALSE(behaviour->IsAddedToManager());
    EXPECT_TRUE(Pass().empty());
}

TEST_F(SceneBehaviour, ExecutionOrderThenJoiningOrder)
{
    Add("A", 0);
    Add("B", -10);
    Add("C", 0);
    Add("D", 7);
    EXPECT_EQ(Pass(), (Strings{"Update:B", "Update:A", "Update:C", "Update:D"}));
    // A second pass gives the same list, so walking the nodes leaves their order as it was.
    EXPECT_EQ(Pass(), (Strings{"Update:B", "Update:A", "Update:C", "Update:D"}));
}

TEST_F(SceneBehaviour, EachManagerCallsItsOwnSlot)
{
    struct Case
    {
        SceneTestManager manager;
        BaseBehaviourManager& (*get)();
        const char* event;
    } cases[] = {
        {SceneTestManager::kUpdate, []() -> BaseBehaviourManager& { return GetBehaviourManager(); }, "Update:x"},
        {SceneTestManager::kFixed, []() -> BaseBehaviourManager& { return GetFixedBehaviourManager(); },
         "FixedUpdate:x"},
        {SceneTestManager::kLate, []() -> BaseBehaviourManager& { return GetLateBehaviourManager(); }, "LateUpdate:x"},
        {SceneTestManager::kUpdateManager, []() -> BaseBehaviourManager& { return GetUpdateManager(); }, "Update:x"},
    };
    // Two rows expect the same event, Update:x. They still differ: had the behaviour joined the
    // wrong manager, the Update called here would log nothing.
    for (const Case& c : cases)
    {
        SceneTestBehaviour* behaviour = Add("x", -1, c.manager);
        SceneEvents().clear();
        c.get().Update();
        EXPECT_EQ(SceneEvents(), (Strings{c.event}));
        Destroy(behaviour);
    }
}

TEST_F(SceneBehaviour, ChangesDuringAPassNeitherSkipNorRepeatOthers)
{
    SceneTestBehaviour* a = Add("A", 0);
    SceneTestBehaviour* b = Add("B", 0);
    SceneTestBehaviour* c = Add("C", 0);
    SceneTestBehaviour* d = Add("D", 0);
    SceneTestBehaviour* late = nullptr;

    // A disables B; C destroys D and creates a behaviour of a later order; none of it may disturb the walk.
    a->m_OnUpdate = [&] { b->SetEnabled(false); };
    c->m_OnUpdate = [&]
    {
        // C runs again in later passes, and without this check it would destroy D a second time.
        if (late)
            return;
        Destroy(d);
        late = Add("late", 100);
    };
    // B is disabled before its turn and D destroyed before its turn, so neither runs. The message
    // comes from attaching late inside C's call; late itself first updates in the next pass,
    // although its order 100 lies ahead of the walk.
    EXPECT_EQ(Pass(), (Strings{"Update:A", "Update:C", "Msg:OnDidAddComponent:host:2"}));
    EXPECT_EQ(Pass(), (Strings{"Update:A", "Update:C", "Update:late"}));

    // Re-enabled during the pass, before its turn: it waits for the next pass, at the end of its order.
    a->m_OnUpdate = [&] { b->SetEnabled(true); };
    EXPECT_EQ(Pass(), (Strings{"Update:A", "Update:C", "Update:late"}));
    a->m_OnUpdate = nullptr;
    // B rejoined at the end of order 0, so it now follows C but still precedes late at order 100.
    EXPECT_EQ(Pass(), (Strings{"Update:A", "Update:C", "Update:B", "Update:late"}));

    // A behaviour that disables itself or destroys itself during its own call leaves the list.
    c->m_OnUpdate = [&] { c->SetEnabled(false); };
    late->m_OnUpdate = [&] { Destroy(late); };
    EXPECT_EQ(Pass(), (Strings{"Update:A", "Update:C", "Update:B", "Update:late"}));
    EXPECT_EQ(Pass(), (Strings{"Update:A", "Update:B"}));
    EXPECT_EQ(GetBehaviourManager().CountBehaviours(100), 0u);
}

TEST_F(SceneBehaviour, AddingTheSameNodeTwiceKeepsItOnceAtTheEndOfPending)
{
    SceneTestBehaviour* a = Add("A", 0);
    SceneTestBehaviour* b = Add("B", 0);
    // The node is already linked, so adding it moves it behind B instead of linking it twice: the
    // count stays 2 and the pass runs B, then A.
    GetBehaviourManager().AddBehaviour(a->m_Node, 0);
    GetBehaviourManager().AddBehaviour(a->m_Node, 0);
    EXPECT_EQ(GetBehaviourManager().CountBehaviours(0), 2u);
    EXPECT_EQ(Pass(), (Strings{"Update:B", "Update:A"}));
    (void)b;

    // Removing an unlinked node does nothing.
    GetBehaviourManager().RemoveBehaviour(a->m_Node);
    GetBehaviourManager().RemoveBehaviour(a->m_Node);
    EXPECT_EQ(Pass(), (Strings{"Update:B"}));
}

TEST_F(SceneBehaviour, DestroyedBehavioursAndDestroyedManagersLeaveNoDanglingNodes)
{
    // Destroyed while still registered (no Deactivate, no SetEnabled): its node unlinks itself.
    SceneTestBehaviour* doomed = Add("doomed", 0);
    Add("kept", 0);
    Destroy(doomed);
    EXPECT_EQ(Pass(), (Strings{"Update:kept"}));
    EXPECT_EQ(GetBehaviourManager().CountBehaviours(0), 1u);

    // Managers destroyed first leave unlinked nodes; destroying the behaviours afterwards is safe.
    SceneTestBehaviour* survivor = Add("survivor", 3);
    // The kept and survivor behaviours are still registered here, so the managers have to unlink
    // nodes they do not own.
    DestroyBehaviourManagers();
    EXPECT_FALSE(survivor->m_Node.IsLinked());
    // Code that runs after the test body finds managers in place again.
    CreateBehaviourManagers();
}
} // namespace
