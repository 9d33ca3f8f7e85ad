/*
 * Carries out a script's request to destroy an object by instance ID. The object is looked up, its
 * behaviours are disabled if no delay was asked for, and it is then handed to the delayed
 * destruction. The removal itself never happens in this code, so disabling is what quiets the
 * object in the meantime.
 */
#include "Runtime/Mono/ScriptClasses/ScriptDestruction.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneHooks.h"

namespace
{
void DisableBehaviours(Norvo::GameObject& gameObject)
{
    // The class ID is tested before the cast because the list holds components of every kind. The
    // count is read again on each turn, so the bound follows any change to the list.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), Behaviour::kClassID))
            if (auto* behaviour = static_cast<Behaviour*>(gameObject.GetComponentPtrAtIndex(i)))
                behaviour->SetEnabled(false);
}
} // namespace

namespace Scripting
{
void DestroyObjectFromScripting(int instanceID, float delay)
{
    if (!IsPlayModeActive())
    {
        NORVO_ERROR("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
                    "really want to destroy something in edit mode. Since this will destroy objects permanently.");
        return;
    }
    // An object that isn't in memory is read through the persistent manager; an ID that leads to
    // nothing is ignored without an error.
    Object* object = Object::IDToPointer(instanceID);
    if (!object)
        object = ReadObjectFromPersistentManager(instanceID);
    if (!object)
        return;
    // Zero and negative delays count as immediate. With a delay of 2 seconds nothing is disabled
    // here, so the behaviours stay enabled.
    if (delay <= 0.0f)
    {
        int classID = object->GetClassID();
        if (Object::IsDerivedFromClassID(classID, Behaviour::kClassID))
            static_cast<Behaviour*>(object)->SetEnabled(false);
        else if (classID == Norvo::GameObject::kClassID)
        {
            // The object and its direct children stop at once; deeper levels wait for the destruction.
            auto& gameObject = static_cast<Norvo::GameObject&>(*object);
            DisableBehaviours(gameObject);
            const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
            Norvo::Component* transform = gameObject.GetTransform();
            // The hooks are optional function pointers; if either is unset, only the object's own
            // behaviours are disabled.
            if (transform && hooks.getChildCount && hooks.getChildGameObject)
                for (int i = 0, count = hooks.getChildCount(transform); i < count; ++i)
                    if (Norvo::GameObject* child = hooks.getChildGameObject(transform, i))
                        DisableBehaviours(*child);
        }
    }
    DestroyObjectDelayed(object, delay);
}
} // namespace Scripting
