#pragma once
// The native end of NorvoEngine.UnhandledExceptionHandler, called after the managed side logged the
// exception chain: on the main thread it writes the player preferences and flushes the log, then ends
// the process at once (exit code 1); on any other thread it returns and that thread goes on.
void NativeUnhandledExceptionHandler();
