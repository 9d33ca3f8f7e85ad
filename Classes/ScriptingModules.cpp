#include "Classes/ScriptingModules.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

// Frees a buffer one of the cloud package's getters returned.
extern "C" __attribute__((visibility("default"), used)) void FreeMemory(void* memory)
{
    std::free(memory);
}

namespace
{
const char* const kModules[] = {
    "ArabicSupport",
    "Assembly-CSharp-firstpass",
    "Assembly-CSharp",
    "Assembly-NorvoScript-firstpass",
    "Assembly-NorvoScript",
    "Brook.Lang",
    "Lerpwork",
    "Mono.Security",
    "System.Core",
    "System.Xml",
    "System",
    "NorvoEngine.UI",
    "NorvoEngine",
    "NorvoScript.Lang",
    "mscorlib",
};

// The plug-ins' own functions join this table as their packages land.
const NativePluginFunction kNativePlugins[] = {
    {"FreeMemory", reinterpret_cast<void*>(&FreeMemory)},
};

bool s_Registered = false;

std::unordered_map<std::string, void*>& NativeSymbols()
{
    static std::unordered_map<std::string, void*> symbols;
    return symbols;
}
} // namespace

const char* const* GetScriptingModuleTable(size_t* count)
{
    if (count)
        *count = sizeof(kModules) / sizeof(kModules[0]);
    return kModules;
}

const NativePluginFunction* GetNativePluginTable(size_t* count)
{
    if (count)
        *count = sizeof(kNativePlugins) / sizeof(kNativePlugins[0]);
    return kNativePlugins;
}

void RegisterScriptingModules()
{
    for (const NativePluginFunction& plugin : kNativePlugins)
        NativeSymbols()[plugin.name] = plugin.function;
    s_Registered = true;
}

bool AreScriptingModulesRegistered()
{
    return s_Registered;
}

void* FindStaticNativeSymbol(const char* name)
{
    if (!name)
        return nullptr;
    auto found = NativeSymbols().find(name);
    return found == NativeSymbols().end() ? nullptr : found->second;
}
