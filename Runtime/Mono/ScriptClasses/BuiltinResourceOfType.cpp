/*
 * Turns a managed type and a file name into a built-in resource's wrapper, checking the type
 * twice: for an engine class ID before the lookup, then against the object found.
 */
#include "Runtime/Mono/ScriptClasses/BuiltinResourceOfType.h"

#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"

ScriptingObject* GetBuiltinResourceOfType(ScriptingObject* systemType, const char* path)
{
    if (!path || !*path)
    {
        Scripting::RaiseArgumentException("Invalid path");
        return nullptr;
    }
    ScriptingClass* klass = ScriptingTypeToClass(systemType);
    const int classID = ScriptingClassToClassIDWithBases(klass);
    if (!klass || classID < 0)
        return nullptr;
    ScriptingObject* wrapper =
        Scripting::GetOrCreateManagedWrapper(GetBuiltinResourceManager().GetResource(classID, path));
    // The lookup goes by the nearest engine base, so a script class derived from it could
    // otherwise be answered with an object that is not of that class.
    if (!wrapper || !Scripting::IsSubclassOf(Scripting::GetObjectClass(wrapper), klass))
        return nullptr;
    return wrapper;
}
