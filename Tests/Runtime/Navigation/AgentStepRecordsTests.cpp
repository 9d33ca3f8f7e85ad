// The state the agents' frame steps keep of each agent, in the manager's array while the agent is
// registered: every agent keeps its own settings and status and walks its own object whichever agent
// leaves the list (the last one then takes the hole), however far the list grows, and through leaving
// and joining again; and a heading turned ahead of the transform step stands only while its inputs do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "AgentSceneTest.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Navigation/HeadingTurn.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"

namespace
{
class AgentStepRecordsTest : public AgentSceneTest
{
  protected:
    struct Settings
    {
        float stoppingDistance, angularSpeed;
        bool autoRepath;
    };
    static void Apply(NavMeshAgent& agent, const Settings& s)
    {
        agent.SetStoppingDistance(s.stoppingDistance);
        agent.SetAngularSpeed(s.angularSpeed);
        agent.SetAutoRepath(s.autoRepath);
    }
    static void ExpectSettings(const NavMeshAgent& agent, const Settings& s, const char* when)
    {
        EXPECT_EQ(agent.GetStoppingDistance(), s.stoppingDistance) << when;
        EXPECT_EQ(agent.GetAngularSpeed(), s.angularSpeed) << when;
        EXPECT_EQ(agent.GetAutoRepath(), s.autoRepath) << when;
    }
    static void ExpectOnMember(NavMeshAgent& agent, const char* when)
    {
        const float* p = Member(agent).position;
        EXPECT_EQ(TransformOf(agent).GetPosition(), Vector3f(p[0], p[1], p[2])) << when;
    }
};

// Three agents walking east, the middle one stopped with its updates frozen; each in turn leaves the
// list and joins it again.
TEST_F(AgentStepRecordsTest, EveryAgentKeepsItsOwnStateWhicheverAgentLeavesAndJoinsAgain)
{
    const Settings settings[] = {{0.25f, 30.0f, true}, {0.5f, 60.0f, false}, {0.75f, 90.0f, true}};
    for (int leaving = 0; leaving < 3; ++leaving)
    {
        SCOPED_TRACE(leaving);
        LoadScene(&Floor({0, 1}));
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 3; ++i)
        {
            NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f + i));
            Apply(agent, settings[i]);
            ASSERT_TRUE(agent.SetDestination(Vector3f(7.5f, 0, 0.5f + i)));
            agents.push_back(&agent);
        }
        Frames(3);
        agents[1]->Stop(true);
        const Vector3f frozen = TransformOf(*agents[1]).GetPosition();
        NavMeshAgent& gone = *agents[static_cast<size_t>(leaving)];
        gone.SetEnabled(false);
        ASSERT_EQ(GetNavMeshManager()->GetAgents().size(), 2u);
        const Vector3f left = TransformOf(gone).GetPosition();
        for (int i = 0; i < 3; ++i)
            ExpectSettings(*agents[static_cast<size_t>(i)], settings[i], "after the leave");
        EXPECT_TRUE(agents[1]->IsStopped());
        EXPECT_FALSE(agents[0]->IsStopped() || agents[2]->IsStopped());
        Frames(3);
        EXPECT_EQ(TransformOf(gone).GetPosition(), left) << "an agent off the list is not stepped";
        for (int i = 0; i < 3; ++i)
        {
            NavMeshAgent& agent = *agents[static_cast<size_t>(i)];
            if (&agent == &gone)
                continue;
            if (i == 1)
                EXPECT_EQ(TransformOf(agent).GetPosition(), frozen) << "the frozen agent stays frozen";
            else
            {
                ExpectOnMember(agent, "a walking agent writes its own object");
                EXPECT_GT(TransformOf(agent).GetPosition().x, 1.0f);
            }
        }
        gone.SetEnabled(true);
        ASSERT_TRUE(gone.InCrowd());
        ExpectSettings(gone, settings[leaving], "after joining again");
        EXPECT_EQ(gone.IsStopped(), leaving == 1) << "Stop's bit survives the leave";
        if (leaving != 1)
        {
            ASSERT_TRUE(gone.SetDestination(Vector3f(7.5f, 0, 0.5f + leaving)));
            Frames(3);
            EXPECT_GT(TransformOf(gone).GetPosition().x, left.x) << "it walks again";
            ExpectOnMember(gone, "after joining again");
        }
        // A setter after the moves reaches the state the step reads (of the agents with a path).
        for (NavMeshAgent* agent : agents)
            agent->SetStoppingDistance(100.0f);
        Frames(1);
        int walking = 0;
        for (NavMeshAgent* agent : agents)
            if (agent->HasPath())
            {
                ++walking;
                EXPECT_TRUE(agent->IsInsideStoppingDistance() && Member(*agent).stopped == 1);
            }
        EXPECT_GE(walking, 2);
        for (NavMeshAgent* agent : agents)
            agent->SetEnabled(false);
    }
}

