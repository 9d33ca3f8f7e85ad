#pragma once
// What the player's start-up, loop and shutdown need of the graphics device and the shader system,
// which live above this library. Filled by the application's assembly point (InstallEngineServices);
// a null slot does nothing and queries answer as noted. Main thread only; written while no frame runs.
struct GraphicsServices
{
    typedef void (*Function)();

    bool (*exists)() = nullptr;             // null answers false
    bool (*isValidState)() = nullptr;       // null answers true
    bool (*handleInvalidState)() = nullptr; // null answers true
    bool (*isInsideFrame)() = nullptr;      // null answers true
    Function beginFrame = nullptr;
    Function endFrame = nullptr;
    Function present = nullptr;
    Function beginFrameStats = nullptr;
    Function finish = nullptr;
    // The device forgets its cached render state (after a scene load).
    Function invalidateState = nullptr;
    // The global shader property sheet and the six default render states; the owner creates them once.
    Function createGlobalShaderState = nullptr;
    Function loadErrorShader = nullptr;
    // Starts the hardware-statistics request; null or the answer null: none started.
    void* (*sendHardwareStatistics)() = nullptr;
    void (*releaseHardwareStatisticsRequest)(void* request) = nullptr;
    Function shadersReleaseQueued = nullptr;
    Function resetShaderPropertyNames = nullptr;
    Function cleanupShaderLab = nullptr;
    // Every live material drops its cached property sheet.
    Function materialsReleaseCachedSheets = nullptr;
};

GraphicsServices& GetGraphicsServices();
