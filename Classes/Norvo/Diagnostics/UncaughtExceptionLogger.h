#pragma once
// Logs an exception that nothing caught before the process dies ("Uncaught exception: <type>: <what>"
// and the call stack, on standard error), then hands over to the handler that was installed before it.
// The program entry installs it first thing. ForceCrash ends the process at once, without unwinding or
// clean-up: the engine's answer to an unhandled managed exception on the main thread.
void InstallUncaughtExceptionLogger();
// The logger's own step, for an exception already caught: type name, reason.
void LogUncaughtException(const char* name, const char* reason);
[[noreturn]] void ForceCrash();
