#pragma once
// What the physics module needs of the scripting bridge, which this library does not link: the
// builder of the managed Collision a collision message hands to scripts. Filled by the application's
// assembly point with the physics bindings' builder; null answers null. Main thread only.
struct ContactEventRecord;
struct ScriptingObject;

struct Physics3DScriptingHooks
{
    // A new managed Collision of the record as its receiving side sees it.
    ScriptingObject* (*createCollisionObject)(const ContactEventRecord& contact) = nullptr;
};

Physics3DScriptingHooks& GetPhysics3DScriptingHooks();
