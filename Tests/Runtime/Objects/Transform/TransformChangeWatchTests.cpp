/*
 * Checks the change watch from outside: a test watches transforms, changes them, and compares the
 * ids that TakeTransformChanges hands back. A watch gives a transform an id, a change queues that
 * id once, and a take empties the queue, so each change must come before the take that checks it.
 * The queue and the ids sit behind free functions rather than in the fixture, so a test drains the
 * queue first where leftovers could disturb its expectations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Transform/TransformChangeWatch.h"
#include "Tests/Runtime/Objects/Transform/TransformTestFixture.h"

namespace
{
class TransformChangeWatch : public TransformTest
{
  protected:
    // All pending ids, taken in slices of the capacity.
    static std::vector<int> Take(int capacity = 8)
    {
        std::vector<int> all;
        std::vector<int> ids(capacity);
        int taken;
        // A full slice may mean that more is waiting, so the loop runs on until a slice comes back
        // short. With exactly two ids pending and a capacity of 2 the calls return 2 and then 0.
        do
        {
            taken = TakeTransformChanges(ids.data(), capacity);
            all.insert(all.end(), ids.begin(), ids.begin() + taken);
        } while (taken == capacity);
        return all;
    }
};
using Ids = std::vector<int>;

TEST_F(TransformChangeWatch, EveryWayTheChangedFlagIsSetReportsTheIdOnceUntilTaken)
{
    Transform* root = MakeTransform("root");
    Transform* child = MakeTransform("child", root);
    Transform* other = MakeTransform("other");
    Take();
    const int rootId = WatchTransformChanges(*root);
    const int childId = WatchTransformChanges(*child);
    WatchTransformChanges(*other);
    EXPECT_EQ(Ids(), Take()) << "watching reports nothing";

    child->SetLocalPosition(Vector3f(1, 0, 0));
    child->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(Ids({childId}), Take()) << "two writes, one report";
    EXPECT_EQ(Ids(), Take());

    // The child is reported without being written, because its world position follows the root;
    // other is a root of its own and stays out.
    root->SetPosition(Vector3f(0, 3, 0));
    EXPECT_EQ(Ids({rootId, childId}), Take()) << "a parent's move reaches the child";

    child->SetHasChanged(false);
    EXPECT_EQ(Ids(), Take()) << "clearing the flag reports nothing";
    child->SetHasChanged(true);
    EXPECT_EQ(Ids({childId}), Take()) << "a script setting the flag";

    child->SetParent(nullptr);
    EXPECT_EQ(Ids({childId}), Take()) << "a reparenting";
}

TEST_F(TransformChangeWatch, IdsAreSharedCountedAndFreedByTheLastWatcher)
{
    Transform* a = MakeTransform("a");
    Transform* b = MakeTransform("b");
    const int id = WatchTransformChanges(*a);
    EXPECT_EQ(id, WatchTransformChanges(*a)) << "one id a transform";
    EXPECT_EQ(id, a->GetChangeWatchId());
    UnwatchTransformChanges(id);
    a->SetLocalPosition(Vector3f(1, 0, 0));
    EXPECT_EQ(Ids({id}), Take()) << "still one watcher";
    // This gives back the second of the two watches on a, so the id is freed and the transform
    // reads -1.
    UnwatchTransformChanges(id);
    EXPECT_EQ(-1, a->GetChangeWatchId());
    a->SetLocalPosition(Vector3f(2, 0, 0));
    EXPECT_EQ(Ids(), Take()) << "unwatched";

    const int reused = WatchTransformChanges(*b);
    EXPECT_EQ(id, reused) << "a freed id is given again";
    UnwatchTransformChanges(12345);
    UnwatchTransformChanges(-1);
    b->SetLocalPosition(Vector3f(1, 0, 0));
    EXPECT_EQ(Ids({reused}), Take()) << "unknown ids are ignored";
}

TEST_F(TransformChangeWatch, ReportsBeyondTheCapacityWaitForTheNextTakeAndAnUnwatchDropsItsReport)
{
    std::vector<Transform*> transforms;
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i)
    {
        transforms.push_back(MakeTransform("t"));
        ids.push_back(WatchTransformChanges(*transforms.back()));
    }
    Take();
    for (Transform* transform : transforms)
        transform->SetLocalPosition(Vector3f(1, 1, 1));
    int slice[2];
    EXPECT_EQ(2, TakeTransformChanges(slice, 2));
    EXPECT_EQ(ids[0], slice[0]);
    EXPECT_EQ(ids[1], slice[1]);
    // The slice took the first two reports, so those of ids[2], ids[3] and ids[4] still wait;
    // dropping the middle one must leave the others in order.
    UnwatchTransformChanges(ids[3]);
    EXPECT_EQ(Ids({ids[2], ids[4]}), Take(2));
}

TEST_F(TransformChangeWatch, ADestroyedTransformKeepsItsIdReservedUntilItsWatcherLetsGo)
{
    Transform* doomed = MakeTransform("doomed");
    Transform* kept = MakeTransform("kept");
    const int id = WatchTransformChanges(*doomed);
    // The watcher's hold outlives the transform. Were the id free now, kept could get it, and the
    // old watcher would take its moves for those of doomed.
    Norvo::DestroyGameObjectHierarchy(*doomed->GetGameObject());
    const int other = WatchTransformChanges(*kept);
    EXPECT_NE(id, other) << "the id is still held";
    Take();
    UnwatchTransformChanges(id);
    EXPECT_EQ(id, WatchTransformChanges(*MakeTransform("next")));
}
} // namespace
