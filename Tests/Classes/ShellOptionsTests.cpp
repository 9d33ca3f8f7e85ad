#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ShellOptions.h"

namespace
{
struct RateCase
{
    std::vector<const char*> arguments;
    bool accepted;
    int rate;
};

TEST(ShellOptionsTargetFrameRate, TakesOneToSixtyAndRefusesTheRest)
{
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
        std::vector<const char*> argv = {"norvo_player_app"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        ShellOptions options;
        std::string error;
        const bool accepted = ParseShellOptions(static_cast<int>(argv.size()), argv.data(), options, &error);
        SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "(none)");
        EXPECT_EQ(accepted, c.accepted);
        if (accepted)
            EXPECT_EQ(options.targetFrameRate, c.rate);
        else
            EXPECT_EQ(error, "--target-frame-rate needs a rate of 1 to 60");
    }
}
} // namespace
