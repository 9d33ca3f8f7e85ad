/*
 * Starts a small engine host for the animator tests and builds controllers, transforms, animators
 * and probes in it. SetUp registers the classes, installs a clock moved by hand and makes the time
 * manager; TearDown first destroys the objects listed in m_Objects and then takes the host down.
 * Controllers are put together in code from kinemo constants and handed over by SetAsset followed
 * by AwakeFromLoad. A probe is a component that receives the animator's messages and either runs a
 * test's callback or notes what it heard.
 */
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"

#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineEvaluation.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineRecords.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Animator/AnimationModule.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Player/Time/TimeManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AnimatorTesting::AnimatorProbe)

namespace AnimatorTesting
{
// Shared by the probes of a test, so it also keeps the order in which different probes were told.
// It outlives a test, which is why SetUp clears it.
std::vector<std::string> AnimatorProbe::s_Heard;

namespace
{
// The time in seconds that the engine sees. It stands still until AdvanceClock moves it.
double s_Clock = 0.0;

void OnMove(Object* receiver, int, MessagePayload&)
{
    AnimatorProbe* probe = static_cast<AnimatorProbe*>(receiver);
    // The callback is optional; a probe without one ignores the message.
    if (probe->onMove)
        probe->onMove();
}

void OnIK(Object* receiver, int, MessagePayload& payload)
{
    AnimatorProbe* probe = static_cast<AnimatorProbe*>(receiver);
    // Noted before the callback runs and also when none is set, so a test can check the calls from
    // this list alone.
    probe->ikLayers.push_back(payload.GetInt());
    if (probe->onIK)
        probe->onIK(payload.GetInt());
}

void OnNotice(Object* receiver, int messageID, MessagePayload&)
{
    // An entry is the probe's label, a space and the message's name, so a test can tell which
    // probe heard what.
    AnimatorProbe::s_Heard.push_back(static_cast<AnimatorProbe*>(receiver)->label + " " +
                                     GetMessageHandler()->GetMessageName(messageID));
}
} // namespace

void AnimatorProbe::InitializeClass()
{
    // Each handler is registered for the probe's class ID, which is what makes the static_cast
    // from Object in the handlers valid.
    RegisterMessageHandler(kClassID, Messages::kAnimatorMove, &OnMove, Messages::kAnimatorMove.parameterClassID);
    RegisterMessageHandler(kClassID, Messages::kAnimatorIK, &OnIK, Messages::kAnimatorIK.parameterClassID);
    RegisterMessageHandler(kClassID, Messages::kDidModifyAnimatorController, &OnNotice,
                           Messages::kDidModifyAnimatorController.parameterClassID);
}

void AnimatorTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.clearFieldRenames = true;
    hostOptions.registerClasses = [&]
    {
        RegisterSceneClasses();
        RegisterManagerClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
        NORVO_REGISTER_CLASS(TimeManager);
        RegisterAnimationClasses(0);
        RegisterRenderersClasses(); // renderers that animators watch for culling
        // Passing InitializeClass here ties the probe's message handlers to its class
        // registration.
        NORVO_REGISTER_CLASS_WITH_CALLBACKS(AnimatorProbe, &AnimatorProbe::InitializeClass, nullptr, nullptr);
    };
    StartEngineHost(hostOptions);
    // The clock is static and would carry over from the previous test, so it is reset before the
    // time manager is made.
    s_Clock = 0.0;
    SetTimeSinceStartupFunction([] { return s_Clock; });
    // Kept in m_Time and not in m_Objects, because it has to outlast the objects of the test;
    // TearDown destroys it separately.
    m_Time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kTimeManager, m_Time);
    AnimatorProbe::s_Heard.clear();
}

void AnimatorTest::TearDown()
{
    // IDs are stored instead of pointers, so an object that a test has already destroyed is looked
    // up as null and skipped.
    for (int id : m_Objects)
        if (Object* object = Object::IDToPointer(id))
            DestroySingleObject(object);
    m_Objects.clear();
    // Taken out of the context before it is destroyed, so the context is not left with a pointer
    // to a dead manager.
    SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
    DestroySingleObject(m_Time);
    Object::CleanupAllClasses();
    DestroyMessageHandler();
    ResetObjectsServices();
    StopEngineHost();
    SetTimeSinceStartupFunction(nullptr);
}

