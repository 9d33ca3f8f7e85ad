#include "Runtime/GfxDevices/ExtensionNames.h"

#include <cstring>
#include <string>

#include "Runtime/GfxDevices/GfxDeviceServices.h"

bool HasExtensionName(const char* extensions, const char* name)
{
    if (!name || !*name || std::strchr(name, ' ') || !extensions)
        return false;
    const size_t length = std::strlen(name);
    // An occurrence glued to the end of an earlier one ("GL_AGL_A") is not a word of its own.
    const char* searchFrom = extensions;
    for (;;)
    {
        const char* found = std::strstr(searchFrom, name);
        if (!found)
            return false;
        const char after = found[length];
        if ((found == extensions || found[-1] == ' ') && (after == ' ' || after == '\0'))
            return true;
        searchFrom = found + length;
    }
}

namespace
{
// A copy, so the answer does not depend on the context keeping its string alive.
std::string gExtensionString;
bool gExtensionStringFetched = false;
} // namespace

bool QueryExtension(const char* name)
{
    if (!gExtensionStringFetched)
    {
        const GfxDeviceServices& services = GetGfxDeviceServices();
        const char* extensions = services.extensionString ? services.extensionString() : nullptr;
        if (!extensions)
            return false;
        gExtensionString = extensions;
        gExtensionStringFetched = true;
    }
    return HasExtensionName(gExtensionString.c_str(), name);
}

void ResetExtensionCache()
{
    gExtensionString.clear();
    gExtensionStringFetched = false;
}
