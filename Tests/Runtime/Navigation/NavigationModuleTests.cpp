// The navigation module in the player: its classes, the manager and the loop's navigation step, and
// the crowd the manager keeps across mesh loads.
#include <gtest/gtest.h>

#include "AgentSceneTest.h"
#include "NavigationSceneFixture.h"
#include "Runtime/Navigation/Crowd/AgentCrowd.h"
#include "Runtime/Navigation/Crowd/VelocitySampler.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/NavigationModule.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Classes/Norvo/HeapAllocationCount.h"

namespace
{
// Walkers are put straight into the manager's crowd, without agent components, and the tests call
// the loop hook by hand after StepFrame. A walker needs a crowd, so LoadScene with a usable mesh
// has to come first.
class NavigationModuleTest : public NavigationSceneTest
{
  protected:
    // A 2 x 2-tile floor of 4 x 4 unit cells.
    NavMesh& Floor()
    {
        std::vector<GridTileSpec> tiles;
        for (int ty = 0; ty < 2; ++ty)
            for (int tx = 0; tx < 2; ++tx)
            {
                GridTileSpec spec;
                spec.tx = tx;
                spec.ty = ty;
                spec.cells = 4;
                spec.tileSize = 4.0f;
                tiles.push_back(spec);
            }
        return MakeAsset(TileSet(tiles));
    }
    // A member at (x, z) sent to (gx, gz).
    int Walker(float x, float z, float gx, float gz)
    {
        dtAgentCrowd* crowd = GetNavMeshManager()->GetCrowd();
        const float pos[] = {x, 0, z}, goal[] = {gx, 0, gz}, ext[] = {1, 1, 1};
        dtCrowdMemberParams params;
        params.radius = 0.4f;
        int handle = -1;
        // Checks inside this helper are EXPECT, because gtest's ASSERT returns without a value and
        // does not compile in a function that returns int.
        EXPECT_TRUE(crowd->AddMember(pos, params, handle));
        dtQueryFilter filter;
        PolyRef ref = 0;
        float nearest[3];
        // RequestGoal wants a polygon and a point on it, so the goal is first moved to the nearest
        // place on the mesh.
        crowd->query()->findNearestPoly(goal, ext, &filter, &ref, nearest);
        EXPECT_TRUE(crowd->RequestGoal(handle, ref, nearest));
        return handle;
    }
    // This points at the member's position itself, which changes as the crowd moves. To compare
    // across steps, copy the number first.
    const float* Position(int handle) { return GetNavMeshManager()->GetCrowd()->GetMember(handle).position; }
};

TEST_F(NavigationModuleTest, TheClassesRegisterUnderTheirIds)
{
    EXPECT_EQ(Object::GetClassNameForID(126), "NavMeshLayers");
    EXPECT_EQ(Object::GetClassNameForID(194), "NavMesh");
    EXPECT_EQ(Object::GetClassNameForID(196), "NavMeshSettings");
    EXPECT_EQ(Object::GetClassNameForID(208), "NavMeshObstacle");
}

TEST_F(NavigationModuleTest, ClassInitFillsTheHookAndCleanupEmptiesIt)
{
    ASSERT_NE(GetNavMeshManager(), nullptr);
    EXPECT_EQ(GetPlayerLoopHooks().navigationUpdate, &NavigationPlayerLoopHook);
    // The fixture's TearDown still runs after this, so the cleanup must leave a state that the
    // rest of the shutdown can work on.
    CleanupNavigationModule();
    EXPECT_EQ(GetNavMeshManager(), nullptr);
    EXPECT_EQ(GetPlayerLoopHooks().navigationUpdate, nullptr);
    NavigationPlayerLoopHook(); // no manager: nothing
}

TEST_F(NavigationModuleTest, AtDeltaTimeZeroNothingMoves)
{
    LoadScene(&Floor());
    ASSERT_NE(GetNavMeshManager()->GetCrowd(), nullptr);
    // Start and goal have the same z, so x alone shows the progress.
    const int walker = Walker(0.5f, 0.5f, 7.5f, 0.5f);
    StepFrame(0.1f);
    NavigationPlayerLoopHook();
    // One step with real time has passed, so the pause meets a walker that already has its goal
    // and not a newly added one.
    const float x = Position(walker)[0];
    time->SetTimeScale(0.0f); // paused: the frames' delta time is 0
    for (int i = 0; i < 5; ++i)
    {
        StepFrame(0.1f);
        // Without this check a frame that did have time in it could go unnoticed, and the test
        // would no longer be about a pause.
        ASSERT_EQ(time->GetDeltaTime(), 0.0f);
        NavigationPlayerLoopHook();
    }
    EXPECT_EQ(Position(walker)[0], x);
    time->SetTimeScale(1.0f);
    for (int i = 0; i < 5; ++i)
    {
        StepFrame(0.1f);
        NavigationPlayerLoopHook();
    }
    // Half a second of frames must bring more than 0.1 of way, without a new request: the goal
    // outlives the pause.
    EXPECT_GT(Position(walker)[0], x + 0.1f);
}

TEST_F(NavigationModuleTest, ASecondMeshKeepsTheCrowdAndItsMembers)
{
    NavMesh& first = Floor();
    LoadScene(&first);
    dtAgentCrowd* crowd = GetNavMeshManager()->GetCrowd();
    const int walker = Walker(0.5f, 0.5f, 7.5f, 0.5f);
    NavMesh& second = Floor();
    LoadScene(&second);
    // The same crowd object means that handles given out before the load stay valid, though the
    // mesh beneath has been replaced.
    EXPECT_EQ(GetNavMeshManager()->GetCrowd(), crowd);
    EXPECT_TRUE(crowd->GetMember(walker).active);
    EXPECT_EQ(GetNavMeshManager()->GetNavMesh(), second.GetInternalNavMesh());

    // Another mesh going leaves the crowd; its own mesh going takes it.
    DestroySingleObject(&first);
    EXPECT_EQ(GetNavMeshManager()->GetCrowd(), crowd);
    DestroySingleObject(&second);
    EXPECT_EQ(GetNavMeshManager()->GetCrowd(), nullptr);
    // Here the manager exists but has no crowd, a different case from the hook running with no
    // manager at all.
    NavigationPlayerLoopHook();
}

TEST_F(NavigationModuleTest, ASceneWithoutAMeshHasNoCrowd)
{
    LoadScene(&Floor());
    ASSERT_NE(GetNavMeshManager()->GetCrowd(), nullptr);
    LoadScene(nullptr);
    EXPECT_EQ(GetNavMeshManager()->GetCrowd(), nullptr);
    EXPECT_EQ(GetNavMeshManager()->GetNavMeshQuery(), nullptr);
}

TEST_F(NavigationModuleTest, AMeshWithAnEmptyFirstSlotGetsNoCrowd)
{
    GridTileSpec spec;
    // Slot 0 is empty and the tile sits in slot 1. The mesh is built all the same, so a loaded
    // mesh is no proof of a crowd and GetCrowd still has to be checked for null.
    NavMesh& asset = MakeAsset(TileSet({spec}, {1}));
    ASSERT_NE(asset.GetInternalNavMesh(), nullptr);
    LoadScene(&asset);
    EXPECT_EQ(GetNavMeshManager()->GetCrowd(), nullptr);
}
} // namespace

