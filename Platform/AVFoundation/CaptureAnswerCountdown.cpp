#include "Platform/AVFoundation/CaptureAnswerCountdown.h"

bool CaptureAnswerCountdown::Answer()
{
    int missing = m_Missing.load();
    // A compare-exchange rather than a decrement: a stray extra answer must not push the count below 0
    // and so hide the request's state from a reader.
    while (missing > 0 && !m_Missing.compare_exchange_weak(missing, missing - 1))
    {
    }
    return missing == 1;
}
