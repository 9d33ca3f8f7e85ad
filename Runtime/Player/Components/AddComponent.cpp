/*
 * Turns a request for one component into an ordered plan and then creates what was planned.
 * CollectComponentsToAdd walks the requirements depth first with two lists: `pending` holds
 * everything being considered, from the moment its own checks pass, and `add` receives an entry
 * only after all its requirements. A 0 from any step passes straight up to AddComponent, which
 * drops both lists before anything is created. The functions that take names only find the class
 * and then go through AddComponent.
 */
#include "Runtime/Player/Components/AddComponent.h"

#include <cstring>
#include <vector>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Components/ComponentRequirements.h"
#include "Runtime/Player/Components/ScriptComponentRules.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace Norvo
{
namespace
{
// Hide flag of a prefab generated on import: it may only change through the import step.
const int kGeneratedPrefabHideFlag = 8;

typedef std::vector<int> ClassList;

// A planned component: a built-in class, or class 114 with the script's class.
struct Candidate
{
    // Always kMonoBehaviour for a script, whatever its class; only scriptClass tells one script
    // from another.
    int classID;
    ScriptingClass* scriptClass;
};
typedef std::vector<Candidate> CandidateList;

const char* ClassName(int classID)
{
    return Object::GetClassNameForID(classID).c_str();
}

// Returns 0 so that a caller can refuse and leave in one statement. The text replaces whatever
// `error` held.
int Refuse(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
    return 0;
}

// Counts derived classes as well: a component whose class derives from the one asked for is
// enough.
bool HoldsDerived(const GameObject& gameObject, int classID)
{
    return gameObject.CountDerivedComponents(classID) > 0;
}

// Tells whether the plan already meets a requirement. A planned class derived from the required
// one counts, so with B derived from A, a pending B satisfies a need for A.
bool PendingProvides(const CandidateList& pending, int classID)
{
    for (const Candidate& entry : pending)
        if (Object::IsDerivedFromClassID(entry.classID, classID))
            return true;
    return false;
}

// Compares script classes, since all scripts share one class ID and PendingProvides could not tell
// them apart.
bool PendingProvidesScriptClass(const CandidateList& pending, ScriptingClass* klass)
{
    for (const Candidate& entry : pending)
        if (IsOfScriptClass(entry.classID, entry.scriptClass, klass))
            return true;
    return false;
}

bool HoldsScriptClass(GameObject& gameObject, ScriptingClass* klass)
{
    // Slots can be empty, so each pointer is tested before use.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Component* component = gameObject.GetComponentPtrAtIndex(i))
            if (IsComponentOfScriptClass(*component, klass))
                return true;
    return false;
}

// An abstract required class cannot be planned: the caller is told which concrete classes would do.
int CheckRequiredClassIsConcrete(const GameObject& gameObject, int required, std::string* error)
{
    const ClassInfo* info = Object::GetClassInfo(required);
    // An unknown class passes here; the checks in CollectComponentsToAdd deal with it.
    if (!info || !info->isAbstract)
        return 1;
    ClassList concrete;
    Object::FindAllDerivedClasses(required, &concrete, true);
    std::string names;
    for (int classID : concrete)
    {
        // Joins the choices for the message: two classes A and B give 'A' or 'B'.
        if (!names.empty())
            names += " or ";
        names += "'" + Object::GetClassNameForID(classID) + "'";
    }
    return Refuse(error, Format("Adding component failed. Add required component of type %s to the game object '%s' "
                                "first.",
                                names.c_str(), gameObject.GetName()));
}

// Declared ahead because script requirements call back into it for each class they need.
int CollectComponentsToAdd(GameObject& gameObject, int classID, ScriptingClass* scriptClass, CandidateList& add,
                           CandidateList& pending, std::string* error);

// Script refusals: the registered script's type, then the one-per-object rule of its class.
int CheckScriptCanBeAdded(GameObject& gameObject, ScriptingClass* scriptClass, std::string* error)
{
    const ScriptingServices& scripting = GetScriptingServices();
    // Scripting services are optional function pointers. A missing one means that its rule is not
    // applied.
    if (scripting.getScriptRefusal)
    {
        const std::string refusal = scripting.getScriptRefusal(scriptClass);
        if (!refusal.empty())
            return Refuse(error, refusal);
    }
    // The class that carries the one-per-object rule may be a base of the script. If B and C
    // derive from A and A has the rule, `single` is A for both, and an object holding B refuses C.
    ScriptingClass* single =
        scripting.getClassDisallowingMultiple ? scripting.getClassDisallowingMultiple(scriptClass) : nullptr;
    if (!single)
        return 1;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        ScriptingClass* existing = ScriptClassOf(gameObject.GetComponentPtrAtIndex(i));
        if (!existing || !IsOfScriptClass(ClassID::kMonoBehaviour, existing, single))
            continue;
        const std::string requested = ScriptingClassName(scriptClass);
        const std::string existingName = ScriptingClassName(existing);
        std::string message = Format("Can't add '%s' to %s because a '%s' is already added to the game object!",
                                     requested.c_str(), gameObject.GetName(), existingName.c_str());
        // The second sentence names the class with the rule, which is needed only when the
        // existing script is of another class. With B present and C requested, the first line
        // names C and B, and this one names A.
        if (existing != single)
            message += Format("\nA GameObject can only contain one '%s' component", ScriptingClassName(single).c_str());
        return Refuse(error, message);
    }
    return 1;
}

// The components the script class asks for through its attributes, planned like built-in requirements.
int CollectScriptRequirements(GameObject& gameObject, ScriptingClass* scriptClass, CandidateList& add,
                              CandidateList& pending, std::string* error)
{
    const ScriptingServices& scripting = GetScriptingServices();
    for (ScriptingClass* required : RequiredScriptClasses(scriptClass))
    {
        // Skips what is planned or already present. This also ends the recursion when two scripts
        // require each other.
        if (PendingProvidesScriptClass(pending, required) || HoldsScriptClass(gameObject, required))
            continue;
        const int requiredID = scripting.resolveRequiredClass ? scripting.resolveRequiredClass(required) : -1;
        // A required class that cannot be resolved to a class ID is passed over and does not
        // refuse the request.
        if (requiredID == -1)
            continue;
        // Has to run before the recursion, whose own abstract check would refuse with a general
        // message that does not list the usable classes.
        if (!CheckRequiredClassIsConcrete(gameObject, requiredID, error))
            return 0;
        // Only script components carry a script class; a built-in requirement is planned with
        // null.
        ScriptingClass* requiredScript = requiredID == ClassID::kMonoBehaviour ? required : nullptr;
        if (!CollectComponentsToAdd(gameObject, requiredID, requiredScript, add, pending, error))
            return 0;
    }
    return 1;
}

// Checks one class, plans its requirements and then the class itself. If A requires B and B
// requires C, `pending` grows as A, B, C and `add` as C, B, A. On refusal both lists stay half
// filled, so the caller must throw them away.
int CollectComponentsToAdd(GameObject& gameObject, int classID, ScriptingClass* scriptClass, CandidateList& add,
                           CandidateList& pending, std::string* error)
{
    const char* name = ClassName(classID);
    const char* owner = gameObject.GetName();
    if (!Object::IsDerivedFromClassID(classID, ClassID::kComponent))
        return Refuse(error, Format("Can't add component because '%s' is not derived from Component.", name));
    // Conflicts are checked twice: here against components on the game object, and below against
    // the plan, whose entries the game object does not hold yet.
    if (Component* existing = gameObject.FindConflictingComponent(classID))
        return Refuse(error,
                      Format("Can't add component '%s' to %s because it conflicts with the existing '%s' derived "
                             "component!",
                             name, owner, existing->GetClassName().c_str()));
    const ClassList& conflicts = GetConflictingComponentClasses(classID);
    for (const Candidate& entry : pending)
        for (int conflict : conflicts)
            if (Object::IsDerivedFromClassID(entry.classID, conflict))
                return Refuse(error, Format("Can't add component '%s' to %s because it conflicts with the '%s' derived "
                                            "component!",
                                            name, owner, ClassName(conflict)));
    // An existing component of a derived class counts too, so adding A to an object that holds a B
    // derived from A is refused unless A allows several.
    if (HoldsDerived(gameObject, classID) && !IsMultipleComponentAllowed(classID))
        return Refuse(error, Format("Can't add component '%s' to %s because such a component is already added to the "
                                    "game object!",
                                    name, owner));
    // Both conditions must hold: the flag alone does not block an object that is not persistent.
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kGeneratedPrefabHideFlag))
        return Refuse(error, Format("Can't add component '%s' to %s because the game object is a generated prefab and "
                                    "can only be modified through an AssetPostprocessor.",
                                    name, owner));
    const ClassInfo* info = Object::GetClassInfo(classID);
    if (info && info->isAbstract)
        return Refuse(error, Format("Cannot add component of type '%s' because it is abstract. Add component of type "
                                    "that is derived from '%s' instead.",
                                    name, name));

    // Entered before the requirements are walked. If A requires B and B requires A, the walk from
    // B finds A here and stops; without this the recursion would not end.
    pending.push_back(Candidate{classID, scriptClass});
    for (int requiredID : GetRequiredComponentClasses(classID))
    {
        // Tested anew for each requirement, because an earlier one in this loop may have planned a
        // component that also meets this one.
        if (HoldsDerived(gameObject, requiredID) || PendingProvides(pending, requiredID))
            continue;
        if (!CheckRequiredClassIsConcrete(gameObject, requiredID, error))
            return 0;
        if (!CollectComponentsToAdd(gameObject, requiredID, nullptr, add, pending, error))
            return 0;
    }
    // Scripts have two sources of requirements: those of the built-in class, done above, and those
    // of the script class, done here once the script itself is accepted.
    if (classID == ClassID::kMonoBehaviour &&
        (!CheckScriptCanBeAdded(gameObject, scriptClass, error) ||
         !CollectScriptRequirements(gameObject, scriptClass, add, pending, error)))
        return 0;
    // Added after all requirements, so creation in list order finds them in place.
    add.push_back(Candidate{classID, scriptClass});
    return 1;
}
} // namespace

