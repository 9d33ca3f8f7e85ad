#pragma once
// The stand-in for the platform's screen: one display the system reports, by a stable identity, with
// its current mode in pixels and its scale. Headless there is one main screen the window's size; in a
// window, SDL's display list, the window's own display first. Main thread.
struct UIScreen
{
    int identity = 0;
    bool isMain = false;
    int modeWidth = 0; // 0 when the screen has no current mode
    int modeHeight = 0;
    double scale = 1.0;
    double nativeScale = 0.0; // 0: the screen does not answer it
};
