/*
 * Wraps a few system facilities for the engine, logging URLs, computing digests and building
 * descriptive texts that are never empty, even when the platform gives no answer.
 */
#include "Runtime/PlatformIOS/Device/SmallPlatformFunctions.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Streams/Md5.h"
#include "Runtime/Foundation/Streams/UrlForLog.h"
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"

#include <sys/utsname.h>

void OpenURL(const char* url)
{
    // Without its credentials, query and fragment: they may carry tokens.
    ConsolePrintf("OpenURL: %s\n", UrlForLog(url ? url : "").c_str());
}

bool ComputeMD5(const void* data, size_t length, uint8_t digest[16])
{
    ComputeMd5(data, length, digest);
    return true;
}

std::string GetOperatingSystemDescription()
{
    const char* name = GetSystemName();
    const char* version = GetSystemVersion();
    // A missing name or version is spelled "(null)", since building a std::string from a null
    // pointer is undefined.
    return std::string(name ? name : "(null)") + " " + (version ? version : "(null)");
}

std::string GetProcessorTypeName()
{
    struct utsname names;
    // A failed uname leaves the structure unset, so its result is tested before the machine field
    // is read.
    if (uname(&names) != 0 || !names.machine[0])
        return "UNKNOWN";
    return names.machine;
}
