#pragma once
// What the player needs of scene loading (the preload manager, web streams, the first level), which is
// not part of this library. Filled by the application's assembly point (InstallEngineServices); a null
// slot does nothing. Main thread only; written while no frame runs.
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
