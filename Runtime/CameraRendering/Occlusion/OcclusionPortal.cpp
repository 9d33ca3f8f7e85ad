/*
 * Keeps the gate in the renderer scene in step with the portal, pushing its state on load, on
 * change and on deactivation.
 */
#include "Runtime/CameraRendering/Occlusion/OcclusionPortal.h"

#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(OcclusionPortal)

template <class TransferFunction> void OcclusionPortal::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    TRANSFER(m_Open);
    transfer.Align();
    TRANSFER(m_Center);
    TRANSFER(m_Size);
}

NORVO_IMPLEMENT_TRANSFER(OcclusionPortal)

bool OcclusionPortal::IsOpen() const
{
    const Norvo::GameObject* gameObject = GetGameObject();
    return !gameObject || !gameObject->IsActive() || m_Open;
}

void OcclusionPortal::PushGateState(bool open) const
{
    if (m_PortalIndex != -1)
        GetRendererScene().SetPortalOpen(m_PortalIndex, open);
}

void OcclusionPortal::SetOpen(bool open)
{
    m_Open = open;
    // Pushes the effective state, not the argument: closing a portal on an inactive object stores
    // false but still pushes open.
    PushGateState(IsOpen());
}

void OcclusionPortal::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    PushGateState(IsOpen());
}

void OcclusionPortal::Deactivate(int mode)
{
    Super::Deactivate(mode);
    // Only the gate is opened; m_Open keeps its value for the next push from AwakeFromLoad.
    PushGateState(true);
}
