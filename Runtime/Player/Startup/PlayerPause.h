#pragma once
// The engine's side of the application's activity: pause, focus and the quit handshake, with the
// messages "OnApplicationPause", "OnApplicationFocus" and "OnApplicationQuit" to every active game
// object; and the run-in-background and target-frame-rate settings. Main thread only; calls that
// arrive before the managers are loaded are ignored (pause, focus) or succeed at once (quit).
#include <cstdint>

// state: 0 running or 2 paused.
void PlayerSetPause(int32_t state);
int32_t PlayerIsPausedState();
void PlayerSetFocus(bool focus);
// True when quitting goes ahead; false when a script cancelled a quit that was not forced.
bool PlayerQuit(bool forceQuit);

bool GetRunInBackground();
void SetRunInBackground(bool value);
// -1 at start; the shell turns it into a display-link interval.
int32_t GetTargetFrameRate();
void SetTargetFrameRate(int32_t value);

// The focus gate is computed once per process from the build settings; tests start it afresh.
void ResetFocusMessageGate();