// The first agent's settings and the frame step's use of them hold after the list grew well past its
// first storage, and a setting changed after the growth reaches the step.
TEST_F(AgentStepRecordsTest, AGrowingListKeepsTheFirstAgentsStateAndItsSetters)
{
    LoadScene(&Floor({0, 1}));
    NavMeshAgent& first = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    Apply(first, {0.125f, 45.0f, false});
    ASSERT_TRUE(first.SetDestination(Vector3f(7.5f, 0, 0.5f)));
    for (int i = 0; i < 40; ++i)
        MakeAgent(Vector3f(0.5f + 0.18f * (i % 40), 0, 3.5f));
    ExpectSettings(first, {0.125f, 45.0f, false}, "after the growth");
    Frames(2);
    EXPECT_FALSE(first.IsInsideStoppingDistance());
    EXPECT_EQ(Member(first).stopped, 0);
    first.SetStoppingDistance(100.0f);
    Frames(1);
    EXPECT_TRUE(first.IsInsideStoppingDistance()) << "the step reads the new stopping distance";
    EXPECT_EQ(Member(first).stopped, 1) << "and holds the member";
    ExpectOnMember(first, "the first agent writes its own object");
}

// The agent's rotation step for a heading, worked in double.
double Turned(double heading, double x, double z, double angularSpeed, double dt)
{
    const double twoPi = 6.283185307179586, s2 = x * x + z * z;
    if (!(s2 > 0.001))
        return heading;
    double delta = std::atan2(x, z) - heading;
    delta -= std::floor(delta / twoPi) * twoPi;
    if (delta > twoPi / 2)
        delta -= twoPi;
    const double step = dt * std::min(angularSpeed / 360.0 * twoPi, std::fabs(delta) * (std::sqrt(s2) + 1.0));
    return heading + std::min(step, std::fabs(delta)) * (delta >= 0.0 ? 1.0 : -1.0);
}

