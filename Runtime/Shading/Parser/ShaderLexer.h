#pragma once
// The shader-language lexer: nine lexical states, case-insensitive keywords, the line counter
// every parse message carries, and the "#LINE", "#warning" and "#error" directives. One scan at a
// time (process-wide state, not re-entrant); the parse entry drives it. Main thread.
#include <cstddef>

// Copies the text (a byte-order mark already removed); line 1, state INITIAL.
void BeginShaderScan(const char* text, size_t length);
// The next token code (0 at the end); its value goes to the parser's look-ahead value.
int NextShaderToken();
void EndShaderScan();
int GetShaderScanLine();
