/*
 * Checks a controller's serialized form and its links to clips and animators. The load tests write
 * a controller to bytes, patch single words or indices, and read the result back, expecting either
 * an identical rewrite or a controller without its constant. The later tests follow a notification
 * from a changed clip or a destroyed controller to the animators, using probes that log what they
 * hear in order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace AnimatorTesting
{
namespace
{
// Empty name: a 4-byte length, then m_ControllerSize, then the blob with the layer count first.
constexpr size_t kControllerSizeOffset = 4;
// Both offsets hold only for an empty name, which is why the tests that patch bytes pass "" to
// NewController. Characters in the name would push the size and the blob further back.
constexpr size_t kLayerCountOffset = 8;

// Overwrites four bytes in place without resizing, so offset + 4 must lie within the vector.
void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t word)
{
    std::memcpy(bytes.data() + offset, &word, 4);
}
} // namespace

TEST_F(AnimatorTest, AControllerWrittenReadAndWrittenAgainIsByteIdentical)
{
    AnimatorController& built = NewController(2, "");
    const std::vector<uint8_t> bytes = Write(built);
    EXPECT_EQ(0u, bytes.size() % 4);
    AnimatorController& read = ReadController(bytes);
    ASSERT_NE(nullptr, read.GetControllerConstant());
    EXPECT_NE(nullptr, read.GetClipBindings());
    EXPECT_EQ(2u, read.GetControllerConstant()->m_LayerCount);
    EXPECT_EQ(built.GetControllerSize(), read.GetControllerSize());
    // Comparing whole byte vectors also covers fields that have no check of their own here.
    EXPECT_EQ(bytes, Write(read));
    EXPECT_EQ("Walk", read.StringFromID(kWalkID));
    EXPECT_EQ("Upper", read.StringFromID(501));
    // An id that is not in the table gives an empty string.
    EXPECT_EQ("", read.StringFromID(0xBAD));
}

TEST_F(AnimatorTest, AStoredSizeOfZeroStillReads)
{
    std::vector<uint8_t> bytes = Write(NewController(1, ""));
    PutWord(bytes, kControllerSizeOffset, 0);
    AnimatorController& read = ReadController(bytes);
    ASSERT_NE(nullptr, read.GetControllerConstant());
    EXPECT_EQ(0u, read.GetControllerSize());
    // The rewritten bytes still hold the 0, so the stored size is carried through as it was read
    // and not computed anew from the blob.
    EXPECT_EQ(bytes, Write(read));
}

TEST_F(AnimatorTest, ACountBeyondTheBytesFailsTheLoadAndItsAnimatorStaysUninitialized)
{
    std::vector<uint8_t> bytes = Write(NewController(1, ""));
    // The count claims about two billion layers while the bytes hold one, so the read has to stop
    // at the end of the data.
    PutWord(bytes, kLayerCountOffset, 0x7FFFFFFF);
    LogCapture log;
    AnimatorController& read = ReadController(bytes);
    EXPECT_EQ(nullptr, read.GetControllerConstant());
    EXPECT_EQ(nullptr, read.GetClipBindings());
    EXPECT_TRUE(log.Contains("unsound data")) << log.All();
    // An animator given such a controller is still created and listed by its manager. It merely
    // stays uninitialized, and an Update neither binds it nor fails.
    Animator& animator = NewAnimator(&read);
    EXPECT_FALSE(animator.IsInitialized());
    EXPECT_TRUE(animator.IsInManagerList());
    animator.Update(0.1f);
    EXPECT_FALSE(animator.IsInitialized());
}

// The failed load keeps the stored size; writing the controller (as a copy does) must not reserve it.
TEST_F(AnimatorTest, AControllerLeftWithoutItsBlobWritesWithoutReservingItsStoredSize)
{
    std::vector<uint8_t> bytes = Write(NewController(1, ""));
    // The huge size alone would not stop the load, since the size is not what the read relies on.
    // The bad layer count makes it fail and leaves the controller with a large stored size but no
    // constant.
    PutWord(bytes, kControllerSizeOffset, 0x7FFFFFF0u);
    PutWord(bytes, kLayerCountOffset, 0x7FFFFFFF);
    LogCapture log;
    AnimatorController& read = ReadController(bytes);
    ASSERT_EQ(nullptr, read.GetControllerConstant());
    const std::vector<uint8_t> written = Write(read);
    EXPECT_LE(read.GetAllocator().GetLastBlockCapacity(), 64u * 1024) << "a default blob, not the stored 2 GB";
    // The bytes written from the failed controller form a sound blob again, so a copy of it can be
    // loaded.
    EXPECT_NE(nullptr, ReadController(written).GetControllerConstant());
}

TEST_F(AnimatorTest, AnIndexOutsideItsArrayFailsTheLoad)
{
    AnimatorController& built = NewController(1, "");
    // The default state of the one machine.
    const_cast<kinemo::StateMachineConstant*>(built.GetControllerConstant()->m_StateMachineArray[0].Get())
        ->m_DefaultState = 9;
    // The index is changed before writing, so the bytes are well formed and every count fits. Only
    // a check of the index against the number of states can reject them.
    std::vector<uint8_t> bytes = Write(built);
    LogCapture log;
    EXPECT_EQ(nullptr, ReadController(bytes).GetControllerConstant());
    EXPECT_FALSE(log.All().empty());
}

TEST_F(AnimatorTest, AChangedClipReachesTheAnimatorsThroughTheController)
{
    AnimationClip* clip =
        static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(clip->GetInstanceID());
    AnimatorController& built = NewController(1, "");
    std::vector<uint8_t> bytes = Write(built);
    AnimatorController& controller = *static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(controller.GetInstanceID());
    // The first controller only supplies the constant and the names. The clip list pairs a live
    // clip with an empty reference, to show that just the live one is linked.
    controller.SetAsset(built.GetControllerConstant(), built.GetTOS(),
                        {PPtr<AnimationClip>(clip), PPtr<AnimationClip>()});
    controller.AwakeFromLoad(kDefaultAwakeFromLoad);
    // The missing clip gets no link.
    EXPECT_EQ(1, controller.GetDependencies().GetSize());
    Animator& animator = NewAnimator(&controller);
    AnimatorProbe& probe = AddProbe(animator);
    probe.label = "probe";
    controller.GetUsers().AddUser(probe.users);
    ASSERT_TRUE(animator.IsInitialized());

    // The message is sent to the clip's users only, so the probe can hear of it solely through the
    // controller. The animator drops its bindings in the same pass, and EnsureBindings can make
    // them again because the controller is still alive.
    clip->NotifyUsers(Messages::kDidModifyMotion);
    EXPECT_EQ((std::vector<std::string>{"probe OnDidModifyAnimatorController"}), AnimatorProbe::s_Heard);
    EXPECT_FALSE(animator.IsInitialized());
    EXPECT_TRUE(animator.EnsureBindings());
    // Registering again leaves one link per live clip.
    controller.RegisterClipDependencies();
    EXPECT_EQ(1, controller.GetDependencies().GetSize());
}

TEST_F(AnimatorTest, ADestroyedControllerTellsItsAnimatorsTheLastBoundFirst)
{
    AnimatorController& controller = NewController();
    Animator& first = NewAnimator(&controller, "first");
    Animator& second = NewAnimator(&controller, "second");
    AnimatorProbe& a = AddProbe(first);
    AnimatorProbe& b = AddProbe(second);
    a.label = "A";
    b.label = "B";
    // A is registered before B and the expected log has B first, so users are told in the reverse
    // order of their registration.
    controller.GetUsers().AddUser(a.users);
    controller.GetUsers().AddUser(b.users);
    ASSERT_TRUE(first.IsInitialized() && second.IsInitialized());
    DestroySingleObject(&controller);
    EXPECT_EQ((std::vector<std::string>{"B OnDidModifyAnimatorController", "A OnDidModifyAnimatorController"}),
              AnimatorProbe::s_Heard);
    EXPECT_FALSE(first.IsInitialized());
    EXPECT_FALSE(second.IsInitialized());
    // Unlike after a clip change, the bindings cannot be made again, because the controller they
    // came from is gone.
    EXPECT_FALSE(first.EnsureBindings());
}
} // namespace AnimatorTesting
