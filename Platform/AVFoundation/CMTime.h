#pragma once
// A media time: value / timescale seconds. Invalid (flags 0) times come from failed queries.
#include <cstdint>

enum : uint32_t
{
    kCMTimeFlagsValid = 1,
};

struct CMTime
{
    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
    int64_t epoch = 0;
};

CMTime CMTimeMake(int64_t value, int32_t timescale);
// Zero seconds, valid.
CMTime CMTimeZero();
// The seconds rounded to the nearest multiple of 1 / timescale.
CMTime CMTimeMakeWithSeconds(double seconds, int32_t timescale);
double CMTimeGetSeconds(const CMTime& time);
// -1, 0 or 1 by the seconds the times stand for; an invalid time sorts before every valid one.
int CMTimeCompare(const CMTime& a, const CMTime& b);
