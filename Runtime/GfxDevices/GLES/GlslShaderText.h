#pragma once
// Text work on GLSL sources before they reach the driver.
#include <string>

// The text inside "#ifdef <name>" … its matching "#endif" (nested #if blocks kept whole); empty when
// the block is missing or unterminated. remainder, when given, gets the text outside the block (the
// character after the "#endif", normally its line break, dropped); it is the whole text when the
// block is missing.
std::string ExtractShaderSection(const std::string& name, const std::string& text, std::string* remainder);

// The fragment text with a default float precision declared behind its leading directives.
std::string AddDefaultFragmentPrecision(const std::string& fragmentText, bool highPrecision);

// Rewrites the cube LOD and gradient lookups a buggy driver rejects; false when the text has none.
bool ApplyTextureCubeLodWorkaround(std::string& fragmentText);
