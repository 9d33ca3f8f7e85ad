#pragma once
// The player program's command line:
//   norvo_player_app [--window | --headless] [--frames N] [--screenshot-at FRAME]
//                    [--screenshot-every N] [--screenshot-dir DIR] [--load-level INDEX]
//                    [--touches FILE] [--threaded-device] [--draw-every-frame] [--target-frame-rate N]
//                    [--screen-size WIDTHxHEIGHT] [--replay] [--save-folder DIR] [--accept-terms]
//                    [--start-at-room LEVEL:ROOM[:TRAVEL]] [--verbose] [dataFolder]
// Without --window or --headless it opens a window when DISPLAY or WAYLAND_DISPLAY is set. Without
// --frames it runs until the window is closed or a script quits; with it, it terminates at the first
// pass of the run loop after N frames ran (showing the game runs two frames at once, so at least 2).
// --load-level loads that level in the background once the first one is in, replacing it.
// --touches feeds a headless run's fingers from a touch script (Platform/UIKit/TouchScript.h).
// --threaded-device runs the graphics device behind the threaded device client: a worker thread owns
// the real device and the frame's device calls reach it through the command stream.
// --draw-every-frame draws a headless run's every frame as a window does; without it the frames no
// screenshot takes are stepped with their draws made and their screen pixels left unfilled, which a
// benchmark of what a player's frame costs must not time.
// --target-frame-rate starts the run with Application.targetFrameRate at N (1 to 60), as if a script
// had set it, so a headless run can pace at 60 instead of the default 30.
// --screen-size gives the window or headless surface that size in pixels (default 960x640), so a run
// can show how the game fits a device's screen.
// --replay makes a headless run repeatable: every frame is one display-link period of game time (1/30 s
// by default), on a clock that advances by whole frames and never sleeps, so the run is as fast as the
// machine; the scripts' random generator starts from a fixed seed and the touch script is the only
// input (Classes/ReplayClock.h).
// --save-folder keeps the run's save file, preferences and local cloud under DIR (its Documents and
// Library folders) instead of the program's folder and the home folder.
// --accept-terms accepts the social plug-in's terms dialog as soon as it shows, for runs that need no
// dialog; without it the dialog is drawn and waits for a press on Accept.
// --start-at-room (a replay's only) starts the game in one room: after the boot reads the save it
// skips the intro clips, the splash, the title and the map, loads the level of key LEVEL through the
// loading scene (an empty LEVEL: the level the boot loads first), and once the level has started the
// party walks into the room named ROOM (its name without spaces) travelling in direction TRAVEL (1 up,
// 2 right, 3 down, 4 left; by default the first of 2, 4, 1, 3 the room has an entry for), with the
// scripts' random generator seeded again as it enters, so what happens there depends on the save and
// the touches alone. The game reads it from the environment variable NORVO_START_ROOM.
// --verbose also prints the debug lines: start-up diagnostics (the shell's "-> " lines, the graphics
// driver, the scripting runtime's paths and assemblies), level loads and unloads, designed fallbacks
// and the game's informational logs. Without it a start prints only warnings, errors and the answers to
// the options given. A non-empty NORVO_VERBOSE other than "0" in the environment does the same, so a
// test harness turns it on for every player it starts.
// Each screenshot is followed by "Checkpoint NNNNN hash H": a 64-bit FNV-1a hash (16 hex digits) of
// its RGBA pixels, so two runs can be compared frame by frame.
// Screenshots are PNG files "screenshot-NNNNN.png" of what the window shows; frame 0 is the splash.
#include <string>
#include <vector>

// The environment variable through which the game's scripts read --start-at-room.
constexpr const char* kStartRoomVariable = "NORVO_START_ROOM";
// The environment variable that turns --verbose on.
constexpr const char* kVerboseVariable = "NORVO_VERBOSE";

struct ShellOptions
{
    enum Mode
    {
        kModeAuto,
        kModeWindow,
        kModeHeadless,
    };
    Mode mode = kModeAuto;
    long frames = -1;
    std::vector<long> screenshotAt;
    long screenshotEvery = 0;
    std::string screenshotFolder = ".";
    long loadLevel = -1;     // -1: none
    std::string touchScript; // empty: none
    bool threadedDevice = false;
    bool drawEveryFrame = false; // headless: draw the frames no screenshot takes too, as a window does
    int targetFrameRate = 0;     // 0: none given
    int screenWidth = 960;       // pixels
    int screenHeight = 640;
    bool replay = false;
    std::string saveFolder; // empty: the program's folder
    bool acceptTerms = false;
    std::string startAtRoom; // empty: the game's own start
    bool verbose = false;
    std::string dataFolder; // empty: the sample data
};

// False with `error` set for an argument it cannot use.
bool ParseShellOptions(int argc, const char* const* argv, ShellOptions& options, std::string* error);
bool WantsWindow(const ShellOptions& options);
// --verbose given, or the environment's NORVO_VERBOSE set (to anything but "" or "0").
bool WantsVerboseConsole(const ShellOptions& options, const char* variable);
