/*
 * Extrapolates from the average rate since the start; the three-argument form supplies the current
 * time.
 */
#include "Runtime/MeshRendering/Renderers/Modules/DownloadTimeEstimate.h"

#include <algorithm>

#include "Runtime/Player/Time/TimeManager.h"

namespace
{
const double kMinimumElapsed = 0.1;
} // namespace

double EstimateDownloadTimeRemaining(uint64_t receivedBytes, uint64_t expectedBytes, double startTime, double now)
{
    const double elapsed = std::max(now - startTime, kMinimumElapsed);
    const double remaining = expectedBytes > receivedBytes ? double(expectedBytes - receivedBytes) : 0.0;
    // Tested before receivedBytes, so 0 of 0 expected bytes gives 0 and not kDownloadTimeUnknown.
    if (remaining == 0.0)
        return 0.0;
    if (receivedBytes == 0)
        return kDownloadTimeUnknown;
    // 25 of 100 bytes after 5 s is 5 bytes/s, so 75 / 5 = 15 s.
    return remaining / (double(receivedBytes) / elapsed);
}

double EstimateDownloadTimeRemaining(uint64_t receivedBytes, uint64_t expectedBytes, double startTime)
{
    return EstimateDownloadTimeRemaining(receivedBytes, expectedBytes, startTime, GetTimeSinceStartup());
}
