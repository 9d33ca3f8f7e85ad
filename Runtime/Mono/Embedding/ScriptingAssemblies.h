#pragma once
// What the embedding layer asks of the loaded script assemblies. Implemented by MonoManager, the
// manager of context slot 5; GetScriptingAssemblies answers null while none is bound. Main thread only.
#include <cstddef>
#include <string>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct WellKnownScriptingClasses;
struct _MonoVTable;

class ScriptingAssemblies
{
  public:
    enum : int
    {
        kEngineAssemblyIndex = 0,
        kNeverLoadedAssemblyIndex = 1,
    };

    virtual ScriptingClass* FindClass(const char* assemblyName, const char* nameSpace, const char* className) = 0;
    virtual ScriptingClass* FindClassInLoadedAssemblies(const char* nameSpace, const char* className) const = 0;
    virtual int GetAssemblyIndexFromImage(ScriptingImage* image) const = 0;
    virtual ScriptingImage* GetEngineImage() const = 0;
    virtual const WellKnownScriptingClasses& GetWellKnown() const = 0;
    // The instance id of the script asset of the class, 0 when none names it.
    virtual int FindScriptInstanceIDForClass(ScriptingClass* klass) = 0;

  protected:
    ~ScriptingAssemblies() = default;
};

ScriptingAssemblies* GetScriptingAssemblies();

// The per-class-id records wrappers are made from, published by their owner; the owner clears them
// (null, 0) before they go away.
void PublishClassIDVTables(_MonoVTable* const* records, size_t count);
_MonoVTable* const* GetPublishedClassIDVTables();

// A new managed object of the class bound to the id, constructor not run; null without a record.
ScriptingObject* CreateObjectForClassID(int classID);
ScriptingClass* GetEngineClass(const char* className, bool optional = false);
ScriptingClass* GetEngineClassInNamespace(const char* className, const char* nameSpace, bool optional = false);
ScriptingMethodHandle* FindStaticMethodInEngineNamespaces(const char* className, const char* methodName);
void PostprocessStacktrace(const char* text, std::string& out);
