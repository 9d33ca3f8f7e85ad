#pragma once
// The sources of the shaders the engine itself needs, compiled into the program so that they exist
// even when the built-in resources file does not hold them.

// Null for a name that has no compiled-in source.
const char* FindBuiltinShaderSource(const char* resourceName);
