/*
 * Connects an AnimationSetBindings to a live hierarchy, or to an avatar's skeleton, and checks the
 * values read from it, the writes back and the change messages. Build makes a one-layer
 * controller, reads the clip, merges its bindings and resolves them to a BindingSet below m_Root.
 * Writing and telling are separate steps for transforms: a write leaves a pending change mask on
 * the transform, and a later notify call sends and clears it. Float fields are compared as they
 * are written, and a component whose field changed is told within the same call. Destroying a
 * target, or the set itself in the middle of a write, has to leave the remaining work valid.
 */
#include "Runtime/Animation/Generic/BindingSet.h"

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Generic/AnimationSetBindings.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Objects/Managers/ClassFieldTable.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Animation/Generic/GenericBindingFixture.h"
#include "Tests/Runtime/Animation/Generic/RuntimeClipBytes.h"

using namespace GenericBindingTesting;

namespace
{
// The root's path is stored as 0, so an empty path is not put through the hash.
RuntimeClipBinding TransformBindingOf(const char* path, uint32_t attribute)
{
    RuntimeClipBinding binding;
    binding.path = *path ? FieldPathHash(path) : 0;
    binding.attribute = attribute;
    return binding;
}

// The path is hashed as given; a test that wants the root's field sets path to 0 afterwards.
RuntimeClipBinding SpeedOf(const char* path)
{
    RuntimeClipBinding binding;
    binding.path = FieldPathHash(path);
    binding.classID = kFieldProbeClassID;
    binding.attribute = FieldPathHash("m_Speed");
    return binding;
}

class BindingSetTest : public GenericBindingTest
{
  protected:
    void TearDown() override
    {
        // The set was built from the bindings, so it goes first. A test that destroys the set
        // itself must also clear m_Set, or it would be destroyed a second time here.
        DestroyBindingSet(m_Set, m_Heap);
        DestroyAnimationSetBindings(m_Bindings, m_Heap);
        GenericBindingTest::TearDown();
    }
    // Overwrites m_Bindings and m_Set, so a test that builds again has to destroy the earlier pair
    // first. Scene values are read during the build: whatever should count as a default must be in
    // place before the call.
    BindingSet& Build(const RuntimeClipRecipe& recipe, bool reduceConstants = false)
    {
        using namespace kinemo;
        LayerConstant* layer = CreateLayerConstant(kNoStateMachine, 0, m_Chain);
        m_Controller = CreateControllerConstant(1, &layer, 0, nullptr, nullptr, nullptr, m_Chain);
        AnimationClip& clip = ReadClip(recipe);
        m_Bindings = BuildAnimationSetBindings(m_Controller, {PPtr<AnimationClip>(&clip)}, m_Heap);
        m_Set = BuildBindingSet(*m_Bindings, *m_Root, nullptr, *m_Controller, reduceConstants, m_Heap);
        EXPECT_NE(nullptr, m_Set);
        return *m_Set;
    }

