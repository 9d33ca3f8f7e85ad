#pragma once
// What the lexer and the grammar of one parse share: the message list, the temporary texts of
// tokens and the parse-error report. Process-wide; one parse at a time.
#include <deque>
#include <string>

class ShaderErrors;

namespace ShaderKit
{
struct ShaderScanContext
{
    ShaderErrors* errors = nullptr;
    // Token texts live here until the parse ends; deque elements keep their addresses.
    std::deque<std::string> texts;
};

ShaderScanContext& GetShaderScanContext();
// A stable copy of a token text for the look-ahead value.
char* KeepTokenText(const char* text, size_t length);
} // namespace ShaderKit

// Adds "Parse error: " and the message at the current line, as an error.
void ReportParseError(const char* message);