AnimatorController& AnimatorTest::NewController(uint32_t layerCount, const char* name)
{
    using namespace kinemo;
    memory::ChainedAllocator chain(1 << 14);
    ConditionConstant* go = CreateConditionConstant(kConditionIf, kGoID, 0, 0, chain);
    // One condition, the trigger, leads to state 1, which is Walk. With the duration of 0 set
    // below, the switch is complete within one step.
    TransitionConstant* toWalk = CreateTransitionConstant(&go, 1, 1, chain);
    toWalk->m_TransitionDuration = 0;
    // The states are shared by the layers, so a state needs one blend tree slot per layer. The
    // slots are null, and the states play no clips.
    std::vector<BlendTreeConstant*> none(layerCount, nullptr);
    // Idle leaves for Walk on the trigger. Walk has no transition out, so an animator stays there,
    // and it carries tag 7 for the state queries.
    StateConstant* states[2] = {CreateStateConstant(&toWalk, 1, 1.0f, true, false, 0, none.data(), layerCount, kIdleID,
                                                    kIdleID, 0, true, chain),
                                CreateStateConstant(nullptr, 0, 1.0f, false, true, 0, none.data(), layerCount, kWalkID,
                                                    kWalkID, 7, true, chain)};
    StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, layerCount, chain);
    std::vector<LayerConstant*> layers;
    for (uint32_t l = 0; l < layerCount; ++l)
    {
        // The layers share machine 0 and differ in their index within it, so layers after the
        // first are synchronized ones.
        layers.push_back(CreateLayerConstant(0, l, chain));
        layers.back()->m_DefaultWeight = 1;
        // Only the second layer has an IK pass, so the controller needs at least two layers to
        // have one.
        layers.back()->m_IKPass = l == 1;
        layers.back()->m_Binding = 500 + l;
    }
    // The trigger is entry 0 and the float entry 1; the ids below follow this order.
    uint32_t kinds[2] = {kTriggerValue, kFloatValue};
    ValueArrayConstant* parameters = CreateValueArrayConstantFromKinds(kinds, 2, chain);
    parameters->m_ValueArray[0].m_ID = kGoID;
    parameters->m_ValueArray[1].m_ID = 77;
    ValueArray* defaults = CreateValueArray(*parameters, chain);
    // Values are indexed within their own kind: the float is parameter entry 1 but the first float
    // value, hence index 0.
    defaults->m_FloatValues[0] = 0.5f;
    ControllerConstant* constant =
        CreateControllerConstant(layerCount, layers.data(), 1, &machine, parameters, defaults, chain);
    // Covers the two states and the bindings of the first two layers, 500 and 501.
    PathHashTable tos{{kIdleID, "Idle"}, {kWalkID, "Walk"}, {500, "Base Layer"}, {501, "Upper"}};
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    controller->SetName(name);
    controller->SetAsset(constant, tos, {});
    controller->AwakeFromLoad(kDefaultAwakeFromLoad);
    m_Objects.push_back(controller->GetInstanceID());
    return *controller;
}

AnimatorController& AnimatorTest::WrapController(const kinemo::ControllerConstant& constant, const char* name)
{
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    controller->SetName(name);
    // Names up to three layers by their bindings, which have to run from 500 upward as in the
    // layered constant of the parameter tests.
    controller->SetAsset(&constant, PathHashTable{{500, "Base Layer"}, {501, "Second"}, {502, "Third"}}, {});
    controller->AwakeFromLoad(kDefaultAwakeFromLoad);
    m_Objects.push_back(controller->GetInstanceID());
    return *controller;
}

Transform& AnimatorTest::NewTransform(const char* name, Transform* parent)
{
    auto* gameObject = static_cast<Norvo::GameObject*>(
        Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    auto* transform =
        static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AddComponentInternal(transform);
    if (parent)
        transform->SetParent(parent);
    gameObject->AwakeFromLoad(kDefaultAwakeFromLoad);
    gameObject->Activate();
    // Goes in at the front, while controllers and clips are added at the back. TearDown therefore
    // destroys scene objects before the assets they use, and a child, made after its parent,
    // before that parent.
    m_Objects.insert(m_Objects.begin(), gameObject->GetInstanceID());
    return *transform;
}

Animator& AnimatorTest::NewAnimator(AnimatorController* controller, const char* name, Transform* parent)
{
    Transform& transform = NewTransform(name, parent);
    auto* animator =
        static_cast<Animator*>(Object::Produce(Animator::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Set before the animator joins its game object and awakes, so it comes back ready for use.
    // With null it stays unbound, which some tests want.
    animator->SetRuntimeAnimatorController(controller);
    // The animator belongs to its game object and goes away with it, so its own ID is not noted
    // for TearDown.
    transform.GetGameObject()->AddComponentInternal(animator);
    animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    return *animator;
}

AnimatorProbe& AnimatorTest::AddProbe(Animator& animator)
{
    auto* probe =
        static_cast<AnimatorProbe*>(Object::Produce(AnimatorProbe::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // As with the animator, the game object owns the probe. The returned reference serves to set
    // the label and callbacks before the next Update.
    animator.GetGameObject()->AddComponentInternal(probe);
    probe->AwakeFromLoad(kDefaultAwakeFromLoad);
    return *probe;
}

// The other half of ReadController: together they take a controller through its serialized form
// and back.
std::vector<uint8_t> AnimatorTest::Write(Object& object)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(object, bytes);
    return bytes;
}

AnimatorController& AnimatorTest::ReadController(const std::vector<uint8_t>& bytes)
{
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(controller->GetInstanceID());
    ReadObjectFromVector(*controller, bytes);
    // Has to follow the read, so that the controller awakes with the loaded data and not with an
    // empty object's.
    controller->AwakeFromLoad(kDefaultAwakeFromLoad);
    return *controller;
}

float AnimatorTest::StateTime(const Animator& animator)
{
    const AnimatorEvaluationSet& set = animator.GetEvaluationSet();
    // Reads machine 0 alone, at the time its last evaluation stored. The animator must be bound.
    return set.m_AvatarMemory->m_ControllerMemory->m_StateMachineMemory[0]->m_CurrentStatePreviousTime;
}

uint32_t AnimatorTest::StateIndex(const Animator& animator)
{
    const AnimatorEvaluationSet& set = animator.GetEvaluationSet();
    // An index into the machine's states, not an id: with NewController 0 is Idle and 1 is Walk.
    return set.m_AvatarMemory->m_ControllerMemory->m_StateMachineMemory[0]->m_CurrentStateIndex;
}

void AnimatorTest::AdvanceClock(double seconds)
{
    // The clock moves before the manager updates, because the manager gets its time from it.
    // However large, the step counts as a single frame.
    s_Clock += seconds;
    m_Time->Update();
}
} // namespace AnimatorTesting
