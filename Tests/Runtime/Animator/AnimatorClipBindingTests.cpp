// Clip curves reaching the scene through an Animator: a one-state controller playing a clip that moves
// the animator's own transform and a child.
#include <algorithm>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/SampleAnimation.h"
#include "Runtime/Animation/Generic/BindingSet.h"
#include "Runtime/AnimationCore/BlendTree/BlendTreeConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Animator/AnimatorUtility.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/AvatarBuilder.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ClassFieldTable.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformChangeWatch.h"
#include "Tests/Runtime/Animation/Generic/RuntimeClipBytes.h"
#include "Tests/Runtime/Animator/AnimatorClipFixture.h"
#include "Tests/Runtime/Animator/TPoseRig.h"

using namespace AnimatorTesting;

// Nothing here binds by hand: AnimatorWithArm ends with a Rebind after Arm exists, so the binding
// set asserted below already covers both transforms before the first Update.
TEST_F(AnimatorClipBindingTest, ClipCurvesMoveTheBoundTransforms)
{
    AnimationClip& clip = MoveClip();
    Animator& animator = AnimatorWithArm(PlayingController(clip));
    ASSERT_TRUE(animator.IsInitialized());
    ASSERT_NE(nullptr, animator.GetEvaluationSet().m_BindingSet);
    animator.Update(0.5f);
    EXPECT_NEAR(1.0f, m_Arm->GetLocalPosition().x, 1e-5f);
    EXPECT_NEAR(2.0f, m_Root->GetLocalPosition().y, 1e-5f) << "no root motion: the root's own curve places it";
    // The rotation curve is blended per component, so halfway it holds (0, 0, 0.3536, 0.8536),
    // whose length is about 0.9239. Dividing by that length gives z = 0.3827, the sine of half of
    // 45 degrees. Without the normalising step z would stay at 0.3536 and both checks would fail.
    const Quaternionf q = m_Arm->GetLocalRotation();
    EXPECT_NEAR(1.0f, q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1e-5f) << "rotations are written normalised";
    EXPECT_NEAR(0.38268343f, q.z, 1e-4f);
    EXPECT_EQ(0, m_Arm->GetPendingChangeMask()) << "the changes were sent";

    // Updates add up: 0.5 + 0.25 puts the state at 0.75 of the second, and Arm's x curve from 0 to
    // 2 gives 1.5 there.
    animator.Update(0.25f);
    EXPECT_NEAR(1.5f, m_Arm->GetLocalPosition().x, 1e-5f);
    animator.Update(0.0f);
    EXPECT_NEAR(1.5f, m_Arm->GetLocalPosition().x, 1e-5f) << "a delta of 0 writes without advancing";
}

