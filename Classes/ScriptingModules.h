#pragma once
// The managed modules and native plug-in functions the program registers before the scripting runtime
// starts. Modules cannot be registered ahead of time on this platform (the assemblies run under the
// JIT), so the module table is kept as the checked list of assemblies to load, in registration
// order, "mscorlib" last. Native plug-in functions are exported from the program by their names, so
// managed code that imports them from "__Internal" finds them; the table also answers them by name.
// Main thread, before the runtime starts.
#include <cstddef>

struct NativePluginFunction
{
    const char* name;
    void* function;
};

// The assemblies in registration order.
const char* const* GetScriptingModuleTable(size_t* count);
void RegisterScriptingModules();
bool AreScriptingModulesRegistered();
// The registered native plug-in function of that name, or null.
void* FindStaticNativeSymbol(const char* name);
const NativePluginFunction* GetNativePluginTable(size_t* count);
