/*
 * Holds two constant tables, the assembly names and the native plug-in functions, and a lookup map
 * filled from the second. RegisterScriptingModules copies each plug-in entry into the map and then
 * sets the registered flag; FindStaticNativeSymbol answers from the map alone, so before
 * registration it finds nothing. The table getters read the constant arrays and work at any time.
 * The map and the flag have no lock, so registration has to be over before another thread looks a
 * name up.
 */
#include "Classes/ScriptingModules.h"

#include "Classes/Norvo/EntryPoints/ObjectNatives.h"
#include "Classes/Social/SocialPluginFunctions.h"
#include "Libraries/Lumaro/LumaroPluginFunctions.h"
#include "Libraries/Nimbex/NimbexPluginFunctions.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

// Frees a buffer one of the cloud package's getters returned.
extern "C" __attribute__((visibility("default"), used)) void FreeMemory(void* memory)
{
    // The buffer must come from the malloc family, as free accepts no other; a null pointer is
    // accepted and does nothing. Managed code calls this so that the memory returns to the same C
    // heap it was taken from.
    std::free(memory);
}

namespace
{
// Names carry no file extension. The order is part of the contract with callers that walk the
// table, so a new assembly belongs at its place in the registration order, before "mscorlib". The
// count is computed from the array and needs no change.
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

// In registration order, grouped by the plug-in that implements them.
const NativePluginFunction kNativePlugins[] = {
    // The game's social and legal plug-in.
    {"_IsGameCenterAvailable", reinterpret_cast<void*>(&_IsGameCenterAvailable)},
    {"_DisplayMorePublisherGames", reinterpret_cast<void*>(&_DisplayMorePublisherGames)},
    {"_DisplayAchievementsUnavailable", reinterpret_cast<void*>(&_DisplayAchievementsUnavailable)},
    {"_DisplayLeaderboardsUnavailable", reinterpret_cast<void*>(&_DisplayLeaderboardsUnavailable)},
    {"_DisplayLeaderboards", reinterpret_cast<void*>(&_DisplayLeaderboards)},
    {"_DisplayRateThisGame", reinterpret_cast<void*>(&_DisplayRateThisGame)},
    {"_OpenPrivacyPolicy", reinterpret_cast<void*>(&_OpenPrivacyPolicy)},
    {"_OpenTermsOfUse", reinterpret_cast<void*>(&_OpenTermsOfUse)},
    {"_OpenNotInternetAlertView", reinterpret_cast<void*>(&_OpenNotInternetAlertView)},
    {"_OpenInAppWarning", reinterpret_cast<void*>(&_OpenInAppWarning)},
    {"_DisplayTOUPP", reinterpret_cast<void*>(&_DisplayTOUPP)},
    {"_DisplayTOUPPMessageLocal", reinterpret_cast<void*>(&_DisplayTOUPPMessageLocal)},
    // The ads and marketing plug-in (Lumaro).
    {"_lmGetPluginVersion", reinterpret_cast<void*>(&_lmGetPluginVersion)},
    {"_lmInit", reinterpret_cast<void*>(&_lmInit)},
    {"_lmRequestAppOpen", reinterpret_cast<void*>(&_lmRequestAppOpen)},
    {"_lmSendContentRequest", reinterpret_cast<void*>(&_lmSendContentRequest)},
    {"_lmSendContentRequestWithContentUnitID", reinterpret_cast<void*>(&_lmSendContentRequestWithContentUnitID)},
    {"_lmPreloadContentRequest", reinterpret_cast<void*>(&_lmPreloadContentRequest)},
    {"_lmSendMetadataRequest", reinterpret_cast<void*>(&_lmSendMetadataRequest)},
    {"_lmGetOptOutStatus", reinterpret_cast<void*>(&_lmGetOptOutStatus)},
    {"_lmSetOptOutStatus", reinterpret_cast<void*>(&_lmSetOptOutStatus)},
    {"_lmTrackInAppPurchase", reinterpret_cast<void*>(&_lmTrackInAppPurchase)},
    {"_lmReportCustomEvent", reinterpret_cast<void*>(&_lmReportCustomEvent)},
    {"_lmUnregisterForPushNotifications", reinterpret_cast<void*>(&_lmUnregisterForPushNotifications)},
    {"_lmSetShouldOpenContentRequestsFromPushNotifications",
     reinterpret_cast<void*>(&_lmSetShouldOpenContentRequestsFromPushNotifications)},
    {"_lmSetShouldOpenUrlsFromPushNotifications", reinterpret_cast<void*>(&_lmSetShouldOpenUrlsFromPushNotifications)},
    // The cloud plug-in (Nimbex); FreeMemory frees what its getters return.
    {"PrepareCloudItem", reinterpret_cast<void*>(&PrepareCloudItem)},
    {"DismissCloudItem", reinterpret_cast<void*>(&DismissCloudItem)},
    {"GetCloudItemState", reinterpret_cast<void*>(&GetCloudItemState)},
    {"CreateOrOpenCloudItem", reinterpret_cast<void*>(&CreateOrOpenCloudItem)},
    {"CreateCloudItem", reinterpret_cast<void*>(&CreateCloudItem)},
    {"OpenCloudItem", reinterpret_cast<void*>(&OpenCloudItem)},
    {"DeleteCloudItem", reinterpret_cast<void*>(&DeleteCloudItem)},
    {"WriteCloudItemContents", reinterpret_cast<void*>(&WriteCloudItemContents)},
    {"ReadCloudItemContents", reinterpret_cast<void*>(&ReadCloudItemContents)},
    {"SetPersistentDataPath", reinterpret_cast<void*>(&SetPersistentDataPath)},
    {"GetCloudDirectoryPath", reinterpret_cast<void*>(&GetCloudDirectoryPath)},
    {"GetLocalDirectoryPath", reinterpret_cast<void*>(&GetLocalDirectoryPath)},
    {"GetCloudItemExistence", reinterpret_cast<void*>(&GetCloudItemExistence)},
    {"GetCloudItemModificationDate", reinterpret_cast<void*>(&GetCloudItemModificationDate)},
    {"CopyCloudItem", reinterpret_cast<void*>(&CopyCloudItem)},
    {"MoveCloudItem", reinterpret_cast<void*>(&MoveCloudItem)},
    {"CloudItemHasConflictVersions", reinterpret_cast<void*>(&CloudItemHasConflictVersions)},
    {"CloudItemFetchAllVersions", reinterpret_cast<void*>(&CloudItemFetchAllVersions)},
    {"OpenCloudItemWithVersionIdentifier", reinterpret_cast<void*>(&OpenCloudItemWithVersionIdentifier)},
    {"PickCloudItemWithVersionIdentifier", reinterpret_cast<void*>(&PickCloudItemWithVersionIdentifier)},
    {"SetStateChangeCallbackPointer", reinterpret_cast<void*>(&SetStateChangeCallbackPointer)},
    {"SetStatusChangeCallbackPointer", reinterpret_cast<void*>(&SetStatusChangeCallbackPointer)},
    {"SetProgressChangeCallbackPointer", reinterpret_cast<void*>(&SetProgressChangeCallbackPointer)},
    {"CloudMetadataStartPolling", reinterpret_cast<void*>(&CloudMetadataStartPolling)},
    {"CloudMetadataSetCallbackPointer", reinterpret_cast<void*>(&CloudMetadataSetCallbackPointer)},
    {"CloudMetadataSetShouldMessage", reinterpret_cast<void*>(&CloudMetadataSetShouldMessage)},
    {"SetCloudDocumentLocalToCloudPolicy", reinterpret_cast<void*>(&SetCloudDocumentLocalToCloudPolicy)},
    {"CopyCloudToLocalItem", reinterpret_cast<void*>(&CopyCloudToLocalItem)},
    {"CopyLocalToCloudItem", reinterpret_cast<void*>(&CopyLocalToCloudItem)},
    {"SetLocalFallbackPath", reinterpret_cast<void*>(&SetLocalFallbackPath)},
    {"UseCloudRootPath", reinterpret_cast<void*>(&UseCloudRootPath)},
    {"IgnoreHiddenFiles", reinterpret_cast<void*>(&IgnoreHiddenFiles)},
    {"CloudDataSetInt", reinterpret_cast<void*>(&CloudDataSetInt)},
    {"CloudDataGetInt", reinterpret_cast<void*>(&CloudDataGetInt)},
    {"CloudDataSetFloat", reinterpret_cast<void*>(&CloudDataSetFloat)},
    {"CloudDataGetFloat", reinterpret_cast<void*>(&CloudDataGetFloat)},
    {"CloudDataSetString", reinterpret_cast<void*>(&CloudDataSetString)},
    {"CloudDataGetString", reinterpret_cast<void*>(&CloudDataGetString)},
    {"CloudDataHasKey", reinterpret_cast<void*>(&CloudDataHasKey)},
    {"CloudDataDeleteKey", reinterpret_cast<void*>(&CloudDataDeleteKey)},
    {"CloudDataDeleteAll", reinterpret_cast<void*>(&CloudDataDeleteAll)},
    {"CloudDataSave", reinterpret_cast<void*>(&CloudDataSave)},
    {"CloudDataSetShouldMessage", reinterpret_cast<void*>(&CloudDataSetShouldMessage)},
    {"CloudDataSetCallbackPointer", reinterpret_cast<void*>(&CloudDataSetCallbackPointer)},
    {"GetUbiquitousContainerAvailability", reinterpret_cast<void*>(&GetUbiquitousContainerAvailability)},
    {"GetUbiquitousStoreAvailability", reinterpret_cast<void*>(&GetUbiquitousStoreAvailability)},
    {"ResetUbiquityStatus", reinterpret_cast<void*>(&ResetUbiquityStatus)},
    {"FreeMemory", reinterpret_cast<void*>(&FreeMemory)},
    // The shell's object natives.
    {"NorvoNSObject_RetainObject", reinterpret_cast<void*>(&NorvoNSObject_RetainObject)},
    {"NorvoNSObject_ReleaseObject", reinterpret_cast<void*>(&NorvoNSObject_ReleaseObject)},
    {"NorvoNSError_Code", reinterpret_cast<void*>(&NorvoNSError_Code)},
    {"NorvoNSError_Description", reinterpret_cast<void*>(&NorvoNSError_Description)},
    {"NorvoNSError_Reason", reinterpret_cast<void*>(&NorvoNSError_Reason)},
    {"NorvoNSNotification_Name", reinterpret_cast<void*>(&NorvoNSNotification_Name)},
};

// Set by RegisterScriptingModules and not cleared again in this file.
bool s_Registered = false;

// Shared by registration and lookup. Holding the map inside a function means it is built on first
// use, so a call made from another file's static initialiser would still find a constructed map.
std::unordered_map<std::string, void*>& NativeSymbols()
{
    // The keys are copies of the names, so a lookup compares text and not pointers; the values are
    // plain addresses the map does not own.
    static std::unordered_map<std::string, void*> symbols;
    return symbols;
}
} // namespace

