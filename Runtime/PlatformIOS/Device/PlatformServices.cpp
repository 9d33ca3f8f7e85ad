/*
 * Turns the platform's reachability flags and capture policy into the engine's small numbers, and
 * checks text before it is passed on as a platform string. A capture request stores its callback
 * in an atomic slot, and the platform's answer later calls it, possibly on another thread. The
 * remaining functions keep no state.
 */
#include "Runtime/PlatformIOS/Device/PlatformServices.h"

#include "Platform/DeviceKit/CapturePolicy.h"
#include "Platform/DeviceKit/NetworkReachability.h"

#include <atomic>
#include <cstring>

namespace
{
// Set on the main thread before a request; read on the thread that answers it.
std::atomic<void (*)()> s_CaptureAnswered{nullptr};

// The answer itself is dropped; the callback learns only that one came and can ask
// GetCaptureAuthorization for the result.
void OnCaptureAccessAnswered(bool)
{
    if (void (*answered)() = s_CaptureAnswered)
        answered();
}

bool MediaOfKind(int32_t kind, CaptureMedia* media)
{
    // Checked before the cast, so only the two known kinds become a CaptureMedia. The media is
    // written even when the device lacks it and the result is false.
    if (kind != kCaptureMediaVideo && kind != kCaptureMediaAudio)
        return false;
    *media = static_cast<CaptureMedia>(kind);
    return GetCapturePolicy().HasMediaType(*media);
}

// Where the fonts of this machine live, after the device's own folders.
const char* const kSystemFontFolders[] = {
    "/System/Library/Fonts/Cache",
    "/System/Library/Fonts/AppFonts",
    "/System/Library/Fonts/Core",
    "/System/Library/Fonts/Extra",
    "/usr/share/fonts",
    nullptr,
};
} // namespace

int32_t ReachabilityFromFlags(bool flagsRead, uint32_t flags)
{
    if (!flagsRead || !(flags & kReachabilityReachable))
        return 0;
    const bool mobile = (flags & kReachabilityIsMobileNetwork) != 0;
    // A connection that must first be set up counts as unreachable, except on the mobile network:
    // reachable, connection required and mobile together give 1, but without mobile they give 0.
    if ((flags & kReachabilityConnectionRequired) && !mobile)
        return 0;
    return mobile ? 1 : 2;
}

int32_t GetInternetReachability()
{
    uint32_t flags = 0;
    const bool read = GetReachabilityFlags(flags);
    return ReachabilityFromFlags(read, flags);
}

int32_t GetCaptureAuthorization(int32_t kind)
{
    CaptureMedia media;
    if (!MediaOfKind(kind, &media))
        return 2;
    CapturePolicy& policy = GetCapturePolicy();
    // A policy that can't tell the status counts as allowed, but a missing device was already
    // refused above.
    if (!policy.AnswersAuthorizationStatus())
        return 1;
    switch (policy.AuthorizationStatus(media))
    {
    case kCaptureNotDetermined:
        return 0;
    case kCaptureAuthorized:
        return 1;
    default:
        return 2;
    }
}

void RequestCaptureAuthorization(int32_t kind, void (*answered)())
{
    CaptureMedia media;
    CapturePolicy& policy = GetCapturePolicy();
    // On this early return the callback is never called, so a caller must not wait for it without
    // a check of its own.
    if (!policy.AnswersAccessRequests() || !MediaOfKind(kind, &media))
        return;
    // Stored before the request, because the answer may arrive on another thread before
    // RequestAccess returns.
    s_CaptureAnswered = answered;
    policy.RequestAccess(media, &OnCaptureAccessAnswered);
}

const char* const* GetSystemFontFolders()
{
    return kSystemFontFolders;
}

bool IsWellFormedUTF8(const char* text, size_t length)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length)
    {
        const unsigned char lead = bytes[i];
        size_t extra;
        uint32_t codePoint;
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong forms and F5 upwards only values past U+10FFFF, so
        // they are refused here along with stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1, codePoint = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2, codePoint = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3, codePoint = lead & 0x07;
        else
            return false;
        // The last continuation byte must lie inside the text: a three-byte form at index 1 of a
        // text of length 3 would need index 3 and is refused before it is read.
        if (i + extra >= length)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // Examples refused here: E0 80 80 gives 0, below 0x800; ED A0 80 gives the surrogate
        // 0xD800; F4 90 80 80 gives 0x110000.
        if (codePoint < smallest[extra] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
            return false;
        i += extra + 1;
    }
    return true;
}

std::string EngineStringToPlatformString(const char* text)
{
    if (!text || !IsWellFormedUTF8(text, std::strlen(text)))
        return std::string();
    return text;
}
