/*
 * Builds, converts and compares media times. Makers go through CMTimeMake, which sets the valid
 * flag for a positive timescale; readers test that flag before trusting the fields.
 */
#include "Platform/AVFoundation/CMTime.h"

#include <cmath>

CMTime CMTimeMake(int64_t value, int32_t timescale)
{
    CMTime time;
    time.value = value;
    time.timescale = timescale;
    time.flags = timescale > 0 ? uint32_t(kCMTimeFlagsValid) : 0u;
    return time;
}

CMTime CMTimeZero()
{
    return CMTimeMake(0, 1);
}

CMTime CMTimeMakeWithSeconds(double seconds, int32_t timescale)
{
    // 1.5 seconds at timescale 600 becomes 900/600.
    return CMTimeMake(static_cast<int64_t>(std::llround(seconds * timescale)), timescale);
}

double CMTimeGetSeconds(const CMTime& time)
{
    if (!(time.flags & kCMTimeFlagsValid) || time.timescale <= 0)
        return 0.0;
    return static_cast<double>(time.value) / time.timescale;
}

int CMTimeCompare(const CMTime& a, const CMTime& b)
{
    const bool aValid = a.flags & kCMTimeFlagsValid, bValid = b.flags & kCMTimeFlagsValid;
    if (!aValid || !bValid)
        return aValid == bValid ? 0 : (aValid ? 1 : -1);
    // Cross-multiplied so that 1/3 and 2/6 compare equal.
    const __int128 left = static_cast<__int128>(a.value) * b.timescale;
    const __int128 right = static_cast<__int128>(b.value) * a.timescale;
    return left < right ? -1 : (left > right ? 1 : 0);
}
