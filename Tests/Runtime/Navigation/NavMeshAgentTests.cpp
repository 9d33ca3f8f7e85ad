// The agent component: joining the crowd, its settings as the crowd sees them, destinations and paths,
// stopping, and the frame steps that write the member's position and heading into the transform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "AgentSceneTest.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Also what the getters answer while the agent is off the crowd: the destination, the path's end
// and the remaining distance all read as infinite there, so none of them can pass for a place
// reached.
const float kInf = std::numeric_limits<float>::infinity();

// Adds nothing to the scene fixture; it only gives these tests a suite name of their own.
class NavMeshAgentTest : public AgentSceneTest
{
};

TEST_F(NavMeshAgentTest, TheDestinationIsInfiniteUntilTheAgentIsPlaced)
{
    // The asset is only built here. It becomes the scene's mesh at LoadScene further down, so the
    // agent is made while there is nothing to stand on.
    NavMesh& floor = Floor();
    // The capture has to be open before MakeAgent, since the failure is logged while the agent is
    // being made.
    LogCapture log;
    NavMeshAgent& agent = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    EXPECT_TRUE(log.Contains("Failed to create agent because there is no valid NavMesh"));
    EXPECT_FALSE(agent.InCrowd());
    EXPECT_EQ(agent.GetDestination(), Vector3f(kInf, kInf, kInf));
    EXPECT_EQ(agent.GetPathEndPosition(), Vector3f(kInf, kInf, kInf)) << "off the crowd: the stored destination";
    LoadScene(&floor);
    ASSERT_TRUE(agent.InCrowd()) << "a registered agent joins when the mesh loads";
    // Once placed, an agent without an order has its own position as destination, no longer
    // infinity.
    EXPECT_EQ(agent.GetDestination(), Vector3f(1.5f, 0, 1.5f));
    EXPECT_EQ(agent.GetRequestedDestination(), Vector3f(1.5f, 0, 1.5f));
}

TEST_F(NavMeshAgentTest, AnAgentFarFromTheMeshStaysOut)
{
    LoadScene(&Floor());
    LogCapture log;
    NavMeshAgent& agent = MakeAgent(Vector3f(50, 0, 50));
    EXPECT_EQ(log.CountContaining("Failed to create agent because it is not close enough to the NavMesh"), 1u);
    EXPECT_FALSE(agent.InCrowd());
    EXPECT_TRUE(agent.Warp(Vector3f(2, 0, 2))) << "warped onto the mesh it joins";
}

// Only a registered agent is in the crowd: a disabled one's member would never be stepped, and nothing
// would take it out when the agent goes.
TEST_F(NavMeshAgentTest, ADisabledAgentsWarpMovesItAndItJoinsWhereItStandsWhenEnabled)
{
    LoadScene(&Floor());
    NavMeshAgent& agent = MakeAgent(Vector3f(1, 0, 1));
    agent.SetEnabled(false);
    // False tells that the agent did not end up in the crowd, not that nothing happened: the
    // transform has moved all the same.
    EXPECT_FALSE(agent.Warp(Vector3f(3, 0, 2)));
    EXPECT_FALSE(agent.InCrowd());
    EXPECT_EQ(TransformOf(agent).GetPosition(), Vector3f(3, 0, 2));
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.InCrowd());
    EXPECT_NEAR(Member(agent).position[0], 3.0f, 1e-4f);
    EXPECT_NEAR(Member(agent).position[2], 2.0f, 1e-4f);
}

// No scene is loaded, so the settings are checked on the component alone. The rows pin the ranges:
// priority 0 to 99, speed 0 to 1e15, stopping distance from 0 up, radius from 0.00001 up. NaN as a
// stopping distance has to become 0; had it stayed, the comparison would fail, as NaN equals
// nothing.
TEST_F(NavMeshAgentTest, TheConsistencyCheckClampsTheSettings)
{
    NavMeshAgent& agent = MakeAgent(Vector3f(1, 0, 1));
    struct Case
    {
        int priority;
        float speed, stopping, radius;
        int wantPriority;
        float wantSpeed, wantStopping, wantRadius;
    };
    const Case cases[] = {
        {150, 2e15f, -1.0f, 0.0f, 99, 1e15f, 0.0f, 0.00001f},
        {-3, -4.0f, NAN, 0.5f, 0, 0.0f, 0.0f, 0.5f},
        {50, 3.5f, 2.0f, 1e-6f, 50, 3.5f, 2.0f, 0.00001f},
    };
    // One agent goes through all the rows, so each round sets all four values and nothing is left
    // over from the row before.
    for (const Case& c : cases)
    {
        agent.SetAvoidancePriority(c.priority);
        agent.SetSpeed(c.speed);
        agent.SetStoppingDistance(c.stopping);
        agent.SetRadius(c.radius);
        agent.CheckConsistency();
        EXPECT_EQ(agent.GetAvoidancePriority(), c.wantPriority) << c.priority;
        EXPECT_EQ(agent.GetSpeed(), c.wantSpeed) << c.speed;
        EXPECT_EQ(agent.GetStoppingDistance(), c.wantStopping) << c.stopping;
        EXPECT_EQ(agent.GetRadius(), c.wantRadius) << c.radius;
    }
}

