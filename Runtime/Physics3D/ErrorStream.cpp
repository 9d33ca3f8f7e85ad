/*
 * Forwards the kit's reports to the engine log, with a null message or file passed on as an empty
 * string.
 */
#include "Runtime/Physics3D/ErrorStream.h"

#include "Runtime/Foundation/Log/LogAssert.h"

void ErrorStream::ReportError(int code, const char* message, const char* file, int line)
{
    if (code == PhysicsKit::kErrorDebugInfo)
        return;
    ReportLogMessage(message ? message : "", 0, file ? file : "", line, kLogModeError);
}

int ErrorStream::ReportAssertViolation(const char* message, const char* file, int line)
{
    ReportLogMessage(message ? message : "", 0, file ? file : "", line, kLogModeAssert);
    return 0;
}

void ErrorStream::Print(const char* message)
{
    ReportLogMessage(message ? message : "", 0, "", 0, kLogModeLog);
}

ErrorStream& GetErrorStream()
{
    // Built on the first call; the language guarantees a single initialization even when several
    // threads arrive together.
    static ErrorStream stream;
    return stream;
}
