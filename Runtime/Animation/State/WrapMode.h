#pragma once
// The wrap modes of clips and animation states, and the wrapping of a play time into a clip's range.
#include <utility>

enum WrapMode : int
{
    kWrapDefault = 0, // not wrapped or clamped
    kWrapOnce = 1,    // clamped; a state fades out and stops at the end
    kWrapLoop = 2,
    kWrapPingPong = 4,
    kWrapClampForever = 8, // clamped, never stops
};

// The time inside (start, stop) that `time` plays at. Default and unknown modes answer the time as it is;
// a range of length 0 answers its start for loop and ping-pong.
float WrapTime(float time, const std::pair<float, float>& range, int wrapMode);
