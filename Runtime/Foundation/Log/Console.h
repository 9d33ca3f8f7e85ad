#pragma once
// Console printer. Levels: 0 error, 1 assert, 2 warning, 3 log, 5 plain output.
// Prints go to standard output unless a hook takes them; the stream is flushed after each print.
#include <cstdarg>
#include <string>

enum ConsoleLevel : int
{
    kConsoleError = 0,
    kConsoleAssert = 1,
    kConsoleWarning = 2,
    kConsoleLog = 3,
    kConsolePlain = 5,
};

// A hook answers 1 to let the text also go to standard output; any other answer stops it there.
// The platform shell installs it at start-up.
typedef int (*ConsolePrintHook)(int level, const char* format, va_list args);
void SetConsolePrintHook(ConsolePrintHook hook);

void ConsolePrintV(int level, const char* format, va_list args);
void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsolePrintfError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsolePrintfAssert(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsolePrintfWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsolePrintfLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Debug lines: start-up diagnostics, designed fallbacks and harmless notices, which a user cannot act
// on. The hook receives them like any print; standard output shows them only while the console is
// verbose (off by default; the player turns it on with --verbose).
void SetConsoleVerbose(bool verbose);
bool IsConsoleVerbose();
void ConsolePrintDebugV(int level, const char* format, va_list args);
void ConsolePrintfDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints a long text (e.g. a shader source) line by line, cutting lines longer than maxLineLength;
// -1 (or any value below 1) means 1,023. Runs of line breaks count as one.
void PrintLongText(const char* text, int maxLineLength = -1);
inline void ConsolePrintLongText(const char* text, int maxLineLength = -1)
{
    PrintLongText(text, maxLineLength);
}

// There is no console log file on this platform: always empty.
std::string GetConsoleLogPath();
