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

    // The order of a frame's keys and typing. A text field takes the text typed in a frame before the
    // frame's keys, and a Return or Escape of the typing ends its line and puts the keyboard away, so a
    // frame's poll ends before typing that follows a key of the frame, before a Return or Escape that
    // follows typing or keys of the frame, and before any key or typing that follows the line's end: that
    // event and the ones after it wait for the next frame. StartFrame begins a frame's poll; EndsFrame tells
    // whether `event`, next in line, must wait, and counts it in the frame when it need not.
    void StartFrame();
    bool EndsFrame(const SDL_Event& event, bool typing);

  private:
    // Whether a key event goes out as a key transition (`row`: its tracked row).
    bool GoesOut(const SDL_Event& event, bool typing, int row) const;

    enum
    {
        kTrackedKeys = 11 + 26 + 10 + 1, // the named keys, letters, digits and space
    };
    // Keys whose press went out: their release goes out even if typing started meanwhile, and
    // only theirs, so no key sticks and no stray release reaches the engine.
    bool m_Held[kTrackedKeys] = {};
    bool m_KeysThisFrame = false;    // a key went out in this frame's poll
    bool m_TypedThisFrame = false;   // text was typed in this frame's poll
    bool m_LineEndThisFrame = false; // the typing took a Return or Escape in this frame's poll
};
