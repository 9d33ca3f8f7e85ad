/*
 * Checks a run loop that holds work until a pass and a notification center that calls its
 * observers from within Post, above all when a callback changes the queue or the observers being
 * walked.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/UIKit/NotificationCenter.h"
#include "Platform/UIKit/RunLoop.h"

TEST(RunLoop, WorkRunsOnTheNextPassInOrderAndWorkQueuedMeanwhileWaits)
{
    RunLoop loop;
    std::string log;
    loop.PerformOnNextPass(
        [&]
        {
            log += "a";
            loop.PerformOnNextPass([&] { log += "c"; });
        });
    loop.PerformOnNextPass([&] { log += "b"; });
    EXPECT_EQ(log, "");
    // The pass returns how many items it ran: a and b. The c queued by the first item waits, so
    // work that requeues itself cannot keep a pass going forever.
    EXPECT_EQ(loop.RunPass(), 2);
    EXPECT_EQ(log, "ab");
    EXPECT_TRUE(loop.HasPendingWork());
    EXPECT_EQ(loop.RunPass(), 1);
    EXPECT_EQ(log, "abc");
    EXPECT_EQ(loop.RunPass(), 0);
}

TEST(NotificationCenter, DeliversByNameAndSurvivesObserversRemovedDuringDelivery)
{
    NotificationCenter center;
    int first = 0, second = 0, other = 0;
    const int keyA = 0, keyB = 0;
    center.AddObserver(&keyA, "kName",
                       [&](const Notification&)
                       {
                           ++first;
                           center.RemoveObserver(&keyB);
                       });
    // A wrong object adds 100, so it cannot pass for the single delivery expected below.
    center.AddObserver(&keyB, "kName", [&](const Notification& n) { second += n.object == &keyA ? 1 : 100; });
    center.AddObserver(&keyB, "kOther", [&](const Notification&) { ++other; });

    center.Post("kName", &keyA);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "a delivery goes on with the observers it began with";
    EXPECT_EQ(center.ObserverCount("kOther"), 0u) << "removing without a name removes every subscription";
    center.Post("kName", &keyA);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 0);
}
