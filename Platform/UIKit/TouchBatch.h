#pragma once
// Touches as the window delivers them: one batch per began, moved, ended or cancelled call, with the
// touches of the call and the identities of every touch the event holds. Positions are in pixels of
// the window, origin top left; the shell moves them to the main view's points (Classes/UI/WindowPoints.h).
#include <vector>

struct UITouchRecord
{
    const void* touch = nullptr; // identity only, stable while the finger is down
    int phase = 0;               // 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled
    float x = 0.0f, y = 0.0f;
    float previousX = 0.0f, previousY = 0.0f;
    int tapCount = 1;
    double timestamp = 0.0; // seconds
};

struct UITouchBatch
{
    std::vector<UITouchRecord> touches;
    std::vector<const void*> allTouches;
};
