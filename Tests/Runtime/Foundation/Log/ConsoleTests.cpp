/*
 * Checks where console lines go (the installed print hook, standard output, or both) and how long
 * text is split into lines. Some tests install AnsweringHook, which records each line in
 * g_HookPrints and returns whatever g_HookAnswer holds; others let a LogCapture collect levels and
 * texts. The hook and the verbose setting outlive a single test, so whatever sets them also puts
 * them back. The long-text and quiet-mode checks are table driven, with one named test per row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Set by a test before it prints. Of the answers tried here, only 1 makes the console write to
// standard output as well.
int g_HookAnswer = 0;
std::vector<std::pair<int, std::string>> g_HookPrints;

// The text is formatted here because a va_list can't be used once the call that owns it has
// returned.
int AnsweringHook(int level, const char* format, va_list args)
{
    g_HookPrints.push_back({level, FormatV(format, args)});
    return g_HookAnswer;
}
} // namespace

TEST(LogConsole, HookAnswerOneAlsoPrintsToStandardOutput)
{
    struct Case
    {
        int answer;
        bool toStdout;
    };
    // The rows for 2 and -1 show that an answer merely being non-zero isn't enough.
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}})
    {
        SCOPED_TRACE(c.answer);
        g_HookAnswer = c.answer;
        g_HookPrints.clear();
        SetConsolePrintHook(&AnsweringHook);
        testing::internal::CaptureStdout();
        ConsolePrintf("line %d\n", 42);
        std::string out = testing::internal::GetCapturedStdout();
        // Removed before the assertions: a failing ASSERT leaves the test at once and would keep
        // the hook installed for later tests.
        SetConsolePrintHook(nullptr);

        ASSERT_EQ(g_HookPrints.size(), 1u);
        EXPECT_EQ(g_HookPrints[0].first, kConsolePlain);
        EXPECT_EQ(g_HookPrints[0].second, "line 42\n");
        EXPECT_EQ(out, c.toStdout ? "line 42\n" : "");
    }
}

TEST(LogConsole, WithoutHookPrintsToStandardOutput)
{
    testing::internal::CaptureStdout();
    ConsolePrintfWarning("%s-%d", "plain", 7);
    // The text arrives as formatted, with no level prefix and no added newline.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "plain-7");
}

TEST(LogConsole, LevelVariantsPrintAtTheirLevels)
{
    LogCapture capture;
    ConsolePrintfError("e");
    ConsolePrintfAssert("a");
    ConsolePrintfWarning("w");
    ConsolePrintfLog("l");
    ConsolePrintf("p");
    // The levels are written as numbers, so renumbering the constants fails here.
    const std::vector<std::pair<int, std::string>> expected = {{0, "e"}, {1, "a"}, {2, "w"}, {3, "l"}, {5, "p"}};
    std::vector<std::pair<int, std::string>> got;
    for (const CapturedPrint& p : capture.Prints())
        got.push_back({p.level, p.text});
    EXPECT_EQ(got, expected);
}

namespace
{
struct LongTextCase
{
    const char* name;
    std::string text;
    // Longest piece in characters, not counting the newline; -1 and 0 both select the default of
    // 1023.
    int maxLength;
    std::vector<std::string> pieces; // each printed followed by "\n"
};

// CutRestContinues, traced with a limit of 4: "abcdefghij" gives "abcd", "efgh" and the rest "ij",
// then the newline ends that piece so "xy" starts a new one. LineOfExactlyMax shows that a break
// right after a full piece adds no empty piece.
std::vector<LongTextCase> LongTextCases()
{
    return {
        {"DefaultCutsAt1023",
         std::string(3000, 'a'),
         -1,
         {std::string(1023, 'a'), std::string(1023, 'a'), std::string(954, 'a')}},
        {"BreakRunsCollapse", "\r\n\nab\r\n\r\ncd\n\n", -1, {"ab", "cd"}},
        {"CutRestContinues", "abcdefghij\nxy", 4, {"abcd", "efgh", "ij", "xy"}},
        {"LineOfExactlyMax", "abcd\nef", 4, {"abcd", "ef"}},
        {"ZeroMeansDefault", std::string(1100, 'z'), 0, {std::string(1023, 'z'), std::string(77, 'z')}},
        {"OnlyBreaks", "\n\r\n", -1, {}},
    };
}

class LogConsoleLongText : public ::testing::TestWithParam<LongTextCase>
{
};
} // namespace

TEST_P(LogConsoleLongText, PrintsPieces)
{
    const LongTextCase& c = GetParam();
    LogCapture capture;
    PrintLongText(c.text.c_str(), c.maxLength);
    std::vector<std::string> got;
    for (const CapturedPrint& p : capture.Prints())
    {
        EXPECT_EQ(p.level, kConsolePlain);
        // Must stop here when empty, since back() on an empty string is undefined.
        ASSERT_FALSE(p.text.empty());
        EXPECT_EQ(p.text.back(), '\n');
        got.push_back(p.text.substr(0, p.text.size() - 1));
    }
    EXPECT_EQ(got, c.pieces);
}

INSTANTIATE_TEST_SUITE_P(LogConsole, LogConsoleLongText, ::testing::ValuesIn(LongTextCases()),
                         [](const ::testing::TestParamInfo<LongTextCase>& info) { return info.param.name; });

TEST(LogConsole, ConsoleLogPathIsEmpty)
{
    EXPECT_EQ(GetConsoleLogPath(), "");
}

namespace
{
struct QuietCase
{
    const char* name;
    int mode; // a record's mode word; 0: a plain debug line
    bool shownWhenQuiet;
};

// Informational records and debug lines are kept off standard output unless the console is verbose;
// warnings, errors, asserts and exceptions (which print at the log level) always show.
const QuietCase kQuietCases[] = {
    {"DebugLine", 0, false},
    {"LogRecord", 0x4, false},
    {"ScriptLogRecord", 0x4400, false},
    {"Warning", 0x200, true},
    {"Error", 0x1, true},
    {"Assert", 0x2, true},
    {"ManagedException", 0x20104, true},
    {"ErrorAtLogPrinter", 0x804, true},
};

class LogConsoleQuiet : public ::testing::TestWithParam<QuietCase>
{
  protected:
    // Done in TearDown because it also runs when a failed ASSERT has left the test body early.
    void TearDown() override
    {
        SetConsoleVerbose(false);
        SetConsolePrintHook(nullptr);
    }
};
} // namespace

TEST_P(LogConsoleQuiet, StandardOutputShowsDebugLinesOnlyWhenVerbose)
{
    const QuietCase& c = GetParam();
    for (bool verbose : {false, true})
    {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        SetConsoleVerbose(verbose);
        // With answer 1 the hook asks for standard output too, so a line missing there is due to
        // the quiet setting alone.
        g_HookAnswer = 1;
        g_HookPrints.clear();
        SetConsolePrintHook(&AnsweringHook);
        testing::internal::CaptureStdout();
        if (c.mode == 0)
            ConsolePrintfDebug("said %d\n", 3);
        else
            ReportLogMessage("said 3", 0, "f.cpp", 8, c.mode);
        const std::string out = testing::internal::GetCapturedStdout();
        SetConsolePrintHook(nullptr);

        // The hook (the system log, a test's capture) receives every line either way.
        ASSERT_EQ(g_HookPrints.size(), 1u);
        // Only part of the text is compared, because a reported record also carries a file and
        // line suffix.
        EXPECT_NE(g_HookPrints[0].second.find("said 3"), std::string::npos);
        // Groups as (verbose || shownWhenQuiet) ? text : "". When shown, standard output must
        // match the hook's copy exactly.
        EXPECT_EQ(out, verbose || c.shownWhenQuiet ? g_HookPrints[0].second : "");
    }
}

INSTANTIATE_TEST_SUITE_P(LogConsole, LogConsoleQuiet, ::testing::ValuesIn(kQuietCases),
                         [](const ::testing::TestParamInfo<QuietCase>& info) { return info.param.name; });
