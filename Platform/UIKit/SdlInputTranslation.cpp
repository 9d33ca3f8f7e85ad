#include "Platform/UIKit/SdlInputTranslation.h"

namespace
{
struct KeyRow
{
    SDL_Keycode key;
    int code;
};
// The engine's key codes: "up" 273, "down" 274, "right" 275, "left" 276, "return" 13, "escape" 27,
// "backspace" 8, "delete" 127, "home" 278, "end" 279, "tab" 9; letters, digits and space their own
// character codes, which SDL's key codes share.
const KeyRow kKeys[] = {{SDLK_UP, 273},    {SDLK_DOWN, 274},  {SDLK_RIGHT, 275},   {SDLK_LEFT, 276},
                        {SDLK_RETURN, 13}, {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8}, {SDLK_DELETE, 127},
                        {SDLK_HOME, 278},  {SDLK_END, 279},   {SDLK_TAB, 9}};
enum
{
    kNamedRows = sizeof(kKeys) / sizeof(kKeys[0]),
    kLetterRows = 26,
    kDigitRows = 10,
};

enum
{
    kShiftBit = 1,
    kControlBit = 2,
    kAltBit = 4,
    kCommandBit = 8,
};

// Keys that type a character: while text input is on they are typed, and go out only with control.
bool IsTypedKey(SDL_Keycode key)
{
    return (key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) || key == SDLK_SPACE;
}

// Taken by the typing itself while text input is on: the line's end and its cancel.
bool IsTypingKey(SDL_Keycode key)
{
    return key == SDLK_RETURN || key == SDLK_ESCAPE;
}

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
        if (!GoesOut(event, typing, row))
            return false;
        const bool down = event.type == SDL_KEYDOWN;
        const int modifiers = ModifiersOf(event.key.keysym.mod);
        PointerKeyTransition key;
        key.keyCode = CodeOfRow(row);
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

bool SdlInputTranslation::GoesOut(const SDL_Event& event, bool typing, int row) const
{
    const bool down = event.type == SDL_KEYDOWN;
    // While typing, a letter, digit or space is a shortcut only with control; without, it is typed.
    if (down && typing && IsTypedKey(event.key.keysym.sym) && !(ModifiersOf(event.key.keysym.mod) & kControlBit))
        return false;
    if (down && typing && IsTypingKey(event.key.keysym.sym))
        return false;
    return down || m_Held[row];
}

void SdlInputTranslation::StartFrame()
{
    m_KeysThisFrame = false;
    m_TypedThisFrame = false;
    m_LineEndThisFrame = false;
}

bool SdlInputTranslation::EndsFrame(const SDL_Event& event, bool typing)
{
    const bool keyEvent = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    if (event.type != SDL_TEXTINPUT && !keyEvent)
        return false;
    // After the line's end the field may be gone and the typing off: what follows is heard as it is then.
    if (m_LineEndThisFrame)
        return true;
    if (event.type == SDL_TEXTINPUT)
    {
        if (!typing)
            return false;
        if (m_KeysThisFrame)
            return true;
        m_TypedThisFrame = true;
        return false;
    }
    const SDL_Keycode sym = event.key.keysym.sym;
    if (event.type == SDL_KEYDOWN && typing && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE))
    {
        // The line ends in a frame of its own: the field takes what came before it while its keyboard is up.
        if (m_KeysThisFrame || m_TypedThisFrame)
            return true;
        m_LineEndThisFrame = true;
        return false;
    }
    const int row = RowOf(sym);
    if (row >= 0 && GoesOut(event, typing, row))
        m_KeysThisFrame = true;
    return false;
}
