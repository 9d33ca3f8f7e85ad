#include "Runtime/Foundation/Log/LogAssert.h"

#include "Runtime/Foundation/Log/Console.h"

// Placeholder emitter: prints the record with its suffix. Replaced by the full emitter.
void ReportLogMessage(const char* message, int errorNum, const char* file, int line, int mode, int, int)
{
    int level = (mode & (0x4 | 0x400)) ? kConsoleLog : (mode & 0x280) ? kConsoleWarning : (mode & 0x2) ? kConsoleAssert : kConsoleError;
    const char* fmt = errorNum ? "%s \n\n(Error: %li Filename: %s Line: %li)\n\n" : "%s \n\n(Filename: %s Line: %li)\n\n";
    va_list none;
    (void)none;
    if (errorNum)
        ConsolePrintf(fmt, message, (long)errorNum, file ? file : "", (long)line);
    else
        ConsolePrintf(fmt, message, file ? file : "", (long)line);
    (void)level;
}
