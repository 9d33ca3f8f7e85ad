#pragma once
// What the player needs of the application shell and the platform (event delivery, the display link,
// preference storage, input devices). Filled by the application's assembly point (InstallEngineServices);
// a null slot does nothing unless noted. Main thread only; written while no frame runs.
struct ShellServices
{
    typedef void (*Function)();

    Function deliverPlatformEvents = nullptr;
    Function deliverPluginMessages = nullptr;
    Function deliverGameCenterCallback = nullptr;
    // The shell adapts its display link (AppControllerNotifyFramerateChange).
    void (*notifyFramerateChange)(int frameRate) = nullptr;
    Function syncPlayerPrefs = nullptr;
    Function shutdownInput = nullptr;
    // The on-screen keyboard closes (before a replacing scene load).
    Function hideKeyboard = nullptr;
    // The engine's device-generation number (0 when the model is unknown).
    int (*deviceGeneration)() = nullptr;
};

ShellServices& GetShellServices();
