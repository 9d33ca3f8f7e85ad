/*
 * Brings the engine up in the order its parts depend on each other. PlayerInitEngineNoGraphics
 * sets up paths and the persistent manager, registers and initialises the classes, and reads the
 * settings managers. PlayerInitEngineGraphics later adds the graphics state and loads the global
 * managers, and PlayerLoadFirstLevel binds them and starts the clock. Two file-level flags record
 * which graphics work is already done. Loaders report failure through a non-empty error string.
 */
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
#include "Runtime/Player/Loading/PreloadData.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Player/Resources/ResourceManager.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/LoadingServices.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
bool s_EngineGraphicsInitialized = false;
// Separate from the flag above because MarkEngineGraphicsShutDown does not clear it: a second
// graphics start repeats the other steps but does not create the global shader state again.
bool s_GlobalShaderStateCreated = false;

} // namespace

void RegisterPlayerBuiltinClasses()
{
    RegisterSceneClasses();
    RegisterTransformClasses();
    RegisterManagerClasses();
    RegisterInputClasses();
    RegisterPlayerAndQualitySettingsClasses();
    RegisterAssetBundleClasses();
    NORVO_REGISTER_CLASS(ResourceManager);
    RegisterLoadingClasses();
    NORVO_REGISTER_CLASS(TimeManager);
    NORVO_REGISTER_CLASS(BuildSettings);
}

// Needs the persistent manager to exist. The first target is placed under the bundle folder; the
// second stays relative and so depends on the base path.
void SetupBuiltinResourcePaths(const std::string& bundleFolder)
{
    PersistentManager& manager = GetPersistentManager();
    manager.SetPathRemap("library/norvo default resources",
                         AppendPathName(bundleFolder, "Data/norvo default resources"));
    std::string extra = "Resources/norvo_builtin_extra";
    // Lower-cases only the key, giving "resources/norvo_builtin_extra"; the target keeps its
    // capital R. The other key is already in lower case.
    for (char& c : extra)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    manager.SetPathRemap(extra, "Resources/norvo_builtin_extra");
}

// Classes are registered before they are initialised, and the post-initialise callbacks come last,
// when the manager context and the render texture, screen and GUI services have been set up.
bool InitializeEngineNoGraphics()
{
    SetMainThreadID();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    // Handlers are registered by the class initialise callbacks, so the messages are numbered first.
    CreateMessageHandler();
    Object::CallInitializeCallbacks();
    ManagerContext::Initialize();
    CallIfSet(GetRenderingServices().createRenderTexturePool);
    CallIfSet(GetScreenServices().create);
    CallIfSet(GetGUIServices().createManager);
    Object::CallPostInitializeCallbacks();
    return true;
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder)
{
    // Checked before anything is created, so a missing file leaves nothing to undo.
    if (!IsRegularFile(AppendPathName(dataFolder, "mainData")))
    {
        ConsolePrintf("No mainData file was found, quitting player!\n");
        return false;
    }
    // The persistent manager comes first because the path remaps are stored in it. The base path
    // must be set before "mainData" is read below by its relative name.
    InitPathNamePersistentManager();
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

// After the first run this returns at once, until ShutdownEngine clears the flag.
bool InitializeEngineGraphics()
{
    if (s_EngineGraphicsInitialized)
        return true;
    ConsolePrintfDebug("Initialize engine version: %s\n", "4.6.3f1 (4753d8b6ef2b)");
    CreateJobScheduler();
    if (!s_GlobalShaderStateCreated)
    {
        // Set even when the hook is absent, so a hook installed later is not called.
        s_GlobalShaderStateCreated = true;
        CallIfSet(GetGraphicsServices().createGlobalShaderState);
    }
    PlayerSettings::InitializeClassGraphics();
    CallIfSet(GetRenderingServices().initializeClassesGraphics);
    // Builds the tables once the class callbacks of the first stage have registered their
    // handlers.
    BuildMessageHandlerTables();
    GetBuiltinResourceManager().InitializeDefaultResources();
    CallIfSet(GetGraphicsServices().loadErrorShader);
    // Set before the callbacks run, so a callback that calls this function again returns at once
    // and does not repeat the start-up.
    s_EngineGraphicsInitialized = true;
    GetGlobalCallbacks()[GlobalCallbacks::kEngineGraphicsInitializedCallbacks].Invoke();
    return true;
}

bool PlayerInitEngineGraphics()
{
    InitializeEngineGraphics();
    // The request is kept in the player state until PlayerCleanup releases it, also when loading
    // the managers fails below.
    if (GetGraphicsServices().sendHardwareStatistics)
        GetPlayerState().statisticsRequest = GetGraphicsServices().sendHardwareStatistics();

    const std::string error = PlayerLoadGlobalManagers("mainData");
    if (!error.empty())
    {
        ConsolePrintf("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    CallIfSet(GetGUIServices().setDefaultFont);
    return true;
}

void PlayerLoadFirstLevel()
{
    // The awake queue of the first scene's managers is the loader's; here the managers are bound.
    RebindManagersAfterLoad(nullptr);
    if (GetLoadingServices().loadFirstLevelFromMainData)
    {
        GetLoadingServices().loadFirstLevelFromMainData();
        if (TimeManager* time = GetTimeManagerPtr())
            time->ResetTime();
    }
    // Also reached without a loader hook, so game time starts from zero either way.
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTime();
}

void MarkEngineGraphicsShutDown()
{
    s_EngineGraphicsInitialized = false;
}
