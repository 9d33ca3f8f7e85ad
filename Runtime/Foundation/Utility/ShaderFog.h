#pragma once
// GLSL text helpers of the OpenGL ES devices: patching fog into a shader pair that has none (the
// devices have no fixed-function fog), the varying-count test that picks the fog variant, and the
// array-name test of uniform enumeration.
#include <cstddef>
#include <string>

enum ShaderFogMode : int
{
    kShaderFogNone = 0,
    kShaderFogLinear = 1,
    kShaderFogExp = 2,
    kShaderFogExp2 = 3,
};

// Patches both sources in place. perVertexFogColor (what CanAddFogVaryings answered) passes the fog
// factor as a vec4 with the premultiplied fog colour; otherwise one float is mixed in the fragment
// shader. A mode other than linear, exp or exp2 declares everything but computes no fog factor.
// False leaves the sources partly changed: the caller discards them.
bool PatchShaderFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool perVertexFogColor);

// True when the vertex source's varyings plus the two fog varyings fit in maxVaryingVectors (the
// device's capability).
bool CanAddFogVaryings(const std::string& vertexSource, int maxVaryingVectors);

// True when arraySize is above 1 or the name ends with "[0]" (names of at least 4 characters only);
// endsWithZeroIndex, when given, gets the suffix test alone.
bool IsArrayUniformName(const char* name, int nameLength, int arraySize, bool* endsWithZeroIndex);

// The number after a leading "#version" directive, or 0.
int GetGlslVersion(const std::string& source, size_t start);

// Position of the first character from start that is neither white space nor inside a "#" line.
size_t SkipGlslPreamble(const std::string& source, size_t start);

// Replaces every occurrence from start on; searching goes on after each inserted replacement.
void ReplaceAll(std::string& text, const std::string& search, const std::string& replacement, size_t start);
