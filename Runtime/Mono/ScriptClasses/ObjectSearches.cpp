/*
 * Answers the managed side's searches for components and objects. A managed type object is turned
 * into a class, the class into a SearchTarget, and the target is tested against the components of
 * one game object, its subtree or its parents; results leave as managed wrappers, in an array or
 * written straight into a managed list. Searches over all objects go by engine class id first and
 * then narrow by the wrapper's class. The lookups from type to class and from class to base are
 * remembered in static tables without locks, which ties this code to the main thread.
 */
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ManagedListLayout.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneHooks.h"

namespace
{
const int kHideFlagDontSave = 4;

// A search is by engine class id when the class is the own managed class of one, else by script class.
struct SearchTarget
{
    int classID = -1;
    ScriptingClass* klass = nullptr;

    // A class id of 0 or more selects the search by engine class; a negative one means that klass
    // is a script class or an interface.
    explicit SearchTarget(ScriptingClass* searched)
        : classID(GetScriptingManager().ScriptingClassToClassID(searched)), klass(searched)
    {
    }

    bool Matches(const Norvo::GameObject& gameObject, int index) const
    {
        int entryClassID = gameObject.GetComponentClassIDAtIndex(index);
        // A search for a base class finds derived components too, for example a box collider when
        // colliders are asked for. Camera and Animation match by exact id alone.
        if (classID >= 0)
            return entryClassID == classID || (classID != ClassID::kCamera && classID != ClassID::kAnimation &&
                                               Object::IsDerivedFromClassID(entryClassID, classID));
        // Script classes and interfaces can be implemented by script components alone, so other
        // entries are ruled out before their pointer is fetched.
        if (entryClassID != MonoBehaviour::kClassID)
            return false;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentPtrAtIndex(index));
        // A behaviour whose script class could not be resolved has no class here and matches no
        // script search.
        ScriptingClass* bound = behaviour ? behaviour->GetClass() : nullptr;
        return bound && IsScriptSubclassOf(bound, klass);
    }

    // The runtime's answer, kept: searches ask it for the same script classes and interfaces every frame,
    // and a loaded class's bases and interfaces never change (no domain is unloaded). Main thread.
    static bool IsScriptSubclassOf(ScriptingClass* bound, ScriptingClass* searched)
    {
        struct Entry
        {
            ScriptingClass* bound;
            ScriptingClass* searched;
            bool result;
        };
        static Entry s_Entries[256];
        // The shifts drop low address bits that vary little. They differ from each other because
        // equal shifts would give 0 whenever both classes are the same, and all such searches
        // would fight over one slot.
        const uintptr_t key = (reinterpret_cast<uintptr_t>(bound) >> 4) ^ (reinterpret_cast<uintptr_t>(searched) >> 3);
        Entry& entry = s_Entries[key & 255];
        // Each pair has one possible slot, and a different pair found there is overwritten. The
        // zeroed initial entries cannot match, since both classes are non-null here.
        if (entry.bound != bound || entry.searched != searched)
            entry = Entry{bound, searched, Scripting::IsSubclassOf(bound, searched)};
        return entry.result;
    }
};

// Appends to out without clearing it, so the tree and parent walks can gather their results in one
// vector. An inactive game object is passed over as a whole unless the caller includes inactive
// ones.
void VisitGameObject(Norvo::GameObject& gameObject, const SearchTarget& target, bool includeInactive,
                     std::vector<Norvo::Component*>& out)
{
    if (!includeInactive && !gameObject.IsActive())
        return;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (target.Matches(gameObject, i))
            if (Norvo::Component* component = gameObject.GetComponentPtrAtIndex(i))
                out.push_back(component);
}