    kinemo::memory::ChainedAllocator m_Chain{1 << 14};
    kinemo::memory::KinemoAllocator m_Heap{kMemAnimation};
    kinemo::ControllerConstant* m_Controller = nullptr;
    AnimationSetBindings* m_Bindings = nullptr;
    BindingSet* m_Set = nullptr;
};

// Animated: the root's and Arm's positions, a missing path's position, Arm's speed; constant: Hand's
// position (1, 2, 3) and Arm's scale (1, 1, 1).
RuntimeClipRecipe SceneClip()
{
    // Ten animated floats: 0 to 2 for the root, 3 to 5 for Arm, 6 to 8 for the absent path and 9
    // for the speed. The constants follow, Hand's position at 10 to 12 and Arm's scale at 13 to
    // 15. The bindings must keep this order.
    RuntimeClipRecipe recipe = LinearRuntimeClip({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4});
    recipe.constants = {1, 2, 3, 1, 1, 1};
    recipe.bindings = {
        TransformBindingOf("", kBindTransformPosition),         TransformBindingOf("Arm", kBindTransformPosition),
        TransformBindingOf("Gone", kBindTransformPosition),     SpeedOf("Arm"),
        TransformBindingOf("Arm/Hand", kBindTransformPosition), TransformBindingOf("Arm", kBindTransformScale)};
    return recipe;
}

// Position i of the set's values becomes (i, i, i).
void FillPositions(kinemo::ValueArray& values)
{
    // The 10 added keeps every value away from zero, where the root starts, so a write can be told
    // from no write: position 0 becomes (10, 10, 10).
    for (uint32_t i = 0; i < values.m_PositionCount; ++i)
        values.m_PositionValues[i] = kinemo::float4(float(i + 10), float(i + 10), float(i + 10), 0);
}

// Position values are packed without gaps in target order, so the index counts position targets
// and passes over scales. A target whose path was not found still takes an index. Gives -1 when
// the transform has no position target.
int PositionIndexOf(const BindingSet& set, const Transform* transform)
{
    int index = 0;
    for (const TransformTarget& target : set.transformTargets)
    {
        if (target.attribute != kBindTransformPosition)
            continue;
        if (target.transform == transform)
            return index;
        ++index;
    }
    return -1;
}
} // namespace

TEST_F(BindingSetTest, TargetsAreFoundByPathAndStartFromTheScene)
{
    // The probe and the values below come before Build, which looks for the components and reads
    // their fields as defaults.
    FieldProbe& probe = AddProbe(*m_Arm);
    probe.m_Speed = 0.75f;
    m_Arm->SetLocalPosition(Vector3f(5, 6, 7));
    BindingSet& set = Build(SceneClip());
    // Of the six bindings five are transforms; the sixth is the float.
    ASSERT_EQ(5u, set.transformTargets.size());
    int missing = 0;
    for (const TransformTarget& target : set.transformTargets)
        missing += target.transform == nullptr;
    EXPECT_EQ(1, missing) << "the missing path keeps an empty target";
    // All three bits are set although no curve here drives a rotation, so the mask cannot be read
    // as a list of the bound attributes.
    EXPECT_EQ(kPositionChanged | kRotationChanged | kScaleChanged, set.transformMask);
    // The root's index uses the numbering of the position values; -1 on the next line means that
    // no curve drives its rotation.
    EXPECT_EQ(PositionIndexOf(set, m_Root), set.rootPositionIndex);
    EXPECT_EQ(-1, set.rootRotationIndex);
    EXPECT_FALSE(set.hasRectTransform);

    // The index is looked up because bindings are sorted by path hash, which makes a fixed number
    // depend on the hash values.
    const int arm = PositionIndexOf(set, m_Arm);
    ASSERT_GE(arm, 0);
    EXPECT_EQ(5.0f, set.values->m_PositionValues[arm].x) << "the defaults are the scene's values";
    EXPECT_EQ(7.0f, set.values->m_PositionValues[arm].z);
    ASSERT_EQ(1u, set.values->m_FloatCount);
    EXPECT_EQ(0.75f, set.values->m_FloatValues[0]);
}

