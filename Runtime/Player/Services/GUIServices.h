#pragma once
// What the player needs of the immediate-mode GUI (its manager, input events and repaint), which lives
// above this library. Filled by the application's assembly point (InstallEngineServices); a null slot
// does nothing. Main thread only; written while no frame runs.
struct InputEvent;

struct GUIServices
{
    typedef void (*Function)();

    Function processInputEvents = nullptr;
    void (*queueEvent)(const InputEvent& event) = nullptr; // the GUI event queue copies the event
    bool (*usedMouseThisFrame)() = nullptr;                // null answers false
    Function repaint = nullptr;
    Function clearEventQueue = nullptr;
    Function createManager = nullptr;
    Function destroyManager = nullptr;
    Function setDefaultFont = nullptr;
};

GUIServices& GetGUIServices();
