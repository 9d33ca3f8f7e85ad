/*
 * Creates game objects and finds or addresses them by tag, by hierarchy and by activity. Both
 * creation functions share NewGameObject, the tag searches and FindMainCamera share ForEachTagged,
 * and the downward searches share CollectInChildren with a small match type that sets the rules.
 * The searches work on live pointers, while the broadcast works on ids because its receivers may
 * destroy objects. Functions that fill a vector append to it and do not clear it first.
 */
#include "Runtime/Player/Components/GameObjectUtility.h"

#include <algorithm>
#include <cstdarg>

#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Player/Components/AddComponent.h"

namespace Norvo
{
namespace
{
// The hide flags come as a pointer so that null can mean "leave them alone", which a value of 0
// could not. The caller owns the argument list: it starts it before this call and ends it after,
// also when creation fails and the list is never read.
GameObject* NewGameObject(const char* name, bool activate, const int* hideFlags, const char* firstComponent,
                          va_list furtherComponents)
{
    auto* gameObject =
        static_cast<GameObject*>(Object::Produce(ClassID::kGameObject, 0, kMemBaseObject, kCreateObjectDefault));
    if (!gameObject)
        return nullptr;
    if (hideFlags)
        gameObject->SetHideFlags(*hideFlags);
    gameObject->ResetToDefaults();
    gameObject->SetName(name);
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (activate)
        gameObject->Activate();
    // Components come last, so with `activate` they are added to a game object that is already
    // active. A null first name means there are no names, and the list is then not read.
    if (firstComponent)
        AddComponentsByNamesV(*gameObject, firstComponent, furtherComponents);
    return gameObject;
}

// Calls `fn` for each node until it returns false. The next node is read only after `fn` returns,
// so `fn` must not unlink or destroy the game object it is given.
template <class Fn> void ForEachTagged(Fn fn)
{
    GameObjectList* tagged = GetActiveGameObjectLists().first;
    if (!tagged)
        return;
    for (GameObjectList::Node* node = tagged->First(); node && node != tagged->End(); node = node->next)
        if (!fn(*node->owner))
            return;
}

// The activity test guards only the game object's own components, not the descent. With an
// inactive root and an active child, a search for active ones takes nothing from the root but
// still takes from the child.
template <class Match> void CollectInChildren(GameObject& gameObject, Match match, std::vector<Component*>& out)
{
    if (match.Visits(gameObject))
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            if (match.Takes(gameObject.GetComponentClassIDAtIndex(i)))
                out.push_back(gameObject.GetComponentPtrAtIndex(i));
    for (GameObject* child : GetChildGameObjects(gameObject))
        CollectInChildren(*child, match, out);
}

// Takes components of the class and of classes derived from it, on active game objects or on all
// of them.
struct DerivedAndActive
{
    bool includeInactive;
    int classID;
    bool Visits(const GameObject& gameObject) const { return includeInactive || gameObject.IsActive(); }
    bool Takes(int componentClass) const { return Object::IsDerivedFromClassID(componentClass, classID); }
};

struct Exact
{
    int classID;
    bool Visits(const GameObject&) const { return true; }
    bool Takes(int componentClass) const { return componentClass == classID; }
};
} // namespace

GameObject* CreateGameObject(const char* name, const char* firstComponent, ...)
{
    va_list names;
    va_start(names, firstComponent);
    GameObject* gameObject = NewGameObject(name, true, nullptr, firstComponent, names);
    va_end(names);
    return gameObject;
}

GameObject* CreateGameObjectWithHideFlags(const char* name, bool activate, int hideFlags, const char* firstComponent,
                                          ...)
{
    va_list names;
    va_start(names, firstComponent);
    GameObject* gameObject = NewGameObject(name, activate, &hideFlags, firstComponent, names);
    va_end(names);
    return gameObject;
}

void ResetAndAwakeFromLoad(Object& object)
{
    object.ResetToDefaults();
    object.Reset();
    object.AwakeFromLoad(kDefaultAwakeFromLoad);
}

void SendMessageToEveryActiveGameObject(const MessageDescriptor& message, MessagePayload& payload)
{
    // This list is a snapshot, so its pointers are used only before the first message goes out.
    std::vector<Object*> all;
    Object::FindObjectsOfType(ClassID::kGameObject, &all, false);
    // Ids, not pointers: receivers may destroy game objects that have not had their turn yet.
    std::vector<int> ids;
    for (Object* object : all)
        if (static_cast<GameObject*>(object)->IsActive())
            ids.push_back(object->GetInstanceID());
    // Sorting fixes the order of delivery and puts equal ids side by side, which std::unique needs
    // to drop repeats.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (int id : ids)
    {
        auto* gameObject = static_cast<GameObject*>(Object::IDToPointer(id));
        // Both tests are repeated at each turn. With ids 3, 7 and 9, if the receiver on 3 destroys
        // 7, the lookup of 7 gives null and 9 is next; a game object that was deactivated
        // meanwhile is passed over too. The one payload is handed to every receiver in turn.
        if (gameObject && gameObject->IsActive())
            gameObject->SendMessage(message, payload);
    }
}

GameObject* FindGameObjectWithTag(int tag)
{
    GameObject* found = nullptr;
    ForEachTagged(
        [&](GameObject& gameObject)
        {
            if (gameObject.GetTag() == tag)
                found = &gameObject;
            // Returning false ends the walk at the first match.
            return found == nullptr;
        });
    return found;
}

void FindGameObjectsWithTag(int tag, std::vector<GameObject*>& out)
{
    ForEachTagged(
        [&](GameObject& gameObject)
        {
            if (gameObject.GetTag() == tag)
                out.push_back(&gameObject);
            return true;
        });
}

Component* FindMainCamera()
{
    Component* camera = nullptr;
    ForEachTagged(
        [&](GameObject& gameObject)
        {
            if (gameObject.GetTag() != kMainCameraTag)
                return true;
            Component* candidate = gameObject.FindComponentByClassID(ClassID::kCamera);
            // Until the camera class exists, a stand-in that is no behaviour has no enabled state to test.
            if (candidate && Object::IsDerivedFromClassID(ClassID::kCamera, ClassID::kBehaviour) &&
                static_cast<Behaviour*>(candidate)->GetEnabled())
                camera = candidate;
            return camera == nullptr;
        });
    return camera;
}

Component* GetComponentInParents(GameObject& gameObject, int classID)
{
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    // Begins with the game object itself, so its own component wins over one on a parent. The walk
    // ends at the root, or at once when the transform or the hook is absent.
    for (GameObject* walk = &gameObject; walk;)
    {
        if (Component* component = walk->FindComponentByClassID(classID))
            return component;
        Component* transform = walk->GetTransform();
        walk = transform && hooks.getParentGameObject ? hooks.getParentGameObject(transform) : nullptr;
    }
    return nullptr;
}

void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int classID, std::vector<Component*>& out)
{
    CollectInChildren(gameObject, DerivedAndActive{includeInactive, classID}, out);
}

void GetComponentsInChildrenExact(GameObject& gameObject, int classID, std::vector<Component*>& out)
{
    CollectInChildren(gameObject, Exact{classID}, out);
}
} // namespace Norvo
