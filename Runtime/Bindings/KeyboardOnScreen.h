#pragma once
// The engine's keyboard object: one per managed TouchScreenKeyboard or iPhoneKeyboard, held in the
// wrapper's "m_Ptr" field. It only remembers how the keyboard was opened, so that showing it again
// uses the same settings; the text and states are the shell keyboard's (KeyboardBindingServices).
//
// Lifetime: created by the wrapper's constructor call, ended by its finalizer. The finalizer runs on
// the runtime's finalizer thread, so it only queues the object; the main thread destroys what is
// queued at its next frame (DestroyPendingKeyboards), and at the engine's reset.
#include <string>

struct KeyboardOnScreen
{
    int keyboardType = 0; // 0..7
    std::string placeholder;
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
};

// Any thread. Takes ownership; null is ignored.
void QueueKeyboardForDestruction(KeyboardOnScreen* keyboard);
// Main thread: destroys every queued keyboard object. Answers how many.
int DestroyPendingKeyboards();
