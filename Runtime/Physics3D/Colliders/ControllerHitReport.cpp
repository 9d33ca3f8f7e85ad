/*
 * Records what a controller's move touches as the kit calls back, then gives the batch to whoever
 * asks through TakeEntries. Both sides reach the same report through GetControllerHitReport, so
 * entries wait there between the move and the drain.
 */
#include "Runtime/Physics3D/Colliders/ControllerHitReport.h"

#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Physics3D/Colliders/Collider.h"

int ControllerHitReport::OnShapeHit(const PhysicsKit::ControllerShapeHit& hit)
{
    Collider* self = hit.controller ? static_cast<Collider*>(hit.controller->GetUserData()) : nullptr;
    Norvo::GameObject* gameObject = self ? self->GetGameObject() : nullptr;
    if (!gameObject || !gameObject->WillHandleMessage(Messages::kControllerColliderHit))
        return PhysicsKit::kControllerActionNone;
    ControllerHitEntry entry;
    // The collider stays null when the hit has no shape, so readers of an entry must test it.
    entry.collider = hit.shape ? static_cast<Collider*>(hit.shape->GetUserData()) : nullptr;
    entry.point = Vector3f(static_cast<float>(hit.worldPos[0]), static_cast<float>(hit.worldPos[1]),
                           static_cast<float>(hit.worldPos[2]));
    entry.normal = hit.worldNormal;
    entry.moveDirection = hit.direction;
    entry.moveLength = hit.length;
    m_Entries.push_back(entry);
    return PhysicsKit::kControllerActionNone;
}

void ControllerHitReport::TakeEntries(std::vector<ControllerHitEntry>& entries)
{
    // Without the clear, the swap would put the caller's old entries into m_Entries, where they
    // would pass for hits of the next move.
    entries.clear();
    entries.swap(m_Entries);
}

ControllerHitReport& GetControllerHitReport()
{
    static ControllerHitReport report;
    return report;
}
