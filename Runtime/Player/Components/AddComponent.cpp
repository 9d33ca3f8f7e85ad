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

namespace Norvo
{
namespace
{
// Hide flag of a prefab generated on import: it may only change through the import step.
const int kGeneratedPrefabHideFlag = 8;

typedef std::vector<int> ClassList;

const char* ClassName(int classID)
{
    return Object::GetClassNameForID(classID).c_str();
}

int Refuse(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
    return 0;
}

bool HoldsDerived(const GameObject& gameObject, int classID)
{
    return gameObject.CountDerivedComponents(classID) > 0;
}

bool PendingProvides(const ClassList& pending, int classID)
{
    for (int entry : pending)
        if (Object::IsDerivedFromClassID(entry, classID))
            return true;
    return false;
}

// An abstract required class cannot be planned: the caller is told which concrete classes would do.
int CheckRequiredClassIsConcrete(const GameObject& gameObject, int required, std::string* error)
{
    const ClassInfo* info = Object::GetClassInfo(required);
    if (!info || !info->isAbstract)
        return 1;
    ClassList concrete;
    Object::FindAllDerivedClasses(required, &concrete, true);
    std::string names;
    for (int classID : concrete)
    {
        if (!names.empty())
            names += " or ";
        names += "'" + Object::GetClassNameForID(classID) + "'";
    }
    return Refuse(error, Format("Adding component failed. Add required component of type %s to the game object '%s' "
                                "first.",
                                names.c_str(), gameObject.GetName()));
}

int CollectComponentsToAdd(const GameObject& gameObject, int classID, ClassList& add, ClassList& pending,
                           std::string* error)
{
    const char* name = ClassName(classID);
    const char* owner = gameObject.GetName();
    if (!Object::IsDerivedFromClassID(classID, ClassID::kComponent))
        return Refuse(error, Format("Can't add component because '%s' is not derived from Component.", name));
    if (Component* existing = gameObject.FindConflictingComponent(classID))
        return Refuse(error,
                      Format("Can't add component '%s' to %s because it conflicts with the existing '%s' derived "
                             "component!",
                             name, owner, existing->GetClassName().c_str()));
    const ClassList& conflicts = GetConflictingComponentClasses(classID);
    for (int entry : pending)
        for (int conflict : conflicts)
            if (Object::IsDerivedFromClassID(entry, conflict))
                return Refuse(error, Format("Can't add component '%s' to %s because it conflicts with the '%s' derived "
                                            "component!",
                                            name, owner, ClassName(conflict)));
    if (HoldsDerived(gameObject, classID) && !IsMultipleComponentAllowed(classID))
        return Refuse(error, Format("Can't add component '%s' to %s because such a component is already added to the "
                                    "game object!",
                                    name, owner));
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kGeneratedPrefabHideFlag))
        return Refuse(error, Format("Can't add component '%s' to %s because the game object is a generated prefab and "
                                    "can only be modified through an AssetPostprocessor.",
                                    name, owner));
    const ClassInfo* info = Object::GetClassInfo(classID);
    if (info && info->isAbstract)
        return Refuse(error, Format("Cannot add component of type '%s' because it is abstract. Add component of type "
                                    "that is derived from '%s' instead.",
                                    name, name));

    pending.push_back(classID);
    for (int requiredID : GetRequiredComponentClasses(classID))
    {
        if (HoldsDerived(gameObject, requiredID) || PendingProvides(pending, requiredID))
            continue;
        if (!CheckRequiredClassIsConcrete(gameObject, requiredID, error))
            return 0;
        if (!CollectComponentsToAdd(gameObject, requiredID, add, pending, error))
            return 0;
    }
    add.push_back(classID);
    return 1;
}
} // namespace

Component* AddComponent(GameObject& gameObject, int classID, std::string* error)
{
    ClassList add;
    ClassList pending;
    if (!CollectComponentsToAdd(gameObject, classID, add, pending, error))
        return nullptr;
    Component* last = nullptr;
    for (int entry : add)
    {
        std::string entryError;
        last = AddComponentUnchecked(gameObject, entry, &entryError);
        if (!entryError.empty() && error)
            *error += entryError;
    }
    return last;
}

Component* AddComponentByName(GameObject& gameObject, const char* className, std::string* error)
{
    static const char kPrefix[] = "NorvoEngine.";
    const size_t prefixLength = sizeof(kPrefix) - 1;
    if (!className)
        className = "";
    if (std::strncmp(className, kPrefix, prefixLength) == 0)
        className += prefixLength;
    const int classID = Object::GetClassIDByCName(className);
    if (classID != -1 && Object::IsDerivedFromClassID(classID, ClassID::kComponent))
        return AddComponent(gameObject, classID, error);
    if (error)
        *error = classID == -1 ? Format("Can't add component because class '%s' doesn't exist!", className)
                               : Format("Can't add component because '%s' is not derived from Component.", className);
    return nullptr;
}

void AddComponentsByNamesV(GameObject& gameObject, const char* firstName, va_list furtherNames)
{
    for (const char* name = firstName; name; name = va_arg(furtherNames, const char*))
    {
        std::string error;
        if (!AddComponentByName(gameObject, name, &error))
            NORVO_ERROR(error);
    }
}

void AddComponentsByNames(GameObject& gameObject, const char* firstName, ...)
{
    va_list names;
    va_start(names, firstName);
    AddComponentsByNamesV(gameObject, firstName, names);
    va_end(names);
}
} // namespace Norvo
