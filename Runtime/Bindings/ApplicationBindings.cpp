// The native side of NorvoEngine.Application: level loading, quitting, paths, platform answers, the
// frame rate, the managed log callback, the loading thread's priority and user authorization.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "Runtime/Bindings/AsyncOperationWrapper.h"
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/CameraRendering/Screenshot/ScreenshotCapture.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"
#include "Runtime/Foundation/Utility/VersionString.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"
#include "Runtime/PlatformIOS/Device/PlatformServices.h"
#include "Runtime/PlatformIOS/Device/SmallPlatformFunctions.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Loading/LevelLoading.h"
#include "Runtime/Player/Loading/PlayerLevelState.h"
#include "Runtime/Player/Loading/PreloadLevelOperation.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Startup/PlayerPause.h"
#include "Runtime/Player/Utility/PlatformIdentity.h"

namespace
{
// Answers the static calls of the script class, mostly by converting arguments and results and
// passing the work to the player's managers and platform functions. The state lives in those
// managers, not here. Settings and managers fetched through a Ptr getter may be absent, and their
// callers then fall back to zero, an empty string or no action. Control also runs the other way:
// once SetLogCallbackDefined installs ForwardLogToManaged, log messages are carried from native
// code into the managed callback.
const char kEngineVersion[] = "4.6.3f1";

// Quit and CancelQuit set the same flag on the input manager, so the later call wins for as long
// as the flag has not been acted on. Nothing exits here, and without an input manager the request
// is dropped.
void SetQuitRequested(bool quit)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(quit);
}

void Application_Quit()
{
    SetQuitRequested(true);
}

void Application_CancelQuit()
{
    SetQuitRequested(false);
}

int Application_get_loadedLevel()
{
    return GetLoadedLevelIndex();
}

ScriptingString* Application_get_loadedLevelName()
{
    return Scripting::StringToManaged(GetLoadedLevelName().c_str());
}

ScriptingObject* Application_LoadLevelAsync(ScriptingString* name, int index, MonoBoolean additive,
                                            MonoBoolean mustCompleteNextFrame)
{
    PreloadLevelOperation* operation =
        LoadLevelAsync(MonoStringToCpp(name), index, additive != 0, mustCompleteNextFrame != 0);
    // A load that could not start gives the script null instead of an operation object.
    if (!operation)
        return nullptr;
    // The managed object carries the native pointer; the AsyncOperation bindings read it back on
    // each call, and InternalDestroy clears it when the object is finalised.
    return NewManagedAsyncOperation(GetMonoManager().GetWellKnown().AsyncOperation, operation);
}

MonoBoolean Application_get_isLoadingLevel()
{
    return IsLoadingLevel();
}

int Application_get_levelCount()
{
    return GetLevelCount();
}

// The name is not looked at: the answer is 1 for any string, whereas the overload by index checks
// the level.
float Application_GetStreamProgressForLevelByName(ScriptingString*)
{
    return 1.0f;
}

bool IsLevelInBuild(int level)
{
    // Both bounds are needed because scripts may pass any int. With three levels, 0 to 2 are in
    // the build, while -1 and 3 are not. The progress and can-be-loaded queries by index share
    // this test and so cannot disagree.
    return level >= 0 && level < GetLevelCount();
}

float Application_GetStreamProgressForLevel(int level)
{
    // There are no values in between: a level in the build counts as fully streamed and any other
    // as not at all.
    return IsLevelInBuild(level) ? 1.0f : 0.0f;
}

int Application_get_streamedBytes()
{
    return 0;
}

MonoBoolean Application_CanStreamedLevelBeLoadedByName(ScriptingString* name)
{
    // A name is resolved by the level loading code, while the overload by index needs only the
    // range check.
    return CanStreamedLevelBeLoaded(MonoStringToCpp(name));
}

MonoBoolean Application_CanStreamedLevelBeLoaded(int level)
{
    return IsLevelInBuild(level);
}

MonoBoolean Application_get_isPlaying()
{
    return IsPlayModeActive();
}

MonoBoolean Application_get_isEditor()
{
    return false;
}

MonoBoolean Application_get_isWebPlayer()
{
    // Derived from the same value that get_platform returns, so the two answers stay consistent.
    return IsWebPlayerPlatform(GetRuntimePlatform());
}

