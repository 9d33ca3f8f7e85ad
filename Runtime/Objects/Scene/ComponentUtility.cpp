#include "Runtime/Objects/Scene/ComponentUtility.h"

#include <cstdarg>
#include <vector>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneHooks.h"

namespace Norvo
{
namespace
{
Component* Refuse(const GameObject& gameObject, const std::string& message, std::string* error)
{
    NORVO_ERROR_OBJECT(message, gameObject.GetInstanceID());
    if (error)
        *error = message;
    return nullptr;
}

template <class Fn> void ForEachChild(GameObject& gameObject, Fn fn)
{
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    Component* transform = gameObject.GetTransform();
    if (!transform || !hooks.getChildCount || !hooks.getChildGameObject)
        return;
    for (int i = 0; i < hooks.getChildCount(transform); ++i)
        if (GameObject* child = hooks.getChildGameObject(transform, i))
            fn(*child);
}

bool PrepareHierarchyForDestroy(GameObject& gameObject)
{
    if (gameObject.IsActivating())
    {
        NORVO_ERROR_OBJECT("Cannot destroy GameObject while it is being activated or deactivated.",
                           gameObject.GetInstanceID());
        return false;
    }
    gameObject.WillDestroyGameObject();
    bool accepted = true;
    ForEachChild(gameObject, [&](GameObject& child) { accepted = PrepareHierarchyForDestroy(child) && accepted; });
    return accepted;
}

void CollectHierarchy(GameObject& gameObject, std::vector<Object*>& objects)
{
    ForEachChild(gameObject, [&](GameObject& child) { CollectHierarchy(child, objects); });
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        objects.push_back(gameObject.GetComponentPtrAtIndex(i));
    objects.push_back(&gameObject);
}
} // namespace

Component* AddComponent(GameObject& gameObject, int classID, std::string* error)
{
    const ClassInfo* info = Object::GetClassInfo(classID);
    if (!info || !Object::IsDerivedFromClassID(classID, Component::kClassID))
        return Refuse(gameObject, Format("Can't add component: class id %d is not a component class.", classID), error);
    if (info->isAbstract || !info->factory)
        return Refuse(gameObject,
                      Format("Can't add component of class '%s' because it is abstract.", info->name.c_str()), error);
    if (Component* conflict = gameObject.FindConflictingComponent(classID))
        return Refuse(gameObject,
                      Format("Can't add component '%s' to %s because it conflicts with the existing '%s'.",
                             info->name.c_str(), gameObject.GetName(), conflict->GetClassName().c_str()),
                      error);
    const ComponentRuleHooks& rules = GetComponentRuleHooks();
    if (rules.isSingleInstanceComponent && rules.isSingleInstanceComponent(classID) &&
        gameObject.CountDerivedComponents(classID) > 0)
        return Refuse(gameObject,
                      Format("Can't add component '%s' to %s because it already holds one.", info->name.c_str(),
                             gameObject.GetName()),
                      error);

    Object* produced = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    Component* component = static_cast<Component*>(produced);
    if (!component)
        return Refuse(gameObject,
                      Format("Can't add component of class '%s': it could not be created.", info->name.c_str()), error);
    gameObject.AddComponentInternal(component);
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

bool DestroyGameObjectHierarchy(GameObject& gameObject)
{
    if (gameObject.IsActivating())
    {
        NORVO_ERROR_OBJECT("Cannot destroy GameObject while it is being activated or deactivated.",
                           gameObject.GetInstanceID());
        return false;
    }
    gameObject.Deactivate(3);
    if (!PrepareHierarchyForDestroy(gameObject))
        return false;
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    if (Component* transform = gameObject.GetTransform())
        if (hooks.removeFromParent)
            hooks.removeFromParent(transform);
    std::vector<Object*> objects;
    CollectHierarchy(gameObject, objects);
    DeleteObjectBatch(objects);
    return true;
}

GameObject* CreateGameObject(const char* name, const char* componentName, ...)
{
    GameObject* gameObject =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (!gameObject)
        return nullptr;
    gameObject->ResetToDefaults();
    gameObject->SetName(name);

    va_list names;
    va_start(names, componentName);
    for (const char* className = componentName; className; className = va_arg(names, const char*))
    {
        int classID = Object::GetClassIDByCName(className);
        if (classID < 0)
        {
            NORVO_ERROR(Format("Can't add component '%s': there is no such class.", className));
            continue;
        }
        AddComponent(*gameObject, classID);
    }
    va_end(names);

    gameObject->Activate();
    return gameObject;
}
} // namespace Norvo
