#pragma once
// The handheld screen manager: its state is the shared ScreenStateIPhone record. It never resizes
// anything itself: a resolution request only changes the wanted rendering size, which the shell
// builds its surface at and reports back; orientation requests are only recorded, and the shell's
// application controller carries them out.
#include "Runtime/PlatformIOS/ScreenManager.h"

class ScreenManagerIPhone : public ScreenManager
{
  public:
    void RequestResolution(int width, int height, bool fullScreen, int refreshRate) override;
    bool SetResolutionImmediate(int, int, bool, int) override { return true; }
    ScreenResolution GetCurrentResolution() const override;
    // 15 while the screen may darken, else -1.
    int GetScreenTimeout() const override;
    // -1 keeps the screen awake; any other value lets it darken.
    void SetScreenTimeout(int timeout) override;
    int GetWidth() const override;
    int GetHeight() const override;
    float GetDPI() const override;
    void RequestOrientation(int orientation) override;
    int GetScreenOrientation() const override;
    // Not meant to be called: only says so on the console.
    void SetScreenOrientation(int orientation) override;
};