TEST_F(NavMeshAgentTest, TheCrowdGetsTheScaledRecordAndTheInvertedPriority)
{
    LoadScene(&Floor());
    NavMeshAgent& agent = MakeAgent(Vector3f(2, 0, 2));
    agent.SetAvoidancePriority(0);
    agent.SetObstacleAvoidanceType(0);
    agent.SetAutoBraking(false);
    TransformOf(agent).SetLocalScale(Vector3f(2, 3, -4));
    TransformOf(agent).SendTransformChanged(kScaleChanged);
    // A reference into the member itself, read with no frame in between: the settings and the
    // scale message must have reached the crowd by themselves.
    const dtCrowdMemberParams& p = Member(agent).params;
    EXPECT_EQ(p.priority, 99);
    EXPECT_FLOAT_EQ(p.radius, 2.0f) << "0.5 x max(|2|, |-4|)";
    // Height follows the y scale alone: an unscaled height of 2 times 3. The radius takes the
    // larger of the x and z scales by magnitude, so the negative z neither shrinks nor flips it.
    EXPECT_FLOAT_EQ(p.height, 6.0f);
    EXPECT_EQ(p.updateFlags, kCrowdAutoTraverse) << "no avoidance, no braking";
    EXPECT_EQ(p.avoidanceType, 0);
}

TEST_F(NavMeshAgentTest, GuardedCallsOffTheCrowdLogTheirSentence)
{
    NavMeshAgent& agent = MakeAgent(Vector3f(1, 0, 1));
    NavMeshPath path;
    NavMeshHit hit;
    // Opened after MakeAgent, which logs a failure of its own when no mesh is loaded.
    LogCapture log;
    EXPECT_FALSE(agent.SetDestination(Vector3f(2, 0, 2)));
    EXPECT_EQ(agent.GetRemainingDistance(), kInf);
    EXPECT_FALSE(agent.SetPath(path));
    agent.ResetPath();
    agent.Stop(true);
    agent.Resume();
    agent.Move(Vector3f(1, 0, 0));
    EXPECT_EQ(agent.CalculatePolygonPath(Vector3f(2, 0, 2), path), 0);
    EXPECT_FALSE(agent.Raycast(Vector3f(2, 0, 2), hit));
    EXPECT_FALSE(agent.DistanceToEdge(hit));
    EXPECT_FALSE(agent.SamplePathPosition(-1, 1.0f, hit));
    agent.CompleteOffMeshLink();
    agent.SetLayerCost(0, 2.0f);
    EXPECT_EQ(agent.GetLayerCost(0), 0.0f);
    // The quotes around the name are part of the text searched for, so a name matches as a whole.
    // The count of one also shows that no guarded call runs into a second guard, as SetPath would
    // if it went on to ResetPath.
    for (const char* name : {"SetDestination", "GetRemainingDistance", "SetPath", "ResetPath", "Stop", "Resume", "Move",
                             "CalculatePolygonPath", "Raycast", "DistanceToEdge", "SamplePathPosition",
                             "CompleteOffMeshLink", "SetLayerCost", "GetLayerCost"})
        EXPECT_EQ(log.CountContaining(std::string("\"") + name +
                                      "\" can only be called on an active agent that has been placed on a NavMesh."),
                  1u)
            << name << ": SetPath logs only its own sentence";
    EXPECT_EQ(agent.GetDestination(), Vector3f(kInf, kInf, kInf)) << "nothing changed";
}

