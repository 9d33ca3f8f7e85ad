#pragma once
// The animator tests: the animation module's classes, a time manager on a manual clock, controllers
// built with the core's Create* routines, and game objects with an Animator. A probe component on the
// same object answers "OnAnimatorMove" and "OnAnimatorIK" and records what the user lists tell it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorController.h"
#include "Runtime/Objects/Scene/Component.h"

class TimeManager;
class Transform;

namespace AnimatorTesting
{
// Parameter and state ids of the built controller.
const uint32_t kGoID = 0x60606060;
const uint32_t kIdleID = 0x1D1E;
const uint32_t kWalkID = 0x3A1C;

// A component on an animator's game object: runs the hooks when the animator sends it a message.
class AnimatorProbe : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(AnimatorProbe, 1096, Norvo::Component)

  public:
    explicit AnimatorProbe(MemLabel label) : Norvo::Component(label), users(this) {}
    static void InitializeClass();
    std::function<void()> onMove;
    std::vector<int> ikLayers;
    std::function<void(int)> onIK; // called with the layer, after it is recorded
    UserList users;                // link with a controller's users to hear its notices
    std::string label;             // what s_Heard calls it (the game object may be going while it hears)
    static std::vector<std::string> s_Heard;
};

class AnimatorTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Layers (layer 1 with an IK pass when layerCount > 1) on one machine: "Idle" goes to "Walk" on the
    // trigger kGoID; both states without clips. One float parameter follows the trigger.
    AnimatorController& NewController(uint32_t layerCount = 1, const char* name = "Hero");
    // A controller asset holding a copy of `constant` (built by the test with its own allocator).
    AnimatorController& WrapController(const kinemo::ControllerConstant& constant, const char* name = "Built");
    // An active game object with a transform and an Animator (enabled, awake) playing `controller`.
    Animator& NewAnimator(AnimatorController* controller, const char* name = "hero", Transform* parent = nullptr);
    AnimatorProbe& AddProbe(Animator& animator);
    Transform& NewTransform(const char* name, Transform* parent = nullptr);
    std::vector<uint8_t> Write(Object& object);
    AnimatorController& ReadController(const std::vector<uint8_t>& bytes);
    // Normalized time of the current state of layer 0's machine.
    static float StateTime(const Animator& animator);
    static uint32_t StateIndex(const Animator& animator);
    // Moves the clock on by `seconds` and runs the time manager's frame update.
    void AdvanceClock(double seconds);

    TimeManager* m_Time = nullptr;
    std::vector<int> m_Objects;
};
} // namespace AnimatorTesting