namespace
{
TEST_F(NavigationModuleTest, TheCrowdGetsTheAvoidancePresetsAndQueriesTenRadiiAround)
{
    LoadScene(&Floor());
    dtAgentCrowd& crowd = *GetNavMeshManager()->GetCrowd();
    // Preset 0 is the measure for the others: they may differ in divisions, rings and depth, but
    // must share its bias and horizon.
    const dtVelocitySamplerParams& first = crowd.avoidancePreset(0);
    const struct
    {
        int preset, divisions, rings, depth;
    } cases[] = {{0, 7, 3, 3}, {1, 5, 2, 1}, {2, 5, 2, 2}, {3, 7, 2, 3}, {4, 7, 3, 3}};
    for (const auto& c : cases)
    {
        const dtVelocitySamplerParams& p = crowd.avoidancePreset(c.preset);
        EXPECT_EQ(p.divisions, c.divisions) << c.preset;
        EXPECT_EQ(p.rings, c.rings) << c.preset;
        EXPECT_EQ(p.depth, c.depth) << c.preset;
        EXPECT_EQ(p.velocityBias, first.velocityBias) << "the rest copied from preset 0";
        EXPECT_EQ(p.horizonTime, first.horizonTime);
    }
    // Ten walkable radii, as the member queries take them: twice across, one and a half up.
    const float r = settings->GetNavMesh()->tileSlot(0)->header->agentRadius;
    // With a radius of 0 the checks below would only compare zero with zero.
    ASSERT_GT(r, 0.0f);
    // For the tile writer's radius of 0.5, ten radii are 5, which gives extents of 10, 7.5 and 10.
    EXPECT_FLOAT_EQ(crowd.queryExtents()[0], 20.0f * r);
    EXPECT_FLOAT_EQ(crowd.queryExtents()[1], 15.0f * r);
    EXPECT_FLOAT_EQ(crowd.queryExtents()[2], 20.0f * r);
}

// Adds nothing to AgentSceneTest but a suite name; the scene, the agents and the frame helper come
// from there.
class NavigationStepTest : public AgentSceneTest
{
};

TEST_F(NavigationStepTest, AWarmNavigationStepAllocatesNothing)
{
    // If operator new is not replaced nothing is counted, and the check for 0 would pass without
    // having tested anything.
    if (!HeapAllocationCount::Available())
        GTEST_SKIP() << "operator new is not replaced in this build";
    LoadScene(&Floor({0, 1}));
    NavMeshAgent& a = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    NavMeshAgent& b = MakeAgent(Vector3f(0.5f, 0, 3.5f));
    ASSERT_TRUE(a.SetDestination(Vector3f(7.5f, 0, 3.5f)));
    // The two ways cross near (4, 2), so the agents head for each other's side of the floor and do
    // not simply walk in parallel.
    ASSERT_TRUE(b.SetDestination(Vector3f(7.5f, 0, 0.5f)));
    OffMeshLink& link = MakeLink(Vector3f(1.5f, 0, 2), Vector3f(2.5f, 0, 2));
    link.SetAutoUpdatePositions(true);
    // These frames are the warm-up: allocations made while paths are first planned and buffers
    // grow happen before the counter exists.
    Frames(3);
    HeapAllocationCount count;
    Frames(5);
    EXPECT_EQ(count.Allocations(), 0u) << "agents walking, a link checked for moved ends";
    // Agents that stood still could also allocate nothing, so this proves that there was work in
    // the counted frames.
    EXPECT_GT(TransformOf(a).GetPosition().x, 1.0f);
}
} // namespace
