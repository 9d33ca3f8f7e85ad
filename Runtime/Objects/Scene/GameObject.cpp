#include "Runtime/Objects/Scene/GameObject.h"

#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

namespace Norvo
{
NORVO_IMPLEMENT_OBJECT_CLASS(GameObject)

namespace
{
GameObjectList* s_ActiveLists[2] = {nullptr, nullptr};
} // namespace

ActiveGameObjectLists GetActiveGameObjectLists()
{
    return ActiveGameObjectLists(s_ActiveLists[0], s_ActiveLists[1]);
}

void GameObject::InitializeClass()
{
    for (GameObjectList*& list : s_ActiveLists)
        if (!list)
            list = NORVO_NEW(GameObjectList, kMemBaseObject);
}

void GameObject::CleanupClass()
{
    for (GameObjectList*& list : s_ActiveLists)
    {
        // The list's destructor unlinks every node still in it.
        NORVO_DELETE(list, kMemBaseObject);
        list = nullptr;
    }
    DestroyMessageHandler();
}

template <class TransferFunction> void ComponentPair::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(first, "first");
    transfer.Transfer(second, "second");
}

GameObject::GameObject(MemLabel label)
    : EditorExtension(label), m_Tag(0), m_IsActive(false), m_IsActiveCached(255), m_IsDestroying(false),
      m_IsActivating(false), m_ActiveGONode(this), m_Layer(0), m_SupportedMessages(0)
{
}

GameObject::~GameObject()
{
    m_ActiveGONode.Unlink();
    m_Name.Release();
}

template <class TransferFunction> void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if (!(transfer.GetFlags() & kIgnoreGameObjectLink))
        transfer.Transfer(m_Component, "m_Component", 0x10041);
    transfer.Transfer(m_Layer, "m_Layer");
    std::string name(m_Name.c_str() ? m_Name.c_str() : "");
    transfer.Transfer(name, "m_Name");
    if (transfer.IsReading())
        m_Name.Assign(name.c_str(), GetMemoryLabel());
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
}

NORVO_IMPLEMENT_TRANSFER(GameObject)

void GameObject::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Layer = 0;
    m_Tag = 0;
}

int GameObject::GetComponentIndex(const Component* component) const
{
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (m_Component[i].second.Get() == component)
            return static_cast<int>(i);
    return -1;
}

Component* GameObject::FindComponentByClassID(int classID) const
{
    for (const ComponentPair& entry : m_Component)
        if (entry.first == classID)
            return entry.second;
    return nullptr;
}

Component* GameObject::FindComponentDerivedFrom(int classID) const
{
    for (const ComponentPair& entry : m_Component)
        if (Object::IsDerivedFromClassID(entry.first, classID))
            return entry.second;
    return nullptr;
}

Component* GameObject::SearchTransform() const
{
    for (const ComponentPair& entry : m_Component)
        if (ClassID::IsTransform(entry.first))
        {
            // Callers cast the answer to Transform; damaged data may store another class under its id.
            Component* component = entry.second;
            return component && ClassID::IsTransform(component->GetCachedClassID()) ? component : nullptr;
        }
    return nullptr;
}

int GameObject::CountDerivedComponents(int classID) const
{
    int count = 0;
    for (const ComponentPair& entry : m_Component)
        if (Object::IsDerivedFromClassID(entry.first, classID))
            ++count;
    return count;
}

Component* GameObject::FindConflictingComponent(int classID) const
{
    const std::vector<int>& conflicts = GetConflictingComponents(classID);
    if (conflicts.empty())
        return nullptr;
    for (const ComponentPair& entry : m_Component)
        for (int conflict : conflicts)
            if (Object::IsDerivedFromClassID(entry.first, conflict))
                return entry.second;
    return nullptr;
}

void GameObject::AddComponentEntry(Component* component)
{
    m_Component.push_back(ComponentPair(component->GetCachedClassID(), component));
    component->SetGameObjectInternal(this);
}

void GameObject::AddComponentInternal(Component* component)
{
    m_Component.push_back(ComponentPair(component->GetCachedClassID(), component));
    component->SetHideFlags(GetHideFlags());
    component->SetGameObjectInternal(this);
    component->AwakeFromLoad(IsActive() ? kActivateAwakeFromLoad : kDefaultAwakeFromLoad);
    MessagePayload payload = MessagePayload::FromObject(component, Component::kClassID);
    SendMessage(Messages::kDidAddComponent, payload);
    UpdateMessageMask();
}

void GameObject::RemoveComponentAtIndex(int index)
{
    if (index < 0 || index >= GetComponentCount())
        return;
    Component* component = m_Component[static_cast<size_t>(index)].second;
    m_Component.erase(m_Component.begin() + index);
    if (component)
        component->SetGameObjectInternal(nullptr);
    UpdateMessageMask();
}

void GameObject::SwapComponents(int a, int b)
{
    std::swap(m_Component[static_cast<size_t>(a)], m_Component[static_cast<size_t>(b)]);
}

void GameObject::SetHideFlags(int value)
{
    Super::SetHideFlags(value);
    for (ComponentPair& entry : m_Component)
        if (Component* component = entry.second)
            component->SetHideFlags(value);
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer >= 32)
    {
        NORVO_ERROR("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    m_Layer = static_cast<uint32_t>(layer);
    MessagePayload payload;
    SendMessage(Messages::kLayerChanged, payload);
}

void GameObject::SetTag(int tag)
{
    m_Tag = static_cast<uint16_t>(tag);
    UpdateActiveGONode();
    MessagePayload payload;
    SendMessage(Messages::kLayerChanged, payload);
}

void GameObject::SetName(const char* name)
{
    m_Name.Assign(name, GetMemoryLabel());
}

void GameObject::UpdateActiveGONode()
{
    m_ActiveGONode.Unlink();
    if (IsActive())
        LinkActiveGONode();
}

void GameObject::LinkActiveGONode()
{
    if (GameObjectList* list = s_ActiveLists[m_Tag == 0 ? 1 : 0])
        list->PushBack(m_ActiveGONode);
}

void GameObject::SendMessage(const MessageDescriptor& message, MessagePayload& payload)
{
    const MessageHandler* handler = GetMessageHandler();
    if (!handler)
        return;
    const int messageID = message.messageID;
    // The list is read again after every call: a handler may add or remove components.
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        const int classID = m_Component[i].first;
        if (!handler->HasMessageCallback(messageID, classID))
            continue;
        if (Component* component = m_Component[i].second)
            handler->HandleMessage(component, classID, messageID, payload);
    }
}

bool GameObject::WillHandleMessage(const MessageDescriptor& message) const
{
    const MessageHandler* handler = GetMessageHandler();
    if (!handler)
        return false;
    for (const ComponentPair& entry : m_Component)
    {
        if (!handler->HasMessageCallback(message.messageID, entry.first))
            continue;
        Component* component = entry.second;
        if (handler->WillHandleMessage(component, entry.first, message.messageID))
            return true;
    }
    return false;
}

void GameObject::UpdateMessageMask()
{
    const uint32_t old = m_SupportedMessages;
    m_SupportedMessages = 0;
    if (m_IsDestroying)
        return;
    for (ComponentPair& entry : m_Component)
        if (Component* component = entry.second)
            m_SupportedMessages |= component->GetMessageMask();
    if (m_SupportedMessages == old)
        return;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* component = m_Component[i].second)
            component->OnMessageMaskChanged(m_SupportedMessages);
}

void GameObject::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateMessageMask();
    UpdateActiveGONode();
}
} // namespace Norvo
