/*
 * Keeps a behaviour's registration with its manager in step with its enabled flag and its game
 * object's active state. Loading and SetEnabled go through UpdateEnabledState, while Deactivate
 * unregisters directly. m_IsAddedToManager remembers the outcome, so these paths call AddToManager
 * and RemoveFromManager only on a change.
 */
#include "Runtime/Objects/Scene/Behaviour.h"

#include "Runtime/Objects/Scene/BehaviourManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Behaviour)

void Behaviour::InitializeClass()
{
    CreateBehaviourManagers();
}

void Behaviour::CleanupClass()
{
    DestroyBehaviourManagers();
}

template <class TransferFunction> void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(Behaviour)

void Behaviour::UpdateEnabledState(bool active)
{
    if (active)
    {
        const bool enabled = m_Enabled != 0;
        if (enabled == (m_IsAddedToManager != 0))
            return;
        if (enabled)
        {
            // Set before the virtual call, so a nested UpdateEnabledState made from AddToManager
            // sees the new state and does not register twice.
            m_IsAddedToManager = 1;
            AddToManager();
        }
        else
        {
            m_IsAddedToManager = 0;
            RemoveFromManager();
        }
        return;
    }
    if (m_IsAddedToManager)
    {
        m_IsAddedToManager = 0;
        RemoveFromManager();
    }
}

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled == (m_Enabled != 0))
        return;
    // Stored first because UpdateEnabledState reads it; on an inactive object the new value takes
    // effect at a later activation.
    m_Enabled = enabled ? 1 : 0;
    Norvo::GameObject* gameObject = GetGameObject();
    UpdateEnabledState(gameObject && gameObject->IsActive());
}

void Behaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Norvo::GameObject* gameObject = GetGameObject();
    UpdateEnabledState(gameObject && gameObject->IsActive());
}

void Behaviour::Deactivate(int /*mode*/)
{
    // m_Enabled stays untouched, so an enabled behaviour registers again when next woken on an
    // active object.
    if (m_IsAddedToManager)
    {
        m_IsAddedToManager = 0;
        RemoveFromManager();
    }
}
