#pragma once
// The translation of SDL's mouse and key events into the window's pointer and key input, apart from
// the window so it can be checked without a display. One per window; main thread only.
#include <SDL.h>

#include "Platform/UIKit/PointerKeyInput.h"

class SdlInputTranslation
{
  public:
    // The engine's code for the keys the input reads from a keyboard (arrows, Return, Escape, the editing
    // keys Backspace, Delete, Home and End, letters, digits and space); 0 for others.
    static int KeyCodeOf(SDL_Keycode key);
    // The engine's modifier bits of SDL's.
    static int ModifiersOf(Uint16 mod);

    // Adds what `event` means to `input`; false when it is no pointer or key event of ours.
    // `buttonDown`: the left button is down (it is a finger then, and the pointer follows it);
    // `typing`: text input is on, which takes Return, Escape and the typed characters for itself: the
    // letter keys go out only with control held, and the other keys as always.
    bool Translate(const SDL_Event& event, bool buttonDown, bool typing, PointerKeyInput& input);

  private:
    enum
    {
        kTrackedKeys = 10 + 26 + 10 + 1, // the named keys, letters, digits and space
    };
    // Keys whose press went out: their release goes out even if typing started meanwhile, and
    // only theirs, so no key sticks and no stray release reaches the engine.
    bool m_Held[kTrackedKeys] = {};
};
