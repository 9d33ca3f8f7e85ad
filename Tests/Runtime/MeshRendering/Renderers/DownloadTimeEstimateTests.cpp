#include <gtest/gtest.h>

#include "Runtime/MeshRendering/Renderers/Modules/DownloadTimeEstimate.h"

TEST(DownloadTimeEstimate, RemainingBytesAtTheRateSoFar)
{
    struct Case
    {
        uint64_t received, expected;
        double start, now, seconds;
    };
    const Case cases[] = {
        {100, 300, 1.0, 3.0, 4.0},                // 50 bytes a second, 200 to go
        {100, 50, 1.0, 3.0, 0.0},                 // more than expected arrived
        {100, 200, 5.0, 5.0, 0.1},                // under 0.1 s counts as 0.1
        {0, 200, 1.0, 3.0, kDownloadTimeUnknown}, // nothing yet: no rate, not infinity
        {0, 0, 1.0, 3.0, 0.0},                    // nothing expected, nothing to wait for
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(EstimateDownloadTimeRemaining(c.received, c.expected, c.start, c.now), c.seconds)
            << c.received << " of " << c.expected;
}