// Depth first in child order; the children of a skipped inactive game object are still visited.
void VisitTree(Norvo::GameObject& gameObject, const SearchTarget& target, bool includeInactive,
               std::vector<Norvo::Component*>& out)
{
    // The game object comes before its children: a root with children A and B, where A has child
    // C, is visited as root, A, C, B.
    VisitGameObject(gameObject, target, includeInactive, out);
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    Norvo::Component* transform = gameObject.GetTransform();
    // Without the hierarchy hooks the search ends with this game object's own components.
    if (!transform || !hooks.getChildCount || !hooks.getChildGameObject)
        return;
    int count = hooks.getChildCount(transform);
    for (int i = 0; i < count; ++i)
        if (Norvo::GameObject* child = hooks.getChildGameObject(transform, i))
            VisitTree(*child, target, includeInactive, out);
}

// Starts with the game object itself and climbs, so the nearest matches come first. An inactive
// parent contributes nothing by default, but the climb goes on past it.
void VisitParents(Norvo::GameObject& gameObject, const SearchTarget& target, bool includeInactive,
                  std::vector<Norvo::Component*>& out)
{
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    for (Norvo::GameObject* current = &gameObject; current;)
    {
        VisitGameObject(*current, target, includeInactive, out);
        Norvo::Component* transform = current->GetTransform();
        current = transform && hooks.getParentGameObject ? hooks.getParentGameObject(transform) : nullptr;
    }
}

ScriptingClass* ComponentClass()
{
    // The table size is checked before the lookup, because the id would otherwise index past the
    // end of a table that is still empty or short. Callers must be ready for null.
    ScriptingManager& manager = GetScriptingManager();
    return manager.GetClassIDTableSize() > static_cast<size_t>(ClassID::kComponent)
               ? manager.GetCommonClass(ClassID::kComponent)
               : nullptr;
}

ScriptingArray* WrapperArray(ScriptingClass* elementClass, const std::vector<Object*>& objects)
{
    // The array has one slot per object, in the same order. If it cannot be created the loop is
    // skipped and null is returned.
    ScriptingArray* array = Scripting::CreateArray(elementClass, sizeof(void*), objects.size());
    for (size_t i = 0; array && i < objects.size(); ++i)
        Scripting::SetArrayObjectElement(array, i, Scripting::GetOrCreateManagedWrapper(objects[i]));
    return array;
}

// Namespace, a point and the class name; just the class name without namespace.
std::string FullClassName(ScriptingClass* klass)
{
    const char* nameSpace = Scripting::GetClassNamespace(klass);
    return *nameSpace ? std::string(nameSpace) + "." + Scripting::GetClassName(klass) : Scripting::GetClassName(klass);
}

// A scriptable object has the engine class id of a script component, so its script type is what
// tells the two apart.
bool IsScriptableObjectBehaviour(Object& object)
{
    return object.GetClassID() == MonoBehaviour::kClassID &&
           static_cast<MonoBehaviour&>(object).GetScriptType() == kScriptTypeScriptableObjectDerived;
}

// Whether a scene-only search keeps the object.
bool IsLiveSceneObject(Object& object)
{
    // Persistent objects are assets, not part of a scene.
    if (object.IsPersistent())
        return false;
    int classID = object.GetClassID();
    if (classID == Norvo::GameObject::kClassID)
        return static_cast<Norvo::GameObject&>(object).IsActive();
    // Scriptable objects are taken out of the component rule, because it would judge them by a
    // game object; they are kept by the final return.
    if (Object::IsDerivedFromClassID(classID, ClassID::kComponent) && !IsScriptableObjectBehaviour(object))
    {
        Norvo::GameObject* gameObject = static_cast<Norvo::Component&>(object).GetGameObject();
        // A component that is attached to no game object does not count as live.
        return gameObject && gameObject->IsActive();
    }
    return true;
}
} // namespace