TEST_F(BindingSetTest, WriteBackSkipsMissingAndSkippedTargetsAndNotifiesOnce)
{
    FieldProbe& probe = AddProbe(*m_Arm);
    BindingSet& set = Build(SceneClip());
    FillPositions(*set.values);
    set.values->m_FloatValues[0] = 2.0f;
    // The last argument names a transform to leave out. The root is passed here because
    // WriteRootTransformValues writes it separately below.
    WriteTransformValues(set, *set.values, m_Root);
    WriteFloatValues(set, *set.values);
    const float expected = float(PositionIndexOf(set, m_Arm) + 10);
    EXPECT_EQ(expected, m_Arm->GetLocalPosition().y);
    EXPECT_EQ(Vector3f(0, 0, 0), m_Root->GetLocalPosition()) << "the skipped transform is left alone";
    // The scale is marked although its value is the one the scene already had: this kind of write
    // does not compare.
    EXPECT_EQ(kPositionChanged | kScaleChanged, m_Arm->GetPendingChangeMask());
    EXPECT_EQ(2.0f, probe.m_Speed);
    EXPECT_EQ(1, probe.awakeCount) << "a changed component hears once";
    // The field already holds 2 from the first write, so nothing changes and no component is
    // woken.
    WriteFloatValues(set, *set.values);
    EXPECT_EQ(1, probe.awakeCount) << "an unchanged field wakes nobody";

    // The messages go out after all the writes, so one call clears Arm and Hand together.
    NotifyTransforms(*m_Root, &set);
    EXPECT_EQ(0, m_Arm->GetPendingChangeMask());
    EXPECT_EQ(0, m_Hand->GetPendingChangeMask()) << "sent with Arm's subtree";

    WriteRootTransformValues(set, *set.values, *m_Root);
    EXPECT_EQ(float(set.rootPositionIndex + 10), m_Root->GetLocalPosition().x);
    // The root's own write leaves no mark behind, so no further notify call is needed for it.
    EXPECT_EQ(0, m_Root->GetPendingChangeMask());
}

// A quiet notification gives up when some transform in the hierarchy asked for the change message,
// since that message has to come from the main thread. It reports this by giving false.
TEST_F(BindingSetTest, QuietNotificationsLeaveHierarchiesWithAListenerToTheMainThread)
{
    BindingSet& set = Build(SceneClip());
    FillPositions(*set.values);
    m_Hand->SetWantsTransformChanged(true);
    // With null no transform is left out, so the root is written too.
    WriteTransformValues(set, *set.values, nullptr);
    EXPECT_FALSE(NotifyTransformsQuietly(*m_Root, &set)) << "Hand listens: its message is the main thread's";
    // Giving up leaves the marks in place, so the change can still be announced later; the second
    // quiet call below clears them.
    EXPECT_NE(0, m_Arm->GetPendingChangeMask());

    m_Hand->SetWantsTransformChanged(false);
    EXPECT_TRUE(NotifyTransformsQuietly(*m_Root, &set));
    EXPECT_EQ(0, m_Arm->GetPendingChangeMask());
    EXPECT_EQ(0, m_Hand->GetPendingChangeMask());
}

TEST_F(BindingSetTest, ChangeCheckedWritesMarkNothingForTheSameValue)
{
    BindingSet& set = Build(SceneClip());
    FillPositions(*set.values);
    // This flag chooses the kind of write: when set, each value is compared with the transform's
    // own before it is stored.
    set.hasRectTransform = true; // as when a RectTransform is bound
    WriteTransformValues(set, *set.values, nullptr);
    // Clears the marks of the first write, so any mark found after the second must come from
    // writing equal values.
    NotifyTransforms(*m_Root, &set);
    WriteTransformValues(set, *set.values, nullptr);
    EXPECT_EQ(0, m_Arm->GetPendingChangeMask());
    EXPECT_EQ(0, m_Root->GetPendingChangeMask());
    set.hasRectTransform = false;
    WriteTransformValues(set, *set.values, nullptr);
    EXPECT_NE(0, m_Arm->GetPendingChangeMask()) << "raw writes always mark";
}

TEST_F(BindingSetTest, DestroyedTargetsAreClearedAndSkipped)
{
    AddProbe(*m_Arm);
    BindingSet& set = Build(SceneClip());
    // No rebuild follows: the live set has to let go of the destroyed transform by itself.
    Norvo::DestroyGameObjectHierarchy(*m_Hand->GetGameObject());
    m_Hand = nullptr;
    int empty = 0;
    for (const TransformTarget& target : set.transformTargets)
        empty += target.transform == nullptr;
    // One is the path that was never found, the other is Hand.
    EXPECT_EQ(2, empty);
    Norvo::DestroyGameObjectHierarchy(*m_Arm->GetGameObject());
    // A float target is emptied through its kind, which then tells WriteFloatValues to pass over
    // it.
    EXPECT_EQ(kFieldBindingNone, set.floatTargets[0].kind);
    FillPositions(*set.values);
    WriteTransformValues(set, *set.values, nullptr);
    WriteFloatValues(set, *set.values);
    NotifyTransforms(*m_Root, &set);
    // The targets around the emptied ones are still written, each from its own index.
    EXPECT_EQ(float(set.rootPositionIndex + 10), m_Root->GetLocalPosition().x);
}

