/*
 * Builds and tears down game objects together with their components and children. Creation
 * produces each component, attaches it, resets it and wakes it, checking by instance id whether it
 * survived the steps that may destroy it. Destruction takes two walks over the same hierarchy, one
 * to mark and count and one to collect, and then deletes everything in one batch. The transform
 * hierarchy is reached through hooks, and where a hook is not set the object counts as having no
 * children or keeps its parent.
 */
#include "Runtime/Objects/Scene/ComponentUtility.h"

#include <cstdarg>
#include <vector>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/ObjectDeleteBatch.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneHooks.h"

namespace Norvo
{
namespace
{
// Lets a caller store the reason and return null in one statement; the caller decides whether to
// log it.
Component* Refuse(const std::string& message, std::string* error)
{
    if (error)
        *error = message;
    return nullptr;
}

void RemoveFromParent(GameObject& gameObject)
{
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    if (Component* transform = gameObject.GetTransform())
        if (hooks.removeFromParent)
            hooks.removeFromParent(transform);
}

void ReportActivating(const GameObject& gameObject)
{
    NORVO_ERROR_OBJECT("Cannot destroy GameObject while it is being activated or deactivated.",
                       gameObject.GetInstanceID());
}

// Marks the subtree for destruction and counts its objects; an activating game object keeps its subtree.
void MarkHierarchy(GameObject& gameObject, unsigned& total)
{
    if (gameObject.IsActivating())
    {
        ReportActivating(gameObject);
        return;
    }
    // Each game object is marked before its children are visited.
    gameObject.WillDestroyGameObject();
    // The extra one is the game object itself: a parent with 3 components and one child with 2
    // give 4 + 3 = 7.
    total += static_cast<unsigned>(gameObject.GetComponentCount()) + 1;
    for (GameObject* child : GetChildGameObjects(gameObject))
        MarkHierarchy(*child, total);
}

// Post-order: children, then the components in list order, then the game object.
void CollectHierarchy(GameObject& gameObject, ObjectDeleteBatch& batch)
{
    if (gameObject.IsActivating())
    {
        // This subtree survives while the parent above it is deleted, so it is detached first to
        // keep its transform from pointing at a destroyed one.
        RemoveFromParent(gameObject);
        ReportActivating(gameObject);
        return;
    }
    // The walk goes over a snapshot, so a child that detaches itself in the recursion does not
    // make the loop skip its next sibling.
    for (GameObject* child : GetChildGameObjects(gameObject))
        CollectHierarchy(*child, batch);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        batch.Add(gameObject.GetComponentPtrAtIndex(i));
    batch.Add(&gameObject);
}
} // namespace

std::vector<GameObject*> GetChildGameObjects(const GameObject& gameObject)
{
    std::vector<GameObject*> children;
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    Component* transform = gameObject.GetTransform();
    if (!transform || !hooks.getChildCount || !hooks.getChildGameObject)
        return children;
    // Children without a game object are left out, so an index in the result need not equal the
    // transform's child index.
    for (int i = 0, count = hooks.getChildCount(transform); i < count; ++i)
        if (GameObject* child = hooks.getChildGameObject(transform, i))
            children.push_back(child);
    return children;
}

Component* AddComponentUnchecked(GameObject& gameObject, int classID, std::string* error, ScriptingClass* scriptClass)
{
    // Refuses only the plain Transform class up front; other transform classes are added and then
    // settled by EnsureUniqueTransform below.
    if (classID == ClassID::kTransform && gameObject.FindComponentByClassID(ClassID::kTransform))
        return Refuse(Format("Can't add a %s component because one is already added.",
                             Object::GetClassNameForID(ClassID::kTransform).c_str()),
                      error);
    Component* component = static_cast<Component*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
    if (!component)
        return Refuse(Format("Can't add component because the component '%s' can't be produced.",
                             Object::GetClassNameForID(classID).c_str()),
                      error);
    component->ResetToDefaults();
    gameObject.AddComponentInternal(component);
    const ScriptingRuntimeInterface& runtime = GetScriptingRuntimeInterface();
    if (scriptClass && classID == ClassID::kMonoBehaviour && runtime.setBehaviourClass)
    {
        // The id is taken while the component is known to exist. Setting the class may destroy it,
        // and after that the id can be looked up but the pointer must not be followed.
        const int scriptID = component->GetInstanceID();
        runtime.setBehaviourClass(component, scriptClass);
        if (!Object::IDToPointer(scriptID))
            return nullptr;
    }
    // Repeated because the first reset ran before the attachment and the script class; Reset and
    // the wake then follow.
    component->ResetToDefaults();
    component->Reset();
    if (ClassID::IsTransform(classID))
    {
        const int instanceID = component->GetInstanceID();
        gameObject.EnsureUniqueTransform(classID == ClassID::kTransform, true);
        // A second transform of the class already there is the one that goes: answer the survivor rather
        // than waking a destroyed object.
        if (!Object::IDToPointer(instanceID))
            return gameObject.GetTransform();
    }
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    if (gameObject.IsActivating())
    {
        ReportActivating(gameObject);
        return;
    }
    gameObject.Deactivate(3);
    // Counted after the deactivation, so the total reflects the hierarchy as that step leaves it.
    unsigned total = 0;
    MarkHierarchy(gameObject, total);
    RemoveFromParent(gameObject);
    // The batch is sized by the marking walk, so both walks have to skip the same game objects; a
    // change to the activation test in one belongs in the other too.
    ObjectDeleteBatch batch(total);
    CollectHierarchy(gameObject, batch);
    // Nothing is deleted before this point, so the pointers read during collection still refer to
    // live objects.
    batch.DeleteAll();
}

GameObject* CreateGameObjectUnchecked(const char* name, const char* componentName, ...)
{
    GameObject* gameObject =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (!gameObject)
        return nullptr;
    gameObject->ResetToDefaults();
    gameObject->SetName(name);

    va_list names;
    va_start(names, componentName);
    // The first name is the fixed parameter and the rest come from va_arg, so a null componentName
    // makes an object without components. The list must end in a null pointer, or the loop reads
    // past the arguments.
    for (const char* className = componentName; className; className = va_arg(names, const char*))
    {
        int classID = Object::GetClassIDByCName(className);
        if (classID < 0)
        {
            NORVO_ERROR(Format("Can't add component because class '%s' doesn't exist!", className));
            // The loop header still fetches the next name, so one unknown class does not stop the
            // rest.
            continue;
        }
        std::string error;
        if (!AddComponentUnchecked(*gameObject, classID, &error))
            NORVO_ERROR(error);
    }
    va_end(names);

    // Comes after the loop, so the activation covers all the components that could be added.
    gameObject->Activate();
    return gameObject;
}
} // namespace Norvo
