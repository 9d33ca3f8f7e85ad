#pragma once
// The handheld screen's one process-wide record, shared by the screen manager and the shell's entry
// points. Orientation codes: 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape
// right, 5 automatic rotation. A requested size of 0 or less means "none" in that dimension. The
// record outlives the screen manager. Main thread only; no lock.
#include <cstdint>

struct ScreenStateIPhone
{
    int32_t systemWidth = 0;
    int32_t systemHeight = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t requestedWidth = -1;
    int32_t requestedHeight = -1;
    int32_t orientation = 0;
    int32_t requestedOrientation = 0;
};

ScreenStateIPhone& GetScreenStateIPhone();
void ResetScreenStateIPhone();

bool IsPortraitLikeOrientation(int orientation);
bool IsLandscapeLikeOrientation(int orientation);

// The main view's size in pixels and orientation, as the shell lays it out; the orientation is
// corrected to the shape of the size, and a requested size is turned to match it.
void SetSystemScreenSizeAndOrientation(int width, int height, int orientation);
// The rendering surface's size after it was made or rebuilt.
void SetScreenRenderingSize(int width, int height);
// Turns a requested size (both dimensions at least 1) to the shape of `orientation`; automatic
// rotation turns nothing.
void TurnRequestedSizeToOrientation(int orientation);
// The requested size in each dimension that has one, else the main view's reported size.
void GetRenderingResolution(int* width, int* height);
