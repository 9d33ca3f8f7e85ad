#pragma once
// What the engine's platform layer needs of the application shell above it: orientation refreshes
// and the system idle timer. Filled by the application's assembly point (InstallEngineServices);
// a null slot does nothing, or answers as noted. Main thread only; written while no frame runs.
struct PlatformShellHooks
{
    // The shell re-asks its root view controller which orientations it allows.
    void (*requestOrientationRefresh)() = nullptr;
    // Whether the screen may darken when idle (the system idle timer is enabled); null answers true.
    bool (*getScreenCanDarken)() = nullptr;
    void (*setScreenCanDarken)(bool canDarken) = nullptr;
    // Dots per inch of the main screen; null answers 0.
    float (*deviceDPI)() = nullptr;
};

PlatformShellHooks& GetPlatformShellHooks();
