#include "Runtime/PlatformIOS/Device/SmallPlatformFunctions.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Streams/UrlForLog.h"
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"

#include <nettle/md5.h>
#include <sys/utsname.h>

void OpenURL(const char* url)
{
    // Without its credentials, query and fragment: they may carry tokens.
    ConsolePrintf("OpenURL: %s\n", UrlForLog(url ? url : "").c_str());
}

bool ComputeMD5(const void* data, size_t length, uint8_t digest[16])
{
    struct md5_ctx context;
    md5_init(&context);
    md5_update(&context, length, static_cast<const uint8_t*>(data));
    md5_digest(&context, MD5_DIGEST_SIZE, digest);
    return true;
}

std::string GetOperatingSystemDescription()
{
    const char* name = GetSystemName();
    const char* version = GetSystemVersion();
    return std::string(name ? name : "(null)") + " " + (version ? version : "(null)");
}

std::string GetProcessorTypeName()
{
    struct utsname names;
    if (uname(&names) != 0 || !names.machine[0])
        return "UNKNOWN";
    return names.machine;
}
