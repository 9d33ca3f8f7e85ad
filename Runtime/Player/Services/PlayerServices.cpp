#include "Runtime/Player/Services/PlayerServices.h"

#include "Runtime/Foundation/Math/BoolPreferences.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Cursor/CursorState.h"
#include "Runtime/Objects/Managers/ManagerLoading.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/AssetBundles/CachedBundleProduction.h"
#include "Runtime/Player/Caching/AsyncCachedNorvoWebStream.h"
#include "Runtime/Player/Caching/CacheList.h"
#include "Runtime/Player/Caching/CachingManager.h"
#include "Runtime/Player/Components/ComponentRequirements.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Loading/LevelLoading.h"
#include "Runtime/Player/Loading/PlayerLevelState.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Prefs/PlayerPrefs.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Player/Services/AudioServices.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/LoadingServices.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Settings/PlayerSettingsHooks.h"
#include "Runtime/Player/Settings/QualitySettingsHooks.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/PlayerPause.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// The flags stored as text below this library read and write the player preferences.
std::string GetPreferenceText(const std::string& key)
{
    return PlayerPrefs::GetString(key);
}

void SetPreferenceText(const std::string& key, const std::string& value)
{
    PlayerPrefs::SetString(key, value);
}

const PreferenceStringHooks kPreferenceStringHooks = {&GetPreferenceText, &SetPreferenceText};
} // namespace

GraphicsServices& GetGraphicsServices()
{
    static GraphicsServices s_Services;
    return s_Services;
}

ScreenServices& GetScreenServices()
{
    static ScreenServices s_Services;
    return s_Services;
}

RenderingServices& GetRenderingServices()
{
    static RenderingServices s_Services;
    return s_Services;
}

GUIServices& GetGUIServices()
{
    static GUIServices s_Services;
    return s_Services;
}

AudioServices& GetAudioServices()
{
    static AudioServices s_Services;
    return s_Services;
}

namespace
{
const std::vector<int>* ConflictingComponents(int classID)
{
    return &GetConflictingComponentClasses(classID);
}

int DestroyObjectWithChecksForObjects(Object* object, int skipDependencyCheck)
{
    DestroyObjectWithChecks(object, skipDependencyCheck != 0);
    return 0;
}
} // namespace

ScriptingServices& GetScriptingServices()
{
    static ScriptingServices s_Services;
    return s_Services;
}

ShellServices& GetShellServices()
{
    static ShellServices s_Services;
    return s_Services;
}

LoadingServices& GetLoadingServices()
{
    static LoadingServices s_Services;
    return s_Services;
}

void InstallPlayerServices()
{
    ClassRegistrationHooks registration;
    registration.registerBuiltinClasses = &RegisterPlayerBuiltinClasses;
    SetClassRegistrationHooks(registration);
    InstallTimeManagerTimeSource();
    InstallPlayerSettingsServices();
    InstallComponentRuleServices();
    InstallCachingServices();
    InstallCachingBundleHooks();
    InstallLoadingServices();
    SetPreferenceStringHooks(&kPreferenceStringHooks);
    GetShellServices().syncPlayerPrefs = &PlayerPrefs::Sync;
    GetScriptingServices().sendMessageToEveryActiveGameObject = &Norvo::SendMessageToEveryActiveGameObject;
}

void InstallLoadingServices()
{
    LoadingServices& loading = GetLoadingServices();
    loading.webStreamsUpdate = &UpdateAllWebStreams;
    loading.preloadUpdateFrame = &UpdatePreloadManagerFrame;
    loading.stopPreloadManager = &StopPreloadManager;
    loading.destroyPreloadManager = &DestroyPreloadManager;
    loading.loadFirstLevelFromMainData = &LoadFirstLevelFromMainData;
}

void InstallComponentRuleServices()
{
    ComponentRuleHooks rules = GetComponentRuleHooks();
    rules.getConflictingComponents = &ConflictingComponents;
    SetComponentRuleHooks(rules);
    ManagerLoadingHooks loading = GetManagerLoadingHooks();
    loading.destroyObjectWithChecks = &DestroyObjectWithChecksForObjects;
    SetManagerLoadingHooks(loading);
}

void InstallPlayerSettingsServices()
{
    SetActiveColorSpaceQuery(&QueryPlayerSettingsActiveColorSpace);
    PlayerSettingsHooks settings = GetPlayerSettingsHooks();
    settings.setDefaultCursor = &SetDefaultCursor;
    SetPlayerSettingsHooks(settings);
}

void ClearPlayerServiceTables()
{
    GetGraphicsServices() = GraphicsServices();
    GetScreenServices() = ScreenServices();
    GetRenderingServices() = RenderingServices();
    GetGUIServices() = GUIServices();
    GetAudioServices() = AudioServices();
    GetScriptingServices() = ScriptingServices();
    GetShellServices() = ShellServices();
    GetLoadingServices() = LoadingServices();
}

void ResetPlayerServices()
{
    SetTimeSinceStartupFunction(nullptr);
    SetQualitySettingsHooks(QualitySettingsHooks());
    SetScreenResolutionHooks(ScreenResolutionHooks());
    SetPlayerSettingsHooks(PlayerSettingsHooks());
    SetCachedBundleHooks(nullptr);
    ClearCacheList();
    SetAssetBundleScriptHashLookup(nullptr);
    GetPlayerLoopHooks() = PlayerLoopHooks();
    ClearPlayerServiceTables();
    GetPlayerState() = PlayerState();
    ResetFocusMessageGate();
    DestroyPreloadManager();
    GetPlayerLevelState().Reset(-1);
    SetLevelToLoadAfterStart(-1);
    ResetComponentRequirementTables();
    GetBuiltinResourceManager().Clear();
}
