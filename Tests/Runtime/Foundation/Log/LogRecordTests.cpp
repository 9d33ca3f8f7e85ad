/*
 * Follows a log record from ReportLogMessage or EmitLogMessage to its outputs: the printed text,
 * the log callback and the registered listeners, with an entry hook able to change it on the way.
 * Tables cover the form of the suffix and how a mode word maps to a log type and a console level.
 * Tests that set the callback or entry hook build on LogHooksTest, which clears the recorded calls
 * before a test and removes both hooks afterwards. Listeners are kept apart from those hooks and
 * need CleanupLogListeners.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Log/LogListeners.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Tests/Runtime/Foundation/Log/LogTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct SuffixCase
{
    const char* name;
    bool throughReport; // ReportLogMessage (always passes a second trace) or EmitLogMessage
    const char* message;
    const char* stackTrace; // EmitLogMessage only; null = no trace given
    int errorNum;
    const char* file;
    int line;
    const char* expected; // null: nothing printed
};

// A one-line message without a trace keeps the suffix on its own line. A trace, or a newline in
// the message, moves the suffix to a separate line and ends the record with a blank one. Report
// rows take that longer form even for "x": their trace is empty, which leaves a line holding a
// single space. "Error: 5" appears only because the number isn't zero.
const SuffixCase kSuffixCases[] = {
    {"EmitPlain", false, "x", nullptr, 0, "f.cpp", 7, "x (Filename: f.cpp Line: 7)\n"},
    {"EmitError", false, "x", nullptr, 5, "f.cpp", 7, "x (Error: 5 Filename: f.cpp Line: 7)\n"},
    {"EmitTrace", false, "x", "at A()", 0, "f.cpp", 7, "x\nat A() \n(Filename: f.cpp Line: 7)\n\n"},
    {"EmitTraceError", false, "x", "at A()", 5, "f.cpp", 7, "x\nat A() \n(Error: 5 Filename: f.cpp Line: 7)\n\n"},
    {"EmitMultiLineMessage", false, "a\nb", nullptr, 0, "f.cpp", 7, "a\nb \n(Filename: f.cpp Line: 7)\n\n"},
    {"ReportPlain", true, "Failed", nullptr, 0, "", 12, "Failed\n \n(Filename:  Line: 12)\n\n"},
    {"ReportError", true, "x", nullptr, 5, "g.cpp", 3, "x\n \n(Error: 5 Filename: g.cpp Line: 3)\n\n"},
    // A record that says nothing prints nothing; an error number alone still says something.
    {"ReportNullTexts", true, nullptr, nullptr, 0, nullptr, 4, nullptr},
    {"ReportEmptyTexts", true, "", nullptr, 0, "", 173, nullptr},
    {"EmitEmptyTexts", false, "", nullptr, 0, "", 9, nullptr},
    {"ReportOnlyAnErrorNumber", true, "", nullptr, 5, "", 4, "\n \n(Error: 5 Filename:  Line: 4)\n\n"},
    {"ReportEmptyMessageWithAFile", true, "", nullptr, 0, "g.cpp", 4, "\n \n(Filename: g.cpp Line: 4)\n\n"},
};

class LogRecordSuffix : public ::testing::TestWithParam<SuffixCase>
{
};
} // namespace

TEST_P(LogRecordSuffix, EndsWithItsForm)
{
    const SuffixCase& c = GetParam();
    LogCapture capture;
    if (c.throughReport)
        ReportLogMessage(c.message, c.errorNum, c.file, c.line, kLogModeError);
    else
        EmitLogMessage(c.message, "", c.stackTrace, c.errorNum, c.file, c.line, kLogModeError, 0, 0);
    // A null expectation can't be compared as text, so these rows end here after checking that
    // nothing was printed.
    if (!c.expected)
    {
        EXPECT_EQ(capture.Count(), 0u) << capture.All();
        return;
    }
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Prints()[0].text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(LogRecord, LogRecordSuffix, ::testing::ValuesIn(kSuffixCases),
                         [](const ::testing::TestParamInfo<SuffixCase>& info) { return info.param.name; });

namespace
{
// Type and level can disagree: 0x20000 is an exception printed at level 0, while 0x20104 is an
// exception printed at level 3. Likewise 0x1000 is a warning at level 0, but 0x200 is a warning at
// level 2.
struct ModeCase
{
    int mode;
    LogType type;
    int level;
};

// Classification and printer level are chosen independently; these cases show where they differ.
const ModeCase kModeCases[] = {
    {0x1, kLogTypeError, 0},         {0x2, kLogTypeAssert, 1},        {0x4, kLogTypeLog, 3},
    {0x200, kLogTypeWarning, 2},     {0x80, kLogTypeWarning, 2},      {0x1000, kLogTypeWarning, 0},
    {0x20000, kLogTypeException, 0}, {0x20104, kLogTypeException, 3}, {0x804, kLogTypeError, 3},
    {0x8011, kLogTypeError, 0},      {0x40200, kLogTypeWarning, 2},   {0x4400, kLogTypeLog, 3},
    {0x4100, kLogTypeError, 0},      {0x100000, kLogTypeError, 0},    {0x11, kLogTypeError, 0},
    {0x44, kLogTypeError, 3},        {0x0, kLogTypeLog, 0},           {0x4000, kLogTypeLog, 0},
};

// LogHooksTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class LogRecordMode : public LogHooksTest, public ::testing::WithParamInterface<ModeCase>
{
};
} // namespace

TEST_P(LogRecordMode, GivesLogTypeAndConsoleLevel)
{
    const ModeCase& c = GetParam();
    SetLogCallback(&RecordingCallback, false);
    LogCapture capture;
    ReportLogMessage("classified", 0, "", 1, c.mode);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Prints()[0].level, c.level);
    std::vector<CallbackRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, c.type);
    EXPECT_EQ(records[0].message, "classified");
}

INSTANTIATE_TEST_SUITE_P(LogRecord, LogRecordMode, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info)
                         {
                             // Google Test needs unique names, so a mode may appear only once in
                             // the table. For example, 0x20104 becomes Mode0x20104.
                             char name[32];
                             snprintf(name, sizeof(name), "Mode0x%x", (unsigned)info.param.mode);
                             return std::string(name);
                         });

using LogCallbackTest = LogHooksTest;

// RecordingCallback has released its mutex by the time the second report is made. Reporting with
// that non-recursive mutex held could deadlock if the callback were entered again.
static void ReportingCallback(const char* message, const char* stripped, LogType type)
{
    LogHooksTest::RecordingCallback(message, stripped, type);
    ReportLogMessage("raised inside the callback", 0, "", 2, kLogModeError);
}

TEST_F(LogCallbackTest, ReportFromInsideCallbackOnSameThreadIsDropped)
{
    SetLogCallback(&ReportingCallback, false);
    LogCapture capture;
    ReportLogMessage("outer", 0, "", 1, kLogModeError);
    // One record and one print: the nested report reaches neither the callback nor the console.
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_EQ(capture.Count(), 1u);
    EXPECT_FALSE(capture.Contains("raised inside the callback"));

    // The guard is released again once the record is out.
    ReportLogMessage("second", 0, "", 1, kLogModeError);
    EXPECT_EQ(Records().size(), 2u);
    EXPECT_TRUE(capture.Contains("second"));
}

static void* ReportFromWorker(void*)
{
    ReportLogMessage("from the worker", 0, "", 3, kLogModeWarning);
    return nullptr;
}

// Without the flag the worker's record is still printed; only the callback is skipped.
TEST_F(LogCallbackTest, WorkerReportReachesCallbackOnlyWithAnyThreadFlag)
{
    for (bool anyThread : {false, true})
    {
        SCOPED_TRACE(anyThread ? "any thread" : "main thread only");
        // Google Test calls SetUp once per test, so the second pass has to clear the records
        // itself.
        SetUp();
        SetLogCallback(&RecordingCallback, anyThread);
        LogCapture capture;
        Thread worker;
        worker.Run(&ReportFromWorker, nullptr);
        // The worker has to finish before the capture and the records are read.
        worker.WaitForExit(false);
        EXPECT_TRUE(capture.Contains("from the worker"));
        std::vector<CallbackRecord> records = Records();
        ASSERT_EQ(records.size(), anyThread ? 1u : 0u);
        if (anyThread)
        {
            EXPECT_EQ(records[0].type, kLogTypeWarning);
        }
    }
}

// Changes the record in place through its reference parameters; the unnamed ones are left alone.
static void RewriteHook(std::string& message, std::string& stripped, std::string& trace, int, std::string& file,
                        int& line, int, int)
{
    message = "rewritten"; // has no effect
    stripped = "Foo()";
    trace = "at Foo() in Foo.cs";
    file = "Foo.cs";
    line = 99;
}

TEST_F(LogCallbackTest, EntryHookFillsTracesAndMovesFileAndLine)
{
    SetLogCallback(&RecordingCallback, false);
    SetLogEntryHook(&RewriteHook);
    LogCapture capture;
    ReportLogMessage("original", 0, "Engine.cpp", 10, kLogModeError);
    ASSERT_EQ(capture.Count(), 1u);
    // The message is the caller's, while the trace, file and line come from the hook.
    EXPECT_EQ(capture.Prints()[0].text, "original\nat Foo() in Foo.cs \n(Filename: Foo.cs Line: 99)\n\n");
    std::vector<CallbackRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].message, "original");
    // The callback receives the stripped trace, not the full one that is printed.
    EXPECT_EQ(records[0].strippedStackTrace, "Foo()");

    SetLogEntryHook(nullptr);
    capture.Clear();
    ReportLogMessage("plain", 0, "Engine.cpp", 10, kLogModeError);
    // With the hook gone, the caller's own file and line are printed again.
    EXPECT_TRUE(capture.Contains("(Filename: Engine.cpp Line: 10)"));
}

namespace
{
std::vector<std::pair<LogType, std::string>> g_ListenerCalls;

// vsnprintf cuts longer text to 255 characters and still terminates it, which is ample for the
// short records used here.
void RecordingListener(LogType type, const char* format, va_list args)
{
    char text[256];
    vsnprintf(text, sizeof(text), format, args);
    g_ListenerCalls.push_back({type, text});
}

// Adds a fixed marker, so the expected list reveals the order in which the two listeners are
// called.
void SecondListener(LogType type, const char*, va_list)
{
    g_ListenerCalls.push_back({type, "second"});
}
} // namespace

TEST(LogListeners, HearEveryRecordInOrderUntilCleanedUp)
{
    g_ListenerCalls.clear();
    RegisterLogListener(&RecordingListener);
    RegisterLogListener(&SecondListener);
    {
        LogCapture capture;
        ReportLogMessage("with error", 5, "", 1, kLogModeError);
        ReportLogMessage("no error", 0, "", 1, kLogModeWarning);
    }
    // Also keeps both listeners from recording anything in later tests.
    CleanupLogListeners();
    {
        LogCapture capture;
        ReportLogMessage("after cleanup", 0, "", 1, kLogModeError);
    }
    // Listeners get a form of their own: the error number only when it isn't zero, no file or
    // line, then two newlines.
    const std::vector<std::pair<LogType, std::string>> expected = {
        {kLogTypeError, "with error (Error: 5)\n\n"},
        {kLogTypeError, "second"},
        {kLogTypeWarning, "no error\n\n"},
        {kLogTypeWarning, "second"},
    };
    EXPECT_EQ(g_ListenerCalls, expected);
}

// Both texts are longer than the 1023 characters at which PrintLongText cuts by default, yet the
// record arrives as a single print.
TEST(LogRecord, LongMessageAndTraceArriveWhole)
{
    const std::string message(3000, 'm');
    const std::string trace(2000, 't');
    LogCapture capture;
    EmitLogMessage(message.c_str(), "", trace.c_str(), 0, "", 1, kLogModeError, 0, 0);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Prints()[0].text, message + "\n" + trace + " \n(Filename:  Line: 1)\n\n");
}