TEST_F(AnimatorClipBindingTest, SamplingAClipPosesTheHierarchyAtEachTimeAndLeavesTheAnimatorAlone)
{
    AnimationClip& clip = MoveClip();
    Animator& animator = AnimatorWithArm(PlayingController(clip));
    // The state is moved off 0 first, so that a sample which reset the state would show in the
    // final comparison just as one which advanced it.
    animator.Update(0.25f);
    const float stateTime = StateTime(animator);
    struct Case
    {
        float time, armX, rootY;
    };
    // Arm's x is 2 * time and the root's y is 4 * time. The second time lies before the first, so
    // a sample must not depend on the one before it. Time 1 expects the end values 2 and 4:
    // although the clip loops, its end is not wrapped round to the start.
    const Case cases[] = {{0.5f, 1, 2}, {0.25f, 0.5f, 1}, {1, 2, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        ASSERT_TRUE(animator.SampleClip(clip, c.time));
        EXPECT_NEAR(c.armX, m_Arm->GetLocalPosition().x, 1e-5f);
        EXPECT_NEAR(c.rootY, m_Root->GetLocalPosition().y, 1e-5f);
        EXPECT_EQ(0, m_Arm->GetPendingChangeMask()) << "the changes were sent";
    }
    EXPECT_EQ(stateTime, StateTime(animator)) << "the animator's own state is not touched";
    EXPECT_TRUE(animator.IsInitialized());
}

TEST_F(AnimatorClipBindingTest, SampleAnimationGoesThroughTheAnimatorAndALegacyClipIsLeftToItsOwnPath)
{
    AnimationClip& clip = MoveClip();
    Animator& animator = AnimatorWithArm(PlayingController(clip));
    // The free function is given the game object and not the animator, yet it has to reach the
    // same pose as SampleClip: x = 2 * 0.5 = 1.
    SampleAnimation(*animator.GetGameObject(), clip, 0.5f, 0);
    EXPECT_NEAR(1.0f, m_Arm->GetLocalPosition().x, 1e-5f);

    clip.SetAnimationType(1);
    // The clip's curve keeps Arm's x between 0 and 2, so a 9 that survives proves nothing was
    // written. A sample at 0.25 would have left 0.5.
    m_Arm->SetLocalPosition(Vector3f(9, 0, 0));
    EXPECT_FALSE(animator.SampleClip(clip, 0.25f));
    EXPECT_EQ(9.0f, m_Arm->GetLocalPosition().x) << "a legacy clip changes nothing through the animator";
}

TEST_F(AnimatorClipBindingTest, ADestroyedTargetIsSkipped)
{
    AnimationClip& clip = MoveClip();
    Animator& animator = AnimatorWithArm(PlayingController(clip));
    // The bindings were made while Arm existed, so they still have an entry for it when the next
    // Update writes the pose. m_Arm dangles from here on, which is why the check below looks at
    // the root alone.
    Norvo::DestroyGameObjectHierarchy(*m_Arm->GetGameObject());
    animator.Update(0.5f);
    EXPECT_NEAR(2.0f, m_Root->GetLocalPosition().y, 1e-5f);
}

TEST_F(AnimatorClipBindingTest, AChangedClipRebuildsTheBindingsWithoutItsOldCurves)
{
    AnimationClip& clip = MoveClip();
    Animator& animator = AnimatorWithArm(PlayingController(clip));
    animator.Update(0.5f);
    // A run-time edit drops the clip's runtime blob, which the controller's bindings read.
    clip.ClipWasModified(true);
    // The value lies outside the curve's range of 0 to 2. A binding kept from the old curves would
    // overwrite it with 1.5, the value at 0.75 s.
    m_Arm->SetLocalPosition(Vector3f(9, 0, 0));
    animator.Update(0.25f);
    ASSERT_TRUE(animator.IsInitialized());
    EXPECT_EQ(9.0f, m_Arm->GetLocalPosition().x) << "the edited clip animates nothing any more";
}

TEST_F(AnimatorClipBindingTest, AnimatorsOnTheWorkersWriteTheTransformsOfASerialRun)
{
    AnimatorController& controller = PlayingController(MoveClip());
    // Runs the same 64 animators for five frames with or without worker threads and returns the
    // floats they end up with. Both runs must build the same scene in the same order, since the
    // results are compared by position.
    auto run = [&](bool workers)
    {
        if (workers)
            CreateJobScheduler(3);
        std::vector<Animator*> animators;
        std::vector<Transform*> arms;
        for (int i = 0; i < 64; ++i)
        {
            Animator& animator = AnimatorWithArm(controller);
            // Speeds run from 0.25 to 0.88, so the animators drift apart and a pose written to the
            // wrong arm would change the result.
            animator.SetSpeed(0.25f + 0.01f * static_cast<float>(i));
            animators.push_back(&animator);
            // Each AnimatorWithArm call overwrites m_Arm, so the pointer is kept here before the
            // next round of the loop.
            arms.push_back(m_Arm);
            // A listener keeps the announcement on the main thread; the others announce in the job.
            m_Arm->SetWantsTransformChanged(i % 8 == 0);
        }
        std::vector<float> placed;
        // Every third animator is culled for the middle frames (its arm keeps the pose of frame 0), and
        // from frame 2 on every eighth arm of the others gains a listener and every eighth loses it.
        for (int frame = 0; frame < 5; ++frame)
        {
            for (size_t i = 0; i < animators.size(); i += 3)
                animators[i]->SetCullingMode(frame == 1 || frame == 2 ? Animator::kCullBasedOnRenderers
                                                                      : Animator::kCullAlwaysAnimate);
            // Arms 4, 12, 20 and so on gain a listener while 0, 8, 16 and so on lose theirs. The
            // choice between announcing in the job and on the main thread therefore has to follow
            // a change made between frames.
            if (frame == 2)
                for (size_t i = 4; i < arms.size(); i += 8)
                {
                    arms[i]->SetWantsTransformChanged(true);
                    arms[i - 4]->SetWantsTransformChanged(false);
                }
            Animator::UpdateAnimators(animators.data(), static_cast<int>(animators.size()), 1.0f / 30, true, true, 0);
            // Frame 0 stores one x for each third animator, 22 values for 0, 3, ... 63. Frame 1
            // finds just those in the vector, so its index starts at 22 - 22 = 0 and animator 6 is
            // compared with placed[2].
            for (size_t i = 0; i < animators.size() && frame < 2; i += 3)
                if (frame == 0)
                    placed.push_back(arms[i]->GetLocalPosition().x);
                else
                    EXPECT_EQ(placed[placed.size() - 22 + i / 3], arms[i]->GetLocalPosition().x) << "culled " << i;
        }
        for (Transform* arm : arms)
        {
            placed.push_back(arm->GetLocalPosition().x + arm->GetLocalRotation().z);
            placed.push_back(arm->GetPosition().y); // the root's move, seen through fresh world caches
            EXPECT_EQ(0, arm->GetPendingChangeMask());
        }
        // The hierarchies go at the end of each run, so the second run does not start with the
        // first run's animators still in the scene.
        for (Animator* animator : animators)
            Norvo::DestroyGameObjectHierarchy(*animator->GetGameObject());
        DestroyJobScheduler();
        return placed;
    };
    const std::vector<float> serial = run(false);
    const std::vector<float> parallel = run(true);
    // The floats are compared exactly, without a tolerance: moving the work to other threads must
    // not change a single result.
    EXPECT_EQ(serial, parallel);
    // Two runs in which nothing moved would also be equal, so this makes sure the values differ
    // within a run.
    EXPECT_NE(serial.front(), serial.back());
}

// Only Arm moves, so the root (whose animator listens to it) announces nothing and the arms' changes may
// be announced on the workers, unless someone hears them: every fourth arm is watched (which ones changes
// mid-run), every fourth other one has a listener. The watch hears the arms in the order of a serial run,
// every arm is marked changed and nothing is left pending.
TEST_F(AnimatorClipBindingTest, AnimatorsOnTheWorkersAnnounceTheChangesOfASerialRun)
{
    // Three floats make up one position curve, bound to Arm below. No curve is bound to the root,
    // so unlike MoveClip this clip leaves it still.
    RuntimeClipRecipe recipe = LinearRuntimeClip({0, 0, 0}, {2, 0, 0});
    recipe.loopTime = true;
    RuntimeClipBinding arm;
    arm.path = FieldPathHash("Arm");
    arm.attribute = 1;
    recipe.bindings = {arm};
    AnimatorController& controller = PlayingController(ClipOf(recipe));
    struct Result
    {
        std::vector<int> heard; // per frame, the animators whose watched arm was announced, in order
        std::vector<float> placed;
    };
    auto run = [&](bool workers)
    {
        if (workers)
            CreateJobScheduler(3);
        std::vector<Animator*> animators;
        std::vector<Transform*> arms;
        // Holds the watch id of each arm by animator index, with -1 for an arm that is not
        // watched. It serves both to release watches and to turn a reported id back into an
        // animator.
        std::vector<int> watches(64, -1);
        for (int i = 0; i < 64; ++i)
        {
            Animator& animator = AnimatorWithArm(controller);
            animator.SetSpeed(0.25f + 0.01f * static_cast<float>(i));
            animators.push_back(&animator);
            arms.push_back(m_Arm);
            if (i % 4 == 1)
                watches[static_cast<size_t>(i)] = WatchTransformChanges(*m_Arm);
            m_Arm->SetWantsTransformChanged(i % 4 == 3);
        }
        int ids[64];
        // Setting up the arms may already have queued changes. The queue is emptied in batches of
        // up to 64 until nothing comes back, so that frame 0 hears only its own moves.
        while (TakeTransformChanges(ids, 64) > 0)
        {
        }
        Result result;
        for (int frame = 0; frame < 4; ++frame)
        {
            // From frame 2 on, half the watched arms are let go and as many quiet ones watched instead:
            // the workers must stop announcing those, and may announce these.
            if (frame == 2)
                for (size_t i = 1; i < arms.size(); i += 8)
                {
                    // Arms 1, 9, 17 and so on are let go, and their neighbours 2, 10, 18 and so
                    // on, which had neither watch nor listener, take over. Eight go and eight
                    // come, so 16 arms stay watched.
                    UnwatchTransformChanges(watches[i]);
                    watches[i] = -1;
                    watches[i + 1] = WatchTransformChanges(*arms[i + 1]);
                }
            // The flag is cleared before each pass, so finding it set afterwards shows that this
            // very frame marked the arm, not an earlier one.
            for (Transform* moved : arms)
                moved->SetHasChanged(false);
            Animator::UpdateAnimators(animators.data(), static_cast<int>(animators.size()), 1.0f / 30, true, true, 0);
            const int taken = TakeTransformChanges(ids, 64);
            // Ids are stored as indices into watches, because the two runs need not be given the
            // same ids while the index names the same animator in both. The order of the ids is
            // kept, as it is part of what is compared.
            for (int k = 0; k < taken; ++k)
                result.heard.push_back(
                    static_cast<int>(std::find(watches.begin(), watches.end(), ids[k]) - watches.begin()));
            for (Transform* moved : arms)
            {
                EXPECT_TRUE(moved->GetHasChanged());
                EXPECT_EQ(0, moved->GetPendingChangeMask());
            }
        }
        for (Transform* moved : arms)
            result.placed.push_back(moved->GetLocalPosition().x);
        // The remaining watches are released while their arms still exist; the hierarchies are
        // destroyed only after that.
        for (int watch : watches)
            if (watch >= 0)
                UnwatchTransformChanges(watch);
        for (Animator* animator : animators)
            Norvo::DestroyGameObjectHierarchy(*animator->GetGameObject());
        DestroyJobScheduler();
        return result;
    };
    const Result serial = run(false);
    const Result parallel = run(true);
    // 16 watched arms are heard once in each of the 4 frames, 64 entries in all. A change
    // announced twice or dropped in both runs would pass the comparison of the runs but fail here.
    EXPECT_EQ(4u * 16u, serial.heard.size());
    EXPECT_EQ(serial.heard, parallel.heard);
    EXPECT_EQ(serial.placed, parallel.placed);
    // The first and last arm play at speeds 0.25 and 0.88, so equal positions would mean that the
    // clip did not move them.
    EXPECT_NE(serial.placed.front(), serial.placed.back());
}

TEST_F(AnimatorClipBindingTest, AnOptimisedHierarchyTakesTheCurvesOnItsAvatarNodes)
{
    // A generic avatar on the T-pose rig; the clip lifts the hips by 4 over its looping second.
    TPoseRig rig;
    m_Objects.push_back(rig.root->GetInstanceID());
    Avatar& avatar = *static_cast<Avatar*>(Object::Produce(Avatar::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(avatar.GetInstanceID());
    std::string error;
    ASSERT_TRUE(AvatarBuilder::BuildAvatar(error, avatar, *rig.root, rig.description, AvatarBuilder::kGeneric,
                                           AvatarBuilder::kUseCurrentTransforms))
        << error;
    Transform& root = *static_cast<Transform*>(rig.root->GetTransform());
    // The clip starts from the hips' own rest position and changes only y, so any offset seen at
    // the hand comes from the lift and not from a jump to another pose.
    const Vector3f hips = root.FindDescendantByName("b_Hips")->GetLocalPosition();
    RuntimeClipRecipe recipe = LinearRuntimeClip({hips.x, hips.y, hips.z}, {hips.x, hips.y + 4, hips.z});
    recipe.loopTime = true;
    RuntimeClipBinding lift;
    lift.path = FieldPathHash("b_Hips");
    lift.attribute = 1;
    recipe.bindings = {lift};
    AnimatorController& controller = PlayingController(ClipOf(recipe));

    auto* animator =
        static_cast<Animator*>(Object::Produce(Animator::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    rig.root->AddComponentInternal(animator);
    animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    animator->SetAvatar(&avatar);
    animator->SetRuntimeAnimatorController(&controller);
    // The rest position is read while the full hierarchy is still there. The hand is then looked
    // up again after the optimisation, not reused from before it.
    const Vector3f rest = root.FindDescendantByName("b_LeftHand")->GetPosition();
    AnimatorUtility::OptimizeTransformHierarchy(*rig.root, {"b_LeftHand"});
    ASSERT_FALSE(animator->GetHasTransformHierarchy());
    Transform* hand = root.FindDescendantByName("b_LeftHand");
    ASSERT_NE(nullptr, hand);
    ASSERT_TRUE(animator->IsInitialized());
    ASSERT_NE(nullptr, animator->GetEvaluationSet().m_BindingSet);

    animator->Update(0.5f);
    // The hips have no exposed transform here, so their curve has to act on the avatar's nodes and
    // reach the hand through them. Half of the lift of 4 gives +2, and at 0.75 s it is +3.
    EXPECT_NEAR(rest.y + 2, hand->GetPosition().y, 1e-4f) << "the exposed hand follows the lifted hips";
    EXPECT_NEAR(rest.x, hand->GetPosition().x, 1e-4f);
    animator->Update(0.25f);
    EXPECT_NEAR(rest.y + 3, hand->GetPosition().y, 1e-4f);
}

TEST_F(AnimatorClipBindingTest, OnlyLayersWhoseMaskLetsTheRootThroughCarryRootMotion)
{
    // Layer 0 without a mask; layer 1's mask gives the root (path 0) no weight; layer 2's a full one.
    using namespace kinemo;
    memory::ChainedAllocator chain(1 << 14);
    BlendTreeConstant* tree = CreateSingleClipBlendTree(0, chain);
    StateConstant* state =
        CreateStateConstant(nullptr, 0, 1.0f, false, false, 0, &tree, 1, kIdleID, kIdleID, 0, true, chain);
    StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, chain);
    // Each element pairs a path hash with a weight, so {0, 0} shuts the root out and {0, 1} lets
    // it through. The layers are given the addresses of these masks, so both arrays are declared
    // outside the loop that fills the layers.
    SkeletonMaskElement elements[2][1] = {{{0, 0}}, {{0, 1}}};
    SkeletonMask masks[2];
    LayerConstant* layers[3];
    for (int l = 0; l < 3; ++l)
    {
        layers[l] = CreateLayerConstant(l == 0 ? 0 : kNoStateMachine, 0, chain);
        // Layer 0 leaves the loop without a mask, so layer l takes masks[l - 1]: layer 1 gets the
        // zero weight and layer 2 the full one.
        if (l == 0)
            continue;
        masks[l - 1].m_Count = 1;
        masks[l - 1].m_Data.Set(elements[l - 1]);
        layers[l]->m_SkeletonMask.Set(&masks[l - 1]);
    }
    ControllerConstant* constant = CreateControllerConstant(3, layers, 1, &machine, nullptr, nullptr, chain);
    Animator& animator = AnimatorWithArm(WrapController(*constant));
    ASSERT_TRUE(animator.IsInitialized());
    const uint8_t* flags = animator.GetEvaluationSet().m_RootMotionLayerMask;
    ASSERT_NE(nullptr, flags);
    // One flag per layer. Having no mask counts as letting the root through, so layer 0 is set
    // just like layer 2 with its full weight.
    EXPECT_EQ(1, flags[0]);
    EXPECT_EQ(0, flags[1]);
    EXPECT_EQ(1, flags[2]);
}
