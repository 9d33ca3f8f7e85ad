/*
 * Backs the scene tests with component doubles that append a text line to one shared event list
 * when something happens to them, and with the fixture that hosts them. SetUp starts the engine
 * host with classes and message handlers registered, installs the hierarchy and execution-order
 * hooks, then empties the event and hand-over lists. The hooks work on the father and child
 * pointers of the transform double, which both sides of a link must keep in step. TearDown deletes
 * the leftover objects before it cleans up the classes and stops the host.
 */
#include "Tests/Runtime/Objects/Scene/SceneTestClasses.h"

#include <algorithm>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Objects/Services/ObjectsServices.h"

NORVO_IMPLEMENT_OBJECT_CLASS(SceneTestTransform)
NORVO_IMPLEMENT_OBJECT_CLASS(SceneTestRectTransform)
NORVO_IMPLEMENT_OBJECT_CLASS(SceneTestProbe)
NORVO_IMPLEMENT_OBJECT_CLASS(SceneTestRendererBase)
NORVO_IMPLEMENT_OBJECT_CLASS(SceneTestMeshRenderer)
NORVO_IMPLEMENT_OBJECT_CLASS(SceneTestBehaviour)
NORVO_IMPLEMENT_OBJECT_CLASS(SceneTestScript)

std::vector<SceneTestTransform::HandOver> SceneTestTransform::s_HandOvers;

std::vector<std::string>& SceneEvents()
{
    static std::vector<std::string> events;
    return events;
}

