/*
 * Sends printf-style messages first to an optional hook, then to standard output. The print
 * functions all end in Print, where a hook answer other than 1 stops the message. Debug messages
 * reach the stream only in verbose mode, though the hook sees them either way. The hook and the
 * verbose flag are atomics, so they can be changed while other threads print.
 */
#include "Runtime/Foundation/Log/Console.h"

#include <atomic>
#include <cstdio>
#include <cstring>

static std::atomic<ConsolePrintHook> s_Hook{nullptr};
static std::atomic<bool> s_Verbose{false};

// The release store pairs with the acquire load in Print: whatever the caller set up before
// installing the hook is visible when it runs. Null removes the hook.
void SetConsolePrintHook(ConsolePrintHook hook)
{
    s_Hook.store(hook, std::memory_order_release);
}

static FILE* GetConsoleStream()
{
    static FILE* const stream = stdout;
    return stream;
}

void SetConsoleVerbose(bool verbose)
{
    s_Verbose.store(verbose, std::memory_order_relaxed);
}

bool IsConsoleVerbose()
{
    return s_Verbose.load(std::memory_order_relaxed);
}

static void Print(int level, const char* format, va_list args, bool toStream)
{
    if (ConsolePrintHook hook = s_Hook.load(std::memory_order_acquire))
    {
        // The hook gets a copy, because reading a va_list uses it up and vfprintf below still
        // needs the original.
        va_list copy;
        va_copy(copy, args);
        int answer = hook(level, format, copy);
        va_end(copy);
        if (answer != 1)
            return;
    }
    if (!toStream)
        return;
    FILE* stream = GetConsoleStream();
    vfprintf(stream, format, args);
    fflush(stream);
}

void ConsolePrintV(int level, const char* format, va_list args)
{
    Print(level, format, args, true);
}

void ConsolePrintDebugV(int level, const char* format, va_list args)
{
    Print(level, format, args, IsConsoleVerbose());
}

// A macro, because va_start must run inside the variadic function itself, whose last named
// parameter has to be called format.
#define NORVO_CONSOLE_PRINT_AT(level)                                                                                  \
    va_list args;                                                                                                      \
    va_start(args, format);                                                                                            \
    ConsolePrintV((level), format, args);                                                                              \
    va_end(args)

void ConsolePrintf(const char* format, ...)
{
    NORVO_CONSOLE_PRINT_AT(kConsolePlain);
}
void ConsolePrintfError(const char* format, ...)
{
    NORVO_CONSOLE_PRINT_AT(kConsoleError);
}
void ConsolePrintfAssert(const char* format, ...)
{
    NORVO_CONSOLE_PRINT_AT(kConsoleAssert);
}
void ConsolePrintfWarning(const char* format, ...)
{
    NORVO_CONSOLE_PRINT_AT(kConsoleWarning);
}
void ConsolePrintfLog(const char* format, ...)
{
    NORVO_CONSOLE_PRINT_AT(kConsoleLog);
}
void ConsolePrintfDebug(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ConsolePrintDebugV(kConsolePlain, format, args);
    va_end(args);
}

#undef NORVO_CONSOLE_PRINT_AT

static bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

void PrintLongText(const char* text, int maxLineLength)
{
    if (!text)
        return;
    // A maximum of 0 would never advance; every non-positive value takes the default.
    const size_t maxLength = maxLineLength > 0 ? (size_t)maxLineLength : 1023;
    std::string piece;
    const char* p = text;
    while (IsLineBreak(*p))
        ++p;
    while (*p)
    {
        size_t lineLength = strcspn(p, "\r\n");
        // With a maximum of 4, "abcdef\ngh" prints as "abcd", "ef" and "gh".
        size_t take = lineLength < maxLength ? lineLength : maxLength;
        piece.assign(p, take);
        ConsolePrintf("%s\n", piece.c_str());
        p += take;
        // Breaks are skipped only once the whole line is printed. A run of them counts as one, so
        // blank lines vanish.
        if (take == lineLength)
            while (IsLineBreak(*p))
                ++p;
    }
}

std::string GetConsoleLogPath()
{
    return std::string();
}
