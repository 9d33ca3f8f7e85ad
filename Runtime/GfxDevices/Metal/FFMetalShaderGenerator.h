#pragma once
// Metal shading-language source for fixed-function draws, generated from a fixed-function key. The
// text is deterministic: the same key always gives the same bytes.
#include <string>

struct FFProgramKey;

// Entry points of the generated functions.
extern const char* const kFFVertexEntry;   // "ffpMtlVProgMain"
extern const char* const kFFFragmentEntry; // "ffpMtlFShaderMain"

void GenerateFFVertexSource(const FFProgramKey& key, std::string& out);
void GenerateFFFragmentSource(const FFProgramKey& key, std::string& out);
// Both functions in one library text.
std::string BuildFFProgramSource(const FFProgramKey& key);
std::string BuildFFVertexSource(const FFProgramKey& key);
std::string BuildFFFragmentSource(const FFProgramKey& key);
