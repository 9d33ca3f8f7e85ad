#pragma once
// The shader-language parse entry: text in, parse tree out, messages on the given list. An LALR(1)
// parse with no error recovery: the first syntax error fails the whole parse. Not re-entrant; one
// parse at a time, main thread.
#include <cstddef>

class ShaderErrors;

namespace ShaderKit
{
struct ParserShader;

// A new tree owned by the caller, or null when the parse failed. renderer: the current device's
// renderer type, which decides the platform-named sub-programs kept.
ParserShader* ParseShader(const char* text, size_t length, int renderer, ShaderErrors& errors);

// Whether a sub-program named for a platform is skipped on this renderer.
bool IsSubProgramForOtherPlatform(int renderer, const char* name);
} // namespace ShaderKit
