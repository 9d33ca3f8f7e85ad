// The headless player: starts the scripting runtime and the engine from a data folder, runs frames and
// shuts down, printing the engine's start-up and loop log to standard output. No window or graphics
// device; a data folder without "Managed" runs without scripts.
//   norvo_player_app [--frames N] [dataFolder]
// Without a data folder it runs the sample data built with it; without --frames it runs until a quit
// is requested. Start-up failures print their line and exit with code 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <time.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/Player/Startup/PlayerPause.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Startup/ScriptingStartup.h"

#ifndef NORVO_SAMPLE_DATA_DIR
#define NORVO_SAMPLE_DATA_DIR ""
#endif

namespace
{
[[noreturn]] void StartupFailed(const char* what)
{
    ConsolePrintf("   %s\n", what);
    std::exit(1);
}

// The display link's rate: 30 when the target is 0 or less, at most 60.
void WaitForNextTick()
{
    int rate = GetTargetFrameRate();
    rate = rate <= 0 ? 30 : (rate > 60 ? 60 : rate);
    timespec wait = {0, 1000000000L / rate};
    nanosleep(&wait, nullptr);
}

bool ParseFrames(const char* text, long* frames)
{
    char* end = nullptr;
    *frames = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && *frames >= 0;
}
} // namespace

int main(int argc, char** argv)
{
    std::string dataFolder = NORVO_SAMPLE_DATA_DIR;
    long frames = -1;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
        {
            if (!ParseFrames(argv[++i], &frames))
            {
                std::fprintf(stderr, "--frames needs a count of 0 or more\n");
                return 2;
            }
        }
        else if (argv[i][0] != '-')
            dataFolder = argv[i];
    }
    // The engine resolves its relative paths against the data folder, so the folder itself is made
    // absolute here, against the working directory it was given in.
    std::error_code ignored;
    dataFolder = std::filesystem::absolute(dataFolder, ignored).lexically_normal().string();
    while (dataFolder.size() > 1 && dataFolder.back() == '/')
        dataFolder.pop_back();

    SetupArgv(argc, argv);
    RuntimeStaticInitialize();
    InstallEngineServices();

    if (!PlayerInitScripting(dataFolder))
        StartupFailed("mono intialization failed");
    const std::string bundleFolder = RemoveLastPathComponent(dataFolder);
    if (!PlayerInitEngineNoGraphics(dataFolder, bundleFolder))
        StartupFailed("engine intialization failed");
    if (!PlayerInitEngineGraphics())
        StartupFailed("gfx intialization failed");
    PlayerLoadFirstLevel();
    PlayerSetFocus(true);

    long ran = 0;
    while (frames < 0 || ran < frames)
    {
        const PlayerFrameResult result = PlayerRunFrameUntilQuit();
        if (result == kPlayerFrameQuit)
        {
            ConsolePrintf("Quit after frame %ld\n", ran + 1);
            RuntimeStaticDestroy();
            std::exit(0);
        }
        if (result == kPlayerFrameRan)
            ++ran;
        WaitForNextTick();
    }

    ConsolePrintf("Ran %ld frames\n", ran);
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
