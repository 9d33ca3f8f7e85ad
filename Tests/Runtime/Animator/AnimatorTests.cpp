/*
 * Runs animators through the fixture's controllers and checks what one evaluation leaves behind.
 * An evaluation has a first pass, which advances the state machine, then the OnAnimatorMove
 * messages, then a second pass, which sends OnAnimatorIK and writes the pose. Update runs a whole
 * step for one animator, while UpdateAnimators takes a list and lets a test run either pass alone.
 * Two traces tell the passes apart: StateTime grows in the first, and m_FirstEval is cleared in
 * the second. Several tests change, disable or destroy animators from inside a message, so the
 * order of the list matters there.
 */
#include <gtest/gtest.h>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Clip/MuscleCurveNames.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/Animator/AnimatorManager.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/AvatarRootSearch.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"
#include "Tests/Runtime/Animator/AvatarTestFixture.h"

namespace AnimatorTesting
{
TEST_F(AnimatorTest, AnAnimatorWithoutAvatarBuildsADefaultOneAndIsInitialized)
{
    // No avatar is set here, so m_OwnsAvatarConstant being true means the evaluation set made the
    // avatar constant itself and is its owner.
    Animator& animator = NewAnimator(&NewController());
    ASSERT_TRUE(animator.IsInitialized());
    EXPECT_TRUE(animator.GetEvaluationSet().m_OwnsAvatarConstant);
    EXPECT_EQ(1, animator.GetLayerCount());
    // An avatar but no controller: built avatar part, not initialized, not listed.
    Animator& bare = NewAnimator(nullptr, "bare");
    EXPECT_FALSE(bare.IsInitialized());
    EXPECT_NE(nullptr, bare.GetEvaluationSet().m_AvatarMemory);
    EXPECT_FALSE(bare.IsInManagerList());
}

TEST_F(AnimatorTest, TheClassStartUpNamesTheMuscleCurves)
{
    // The fixture started the Animator class; no test code built the names.
    EXPECT_STREQ("MotionT.x", kinemo::MuscleCurveName(kinemo::kMotionTSlot));
    // The array holds 10 bytes with its terminating zero, and the CRC must run over the 9
    // characters alone, hence sizeof minus 1. The z component comes two slots after x, so the slot
    // found is kMotionTSlot + 2.
    const char motion[] = "MotionT.z";
    EXPECT_EQ(kinemo::kMotionTSlot + 2,
              kinemo::FindMuscleCurveSlot(CrcFinish(CrcUpdate(CrcInit(), motion, sizeof motion - 1))));
}

TEST_F(AnimatorTest, TheUpdateModeChoosesTheList)
{
    Animator& animator = NewAnimator(&NewController());
    AnimatorManager& manager = *GetAnimatorManager();
    // An animator is in one of the manager's two lists at a time. Physics mode has to take it out
    // of the ordinary list as well as add it to the other, and unscaled mode takes it back;
    // checking both lists after each change shows that no second entry is left behind.
    animator.SetUpdateMode(Animator::kUpdateAnimatePhysics);
    EXPECT_TRUE(manager.GetAnimators().empty());
    EXPECT_EQ(1u, manager.GetPhysicsAnimators().size());
    animator.SetUpdateMode(Animator::kUpdateUnscaledTime);
    EXPECT_EQ(1u, manager.GetAnimators().size());
    EXPECT_TRUE(manager.GetPhysicsAnimators().empty());
    // A disabled animator is not brought back by a mode change.
    animator.SetEnabled(false);
    animator.SetUpdateMode(Animator::kUpdateNormal);
    EXPECT_FALSE(animator.IsInManagerList());
}

TEST_F(AnimatorTest, SpeedScalesTheStepAndZeroFreezes)
{
    Animator& animator = NewAnimator(&NewController());
    // The step is multiplied by the speed: 0.25 s at speed 0 adds nothing, and 0.25 s at speed 2
    // adds 0.5. The total of 0.5 also shows that the frozen step is not made up for later. The
    // states have no clips, and a second counts as 1 of normalized time.
    animator.SetSpeed(0);
    animator.Update(0.25f);
    EXPECT_EQ(0.0f, StateTime(animator));
    animator.SetSpeed(2);
    animator.Update(0.25f);
    EXPECT_NEAR(0.5f, StateTime(animator), 1e-5f);
}

TEST_F(AnimatorTest, UnscaledModeTakesTheUnscaledDelta)
{
    Animator& scaled = NewAnimator(&NewController(), "scaled");
    Animator& unscaled = NewAnimator(&NewController(), "unscaled");
    unscaled.SetUpdateMode(Animator::kUpdateUnscaledTime);
    Animator* both[2] = {&scaled, &unscaled};
    // After the list and its count come the scaled delta, the switches for the first and the
    // second pass, and the unscaled delta. Here the scaled delta is 0, as in a paused game, so
    // only the animator in unscaled mode moves, by 0.25.
    Animator::UpdateAnimators(both, 2, 0.0f, true, true, 0.25f);
    EXPECT_EQ(0.0f, StateTime(scaled));
    EXPECT_NEAR(0.25f, StateTime(unscaled), 1e-5f);
}

TEST_F(AnimatorTest, UpdateWithZeroDeltaWritesWithoutAdvancing)
{
    Animator& animator = NewAnimator(&NewController());
    animator.Update(0.3f);
    const float time = StateTime(animator);
    animator.Update(0);
    // The comparison is exact on purpose: a zero step must not touch the time at all, so there is
    // no rounding to allow for.
    EXPECT_EQ(time, StateTime(animator));
    // A zero step leaves the first-evaluation flag as it was; a real one clears it.
    EXPECT_FALSE(animator.GetEvaluationSet().m_AvatarMemory->m_FirstEval);
}

TEST_F(AnimatorTest, CullingByRenderersWithoutRenderersKeepsTheStateButSkipsTheSecondPass)
{
    Animator& animator = NewAnimator(&NewController());
    EXPECT_TRUE(animator.IsVisible());
    // The game object has no renderer, so in this mode nothing can make the animator visible. The
    // state machine must go on all the same, or the animator would be in an old state when it is
    // seen again.
    animator.SetCullingMode(Animator::kCullBasedOnRenderers);
    EXPECT_FALSE(animator.IsVisible());
    animator.Update(0.5f);
    EXPECT_NEAR(0.5f, StateTime(animator), 1e-5f);
    // The second pass alone would have cleared the first-evaluation flag.
    EXPECT_TRUE(animator.GetEvaluationSet().m_AvatarMemory->m_FirstEval);
}

TEST_F(AnimatorTest, OnAnimatorMoveTakesOverTheMoveAndTheRootFollowsTheScript)
{
    Animator& animator = NewAnimator(&NewController());
    AnimatorProbe& probe = AddProbe(animator);
    Transform& transform = *static_cast<Transform*>(animator.GetGameObject()->GetTransform());
    int moves = 0;
    probe.onMove = [&]
    {
        ++moves;
        // With a receiver present the script decides where the object goes. The 2 read back below
        // from m_AvatarX is the y of this position, so the avatar's root is taken from the
        // transform after the message and does not keep a value of its own.
        transform.SetPosition(Vector3f(1, 2, 3));
    };
    animator.Update(0.1f);
    animator.Update(0.1f);
    EXPECT_EQ(2, moves);
    EXPECT_EQ(2.0f, animator.GetEvaluationSet().m_AvatarMemory->m_AvatarX.t.y);
}

TEST_F(AnimatorTest, AReceiverOfOnAnimatorMoveAddedAfterFramesWithoutOneIsHeard)
{
    // The two frames without a receiver must come before the probe is added. If the animator kept
    // the answer that nobody listens, the probe would miss the message of the next frame.
    Animator& animator = NewAnimator(&NewController());
    animator.Update(0.1f);
    animator.Update(0.1f);
    int moves = 0;
    AddProbe(animator).onMove = [&] { ++moves; };
    animator.Update(0.1f);
    EXPECT_EQ(1, moves);
}

TEST_F(AnimatorTest, AnimatorsDestroyedByAnEarlierOnAnimatorMoveAreSkippedForTheRestOfThePass)
{
    AnimatorController& controller = NewController();
    Animator& first = NewAnimator(&controller, "first");
    Animator& second = NewAnimator(&controller, "second");
    Animator& third = NewAnimator(&controller, "third");
    AnimatorProbe& killer = AddProbe(first);
    AnimatorProbe& secondProbe = AddProbe(second);
    AnimatorProbe& thirdProbe = AddProbe(third);
    int secondMoves = 0;
    int thirdMoves = 0;
    secondProbe.onMove = [&] { ++secondMoves; };
    thirdProbe.onMove = [&] { ++thirdMoves; };
    // This handler runs while the batch is still sending its messages. `first` stands at the front
    // of the list, so `second` is destroyed and `third` disabled before their turns, and both
    // counters must stay at 0.
    killer.onMove = [&]
    {
        DestroySingleObject(&second);
        third.SetEnabled(false);
    };
    // The array still holds the pointer to `second` after that animator is destroyed, so the batch
    // cannot go by the caller's list alone once a message has been sent.
    Animator* all[3] = {&first, &second, &third};
    Animator::UpdateAnimators(all, 3, 0.1f, true, true, 0);
    EXPECT_EQ(0, secondMoves);
    EXPECT_EQ(0, thirdMoves);
    EXPECT_EQ((std::vector<Animator*>{&first}), GetAnimatorManager()->GetAnimators());
}

TEST_F(AnimatorTest, AnAnimatorWhoseDataAnEarlierOnAnimatorMoveFreedIsBuiltAgainForTheSecondPass)
{
    AnimatorController& controller = NewController();
    Animator& first = NewAnimator(&controller, "first");
    Animator& second = NewAnimator(&controller, "second");
    // The message comes after the first pass of the whole list, so `second` has already advanced
    // by 0.1 when its data goes. The second pass needs data and builds it anew, but only a first
    // pass advances time: `second` stands at 0 while `first` keeps its 0.1.
    AddProbe(first).onMove = [&] { second.ClearBindings(); };
    Animator* both[2] = {&first, &second};
    Animator::UpdateAnimators(both, 2, 0.1f, true, true, 0);
    EXPECT_TRUE(second.IsInitialized());
    EXPECT_EQ(0.0f, StateTime(second)) << "its first pass was lost with its data";
    EXPECT_NEAR(0.1f, StateTime(first), 1e-5f);
}

TEST_F(AnimatorTest, AnAnimatorDisabledByALaterOnAnimatorMoveIsLeftOutOfTheSecondPass)
{
    AnimatorController& controller = NewController();
    Animator& first = NewAnimator(&controller, "first");
    Animator& last = NewAnimator(&controller, "last");
    int firstMoves = 0;
    AddProbe(first).onMove = [&] { ++firstMoves; };
    // `last` gets its message after `first` has had its own, so `first` counts one move and is
    // disabled only then. The list must therefore be checked again before the second pass, not
    // just while messages are sent.
    AddProbe(last).onMove = [&] { first.SetEnabled(false); };
    Animator* both[2] = {&first, &last};
    Animator::UpdateAnimators(both, 2, 0.1f, true, true, 0);
    EXPECT_EQ(1, firstMoves);
    // The second pass would have cleared the first-evaluation flag.
    EXPECT_TRUE(first.GetEvaluationSet().m_AvatarMemory->m_FirstEval);
    EXPECT_FALSE(last.GetEvaluationSet().m_AvatarMemory->m_FirstEval);
}

TEST_F(AnimatorTest, AControllerChangeWhileListedRebuildsAtTheNextEvaluation)
{
    AnimatorController& controller = NewController();
    Animator& animator = NewAnimator(&controller);
    animator.ClearBindings();
    ASSERT_FALSE(animator.IsInitialized());
    Animator* list[1] = {&animator};
    // Only the first pass is asked for. It has to build the missing data and still take the step
    // in the same call: a time of 0 would mean that the frame was spent on the rebuild.
    Animator::UpdateAnimators(list, 1, 0.2f, true, false, 0);
    ASSERT_TRUE(animator.IsInitialized());
    EXPECT_NEAR(0.2f, StateTime(animator), 1e-5f);
}

TEST_F(AnimatorTest, OnAnimatorIKComesOnceWithTheLayerThatHasAnIKPass)
{
    HumanoidConstant rig;
    Avatar& avatar = *static_cast<Avatar*>(Object::Produce(Avatar::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(avatar.GetInstanceID());
    avatar.SetAsset(rig.constant, rig.paths);
    Animator& animator = NewAnimator(nullptr);
    animator.SetAvatar(&avatar);
    // Of the two layers only layer 1 has an IK pass, so one update of this human gives exactly
    // {1}. A 0 in the list would mean a message for a layer without the pass, and a second 1 a
    // message sent twice.
    animator.SetRuntimeAnimatorController(&NewController(2));
    AnimatorProbe& probe = AddProbe(animator);
    ASSERT_TRUE(animator.IsInitialized());
    animator.Update(0.1f);
    EXPECT_EQ((std::vector<int>{1}), probe.ikLayers);
}

// The frame's two calls take a new avatar into account at once, whether it came before the frame or
// between its first and second pass: a human gets its IK message, an animator that stopped being one
// gets none (and no human steps).
TEST_F(AnimatorTest, AnAvatarSwappedBeforeOrWithinAFrameTakesOrLeavesTheHumanStepsInThatFrame)
{
    HumanoidConstant rig;
    Avatar& avatar = *static_cast<Avatar*>(Object::Produce(Avatar::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(avatar.GetInstanceID());
    avatar.SetAsset(rig.constant, rig.paths);
    // In the case {false, true} the animator starts without the human avatar and the first frame
    // records nothing. In the next frame the first pass runs without it, the avatar is set, and
    // the second pass alone must send the message for layer 1. The case {true, true} goes the
    // other way and must end with an empty list.
    struct Case
    {
        bool startsHuman;
        bool betweenThePasses;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}})
    {
        SCOPED_TRACE(testing::Message() << "starts human " << c.startsHuman << ", swapped between the passes "
                                        << c.betweenThePasses);
        Animator& animator = NewAnimator(nullptr);
        animator.SetAvatar(c.startsHuman ? &avatar : nullptr);
        animator.SetRuntimeAnimatorController(&NewController(2));
        AnimatorProbe& probe = AddProbe(animator);
        Animator* list[1] = {&animator};
        Animator::UpdateAnimators(list, 1, 0.1f, true, false, 0.1f);
        Animator::UpdateAnimators(list, 1, 0.1f, false, true, 0.1f);
        EXPECT_EQ(c.startsHuman ? std::vector<int>{1} : std::vector<int>{}, probe.ikLayers);
        // The first frame only proves the starting condition. Its records must go, or a human's
        // earlier 1 would be counted in the frame of the swap.
        probe.ikLayers.clear();
        Avatar* swapped = c.startsHuman ? nullptr : &avatar;
        if (!c.betweenThePasses)
            animator.SetAvatar(swapped);
        Animator::UpdateAnimators(list, 1, 0.1f, true, false, 0.1f);
        if (c.betweenThePasses)
            animator.SetAvatar(swapped);
        Animator::UpdateAnimators(list, 1, 0.1f, false, true, 0.1f);
        EXPECT_TRUE(animator.IsInitialized());
        EXPECT_EQ(animator.IsHuman(), !c.startsHuman);
        EXPECT_EQ(c.startsHuman ? std::vector<int>{} : std::vector<int>{1}, probe.ikLayers);
    }
}

TEST_F(AnimatorTest, RootSearchTakesTheFirstOfEqualScoresInPreOrder)
{
    // Skeleton: a top node and one child "Hips"; two subtrees both hold a "Hips".
    kinemo::memory::ChainedAllocator chain(1 << 12);
    kinemo::Skeleton* skeleton = kinemo::CreateSkeleton(2, 0, chain);
    skeleton->m_Node[1].m_ParentId = 0;
    skeleton->m_ID[0] = CrcFinish(CrcInit());
    // An id is the CRC of the path below the top node. Node 0 therefore has the hash of the empty
    // path, and node 1 that of "Hips" without any prefix.
    skeleton->m_ID[1] = CrcFinish(AppendPathHash(CrcInit(), "Hips"));
    Transform& top = NewTransform("top");
    Transform& left = NewTransform("left", &top);
    NewTransform("Hips", &left);
    Transform& right = NewTransform("right", &top);
    NewTransform("Hips", &right);
    // `left` and `right` each have a direct child "Hips" and match the skeleton equally well,
    // while `top` has none directly below it. Pre-order reaches `left` first, and a later equal
    // score must not replace it.
    EXPECT_EQ(&left, FindAvatarRootTransform(*skeleton, nullptr, top, true));
    // Children in another order than the skeleton's are still found.
    uint32_t state = 0;
    // The hash starts empty at `right`, so its child is matched by "Hips" alone and the names
    // above `right` do not count.
    EXPECT_NE(nullptr, FindChildByPathHash(right, CrcInit(), skeleton->m_ID[1], state, 1));
}
} // namespace AnimatorTesting
