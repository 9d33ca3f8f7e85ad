/*
 * Gives each test a small running engine and takes it down again afterwards. SetUp starts the host
 * with the classes the tests need, creates a time manager and puts RecordEvent in the event
 * dispatch slot; TearDown undoes this, with the objects going before their classes. Clips and
 * transforms made by the helpers leave their instance IDs in m_Objects, which is how TearDown
 * finds them. Advance feeds a state the accumulated test time, the events it fires pass through
 * RecordEvent into s_Fired, and TakeFired empties that list.
 */
#include "Tests/Runtime/Animation/State/AnimationStateFixture.h"

#include <cstdio>

#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Clip/AnimationClipHooks.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace AnimationStateTesting
{
// Static because RecordEvent is a free function that is handed no fixture. SetUp resets both, so
// nothing carries over from one test to the next.
std::vector<FiredEvent> AnimationStateTest::s_Fired;
std::function<void(const AnimationEvent&, AnimationState&)> AnimationStateTest::s_OnEvent;

namespace
{
// What the engine reads as time since startup. It stays at 0 throughout a test, so results don't
// depend on how fast the machine runs; tests move m_Now or the TimeManager instead.
double s_Clock = 0.0;

// The event is recorded before the callback runs, so it is in the list whatever the callback then
// does to the state. The callback takes a reference, so it is skipped when there is no state.
void RecordEvent(const AnimationEvent& event, AnimationState* state, Object&)
{
    AnimationStateTest::s_Fired.push_back({event.functionName, event.time});
    if (AnimationStateTest::s_OnEvent && state)
        AnimationStateTest::s_OnEvent(event, *state);
}
} // namespace

TestOwner::TestOwner() : Norvo::Component(kMemBaseObject) {}

void AnimationStateTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.clearFieldRenames = true;
    hostOptions.prepare = [&] { ResetAnimationGlobals(); };
    hostOptions.registerClasses = [&]
    {
        RegisterSceneClasses();
        RegisterManagerClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
        NORVO_REGISTER_CLASS(TimeManager);
        RegisterLegacyAnimationClasses();
    };
    StartEngineHost(hostOptions);
    s_Clock = 0.0;
    SetTimeSinceStartupFunction([] { return s_Clock; });
    m_Time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kTimeManager, m_Time);
    // The module filled the dispatch slot with the script call; the tests record instead.
    ASSERT_NE(GetAnimationEventDispatcher(), nullptr);
    // Must come after the check above: once this has run, the slot is filled whether or not the
    // module did its part.
    SetAnimationEventDispatcher(&RecordEvent);
    s_Fired.clear();
    s_OnEvent = nullptr;
    m_Owner = new TestOwner();
    m_Now = 0.0;
}

void AnimationStateTest::TearDown()
{
    delete m_Owner;
    s_OnEvent = nullptr;
    // Objects are looked up by ID because a test may already have destroyed some of them, as the
    // clip notice test does. Such an ID finds nothing and is skipped, where a stored pointer would
    // dangle.
    for (int id : m_Objects)
        if (Object* object = Object::IDToPointer(id))
            DestroySingleObject(object);
    m_Objects.clear();
    // The context lets go of the manager before it is destroyed, so no lookup can return a dead
    // pointer.
    SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
    DestroySingleObject(m_Time);
    Object::CleanupAllClasses();
    ResetObjectsServices();
    StopEngineHost();
    ResetAnimationGlobals();
    SetTimeSinceStartupFunction(nullptr);
}

AnimationClip& AnimationStateTest::NewClip(float start, float stop, std::initializer_list<float> eventTimes)
{
    auto* clip =
        static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    m_Objects.push_back(clip->GetInstanceID());
    AnimationCurve curve;
    curve.AddKey(Keyframe(start, 0.0f));
    curve.AddKey(Keyframe(stop, 1.0f));
    // The two keys at `start` and `stop` give the clip its range. An event later than `stop`
    // stretches it: with a range of 0 to 1, an event at 2 moves the end to 2.
    clip->SetCurve("", 23, MonoScriptReference(), "m_Weight", &curve);
    for (float time : eventTimes)
    {
        AnimationEvent event;
        event.time = time;
        char name[32];
        // %g drops trailing zeros and keeps six significant digits, so 0.5f becomes "e0.5", 1.0f
        // becomes "e1" and 0.2f becomes "e0.2" despite its rounding. Tests must spell the expected
        // names this way.
        std::snprintf(name, sizeof(name), "e%g", time);
        event.functionName = name;
        clip->AddEvent(event);
    }
    return *clip;
}

Transform& AnimationStateTest::NewTransform(const char* name, Transform* parent)
{
    auto* gameObject = static_cast<Norvo::GameObject*>(
        Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    auto* transform =
        static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The transform is attached and given its parent before the object awakes and is activated, so
    // it is complete by then.
    gameObject->AddComponentInternal(transform);
    if (parent)
        transform->SetParent(parent);
    gameObject->AwakeFromLoad(kDefaultAwakeFromLoad);
    gameObject->Activate();
    // Goes in at the front so that TearDown destroys the newest first. A parent has to exist
    // before its child, so Root, Arm, Hand are destroyed as Hand, Arm, Root, and clips, added at
    // the back, follow them.
    m_Objects.insert(m_Objects.begin(), gameObject->GetInstanceID());
    return *transform;
}

// States take absolute time, so the seconds are added up: two calls with 0.6 pass 0.6 and then
// 1.2. m_Now is shared by all states of a test, so advancing one also moves the clock the next one
// will see. The result is that of UpdateAnimationTime, true in the update that stops the state.
bool AnimationStateTest::Advance(AnimationState& state, double seconds)
{
    m_Now += seconds;
    return state.UpdateAnimationTime(m_Now, *m_Owner);
}

std::vector<std::string> AnimationStateTest::TakeFired()
{
    std::vector<std::string> names;
    for (const FiredEvent& fired : s_Fired)
        names.push_back(fired.name);
    s_Fired.clear();
    return names;
}
} // namespace AnimationStateTesting
