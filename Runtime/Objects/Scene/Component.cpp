/*
 * Implements a component's link to its game object: how it is transferred, resolved, checked and
 * used. Messages and renames are forwarded to the game object and dropped when there is none. The
 * link is one half of a pair, the other being the game object's component list, and
 * CheckConsistency restores that half when it is missing.
 */
#include "Runtime/Objects/Scene/Component.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

namespace Norvo
{
NORVO_IMPLEMENT_OBJECT_CLASS(Component)

template <class TransferFunction> void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Copies between live objects leave the link alone.
    if (!(transfer.GetFlags() & kIgnoreGameObjectLink))
        transfer.Transfer(m_GameObject, "m_GameObject", 0x10041);
}

NORVO_IMPLEMENT_TRANSFER(Component)

GameObject* Component::ResolveGameObject() const
{
    return m_GameObject.Get();
}

int Component::GetGameObjectInstanceID() const
{
    return m_GameObject.GetInstanceID();
}

void Component::SendMessage(const MessageDescriptor& message, MessagePayload& payload)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SendMessage(message, payload);
}

void Component::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Called for its side effect: it resolves the link and stores the pointer, so later
    // GetGameObject calls take the inline path.
    GetGameObject();
}

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    GameObject* gameObject = GetGameObject();
    if (!gameObject)
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        if (gameObject->GetComponentPtrAtIndex(i) == this)
            return;
    NORVO_ERROR_OBJECT(
        Format("CheckConsistency: GameObject does not reference component %s. Fixing.", GetClassName().c_str()),
        gameObject->GetInstanceID());
    // Reached only when this component names a game object whose list lacks it. The opposite
    // mismatch, a listed component without a link, returns early above.
    gameObject->AddComponentInternal(this);
}

const char* Component::GetName() const
{
    if (GameObject* gameObject = GetGameObject())
        return gameObject->GetName();
    return GetClassName().c_str();
}

void Component::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SetName(name);
}
} // namespace Norvo