int Application_get_platform()
{
    return GetRuntimePlatform();
}

MonoBoolean Application_get_runInBackground()
{
    return GetRunInBackground();
}

void Application_set_runInBackground(MonoBoolean value)
{
    SetRunInBackground(value != 0);
}

void Application_DontDestroyOnLoad(ScriptingObject* target)
{
    // A target that yields no native object is ignored without an error.
    if (Object* object = ScriptingObjectToObject<Object>(target))
        DontDestroyOnLoad(object);
}

ScriptingString* Application_get_dataPath()
{
    // If the getter returns a temporary string, it lives until the end of this statement, so the
    // character pointer stays valid while the managed string is made. The other path getters rely
    // on the same rule.
    return Scripting::StringToManaged(GetAppDataPath().c_str());
}

ScriptingString* Application_get_streamingAssetsPath()
{
    return Scripting::StringToManaged(GetStreamingAssetsPath().c_str());
}

ScriptingString* Application_get_persistentDataPath()
{
    return Scripting::StringToManaged(GetPersistentDataPath().c_str());
}

ScriptingString* Application_get_temporaryCachePath()
{
    return Scripting::StringToManaged(GetTemporaryCachePath().c_str());
}

ScriptingString* Application_get_srcValue()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    // Without player settings the script gets an empty string rather than null, so it can use the
    // result without a check.
    return Scripting::StringToManaged(settings ? settings->srcValue.c_str() : "");
}

ScriptingString* Application_get_absoluteURL()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return Scripting::StringToManaged(settings ? settings->absoluteURL.c_str() : "");
}

void Application_Internal_ExternalCall(ScriptingString* script)
{
    // The script text is only logged, not run: passing "alert(1)" produces the message "External
    // Call: alert(1)".
    ReportLogMessage("External Call: " + MonoStringToCpp(script), 0, "", __LINE__, kLogModeLog);
}

ScriptingString* Application_get_norvoVersion()
{
    // This is the constant compiled into the player. GetBuildNorvoVersion reads the build settings
    // instead, so changing the constant does not change that number.
    return Scripting::StringToManaged(kEngineVersion);
}

int Application_GetBuildNorvoVersion()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    // Zero means that no build settings are loaded.
    return settings ? settings->m_NumericVersion : 0;
}

int Application_GetNumericNorvoVersion(ScriptingString* version)
{
    return static_cast<int>(VersionStringToNumber(MonoStringToCpp(version).c_str()));
}

MonoBoolean Application_get_webSecurityEnabled()
{
    return false;
}

ScriptingString* Application_get_webSecurityHostUrl()
{
    return Scripting::StringToManaged("");
}

// A testing aid that ends the process abnormally on purpose. Release builds only report the request.
void Application_CommitSuicide(int mode)
{
#ifdef NDEBUG
    // Modes outside 0 to 2 do nothing and log nothing, in release and debug builds alike.
    if (mode >= 0 && mode <= 2)
        NORVO_ERROR("CommitSuicide is not available in release builds");
#else
    if (mode == 0)
    {
        std::printf("Committing suicide -- Intentionally Dereferencing NULL pointer\n");
        // A process killed by a signal does not flush its buffers, so without this the line above
        // could be lost when stdout is not a terminal.
        std::fflush(stdout);
        // Raises the signal directly, because really dereferencing null is undefined behaviour
        // that the compiler may remove.
        std::raise(SIGSEGV);
        // Reached only if a SIGSEGV handler returns or the signal is ignored; it makes sure the
        // process still ends.
        std::abort();
    }
    else if (mode == 1)
    {
        ReportLogMessage("Intentionally caused fatal error", 0, "", __LINE__, 32785);
    }
    else if (mode == 2)
    {
        // Ends the process at once, without running static destructors or atexit handlers.
        std::abort();
    }
#endif
}

int Application_get_targetFrameRate()
{
    return GetTargetFrameRate();
}

void Application_set_targetFrameRate(int rate)
{
    SetTargetFrameRate(rate);
}

