#pragma once
// What the engine's platform layer needs of the application shell above it: orientation refreshes,
// the system idle timer and the system version it runs as. Filled by the application's assembly point
// (InstallEngineServices); a null slot does nothing, or answers as noted. Main thread only; written while no frame
// runs.
struct PlatformShellHooks
{
    // The shell re-asks its root view controller which orientations it allows.
    void (*requestOrientationRefresh)() = nullptr;
    // Whether the screen may darken when idle (the system idle timer is enabled); null answers true.
    bool (*getScreenCanDarken)() = nullptr;
    void (*setScreenCanDarken)(bool canDarken) = nullptr;
    // The system version the shell runs as, such as "8.2"; null answers the newest the engine knows.
    const char* (*platformSystemVersion)() = nullptr;
};

PlatformShellHooks& GetPlatformShellHooks();
