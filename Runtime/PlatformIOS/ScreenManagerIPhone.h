#pragma once
// The handheld screen manager: its state is the shared ScreenStateIPhone record. It never resizes
// anything itself: a resolution request only changes the wanted rendering size, which the shell
// builds its surface at and reports back; orientation requests are only recorded, and the shell's
// application controller carries them out.
#include "Runtime/TexturesText/Screen/ScreenManager.h"

class ScreenManagerIPhone : public ScreenManager
{
  public:
    void RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate) override;
    bool SetResolutionImmediate(int, int, bool, int) override { return true; }
    ScreenResolution GetCurrentResolution() const override;
    // 15 while the screen may darken, else -1.
    int GetSleepTimeout() const override;
    // -1 keeps the screen awake; any other value lets it darken.
    void SetSleepTimeout(int timeout) override;
    int GetWidth() const override;
    int GetHeight() const override;
    float GetDPI() const override;
    void RequestOrientation(int orientation) override;
    int GetScreenOrientation() const override;
    // Not meant to be called: only says so on the console.
    void SetScreenOrientation(int orientation) override;

  protected:
    void RefreshInterfaceRotation() override;
};

// Installs the handheld screen manager as the process's one (engine start-up).
void InitScreenManager();
