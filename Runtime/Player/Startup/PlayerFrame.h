#pragma once
// One tick of the player as the shell drives it. Main thread.

enum PlayerFrameResult
{
    kPlayerFrameSkippedPaused, // paused: no frame, not even input processing
    kPlayerFrameRan,
    // A quit was requested during the frame: the frame finished, then PlayerCleanup (true, true) ran.
    // The caller ends the process: RuntimeStaticDestroy, then exit code 0.
    kPlayerFrameQuit,
};

PlayerFrameResult PlayerRunFrameUntilQuit();
