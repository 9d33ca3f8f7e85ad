#pragma once
// The animation-state tests: the clip classes and a time manager on a manual clock, a recording event
// dispatcher in place of the script call, and a small owner component the states report to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Objects/Scene/Component.h"

class TimeManager;
class Transform;

namespace AnimationStateTesting
{
// Stands in for the Animation component: it only carries the states' events.
class TestOwner : public Norvo::Component
{
  public:
    TestOwner();
};

struct FiredEvent
{
    std::string name;
    float time;
};

class AnimationStateTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // A legacy clip whose range is (start, stop), with events at the given times named "e<time>".
    AnimationClip& NewClip(float start, float stop, std::initializer_list<float> eventTimes = {});
    // An active game object with a transform, under `parent` when given.
    Transform& NewTransform(const char* name, Transform* parent = nullptr);
    // Advances the state by `seconds` of global time.
    bool Advance(AnimationState& state, double seconds);
    // The names of the events fired since the last call.
    std::vector<std::string> TakeFired();

  public:
    static std::vector<FiredEvent> s_Fired;
    // Runs inside the dispatch of each event, after it is recorded.
    static std::function<void(const AnimationEvent&, AnimationState&)> s_OnEvent;

  protected:
    double m_Now = 0.0;
    TestOwner* m_Owner = nullptr;
    TimeManager* m_Time = nullptr;
    std::vector<int> m_Objects;
};
} // namespace AnimationStateTesting
