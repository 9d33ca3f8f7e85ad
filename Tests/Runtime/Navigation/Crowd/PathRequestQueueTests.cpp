/*
 * Checks the life of a path request on a 16 x 16 grid: it is accepted into one of eight slots,
 * searched in UpdateQueue under an iteration budget, then fetched or dropped. The tests read the
 * state through GetRequestStatus, where 0 means waiting and kNavFailure means the handle no longer
 * has a slot. Fetching frees the slot, so a result can be read once. Searches run in the order of
 * their requests, which several tests rely on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CrowdTestMeshes.h"
#include "Runtime/Navigation/Crowd/PathRequestQueue.h"

namespace
{
class PathRequestQueueTest : public CrowdMeshTest
{
  protected:
    void SetUp() override
    {
        build({CrowdGrid(16)});
        // The queue is set up against the mesh, so the mesh has to be built first.
        ASSERT_TRUE(queue.InitQueue(256, 4096, &mesh()));
    }
    uint32_t request(int from, int to)
    {
        // Turns a cell index into the cell's centre: 20 is column 4, row 1, so (4.5, 0, 1.5).
        const float a[] = {from % 16 + 0.5f, 0, from / 16 + 0.5f};
        const float b[] = {to % 16 + 0.5f, 0, to / 16 + 0.5f};
        return queue.RequestPath(poly(from), poly(to), a, b, &filter);
    }
    std::vector<PolyRef> fetch(uint32_t handle, uint32_t* stamp = nullptr)
    {
        std::vector<PolyRef> path(256);
        int count = 0;
        uint32_t s = 0;
        EXPECT_TRUE(NavSucceeded(queue.GetPathResult(handle, path.data(), &count, &s, 256)));
        if (stamp)
            *stamp = s;
        path.resize(static_cast<size_t>(count));
        return path;
    }
    dtPathRequestQueue queue;
};

TEST_F(PathRequestQueueTest, ANinthRequestWaitsForAFreeSlot)
{
    std::vector<uint32_t> handles;
    for (int i = 0; i < 8; ++i)
        handles.push_back(request(0, 1 + i));
    // All eight slots are taken; the handle 0 means refused.
    EXPECT_EQ(request(0, 20), 0u);
    queue.UpdateQueue(1000);
    EXPECT_EQ(queue.GetRequestStatus(handles[2]), kNavSuccess);
    EXPECT_EQ(fetch(handles[2]), polys({0, 1, 2, 3}));
    EXPECT_EQ(queue.GetRequestStatus(handles[2]), kNavFailure); // fetched: the slot is free
    EXPECT_NE(request(0, 20), 0u);
}

TEST_F(PathRequestQueueTest, ALongSearchSpendsTheBudgetAndGoesOnFirst)
{
    const uint32_t longer = request(0, 255);
    const uint32_t shorter = request(0, 1);
    queue.UpdateQueue(100);
    ASSERT_TRUE(NavInProgress(queue.GetRequestStatus(longer))) << "the fixture's search must outlast one budget";
    EXPECT_EQ(queue.GetRequestStatus(shorter), 0u);
    int updates = 1;
    // The cap of 50 updates keeps a search that never ends from hanging the test.
    while (NavInProgress(queue.GetRequestStatus(longer)) && updates < 50)
    {
        EXPECT_EQ(queue.GetRequestStatus(shorter), 0u) << "the waiting search never overtakes";
        queue.UpdateQueue(100);
        ++updates;
    }
    EXPECT_EQ(queue.GetRequestStatus(longer), kNavSuccess);
    EXPECT_EQ(fetch(longer).back(), poly(255));
    queue.UpdateQueue(100);
    EXPECT_EQ(queue.GetRequestStatus(shorter), kNavSuccess);
}

TEST_F(PathRequestQueueTest, AnUnfetchedResultIsDroppedOnTheThirdUpdateAfter)
{
    const uint32_t handle = request(0, 1);
    queue.UpdateQueue(100); // finishes here
    for (int i = 0; i < 2; ++i)
    {
        queue.UpdateQueue(100);
        EXPECT_EQ(queue.GetRequestStatus(handle), kNavSuccess) << i;
    }
    queue.UpdateQueue(100);
    EXPECT_EQ(queue.GetRequestStatus(handle), kNavFailure);
    PolyRef path[4];
    int count = 0;
    uint32_t stamp = 0;
    EXPECT_EQ(queue.GetPathResult(handle, path, &count, &stamp, 4), kNavFailure);
}

TEST_F(PathRequestQueueTest, HandlesWrapPastZero)
{
    queue.setNextHandleForTesting(0xFFFFFFFFu);
    EXPECT_EQ(request(0, 1), 0xFFFFFFFFu);
    // 0 is skipped on wrapping because it already stands for a refused request.
    EXPECT_EQ(request(0, 2), 1u);
}

TEST_F(PathRequestQueueTest, ResultsCarryTheStampTheSearchStartedWith)
{
    const uint32_t plain = request(0, 1);
    const uint32_t marked = request(0, 255);
    const uint32_t waiting = request(0, 2);
    queue.UpdateQueue(100);
    ASSERT_TRUE(NavInProgress(queue.GetRequestStatus(marked)));
    queue.MarkRequestStale(marked);
    queue.MarkRequestStale(waiting); // not begun yet: stays stale once it runs
    queue.MarkRequestStale(plain);   // finished: untouched
    uint32_t stamp = 99;
    fetch(plain, &stamp);
    EXPECT_EQ(stamp, mesh().changeStamp());
    // The waiting search runs after the marked one, so its success means that both results can be
    // fetched.
    for (int i = 0; i < 20 && queue.GetRequestStatus(waiting) != kNavSuccess; ++i)
        queue.UpdateQueue(100);
    fetch(marked, &stamp);
    // A stamp of 0 tells the caller that the path may not fit the current mesh.
    EXPECT_EQ(stamp, 0u);
    fetch(waiting, &stamp);
    EXPECT_EQ(stamp, 0u);
}
} // namespace