TEST_F(NavMeshAgentTest, TheAgentWalksToItsDestinationAndTheTransformFollows)
{
    LoadScene(&Floor({0, 1}));
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    ASSERT_TRUE(agent.SetDestination(Vector3f(6.5f, 0, 3.5f)));
    // Setting the destination only files the request; the path is searched for during the frames
    // that follow.
    EXPECT_TRUE(agent.PathPending());
    Frames(80);
    const Vector3f p = TransformOf(agent).GetPosition();
    EXPECT_NEAR(p.x, 6.5f, 0.1f);
    EXPECT_NEAR(p.z, 3.5f, 0.1f);
    // Status 0 is a valid path; a path never filled in has status 2, as the SetPath test shows.
    EXPECT_EQ(agent.GetPathStatus(), 0);
    EXPECT_EQ(agent.GetDestination(), Vector3f(6.5f, 0, 3.5f));
}

TEST_F(NavMeshAgentTest, SetDestinationResumesAStoppedAgent)
{
    LoadScene(&Floor());
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    // With true, Stop also switches the writing of the position off. SetDestination has to undo
    // both, or the member would walk while the transform stayed behind.
    agent.Stop(true);
    EXPECT_FALSE(agent.GetUpdatePosition());
    EXPECT_TRUE(agent.IsStopped());
    ASSERT_TRUE(agent.SetDestination(Vector3f(3.5f, 0, 3.5f)));
    EXPECT_FALSE(agent.IsStopped());
    EXPECT_TRUE(agent.GetUpdatePosition());
    Frames(40);
    EXPECT_NEAR(TransformOf(agent).GetPosition().x, 3.5f, 0.1f);
}

TEST_F(NavMeshAgentTest, StopWithUpdatesFreezesTheTransformAndResumeTurnsPositionOn)
{
    LoadScene(&Floor());
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    ASSERT_TRUE(agent.SetDestination(Vector3f(3.5f, 0, 0.5f)));
    agent.Stop(true);
    const Vector3f before = TransformOf(agent).GetPosition();
    // The destination is still set, so an agent that was not held would have moved by now. The
    // comparison is exact because the transform must not be written at all.
    Frames(10);
    EXPECT_EQ(TransformOf(agent).GetPosition(), before);
    agent.Resume();
    EXPECT_TRUE(agent.GetUpdatePosition()) << "even though it was off before the stop";
}

TEST_F(NavMeshAgentTest, TheSamePolygonBendsThePathWithoutASearch)
{
    LoadScene(&Floor());
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    ASSERT_TRUE(agent.SetDestination(Vector3f(3.2f, 0, 3.2f)));
    Frames(2);
    // The first search must be over before its polygon is noted; the second destination is then
    // measured against a finished path.
    ASSERT_FALSE(agent.PathPending());
    const PolyRef polygon = agent.GetDestinationPolygon();
    // Both targets lie in the unit cell from (3, 3) to (4, 4), which is one polygon. The request
    // is looked at before the next frame, while it is still in the crowd's list.
    ASSERT_TRUE(agent.SetDestination(Vector3f(3.8f, 0, 3.7f))) << "the same cell";
    EXPECT_EQ(agent.GetDestinationPolygon(), polygon);
    ASSERT_EQ(Crowd().moveRequestCount(), 1);
    EXPECT_EQ(Crowd().moveRequest(0).state, kRequestAdjust) << "no new search was queued";
    EXPECT_EQ(agent.GetDestination(), Vector3f(3.8f, 0, 3.7f));
    Frames(1);
    ASSERT_TRUE(agent.SetDestination(Vector3f(0.5f, 0, 3.5f)));
    ASSERT_EQ(Crowd().moveRequestCount(), 1);
    EXPECT_EQ(Crowd().moveRequest(0).state, kRequestPath) << "another polygon is searched";
}

