#pragma once
// The engine-wide reporting function. Every diagnostic goes through ReportLogMessage; reports never
// stop the program. Engine code passes an empty file name and its own line number.
// Any thread may report; the hooks below are set at start-up or shutdown.
#include <string>

// Mode word bits read by the emitter; other bits travel with the record unchanged.
enum LogModeBits : int
{
    kLogModeError = 0x1,
    kLogModeAssert = 0x2,
    kLogModeLog = 0x4,
    kLogModeWarning = 0x200,
    kLogModeOutOfMemory = 0x8011,
    kLogModeManagedException = 0x20104,

    kLogModeExceptionBit = 0x20000,
    kLogModeErrorClassMask = 0x1 | 0x10 | 0x40 | 0x100 | 0x800 | 0x2000 | 0x100000,
    kLogModeWarningClassMask = 0x80 | 0x200 | 0x1000,
    kLogModeLogPrinterMask = 0x4 | 0x400,
    kLogModeWarningPrinterMask = 0x280,
};

// The managed NorvoEngine.LogType.
enum LogType : int
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

void ReportLogMessage(const char* message, int errorNum, const char* file, int line, int mode, int instanceID = 0,
                      int identifier = 0);

inline void ReportLogMessage(const std::string& message, int errorNum, const char* file, int line, int mode,
                             int instanceID = 0, int identifier = 0)
{
    ReportLogMessage(message.c_str(), errorNum, file, line, mode, instanceID, identifier);
}

// Classifies, informs the managed callback and the listeners, and prints the record with its
// file-and-line suffix. A null stackTrace means "no trace given" (the suffix then follows the
// message directly when it has no newline). A report raised on a thread that is already emitting
// is dropped.
void EmitLogMessage(const char* message, const char* strippedStackTrace, const char* stackTrace, int errorNum,
                    const char* file, int line, int mode, int instanceID, int identifier);

// The managed log callback: (message, first trace text, log type). Called on the main thread only,
// unless installed with anyThread.
typedef void (*LogCallback)(const char* message, const char* strippedStackTrace, LogType type);
void SetLogCallback(LogCallback callback, bool anyThread);

// Rewrite hook run by ReportLogMessage before emitting: it may fill the two trace texts and change
// file and line; a change to the message copy has no effect. Null removes it.
typedef void (*LogEntryHook)(std::string& message, std::string& strippedStackTrace, std::string& stackTrace,
                             int errorNum, std::string& file, int& line, int mode, int instanceID);
void SetLogEntryHook(LogEntryHook hook);

// Calls the domain hook kept with the log state; nothing installs one, so this does nothing.
void InvokeDomainHook(int value);

#define NORVO_ERROR(msg) ReportLogMessage((msg), 0, "", __LINE__, kLogModeError)
#define NORVO_ERROR_OBJECT(msg, instanceID) ReportLogMessage((msg), 0, "", __LINE__, kLogModeError, (instanceID))
#define NORVO_WARNING(msg) ReportLogMessage((msg), 0, "", __LINE__, kLogModeWarning)
#define NORVO_WARNING_OBJECT(msg, instanceID) ReportLogMessage((msg), 0, "", __LINE__, kLogModeWarning, (instanceID))
#define NORVO_LOG(msg) ReportLogMessage((msg), 0, "", __LINE__, kLogModeLog)