namespace
{
std::string OwnerName(const Norvo::Component& component)
{
    Norvo::GameObject* gameObject = component.GetGameObject();
    return gameObject ? gameObject->GetName() : "<none>";
}

// The hierarchy hooks get a plain Component and cast it unchecked, so the argument must be a
// transform double. A root has no father and gives null.
Norvo::GameObject* ParentGameObject(Norvo::Component* transform)
{
    SceneTestTransform* father = static_cast<SceneTestTransform*>(transform)->m_Father;
    return father ? father->GetGameObject() : nullptr;
}

int ChildCount(Norvo::Component* transform)
{
    return static_cast<int>(static_cast<SceneTestTransform*>(transform)->m_Children.size());
}

Norvo::GameObject* ChildGameObject(Norvo::Component* transform, int index)
{
    return static_cast<SceneTestTransform*>(transform)->m_Children[static_cast<size_t>(index)]->GetGameObject();
}

// Puts the keeper in the discarded transform's place. With father P holding [A, D, B], discarded D
// and a fatherless keeper K, P ends up with [A, K, B]; if K already has a father, P keeps [A, B]
// and K stays where it was.
void HandOverHierarchy(Norvo::Component* keeperComponent, Norvo::Component* discardedComponent, bool takeLocalState)
{
    auto* keeper = static_cast<SceneTestTransform*>(keeperComponent);
    auto* discarded = static_cast<SceneTestTransform*>(discardedComponent);
    SceneTestTransform::s_HandOvers.push_back({keeper->GetInstanceID(), discarded->GetInstanceID(), takeLocalState});
    if (SceneTestTransform* father = discarded->m_Father)
    {
        auto it = std::find(father->m_Children.begin(), father->m_Children.end(), discarded);
        // Overwriting the entry keeps the sibling position. A keeper with a father is already in a
        // child list, and putting it in here too would list it twice.
        if (!keeper->m_Father)
        {
            *it = keeper;
            keeper->m_Father = father;
        }
        else
            father->m_Children.erase(it);
        discarded->m_Father = nullptr;
    }
    // Adopted children follow the ones the keeper already has. The old list is cleared after the
    // loop because the loop walks it.
    for (SceneTestTransform* child : discarded->m_Children)
    {
        child->m_Father = keeper;
        keeper->m_Children.push_back(child);
    }
    discarded->m_Children.clear();
    if (takeLocalState)
    {
        std::copy(discarded->m_LocalPosition, discarded->m_LocalPosition + 3, keeper->m_LocalPosition);
        // The class ID is compared for equality, so a class derived from the rect double would not
        // match. The anchored position takes x and y; z goes to the local position alone.
        if (keeper->GetCachedClassID() == SceneTestRectTransform::kClassID)
        {
            auto* rect = static_cast<SceneTestRectTransform*>(keeper);
            rect->m_AnchoredPosition[0] = discarded->m_LocalPosition[0];
            rect->m_AnchoredPosition[1] = discarded->m_LocalPosition[1];
        }
    }
}

// Changes the father's child list and nothing else: the component keeps its own father pointer and
// children. It must be in that list, since erase needs a valid iterator.
void RemoveFromParent(Norvo::Component* transform)
{
    auto* self = static_cast<SceneTestTransform*>(transform);
    if (SceneTestTransform* father = self->m_Father)
        father->m_Children.erase(std::find(father->m_Children.begin(), father->m_Children.end(), self));
}

void ProbeHandler(Object* receiver, int messageID, MessagePayload& payload)
{
    auto* probe = static_cast<SceneTestProbe*>(receiver);
    SceneEvents().push_back(std::string("Msg:") + GetMessageHandler()->GetMessageName(messageID) + ":" +
                            OwnerName(*probe) + ":" + std::to_string(payload.type));
}

// Logs the receiver's own class ID, so a mesh renderer arriving here shows as 23, not as the
// base's 25.
void RendererHandler(Object* receiver, int messageID, MessagePayload&)
{
    SceneEvents().push_back(std::string("Renderer:") + GetMessageHandler()->GetMessageName(messageID) + ":" +
                            std::to_string(receiver->GetCachedClassID()));
}

void ScriptHandler(Object*, int messageID, MessagePayload&)
{
    SceneEvents().push_back(std::string("Script:") + GetMessageHandler()->GetMessageName(messageID));
}

// A negative execution order makes the script decline messages; the default of 0 accepts them. The
// same field feeds the ScriptExecutionOrder hook.
bool ScriptWillHandle(Object* receiver, int, MessagePayload&)
{
    return static_cast<SceneTestScript*>(receiver)->m_ExecutionOrder >= 0;
}

// Other classes count as 0, including SceneTestBehaviour, which hands its own order to its manager
// in AddToManager.
int ScriptExecutionOrder(Norvo::Component* component)
{
    if (component->GetCachedClassID() != SceneTestScript::kClassID)
        return 0;
    return static_cast<SceneTestScript*>(component)->m_ExecutionOrder;
}

// Shared by the host start and RebuildMessageTables, so a rebuilt handler begins with the same
// set.
void RegisterDefaultHandlers()
{
    RegisterMessageHandler(SceneTestProbe::kClassID, Messages::kDidAddComponent, &ProbeHandler, 2);
    RegisterMessageHandler(SceneTestProbe::kClassID, Messages::kLayerChanged, &ProbeHandler, 0);
    RegisterMessageHandler(SceneTestRendererBase::kClassID, Messages::kTransformChanged, &RendererHandler,
                           kMessageParamInt);
    RegisterGeneralMessageHandler(SceneTestScript::kClassID, &ScriptHandler, &ScriptWillHandle);
}
} // namespace

// Unlinks from the old father before linking to the new one, so a transform is in one child list
// at most. Null makes it a root, and passing the current father again moves it to the end of the
// list.
void SceneTestTransform::SetParent(SceneTestTransform* parent)
{
    if (m_Father)
        m_Father->m_Children.erase(std::find(m_Father->m_Children.begin(), m_Father->m_Children.end(), this));
    m_Father = parent;
    if (parent)
        parent->m_Children.push_back(this);
}

// The event is logged after the base call and before the callback, so whatever the callback
// triggers appears later in the list.
void SceneTestProbe::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Norvo::Component::AwakeFromLoad(mode);
    SceneEvents().push_back("Awake:" + OwnerName(*this) + ":" + std::to_string(mode));
    if (m_OnAwake)
        m_OnAwake();
}

void SceneTestProbe::Deactivate(int mode)
{
    SceneEvents().push_back("Deactivate:" + OwnerName(*this) + ":" + std::to_string(mode));
    if (m_OnDeactivate)
        m_OnDeactivate();
}

void SceneTestProbe::OnMessageMaskChanged(uint32_t mask)
{
    SceneEvents().push_back("Mask:" + OwnerName(*this) + ":" + std::to_string(mask));
}

