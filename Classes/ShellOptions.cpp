/*
 * Turns the command line into a ShellOptions in one pass from left to right, then answers
 * questions about the result. ParseShellOptions writes straight into the caller's struct, so
 * options read before a bad argument stay set when it returns false. Values that need checking go
 * through the small parsers first; plain folders and the touch script are taken as given. Rules
 * that join two options wait until the pass is over. WantsWindow and WantsVerboseConsole then
 * combine the parsed options with what the environment says.
 */
#include "Classes/ShellOptions.h"

#include <cstdlib>
#include <cstring>

#include "Platform/UIKit/WindowBackend.h"

namespace
{
bool ParseCount(const char* text, long* value)
{
    // The whole text must be a number: "12" leaves `end` on the terminator, "12x" leaves it on the
    // x, and "" leaves it at the start. "-1" is read to its end but fails on its sign. The value
    // is written even when the answer is false, so callers look at the answer first.
    char* end = nullptr;
    *value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && *value >= 0;
}

// "WIDTHxHEIGHT", each side 1 to kMaxScreenSide pixels.
bool ParseScreenSize(const char* text, int* width, int* height)
{
    const long kMaxScreenSide = 8192;
    // `end` serves both numbers: for "960x640" the first read stops at the x, the second starts
    // one past it and must reach the terminator.
    char* end = nullptr;
    long w = std::strtol(text, &end, 10);
    if (end == text || *end != 'x')
        return false;
    const char* second = end + 1;
    long h = std::strtol(second, &end, 10);
    // strtol clamps a number too large for a long, so the upper bound refuses it too, and both
    // sides are known to fit before they are narrowed to int. The outputs are untouched on
    // failure.
    if (end == second || *end != '\0' || w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide)
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// LEVEL:ROOM or LEVEL:ROOM:TRAVEL, the room named, the travel one digit of 1 to 4; the level may be empty.
bool IsRoomStart(const char* text)
{
    // For "3:Cave:2" this finds ":Cave:2" and the later search finds ":2". ":Cave" passes with an
    // empty level, while "3:" and "3::2" fail for want of a room.
    const char* room = std::strchr(text, ':');
    if (!room || room[1] == '\0' || room[1] == ':')
        return false;
    const char* travel = std::strchr(room + 1, ':');
    // The tests run in order, so the character after the digit is read only when there is a digit.
    return !travel || (travel[1] >= '1' && travel[1] <= '4' && travel[2] == '\0');
}
} // namespace

bool ParseShellOptions(int argc, const char* const* argv, ShellOptions& options, std::string* error)
{
    // Starts at 1 because the first argument is the program's own name.
    for (int i = 1; i < argc; ++i)
    {
        const char* argument = argv[i];
        // Tested before the next argument is touched: the || in the conditions below skips the
        // `++i` when nothing follows, so the index never passes the end.
        const bool hasValue = i + 1 < argc;
        long count = 0;
        if (std::strcmp(argument, "--window") == 0)
            options.mode = ShellOptions::kModeWindow;
        else if (std::strcmp(argument, "--headless") == 0)
            options.mode = ShellOptions::kModeHeadless;
        else if (std::strcmp(argument, "--threaded-device") == 0)
            options.threadedDevice = true;
        else if (std::strcmp(argument, "--draw-every-frame") == 0)
            options.drawEveryFrame = true;
        else if (std::strcmp(argument, "--replay") == 0)
            options.replay = true;
        else if (std::strcmp(argument, "--accept-terms") == 0)
            options.acceptTerms = true;
        else if (std::strcmp(argument, "--verbose") == 0)
            options.verbose = true;
        else if (std::strcmp(argument, "--save-folder") == 0)
        {
            // An empty folder is refused because an empty saveFolder already means that none was
            // given.
            if (!hasValue || argv[i + 1][0] == '\0')
            {
                *error = "--save-folder needs a folder";
                return false;
            }
            options.saveFolder = argv[++i];
        }
        else if (std::strcmp(argument, "--frames") == 0 || std::strcmp(argument, "--screenshot-at") == 0 ||
                 std::strcmp(argument, "--screenshot-every") == 0 || std::strcmp(argument, "--load-level") == 0)
        {
            if (!hasValue || !ParseCount(argv[++i], &count))
            {
                *error = std::string(argument) + " needs a count of 0 or more";
                return false;
            }
            // --screenshot-at adds a frame each time it is given; for the other three the last one
            // wins.
            if (std::strcmp(argument, "--frames") == 0)
                options.frames = count;
            else if (std::strcmp(argument, "--screenshot-at") == 0)
                options.screenshotAt.push_back(count);
            else if (std::strcmp(argument, "--load-level") == 0)
                options.loadLevel = count;
            else
                options.screenshotEvery = count;
        }
        else if (std::strcmp(argument, "--target-frame-rate") == 0)
        {
            // Zero is a valid count but not a rate: in targetFrameRate it stands for "none given".
            if (!hasValue || !ParseCount(argv[++i], &count) || count < 1 || count > 60)
            {
                *error = "--target-frame-rate needs a rate of 1 to 60";
                return false;
            }
            options.targetFrameRate = static_cast<int>(count);
        }
        else if (std::strcmp(argument, "--screen-size") == 0)
        {
            if (!hasValue || !ParseScreenSize(argv[++i], &options.screenWidth, &options.screenHeight))
            {
                *error = "--screen-size needs WIDTHxHEIGHT, each 1 to 8192 pixels";
                return false;
            }
        }
        else if (std::strcmp(argument, "--screenshot-dir") == 0)
        {
            if (!hasValue)
            {
                *error = "--screenshot-dir needs a folder";
                return false;
            }
            options.screenshotFolder = argv[++i];
        }
        else if (std::strcmp(argument, "--start-at-room") == 0)
        {
            // Looks at the value without stepping over it; the index moves only once the text is
            // accepted.
            if (!hasValue || !IsRoomStart(argv[i + 1]))
            {
                *error = "--start-at-room needs LEVEL:ROOM[:TRAVEL]";
                return false;
            }
            options.startAtRoom = argv[++i];
        }
        else if (std::strcmp(argument, "--touches") == 0)
        {
            if (!hasValue)
            {
                *error = "--touches needs a touch script";
                return false;
            }
            options.touchScript = argv[++i];
        }
        else if (argument[0] != '-')
            options.dataFolder = argument;
        // Other dashed arguments are the engine's own ("-batchmode", ...), read from the stored command line.
    }
    // A room start is a test's start: it skips the road a player walks, so only a replay takes it.
    if (!options.startAtRoom.empty() && !options.replay)
    {
        *error = "--start-at-room needs --replay";
        // Tested after the loop, so --replay may stand before or after --start-at-room.
        return false;
    }
    return true;
}

bool WantsWindow(const ShellOptions& options)
{
    // Only a run given neither --window nor --headless asks the environment; given both, the later
    // one has set the mode.
    if (options.mode == ShellOptions::kModeAuto)
        return HasDisplayEnvironment();
    return options.mode == ShellOptions::kModeWindow;
}

bool WantsVerboseConsole(const ShellOptions& options, const char* variable)
{
    // The variable may be null when it is not set. Only the exact text "0" turns it off, so "00"
    // counts as on.
    return options.verbose || (variable && *variable && std::strcmp(variable, "0") != 0);
}
