#pragma once
// What the player needs of the screen manager (size, cursor, pending resolution requests), which the
// shell owns. Filled by the application's assembly point (InstallEngineServices); a null slot does
// nothing. Main thread only; written while no frame runs.
struct ScreenServices
{
    typedef void (*Function)();

    int (*width)() = nullptr;  // null answers 0
    int (*height)() = nullptr; // null answers 0
    void (*setMouseInside)(bool inside) = nullptr;
    void (*setCursorLocked)(bool locked) = nullptr;
    void (*setCursorVisible)(bool visible) = nullptr;
    Function applyPendingRequests = nullptr;
    Function create = nullptr;
    Function destroy = nullptr;
};

ScreenServices& GetScreenServices();