// A heading turned in the batch before the transform step, then an input changed before the step (as a
// component hearing an earlier agent's notification may): the step turns from the inputs it finds.
TEST_F(AgentStepRecordsTest, ATurnedHeadingStandsOnlyWhileItsInputsDo)
{
    enum Change
    {
        kNothing,
        kAngularSpeed,
        kVelocity,
        kRotation
    };
    const struct
    {
        Change change;
        double heading, x, z, angularSpeed; // the inputs the step should turn from
    } cases[] = {
        {kNothing, 0.0, -3.0, 0.0, 120.0},
        {kAngularSpeed, 0.0, -3.0, 0.0, 20.0},
        {kVelocity, 0.0, 2.0, -2.0, 120.0},
        {kRotation, 1.0, -3.0, 0.0, 120.0},
    };
    LoadScene(&Floor());
    const float dt = 0.1f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.change));
        NavMeshAgent& agent = MakeAgent(Vector3f(2, 0, 2));
        agent.SetUpdatePosition(false);
        agent.UpdateTransform(Crowd(), dt); // standing: the heading is read from the transform, 0
        ASSERT_EQ(agent.GetCachedHeading(), 0.0f);
        agent.SetVelocity(Vector3f(-3.0f, 0, 0));
        HeadingBatch batch;
        batch.Clear(1);
        agent.AddHeadingTurn(Crowd(), batch);
        ASSERT_EQ(batch.Count(), 1);
        TurnHeadings(batch, dt);
        if (c.change == kAngularSpeed)
            agent.SetAngularSpeed(static_cast<float>(c.angularSpeed));
        else if (c.change == kVelocity)
            agent.SetVelocity(Vector3f(static_cast<float>(c.x), 0, static_cast<float>(c.z)));
        else if (c.change == kRotation)
            TransformOf(agent).SetRotation(Quaternionf(0.0f, std::sin(0.5f), 0.0f, std::cos(0.5f)));
        agent.UpdateTransform(Crowd(), dt, batch);
        const double expected = Turned(c.heading, c.x, c.z, c.angularSpeed, dt);
        EXPECT_NEAR(agent.GetCachedHeading(), expected, 1e-5);
        const Quaternionf rotation = TransformOf(agent).GetRotation();
        EXPECT_NEAR(rotation.y, std::sin(expected / 2), 1e-5);
        EXPECT_NEAR(rotation.w, std::cos(expected / 2), 1e-5);
        agent.SetEnabled(false);
    }
}
// An animated setting is written where the class's type tree places it in the component and the
// component is then told, as the animation binders do; an agent in the crowd and one off the list (the
// tree is made once per class from whichever comes first) both take it, and so do their frame steps.
TEST_F(AgentStepRecordsTest, ASettingWrittenAtItsTypeTreeOffsetReachesTheAgentAndItsSteps)
{
    LoadScene(&Floor({0, 1}));
    NavMeshAgent& placed = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    NavMeshAgent& off = MakeAgent(Vector3f(0.5f, 0, 2.5f));
    off.SetEnabled(false);
    ASSERT_TRUE(placed.InCrowd());
    ASSERT_FALSE(off.InCrowd());
    const float stopping = 100.0f, angular = 33.0f, base = 0.75f;
    const uint8_t repath = 0;
    const struct
    {
        const char* name;
        const void* value;
        size_t size;
    } fields[] = {{"m_StoppingDistance", &stopping, sizeof(float)},
                  {"m_AngularSpeed", &angular, sizeof(float)},
                  {"m_BaseOffset", &base, sizeof(float)},
                  {"m_AutoRepath", &repath, 1}};
    TypeTree placedTree, offTree;
    GenerateTypeTree(placed, placedTree);
    GenerateTypeTree(off, offTree);
    for (NavMeshAgent* agent : {&placed, &off})
    {
        for (const auto& field : fields)
        {
            const TypeTree* node = FindTypeTreeChild(agent == &placed ? placedTree : offTree, field.name);
            ASSERT_NE(node, nullptr) << field.name;
            ASSERT_NE(node->m_ByteOffset, -1) << field.name << " lies in the component";
            EXPECT_EQ(node->m_ByteOffset, FindTypeTreeChild(placedTree, field.name)->m_ByteOffset)
                << field.name << " has one place for the class";
            std::memcpy(reinterpret_cast<char*>(agent) + node->m_ByteOffset, field.value, field.size);
        }
        agent->AwakeFromLoad(static_cast<AwakeFromLoadMode>(16));
    }
    off.SetEnabled(true);
    for (NavMeshAgent* agent : {&placed, &off})
    {
        SCOPED_TRACE(agent == &placed ? "in the crowd" : "off the list");
        ExpectSettings(*agent, {stopping, angular, false}, "after the write");
        EXPECT_EQ(agent->GetBaseOffset(), base);
        ASSERT_TRUE(agent->SetDestination(Vector3f(7.5f, 0, agent == &placed ? 0.5f : 2.5f)));
    }
    Frames(2);
    for (NavMeshAgent* agent : {&placed, &off})
    {
        SCOPED_TRACE(agent == &placed ? "in the crowd" : "off the list");
        EXPECT_TRUE(agent->IsInsideStoppingDistance()) << "the step reads the written stopping distance";
        EXPECT_FLOAT_EQ(TransformOf(*agent).GetPosition().y, Member(*agent).position[1] + base)
            << "the step places the object by the written base offset";
    }
}
// An agent in the crowd (its record in the manager's array) saved and loaded into one in the crowd and
// one off the list: the stored fields keep their names, and both readers and their steps take the values.
TEST_F(AgentStepRecordsTest, SavedSettingsLoadUnderTheirNamesIntoAgentsOnAndOffTheList)
{
    LoadScene(&Floor({0, 1}));
    NavMeshAgent& saved = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    NavMeshAgent& placed = MakeAgent(Vector3f(0.5f, 0, 1.5f));
    NavMeshAgent& off = MakeAgent(Vector3f(0.5f, 0, 2.5f));
    off.SetEnabled(false);
    Apply(saved, {100.0f, 45.0f, false});
    saved.SetBaseOffset(0.25f);
    TypeTree tree;
    GenerateTypeTree(saved, tree);
    for (const char* name : {"m_StoppingDistance", "m_AngularSpeed", "m_AutoRepath", "m_BaseOffset"})
        EXPECT_NE(FindTypeTreeChild(tree, name), nullptr) << name;
    std::vector<uint8_t> stored;
    WriteObjectToVector(saved, stored);
    for (NavMeshAgent* reader : {&placed, &off})
        ReadObjectFromVector(*reader, stored);
    // The read brought the saved agent's enabled flag along without joining the list.
    off.SetEnabled(false);
    off.SetEnabled(true);
    for (NavMeshAgent* agent : {&placed, &off})
    {
        SCOPED_TRACE(agent == &placed ? "in the crowd" : "off the list");
        ExpectSettings(*agent, {100.0f, 45.0f, false}, "after the load");
        EXPECT_EQ(agent->GetBaseOffset(), 0.25f);
        ASSERT_TRUE(agent->SetDestination(Vector3f(7.5f, 0, agent == &placed ? 1.5f : 2.5f)));
    }
    Frames(2);
    for (NavMeshAgent* agent : {&placed, &off})
        EXPECT_TRUE(agent->IsInsideStoppingDistance()) << "the step reads the loaded stopping distance";
}
} // namespace
