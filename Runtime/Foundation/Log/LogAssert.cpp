#include "Runtime/Foundation/Log/LogAssert.h"

#include <atomic>
#include <cstring>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogListeners.h"
#include "Runtime/Foundation/Threads/MainThread.h"

// Hooks are set at start-up or shutdown but read by every reporting thread.
static std::atomic<LogCallback> s_LogCallback{nullptr};
static std::atomic<bool> s_LogCallbackAnyThread{false};
static std::atomic<LogEntryHook> s_LogEntryHook{nullptr};
static std::atomic<void (*)(int)> s_DomainHook{nullptr};

// 1 while this thread is emitting: a report raised meanwhile (from a callback or hook) is dropped.
static thread_local bool t_Emitting = false;

void SetLogCallback(LogCallback callback, bool anyThread)
{
    s_LogCallbackAnyThread.store(anyThread, std::memory_order_relaxed);
    s_LogCallback.store(callback, std::memory_order_release);
}

void SetLogEntryHook(LogEntryHook hook)
{
    s_LogEntryHook.store(hook, std::memory_order_release);
}

void InvokeDomainHook(int value)
{
    if (void (*hook)(int) = s_DomainHook.load(std::memory_order_acquire))
        hook(value);
}

static LogType LogTypeFromMode(int mode)
{
    if (mode & kLogModeExceptionBit)
        return kLogTypeException;
    if (mode & kLogModeErrorClassMask)
        return kLogTypeError;
    if (mode & kLogModeAssert)
        return kLogTypeAssert;
    if (mode & kLogModeWarningClassMask)
        return kLogTypeWarning;
    return kLogTypeLog;
}

static int ConsoleLevelFromMode(int mode)
{
    if (mode & kLogModeLogPrinterMask)
        return kConsoleLog;
    if (mode & kLogModeWarningPrinterMask)
        return kConsoleWarning;
    if (mode & kLogModeAssert)
        return kConsoleAssert;
    return kConsoleError;
}

static void PrintAtLevel(bool debug, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
static void PrintAtLevel(bool debug, int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    if (debug)
        ConsolePrintDebugV(level, format, args);
    else
        ConsolePrintV(level, format, args);
    va_end(args);
}

// Informational records (log type "log") are debug lines: the hook sees them, standard output only
// while the console is verbose. Errors, asserts, warnings and exceptions always print.
static void PrintRecord(bool debug, int level, const char* text, int errorNum, const char* file, int line)
{
    const bool multiLine = strchr(text, '\n') != nullptr;
    if (errorNum != 0 && multiLine)
        PrintAtLevel(debug, level, "%s \n(Error: %li Filename: %s Line: %li)\n\n", text, (long)errorNum, file,
                     (long)line);
    else if (errorNum != 0)
        PrintAtLevel(debug, level, "%s (Error: %li Filename: %s Line: %li)\n", text, (long)errorNum, file, (long)line);
    else if (multiLine)
        PrintAtLevel(debug, level, "%s \n(Filename: %s Line: %li)\n\n", text, file, (long)line);
    else
        PrintAtLevel(debug, level, "%s (Filename: %s Line: %li)\n", text, file, (long)line);
}

void EmitLogMessage(const char* message, const char* strippedStackTrace, const char* stackTrace, int errorNum,
                    const char* file, int line, int mode, int, int)
{
    if (!message)
        message = "";
    if (!file)
        file = "";
    const LogType type = LogTypeFromMode(mode);

    if (t_Emitting)
        return;
    t_Emitting = true;

    if (LogCallback callback = s_LogCallback.load(std::memory_order_acquire))
    {
        if (s_LogCallbackAnyThread.load(std::memory_order_relaxed) || IsMainThread())
            callback(message, strippedStackTrace ? strippedStackTrace : "", type);
    }

    // The console text: the message, then the second trace on a line of its own when one is given.
    // Short texts stay on the stack so that out-of-memory reports need no allocation.
    char smallText[512];
    std::string largeText;
    const char* text = message;
    if (stackTrace)
    {
        const size_t messageLength = strlen(message);
        const size_t traceLength = strlen(stackTrace);
        const size_t total = messageLength + 1 + traceLength;
        char* out = smallText;
        if (total >= sizeof(smallText))
        {
            largeText.resize(total + 1);
            out = &largeText[0];
        }
        memcpy(out, message, messageLength);
        out[messageLength] = '\n';
        memcpy(out + messageLength + 1, stackTrace, traceLength);
        out[total] = '\0';
        text = out;
    }

    if (errorNum != 0)
        NotifyLogListeners(type, "%s (Error: %d)\n\n", message, errorNum);
    else
        NotifyLogListeners(type, "%s\n\n", message);

    // A record with no message, trace, file or error number says nothing: it prints nothing.
    const bool empty = message[0] == '\0' && (!stackTrace || stackTrace[0] == '\0') && file[0] == '\0' && errorNum == 0;
    if (!empty)
        PrintRecord(type == kLogTypeLog, ConsoleLevelFromMode(mode), text, errorNum, file, line);

    t_Emitting = false;
}

void ReportLogMessage(const char* message, int errorNum, const char* file, int line, int mode, int instanceID,
                      int identifier)
{
    if (!message)
        message = "";
    if (!file)
        file = "";
    std::string strippedStackTrace;
    std::string stackTrace;
    std::string fileText;
    if (LogEntryHook hook = s_LogEntryHook.load(std::memory_order_acquire))
    {
        fileText = file;
        std::string messageCopy = message;
        hook(messageCopy, strippedStackTrace, stackTrace, errorNum, fileText, line, mode, instanceID);
        file = fileText.c_str();
    }
    EmitLogMessage(message, strippedStackTrace.c_str(), stackTrace.c_str(), errorNum, file, line, mode, instanceID,
                   identifier);
}
