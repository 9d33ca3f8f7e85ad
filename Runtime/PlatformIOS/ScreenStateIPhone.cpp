#include "Runtime/PlatformIOS/ScreenStateIPhone.h"

#include <utility>

namespace
{
ScreenStateIPhone s_State;

// Turns the requested size to the shape of `orientation`; automatic rotation turns nothing.
void TurnRequestToOrientation(ScreenStateIPhone& state, int orientation)
{
    if (state.requestedWidth < 1 || state.requestedHeight < 1)
        return;
    const bool turn = (IsPortraitLikeOrientation(orientation) && state.requestedHeight < state.requestedWidth) ||
                      (IsLandscapeLikeOrientation(orientation) && state.requestedWidth < state.requestedHeight);
    if (turn)
        std::swap(state.requestedWidth, state.requestedHeight);
}
} // namespace

ScreenStateIPhone& GetScreenStateIPhone()
{
    return s_State;
}

void ResetScreenStateIPhone()
{
    s_State = ScreenStateIPhone();
}

bool IsPortraitLikeOrientation(int orientation)
{
    return orientation == 1 || orientation == 2;
}

bool IsLandscapeLikeOrientation(int orientation)
{
    return orientation == 3 || orientation == 4;
}

void SetSystemScreenSizeAndOrientation(int width, int height, int orientation)
{
    s_State.systemWidth = width;
    s_State.systemHeight = height;
    int corrected = orientation;
    if (IsPortraitLikeOrientation(orientation) && height < width)
        corrected = orientation == 1 ? 3 : 4;
    else if (IsLandscapeLikeOrientation(orientation) && width < height)
        corrected = orientation == 3 ? 2 : 1;
    s_State.orientation = corrected;
    TurnRequestToOrientation(s_State, corrected);
    s_State.width = s_State.requestedWidth > 0 ? s_State.requestedWidth : width;
    s_State.height = s_State.requestedHeight > 0 ? s_State.requestedHeight : height;
}

void SetScreenRenderingSize(int width, int height)
{
    s_State.width = width;
    s_State.height = height;
}

void GetRenderingResolution(int* width, int* height)
{
    if (width)
        *width = s_State.requestedWidth > 0 ? s_State.requestedWidth : s_State.systemWidth;
    if (height)
        *height = s_State.requestedHeight > 0 ? s_State.requestedHeight : s_State.systemHeight;
}

void TurnRequestedSizeToOrientation(int orientation)
{
    TurnRequestToOrientation(s_State, orientation);
}
