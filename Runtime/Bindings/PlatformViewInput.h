#pragma once
// A platform view over the game (one of the shell's alerts, the Game Center panel) takes the touches,
// as the device's own views do: while one is on screen, the input bindings answer scripts that no mouse
// button is held, pressed or released and that no touch is down. The views themselves read their
// presses from the GUI's event queue, which this leaves alone. The shell's alerts are told by the
// application's assembly point (InstallApplicationShell) through the slot below; a null slot answers
// that none is shown. Main thread only; written while no frame runs.
struct PlatformViewBindingServices
{
    bool (*alertShown)() = nullptr;
};

PlatformViewBindingServices& GetPlatformViewBindingServices();

// Whether a platform view covers the game now.
bool PlatformViewTakesTouches();

// Whether the Game Center panel is open (GameCenterBindings.cpp).
bool IsGameCenterPanelOpen();
