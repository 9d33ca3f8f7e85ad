#pragma once
// The Animation component tests: the state fixture's classes and clock, a root game object with a child
// "Child", an Animation on the root, and clips whose curves move the child.
#include <string>
#include <vector>

#include "Tests/Runtime/Animation/State/AnimationStateFixture.h"

class Animation;

namespace AnimationComponentTesting
{
struct LoggedRecord
{
    std::string message;
    int mode;
    int instanceID;
};

class AnimationComponentTest : public AnimationStateTesting::AnimationStateTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // A legacy clip named `name` moving path's local position x linearly from `from` to `to` over `length`
    // seconds (length 0: one key at `from`).
    AnimationClip& PositionClip(const std::string& name, const char* path, float from, float to, float length = 1.0f,
                                int wrapMode = 0);
    // A clip holding the child's position x at `value` (two equal keys over one second).
    AnimationClip& ConstantClip(const std::string& name, float value, int wrapMode = 0);
    // Adds the clips to the root's Animation (no default clip).
    Animation& AddAnimation(std::initializer_list<AnimationClip*> clips);
    // Moves the clock on by `seconds` and ticks the component.
    void Step(double seconds);
    float ChildX() const;

    Transform* m_Root = nullptr;
    Transform* m_Child = nullptr;
    Animation* m_Animation = nullptr;
    std::vector<LoggedRecord> m_Logged;
};
} // namespace AnimationComponentTesting
