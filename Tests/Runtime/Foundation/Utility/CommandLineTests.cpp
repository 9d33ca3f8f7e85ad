#include <gtest/gtest.h>

#include "Runtime/Foundation/Utility/CommandLine.h"

#include <vector>

namespace
{
class UtilityCommandLine : public ::testing::Test
{
  protected:
    void Setup(std::vector<const char*> arguments) { SetupArgv((int)arguments.size(), arguments.data()); }
    void TearDown() override { SetupArgv(0, nullptr); }
};
} // namespace

TEST_F(UtilityCommandLine, BatchAndAutomatedFlagsSwitchInteractiveModeOff)
{
    struct Case
    {
        std::vector<const char*> arguments;
        bool interactive;
    };
    const std::vector<Case> cases = {
        {{"player"}, true},
        {{"player", "-batchmode"}, false},
        {{"player", "-AUTOMATED"}, false},
        {{"player", "-x", "-BatchMode", "y"}, false},
        {{"player", "batchmode"}, true}, // needs the '-'
        {{"player", "--batchmode"}, true},
        {{"player", "-batchmodes"}, true},
    };
    for (const Case& c : cases)
    {
        Setup(c.arguments);
        EXPECT_EQ(IsInteractiveMode(), c.interactive) << c.arguments.back();
    }
}

TEST_F(UtilityCommandLine, ValuesRunUpToTheNextFlag)
{
    Setup({"player", "-logfile", "a", "b", "-x", "c", "-LogFile", "d"});
    EXPECT_TRUE(HasARGV("logfile"));
    EXPECT_TRUE(HasARGV("X"));
    EXPECT_FALSE(HasARGV("c"));
    EXPECT_EQ(GetValuesForARGV("logfile"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GetValuesForARGV("x"), (std::vector<std::string>{"c"}));
    EXPECT_EQ(GetFirstValueForARGV("logfile"), "a");
    EXPECT_TRUE(GetValuesForARGV("missing").empty());
    EXPECT_EQ(GetFirstValueForARGV("missing"), "");

    Setup({"player", "-fmoddebuglevel"});
    EXPECT_EQ(GetFirstValueForARGV("fmoddebuglevel"), "");
}
