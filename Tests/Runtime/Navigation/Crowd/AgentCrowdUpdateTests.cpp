/*
 * These tests run whole crowd updates over a 40 x 40 floor and check what an update does as a
 * unit: when it is skipped, how many path searches it starts, how it splits members into jobs and
 * what the members end up doing. The fixture's crowd is stepped directly, while tests of the job
 * split build a second crowd on the same mesh with its own scheduler. Members are added to an
 * empty crowd in a fixed order, so slot i is the i-th member added, and the checks index by it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "CrowdFixture.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Navigation/Crowd/NeighbourGrid.h"

namespace
{
// An open floor of 4 x 4 tiles of 10 unit cells.
std::vector<GridTileSpec> Floor()
{
    std::vector<GridTileSpec> tiles;
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 4; ++tx)
            tiles.push_back(CrowdGrid(10, tx, ty));
    return tiles;
}

class CrowdUpdateTest : public CrowdTest
{
  protected:
    void SetUp() override { buildCrowd(Floor()); }
    // n members in rows of 10, 2 units apart on cell centres from (1.5, 1.5), each sent 16 units along x.
    void addBlock(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // Member 23, for example, starts at (7.5, 5.5) and heads for (23.5, 5.5). The last
            // column starts at 19.5 and ends at 35.5, still on the 40 unit floor.
            const float x = 1.5f + 2.0f * (i % 10), z = 1.5f + 2.0f * (i / 10);
            const int h = add(x, z);
            // A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_GE(h, 0);
            ASSERT_TRUE(goal(h, x + 16.0f, z));
        }
    }
};

TEST_F(CrowdUpdateTest, WithNoActiveMemberNothingRuns)
{
    int h = add(1.5f, 1.5f);
    ASSERT_TRUE(goal(h, 8.5f, 1.5f));
    int obstacle = -1;
    ASSERT_TRUE(crowd.AddObstacle(obstacle));
    const float pos[] = {3, 0, 3};
    crowd.SetObstaclePosition(obstacle, pos);
    crowd.SetObstacleShape(obstacle, 0.5f, 2.0f);
    // The flag is cleared directly on the member, so its queued goal stays in place. Three updates
    // must then neither start the search nor put the obstacle into the grid.
    crowd.GetMember(h).active = 0;
    step(3);
    EXPECT_EQ(crowd.moveRequestCount(), 1);
    EXPECT_EQ(crowd.moveRequest(0).state, kRequestPath);
    EXPECT_EQ(crowd.grid()->itemCount(), 0);
    crowd.GetMember(h).active = 1;
    step(1);
    EXPECT_EQ(crowd.moveRequestCount(), 0);
    EXPECT_GT(crowd.grid()->itemCount(), 1);
}

TEST_F(CrowdUpdateTest, ANinthSearchWaitsForTheNextUpdate)
{
    for (int i = 0; i < 9; ++i)
    {
        const int h = add(1.5f, 1.5f + 2.0f * i);
        ASSERT_TRUE(goal(h, 30.5f, 1.5f + 2.0f * i));
    }
    const auto stateOf = [this](int memberSlot)
    {
        for (int i = 0; i < crowd.moveRequestCount(); ++i)
            if (crowd.moveRequest(i).member == memberSlot)
                return static_cast<int>(crowd.moveRequest(i).state);
        // No request in the list belongs to this member, which is distinct from the request states
        // compared below.
        return -1;
    };
    step(1);
    EXPECT_EQ(stateOf(8), kRequestPath); // the queue was full: asked again next update
    // The request that found no room stays in the list, behind those still being worked on, and
    // gets its turn in the next update.
    EXPECT_EQ(crowd.moveRequest(crowd.moveRequestCount() - 1).member, 8);
    step(1);
    EXPECT_EQ(stateOf(8), kRequestWaiting);
    step(20);
    EXPECT_EQ(crowd.moveRequestCount(), 0);
    EXPECT_GT(member(8).corridor.pathCount(), 1);
}

TEST_F(CrowdUpdateTest, MembersAreSplitIntoSlicesOfAtLeastFifty)
{
    // The expected job counts follow the smaller of members / 50 and workers + 1, but at least
    // one. For 161 members and 4 workers that is min(3, 5) = 3, and cutting at 161 * k / 3 gives
    // ends 53, 107 and 161, so lengths 53, 54 and 54.
    struct
    {
        int workers, members;
        std::vector<int> slices;
    } cases[] = {{4, 49, {49}}, {1, 100, {50, 50}}, {0, 120, {120}}, {1, 130, {65, 65}}, {4, 161, {53, 54, 54}}};
    for (const auto& c : cases)
    {
        // The scheduler is declared before the crowd that gets its address, so it is destroyed
        // after it.
        JobScheduler scheduler(c.workers, JobScheduler::kMaxJobGroups, -1);
        dtAgentCrowd split;
        ASSERT_TRUE(split.Init(4, 100));
        ASSERT_TRUE(split.AttachNavMesh(&mesh(), 5.0f));
        split.SetJobScheduler(&scheduler);
        for (int i = 0; i < c.members; ++i)
        {
            const float pos[] = {0.5f + (i % 40), 0, 0.5f + (i / 40)};
            int h = -1;
            ASSERT_TRUE(split.AddMember(pos, Params(), h));
        }
        split.Update(0.1f, nullptr);
        ASSERT_EQ(split.lastJobCount(), static_cast<int>(c.slices.size())) << c.members;
        for (size_t k = 0; k < c.slices.size(); ++k)
            EXPECT_EQ(split.lastSliceLength(static_cast<int>(k)), c.slices[k]) << c.members << " slice " << k;
    }
}

TEST_F(CrowdUpdateTest, AHundredMembersCrossTheFloorWithoutOverlapping)
{
    addBlock(100);
    float worstOverlap = 0.0f;
    // The 200 updates are 20 seconds, while 16 units at top speed take about 8. The rest is room
    // for slowing down and avoiding others.
    for (int frame = 0; frame < 200; ++frame)
    {
        step(1);
        for (int a = 0; a < 100; ++a)
            for (int b = a + 1; b < 100; ++b)
            {
                const float* pa = member(a).position;
                const float* pb = member(b).position;
                const float d = std::sqrt((pa[0] - pb[0]) * (pa[0] - pb[0]) + (pa[2] - pb[2]) * (pa[2] - pb[2]));
                // Two members of radius 0.4 touch at a distance of 0.8. At 0.7 the overlap is 0.1,
                // and the limit of 0.2 allows centres no closer than 0.6.
                worstOverlap = std::max(worstOverlap, 0.8f - d);
            }
    }
    EXPECT_LT(worstOverlap, 0.2f) << "members may touch but not pass through each other";
    for (int i = 0; i < 100; ++i)
    {
        const float x = 1.5f + 2.0f * (i % 10) + 16.0f, z = 1.5f + 2.0f * (i / 10);
        EXPECT_LT(distanceTo(i, x, z), 0.5f) << i;
    }
}

// Built with the thread sanitizer (scripts/sanitize thread) this is also the race check of the sliced
// phases: neighbours are read while other slices move their own members.
TEST_F(CrowdUpdateTest, FourWorkersGiveTheInlineResultsBitForBit)
{
    addBlock(120);
    JobScheduler inlineScheduler(0, JobScheduler::kMaxJobGroups, -1);
    JobScheduler workers(4, JobScheduler::kMaxJobGroups, -1);
    dtAgentCrowd sliced;
    ASSERT_TRUE(sliced.Init(4, 100));
    ASSERT_TRUE(sliced.AttachNavMesh(&mesh(), 5.0f));
    sliced.SetJobScheduler(&workers);
    crowd.SetJobScheduler(&inlineScheduler);
    for (int i = 0; i < 120; ++i)
    {
        const float x = 1.5f + 2.0f * (i % 10), z = 1.5f + 2.0f * (i / 10);
        const float pos[] = {x, 0, z};
        int h = -1;
        ASSERT_TRUE(sliced.AddMember(pos, Params(), h));
        // The target is looked up with the same extents and filter as the fixture's goal helper.
        // Both crowds must get identical input in identical order, or a difference would say
        // nothing about the threads.
        const float target[] = {x + 16.0f, 0, z}, ext[] = {0.5f, 1.0f, 0.5f};
        PolyRef ref = 0;
        float nearest[3];
        m_Query->findNearestPoly(target, ext, &filter, &ref, nearest);
        ASSERT_TRUE(sliced.RequestGoal(h, ref, nearest));
    }
    for (int frame = 0; frame < 40; ++frame)
    {
        crowd.Update(0.1f, nullptr);
        sliced.Update(0.1f, nullptr);
        // 120 members make two slices, so this confirms that the work really was split before the
        // results are compared.
        ASSERT_EQ(sliced.lastJobCount(), 2);
        for (int i = 0; i < 120; ++i)
        {
            // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as
            // different here.
            ASSERT_EQ(std::memcmp(crowd.GetMember(i).position, sliced.GetMember(i).position, sizeof(float) * 3), 0)
                << "frame " << frame << " member " << i;
            ASSERT_EQ(std::memcmp(crowd.GetMember(i).velocity, sliced.GetMember(i).velocity, sizeof(float) * 3), 0)
                << "frame " << frame << " member " << i;
        }
    }
}

class RecordingProfiler : public dtContext
{
  public:
    bool timerEnabled() const override { return true; }
    void startTimer(int label) override { events.push_back(label); }
    // A stop is stored as the negated label, so one list shows both order and nesting. In {6, -6,
    // 4, -4} timer 6 has ended before 4 starts.
    void stopTimer(int label) override { events.push_back(-label); }
    std::vector<int> events;
};

TEST_F(CrowdUpdateTest, TheProfilerTimesRequestsThenTheGrid)
{
    add(1.5f, 1.5f);
    RecordingProfiler profiler;
    crowd.Update(0.1f, &profiler);
    EXPECT_EQ(profiler.events, (std::vector<int>{6, -6, 4, -4}));
}
} // namespace
