#pragma once
// What a window with a mouse and a keyboard adds to touches: where the pointer rests while no button
// is down, the wheel, the navigation keys and the keys that edit text. Positions are in points of the
// window's view, origin top left; key codes and modifier bits are the engine's.
#include <vector>

struct PointerKeyTransition
{
    int keyCode = 0;
    bool down = false;
    bool repeat = false; // a held key's auto-repeat: the key stays down, the GUI hears it again
    int modifiers = 0;   // held with the key: shift 1, control 2, alt 4, command 8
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
