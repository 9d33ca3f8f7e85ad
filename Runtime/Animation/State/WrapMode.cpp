/*
 * Maps a play time into a clip's range by clamping, repeating or reflecting it, without keeping
 * any state.
 */
#include "Runtime/Animation/State/WrapMode.h"

#include <cmath>

float WrapTime(float time, const std::pair<float, float>& range, int wrapMode)
{
    const float start = range.first;
    const float stop = range.second;
    const bool clamps = wrapMode == kWrapOnce || wrapMode == kWrapClampForever;
    if (time >= stop)
    {
        if (clamps)
            return stop;
    }
    else if (time >= start)
        return time;
    else if (clamps)
        return start;

    const float length = stop - start;
    const float offset = time - start;
    if (wrapMode == kWrapLoop || wrapMode == kWrapPingPong)
    {
        // floorf(offset / 0) would make the time NaN.
        if (!(length > 0.0f))
            return start;
        if (wrapMode == kWrapLoop)
            return start + (offset - length * std::floor(offset / length));
        // x is the signed distance from the stop within a double-length cycle. With a range of 0
        // to 2, a time of 2.5 gives x = 0.5 and the result 1.5.
        const float x = offset - 2.0f * length * std::floor(offset / (2.0f * length)) - length;
        return start + (length - std::fabs(x));
    }
    return time;
}