ScriptingClass* ScriptingTypeToClass(ScriptingObject* systemType)
{
    if (!systemType)
        return nullptr;
    // Component searches name the same few types every frame, and asking the runtime for the class of
    // a type object costs more than the search itself. The runtime's own type objects are made once
    // per type and kept for the domain's life (and no domain is unloaded), so a class found for one
    // stays right; other kinds of type object may be collected and are always asked anew. Main thread.
    struct Entry
    {
        ScriptingObject* type;
        ScriptingClass* klass;
    };
    static Entry s_Entries[64];
    // Looked up once, on the first call with a non-null type, and kept for the life of the
    // process.
    static ScriptingClass* const s_RuntimeType = mono_class_from_name(mono_get_corlib(), "System", "RuntimeType");
    // Each type object has one slot out of 64, chosen by its address; two that share a slot
    // replace each other, which costs a new runtime query but not a wrong answer.
    Entry& entry = s_Entries[(reinterpret_cast<uintptr_t>(systemType) >> 4) & 63];
    if (entry.type == systemType)
        return entry.klass;
    ScriptingType* type = mono_reflection_type_get_type(reinterpret_cast<MonoReflectionType*>(systemType));
    ScriptingClass* klass = type ? Scripting::GetClassFromType(type) : nullptr;
    // A failed lookup is not stored, so it is tried again on the next call.
    if (klass && s_RuntimeType && Scripting::GetObjectClass(systemType) == s_RuntimeType)
        entry = Entry{systemType, klass};
    return klass;
}

// Walks from the class towards Object and returns the first engine class id that fits. For a
// script class Player derived from MonoBehaviour, "Player" is no engine name, so the walk moves on
// and answers with the id of MonoBehaviour. Classes outside the Object hierarchy give -1.
int ScriptingClassToClassIDWithBases(ScriptingClass* klass)
{
    const WellKnownScriptingClasses& known = GetMonoManager().GetWellKnown();
    ScriptingClass* objectClass = known.Object;
    for (; klass && objectClass && Scripting::IsSubclassOf(klass, objectClass);
         klass = Scripting::GetParentClass(klass))
    {
        const char* name = Scripting::GetClassName(klass);
        // Scriptable objects are MonoBehaviour objects on the engine side, so the name is
        // exchanged. The namespace test keeps a user's own class called ScriptableObject from
        // being exchanged too.
        if (std::strcmp(name, "ScriptableObject") == 0 &&
            std::strcmp(Scripting::GetClassNamespace(klass), "NorvoEngine") == 0)
            name = "MonoBehaviour";
        int classID = Object::GetClassIDByCName(name);
        if (classID < 0)
            continue;
        // A script class named like an engine class is not that class, nor is an engine class a script.
        bool isScript = (known.MonoBehaviour && Scripting::IsSubclassOf(klass, known.MonoBehaviour)) ||
                        (known.ScriptableObject && Scripting::IsSubclassOf(klass, known.ScriptableObject));
        // A user script named "Camera" finds the engine's camera id, but it is a script and that
        // id is not, so the walk continues to its base class.
        if (isScript == Object::IsDerivedFromClassID(classID, MonoBehaviour::kClassID))
            return classID;
    }
    return -1;
}

// Appends the matches to out and returns the element class for the result array, or null when the
// type names no class. The reverse flag has an effect in recursive searches alone, where it
// selects the parents instead of the subtree.
ScriptingClass* GetComponentsImplementation(Norvo::GameObject& gameObject, ScriptingObject* systemType,
                                            bool useSearchTypeAsArrayReturnType, bool recursive, bool includeInactive,
                                            bool reverse, std::vector<Norvo::Component*>& out)
{
    ScriptingClass* klass = ScriptingTypeToClass(systemType);
    if (!klass)
        return nullptr;
    SearchTarget target(klass);
    if (!recursive)
        VisitGameObject(gameObject, target, includeInactive, out);
    else if (reverse)
        VisitParents(gameObject, target, includeInactive, out);
    else
        VisitTree(gameObject, target, includeInactive, out);
    return useSearchTypeAsArrayReturnType ? klass : ComponentClass();
}

