#pragma once
// The name of the shader being loaded, for the messages of parsing, conversion and support checks.
// Main thread; empty between loads.
#include <string>

const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);
