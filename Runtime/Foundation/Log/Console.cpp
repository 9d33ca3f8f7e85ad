#include "Runtime/Foundation/Log/Console.h"

#include <cstdio>

static ConsolePrintHook s_Hook = nullptr;

void SetConsolePrintHook(ConsolePrintHook hook) { s_Hook = hook; }

void ConsolePrintV(int level, const char* format, va_list args)
{
    if (s_Hook)
    {
        va_list copy;
        va_copy(copy, args);
        int answer = s_Hook(level, format, copy);
        va_end(copy);
        if (answer != 1)
            return;
    }
    vfprintf(stdout, format, args);
    fflush(stdout);
}

void ConsolePrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrintV(kConsolePlain, format, args);
    va_end(args);
}
