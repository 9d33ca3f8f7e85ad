#pragma once
// From shader text to a runtime shader: the parse, then the conversion of its tree into subshaders,
// passes with their states, programs and texture stages, with used passes resolved, the fallback
// and dependencies handed over, and only the sub-programs this device can run kept. Other shaders
// are found through the resolver, which may convert them first; a conversion that would enter
// itself again, or nest too deep, is refused. Main thread, one shader at a time.
#include <cstddef>
#include <memory>

class ShaderErrors;

namespace ShaderKit
{
class RuntimeShader;
class ShaderNameResolver;
struct ParserShader;

// Nested conversions (fallbacks and used passes loading other shaders) stop here.
constexpr int kMaxShaderConversionDepth = 16;

// A new runtime shader owned by the caller, or null. The tree, when the parse built one, is handed
// back in outTree even when the result is null.
RuntimeShader* ParseAndConvertShader(const char* text, size_t length, ShaderNameResolver& resolver,
                                     std::unique_ptr<ParserShader>& outTree, ShaderErrors& errors, int renderer);
RuntimeShader* ConvertShader(const ParserShader& tree, ShaderNameResolver& resolver, ShaderErrors& errors);
} // namespace ShaderKit