// Called by the log, not by scripts, so its signature has to stay the one SetLogCallback expects.
void ForwardLogToManaged(const char* message, const char* stackTrace, LogType type)
{
    MonoManager* manager = GetMonoManagerPtr();
    // A message logged while there is no Mono manager has no managed side to go to and is skipped
    // here.
    if (!manager)
        return;
    ScriptingInvocation invocation(manager->GetWellKnown().Application_CallLogCallback);
    // The arguments are positional: message, stack trace, then type, the order in which the
    // managed callback must declare them.
    invocation.arguments.AddString(message);
    // A missing stack trace becomes an empty string, so the script callback does not have to
    // handle null.
    invocation.arguments.AddString(stackTrace ? stackTrace : "");
    invocation.arguments.AddInt(type);
    invocation.InvokeChecked();
}

void Application_SetLogCallbackDefined(MonoBoolean defined, MonoBoolean threaded)
{
    // Passing false hands the log a null callback in place of the forwarder. The threaded flag
    // goes along in either case.
    SetLogCallback(defined ? &ForwardLogToManaged : nullptr, threaded != 0);
}

int Application_get_backgroundLoadingPriority()
{
    // Reads the setting from the preload manager, the same place the setter below writes it, so no
    // copy here can go stale.
    return GetPreloadManager().GetThreadPriority();
}

void Application_set_backgroundLoadingPriority(int priority)
{
    GetPreloadManager().SetThreadPriority(priority);
}

MonoBoolean Application_HasUserAuthorization(int mode)
{
    return GetUserAuthorizationManager().HasAuthorization(mode);
}

void Application_ReplyToUserAuthorizationRequest(MonoBoolean granted, MonoBoolean remember)
{
    // The reply names no mode, so it applies to whatever request the authorization manager holds;
    // scripts can read the pending modes through GetUserAuthorizationRequestMode_Internal.
    GetUserAuthorizationManager().ReplyToRequest(granted != 0, remember != 0);
}

void Application_CaptureScreenshot(ScriptingString* fileName, int superSize)
{
    RequestScreenshot(MonoStringToCpp(fileName), superSize);
}

void Application_OpenURL(ScriptingString* url)
{
    // The converted string is destroyed when this statement ends, so the pointer is good only for
    // the duration of the call.
    OpenURL(MonoStringToCpp(url).c_str());
}

int Application_get_systemLanguage()
{
    // Returned as a plain number, as are the platform and the reachability, so the native
    // numbering is what scripts see.
    return GetSystemLanguage();
}

int Application_get_internetReachability()
{
    return GetInternetReachability();
}

int Application_GetUserAuthorizationRequestMode_Internal()
{
    return GetUserAuthorizationManager().GetPendingModes();
}

