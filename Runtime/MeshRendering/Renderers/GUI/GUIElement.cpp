/*
 * Hit-tests screen elements and keeps the global registry of them. Elements queue their arrival or
 * departure by instance ID, and the set changes when ApplyPending replays that queue or Clear
 * empties both.
 */
#include "Runtime/MeshRendering/Renderers/GUI/GUIElement.h"

#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(GUIElement)

namespace
{
GUIElementRegistry s_GUIElements;
} // namespace

template <class TransferFunction> void GUIElement::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(GUIElement)

bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraRect)
{
    const Rectf rect = GetScreenRect(cameraRect);
    // A rectangle at x = 10 with width 5 holds 10 but not 15, so neighbours sharing an edge do not
    // both claim it.
    return rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= point.y && point.y < rect.y + rect.height;
}

void GUIElement::AddToManager()
{
    s_GUIElements.QueueAdd(GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    s_GUIElements.QueueRemove(GetInstanceID());
}

void GUIElementRegistry::ApplyPending()
{
    // Order decides the outcome: add then remove leaves an ID out, remove then add keeps it.
    for (const Change& change : m_Pending)
    {
        if (change.add)
            m_Elements.insert(change.instanceID);
        else
            m_Elements.erase(change.instanceID);
    }
    m_Pending.clear();
}

void GUIElementRegistry::Clear()
{
    m_Elements.clear();
    m_Pending.clear();
}

GUIElementRegistry& GetGUIElementRegistry()
{
    return s_GUIElements;
}
