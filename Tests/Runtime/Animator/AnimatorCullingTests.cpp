// Culling by renderer visibility: an animator in culling mode 1 writes its pose only while one of the
// renderers below it is visible, and writes the current pose in the frame one comes back into view.
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Animator/AnimatorClipFixture.h"

namespace AnimatorTesting
{
namespace
{
class AnimatorCullingTest : public AnimatorClipBindingTest
{
  protected:
    Renderer& AddRenderer(Transform& transform)
    {
        auto* renderer = static_cast<Renderer*>(static_cast<Norvo::Component*>(
            Object::Produce(ClassID::kMeshRenderer, 0, kMemBaseObject, kCreateObjectDefault)));
        transform.GetGameObject()->AddComponentInternal(renderer);
        renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
        return *renderer;
    }
};
} // namespace

// What a camera's culling reports: both renderers seen, then the camera turned away from both, then
// back towards one.
TEST_F(AnimatorCullingTest, AnAnimatorOutOfViewIsNotWrittenAndResumesWhenOneRendererIsSeen)
{
    Animator& animator = AnimatorWithArm(PlayingController(MoveClip()));
    Renderer& arm = AddRenderer(*m_Arm);
    Renderer& body = AddRenderer(NewTransform("Body", m_Root));
    animator.SetCullingMode(Animator::kCullBasedOnRenderers);
    EXPECT_FALSE(animator.IsVisible()) << "nothing seen yet";
    // Frames of 0.1 s. Coming into view evaluates at once with the frame's delta: the first time the
    // whole step (state 0.1), so the pose drawn in that frame is the current one.
    m_Time->SetCaptureFramerate(10);
    AdvanceClock(0.1);
    arm.RendererBecameVisible();
    body.RendererBecameVisible();
    EXPECT_TRUE(animator.IsVisible());
    EXPECT_NEAR(0.1f, StateTime(animator), 1e-5f);
    EXPECT_NEAR(0.2f, m_Arm->GetLocalPosition().x, 1e-5f);
    animator.Update(0.25f);
    EXPECT_NEAR(0.7f, m_Arm->GetLocalPosition().x, 1e-5f);

    arm.RendererBecameInvisible();
    EXPECT_TRUE(animator.IsVisible()) << "the body is still seen";
    body.RendererBecameInvisible();
    EXPECT_FALSE(animator.IsVisible());
    animator.Update(0.25f);
    EXPECT_NEAR(0.6f, StateTime(animator), 1e-5f) << "the state machine keeps running";
    EXPECT_NEAR(0.7f, m_Arm->GetLocalPosition().x, 1e-5f) << "but the pose is not written";

    // Back in view: an animator evaluated before only writes the pose of its state.
    body.RendererBecameVisible();
    EXPECT_TRUE(animator.IsVisible());
    EXPECT_NEAR(1.2f, m_Arm->GetLocalPosition().x, 1e-5f);
    EXPECT_NEAR(0.6f, StateTime(animator), 1e-5f);
}

TEST_F(AnimatorCullingTest, ACulledAnimatorStillPlacesItsRootByTheRootsCurvesButNotItsChildren)
{
    Animator& animator = AnimatorWithArm(PlayingController(MoveClip()));
    AddRenderer(*m_Arm);
    animator.SetCullingMode(Animator::kCullBasedOnRenderers);
    ASSERT_FALSE(animator.IsVisible());
    animator.Update(0.5f);
    EXPECT_NEAR(2.0f, m_Root->GetLocalPosition().y, 1e-5f) << "the root's curve, 0 to 4 over the second";
    EXPECT_EQ(0.0f, m_Arm->GetLocalPosition().x) << "the arm's pose is not written";
}

TEST_F(AnimatorCullingTest, ARendererSeenFromInsideAPassDoesNotEvaluateTheAnimatorAgain)
{
    Animator& animator = AnimatorWithArm(PlayingController(MoveClip()));
    Renderer& arm = AddRenderer(*m_Arm);
    animator.SetCullingMode(Animator::kCullBasedOnRenderers);
    m_Time->SetCaptureFramerate(10);
    AdvanceClock(0.1);
    int moves = 0;
    AddProbe(animator).onMove = [&]
    {
        ++moves;
        arm.RendererBecameVisible();
    };
    animator.Update(0.25f);
    EXPECT_TRUE(animator.IsVisible());
    EXPECT_EQ(1, moves);
    EXPECT_NEAR(0.25f, StateTime(animator), 1e-5f) << "one step, not a second one of the frame's 0.1 s";
    EXPECT_NEAR(0.5f, m_Arm->GetLocalPosition().x, 1e-5f) << "the pass goes on to write the pose";
}

// The second pass asks for the visibility as the first pass left it, not as it was when the evaluation began.
TEST_F(AnimatorCullingTest, ARendererHiddenFromInsideAPassLeavesThatPassesPoseUnwritten)
{
    Animator& animator = AnimatorWithArm(PlayingController(MoveClip()));
    Renderer& arm = AddRenderer(*m_Arm);
    animator.SetCullingMode(Animator::kCullBasedOnRenderers);
    arm.RendererBecameVisible();
    ASSERT_TRUE(animator.IsVisible());
    // Coming into view evaluated it once, with the frame's delta.
    const float stateTime = StateTime(animator);
    const float shown = m_Arm->GetLocalPosition().x;
    AddProbe(animator).onMove = [&] { arm.RendererBecameInvisible(); };
    animator.Update(0.25f);
    EXPECT_FALSE(animator.IsVisible());
    EXPECT_NEAR(stateTime + 0.25f, StateTime(animator), 1e-5f) << "the state machine ran";
    EXPECT_EQ(shown, m_Arm->GetLocalPosition().x) << "out of view before the second pass: the pose is not written";
}

TEST_F(AnimatorCullingTest, ADestroyedRendererLeavesTheOthersToDecide)
{
    Animator& animator = AnimatorWithArm(PlayingController(MoveClip()));
    Renderer& arm = AddRenderer(*m_Arm);
    Renderer& body = AddRenderer(NewTransform("Body", m_Root));
    animator.SetCullingMode(Animator::kCullBasedOnRenderers);
    body.RendererBecameVisible();
    ASSERT_TRUE(animator.IsVisible());
    Norvo::DestroyGameObjectHierarchy(*body.GetGameObject());
    EXPECT_FALSE(animator.IsVisible()) << "the arm was never seen";
    arm.RendererBecameVisible();
    EXPECT_TRUE(animator.IsVisible());
    // Back to always animating, then to culling while the arm is out of view: culled at once.
    animator.SetCullingMode(Animator::kCullAlwaysAnimate);
    arm.RendererBecameInvisible();
    EXPECT_TRUE(animator.IsVisible());
    animator.SetCullingMode(Animator::kCullBasedOnRenderers);
    EXPECT_FALSE(animator.IsVisible());
}
} // namespace AnimatorTesting
