/*
 * Routes a destroy request by class id and runs its refusals before anything is changed.
 * Components and game objects take their own checked paths, asset bundles are refused and other
 * objects are deleted directly. For a component, CanRemoveComponent joins the built-in class
 * tables with the requirements of script classes; after that it is deactivated, prepared, taken
 * out of its game object and deleted. Deactivation and preparation may delete it themselves, so
 * its instance id is looked up again after each.
 */
#include "Runtime/Player/Components/DestroyObject.h"

#include <algorithm>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Player/Components/ComponentRequirements.h"
#include "Runtime/Player/Components/ScriptComponentRules.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace
{
const char kDestroyedTwice[] =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
const char kGameObjectActivating[] = "Cannot destroy GameObject while it is being activated or deactivated.";

// Without the service entry the answer is false, so the destroy request is not held up when no
// scripting runtime is installed.
bool IsScriptBeingDestroyed(Object& component)
{
    const ScriptingServices& scripting = GetScriptingServices();
    return component.GetClassID() == ClassID::kMonoBehaviour && scripting.isBehaviourBeingDestroyed &&
           scripting.isBehaviourBeingDestroyed(&component);
}

// Null for a game object without a parent, but also when it has no transform or the hook is not
// installed.
Norvo::GameObject* ParentGameObject(const Norvo::GameObject& gameObject)
{
    const TransformHierarchyHooks& hooks = GetTransformHierarchyHooks();
    Norvo::Component* transform = gameObject.GetTransform();
    return transform && hooks.getParentGameObject ? hooks.getParentGameObject(transform) : nullptr;
}

void AddDependent(std::string& dependents, const std::string& name)
{
    if (!dependents.empty())
        dependents += ", ";
    dependents += name;
}

// True when one of the script component's required classes is met by `removed` and by no third
// component of the game object.
bool ScriptRequirementNeeds(Norvo::GameObject& gameObject, Norvo::Component& script, Norvo::Component& removed)
{
    for (ScriptingClass* klass : Norvo::RequiredScriptClasses(Norvo::ScriptClassOf(&script)))
    {
        // A requirement that the removed component does not meet cannot be broken by removing it.
        if (!Norvo::IsComponentOfScriptClass(removed, klass))
            continue;
        bool metElsewhere = false;
        for (int i = 0; i < gameObject.GetComponentCount() && !metElsewhere; ++i)
        {
            Norvo::Component* other = gameObject.GetComponentPtrAtIndex(i);
            // Neither the removed component nor the script itself counts as a substitute. If A and
            // B both meet the class, removing A finds B and the requirement holds; if A is the
            // only one, the function returns true.
            metElsewhere =
                other && other != &removed && other != &script && Norvo::IsComponentOfScriptClass(*other, klass);
        }
        if (!metElsewhere)
            return true;
    }
    return false;
}

void DestroyComponentWithChecks(Norvo::Component& component, bool skipDependencyCheck)
{
    if (IsScriptBeingDestroyed(component))
    {
        NORVO_ERROR(kDestroyedTwice);
        return;
    }
    // Taken while the component is surely alive. After the callbacks the pointer may dangle, and
    // the id is then the only way to ask whether the object still exists.
    const int instanceID = component.GetInstanceID();
    Norvo::GameObject* gameObject = component.GetGameObject();
    // The refusals in this block apply only to an attached component; one without a game object
    // goes straight to preparation and deletion.
    if (gameObject)
    {
        if (IsImmediateDestroyForbidden())
        {
            NORVO_ERROR_OBJECT("Destroying components immediately is not permitted during physics trigger/contact, "
                               "animation event callbacks or OnValidate. You must use Destroy instead.",
                               instanceID);
            return;
        }
        if (gameObject->IsDestroying())
        {
            NORVO_ERROR(kDestroyedTwice);
            return;
        }
        if (gameObject->IsActivating())
        {
            NORVO_ERROR_OBJECT("Cannot destroy Component while GameObject is being activated or deactivated.",
                               gameObject->GetInstanceID());
            return;
        }
        std::string reason;
        if (!skipDependencyCheck && !CanRemoveComponent(component, reason))
        {
            NORVO_ERROR_OBJECT(reason, instanceID);
            return;
        }
        // CanRemoveComponent tests for the exact Transform id, which a RectTransform does not
        // have, so it is refused here. The test stands outside that call and therefore also holds
        // when the dependency check is skipped.
        if (component.GetClassID() == ClassID::kRectTransform)
        {
            NORVO_ERROR_OBJECT(Format("Can't destroy RectTransform component of '%s'. If you want to destroy the game "
                                      "object, please call 'Destroy' on the game object instead. Destroying the "
                                      "RectTransform component is not allowed.",
                                      gameObject->GetName()),
                               instanceID);
            return;
        }
        // The callbacks below may destroy the component themselves; then the request ends quietly.
        if (gameObject->IsActive())
        {
            component.Deactivate(2);
            if (!Object::IDToPointer(instanceID))
                return;
        }
    }
    // Runs for inactive and unattached components too, unlike the deactivation above.
    component.PrepareForGameObjectDestroy();
    if (!Object::IDToPointer(instanceID))
        return;
    if (gameObject)
    {
        // The index is looked up only now because the callbacks may have changed the component
        // list. The entry is taken out before the deletion so that the game object does not keep a
        // pointer to a deleted component.
        const int index = gameObject->GetComponentIndex(&component);
        if (index < 0)
            NORVO_ERROR("Component Removing internal failure");
        else
            gameObject->RemoveComponentAtIndex(index);
    }
    DestroySingleObject(&component);
}

void DestroyGameObjectWithChecks(Norvo::GameObject& gameObject)
{
    const int instanceID = gameObject.GetInstanceID();
    if (IsImmediateDestroyForbidden())
    {
        NORVO_ERROR_OBJECT("Destroying GameObjects immediately is not permitted during physics trigger/contact, "
                           "animation event callbacks or OnValidate. You must use Destroy instead.",
                           instanceID);
        return;
    }
    if (gameObject.IsDestroying())
    {
        NORVO_ERROR(kDestroyedTwice);
        return;
    }
    const Norvo::GameObject* parent = ParentGameObject(gameObject);
    // The direct parent is asked as well, so a child cannot be destroyed while its parent is
    // switching state. Ancestors further up are not asked.
    if (gameObject.IsActivating() || (parent && parent->IsActivating()))
    {
        NORVO_ERROR_OBJECT(kGameObjectActivating, instanceID);
        return;
    }
    Norvo::DestroyGameObjectHierarchy(gameObject);
}
} // namespace

