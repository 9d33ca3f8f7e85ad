#pragma once
// The shell's media and ads in the engine's assembly: the movie and ad bindings reach the shell's movie
// player and ad wrappers, the camera texture the shell's camera capture (whose frames it receives),
// and the deferred authorisation event completes the capture authorisation.
// Called by InstallEngineServices; the reset ends a playing movie, drops a pending authorisation and
// queued media work, and empties the slots again.
void InstallShellMedia();
void ResetShellMedia();

// Once per pass of the shell's loop, paused or not: the main queue's work (frames, deferred starts),
// the ads' loads and the movie and video players' clocks, at the shell clock's `nowSeconds`.
void ShellMediaTick(double nowSeconds);