void SceneTestProbe::PrepareForGameObjectDestroy()
{
    SceneEvents().push_back("PrepareDestroy:" + OwnerName(*this));
}

// kUpdate leaves the switch and shares the final return.
BaseBehaviourManager& SceneTestBehaviour::Manager() const
{
    switch (m_Manager)
    {
    case SceneTestManager::kFixed:
        return GetFixedBehaviourManager();
    case SceneTestManager::kLate:
        return GetLateBehaviourManager();
    case SceneTestManager::kUpdateManager:
        return GetUpdateManager();
    case SceneTestManager::kUpdate:
        break;
    }
    return GetBehaviourManager();
}

// The manager is looked up anew on each call, so m_Manager must not change between adding and
// removing, or the two calls reach different managers.
void SceneTestBehaviour::AddToManager()
{
    ++m_AddCount;
    Manager().AddBehaviour(m_Node, m_ExecutionOrder);
}

void SceneTestBehaviour::RemoveFromManager()
{
    ++m_RemoveCount;
    Manager().RemoveBehaviour(m_Node);
}

// Logs first, so events caused by m_OnUpdate follow the slot's own entry.
void SceneTestBehaviour::Record(const char* slot)
{
    SceneEvents().push_back(std::string(slot) + ":" + m_Label);
    if (m_OnUpdate)
        m_OnUpdate();
}

void SceneTestScript::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    SceneEvents().push_back("Awake:" + m_Label + ":" + std::to_string(mode));
}

void SceneTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.managerContext = false;
    // The registrations are stored here and run as part of the host start. A double that derives
    // from another double comes after it.
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        NORVO_REGISTER_CLASS(SceneTestTransform);
        NORVO_REGISTER_CLASS(SceneTestRectTransform);
        NORVO_REGISTER_CLASS(SceneTestProbe);
        NORVO_REGISTER_CLASS(SceneTestRendererBase);
        NORVO_REGISTER_CLASS(SceneTestMeshRenderer);
        NORVO_REGISTER_CLASS(SceneTestBehaviour);
        NORVO_REGISTER_CLASS(SceneTestScript);
    };
    hostOptions.registerMessages = [&] { RegisterDefaultHandlers(); };
    StartEngineHost(hostOptions);

    TransformHierarchyHooks hooks;
    hooks.getParentGameObject = &ParentGameObject;
    hooks.getChildCount = &ChildCount;
    hooks.getChildGameObject = &ChildGameObject;
    hooks.handOverHierarchy = &HandOverHierarchy;
    hooks.removeFromParent = &RemoveFromParent;
    SetTransformHierarchyHooks(hooks);
    ComponentRuleHooks rules;
    rules.getScriptExecutionOrder = &ScriptExecutionOrder;
    SetComponentRuleHooks(rules);

    // Both lists are static and outlive a fixture. Clearing them last also drops anything logged
    // during start-up.
    SceneEvents().clear();
    SceneTestTransform::s_HandOvers.clear();
}

void SceneTest::TearDown()
{
    // Make returns bare pointers without an owner, so objects a test leaves behind are gathered
    // here and deleted while their classes still exist.
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    ResetObjectsServices();
    StopEngineHost();
}

// The transform goes in first because SetParent reads it back from the game object, and the parent
// link is made before the awake call.
Norvo::GameObject* SceneTest::MakeGameObject(const char* name, Norvo::GameObject* parent)
{
    Norvo::GameObject* gameObject = Make<Norvo::GameObject>();
    gameObject->SetName(name);
    Attach<SceneTestTransform>(*gameObject);
    Attach<SceneTestProbe>(*gameObject);
    if (parent)
        TransformOf(*gameObject)->SetParent(TransformOf(*parent));
    gameObject->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Under a parent that is not active yet this sets the own flag and wakes nothing.
    if (parent)
        gameObject->SetActive(true);
    return gameObject;
}

// The tables are built last so that they take in the default handlers as well as the caller's.
void SceneTest::RebuildMessageTables(const std::function<void()>& registrations)
{
    CreateMessageHandler();
    RegisterDefaultHandlers();
    registrations();
    BuildMessageHandlerTables();
}
