/*
 * Keeps the two hook tables as process-wide copies, empty until a module installs its own, and
 * uses the screen table to ask for the present resolution once more.
 */
#include "Runtime/Player/Settings/QualitySettingsHooks.h"

namespace
{
QualitySettingsHooks s_QualityHooks;
ScreenResolutionHooks s_ScreenHooks;
} // namespace

void SetQualitySettingsHooks(const QualitySettingsHooks& hooks)
{
    s_QualityHooks = hooks;
}

const QualitySettingsHooks& GetQualitySettingsHooks()
{
    return s_QualityHooks;
}

void SetScreenResolutionHooks(const ScreenResolutionHooks& hooks)
{
    s_ScreenHooks = hooks;
}

const ScreenResolutionHooks& GetScreenResolutionHooks()
{
    return s_ScreenHooks;
}

void ResetScreenResolution()
{
    if (!s_ScreenHooks.getResolutionState || !s_ScreenHooks.requestResolution)
        return;
    ScreenResolutionState state;
    if (!s_ScreenHooks.getResolutionState(state))
        return;
    // Each field falls back on its own: with a pending width of 1280, no pending height and a
    // current height of 600, the request is 1280 by 600.
    int width = state.requestedWidth != -1 ? state.requestedWidth : state.width;
    int height = state.requestedHeight != -1 ? state.requestedHeight : state.height;
    bool fullScreen = state.requestedFullScreen != -1 ? state.requestedFullScreen == 1 : state.fullScreen;
    int refreshRate = state.requestedRefreshRate != -1 ? state.requestedRefreshRate : state.refreshRate;
    s_ScreenHooks.requestResolution(width, height, fullScreen, refreshRate);
}
