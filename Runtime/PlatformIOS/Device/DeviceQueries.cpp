/*
 * Answers small device questions by passing them to the system information, the device information
 * and the shell's hooks. The version range check reads the system version and compares it
 * numerically against both ends. The iPhone answer is the state kept here, until
 * ResetDeviceQueries forgets it.
 */
#include "Runtime/PlatformIOS/Device/DeviceQueries.h"

#include "Platform/DeviceKit/SystemSound.h"
#include "Runtime/Foundation/Threads/SystemInfo.h"
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"
#include "Runtime/PlatformIOS/PlatformShellHooks.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace
{
int s_IsIPhone = -1; // -1 not worked out yet

// The next numeric part of a version text; non-digits end a part.
long NextVersionPart(const char*& text)
{
    while (*text && !std::isdigit(static_cast<unsigned char>(*text)))
        ++text;
    // At the end of the text strtol finds no digits, returns 0 and leaves the pointer in place,
    // which is how a missing part counts as 0.
    char* end = nullptr;
    const long part = std::strtol(text, &end, 10);
    text = end;
    return part;
}
} // namespace

int32_t QueryCPUCount()
{
    return GetProcessorCount();
}

int CompareVersionTexts(const char* a, const char* b)
{
    a = a ? a : "";
    b = b ? b : "";
    // Runs until both texts are used up: "8" against "8.0" compares 8 with 8, then 0 with 0, and
    // ends equal. A non-empty text moves on by at least one character per pass, so the loop ends.
    while (*a || *b)
    {
        const long partA = NextVersionPart(a);
        const long partB = NextVersionPart(b);
        if (partA != partB)
            return partA < partB ? -1 : 1;
    }
    return 0;
}

bool IsOSVersionInRange(const char* minimum, const char* maximum)
{
    const char* version = GetSystemVersion();
    // An unknown version lies in no range.
    if (!version)
        return false;
    // Half open: with "8.0" and "10.0", version 8.0 is inside and 10.0 is outside.
    return CompareVersionTexts(version, minimum) >= 0 && CompareVersionTexts(version, maximum) < 0;
}

bool IsIPhoneDevice()
{
    if (s_IsIPhone < 0)
    {
        const char* model = GetDeviceModel();
        s_IsIPhone = model && std::strncmp(model, "iPhone", 6) == 0 ? 1 : 0;
    }
    return s_IsIPhone == 1;
}

int32_t GetIOSDeviceGeneration()
{
    return QueryDeviceGeneration();
}

bool GetScreenCanDarken()
{
    const PlatformShellHooks& hooks = GetPlatformShellHooks();
    // Without the hook the screen counts as able to darken, even after SetScreenCanDarken(false),
    // which is then ignored.
    return hooks.getScreenCanDarken ? hooks.getScreenCanDarken() : true;
}

void SetScreenCanDarken(bool canDarken)
{
    const PlatformShellHooks& hooks = GetPlatformShellHooks();
    if (hooks.setScreenCanDarken)
        hooks.setScreenCanDarken(canDarken);
}

void Vibrate()
{
    PlaySystemSound(kSystemSoundVibrate);
}

void ResetDeviceQueries()
{
    s_IsIPhone = -1;
}