void DestroyObjectWithChecks(Object* object, bool skipDependencyCheck)
{
    if (!object)
        return;
    const int classID = object->GetClassID();
    // The class id test decides which static_cast is valid, so each cast must stay behind its own
    // test.
    if (Object::IsDerivedFromClassID(classID, ClassID::kComponent))
        DestroyComponentWithChecks(static_cast<Norvo::Component&>(*object), skipDependencyCheck);
    else if (Object::IsDerivedFromClassID(classID, ClassID::kGameObject))
        DestroyGameObjectWithChecks(static_cast<Norvo::GameObject&>(*object));
    else if (Object::IsDerivedFromClassID(classID, ClassID::kAssetBundle))
        NORVO_ERROR_OBJECT("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy "
                           "an asset bundle.",
                           object->GetInstanceID());
    else
        DestroySingleObject(object);
}

// Makes one pass over the component list, collecting the names of components that need this one
// and counting those of its own kind. The removal is refused only when there are dependents and no
// second component of the kind.
int CanRemoveComponent(Norvo::Component& component, std::string& reason)
{
    reason.clear();
    Norvo::GameObject* gameObject = component.GetGameObject();
    if (!gameObject || gameObject->GetComponentIndex(&component) < 0)
        return 0;
    const int classID = component.GetClassID();
    if (classID == ClassID::kTransform)
    {
        reason = Format("Can't destroy Transform component of '%s'. If you want to destroy the game object, please "
                        "call 'Destroy' on the game object instead. Destroying the transform component is not "
                        "allowed.",
                        gameObject->GetName());
        return 0;
    }
    ScriptingClass* ownScript = Norvo::ScriptClassOf(&component);
    std::string dependents;
    // Counts the component itself as well, so 1 means it is the only one and 2 or more means
    // another stays behind.
    int sameKind = 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        const int entryClass = gameObject->GetComponentClassIDAtIndex(i);
        const std::vector<int>& required = GetRequiredComponentClasses(entryClass);
        // Relies on the required ids being ascending. The match is on the exact class id of the
        // component to be removed.
        if (std::binary_search(required.begin(), required.end(), classID))
            AddDependent(dependents, Object::GetClassNameForID(entryClass));
        Norvo::Component* entry = gameObject->GetComponentPtrAtIndex(i);
        ScriptingClass* entryScript = Norvo::ScriptClassOf(entry);
        // A script class also proves that the entry pointer is not null, since ScriptClassOf gives
        // null for a null component; the dereferences below depend on that.
        if (entryScript)
        {
            if (ScriptRequirementNeeds(*gameObject, *entry, component))
                AddDependent(dependents, Norvo::ComponentDisplayName(*entry));
            // Script components share one class id, so they are told apart by script class.
            // Entries without a script class are compared by class id instead.
            if (ownScript == entryScript)
                ++sameKind;
        }
        else if (entryClass == classID)
            ++sameKind;
    }
    // With one Rigidbody and one ConstantForce, removing the Rigidbody gives a sameKind of 1 and
    // the dependents "ConstantForce", so it is refused. With a second Rigidbody on the object the
    // count would be 2 and the removal would be allowed.
    if (sameKind < 2 && !dependents.empty())
    {
        reason = Format("Can't remove %s because %s depends on it", Norvo::ComponentDisplayName(component).c_str(),
                        dependents.c_str());
        return 0;
    }
    return 1;
}
