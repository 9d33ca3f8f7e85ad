/*
 * Stores a fade factor and input flags for one game object and broadcasts a payload-free message
 * down its hierarchy when one of them, the parent or the enabled state changes. The setters, the
 * parent-change handler and loading all end in NotifyChanged, so receivers have to read the new
 * state themselves. Alpha is pulled in the opposite direction: GetCanvasGroupAlpha walks from an
 * element up towards its canvas and multiplies what it meets.
 */
#include "Runtime/Canvas/CanvasGroup.h"

#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"

NORVO_IMPLEMENT_OBJECT_CLASS(CanvasGroup)

namespace
{
void OnCanvasGroupParentChanged(Object* receiver, int, MessagePayload&)
{
    static_cast<CanvasGroup*>(receiver)->NotifyChanged();
}
} // namespace

void CanvasGroup::InitializeClass()
{
    RegisterMessageHandler(ClassID::kCanvasGroup, Messages::kTransformParentChanged, &OnCanvasGroupParentChanged, 0);
}

template <class TransferFunction> void CanvasGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER_WITH_FLAGS(m_Alpha, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_Interactable, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_BlocksRaycasts, kSimpleEditorMask);
    TRANSFER_WITH_FLAGS(m_IgnoreParentGroups, kSimpleEditorMask);
    // The three one-byte flags leave the stream at an uneven offset, so it is realigned for
    // whatever is transferred next.
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(CanvasGroup)

void CanvasGroup::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    const int loadedAndInstantiated = kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad;
    // The message is left out only when both bits are set; a mode with just one of them, or
    // neither, still tells the subtree.
    if ((mode & loadedAndInstantiated) != loadedAndInstantiated)
        NotifyChanged();
}

void CanvasGroup::ResetToDefaults()
{
    Super::ResetToDefaults();
    m_Alpha = 1;
    m_Interactable = true;
    m_BlocksRaycasts = true;
    m_IgnoreParentGroups = false;
}

void CanvasGroup::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_Alpha < 0)
        m_Alpha = 0;
    else if (m_Alpha > 1)
        m_Alpha = 1;
}

void CanvasGroup::SetAlpha(float alpha)
{
    if (alpha == m_Alpha)
        return;
    m_Alpha = alpha;
    NotifyChanged();
}

void CanvasGroup::SetInteractable(bool interactable)
{
    if (interactable == m_Interactable)
        return;
    m_Interactable = interactable;
    NotifyChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks)
{
    if (blocks == m_BlocksRaycasts)
        return;
    m_BlocksRaycasts = blocks;
    NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore)
{
    if (ignore == m_IgnoreParentGroups)
        return;
    m_IgnoreParentGroups = ignore;
    NotifyChanged();
}

void CanvasGroup::NotifyChanged()
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (!gameObject || !gameObject->IsActive())
        return;
    Transform* transform = static_cast<Transform*>(gameObject->GetTransform());
    if (!transform)
        return;
    MessagePayload payload;
    transform->BroadcastMessage(Messages::kCanvasGroupChanged, payload);
}

// With enabled groups of 0.5 and then 0.8 on the way up and a factor of 0.5, the answer is 0.5 *
// 0.8 * 0.5 = 0.2. If the 0.8 group ignores its parents, the walk ends there with 0.4. When start
// equals stop, or start is null, the answer is the factor alone.
float GetCanvasGroupAlpha(Transform* start, Transform* stop, float factor)
{
    float result = 1;
    for (Transform* transform = start; transform && transform != stop; transform = transform->GetParent())
    {
        Norvo::GameObject* gameObject = transform->GetGameObject();
        if (!gameObject)
            continue;
        CanvasGroup* group = static_cast<CanvasGroup*>(gameObject->FindComponentByClassID(ClassID::kCanvasGroup));
        // A disabled group neither fades nor ends the walk, even if it ignores its parents;
        // continue still steps to the parent.
        if (!group || !group->GetEnabled())
            continue;
        result *= group->GetAlpha();
        if (group->GetIgnoreParentGroups())
            return result;
    }
    return result * factor;
}
