/*
 * Gives each transform test a freshly started engine host and turns what its test components
 * receive into a list of strings. SetUp registers the classes and message handlers and starts the
 * host; TearDown deletes the objects that are left before it cleans up the classes and stops the
 * host. The message handler and the AwakeFromLoad overrides append to the one list behind
 * TransformEvents(), which MakeGameObject empties so that building a scene leaves no trace in it.
 * Two static members let a test step in: s_OnDeactivate runs code during a deactivation, and
 * s_Refuse makes a factory fail.
 */
#include "Tests/Runtime/Objects/Transform/TransformTestFixture.h"

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/CloneObject.h"
#include "Runtime/Objects/Transform/RectTransformHooks.h"
#include "Runtime/Objects/Transform/TransformClasses.h"

NORVO_IMPLEMENT_OBJECT_CLASS(TransformTestProbe)
NORVO_IMPLEMENT_OBJECT_CLASS(TransformTestRefHolder)
NORVO_IMPLEMENT_OBJECT_CLASS(TransformTestRendererBase)
NORVO_IMPLEMENT_OBJECT_CLASS(TransformTestMeshRenderer)
NORVO_IMPLEMENT_OBJECT_CLASS(TransformTestUnproducible)
NORVO_IMPLEMENT_OBJECT_CLASS(TransformTestAsset)
NORVO_IMPLEMENT_OBJECT_CLASS(TransformTestRect)

std::function<void()> TransformTestProbe::s_OnDeactivate;
// While this is true, ProduceUnlessRefused returns null, which lets a test see how callers handle
// a component that can't be created.
bool TransformTestUnproducible::s_Refuse = false;

// Returns the list itself, not a copy, so tests and handlers clear and extend the same vector. It
// is created on first use and lives across tests, which is why SetUp clears it.
std::vector<std::string>& TransformEvents()
{
    static std::vector<std::string> events;
    return events;
}

// Returns copies in the order of recording. An empty prefix matches every event.
std::vector<std::string> EventsStartingWith(const std::string& prefix)
{
    std::vector<std::string> matching;
    for (const std::string& event : TransformEvents())
        if (event.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(event);
    return matching;
}

namespace
{
std::string OwnerName(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject ? gameObject->GetName() : "<none>";
}

// Builds entries such as "a:OnTransformChanged:9". The number is added just for messages with an
// int payload. The cast relies on SetUp registering this handler for the probe class alone.
void ProbeHandler(Object* receiver, int messageID, MessagePayload& payload)
{
    std::string event =
        OwnerName(*static_cast<Norvo::Component*>(receiver)) + ":" + GetMessageHandler()->GetMessageName(messageID);
    if (payload.type == kMessageParamInt)
        event += ":" + std::to_string(payload.GetInt());
    TransformEvents().push_back(event);
}

Object* ProduceUnlessRefused(MemLabel label, int creationMode)
{
    if (TransformTestUnproducible::s_Refuse)
        return nullptr;
    return TransformTestUnproducible::ProduceInstance(label, creationMode);
}

void RegisterUnproducible()
{
    // Registers the class with ProduceUnlessRefused as its factory, so creating it by class goes
    // through the s_Refuse check.
    Object::RegisterClass(TransformTestUnproducible::kClassID, Norvo::Component::kClassID, "TransformTestUnproducible",
                          static_cast<int>(sizeof(TransformTestUnproducible)), &ProduceUnlessRefused, false);
}
} // namespace

template <class TransferFunction> void TransformTestRefHolder::Transfer(TransferFunction& transfer)
{
    // The base part goes first, so the two fields follow it in the stream.
    Super::Transfer(transfer);
    transfer.Transfer(m_References, "m_References");
    transfer.Transfer(m_Payload, "m_Payload");
}

NORVO_IMPLEMENT_TRANSFER(TransformTestRefHolder)

void TransformTestUnproducible::RegisterWithFailingFactory()
{
    Object::RegisterClassCallbacks(kClassID, &RegisterUnproducible, nullptr, nullptr, nullptr);
}

void TransformTestProbe::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Norvo::Component::AwakeFromLoad(mode);
    TransformEvents().push_back("Awake:" + OwnerName(*this) + ":" + std::to_string(mode));
}

void TransformTestProbe::Deactivate(int)
{
    if (s_OnDeactivate)
    {
        // The callback is moved out before it runs, so it fires at most once. If it causes another
        // Deactivate, that call finds s_OnDeactivate empty and does not recurse; the callback may
        // also set a new one for later.
        std::function<void()> callback;
        callback.swap(s_OnDeactivate);
        callback();
    }
}

void TransformTestRect::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Recorded before the base call, so this entry precedes any event that the base class causes.
    // The probe and the asset record theirs after it.
    TransformEvents().push_back("RectAwake:" + std::to_string(mode));
    Transform::AwakeFromLoad(mode);
}

void TransformTestAsset::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    TransformEvents().push_back(std::string("Awake:") + GetName() + ":" + std::to_string(mode));
}

void TransformTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        InstallTransformHierarchyServices();
        NORVO_REGISTER_CLASS(TransformTestProbe);
        NORVO_REGISTER_CLASS(TransformTestRefHolder);
        NORVO_REGISTER_CLASS(TransformTestRendererBase);
        NORVO_REGISTER_CLASS(TransformTestMeshRenderer);
        NORVO_REGISTER_CLASS(TransformTestAsset);
        NORVO_REGISTER_CLASS(TransformTestRect);
        TransformTestUnproducible::RegisterWithFailingFactory();
    };
    hostOptions.registerMessages = [&]
    {
        // Just kTransformChanged is registered with an int parameter, so the other three messages
        // appear in the list without a number.
        for (const MessageDescriptor* message :
             {&Messages::kTransformChanged, &Messages::kBeforeTransformParentChanged,
              &Messages::kTransformParentChanged, &Messages::kTransformChildrenChanged})
            RegisterMessageHandler(TransformTestProbe::kClassID, *message, &ProbeHandler,
                                   message == &Messages::kTransformChanged ? kMessageParamInt : 0);
    };
    StartEngineHost(hostOptions);

    // Done after the host has started, so nothing recorded during startup reaches a test.
    TransformEvents().clear();
    TransformTestProbe::s_OnDeactivate = nullptr;
    TransformTestUnproducible::s_Refuse = false;
}

void TransformTest::TearDown()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    // The objects have to go while their classes are still registered, so this comes before
    // CleanupAllClasses.
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    ResetObjectsServices();
    StopEngineHost();
    // A callback that was never used may refer to locals of the finished test, so it must not
    // outlive it.
    TransformTestProbe::s_OnDeactivate = nullptr;
}

Norvo::GameObject* TransformTest::MakeGameObject(const char* name, Norvo::GameObject* parent, bool withProbe)
{
    // The component names form a list that ends with nullptr. Without a probe the object has just
    // a transform, and messages sent to it leave no events.
    Norvo::GameObject* gameObject =
        withProbe ? Norvo::CreateGameObjectUnchecked(name, "Transform", "TransformTestProbe", nullptr)
                  : Norvo::CreateGameObjectUnchecked(name, "Transform", nullptr);
    if (parent)
        TransformOf(*gameObject)->SetParent(TransformOf(*parent), kLocalPositionStays);
    // Drops all events so far, including those of the test itself: an object made in the middle of
    // a test wipes what was recorded before it.
    TransformEvents().clear();
    return gameObject;
}

Transform* TransformTest::MakeTransform(const char* name, Transform* parent, bool withProbe)
{
    return TransformOf(*MakeGameObject(name, parent ? parent->GetGameObject() : nullptr, withProbe));
}
