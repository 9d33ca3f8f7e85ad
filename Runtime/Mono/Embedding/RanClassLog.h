#pragma once
// The script classes that ran in this process, for the data tool's reach check. When the environment
// variable NORVO_RAN_CLASSES names a file, the log notes every script class one of whose instances wakes
// and every class whose move is called (an instance method "Perform" without parameters), and at process
// exit appends them to that file, one line each: "woke Namespace.Class" or "performed Namespace.Class".
// Without the variable nothing is noted and the runtime compiles every method as before. The runtime
// names the class that declares the move called, often a base; the move's own class is that of the
// instance which the first object made inside the call (its routine) holds.
//
// Main thread only: instances wake and moves are called on the main thread; what other threads make
// while a move is called is not looked at.
struct ScriptingClass;

// Before the runtime starts (the move's entry is watched only in code compiled after this).
void StartRanClassLog();
bool IsRanClassLogOn();
void NoteClassWoke(ScriptingClass* klass);
