#include "Platform/UIKit/SdlInputTranslation.h"

namespace
{
struct KeyRow
{
    SDL_Keycode key;
    int code;
};
// The engine's key codes: "up" 273, "down" 274, "right" 275, "left" 276, "return" 13, "escape" 27,
// "backspace" 8, "delete" 127, "home" 278, "end" 279, and the letters' own codes.
const KeyRow kKeys[] = {{SDLK_UP, 273},    {SDLK_DOWN, 274},    {SDLK_RIGHT, 275},  {SDLK_LEFT, 276}, {SDLK_RETURN, 13},
                        {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8}, {SDLK_DELETE, 127}, {SDLK_HOME, 278}, {SDLK_END, 279},
                        {SDLK_a, 97},      {SDLK_c, 99},        {SDLK_v, 118},      {SDLK_x, 120}};
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == 14, "one held flag per key");

enum
{
    kShiftBit = 1,
    kControlBit = 2,
    kAltBit = 4,
    kCommandBit = 8,
};

bool IsLetter(SDL_Keycode key)
{
    return key >= SDLK_a && key <= SDLK_z;
}

// Taken by the typing itself while text input is on: the line's end and its cancel.
bool IsTypingKey(SDL_Keycode key)
{
    return key == SDLK_RETURN || key == SDLK_ESCAPE;
}

int RowOf(SDL_Keycode key)
{
    for (int i = 0; i < static_cast<int>(sizeof(kKeys) / sizeof(kKeys[0])); ++i)
        if (kKeys[i].key == key)
            return i;
    return -1;
}
} // namespace

int SdlInputTranslation::KeyCodeOf(SDL_Keycode key)
{
    const int row = RowOf(key);
    return row < 0 ? 0 : kKeys[row].code;
}

int SdlInputTranslation::ModifiersOf(Uint16 mod)
{
    int bits = 0;
    if (mod & KMOD_SHIFT)
        bits |= kShiftBit;
    if (mod & KMOD_CTRL)
        bits |= kControlBit;
    if (mod & KMOD_ALT)
        bits |= kAltBit;
    if (mod & KMOD_GUI)
        bits |= kCommandBit;
    return bits;
}

bool SdlInputTranslation::Translate(const SDL_Event& event, bool buttonDown, bool typing, PointerKeyInput& input)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || buttonDown)
            return false;
        input.pointerMoved = true;
        input.pointerX = static_cast<float>(event.motion.x);
        input.pointerY = static_cast<float>(event.motion.y);
        return true;
    case SDL_MOUSEWHEEL:
    {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return false;
        const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.scrollX += sign * static_cast<float>(event.wheel.x);
        input.scrollY += sign * static_cast<float>(event.wheel.y);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const int row = RowOf(event.key.keysym.sym);
        if (row < 0)
            return false;
        const bool down = event.type == SDL_KEYDOWN;
        const int modifiers = ModifiersOf(event.key.keysym.mod);
        // A letter is a shortcut only with control; without, it is typed.
        if (down && IsLetter(event.key.keysym.sym) && !(modifiers & kControlBit))
            return false;
        if (down && typing && IsTypingKey(event.key.keysym.sym))
            return false;
        if (!down && !m_Held[row])
            return false;
        PointerKeyTransition key;
        key.keyCode = kKeys[row].code;
        key.down = down;
        key.repeat = down && (event.key.repeat != 0 || m_Held[row]);
        key.modifiers = modifiers;
        m_Held[row] = down;
        input.keys.push_back(key);
        return true;
    }
    default:
        return false;
    }
}