TEST_F(NavMeshAgentTest, SetPathRefusesAnInvalidOrEmptyPathAfterResetting)
{
    NavMesh& floor = Floor();
    LoadScene(&floor);
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    // Gives the agent something to lose: without a destination the reset below could not be seen.
    ASSERT_TRUE(agent.SetDestination(Vector3f(3.5f, 0, 3.5f)));
    NavMeshPath invalid;
    EXPECT_FALSE(agent.SetPath(invalid)) << "status 2";
    EXPECT_EQ(agent.GetDestinationPolygon(), ~PolyRef(0)) << "reset first";
    NavMeshPath good;
    ASSERT_GT(floor.CalculatePolygonPath(good, Vector3f(0.5f, 0, 0.5f), Vector3f(3.5f, 0, 0.5f), dtQueryFilter()), 0);
    // Only the polygon count is spoiled and the status stays valid, so the refusal can come from
    // nothing but the empty path. The path is then calculated afresh, since the count was
    // overwritten.
    good.polygonCount = 0;
    good.status = 0;
    EXPECT_FALSE(agent.SetPath(good)) << "no polygons";
    ASSERT_GT(floor.CalculatePolygonPath(good, Vector3f(0.5f, 0, 0.5f), Vector3f(3.5f, 0, 0.5f), dtQueryFilter()), 0);
    EXPECT_TRUE(agent.SetPath(good));
    NavMeshPath copy;
    agent.CopyPathTo(copy);
    EXPECT_EQ(copy.polygonCount, good.polygonCount);
    EXPECT_EQ(copy.status, 0);
}

TEST_F(NavMeshAgentTest, InsideTheStoppingDistanceTheMemberIsHeldEveryFrame)
{
    LoadScene(&Floor({0, 1}));
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    agent.SetStoppingDistance(1.0f);
    ASSERT_TRUE(agent.SetDestination(Vector3f(6.5f, 0, 0.5f)));
    Frames(3);
    ASSERT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.IsInsideStoppingDistance());
    // 0.5 left on a valid path: inside.
    const Vector3f near(6.0f, 0, 0.5f);
    // Moving the transform from outside moves the member too, which leaves 6.5 - 6.0 = 0.5 to go,
    // under the stopping distance of 1.
    TransformOf(agent).SetPosition(near);
    for (int i = 0; i < 3; ++i)
    {
        Frames(1);
        EXPECT_TRUE(agent.IsInsideStoppingDistance()) << i;
        EXPECT_EQ(Member(agent).stopped, 1) << i;
    }
    // Without a path there is no distance to be inside of, so the answer changes at once; the
    // member's own flag follows only with the next frame.
    agent.ResetPath();
    EXPECT_FALSE(agent.IsInsideStoppingDistance());
    Frames(1);
    EXPECT_EQ(Member(agent).stopped, 0);
}

TEST_F(NavMeshAgentTest, TheHeadingTurnsAtMostTheAngularSpeed)
{
    LoadScene(&Floor());
    NavMeshAgent& agent = MakeAgent(Vector3f(2, 0, 2));
    EXPECT_EQ(agent.GetAngularSpeed(), 120.0f);
    agent.SetUpdatePosition(false);
    // Facing +z, moving along -x: a quarter turn left to make.
    const float velocity[3] = {-3.0f, 0, 0};
    // The velocity is put in by hand and UpdateTransform called directly, so no crowd step alters
    // it between the rounds.
    Crowd().SetMemberVelocity(agent.GetCrowdHandle(), velocity);
    agent.UpdateTransform(Crowd(), 0.1f);
    const float first = agent.GetCachedHeading();
    EXPECT_NEAR(first, -0.20944f, 1e-4f) << "120 / 360 x 2 pi x 0.1";
    Vector3f euler;
    QuaternionToEuler(TransformOf(agent).GetRotation(), euler);
    // Sines are compared because an Euler angle may come back a whole turn away from the heading.
    EXPECT_NEAR(std::sin(euler.y), std::sin(first), 1e-4f) << "the transform carries the heading";
    // About five steps run at the limit of 0.209, until some 0.52 is left. From there each step
    // takes 0.4 of the rest (speed 3 plus 1, times 0.1), so after 21 steps about 0.00015 remains,
    // within the tolerance.
    for (int i = 0; i < 20; ++i)
        agent.UpdateTransform(Crowd(), 0.1f);
    EXPECT_NEAR(agent.GetCachedHeading(), -1.5708f, 1e-3f) << "it settles on the velocity without overshoot";
}

