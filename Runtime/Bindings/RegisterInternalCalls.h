#pragma once
// The one registration of every binding file: installed as the scripting runtime's
// registerAllInternalCalls hook by whoever starts scripting, and run once per process after the root
// domain exists (internal calls stay registered across domain reloads).
void RegisterAllInternalCalls();
