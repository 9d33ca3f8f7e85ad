#include "Classes/ScriptingModules.h"

#include "Classes/Norvo/ObjectNatives.h"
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
const NativePluginFunction kNativePlugins[] = {
    {"FreeMemory", reinterpret_cast<void*>(&FreeMemory)},
    // The cloud plug-in (Nimbex).
    {"CloudDataSetInt", reinterpret_cast<void*>(&CloudDataSetInt)},
    {"CloudDataSetFloat", reinterpret_cast<void*>(&CloudDataSetFloat)},
    {"CloudDataSetString", reinterpret_cast<void*>(&CloudDataSetString)},
    {"CloudDataGetInt", reinterpret_cast<void*>(&CloudDataGetInt)},
    {"CloudDataGetFloat", reinterpret_cast<void*>(&CloudDataGetFloat)},
    {"CloudDataGetString", reinterpret_cast<void*>(&CloudDataGetString)},
    {"CloudDataHasKey", reinterpret_cast<void*>(&CloudDataHasKey)},
    {"CloudDataDeleteKey", reinterpret_cast<void*>(&CloudDataDeleteKey)},
    {"CloudDataDeleteAll", reinterpret_cast<void*>(&CloudDataDeleteAll)},
    {"CloudDataSave", reinterpret_cast<void*>(&CloudDataSave)},
    {"CloudDataSetShouldMessage", reinterpret_cast<void*>(&CloudDataSetShouldMessage)},
    {"GetUbiquitousStoreAvailability", reinterpret_cast<void*>(&GetUbiquitousStoreAvailability)},
    {"PrepareCloudItem", reinterpret_cast<void*>(&PrepareCloudItem)},
    {"DismissCloudItem", reinterpret_cast<void*>(&DismissCloudItem)},
    {"GetCloudItemExistence", reinterpret_cast<void*>(&GetCloudItemExistence)},
    {"DeleteCloudItem", reinterpret_cast<void*>(&DeleteCloudItem)},
    {"WriteCloudItemContents", reinterpret_cast<void*>(&WriteCloudItemContents)},
    {"OpenCloudItem", reinterpret_cast<void*>(&OpenCloudItem)},
    {"CreateCloudItem", reinterpret_cast<void*>(&CreateCloudItem)},
    {"GetCloudItemModificationDate", reinterpret_cast<void*>(&GetCloudItemModificationDate)},
    {"CopyCloudItem", reinterpret_cast<void*>(&CopyCloudItem)},
    {"MoveCloudItem", reinterpret_cast<void*>(&MoveCloudItem)},
    {"CloudItemHasConflictVersions", reinterpret_cast<void*>(&CloudItemHasConflictVersions)},
    {"CloudItemFetchAllVersions", reinterpret_cast<void*>(&CloudItemFetchAllVersions)},
    {"OpenCloudItemWithVersionIdentifier", reinterpret_cast<void*>(&OpenCloudItemWithVersionIdentifier)},
    {"PickCloudItemWithVersionIdentifier", reinterpret_cast<void*>(&PickCloudItemWithVersionIdentifier)},
    {"CopyCloudToLocalItem", reinterpret_cast<void*>(&CopyCloudToLocalItem)},
    {"CopyLocalToCloudItem", reinterpret_cast<void*>(&CopyLocalToCloudItem)},
    {"ReadCloudItemContents", reinterpret_cast<void*>(&ReadCloudItemContents)},
    {"SetPersistentDataPath", reinterpret_cast<void*>(&SetPersistentDataPath)},
    {"SetLocalFallbackPath", reinterpret_cast<void*>(&SetLocalFallbackPath)},
    {"GetLocalDirectoryPath", reinterpret_cast<void*>(&GetLocalDirectoryPath)},
    {"UseCloudRootPath", reinterpret_cast<void*>(&UseCloudRootPath)},
    {"IgnoreHiddenFiles", reinterpret_cast<void*>(&IgnoreHiddenFiles)},
    {"SetCloudDocumentLocalToCloudPolicy", reinterpret_cast<void*>(&SetCloudDocumentLocalToCloudPolicy)},
    {"CloudMetadataStartPolling", reinterpret_cast<void*>(&CloudMetadataStartPolling)},
    {"CloudMetadataSetShouldMessage", reinterpret_cast<void*>(&CloudMetadataSetShouldMessage)},
    {"GetUbiquitousContainerAvailability", reinterpret_cast<void*>(&GetUbiquitousContainerAvailability)},
    {"ResetUbiquityStatus", reinterpret_cast<void*>(&ResetUbiquityStatus)},
    // The shell's object natives.
    {"NorvoNSObject_RetainObject", reinterpret_cast<void*>(&NorvoNSObject_RetainObject)},
    {"NorvoNSObject_ReleaseObject", reinterpret_cast<void*>(&NorvoNSObject_ReleaseObject)},
    {"NorvoNSError_Code", reinterpret_cast<void*>(&NorvoNSError_Code)},
    {"NorvoNSError_Description", reinterpret_cast<void*>(&NorvoNSError_Description)},
    {"NorvoNSError_Reason", reinterpret_cast<void*>(&NorvoNSError_Reason)},
    {"NorvoNSNotification_Name", reinterpret_cast<void*>(&NorvoNSNotification_Name)},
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