ScriptingArray* GetComponentsArray(Norvo::GameObject& gameObject, ScriptingObject* systemType,
                                   bool useSearchTypeAsArrayReturnType, bool recursive, bool includeInactive,
                                   bool reverse)
{
    std::vector<Norvo::Component*> found;
    ScriptingClass* elementClass = GetComponentsImplementation(gameObject, systemType, useSearchTypeAsArrayReturnType,
                                                               recursive, includeInactive, reverse, found);
    // Null means that there is no element class; a search that finds nothing still gives an array,
    // with length 0.
    if (!elementClass)
        return nullptr;
    return WrapperArray(elementClass, std::vector<Object*>(found.begin(), found.end()));
}

// Writes the results into the list's own storage, replacing its contents, so that a repeated
// search needs no new managed array once the list is large enough.
void GetComponentsForList(Norvo::GameObject& gameObject, ScriptingObject* searchType, ScriptingObject* elementType,
                          bool recursive, bool includeInactive, bool reverse, ScriptingObject* list)
{
    if (!list)
    {
        Scripting::RaiseArgumentException("The results list cannot be null");
        return;
    }
    // The search buffer is kept between calls (main thread); a call made while it is taken, from a
    // wrapper's creation, gets a fresh one.
    static std::vector<Norvo::Component*> s_Found;
    std::vector<Norvo::Component*> found;
    found.swap(s_Found);
    // The buffer still holds the previous search's pointers, which may be stale by now; clearing
    // drops them but keeps the capacity.
    found.clear();
    GetComponentsImplementation(gameObject, searchType, true, recursive, includeInactive, reverse, found);

    const ManagedListLayout* layout = GetManagedListLayout(Scripting::GetObjectClass(list));
    ScriptingClass* elementClass = layout ? ScriptingTypeToClass(elementType) : nullptr;
    ScriptingArray** items = layout ? layout->Items(list) : nullptr;
    // With 5 results and 4 slots a new array of exactly 5 is made. With 3 results and 8 slots the
    // old array stays, and slots 3 to 7 are cleared below. Nothing is copied when growing, since
    // every slot is about to be written.
    if (elementClass && (!*items || Scripting::GetArrayLength(*items) < found.size()))
    {
        ScriptingArray* grown = Scripting::CreateArray(elementClass, sizeof(void*), found.size());
        // The Boehm collector this runtime uses needs no write barrier for a plain reference store.
        if (grown)
            *items = grown;
        else
            elementClass = nullptr;
    }
    // Without a known layout, an element class or the memory to grow, the list keeps its old
    // items, size and version. Otherwise the version goes up, which is how a managed enumeration
    // in progress notices the change.
    if (elementClass)
    {
        size_t length = Scripting::GetArrayLength(*items);
        for (size_t i = 0; i < found.size(); ++i)
            Scripting::SetArrayObjectElement(*items, i, Scripting::GetOrCreateManagedWrapper(found[i]));
        // The rest of the array is cleared, so the list holds no stale references; slots already empty
        // are left alone.
        for (size_t i = found.size(); i < length; ++i)
            if (Scripting::GetArrayObjectElement(*items, i))
                Scripting::SetArrayObjectElement(*items, i, nullptr);
        *layout->Size(list) = static_cast<int32_t>(found.size());
        *layout->Version(list) += 1;
    }
    // Hands the buffer back, with whatever capacity it has grown to, for the next call.
    found.swap(s_Found);
}

