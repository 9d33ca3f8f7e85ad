/*
 * Builds the small scene the component tests run on and captures what they log. SetUp creates the
 * root and child transforms, then points a file-level pointer at the fixture's record list,
 * because the log hook is a plain function that receives no fixture. The clip helpers make clips
 * for AddAnimation, which stores the component that Step later ticks, so AddAnimation has to run
 * before Step.
 */
#include "Tests/Runtime/Animation/Component/AnimationComponentFixture.h"

#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace AnimationComponentTesting
{
namespace
{
std::vector<LoggedRecord>* s_Logged = nullptr;

void RecordLog(std::string& message, std::string&, std::string&, int, std::string&, int&, int mode, int instanceID)
{
    if (s_Logged)
        s_Logged->push_back({message, mode, instanceID});
}
} // namespace

void AnimationComponentTest::SetUp()
{
    AnimationStateTest::SetUp();
    m_Root = &NewTransform("Root");
    m_Child = &NewTransform("Child", m_Root);
    s_Logged = &m_Logged;
    SetLogEntryHook(&RecordLog);
}

void AnimationComponentTest::TearDown()
{
    // Unhooked before the base teardown, so entries logged there do not land in m_Logged and
    // s_Logged never outlives the fixture it points into.
    SetLogEntryHook(nullptr);
    s_Logged = nullptr;
    AnimationStateTest::TearDown();
}

AnimationClip& AnimationComponentTest::PositionClip(const std::string& name, const char* path, float from, float to,
                                                    float length, int wrapMode)
{
    auto* clip =
        static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    clip->SetName(name.c_str());
    clip->SetWrapMode(wrapMode);
    m_Objects.push_back(clip->GetInstanceID());
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, from));
    // A second key at time 0 would make the slope below divide by zero. With a single key the loop
    // body never runs.
    if (length > 0.0f)
        curve.AddKey(Keyframe(length, to));
    // Straight lines, so the expected values are exact.
    for (int i = 0; i + 1 < curve.GetKeyCount(); ++i)
    {
        // Going from 0 to 4 over 4 seconds gives a slope of 1, written to both ends of the
        // segment.
        const float slope =
            (curve.GetKey(i + 1).value - curve.GetKey(i).value) / (curve.GetKey(i + 1).time - curve.GetKey(i).time);
        curve.GetKey(i).outSlope = slope;
        curve.GetKey(i + 1).inSlope = slope;
    }
    clip->SetCurve(path, ClassID::kTransform, MonoScriptReference(), "m_LocalPosition.x", &curve);
    return *clip;
}

AnimationClip& AnimationComponentTest::ConstantClip(const std::string& name, float value, int wrapMode)
{
    return PositionClip(name, "Child", value, value, 1.0f, wrapMode);
}

Animation& AnimationComponentTest::AddAnimation(std::initializer_list<AnimationClip*> clips)
{
    auto* animation =
        static_cast<Animation*>(Object::Produce(Animation::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Animation::Clips references;
    for (AnimationClip* clip : clips)
        references.push_back(PPtr<AnimationClip>(clip));
    // The list is filled before the component is attached and woken, so waking sees every clip.
    animation->SetClips(references);
    m_Root->GetGameObject()->AddComponentInternal(animation);
    animation->AwakeFromLoad(kDefaultAwakeFromLoad);
    m_Animation = animation;
    return *animation;
}

void AnimationComponentTest::Step(double seconds)
{
    m_Now += seconds;
    // The time manager is set first, so it and the tick agree on the time.
    m_Time->SetTime(m_Now);
    m_Animation->Tick(m_Now);
}

float AnimationComponentTest::ChildX() const
{
    return m_Child->GetLocalPosition().x;
}
} // namespace AnimationComponentTesting
