#pragma once
// The engine-wide reporting function. Every diagnostic goes through ReportLogMessage; reports never
// stop the program. Engine code passes an empty file name and its own line number.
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
};

void ReportLogMessage(const char* message, int errorNum, const char* file, int line, int mode, int instanceID = 0,
                      int identifier = 0);

inline void ReportLogMessage(const std::string& message, int errorNum, const char* file, int line, int mode,
                             int instanceID = 0, int identifier = 0)
{
    ReportLogMessage(message.c_str(), errorNum, file, line, mode, instanceID, identifier);
}

#define NORVO_ERROR(msg) ReportLogMessage((msg), 0, "", __LINE__, kLogModeError)
#define NORVO_ERROR_OBJECT(msg, instanceID) ReportLogMessage((msg), 0, "", __LINE__, kLogModeError, (instanceID))
#define NORVO_WARNING(msg) ReportLogMessage((msg), 0, "", __LINE__, kLogModeWarning)
#define NORVO_WARNING_OBJECT(msg, instanceID) ReportLogMessage((msg), 0, "", __LINE__, kLogModeWarning, (instanceID))
#define NORVO_LOG(msg) ReportLogMessage((msg), 0, "", __LINE__, kLogModeLog)
