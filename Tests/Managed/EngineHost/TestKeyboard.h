#pragma once
// The shell's on-screen keyboard in the engine host, typed into by the tests: the shell keyboard is
// installed over a run loop and a window whose typing the tests script. Each frame of the host first
// runs the run loop's pass, delivers what was typed and destroys the keyboard objects finalizers
// queued, as the shell's loop does.
// Test-only internal calls, class NorvoTests.ShellKeyboard: ::Type (text for the next frame),
// ::PressReturn, ::PressEscape, ::Typing (whether the window takes typing), ::LastShown (the settings
// the keyboard bindings last showed the keyboard with, recorded by a double over the show slot) and
// ::DestroyedCount (the keyboard objects destroyed by frames so far); NorvoTests.KeyQueue::Push (a key press
// on the GUI queue, as the window puts it there while the keyboard is up) and NorvoTests.Composition::Set (the
// input method's composition string).
void InstallTestKeyboard();
void TestKeyboardFrame();
void RemoveTestKeyboard();
void RegisterTestKeyboardInternalCalls();
