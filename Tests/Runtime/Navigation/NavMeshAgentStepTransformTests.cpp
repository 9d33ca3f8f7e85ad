// The transform that the agent's frame step writes: always the one of the game object the agent sits on
// now, however the agent came there (moved between objects in or out of the crowd, its object destroyed
// and another made in its place), and never a transform the agent no longer belongs to.
#include <gtest/gtest.h>

#include <vector>

#include "AgentSceneTest.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Player/Components/DestroyObject.h"

namespace
{
class NavMeshAgentStepTransformTest : public AgentSceneTest
{
  protected:
    Norvo::GameObject& MakeObject(const Vector3f& position)
    {
        Norvo::GameObject* go = Norvo::CreateGameObject("Holder", "Transform", nullptr);
        TransformOf(*go).SetPosition(position);
        return *go;
    }
    // Takes the agent off its object and puts it on another, as the game object's own bookkeeping does:
    // neither object sends the agent through its manager's leave or join.
    static void MoveEntry(NavMeshAgent& agent, Norvo::GameObject& to)
    {
        Norvo::GameObject& from = *agent.GetGameObject();
        from.RemoveComponentAtIndex(from.GetComponentIndex(&agent));
        to.AddComponentInternal(&agent);
    }
    static void ExpectOnMember(const Transform& transform, const NavMeshAgent& agent)
    {
        const float* p = Member(agent).position;
        EXPECT_EQ(transform.GetPosition(), Vector3f(p[0], p[1], p[2]));
    }
};

TEST_F(NavMeshAgentStepTransformTest, AnAgentMovedToAnotherObjectInTheCrowdWritesTheNewObject)
{
    LoadScene(&Floor({0, 1}));
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    Transform& first = TransformOf(agent);
    ASSERT_TRUE(agent.SetDestination(Vector3f(6.5f, 0, 0.5f)));
    Frames(3);
    Norvo::GameObject& other = MakeObject(Vector3f(3.5f, 0, 3.5f));
    MoveEntry(agent, other);
    ASSERT_TRUE(agent.InCrowd()) << "the move alone keeps the member";
    const Vector3f left = first.GetPosition();
    Frames(3);
    EXPECT_EQ(first.GetPosition(), left) << "the object the agent left is not written";
    ExpectOnMember(TransformOf(other), agent);
}

TEST_F(NavMeshAgentStepTransformTest, AnAgentThatLeftAndJoinedOnAnotherObjectWritesTheNewObject)
{
    LoadScene(&Floor({0, 1}));
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    Transform& first = TransformOf(agent);
    ASSERT_TRUE(agent.SetDestination(Vector3f(6.5f, 0, 0.5f)));
    Frames(3);
    agent.SetEnabled(false);
    Norvo::GameObject& other = MakeObject(Vector3f(3.5f, 0, 3.5f));
    MoveEntry(agent, other);
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.InCrowd());
    EXPECT_NEAR(Member(agent).position[2], 3.5f, 1e-4f) << "it joined where the new object stands";
    const Vector3f left = first.GetPosition();
    ASSERT_TRUE(agent.SetDestination(Vector3f(6.5f, 0, 3.5f)));
    Frames(3);
    EXPECT_EQ(first.GetPosition(), left);
    EXPECT_GT(TransformOf(other).GetPosition().x, 3.6f) << "the new object walks";
    ExpectOnMember(TransformOf(other), agent);
}

// What adding a transform of the other class does (a RectTransform in place of a Transform, or back): the
// new transform joins the object, the old one is taken off and destroyed, and the object lives on.
TEST_F(NavMeshAgentStepTransformTest, AnAgentWhoseObjectChangesItsTransformWritesTheNewOne)
{
    LoadScene(&Floor({0, 1}));
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    ASSERT_TRUE(agent.SetDestination(Vector3f(6.5f, 0, 0.5f)));
    Frames(3);
    Norvo::GameObject& go = *agent.GetGameObject();
    Transform* old = &TransformOf(go);
    Transform* replacement =
        static_cast<Transform*>(Object::Produce(ClassID::kTransform, 0, kMemBaseObject, kCreateObjectDefault));
    replacement->ResetToDefaults();
    go.AddComponentInternal(replacement);
    go.RemoveComponentAtIndex(go.GetComponentIndex(old));
    DestroySingleObject(old);
    ASSERT_EQ(go.GetTransform(), replacement);
    ASSERT_TRUE(agent.InCrowd());
    Frames(3);
    EXPECT_GT(replacement->GetPosition().x, 0.6f);
    ExpectOnMember(*replacement, agent);
}

// The agents of destroyed objects leave and new ones take the same places in the manager's list and the
// crowd's slots; each new agent writes its own object, wherever the old objects' memory went.
TEST_F(NavMeshAgentStepTransformTest, AgentsOnObjectsMadeAgainAfterADestroyWriteTheirOwnObjects)
{
    LoadScene(&Floor({0, 1}));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 3; ++i)
    {
        agents.push_back(&MakeAgent(Vector3f(0.5f, 0, 0.5f + i)));
        ASSERT_TRUE(agents.back()->SetDestination(Vector3f(6.5f, 0, 0.5f + i)));
    }
    Frames(3);
    const int handle = agents[1]->GetCrowdHandle();
    for (NavMeshAgent* agent : agents)
        DestroyObjectWithChecks(agent->GetGameObject());
    ASSERT_TRUE(GetNavMeshManager()->GetAgents().empty());
    for (int i = 0; i < 3; ++i)
    {
        agents[static_cast<size_t>(i)] = &MakeAgent(Vector3f(3.5f, 0, 0.5f + i));
        ASSERT_TRUE(agents[static_cast<size_t>(i)]->InCrowd());
    }
    EXPECT_EQ(GetNavMeshManager()->GetAgents().size(), 3u);
    EXPECT_TRUE(agents[0]->GetCrowdHandle() == handle || agents[1]->GetCrowdHandle() == handle ||
                agents[2]->GetCrowdHandle() == handle)
        << "the old slots serve again";
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(agents[static_cast<size_t>(i)]->SetDestination(Vector3f(6.5f, 0, 0.5f + i)));
    Frames(3);
    for (NavMeshAgent* agent : agents)
    {
        EXPECT_GT(TransformOf(*agent).GetPosition().x, 3.6f);
        ExpectOnMember(TransformOf(*agent), *agent);
    }
}
} // namespace
