#pragma once
// Console printer. Levels: 0 error, 1 assert, 2 warning, 3 log, 5 plain output.
#include <cstdarg>

enum ConsoleLevel : int
{
    kConsoleError = 0,
    kConsoleAssert = 1,
    kConsoleWarning = 2,
    kConsoleLog = 3,
    kConsolePlain = 5,
};

// A hook answers 1 to let the text also go to standard output; any other answer stops it there.
typedef int (*ConsolePrintHook)(int level, const char* format, va_list args);
void SetConsolePrintHook(ConsolePrintHook hook);

void ConsolePrintV(int level, const char* format, va_list args);
void ConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
