#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/Animator/AnimatorJobWave.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"

namespace AnimatorTesting
{
namespace
{
// The wave's job stands in for an animator job: it counts its visits to the slot the pointer names.
std::atomic<int> s_Visits[200];
std::thread::id s_TestThread;
std::vector<int> s_OrderHere; // the slots visited on the test's thread

int32_t CountVisit(void* slot)
{
    const int index = static_cast<int>(static_cast<std::atomic<int>*>(slot) - s_Visits);
    s_Visits[index].fetch_add(1);
    if (std::this_thread::get_id() == s_TestThread)
        s_OrderHere.push_back(index);
    return 0;
}

struct Pose
{
    uint32_t state;
    float time;
    float rootX; // the avatar root taken back from the transform
    bool operator==(const Pose& other) const
    {
        return state == other.state && time == other.time && rootX == other.rootX;
    }
};

class AnimatorJobTest : public AnimatorTest
{
  protected:
    void TearDown() override
    {
        DestroyJobScheduler();
        AnimatorTest::TearDown();
    }

    // 200 animators of one controller at different speeds, run for a few frames of both passes, each
    // frame with its own delta times. Every tenth follows unscaled time; every seventh records, and from
    // the third frame on every other of those plays its recording backwards (prepared on the main
    // thread, the others in their jobs). Every fifth root is moved between frames.
    std::vector<Pose> Run(bool workers)
    {
        if (workers)
            CreateJobScheduler();
        AnimatorController& controller = NewController(2);
        std::vector<Animator*> animators;
        for (int i = 0; i < 200; ++i)
        {
            Animator& animator = NewAnimator(&controller, "a");
            animator.SetSpeed(0.5f + 0.01f * static_cast<float>(i));
            if (i % 10 == 3)
                animator.SetUpdateMode(Animator::kUpdateUnscaledTime);
            if (i % 7 == 2)
                animator.StartRecording(16);
            animators.push_back(&animator);
        }
        for (int frame = 0; frame < 5; ++frame)
        {
            if (frame == 3)
                for (int i = 2; i < 200; i += 14)
                    animators[static_cast<size_t>(i)]->SetSpeed(-1.0f);
            // Frames 2 and 3 repeat their delta times; the others change them.
            const float delta = frame == 3 ? 1.0f / 45 : 1.0f / static_cast<float>(30 + 15 * frame);
            const float unscaled = frame == 3 ? 1.0f / 25 : 1.0f / static_cast<float>(20 + 5 * frame);
            Animator::UpdateAnimators(animators.data(), 200, delta, true, false, unscaled);
            Animator::UpdateAnimators(animators.data(), 200, delta, false, true, unscaled);
            for (int i = 0; i < 200; i += 5)
                if (frame % 2 == 0)
                    static_cast<Transform*>(animators[static_cast<size_t>(i)]->GetGameObject()->GetTransform())
                        ->SetPosition(Vector3f(static_cast<float>(frame + i), 0, 0));
        }
        std::vector<Pose> poses;
        for (Animator* animator : animators)
            poses.push_back({StateIndex(*animator), StateTime(*animator),
                             animator->GetEvaluationSet().m_AvatarMemory->m_AvatarX.t.x});
        for (Animator* animator : animators)
            DestroySingleObject(animator);
        DestroyJobScheduler();
        return poses;
    }
};
} // namespace

TEST_F(AnimatorJobTest, AnimatorsOnTheWorkersReachTheStatesOfASerialRun)
{
    const std::vector<Pose> serial = Run(false);
    const std::vector<Pose> parallel = Run(true);
    ASSERT_EQ(serial.size(), parallel.size());
    for (size_t i = 0; i < serial.size(); ++i)
        EXPECT_TRUE(serial[i] == parallel[i]) << "animator " << i;
    EXPECT_NE(serial.front().time, serial.back().time);
    EXPECT_EQ(9.0f, serial[5].rootX) << "a root placed between frames is taken into the avatar root";
}

// After each first pass every avatar root holds its root's placement, whichever way the root was moved
// without the animator hearing of it: deferred between frames, through a parent moved deferred, or by an
// earlier animator's "OnAnimatorMove" in the same pass, after the jobs looked at it.
TEST_F(AnimatorJobTest, TheAvatarRootTakesThePlacementOfRootsMovedUnannounced)
{
    for (const bool workers : {false, true})
    {
        SCOPED_TRACE(workers ? "workers" : "serial");
        if (workers)
            CreateJobScheduler();
        AnimatorController& controller = NewController();
        std::vector<Animator*> animators;
        std::vector<Transform*> parents;
        for (int i = 0; i < 40; ++i)
        {
            Transform* parent = i % 4 == 2 ? &NewTransform("parent") : nullptr;
            parents.push_back(parent);
            animators.push_back(&NewAnimator(&controller, "a", parent));
        }
        auto RootOf = [&](int i)
        { return static_cast<Transform*>(animators[static_cast<size_t>(i)]->GetGameObject()->GetTransform()); };
        for (int i = 3; i + 1 < 40; i += 4)
        {
            Transform* next = RootOf(i + 1);
            AddProbe(*animators[static_cast<size_t>(i)]).onMove = [next]
            { next->SetLocalPositionDeferred(next->GetLocalPosition() + Vector3f(0, 1, 0)); };
        }
        for (int frame = 0; frame < 4; ++frame)
        {
            for (int i = 1; i < 40; i += 4)
                RootOf(i)->SetLocalPositionDeferred(Vector3f(static_cast<float>(frame + i), 0, 0));
            for (int i = 2; i < 40; i += 4)
                parents[static_cast<size_t>(i)]->SetLocalPositionDeferred(Vector3f(0, 0, static_cast<float>(frame)));
            Animator::UpdateAnimators(animators.data(), 40, 0.1f, true, false, 0.1f);
            for (int i = 0; i < 40; ++i)
            {
                const kinemo::xform& x =
                    animators[static_cast<size_t>(i)]->GetEvaluationSet().m_AvatarMemory->m_AvatarX;
                const Vector3f p = RootOf(i)->GetPosition();
                EXPECT_TRUE(x.t.x == p.x && x.t.y == p.y && x.t.z == p.z)
                    << "frame " << frame << ", animator " << i << ": " << x.t.x << " " << x.t.y << " " << x.t.z
                    << " for " << p.x << " " << p.y << " " << p.z;
            }
            Animator::UpdateAnimators(animators.data(), 40, 0.1f, false, true, 0.1f);
        }
        for (Animator* animator : animators)
            DestroySingleObject(animator);
        DestroyJobScheduler();
    }
}

TEST_F(AnimatorJobTest, MoreAnimatorsThanEveryFreeGroupStillRunInline)
{
    CreateJobScheduler();
    JobScheduler& scheduler = *GetJobScheduler();
    std::vector<int> taken;
    for (int group; (group = scheduler.BeginGroup(1)) >= 0;)
        taken.push_back(group);
    Animator& animator = NewAnimator(&NewController());
    animator.Update(0.25f);
    EXPECT_NEAR(0.25f, StateTime(animator), 1e-5f);
    for (int group : taken)
        scheduler.WaitForGroup(group);
}
} // namespace AnimatorTesting

