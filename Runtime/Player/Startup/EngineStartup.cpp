#include "Runtime/Player/Startup/EngineStartup.h"

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/CallIfSet.h"
#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectDefines.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ManagerLoading.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Loop/PlayerSubsystemHooks.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
bool s_EngineGraphicsInitialized = false;
bool s_GlobalShaderStateCreated = false;

// The manager loaders list a file's objects through the persistent manager.
bool ListFileObjects(const char* path, ManagerIDList* objects)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    if (!manager)
        return false;
    manager->Lock();
    SerializedFile* file = manager->GetSerializedFile(path);
    if (!file)
    {
        manager->Unlock();
        return false;
    }
    std::vector<int> pathIDs;
    file->GetAllFileIDs(pathIDs);
    for (int pathID : pathIDs)
    {
        const int classID = manager->GetClassIDFromPathAndFileID(path, pathID);
        if (classID < 0 || !Object::GetClassInfo(classID))
            continue;
        objects->push_back(std::make_pair(classID, manager->GetInstanceIDFromPathAndFileID(path, pathID)));
    }
    manager->Unlock();
    return true;
}

void ReserveFileInstanceIDs(int /*atLeast*/)
{
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->ReserveLowInstanceIDs();
}

void InstallManagerLoadingHooks()
{
    ManagerLoadingHooks hooks = GetManagerLoadingHooks();
    hooks.listFileObjects = &ListFileObjects;
    hooks.reserveFileInstanceIDs = &ReserveFileInstanceIDs;
    SetManagerLoadingHooks(hooks);
}
} // namespace

void RegisterPlayerBuiltinClasses()
{
    RegisterSceneClasses();
    RegisterTransformClasses();
    RegisterManagerClasses();
    RegisterInputClasses();
    RegisterPlayerAndQualitySettingsClasses();
    RegisterAssetBundleClasses();
    NORVO_REGISTER_CLASS(TimeManager);
    NORVO_REGISTER_CLASS(BuildSettings);
    CallIfSet(GetPlayerSubsystemHooks().registerClasses);
}

void SetupBuiltinResourcePaths(const std::string& bundleFolder)
{
    PersistentManager& manager = GetPersistentManager();
    manager.SetPathRemap("library/norvo default resources",
                         AppendPathName(bundleFolder, "Data/norvo default resources"));
    std::string extra = "Resources/norvo_builtin_extra";
    for (char& c : extra)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    manager.SetPathRemap(extra, "Resources/norvo_builtin_extra");
}

bool InitializeEngineNoGraphics()
{
    const PlayerSubsystemHooks& hooks = GetPlayerSubsystemHooks();
    SetMainThreadID();
    ClassRegistrationHooks registration;
    registration.registerBuiltinClasses = &RegisterPlayerBuiltinClasses;
    SetClassRegistrationHooks(registration);
    RegisterAllClasses();
    Object::InitializeAllClasses();
    // Handlers are registered by the class initialise callbacks, so the messages are numbered first.
    CreateMessageHandler();
    Object::CallInitializeCallbacks();
    ManagerContext::Initialize();
    InstallTimeManagerTimeSource();
    CallIfSet(hooks.createRenderTexturePool);
    CallIfSet(hooks.createScreenManager);
    CallIfSet(hooks.createGUIManager);
    Object::CallPostInitializeCallbacks();
    return true;
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder)
{
    if (!IsRegularFile(AppendPathName(dataFolder, "mainData")))
    {
        ConsolePrintf("No mainData file was found, quitting player!\n");
        return false;
    }
    InitPathNamePersistentManager();
    InstallManagerLoadingHooks();
    SetBasePath(dataFolder);
    SetupBuiltinResourcePaths(bundleFolder);
    InitializeEngineNoGraphics();

    const std::string error = PreloadGlobalManagers("mainData");
    if (!error.empty())
    {
        ConsolePrintf("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool InitializeEngineGraphics()
{
    if (s_EngineGraphicsInitialized)
        return true;
    const PlayerSubsystemHooks& hooks = GetPlayerSubsystemHooks();
    ConsolePrintf("Initialize engine version: %s\n", "4.6.3f1 (4753d8b6ef2b)");
    CreateJobScheduler();
    if (!s_GlobalShaderStateCreated)
    {
        s_GlobalShaderStateCreated = true;
        CallIfSet(hooks.createGlobalShaderState);
    }
    PlayerSettings::InitializeClassGraphics();
    CallIfSet(hooks.initializeClassesGraphics);
    BuildMessageHandlerTables();
    CallIfSet(hooks.initializeDefaultResources);
    CallIfSet(hooks.loadErrorShader);
    s_EngineGraphicsInitialized = true;
    GetGlobalCallbacks()[GlobalCallbacks::kEngineGraphicsInitializedCallbacks].Invoke();
    return true;
}

bool PlayerInitEngineGraphics()
{
    const PlayerSubsystemHooks& hooks = GetPlayerSubsystemHooks();
    InitializeEngineGraphics();
    if (hooks.sendHardwareStatistics)
        GetPlayerState().statisticsRequest = hooks.sendHardwareStatistics();

    const std::string error = PlayerLoadGlobalManagers("mainData");
    if (!error.empty())
    {
        ConsolePrintf("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    CallIfSet(hooks.setDefaultGUIFont);
    return true;
}

void PlayerLoadFirstLevel()
{
    // The awake queue of the first scene's managers is the loader's; here the managers are bound.
    RebindManagersAfterLoad(nullptr);
    if (GetPlayerSubsystemHooks().loadFirstLevelFromMainData)
    {
        GetPlayerSubsystemHooks().loadFirstLevelFromMainData();
        if (TimeManager* time = GetTimeManagerPtr())
            time->ResetTime();
    }
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTime();
}

void MarkEngineGraphicsShutDown()
{
    s_EngineGraphicsInitialized = false;
}