// The manager's frame steps turn every agent's heading by the agent's rotation step and write the
// rotation of that heading, frame after frame, for more agents than the steps turn at once, each walking
// its own way (one too slowly to turn).
TEST_F(NavMeshAgentTest, TheManagersStepsTurnEveryAgentAndWriteTheRotationOfItsHeading)
{
    LoadScene(&Floor());
    const float velocities[][2] = {{-3.0f, 0.0f}, {0.0f, 2.0f},   {1.0f, 1.0f}, {-0.5f, -2.0f},
                                   {2.5f, -0.3f}, {0.02f, 0.01f}, {-1.0f, 3.0f}};
    std::vector<NavMeshAgent*> agents;
    for (size_t i = 0; i < std::size(velocities); ++i)
    {
        NavMeshAgent& agent = MakeAgent(Vector3f(0.5f + 0.4f * i, 0, 2));
        agent.SetUpdatePosition(false);
        agents.push_back(&agent);
    }
    const double twoPi = 6.283185307179586, dt = 0.1;
    for (int frame = 0; frame < 6; ++frame)
    {
        std::vector<double> before;
        for (size_t i = 0; i < agents.size(); ++i)
        {
            const float velocity[3] = {velocities[i][0], 0.0f, velocities[i][1]};
            Crowd().SetMemberVelocity(agents[i]->GetCrowdHandle(), velocity);
            const float cached = agents[i]->GetCachedHeading();
            // Has to be read before UpdateAgents, which replaces it. The expected heading is
            // worked out in double from this value each frame, so rounding errors do not add up
            // over the frames.
            before.push_back(std::isinf(cached) ? 0.0 : cached); // unknown: the transform's, facing +z
        }
        GetNavMeshManager()->UpdateAgents(static_cast<float>(dt));
        for (size_t i = 0; i < agents.size(); ++i)
        {
            const double x = velocities[i][0], z = velocities[i][1], s2 = x * x + z * z;
            double heading = before[i];
            // The threshold is on the squared speed: the sixth agent has 0.0004 + 0.0001 = 0.0005
            // and keeps its heading.
            if (s2 > 0.001)
            {
                double delta = std::atan2(x, z) - heading;
                // Brings the difference into 0 to 2 pi, then the upper half down to negative, so
                // the turn goes the short way. For the fourth agent at first, -2.897 becomes 3.387
                // and then -2.897 again: left, not the longer way right.
                delta -= std::floor(delta / twoPi) * twoPi;
                if (delta > twoPi / 2)
                    delta -= twoPi;
                const double step = dt * std::min(120.0 / 360.0 * twoPi, std::fabs(delta) * (std::sqrt(s2) + 1.0));
                heading += std::min(step, std::fabs(delta)) * (delta >= 0.0 ? 1.0 : -1.0);
            }
            EXPECT_NEAR(agents[i]->GetCachedHeading(), heading, 1e-5) << "agent " << i << " at frame " << frame;
            const Quaternionf rotation = TransformOf(*agents[i]).GetRotation();
            // A turn by h about the y axis is the quaternion (0, sin(h/2), 0, cos(h/2)). Checking
            // y and w with their signs also rules out the negated quaternion, which would be the
            // same rotation.
            EXPECT_NEAR(rotation.y, std::sin(heading / 2), 1e-5) << "agent " << i << " at frame " << frame;
            EXPECT_NEAR(rotation.w, std::cos(heading / 2), 1e-5) << "agent " << i << " at frame " << frame;
        }
    }
}

// Below the angular speed the turn per second is the angle left times the speed plus one: a quarter
// turn left to make, in one step of 0.1 s.
TEST_F(NavMeshAgentTest, TheTurnGrowsWithTheAngleLeftAndTheSpeed)
{
    LoadScene(&Floor());
    // At 3600 degrees per second the limit is about 62.8 radians, far above the 6.28 that the
    // fastest row asks for, so those rows show the growth alone. The last two straddle the
    // threshold: 0.1 squared is 0.01, 0.01 squared only 0.0001.
    const struct
    {
        float angularSpeed, speed, heading;
    } cases[] = {
        {120.0f, 3.0f, -0.20944f},   // at the limit: 120 / 360 x 2 pi x 0.1
        {3600.0f, 3.0f, -0.62832f},  // pi / 2 x (3 + 1) x 0.1
        {3600.0f, 1.0f, -0.31416f},  // pi / 2 x (1 + 1) x 0.1
        {3600.0f, 0.1f, -0.172788f}, // pi / 2 x 1.1 x 0.1
        {3600.0f, 0.01f, 0.0f},      // too slow to turn at all
    };
    for (const auto& c : cases)
    {
        // A new agent for each row, so every turn starts from +z and not from the heading the last
        // row left.
        NavMeshAgent& agent = MakeAgent(Vector3f(2, 0, 2));
        agent.SetUpdatePosition(false);
        agent.SetAngularSpeed(c.angularSpeed);
        const float velocity[3] = {-c.speed, 0, 0};
        Crowd().SetMemberVelocity(agent.GetCrowdHandle(), velocity);
        agent.UpdateTransform(Crowd(), 0.1f);
        EXPECT_NEAR(agent.GetCachedHeading(), c.heading, 1e-4f) << c.angularSpeed << " " << c.speed;
    }
}

