/*
 * Builds one batch of motionless touches, hands it over and steps input once.
 */
#include "bench/Support/BenchFingers.h"

#include "Platform/UIKit/TouchBatch.h"
#include "Runtime/Player/Input/TouchInput.h"

void DeliverBenchFingers(int phase, int generation)
{
    // Only the addresses matter, as finger identities, so they must outlive the call. The low bit
    // picks the row: generations 0 and 2 share fingers, 0 and 1 do not.
    static int fingers[2][kBenchFingers];
    PlatformTouch touches[kBenchFingers];
    const void* all[kBenchFingers];
    for (int i = 0; i < kBenchFingers; ++i)
    {
        PlatformTouch& touch = touches[i];
        touch.touch = &fingers[generation & 1][i];
        touch.phase = phase;
        touch.tapCount = 1;
        touch.viewBounds = Vector2f(320.0f, 480.0f);
        touch.location = touch.previousLocation = Vector2f(40.0f + 60.0f * i, 80.0f + 70.0f * i);
        touch.mainLocation = touch.mainPreviousLocation = touch.location;
        all[i] = touch.touch;
    }
    TouchScreenGeometry geometry;
    geometry.mainViewBounds = Vector2f(320.0f, 480.0f);
    geometry.screenWidth = 320;
    geometry.screenHeight = 480;
    // For kTouchEnded the list of all fingers is passed as empty, while the ended touches
    // themselves are still delivered.
    ProcessTouchEvents(touches, kBenchFingers, all, phase == kTouchEnded ? 0 : kBenchFingers, geometry);
    InputFrameStep();
}
