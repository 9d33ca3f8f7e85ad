/*
 * Feeds made-up command lines to ParseShellOptions and checks what it accepts, the values it
 * stores and the exact error text when it refuses. Most tests are tables: a row holds the
 * arguments after the program name and the expected outcome, and the loop builds an argv, parses
 * it into fresh options and compares. Stored values are compared after acceptance and the error
 * text after refusal. The last test adds the environment's say in verbose output, passing the
 * variable's value as a plain argument so that the real environment stays untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ShellOptions.h"

namespace
{
// One command line and its outcome; rate is compared for accepted rows, so the zeros in refused
// rows carry no meaning.
struct RateCase
{
    std::vector<const char*> arguments;
    bool accepted;
    int rate;
};

TEST(ShellOptionsTargetFrameRate, TakesOneToSixtyAndRefusesTheRest)
{
    // A rate of 0 in the options means that none was asked for, as the "--headless" row shows, yet
    // typing 0 is refused. The limits 1 and 60 are tested on both sides, and a switch with nothing
    // after it gets the same error as a bad number.
    const RateCase cases[] = {
        {{"--target-frame-rate", "60"}, true, 60},
        {{"--target-frame-rate", "1"}, true, 1},
        {{"--headless", "--target-frame-rate", "45", "--frames", "3"}, true, 45},
        {{"--headless"}, true, 0},
        {{"--target-frame-rate", "0"}, false, 0},
        {{"--target-frame-rate", "61"}, false, 0},
        {{"--target-frame-rate", "fast"}, false, 0},
        {{"--target-frame-rate"}, false, 0},
    };
    for (const RateCase& c : cases)
    {
        // Slot 0 holds the program name, as in main, so the row's own arguments start at index 1.
        std::vector<const char*> argv = {"norvo_player_app"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // Declared inside the loop so that a rate or error left by one row cannot make the next
        // one pass.
        ShellOptions options;
        std::string error;
        const bool accepted = ParseShellOptions(static_cast<int>(argv.size()), argv.data(), options, &error);
        // Labels a failure with the second argument, usually the value under test; a row with a
        // single argument has none, hence the size check.
        SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "(none)");
        EXPECT_EQ(accepted, c.accepted);
        if (accepted)
            EXPECT_EQ(options.targetFrameRate, c.rate);
        else
            EXPECT_EQ(error, "--target-frame-rate needs a rate of 1 to 60");
    }
}

struct SizeCase
{
    std::vector<const char*> arguments;
    bool accepted;
    int width;
    int height;
};

TEST(ShellOptionsScreenSize, TakesWidthByHeightAndRefusesTheRest)
{
    // Without the switch the size is 960 by 640. Both numbers must be present and within 1 to
    // 8192, so "0x640" and "9000x640" fail on range, "x640" and "1136" on a missing number, and
    // "1136x640x2" on the surplus part.
    const SizeCase cases[] = {
        {{"--headless"}, true, 960, 640},
        {{"--screen-size", "1136x640"}, true, 1136, 640},
        {{"--screen-size", "2048x1536", "--frames", "3"}, true, 2048, 1536},
        {{"--screen-size", "1136"}, false, 0, 0},
        {{"--screen-size", "0x640"}, false, 0, 0},
        {{"--screen-size", "1136x640x2"}, false, 0, 0},
        {{"--screen-size", "9000x640"}, false, 0, 0},
        {{"--screen-size", "x640"}, false, 0, 0},
        {{"--screen-size"}, false, 0, 0},
    };
    for (const SizeCase& c : cases)
    {
        std::vector<const char*> argv = {"norvo_player_app"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        ShellOptions options;
        std::string error;
        const bool accepted = ParseShellOptions(static_cast<int>(argv.size()), argv.data(), options, &error);
        SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "(none)");
        EXPECT_EQ(accepted, c.accepted);
        if (accepted)
        {
            EXPECT_EQ(options.screenWidth, c.width);
            EXPECT_EQ(options.screenHeight, c.height);
        }
        else
            EXPECT_EQ(error, "--screen-size needs WIDTHxHEIGHT, each 1 to 8192 pixels");
    }
}
// Expected result of a command line with the replay switch or a save folder; saveFolder is "" when
// an accepted line names none.
struct ReplayCase
{
    std::vector<const char*> arguments;
    bool accepted;
    bool replay;
    const char* saveFolder;
};

TEST(ShellOptionsReplay, TakesTheReplaySwitchAndASaveFolder)
{
    // The folder is taken as typed, blanks included. In the second row "Run1" belongs to the
    // switch and the trailing "Data" does not replace it. An empty folder is refused just like an
    // absent one.
    const ReplayCase cases[] = {
        {{"--headless"}, true, false, ""},
        {{"--replay", "--save-folder", "Run1", "Data"}, true, true, "Run1"},
        {{"--save-folder", "/tmp/a b"}, true, false, "/tmp/a b"},
        {{"--save-folder"}, false, false, ""},
        {{"--save-folder", ""}, false, false, ""},
    };
    for (const ReplayCase& c : cases)
    {
        std::vector<const char*> argv = {"norvo_player_app"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        ShellOptions options;
        std::string error;
        const bool accepted = ParseShellOptions(static_cast<int>(argv.size()), argv.data(), options, &error);
        SCOPED_TRACE(c.arguments.size());
        EXPECT_EQ(accepted, c.accepted);
        if (!accepted)
        {
            EXPECT_EQ(error, "--save-folder needs a folder");
            // After a refusal the options have no promised content, so they are not compared.
            continue;
        }
        EXPECT_EQ(options.replay, c.replay);
        EXPECT_EQ(options.saveFolder, c.saveFolder);
    }
}

} // namespace

TEST(ShellOptionsTerms, TheTermsDialogIsAcceptedAtOnceOnlyWhenAsked)
{
    const char* plain[] = {"norvo_player_app", "--headless", "Data"};
    const char* accepting[] = {"norvo_player_app", "--accept-terms", "Data"};
    ShellOptions options;
    std::string error;
    // The count passed must match the array's length, here 3. The second parse gets its own
    // options object, so its flag cannot be a leftover of the first.
    ASSERT_TRUE(ParseShellOptions(3, plain, options, &error));
    EXPECT_FALSE(options.acceptTerms);
    ShellOptions accepted;
    ASSERT_TRUE(ParseShellOptions(3, accepting, accepted, &error));
    EXPECT_TRUE(accepted.acceptTerms);
    EXPECT_EQ("Data", accepted.dataFolder);
}

namespace
{
// A null startAtRoom marks a refused row, and error is compared just for those. An empty
// startAtRoom is different: the line is accepted and no room was asked for.
struct RoomStartCase
{
    std::vector<const char*> arguments;
    const char* startAtRoom; // nullptr: refused
    const char* error;
};
} // namespace

// A room start is taken only beside --replay, in either order, and only as LEVEL:ROOM[:TRAVEL].
TEST(ShellOptionsRoomStart, TakesARoomOnlyForAReplay)
{
    const char* const kForm = "--start-at-room needs LEVEL:ROOM[:TRAVEL]";
    const char* const kReplay = "--start-at-room needs --replay";
    // The level may be empty, as in ":HallOfGems:4", but the room may not, so "level3::2" fails.
    // TRAVEL can be left out together with its colon; a bare trailing colon, 5 and 22 are refused
    // while 2 and 4 pass. The second row puts "--replay" last, so whether it is present can be
    // decided only once the whole line has been read.
    const RoomStartCase cases[] = {
        {{"--replay", "--start-at-room", "level3:MarketLoft"}, "level3:MarketLoft", ""},
        {{"--start-at-room", "level3:MarketLoft:2", "--replay", "Data"}, "level3:MarketLoft:2", ""},
        {{"--replay", "--start-at-room", ":HallOfGems:4"}, ":HallOfGems:4", ""},
        {{"--replay"}, "", ""},
        {{"--start-at-room", "level3:MarketLoft"}, nullptr, kReplay},
        {{"--replay", "--start-at-room"}, nullptr, kForm},
        {{"--replay", "--start-at-room", "MarketLoft"}, nullptr, kForm},
        {{"--replay", "--start-at-room", "level3:"}, nullptr, kForm},
        {{"--replay", "--start-at-room", "level3::2"}, nullptr, kForm},
        {{"--replay", "--start-at-room", "level3:MarketLoft:5"}, nullptr, kForm},
        {{"--replay", "--start-at-room", "level3:MarketLoft:"}, nullptr, kForm},
        {{"--replay", "--start-at-room", "level3:MarketLoft:22"}, nullptr, kForm},
    };
    for (const RoomStartCase& c : cases)
    {
        std::vector<const char*> argv = {"norvo_player_app"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        ShellOptions options;
        std::string error;
        const bool accepted = ParseShellOptions(static_cast<int>(argv.size()), argv.data(), options, &error);
        // The third argument is the room text in rows that start with "--replay"; shorter rows
        // fall back to their last argument, which needs the list to be non-empty.
        SCOPED_TRACE(c.arguments.size() > 2 ? c.arguments[2] : c.arguments.back());
        EXPECT_EQ(accepted, c.startAtRoom != nullptr);
        if (accepted)
            EXPECT_EQ(options.startAtRoom, c.startAtRoom);
        else
            EXPECT_EQ(error, c.error);
    }
}

TEST(ShellOptionsVerbose, TheOptionOrTheEnvironmentTurnsTheDebugLinesOn)
{
    struct Case
    {
        bool option;
        const char* variable; // NORVO_VERBOSE's value; null: not set
        bool verbose;
    };
    // An unset, empty or "0" variable leaves the debug lines off, and other texts such as "1" or
    // "yes" turn them on. The option wins over the variable: with "--verbose" even "0" gives
    // verbose output.
    const Case cases[] = {
        {false, nullptr, false}, {false, "", false},    {false, "0", false}, {false, "1", true},
        {false, "yes", true},    {true, nullptr, true}, {true, "0", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.option ? "--verbose, " : "") + (c.variable ? c.variable : "(unset)"));
        std::vector<const char*> argv = {"norvo_player_app", "--headless"};
        if (c.option)
            argv.push_back("--verbose");
        // The data folder comes after the switch, so the check on dataFolder also shows that
        // "--verbose" does not swallow the argument behind it.
        argv.push_back("Data");
        ShellOptions options;
        std::string error;
        ASSERT_TRUE(ParseShellOptions(static_cast<int>(argv.size()), argv.data(), options, &error)) << error;
        EXPECT_EQ(options.dataFolder, "Data");
        EXPECT_EQ(WantsVerboseConsole(options, c.variable), c.verbose);
    }
}