TEST_F(NavMeshAgentTest, TheFrameStepNotifiesOtherComponentsAndLeavesTheAgentListening)
{
    LoadScene(&Floor());
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    Norvo::GameObject& go = *agent.GetGameObject();
    ASSERT_TRUE(Norvo::AddComponentByName(go, "NavMeshObstacle"));
    NavMeshObstacle& obstacle = *go.QueryComponent<NavMeshObstacle>();
    ASSERT_TRUE(agent.SetDestination(Vector3f(3.5f, 0, 0.5f)));
    Frames(5);
    // The walk past 0.6 matters for the next check: had the agent stood still, the obstacle would
    // agree without hearing anything.
    const float x = TransformOf(agent).GetPosition().x;
    EXPECT_GT(x, 0.6f);
    EXPECT_FLOAT_EQ(Crowd().GetObstacle(obstacle.GetCrowdHandle()).position[0], x) << "the obstacle heard the write";
    // The class switch is back on: an outside move reaches the member.
    TransformOf(agent).SetPosition(Vector3f(2.5f, 0, 3.5f));
    // No frame has run since the move, so the member got there through the transform's change
    // message.
    EXPECT_FLOAT_EQ(Member(agent).position[2], 3.5f);
}

TEST_F(NavMeshAgentTest, ReEnteringTheCrowdRestoresTheLayerCosts)
{
    LoadScene(&Floor());
    NavMeshAgent& agent = MakeAgent(Vector3f(1, 0, 1));
    agent.SetLayerCost(3, 7.0f);
    EXPECT_EQ(agent.GetLayerCost(3), 7.0f);
    {
        LogCapture log;
        // Layers run from 0 to 31. Reading and writing beyond them each log once, hence the two
        // messages, and the read gives 0.
        EXPECT_EQ(agent.GetLayerCost(32), 0.0f);
        agent.SetLayerCost(32, 1.0f);
        EXPECT_EQ(log.CountContaining("Index out of bounds"), 2u);
    }
    agent.SetEnabled(false);
    agent.SetEnabled(true);
    // The 7 does not outlive leaving the crowd: whoever needs a cost has to set it again after the
    // agent is enabled.
    EXPECT_EQ(agent.GetLayerCost(3), 1.0f);
}
} // namespace

namespace
{
// The fixture and kInf are in reach because unnamed namespaces in one source file are all the same
// namespace.
TEST_F(NavMeshAgentTest, QueriesWithTheAgentsFilterAnswerSafelyAtTheirEdges)
{
    LoadScene(&Floor());
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    ASSERT_TRUE(agent.SetDestination(Vector3f(3.5f, 0, 3.5f)));
    Frames(2);
    NavMeshPath path;
    NavMeshHit hit;
    LogCapture log;
    EXPECT_EQ(agent.CalculatePolygonPath(Vector3f(kInf, 0, 0), path), 0);
    EXPECT_EQ(log.Count(), 0u) << "an infinite target is refused silently";
    EXPECT_GT(agent.CalculatePolygonPath(Vector3f(3.5f, 0, 0.5f), path), 0);
    // With no distance to go, the answer is the start itself: nothing hit, distance 0.
    EXPECT_FALSE(agent.SamplePathPosition(-1, 0.0f, hit));
    EXPECT_EQ(hit.distance, 0.0f);
    const float* simulated = Member(agent).position;
    EXPECT_EQ(hit.position, Vector3f(simulated[0], simulated[1], simulated[2])) << "the simulated position";
    EXPECT_EQ(hit.hit, 0);
    // False means no obstruction, not failure: the distance then is the full length asked for,
    // here 1 of the more than 4 units to the destination.
    EXPECT_FALSE(agent.SamplePathPosition(-1, 1.0f, hit)) << "nothing in the way along the corners";
    EXPECT_FLOAT_EQ(hit.distance, 1.0f);
}
} // namespace
