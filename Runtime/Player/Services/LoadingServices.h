#pragma once
// The loading steps that the player loop, quit, cleanup and start-up take: web streams (filled by the
// application's assembly point), and the preload manager's frame step, stop and destruction and the
// first scene (filled by this library's InstallLoadingServices, so a test can put doubles in their
// place). A null slot does nothing. Main thread only; written while no frame runs.
struct LoadingServices
{
    typedef void (*Function)();

    Function webStreamsUpdate = nullptr;
    Function preloadUpdateFrame = nullptr;
    Function stopPreloadManager = nullptr;
    Function destroyPreloadManager = nullptr;
    // The scene of "mainData": PlayerLevelState reset, the preload operation, the wait, the install.
    Function loadFirstLevelFromMainData = nullptr;
};

LoadingServices& GetLoadingServices();
