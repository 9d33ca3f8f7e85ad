#pragma once
// The user's permission for the camera (mode bit 1) and the microphone (bit 2), asked for by scripts
// and answered as an AsyncOperation that a coroutine can wait on. The platform answers each kind on a
// thread of its own choice: OnCaptureAuthorizationAnswered only counts down and raises the deferred
// authorisation event; CompleteUserAuthorization finishes the operation on the main thread between
// frames. Each pending operation keeps its own answered flag, so a request made after an earlier one
// completed is done only once its own answers are in. Everything but the answer runs on the main thread.
#include <cstdint>

class AsyncOperation;

// 2 some kind refused, 0 some kind not asked yet (none refused), 1 all allowed (also for mode 0).
int GetCaptureAuthorizationForMode(int32_t mode);
void RequestCaptureAuthorizationForMode(int32_t mode);
// A finished operation when the kinds are decided, else the one pending operation (the caller owns
// the returned reference); null, with an error logged, while another request is pending.
AsyncOperation* CreateUserAuthorizationOperation(int32_t mode);
// Any thread, once per platform answer.
void OnCaptureAuthorizationAnswered();
// Main thread: the deferred authorisation event's handler.
void CompleteUserAuthorization();
bool IsUserAuthorizationPending();
// Drops the process's reference to a pending operation (engine reset).
void ResetCaptureAuthorization();