Component* AddComponent(GameObject& gameObject, int classID, ScriptingClass* scriptClass, std::string* error)
{
    CandidateList add;
    CandidateList pending;
    // Until this succeeds only the two local lists have changed, so returning null leaves the game
    // object as it was.
    if (!CollectComponentsToAdd(gameObject, classID, scriptClass, add, pending, error))
        return nullptr;
    Component* last = nullptr;
    for (const Candidate& entry : add)
    {
        // Each entry reports into its own string, and a failure is appended to `error` without
        // stopping the loop. `error` is not cleared on this path, so text that the caller left in
        // it stays in front.
        std::string entryError;
        last = AddComponentUnchecked(gameObject, entry.classID, &entryError, entry.scriptClass);
        if (!entryError.empty() && error)
            *error += entryError;
    }
    // The requested component was planned last, so this is the one asked for and not one of its
    // requirements.
    return last;
}

Component* AddComponentByName(GameObject& gameObject, const char* className, std::string* error)
{
    static const char kPrefix[] = "NorvoEngine.";
    // sizeof counts the terminating zero, hence the minus one: 12 characters for "NorvoEngine.".
    const size_t prefixLength = sizeof(kPrefix) - 1;
    if (!className)
        className = "";
    // Moves the pointer past the prefix, so "NorvoEngine.Light" is looked up as "Light". The
    // messages below show the shortened name as well.
    if (std::strncmp(className, kPrefix, prefixLength) == 0)
        className += prefixLength;
    const int classID = Object::GetClassIDByCName(className);
    // A built-in class that is not a component does not end the search: a script class of the same
    // name may still be found below.
    if (classID != -1 && Object::IsDerivedFromClassID(classID, ClassID::kComponent))
        return AddComponent(gameObject, classID, nullptr, error);
    const ScriptingServices& scripting = GetScriptingServices();
    if (ScriptingClass* scriptClass =
            scripting.findScriptClassByName ? scripting.findScriptClassByName(className) : nullptr)
        return AddComponent(gameObject, ClassID::kMonoBehaviour, scriptClass, error);
    if (error)
        *error = classID == -1 ? Format("Can't add component because class '%s' doesn't exist!", className)
                               : Format("Can't add component because '%s' is not derived from Component.", className);
    return nullptr;
}

void AddComponentsByNamesV(GameObject& gameObject, const char* firstName, va_list furtherNames)
{
    // Stops at the first null, so a null first name adds nothing. The arguments must end with a
    // null of pointer type, because each one is read as a const char*.
    for (const char* name = firstName; name; name = va_arg(furtherNames, const char*))
    {
        std::string error;
        // A refused name is logged and the loop goes on, so later names still get their turn.
        if (!AddComponentByName(gameObject, name, &error))
            NORVO_ERROR(error);
    }
}

void AddComponentsByNames(GameObject& gameObject, const char* firstName, ...)
{
    va_list names;
    va_start(names, firstName);
    AddComponentsByNamesV(gameObject, firstName, names);
    // Must follow in this function, which called va_start; the V variant reads the list but does
    // not end it.
    va_end(names);
}
} // namespace Norvo