// Constants are dropped from the end of the list and the search stops at the first one that
// differs from the scene. Arm's scale is last, Hand's position before it. With the scale at (2, 1,
// 1) nothing goes and 5 stay, even though Hand matches; with Hand at zero the scale alone goes and
// 4 stay. The flag is true only when both are gone. A difference of 0.000005 still counts as
// equal, 0.00002 does not.
TEST_F(BindingSetTest, ConstantsThatMatchTheSceneAtTheEndAreDropped)
{
    struct Case
    {
        Vector3f handPosition;
        Vector3f armScale;
        uint32_t kept; // transform bindings kept of 5 (3 animated)
        bool dropped;
    };
    const Case cases[] = {
        {Vector3f(1, 2, 3), Vector3f(1, 1, 1), 3, true},
        {Vector3f(0, 0, 0), Vector3f(1, 1, 1), 4, false},
        {Vector3f(1, 2, 3), Vector3f(2, 1, 1), 5, false},
        {Vector3f(1, 2, 3.000005f), Vector3f(1, 1, 1.000005f), 3, true},
        {Vector3f(1, 2, 3.00002f), Vector3f(1, 1, 1), 4, false},
    };
    for (const Case& c : cases)
    {
        // Build overwrites both pointers, so the pair from the previous case is released first. On
        // the first pass both are null.
        DestroyBindingSet(m_Set, m_Heap);
        DestroyAnimationSetBindings(m_Bindings, m_Heap);
        // The scene is set before building, because the build compares the constants with it.
        m_Hand->SetLocalPosition(c.handPosition);
        m_Arm->SetLocalScale(c.armScale);
        BindingSet& set = Build(SceneClip(), true);
        EXPECT_EQ(c.kept, set.transformTargets.size()) << c.handPosition.z << " " << c.armScale.x;
        EXPECT_EQ(c.dropped, set.constantsDropped);
        // The scale is the last constant, so it survives only when nothing was dropped.
        EXPECT_EQ(c.kept == 5 ? 1u : 0u, set.values->m_ScaleCount);
    }
}

