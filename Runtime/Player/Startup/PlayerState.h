#pragma once
// The process-wide player record, zero at load. Main thread only.
#include <cstdint>

enum PlayerPauseState : int32_t
{
    kPlayerRunning = 0,
    kPlayerPaused = 2,
};

struct PlayerState
{
    bool inPlayerLoop = false;         // set while PlayerLoop runs
    void* statisticsRequest = nullptr; // the pending hardware-statistics request, released by PlayerCleanup
    int32_t pauseState = kPlayerRunning;
};

PlayerState& GetPlayerState();
