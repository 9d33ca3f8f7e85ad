// The agents' frame steps while a component that hears an agent's transform write changes the agent
// list in the middle of the pass: agents destroyed, their components removed, disabled and enabled
// again, their objects deactivated, many agents added (the records' storage moves), settings changed
// on agents off the list. Every agent left keeps its own settings and writes its own object, and the
// manager's list holds exactly the agents that are on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "AgentSceneTest.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Components/DestroyObject.h"

namespace
{
// Runs its routine at the next transform notification it hears on its object, once.
class AgentStepListener : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(AgentStepListener, 1101, Norvo::Component)

  public:
    explicit AgentStepListener(MemLabel label) : Norvo::Component(label) {}
    static std::function<void()> s_OnHeard;
};

NORVO_IMPLEMENT_OBJECT_CLASS(AgentStepListener)
std::function<void()> AgentStepListener::s_OnHeard;

void OnListenerHeard(Object*, int, MessagePayload&)
{
    std::function<void()> routine;
    routine.swap(AgentStepListener::s_OnHeard);
    if (routine)
        routine();
}

class AgentStepCallbackTest : public AgentSceneTest
{
  protected:
    void RegisterTestClasses() override { NORVO_REGISTER_CLASS(AgentStepListener); }
    void RegisterTestMessages() override
    {
        RegisterMessageHandler(AgentStepListener::kClassID, Messages::kTransformChanged, &OnListenerHeard,
                               kMessageParamInt);
    }
    void TearDown() override
    {
        AgentStepListener::s_OnHeard = nullptr;
        AgentSceneTest::TearDown();
    }
    static float StoppingDistanceOf(int i) { return 0.125f * static_cast<float>(i + 1); }
    static float AngularSpeedOf(int i) { return 10.0f * static_cast<float>(i + 1); }
};

enum Change
{
    kDestroyObjects,    // agents 1 and 3's objects
    kRemoveComponents,  // the hearing agent's own component and agent 2's
    kDisableAndEnable,  // agent 1 off, agent 3 off and on again (it joins at the end)
    kDeactivateObjects, // agents 2 and 4's objects
    kAddMany,           // forty agents join
    kAddFour,           // four join, the last of them growing the records' storage from eight slots
    kSetOffTheList,     // agent 2 off, its settings changed, then on again
};

TEST_F(AgentStepCallbackTest, AListChangedByAListenerInTheMiddleOfThePassKeepsEveryAgentItsOwn)
{
    const Change changes[] = {kDestroyObjects, kRemoveComponents, kDisableAndEnable, kDeactivateObjects,
                              kAddMany,        kAddFour,          kSetOffTheList};
    for (Change change : changes)
    {
        SCOPED_TRACE(static_cast<int>(change));
        LoadScene(&Floor({0, 1}));
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 5; ++i)
        {
            NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f + 0.75f * i));
            agent.SetStoppingDistance(StoppingDistanceOf(i));
            agent.SetAngularSpeed(AngularSpeedOf(i));
            ASSERT_TRUE(agent.SetDestination(Vector3f(7.5f, 0, 0.5f + 0.75f * i)));
            agents.push_back(&agent);
        }
        ASSERT_TRUE(Norvo::AddComponentByName(*agents[0]->GetGameObject(), "AgentStepListener"));
        Frames(2);
        std::vector<NavMeshAgent*> live = agents; // those expected on the list, with their index in agents
        std::vector<int> index = {0, 1, 2, 3, 4};
        auto drop = [&](int i)
        {
            for (size_t k = 0; k < live.size(); ++k)
                if (index[k] == i)
                {
                    live.erase(live.begin() + static_cast<long>(k));
                    index.erase(index.begin() + static_cast<long>(k));
                    return;
                }
        };
        std::vector<NavMeshAgent*> added;
        AgentStepListener::s_OnHeard = [&]
        {
            switch (change)
            {
            case kDestroyObjects:
                DestroyObjectWithChecks(agents[1]->GetGameObject());
                DestroyObjectWithChecks(agents[3]->GetGameObject());
                drop(1);
                drop(3);
                break;
            case kRemoveComponents:
                DestroyObjectWithChecks(agents[0]);
                DestroyObjectWithChecks(agents[2]);
                drop(0);
                drop(2);
                break;
            case kDisableAndEnable:
                agents[1]->SetEnabled(false);
                agents[3]->SetEnabled(false);
                agents[3]->SetEnabled(true);
                drop(1);
                break;
            case kDeactivateObjects:
                agents[2]->GetGameObject()->SetActive(false);
                agents[4]->GetGameObject()->SetActive(false);
                drop(2);
                drop(4);
                break;
            case kAddMany:
            case kAddFour:
                for (int k = 0; k < (change == kAddMany ? 40 : 4); ++k)
                    added.push_back(&MakeAgent(Vector3f(0.5f + 0.18f * k, 0, 3.9f)));
                break;
            case kSetOffTheList:
                agents[2]->SetEnabled(false);
                agents[2]->SetStoppingDistance(StoppingDistanceOf(7));
                agents[2]->SetAngularSpeed(AngularSpeedOf(7));
                EXPECT_EQ(agents[2]->GetStoppingDistance(), StoppingDistanceOf(7)) << "off the list";
                agents[2]->SetEnabled(true);
                break;
            }
        };
        std::vector<int> objects;
        for (NavMeshAgent* agent : agents)
            objects.push_back(agent->GetGameObject()->GetInstanceID());
        Frames(1);
        for (NavMeshAgent* agent : added)
            objects.push_back(agent->GetGameObject()->GetInstanceID());
        ASSERT_FALSE(AgentStepListener::s_OnHeard) << "the listener heard the pass";
        const NavigationArray<NavMeshAgent*>& list = GetNavMeshManager()->GetAgents();
        EXPECT_EQ(list.size(), live.size() + added.size());
        for (NavMeshAgent* agent : live)
            EXPECT_NE(std::find(list.begin(), list.end(), agent), list.end());
        Frames(2);
        for (size_t k = 0; k < live.size(); ++k)
        {
            SCOPED_TRACE(index[k]);
            const int settingsOf = change == kSetOffTheList && index[k] == 2 ? 7 : index[k];
            EXPECT_EQ(live[k]->GetStoppingDistance(), StoppingDistanceOf(settingsOf));
            EXPECT_EQ(live[k]->GetAngularSpeed(), AngularSpeedOf(settingsOf));
            ASSERT_TRUE(live[k]->InCrowd());
            const float* p = Member(*live[k]).position;
            EXPECT_EQ(TransformOf(*live[k]).GetPosition(), Vector3f(p[0], p[1], p[2])) << "writes its own object";
        }
        for (NavMeshAgent* agent : added)
        {
            const float* p = Member(*agent).position;
            EXPECT_EQ(TransformOf(*agent).GetPosition(), Vector3f(p[0], p[1], p[2]));
        }
        for (int id : objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectWithChecks(object);
    }
}
} // namespace