// Here the position curves end at skeleton nodes and the float curves at components in the scene,
// so the two kinds are looked up in different places.
TEST_F(BindingSetTest, AnOptimisedHierarchyDrivesTheAvatarNodesAndFindsFieldsOnTheExposedTransforms)
{
    // The avatar: the root, Arm and Arm/Hand, node n's default position (n, 0, 0). Only Arm is exposed,
    // directly below the root as an optimised hierarchy leaves it.
    using namespace kinemo;
    Skeleton* skeleton = CreateSkeleton(3, 0, m_Heap);
    // Nodes are identified by the hash of their full path, with 0 for the root, just as the clip's
    // bindings are.
    const uint32_t ids[3] = {0, FieldPathHash("Arm"), FieldPathHash("Arm/Hand")};
    for (uint32_t n = 0; n < 3; ++n)
    {
        skeleton->m_ID[n] = ids[n];
        // Gives the parents -1, 0 and 1: a single chain with the root at its top.
        skeleton->m_Node[n].m_ParentId = static_cast<int32_t>(n) - 1;
    }
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, m_Heap);
    for (uint32_t n = 0; n < 3; ++n)
        pose->m_X[n].t = float4(float(n), 0, 0, 0);
    AvatarConstant* avatar = CreateAvatarConstant(skeleton, pose, pose, nullptr, nullptr, -1, xform(), m_Heap);
    ASSERT_NE(nullptr, avatar);
    // These are hashes of the plain names, so the last is "Hand" where ids has "Arm/Hand".
    uint32_t names[3] = {FieldPathHash("Root"), FieldPathHash("Arm"), FieldPathHash("Hand")};
    avatar->m_SkeletonNameIDArray.Set(names);
    avatar->m_SkeletonNameIDCount = 3;
    // Once Hand has left Arm, the scene has no "Arm/Hand". The curve on that path can be resolved
    // only through the avatar.
    m_Hand->SetParent(nullptr);
    NewTransform("Hand", m_Root);

    FieldProbe& root = AddProbe(*m_Root);
    FieldProbe& arm = AddProbe(*m_Arm);
    root.m_Speed = 5;
    arm.m_Speed = 7;
    // Curves 0 to 2 move Arm, 3 to 5 move Hand, 6 is the root's speed and 7 is Arm's.
    RuntimeClipRecipe recipe = LinearRuntimeClip({0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 2, 2, 2, 3, 4});
    RuntimeClipBinding rootSpeed = SpeedOf("Root");
    rootSpeed.path = 0;
    recipe.bindings = {TransformBindingOf("Arm", kBindTransformPosition),
                       TransformBindingOf("Arm/Hand", kBindTransformPosition), rootSpeed, SpeedOf("Arm")};
    LayerConstant* layer = CreateLayerConstant(kNoStateMachine, 0, m_Chain);
    m_Controller = CreateControllerConstant(1, &layer, 0, nullptr, nullptr, nullptr, m_Chain);
    AnimationClip& clip = ReadClip(recipe);
    m_Bindings = BuildAnimationSetBindings(m_Controller, {PPtr<AnimationClip>(&clip)}, m_Heap);
    ASSERT_NE(nullptr, m_Bindings);
    m_Set = BuildBindingSetFromAvatar(*m_Bindings, *m_Root, *avatar, *m_Controller, false, m_Heap);
    ASSERT_NE(nullptr, m_Set);
    BindingSet& set = *m_Set;

    EXPECT_TRUE(set.positionTargets.empty()) << "no transform is written directly";
    // Three slots for each of the three nodes, the position first, so node n's position index is
    // at 3 * n. A slot holds an index into the set's values, or -1 when no curve drives it.
    ASSERT_EQ(9u, set.skeletonTQSMap.size());
    const int32_t armAt = set.skeletonTQSMap[3 * 1];
    const int32_t handAt = set.skeletonTQSMap[3 * 2];
    EXPECT_EQ(-1, set.skeletonTQSMap[0]) << "nothing drives the root's position";
    ASSERT_GE(armAt, 0);
    ASSERT_GE(handAt, 0);
    EXPECT_NE(armAt, handAt);
    // The defaults come from the avatar's pose, where node n lies at x = n, and not from the
    // scene's transforms.
    EXPECT_EQ(1.0f, set.values->m_PositionValues[armAt].x) << "the values start from the default pose";
    EXPECT_EQ(2.0f, set.values->m_PositionValues[handAt].x);

    // The fields: the root's by its own path, Arm's on the exposed Arm; both start from the scene.
    ASSERT_EQ(2u, set.floatTargets.size());
    EXPECT_EQ(&root, set.floatTargets[0].targetObject);
    EXPECT_EQ(&arm, set.floatTargets[1].targetObject);
    EXPECT_EQ(5.0f, set.values->m_FloatValues[0]);
    EXPECT_EQ(7.0f, set.values->m_FloatValues[1]);
    set.values->m_FloatValues[1] = 9;
    WriteFloatValues(set, *set.values);
    EXPECT_EQ(9.0f, arm.m_Speed);

    // Destroyed here and not in TearDown, because the avatar it was built from goes next, followed
    // by the pose and skeleton that the avatar was made from. Clearing m_Set keeps TearDown from
    // destroying it again.
    DestroyBindingSet(m_Set, m_Heap);
    m_Set = nullptr;
    DestroyAvatarConstant(avatar, m_Heap);
    DestroySkeletonPose(pose, m_Heap);
    DestroySkeleton(skeleton, m_Heap);
}