namespace AnimatorTesting
{
// Slow on one side: on the test's thread, or on the workers. The wave's cut follows the slow threads
// from wave to wave (down to nothing for one of them); each animator still runs once a wave and its
// result lands at its own index.
bool s_SlowHere = true;

int32_t VisitSlowlyOnOneSide(void* slot)
{
    const int index = static_cast<int>(static_cast<std::atomic<int>*>(slot) - s_Visits);
    s_Visits[index].fetch_add(1);
    if ((std::this_thread::get_id() == s_TestThread) == s_SlowHere)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(30);
        while (std::chrono::steady_clock::now() < until)
        {
        }
    }
    return index % 7 + 1;
}

TEST(AnimatorJobWave, WavesThatRunSlowlyOnSomeThreadsStillVisitEveryAnimatorOnceWithItsOwnResult)
{
    CreateJobScheduler(3);
    const int count = 60;
    std::vector<Animator*> list;
    for (int i = 0; i < count; ++i)
        list.push_back(reinterpret_cast<Animator*>(&s_Visits[i]));
    s_TestThread = std::this_thread::get_id();
    for (bool slowHere : {true, false, true})
    {
        s_SlowHere = slowHere;
        for (int round = 0; round < 15; ++round)
        {
            for (int i = 0; i < count; ++i)
                s_Visits[i] = 0;
            std::vector<uint8_t> results(count, 0);
            RunAnimatorJobWave(list, &VisitSlowlyOnOneSide, results.data());
            for (int i = 0; i < count; ++i)
            {
                EXPECT_EQ(1, s_Visits[i].load())
                    << "slow here " << slowHere << ", round " << round << ", animator " << i;
                EXPECT_EQ(i % 7 + 1, results[static_cast<size_t>(i)]) << "slow here " << slowHere << ", animator " << i;
            }
        }
        // A shorter list from the same thread is cut afresh.
        for (int i = 0; i < count; ++i)
            s_Visits[i] = 0;
        const std::vector<Animator*> shorter(list.begin(), list.begin() + 9);
        RunAnimatorJobWave(shorter, &VisitSlowlyOnOneSide);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(i < 9 ? 1 : 0, s_Visits[i].load()) << "shorter list, animator " << i;
    }
    DestroyJobScheduler();
}

// Workers held in a job of another group never come for a wave's runner jobs: the waves still visit every
// animator once with its own result (the waiting thread runs what is left), and once the workers are free
// again the later waves hand animators to them once more. Frames of one wave, and frames of two waves of
// different jobs over the same list, as the animator manager plays them.
std::atomic<int> s_Held{0};
std::atomic<bool> s_Release{false};
std::atomic<int> s_VisitsElsewhere{0};

