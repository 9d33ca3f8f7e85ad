// The player program: the application shell on the engine. It prepares the shell's environment,
// starts the static run time and registers the scripting modules, then runs the application: a
// window over SDL2 when a display is there (or with --window), headless otherwise (or with
// --headless), on a data folder (the sample data by default). See ShellOptions.h for the arguments.
// Start-up failures print their line and exit with code 1; bad arguments exit with code 2.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Classes/ApplicationGraphics.h"
#include "Classes/BundleInfo.h"
#include "Classes/EngineAssembly.h"
#include "Classes/Norvo/Diagnostics/UncaughtExceptionLogger.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/NorvoAppController.h"
#include "Classes/PlayerEntryPointTable.h"
#include "Classes/ReplayClock.h"
#include "Classes/ScreenshotSchedule.h"
#include "Classes/ScriptingModules.h"
#include "Classes/ShellApplication.h"
#include "Classes/ShellEnvironment.h"
#include "Classes/ShellOptions.h"
#include "Classes/Social/SocialBinding.h"
#include "Platform/GameController/GameControllerKit.h"
#include "Platform/UIKit/HeadlessWindowBackend.h"
#include "Platform/UIKit/RunLoop.h"
#include "Platform/UIKit/ShellClock.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Player/Input/GameControllerInput.h"
#include "Runtime/Player/Loading/LevelLoading.h"
#include "Runtime/Player/Startup/PlayerPause.h"

#ifndef NORVO_SAMPLE_DATA_DIR
#define NORVO_SAMPLE_DATA_DIR ""
#endif

namespace
{
// The engine resolves its relative paths against the data folder, so the folder itself is made
// absolute here, against the working directory it was given in.
std::string AbsoluteDataFolder(const std::string& given)
{
    std::error_code ignored;
    std::string folder = std::filesystem::absolute(given, ignored).lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::unique_ptr<WindowBackend> OpenWindow(const ShellOptions& options, const TouchScript& touches)
{
    if (WantsWindow(options))
    {
        std::string error;
        if (std::unique_ptr<WindowBackend> window =
                CreateSdlWindowBackend(options.screenWidth, options.screenHeight, "Norvo", &error))
        {
            ConsolePrintfDebug("-> window %dx%d\n", options.screenWidth, options.screenHeight);
            return window;
        }
        ConsolePrintf("-> no window could be opened (%s); running headless\n", error.c_str());
    }
    ConsolePrintfDebug("-> headless %dx%d\n", options.screenWidth, options.screenHeight);
    HeadlessWindowBackend* headless = new HeadlessWindowBackend(options.screenWidth, options.screenHeight);
    headless->SetTouchScript(touches);
    return std::unique_ptr<WindowBackend>(headless);
}

// The save file and the local cloud live in the application's home folder, the preferences in the
// configuration folder: both are moved under the run's folder.
bool UseSaveFolder(const std::string& given)
{
    const std::string folder = AbsoluteDataFolder(given);
    const std::string documents = AppendPathName(folder, "Documents");
    if (!CreateDirectoryRecursive(documents))
        return false;
    SetHomeFolder(folder);
    UseConfigurationFolder(documents);
    ConsolePrintfDebug("-> saves in %s\n", folder.c_str());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    InstallUncaughtExceptionLogger();
    ShellOptions options;
    std::string error;
    if (!ParseShellOptions(argc, argv, options, &error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    SetConsoleVerbose(WantsVerboseConsole(options, std::getenv(kVerboseVariable)));

    InitShellEnvironment();
    // Saves, preferences and caches belong to the user, not to the program's folder.
    SetHomeFolder(GetApplicationHomeFolder());
    if (!options.saveFolder.empty() && !UseSaveFolder(options.saveFolder))
    {
        std::fprintf(stderr, "--save-folder: %s cannot be created\n", options.saveFolder.c_str());
        return 2;
    }
    SocialBinding::SetSharedAcceptsAtOnce(options.acceptTerms);
    if (!options.startAtRoom.empty())
    {
        setenv(kStartRoomVariable, options.startAtRoom.c_str(), 1);
        ConsolePrintfDebug("-> replay: starting at room %s\n", options.startAtRoom.c_str());
    }
    PlayerStartRuntime(argc, argv);
    InstallEngineServices();
    SetGfxDeviceThroughClient(options.threadedDevice);
    RegisterScriptingModules();
    size_t moduleCount = 0;
    ConsolePrintfDebug("-> registered mono modules %p\n",
                       static_cast<const void*>(GetScriptingModuleTable(&moduleCount)));
    // A write to a closed socket must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    const std::string dataFolder =
        AbsoluteDataFolder(options.dataFolder.empty() ? NORVO_SAMPLE_DATA_DIR : options.dataFolder);
    GetBundleInfo().bundleFolder = RemoveLastPathComponent(dataFolder);
    SetLevelToLoadAfterStart(static_cast<int>(options.loadLevel));
    if (options.targetFrameRate > 0)
        SetTargetFrameRate(options.targetFrameRate);

    TouchScript touches;
    if (!options.touchScript.empty() && !touches.Load(options.touchScript, &error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<WindowBackend> window = OpenWindow(options, touches);
    if (window->IsWindowed() && !options.touchScript.empty())
        ConsolePrintf("-> the touch script drives headless runs only; the window's own touches count\n");
    // Game controllers and motion sensors of the machine, where a window runs.
    std::unique_ptr<GameControllerKit> controllers(window->IsWindowed() ? CreateSdlGameControllerKit() : nullptr);
    SetGameControllerKit(controllers.get());
    LoadGameControllerFramework();
    RunLoop runLoop;
    MonotonicShellClock monotonicClock;
    ReplayClock replayClock;
    ShellClock& clock = options.replay ? static_cast<ShellClock&>(replayClock) : monotonicClock;
    if (options.replay)
    {
        replayClock.Install();
        ConsolePrintfDebug("-> replay: frames on a fixed step, random seed %u\n", ReplayClock::kRandomSeed);
    }
    NorvoAppController controller(GetPlayerEntryPointTable(), runLoop, clock, *window, GetDefaultRenderingApiProbes());
    ScreenshotSchedule screenshots(options.screenshotAt, options.screenshotEvery, options.screenshotFolder);
    screenshots.SetUnwatched(!window->IsWindowed() && !options.drawEveryFrame);
    controller.SetShownObserver(&ScreenshotSchedule::Observer, &screenshots);
    const int code = RunShellApplication(controller, *window, runLoop, clock, dataFolder, options.frames);
    SetGameControllerKit(nullptr);
    return code;
}
