#pragma once
// Searches by managed type: components of a game object (and of its children or parents) and every
// live object of a type. Component searches by an engine class accept derived classes, except Camera
// and Animation, which match only their own class. Main thread only.
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

namespace Norvo
{
class Component;
class GameObject;
} // namespace Norvo

namespace Scripting
{
// The first matching component's wrapper, or null; inactive game objects are searched too. A null type
// raises ArgumentException "Type cannot be null.".
ScriptingObject* GetComponentByType(Norvo::GameObject& gameObject, ScriptingObject* systemType);
// The same by class, without the null check.
ScriptingObject* GetComponentByClass(Norvo::GameObject& gameObject, ScriptingClass* klass);
// By engine class name, else by script class name; null when nothing matches.
ScriptingObject* GetComponentByName(Norvo::GameObject& gameObject, const char* name);
ScriptingClass* GetClassForClassID(int classID);
} // namespace Scripting

// Appends the found components to `out` in search order and returns the element class of a result array:
// the searched class with `useSearchTypeAsArrayReturnType`, else the managed Component class. `reverse`
// walks up the parents instead of down the children (only when `recursive`).
ScriptingClass* GetComponentsImplementation(Norvo::GameObject& gameObject, ScriptingObject* systemType,
                                            bool useSearchTypeAsArrayReturnType, bool recursive, bool includeInactive,
                                            bool reverse, std::vector<Norvo::Component*>& out);
// Never null once a class was found: an empty array when nothing matches.
ScriptingArray* GetComponentsArray(Norvo::GameObject& gameObject, ScriptingObject* systemType,
                                   bool useSearchTypeAsArrayReturnType, bool recursive, bool includeInactive,
                                   bool reverse);
// Fills a managed List<T>: its items array grows when too short, trailing items are cleared, its size
// and version are updated. A null list raises ArgumentException "The results list cannot be null".
void GetComponentsForList(Norvo::GameObject& gameObject, ScriptingObject* searchType, ScriptingObject* elementType,
                          bool recursive, bool includeInactive, bool reverse, ScriptingObject* list);

// Modes: 0 every live object, 1 scene objects only, 2 also objects hidden with hide flag 4.
ScriptingArray* FindAllObjectsOfType(ScriptingObject* systemType, int mode);
// The engine class id of a managed class or of its nearest engine base; -1 when none.
int ScriptingClassToClassIDWithBases(ScriptingClass* klass);
ScriptingClass* ScriptingTypeToClass(ScriptingObject* systemType);