int32_t HoldWorker(void*)
{
    s_Held.fetch_add(1);
    while (!s_Release.load())
        std::this_thread::yield();
    return 0;
}

int32_t VisitSlowlyHere(void* slot)
{
    if (std::this_thread::get_id() != s_TestThread)
        s_VisitsElsewhere.fetch_add(1);
    return VisitSlowlyOnOneSide(slot);
}

int32_t VisitSlowlyHereAgain(void* slot)
{
    return VisitSlowlyHere(slot);
}

TEST(AnimatorJobWave, WavesWhoseWorkersNeverComeStillVisitEveryAnimatorAndUseTheWorkersOnceTheyAreFree)
{
    const JobFunc secondWaves[] = {nullptr, &VisitSlowlyHereAgain};
    for (JobFunc second : secondWaves)
    {
        SCOPED_TRACE(second ? "two waves a frame" : "one wave a frame");
        CreateJobScheduler(3);
        JobScheduler& scheduler = *GetJobScheduler();
        const int count = 40;
        std::vector<Animator*> list;
        for (int i = 0; i < count; ++i)
            list.push_back(reinterpret_cast<Animator*>(&s_Visits[i]));
        s_TestThread = std::this_thread::get_id();
        s_SlowHere = true;
        s_Held = 0;
        s_Release = false;
        const int held = scheduler.BeginGroup(3);
        ASSERT_GE(held, 0);
        for (int w = 0; w < 3; ++w)
            scheduler.SubmitJob(held, &HoldWorker, nullptr, nullptr);
        while (s_Held.load() < 3)
            std::this_thread::yield();
        s_VisitsElsewhere = 0;
        for (int round = 0; round < 12; ++round)
        {
            for (JobFunc job : {JobFunc(&VisitSlowlyHere), second})
            {
                if (!job)
                    continue;
                for (int i = 0; i < count; ++i)
                    s_Visits[i] = 0;
                std::vector<uint8_t> results(count, 0);
                RunAnimatorJobWave(list, job, results.data());
                for (int i = 0; i < count; ++i)
                {
                    EXPECT_EQ(1, s_Visits[i].load()) << "held, round " << round << ", animator " << i;
                    EXPECT_EQ(i % 7 + 1, results[static_cast<size_t>(i)])
                        << "held, round " << round << ", animator " << i;
                }
            }
        }
        EXPECT_EQ(0, s_VisitsElsewhere.load());
        s_Release = true;
        scheduler.WaitForGroup(held);
        for (int round = 0; round < 100 && s_VisitsElsewhere.load() == 0; ++round)
        {
            for (JobFunc job : {JobFunc(&VisitSlowlyHere), second})
            {
                if (!job)
                    continue;
                for (int i = 0; i < count; ++i)
                    s_Visits[i] = 0;
                RunAnimatorJobWave(list, job);
                for (int i = 0; i < count; ++i)
                    EXPECT_EQ(1, s_Visits[i].load()) << "released, round " << round << ", animator " << i;
            }
        }
        EXPECT_GT(s_VisitsElsewhere.load(), 0) << "the workers were never given animators again";
        DestroyJobScheduler();
    }
}

TEST(AnimatorJobWave, EveryAnimatorIsVisitedOnceWhateverTheWorkersAndTheCount)
{
    struct Case
    {
        int workers; // -1: no scheduler
        int count;
        bool inOrderHere; // the whole wave on this thread, in list order
    };
    const Case cases[] = {{-1, 200, true}, {0, 200, true}, {1, 0, true},  {1, 1, true},
                          {1, 2, false},   {1, 7, false},  {3, 5, false}, {3, 200, false}};
    for (const Case& c : cases)
    {
        if (c.workers >= 0)
            CreateJobScheduler(c.workers);
        std::vector<Animator*> list;
        for (int i = 0; i < c.count; ++i)
        {
            s_Visits[i] = 0;
            list.push_back(reinterpret_cast<Animator*>(&s_Visits[i]));
        }
        s_TestThread = std::this_thread::get_id();
        s_OrderHere.clear();
        for (int round = 0; round < 20; ++round)
            RunAnimatorJobWave(list, &CountVisit);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(20, s_Visits[i].load()) << "workers " << c.workers << ", count " << c.count << ", animator " << i;
        if (c.inOrderHere)
        {
            std::vector<int> expected;
            for (int round = 0; round < 20; ++round)
                for (int i = 0; i < c.count; ++i)
                    expected.push_back(i);
            EXPECT_EQ(expected, s_OrderHere) << "workers " << c.workers << ", count " << c.count;
        }
        DestroyJobScheduler();
    }
}
} // namespace AnimatorTesting
