#include "Platform/UIKit/SdlInputTranslation.h"

namespace
{
struct KeyRow
{
    SDL_Keycode key;
    int code;
};
// The engine's key codes: "up" 273, "down" 274, "right" 275, "left" 276, "return" 13, "escape" 27;
// letters, digits and space their own character codes, which SDL's key codes share.
const KeyRow kKeys[] = {{SDLK_UP, 273},   {SDLK_DOWN, 274},  {SDLK_RIGHT, 275},
                        {SDLK_LEFT, 276}, {SDLK_RETURN, 13}, {SDLK_ESCAPE, 27}};
enum
{
    kNamedRows = sizeof(kKeys) / sizeof(kKeys[0]),
    kLetterRows = 26,
    kDigitRows = 10,
};

int RowOf(SDL_Keycode key)
{
    for (int i = 0; i < kNamedRows; ++i)
        if (kKeys[i].key == key)
            return i;
    if (key >= SDLK_a && key <= SDLK_z)
        return kNamedRows + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return kNamedRows + kLetterRows + (key - SDLK_0);
    if (key == SDLK_SPACE)
        return kNamedRows + kLetterRows + kDigitRows;
    return -1;
}

int CodeOfRow(int row)
{
    if (row < kNamedRows)
        return kKeys[row].code;
    if (row < kNamedRows + kLetterRows)
        return 'a' + (row - kNamedRows);
    if (row < kNamedRows + kLetterRows + kDigitRows)
        return '0' + (row - kNamedRows - kLetterRows);
    return ' ';
}
} // namespace

int SdlInputTranslation::KeyCodeOf(SDL_Keycode key)
{
    const int row = RowOf(key);
    return row < 0 ? 0 : CodeOfRow(row);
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
        if (down && typing)
            return false;
        if (!down && !m_Held[row])
            return false;
        PointerKeyTransition key;
        key.keyCode = CodeOfRow(row);
        key.down = down;
        key.repeat = down && (event.key.repeat != 0 || m_Held[row]);
        m_Held[row] = down;
        input.keys.push_back(key);
        return true;
    }
    default:
        return false;
    }
}