// Hands out the array itself, which lives as long as the program: callers neither free nor change
// it. The array has no closing null entry, so the count is the one way to know where it ends.
const char* const* GetScriptingModuleTable(size_t* count)
{
    // The count is optional. It is worked out here because the array's size is known only where
    // the array itself is visible: the returned pointer no longer carries it. With the table above
    // the quotient is 15.
    if (count)
        *count = sizeof(kModules) / sizeof(kModules[0]);
    return kModules;
}

// Works like GetScriptingModuleTable, with the same lifetime and the same need for the count. It
// answers before registration too, since it does not go through the map. Each function is stored
// as void*, which drops its signature: a caller must cast it back to the exact type of the
// function before calling it.
const NativePluginFunction* GetNativePluginTable(size_t* count)
{
    if (count)
        *count = sizeof(kNativePlugins) / sizeof(kNativePlugins[0]);
    return kNativePlugins;
}

// Fills the lookup map from the plug-in table. The module names take no part here; they are read
// through GetScriptingModuleTable.
void RegisterScriptingModules()
{
    // Assignment through the index operator overwrites, so registering twice leaves the same map.
    // If two entries shared a name, the later one would win.
    for (const NativePluginFunction& plugin : kNativePlugins)
        NativeSymbols()[plugin.name] = plugin.function;
    // Set after the loop, so a true flag means every table entry is already in the map.
    s_Registered = true;
}

bool AreScriptingModulesRegistered()
{
    return s_Registered;
}

// Exact, case-sensitive lookup: "_lmInit" is found after registration, while "lmInit" without its
// underscore answers null.
void* FindStaticNativeSymbol(const char* name)
{
    // Checked first because building the std::string key from a null pointer is undefined
    // behaviour.
    if (!name)
        return nullptr;
    // Uses find and not the index operator, which would insert an empty entry for each unknown
    // name asked for.
    auto found = NativeSymbols().find(name);
    return found == NativeSymbols().end() ? nullptr : found->second;
}
