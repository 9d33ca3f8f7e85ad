#pragma once
// Derives a mouse from the touch snapshot once per frame (called at the end of InputFrameStep): the
// position is the centre of the frame's touches, buttons 0 to 2 are held while one to three fingers
// are down, and matching mouse events go to the immediate-mode GUI's queue. Main thread only; its
// state follows the touches for the life of the process.
class InputManager;

// On the input manager of the context (nothing while there is none), or on the one given.
void EmulateMouseFromTouches();
void EmulateMouseFromTouches(InputManager& input);
// Forgets the last centre, touch count and buttons; for the engine's reset and tests.
void ResetTouchMouseEmulation();
