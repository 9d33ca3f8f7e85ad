#include "Classes/ScriptingModules.h"

#include "Libraries/Nimbex/NimbexPluginFunctions.h"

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
#define NORVO_NATIVE_PLUGIN(name) {#name, reinterpret_cast<void*>(&name)}
const NativePluginFunction kNativePlugins[] = {
    NORVO_NATIVE_PLUGIN(FreeMemory),
    // The cloud plug-in (Nimbex).
    NORVO_NATIVE_PLUGIN(CloudDataSetInt),
    NORVO_NATIVE_PLUGIN(CloudDataSetFloat),
    NORVO_NATIVE_PLUGIN(CloudDataSetString),
    NORVO_NATIVE_PLUGIN(CloudDataGetInt),
    NORVO_NATIVE_PLUGIN(CloudDataGetFloat),
    NORVO_NATIVE_PLUGIN(CloudDataGetString),
    NORVO_NATIVE_PLUGIN(CloudDataHasKey),
    NORVO_NATIVE_PLUGIN(CloudDataDeleteKey),
    NORVO_NATIVE_PLUGIN(CloudDataDeleteAll),
    NORVO_NATIVE_PLUGIN(CloudDataSave),
    NORVO_NATIVE_PLUGIN(CloudDataSetShouldMessage),
    NORVO_NATIVE_PLUGIN(GetUbiquitousStoreAvailability),
    NORVO_NATIVE_PLUGIN(PrepareCloudItem),
    NORVO_NATIVE_PLUGIN(DismissCloudItem),
    NORVO_NATIVE_PLUGIN(GetCloudItemExistence),
    NORVO_NATIVE_PLUGIN(DeleteCloudItem),
    NORVO_NATIVE_PLUGIN(WriteCloudItemContents),
    NORVO_NATIVE_PLUGIN(OpenCloudItem),
    NORVO_NATIVE_PLUGIN(CreateCloudItem),
    NORVO_NATIVE_PLUGIN(GetCloudItemModificationDate),
    NORVO_NATIVE_PLUGIN(CopyCloudItem),
    NORVO_NATIVE_PLUGIN(MoveCloudItem),
    NORVO_NATIVE_PLUGIN(CloudItemHasConflictVersions),
    NORVO_NATIVE_PLUGIN(CloudItemFetchAllVersions),
    NORVO_NATIVE_PLUGIN(OpenCloudItemWithVersionIdentifier),
    NORVO_NATIVE_PLUGIN(PickCloudItemWithVersionIdentifier),
    NORVO_NATIVE_PLUGIN(CopyCloudToLocalItem),
    NORVO_NATIVE_PLUGIN(CopyLocalToCloudItem),
    NORVO_NATIVE_PLUGIN(ReadCloudItemContents),
    NORVO_NATIVE_PLUGIN(SetPersistentDataPath),
    NORVO_NATIVE_PLUGIN(SetLocalFallbackPath),
    NORVO_NATIVE_PLUGIN(GetLocalDirectoryPath),
    NORVO_NATIVE_PLUGIN(UseCloudRootPath),
    NORVO_NATIVE_PLUGIN(IgnoreHiddenFiles),
    NORVO_NATIVE_PLUGIN(SetCloudDocumentLocalToCloudPolicy),
    NORVO_NATIVE_PLUGIN(CloudMetadataStartPolling),
    NORVO_NATIVE_PLUGIN(CloudMetadataSetShouldMessage),
    NORVO_NATIVE_PLUGIN(GetUbiquitousContainerAvailability),
    NORVO_NATIVE_PLUGIN(ResetUbiquityStatus),
};
#undef NORVO_NATIVE_PLUGIN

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
