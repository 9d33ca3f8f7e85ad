#pragma once
// printf-style formatting into an engine string through a fixed 10,240-byte buffer
// (longer output is cut at 10,239 characters).
#include <cstdarg>
#include <string>

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);
