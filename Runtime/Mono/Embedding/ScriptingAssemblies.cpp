/*
 * Finds engine classes and static methods by name, makes managed objects from class ids and passes
 * stack traces through managed code. The lookups go through the manager in the context slot,
 * fetched anew on each call, so they follow whichever manager is bound. Object creation instead
 * reads a table published beforehand and needs no manager. Without a manager the lookups yield
 * null, except that the static method search falls back to the core library.
 */
#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"

namespace
{
// First element of the manager's per-class-id records, so wrappers can be made without it.
MonoVTable* const* g_ClassIDToVTable = nullptr;
size_t g_ClassIDToVTableCount = 0;
} // namespace

ScriptingAssemblies* GetScriptingAssemblies()
{
    // The cast checks at run time that the slot's manager implements this interface; an empty slot
    // gives null too.
    return dynamic_cast<ScriptingAssemblies*>(GetManagerPtrFromContext(ManagerContext::kMonoManager));
}

void PublishClassIDVTables(MonoVTable* const* records, size_t count)
{
    // Only the pointer is kept, so the array must outlive its publication. Null records force the
    // count to 0, which makes CreateObjectForClassID refuse every id.
    g_ClassIDToVTable = records;
    g_ClassIDToVTableCount = records ? count : 0;
}

MonoVTable* const* GetPublishedClassIDVTables()
{
    return g_ClassIDToVTable;
}

ScriptingObject* CreateObjectForClassID(int classID)
{
    // With a count of 3, ids 0 to 2 reach the table and 3 stops before it is indexed; an id in
    // range may still have an empty record.
    if (classID < 0 || static_cast<size_t>(classID) >= g_ClassIDToVTableCount || !g_ClassIDToVTable[classID])
        return nullptr;
    return mono_object_new_specific(g_ClassIDToVTable[classID]);
}

ScriptingClass* GetEngineClassInNamespace(const char* className, const char* nameSpace, bool optional)
{
    ScriptingAssemblies* assemblies = GetScriptingAssemblies();
    ScriptingImage* engine = assemblies ? assemblies->GetEngineImage() : nullptr;
    MonoClass* klass = engine ? mono_class_from_name(engine, nameSpace, className) : nullptr;
    // A missing manager or engine image is reported just like a missing class, so early callers
    // that can do without the class pass optional.
    if (!klass && !optional)
        NORVO_ERROR(Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", className));
    return klass;
}

ScriptingClass* GetEngineClass(const char* className, bool optional)
{
    return GetEngineClassInNamespace(className, "NorvoEngine", optional);
}

ScriptingMethodHandle* FindStaticMethodInEngineNamespaces(const char* className, const char* methodName)
{
    static const char* const kNamespaces[] = {"NorvoEngine", "NorvoEditor", "NorvoEditorInternal"};
    ScriptingAssemblies* assemblies = GetScriptingAssemblies();
    for (const char* nameSpace : kNamespaces)
    {
        MonoClass* klass = assemblies ? assemblies->FindClassInLoadedAssemblies(nameSpace, className)
                                      : mono_class_from_name(mono_get_corlib(), nameSpace, className);
        // The first namespace that has the class decides: if the class lacks the method, the
        // result is null and later namespaces are not tried. The -1 accepts any number of
        // parameters, so overloads are not told apart.
        if (klass)
            return mono_class_get_method_from_name(klass, methodName, -1);
    }
    return nullptr;
}

void PostprocessStacktrace(const char* text, std::string& out)
{
    ScriptingAssemblies* assemblies = GetScriptingAssemblies();
    // On this and the other early returns out keeps what the caller put there.
    if (!assemblies || assemblies->GetWellKnown().StackTraceUtility_PostprocessStacktrace.IsNull())
        return;
    if (!Scripting::IsCurrentThreadAttached())
    {
        Scripting::ReportThreadNotAttached();
        return;
    }
    ScriptingInvocation invocation(assemblies->GetWellKnown().StackTraceUtility_PostprocessStacktrace);
    // Arguments are pushed in the order of the managed method's parameters: the text, then the
    // flag.
    invocation.arguments.AddString(text);
    invocation.arguments.AddBoolean(true);
    invocation.logException = false;
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = invocation.Invoke(&exception);
    if (exception)
    {
        ConsolePrintf("Failed to postprocess stacktrace\n");
        return;
    }
    out = Scripting::ManagedStringToStdString(reinterpret_cast<ScriptingString*>(result));
}
