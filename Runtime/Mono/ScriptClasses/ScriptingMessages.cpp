/*
 * Looks a method up by name on the class of each script component and invokes it with the given
 * argument. The send to one object is the building block: the upward form repeats it on each
 * parent, and the broadcast repeats it depth first through the children. Receivers may destroy
 * game objects, so instance ids are kept across calls and turned back into pointers afterwards.
 * Parents and children are reached through the transform hooks; without them only the starting
 * object is served.
 */
#include "Runtime/Mono/ScriptClasses/ScriptingMessages.h"

#include <vector>

#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneHooks.h"

namespace Scripting
{
bool SendScriptingMessage(Norvo::GameObject& gameObject, const char* name, ScriptingObject* argument)
{
    // Stops only this object's delivery: the upward walk and the broadcast still go on to its
    // parents or children.
    if (!gameObject.IsActive())
        return false;
    int gameObjectID = gameObject.GetInstanceID();
    bool received = false;
    // The count is read anew each round, since a receiver may add or remove components.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentPtrAtIndex(i));
        if (!behaviour || !behaviour->GetInstance())
            continue;
        // Searched again for each component, as their classes differ; static methods do not count
        // as receivers.
        ScriptingMethod method = FindMethodInHierarchy(behaviour->GetClass(), name, kFilterRejectStatic);
        if (method.IsNull())
            continue;
        received = true;
        behaviour->CallMethodInactive(method, argument);
        // The script may have destroyed its own game object.
        if (!Object::IDToPointer(gameObjectID))
            return true;
    }
    return received;
}

bool SendScriptingMessageUpwards(Norvo::GameObject& gameObject, const char* name, ScriptingObject* argument)
{
    bool received = false;
    for (Norvo::GameObject* current = &gameObject; current;)
    {
        int currentID = current->GetInstanceID();
        // `|=` evaluates the send even when `received` is already true, so a receiver lower down
        // does not stop the message.
        received |= SendScriptingMessage(*current, name, argument);
        // A receiver that destroyed its game object leaves no way up.
        current = static_cast<Norvo::GameObject*>(Object::IDToPointer(currentID));
        if (!current)
            break;
        Norvo::Component* transform = current->GetTransform();
        const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
        current = transform && hooks.getParentGameObject ? hooks.getParentGameObject(transform) : nullptr;
    }
    return received;
}

bool BroadcastScriptingMessage(Norvo::GameObject& gameObject, const char* name, ScriptingObject* argument)
{
    int gameObjectID = gameObject.GetInstanceID();
    // The object's own scripts hear the message before its children are listed, so children they
    // add are included and children they destroy are not.
    bool received = SendScriptingMessage(gameObject, name, argument);
    Norvo::GameObject* self = static_cast<Norvo::GameObject*>(Object::IDToPointer(gameObjectID));
    Norvo::Component* transform = self ? self->GetTransform() : nullptr;
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    if (!transform || !hooks.getChildCount || !hooks.getChildGameObject)
        return received;
    // Ids first: receivers may destroy children while the message goes round.
    std::vector<int> children;
    for (int i = 0; i < hooks.getChildCount(transform); ++i)
        if (Norvo::GameObject* child = hooks.getChildGameObject(transform, i))
            children.push_back(child->GetInstanceID());
    // If child A's script destroys its sibling B, B's id no longer resolves and B is skipped.
    // Children added during this loop are not visited.
    for (int id : children)
        if (Norvo::GameObject* child = static_cast<Norvo::GameObject*>(Object::IDToPointer(id)))
            received |= BroadcastScriptingMessage(*child, name, argument);
    return received;
}
} // namespace Scripting