// Mode 2 keeps every object of the type, mode 1 drops those marked DontSave and those not live in
// a scene, and other values drop just the DontSave ones. An unusable type is logged and gives
// null.
ScriptingArray* FindAllObjectsOfType(ScriptingObject* systemType, int mode)
{
    ScriptingClass* klass = ScriptingTypeToClass(systemType);
    if (!klass)
    {
        NORVO_ERROR("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    int classID = ScriptingClassToClassIDWithBases(klass);
    if (classID < 0)
    {
        std::string text =
            std::string("FindAllObjectsOfType: The type has to be derived from NorvoEngine.Object. Type is ") +
            Scripting::GetClassName(klass) + ".";
        NORVO_ERROR(text.c_str());
        return nullptr;
    }
    std::vector<int> instanceIDs;
    Object::FindAllDerivedObjects(classID, &instanceIDs, false);
    // Sorting makes the result order depend on the instance ids and not on the order in which the
    // object table is walked.
    std::sort(instanceIDs.begin(), instanceIDs.end());
    std::vector<Object*> kept;
    for (int instanceID : instanceIDs)
    {
        // The loop carries ids instead of pointers, so an object that no longer exists at its turn
        // shows up as null and is skipped.
        Object* object = Object::IDToPointer(instanceID);
        if (!object)
            continue;
        if (mode != 2 && (object->GetHideFlags() & kHideFlagDontSave))
            continue;
        if (mode == 1 && !IsLiveSceneObject(*object))
            continue;
        // The class id can be wider than the type asked for: a search for one script class
        // collects all MonoBehaviour objects. The managed class of the wrapper decides, so a
        // wrapper is needed even for candidates that are then dropped.
        ScriptingObject* wrapper = Scripting::GetOrCreateManagedWrapper(object);
        if (wrapper && Scripting::IsSubclassOf(Scripting::GetObjectClass(wrapper), klass))
            kept.push_back(object);
    }
    return WrapperArray(klass, kept);
}

namespace Scripting
{
ScriptingClass* GetClassForClassID(int classID)
{
    ScriptingManager& manager = GetScriptingManager();
    return classID >= 0 && static_cast<size_t>(classID) < manager.GetClassIDTableSize()
               ? manager.GetCommonClass(classID)
               : nullptr;
}

// Returns the first match in component order, whether or not the game object is active.
ScriptingObject* GetComponentByClass(Norvo::GameObject& gameObject, ScriptingClass* klass)
{
    if (!klass)
        return nullptr;
    SearchTarget target(klass);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (target.Matches(gameObject, i))
            if (Norvo::Component* component = gameObject.GetComponentPtrAtIndex(i))
                return GetOrCreateManagedWrapper(component);
    return nullptr;
}

ScriptingObject* GetComponentByType(Norvo::GameObject& gameObject, ScriptingObject* systemType)
{
    if (!systemType)
    {
        RaiseArgumentException("Type cannot be null.");
        return nullptr;
    }
    // A null type raises an exception, but a type that resolves to no class quietly gives null.
    return GetComponentByClass(gameObject, ScriptingTypeToClass(systemType));
}

// Tries the name as an engine component first, then as a registered script, and last as the full
// name of a script class present on this game object.
ScriptingObject* GetComponentByName(Norvo::GameObject& gameObject, const char* name)
{
    if (!name)
        return nullptr;
    int classID = Object::GetClassIDByCName(name);
    // An engine component name settles the search here; scripts of the same name are not
    // considered.
    if (classID >= 0 && Object::IsDerivedFromClassID(classID, ClassID::kComponent))
        return GetOrCreateManagedWrapper(gameObject.FindComponentDerivedFrom(classID));

    MonoScript* script = GetScriptingManager().FindScriptByClassName(name);
    // A registered script whose class is missing leads to null, without trying the fallback below.
    ScriptingClass* klass = script ? script->GetClass() : nullptr;
    if (!script)
    {
        if (!*name)
            return nullptr;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            if (gameObject.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
                continue;
            auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentPtrAtIndex(i));
            // The comparison uses the namespace, so "Game.Player" matches where "Player" would
            // not. If several behaviours match, the class of the last one is used.
            if (behaviour && behaviour->GetClass() && FullClassName(behaviour->GetClass()) == name)
                klass = behaviour->GetClass();
        }
    }
    if (!klass)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentPtrAtIndex(i));
        ScriptingObject* instance = behaviour ? behaviour->GetInstance() : nullptr;
        // Subclasses count, so asking for a base script returns the first component derived from
        // it. The existing managed instance is returned, and behaviours without one are passed
        // over.
        if (instance && IsSubclassOf(GetObjectClass(instance), klass))
            return instance;
    }
    return nullptr;
}
} // namespace Scripting
