// The native side of NorvoEngine.Screen: size, resolutions, full screen, orientation and the
// orientations the device may turn to, cursor and sleep behaviour. Resolution and full-screen changes
// are requests the screen manager carries out at its next update.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"

namespace
{
// The auto-rotation mask bits of the four orientations.
enum : int
{
    kAutorotatePortrait = 1,
    kAutorotatePortraitUpsideDown = 2,
    kAutorotateLandscapeLeft = 4,
    kAutorotateLandscapeRight = 8,
};

static_assert(sizeof(ScreenResolution) == 12, "Resolution crosses as three 32-bit integers");

ScriptingArray* Screen_get_resolutions()
{
    const std::vector<ScreenResolution> resolutions = GetScreenManager().GetResolutions();
    ScriptingArray* array = Scripting::CreateArray(GetMonoManager().GetWellKnown().Resolution, sizeof(ScreenResolution),
                                                   resolutions.size());
    for (size_t i = 0; i < resolutions.size(); ++i)
        *static_cast<ScreenResolution*>(Scripting::GetArrayElementPtr(array, i, sizeof(ScreenResolution))) =
            resolutions[i];
    return array;
}

// Returned by value: the runtime passes the 12-byte record back as the native calling convention does.
ScreenResolution Screen_get_currentResolution()
{
    return GetScreenManager().GetCurrentResolution();
}

void Screen_SetResolution(int width, int height, MonoBoolean fullScreen, int preferredRefreshRate)
{
    GetScreenManager().RequestResolution(width, height, fullScreen, preferredRefreshRate);
}

MonoBoolean Screen_get_showCursor()
{
    return GetScreenManager().GetShowCursor();
}

void Screen_set_showCursor(MonoBoolean show)
{
    GetScreenManager().SetShowCursor(show);
}

MonoBoolean Screen_get_lockCursor()
{
    return GetScreenManager().GetLockCursor();
}

void Screen_set_lockCursor(MonoBoolean lock)
{
    GetScreenManager().SetLockCursor(lock);
}

int Screen_get_width()
{
    return GetScreenManager().GetWidth();
}

int Screen_get_height()
{
    return GetScreenManager().GetHeight();
}

float Screen_get_dpi()
{
    return GetScreenManager().GetDPI();
}

MonoBoolean Screen_get_fullScreen()
{
    return GetScreenManager().IsFullscreen();
}

// Asks only for a change.
void Screen_set_fullScreen(MonoBoolean fullScreen)
{
    ScreenManager& screen = GetScreenManager();
    if (screen.IsFullscreen() != (fullScreen != 0))
        screen.SetRequestedFullscreen(fullScreen);
}

template <int kBit> MonoBoolean Screen_get_autorotate()
{
    return GetScreenManager().IsOrientationEnabled(kBit);
}

template <int kBit> void Screen_set_autorotate(MonoBoolean enabled)
{
    GetScreenManager().SetIsOrientationEnabled(kBit, enabled);
}

int Screen_get_orientation()
{
    return GetScreenManager().GetScreenOrientation();
}

void Screen_set_orientation(int orientation)
{
    GetScreenManager().RequestOrientation(orientation);
}

int Screen_get_sleepTimeout()
{
    return GetScreenManager().GetSleepTimeout();
}

void Screen_set_sleepTimeout(int timeout)
{
    GetScreenManager().SetSleepTimeout(timeout);
}

const InternalCall kScreenCalls[] = {
    {"NorvoEngine.Screen::get_resolutions", NORVO_BINDING(Screen_get_resolutions)},
    {"NorvoEngine.Screen::get_currentResolution", NORVO_BINDING(Screen_get_currentResolution)},
    {"NorvoEngine.Screen::SetResolution", NORVO_BINDING(Screen_SetResolution)},
    {"NorvoEngine.Screen::get_showCursor", NORVO_BINDING(Screen_get_showCursor)},
    {"NorvoEngine.Screen::set_showCursor", NORVO_BINDING(Screen_set_showCursor)},
    {"NorvoEngine.Screen::get_lockCursor", NORVO_BINDING(Screen_get_lockCursor)},
    {"NorvoEngine.Screen::set_lockCursor", NORVO_BINDING(Screen_set_lockCursor)},
    {"NorvoEngine.Screen::get_width", NORVO_BINDING(Screen_get_width)},
    {"NorvoEngine.Screen::get_height", NORVO_BINDING(Screen_get_height)},
    {"NorvoEngine.Screen::get_dpi", NORVO_BINDING(Screen_get_dpi)},
    {"NorvoEngine.Screen::get_fullScreen", NORVO_BINDING(Screen_get_fullScreen)},
    {"NorvoEngine.Screen::set_fullScreen", NORVO_BINDING(Screen_set_fullScreen)},
    {"NorvoEngine.Screen::get_autorotateToPortrait", NORVO_BINDING(Screen_get_autorotate<kAutorotatePortrait>)},
    {"NorvoEngine.Screen::set_autorotateToPortrait", NORVO_BINDING(Screen_set_autorotate<kAutorotatePortrait>)},
    {"NorvoEngine.Screen::get_autorotateToPortraitUpsideDown",
     NORVO_BINDING(Screen_get_autorotate<kAutorotatePortraitUpsideDown>)},
    {"NorvoEngine.Screen::set_autorotateToPortraitUpsideDown",
     NORVO_BINDING(Screen_set_autorotate<kAutorotatePortraitUpsideDown>)},
    {"NorvoEngine.Screen::get_autorotateToLandscapeLeft",
     NORVO_BINDING(Screen_get_autorotate<kAutorotateLandscapeLeft>)},
    {"NorvoEngine.Screen::set_autorotateToLandscapeLeft",
     NORVO_BINDING(Screen_set_autorotate<kAutorotateLandscapeLeft>)},
    {"NorvoEngine.Screen::get_autorotateToLandscapeRight",
     NORVO_BINDING(Screen_get_autorotate<kAutorotateLandscapeRight>)},
    {"NorvoEngine.Screen::set_autorotateToLandscapeRight",
     NORVO_BINDING(Screen_set_autorotate<kAutorotateLandscapeRight>)},
    {"NorvoEngine.Screen::get_orientation", NORVO_BINDING(Screen_get_orientation)},
    {"NorvoEngine.Screen::set_orientation", NORVO_BINDING(Screen_set_orientation)},
    {"NorvoEngine.Screen::get_sleepTimeout", NORVO_BINDING(Screen_get_sleepTimeout)},
    {"NorvoEngine.Screen::set_sleepTimeout", NORVO_BINDING(Screen_set_sleepTimeout)},
};
} // namespace

void RegisterScreenBindings()
{
    RegisterInternalCalls(kScreenCalls);
}
