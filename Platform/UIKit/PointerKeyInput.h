#pragma once
// What a window with a mouse and a keyboard adds to touches: where the pointer rests while no button
// is down, the wheel, and the navigation keys. Positions are in points of the window's view, origin
// top left; key codes are the engine's.
#include <vector>

struct PointerKeyTransition
{
    int keyCode = 0;
    bool down = false;
    bool repeat = false; // a held key's auto-repeat: the key stays down, the GUI hears it again
};

struct PointerKeyInput
{
    bool pointerMoved = false; // the pointer moved with no button down; x and y are its last place
    float pointerX = 0.0f, pointerY = 0.0f;
    float scrollX = 0.0f, scrollY = 0.0f;   // wheel steps since the last poll, y up away from the player
    std::vector<PointerKeyTransition> keys; // oldest first

    void Clear()
    {
        pointerMoved = false;
        scrollX = scrollY = 0.0f;
        keys.clear();
    }
};
