#pragma once
// What the physics module needs of the scripting bridge, which this library does not link: the
// builders of the managed Collision a collision message hands to scripts and of the managed
// ControllerColliderHit a controller's move hands them. Filled by the application's
// assembly point with the physics bindings' builder; null answers null. Main thread only.
class CharacterController;
struct ContactEventRecord;
struct ControllerHitEntry;
struct ScriptingObject;

struct Physics3DScriptingHooks
{
    // A new managed Collision of the record as its receiving side sees it.
    ScriptingObject* (*createCollisionObject)(const ContactEventRecord& contact) = nullptr;
    // A new managed ControllerColliderHit of one collider the controller's move touched.
    ScriptingObject* (*createControllerHitObject)(CharacterController& controller,
                                                  const ControllerHitEntry& hit) = nullptr;
};

Physics3DScriptingHooks& GetPhysics3DScriptingHooks();
