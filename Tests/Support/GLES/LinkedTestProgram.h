#pragma once
// Compiles and links a vertex and fragment text into a GL program, with _glesVertex, _glesColor and
// _glesNormal bound at attributes 0, 1 and 2 as the engine's programs have them. 0 on failure
// (the driver's log goes to stderr). Needs a current context.
#include <string>

unsigned LinkTestProgram(const std::string& vertexText, const std::string& fragmentText);
