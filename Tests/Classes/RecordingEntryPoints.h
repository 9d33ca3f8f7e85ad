#pragma once
// Entry points that record what the application controller asked of the engine, for the controller's
// tests. A frame "presents" the way the player loop does, so the controller's present path runs.
#include <string>
#include <vector>

#include "Classes/PlayerEntryPointTable.h"

class ShellClock;

struct RecordedEngine
{
    std::vector<std::string> calls;
    bool paused = false;
    bool runsInBackground = false; // a pause request leaves the engine running, as Application.runInBackground does
    int requestedOrientation = 5;
    int targetFrameRate = 30;
    int refusedApiAbove = 0; // levels above it are not allowed; 0 allows every level
    // When set, each frame that runs records the clock's time here.
    ShellClock* clock = nullptr;
    std::vector<double> frameStarts;

    static RecordedEngine& Get();
    static PlayerEntryPointTable Table();
    // The calls since the last Take.
    std::vector<std::string> Take();
};