// The variants that take a level name have their own ByName entries, because a registered name
// without a signature cannot tell overloads apart. A wrapper missing from this table cannot be
// reached from scripts, even though it compiles.
const InternalCall kApplicationCalls[] = {
    {"NorvoEngine.Application::Quit", NORVO_BINDING(Application_Quit)},
    {"NorvoEngine.Application::CancelQuit", NORVO_BINDING(Application_CancelQuit)},
    {"NorvoEngine.Application::get_loadedLevel", NORVO_BINDING(Application_get_loadedLevel)},
    {"NorvoEngine.Application::get_loadedLevelName", NORVO_BINDING(Application_get_loadedLevelName)},
    {"NorvoEngine.Application::LoadLevelAsync", NORVO_BINDING(Application_LoadLevelAsync)},
    {"NorvoEngine.Application::get_isLoadingLevel", NORVO_BINDING(Application_get_isLoadingLevel)},
    {"NorvoEngine.Application::get_levelCount", NORVO_BINDING(Application_get_levelCount)},
    {"NorvoEngine.Application::GetStreamProgressForLevelByName",
     NORVO_BINDING(Application_GetStreamProgressForLevelByName)},
    {"NorvoEngine.Application::GetStreamProgressForLevel", NORVO_BINDING(Application_GetStreamProgressForLevel)},
    {"NorvoEngine.Application::get_streamedBytes", NORVO_BINDING(Application_get_streamedBytes)},
    {"NorvoEngine.Application::CanStreamedLevelBeLoadedByName",
     NORVO_BINDING(Application_CanStreamedLevelBeLoadedByName)},
    {"NorvoEngine.Application::CanStreamedLevelBeLoaded", NORVO_BINDING(Application_CanStreamedLevelBeLoaded)},
    {"NorvoEngine.Application::get_isPlaying", NORVO_BINDING(Application_get_isPlaying)},
    {"NorvoEngine.Application::get_isEditor", NORVO_BINDING(Application_get_isEditor)},
    {"NorvoEngine.Application::get_isWebPlayer", NORVO_BINDING(Application_get_isWebPlayer)},
    {"NorvoEngine.Application::get_platform", NORVO_BINDING(Application_get_platform)},
    {"NorvoEngine.Application::CaptureScreenshot", NORVO_BINDING(Application_CaptureScreenshot)},
    {"NorvoEngine.Application::get_runInBackground", NORVO_BINDING(Application_get_runInBackground)},
    {"NorvoEngine.Application::set_runInBackground", NORVO_BINDING(Application_set_runInBackground)},
    {"NorvoEngine.Application::DontDestroyOnLoad", NORVO_BINDING(Application_DontDestroyOnLoad)},
    {"NorvoEngine.Application::get_dataPath", NORVO_BINDING(Application_get_dataPath)},
    {"NorvoEngine.Application::get_streamingAssetsPath", NORVO_BINDING(Application_get_streamingAssetsPath)},
    {"NorvoEngine.Application::get_persistentDataPath", NORVO_BINDING(Application_get_persistentDataPath)},
    {"NorvoEngine.Application::get_temporaryCachePath", NORVO_BINDING(Application_get_temporaryCachePath)},
    {"NorvoEngine.Application::get_srcValue", NORVO_BINDING(Application_get_srcValue)},
    {"NorvoEngine.Application::get_absoluteURL", NORVO_BINDING(Application_get_absoluteURL)},
    {"NorvoEngine.Application::Internal_ExternalCall", NORVO_BINDING(Application_Internal_ExternalCall)},
    {"NorvoEngine.Application::get_norvoVersion", NORVO_BINDING(Application_get_norvoVersion)},
    {"NorvoEngine.Application::GetBuildNorvoVersion", NORVO_BINDING(Application_GetBuildNorvoVersion)},
    {"NorvoEngine.Application::GetNumericNorvoVersion", NORVO_BINDING(Application_GetNumericNorvoVersion)},
    {"NorvoEngine.Application::get_webSecurityEnabled", NORVO_BINDING(Application_get_webSecurityEnabled)},
    {"NorvoEngine.Application::get_webSecurityHostUrl", NORVO_BINDING(Application_get_webSecurityHostUrl)},
    {"NorvoEngine.Application::OpenURL", NORVO_BINDING(Application_OpenURL)},
    {"NorvoEngine.Application::CommitSuicide", NORVO_BINDING(Application_CommitSuicide)},
    {"NorvoEngine.Application::get_targetFrameRate", NORVO_BINDING(Application_get_targetFrameRate)},
    {"NorvoEngine.Application::set_targetFrameRate", NORVO_BINDING(Application_set_targetFrameRate)},
    {"NorvoEngine.Application::get_systemLanguage", NORVO_BINDING(Application_get_systemLanguage)},
    {"NorvoEngine.Application::SetLogCallbackDefined", NORVO_BINDING(Application_SetLogCallbackDefined)},
    {"NorvoEngine.Application::get_backgroundLoadingPriority",
     NORVO_BINDING(Application_get_backgroundLoadingPriority)},
    {"NorvoEngine.Application::set_backgroundLoadingPriority",
     NORVO_BINDING(Application_set_backgroundLoadingPriority)},
    {"NorvoEngine.Application::get_internetReachability", NORVO_BINDING(Application_get_internetReachability)},
    {"NorvoEngine.Application::HasUserAuthorization", NORVO_BINDING(Application_HasUserAuthorization)},
    {"NorvoEngine.Application::ReplyToUserAuthorizationRequest",
     NORVO_BINDING(Application_ReplyToUserAuthorizationRequest)},
    {"NorvoEngine.Application::GetUserAuthorizationRequestMode_Internal",
     NORVO_BINDING(Application_GetUserAuthorizationRequestMode_Internal)},
};
} // namespace

void RegisterApplicationBindings()
{
    // Must happen before any script calls into Application; the log forwarder is not installed
    // here but only when a script asks for it.
    RegisterInternalCalls(kApplicationCalls);
}
