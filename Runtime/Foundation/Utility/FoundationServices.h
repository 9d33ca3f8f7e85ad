#pragma once
// This library's part of the engine-wide reset (ResetEngineServices): empties the tables higher
// libraries fill (preference strings, user authorization, web-stream file registry and disk cache,
// active colour space) and forgets the base path of relative file names.
void ResetFoundationServices();