TEST_F(BindingSetTest, SkeletonPosesNeverWriteNodeZero)
{
    kinemo::Skeleton* skeleton = kinemo::CreateSkeleton(3, 0, m_Heap);
    kinemo::SkeletonPose* pose = kinemo::CreateSkeletonPose(*skeleton, m_Heap);
    for (uint32_t n = 0; n < 3; ++n)
    {
        // Every node gets a position other than zero, so the root staying at zero shows that it
        // was skipped and not written with an equal value.
        pose->m_X[n].t = kinemo::float4(float(n + 1), 0, 0, 0);
        // The length is 2, so the stored rotation must come out with w = 2 / 2 = 1.
        pose->m_X[n].q = kinemo::float4(0, 0, 0, 2); // normalised on the way
    }
    SkeletonTransforms transforms;
    // Entry n belongs to node n. The null in the last place stands for a node without a transform,
    // which the write has to pass over.
    transforms.transforms = {m_Root, m_Arm, nullptr};
    transforms.transformMask = kPositionChanged | kRotationChanged;
    WriteSkeletonPose(transforms, *pose);
    EXPECT_EQ(Vector3f(0, 0, 0), m_Root->GetLocalPosition()) << "node 0 is the avatar root, placed by root motion";
    EXPECT_EQ(Vector3f(2, 0, 0), m_Arm->GetLocalPosition());
    EXPECT_EQ(1.0f, m_Arm->GetLocalRotation().w);
    EXPECT_EQ(kPositionChanged | kRotationChanged, m_Arm->GetPendingChangeMask());
    // The skeleton's transforms are passed in place of a binding set, which is null here; they are
    // told and cleared in the same way.
    NotifyTransforms(*m_Root, nullptr, &transforms);
    EXPECT_EQ(0, m_Arm->GetPendingChangeMask());
    kinemo::DestroySkeletonPose(pose, m_Heap);
    kinemo::DestroySkeleton(skeleton, m_Heap);
}

// Telling a component can run code that destroys the set while WriteFloatValues is still going
// through its targets. The write has to notice this and stop, since going on would read released
// memory.
TEST_F(BindingSetTest, ASetDestroyedByItsOwnWriteStopsWriting)
{
    FieldProbe& arm = AddProbe(*m_Arm);
    FieldProbe& hand = AddProbe(*m_Hand);
    RuntimeClipRecipe recipe = LinearRuntimeClip({0, 0, 0}, {1, 1, 1});
    recipe.bindings = {SpeedOf("Arm"), SpeedOf("Arm/Hand"), SpeedOf("Arm")};
    // The third curve drives another field of the same probe, which gives Arm two targets and Hand
    // one.
    recipe.bindings[2].attribute = FieldPathHash("m_Offset.x");
    BindingSet& set = Build(recipe);
    ASSERT_EQ(3u, set.floatTargets.size());
    // The first probe told destroys the set, as a script destroying the animator would.
    auto destroy = [this]
    {
        DestroyBindingSet(m_Set, m_Heap);
        m_Set = nullptr;
    };
    // Both probes get the callback because the order of the targets depends on path hashes;
    // whichever is told first destroys the set.
    arm.onAwake = destroy;
    hand.onAwake = destroy;
    // The values are held outside the set, since set.values would go away with it in the middle of
    // the write.
    kinemo::ValueArray values;
    float floats[3] = {1, 2, 3};
    values.m_FloatCount = 3;
    values.m_FloatValues.Set(floats);
    WriteFloatValues(set, values);
    EXPECT_EQ(nullptr, m_Set);
    // The sum is 1 whichever probe came first. After the write the reference named set must not be
    // used, so the checks look at m_Set and the probes.
    EXPECT_EQ(1, arm.awakeCount + hand.awakeCount) << "nothing is told once the set is gone";
}
