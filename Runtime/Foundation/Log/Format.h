#pragma once
// printf-style formatting into an engine string through a fixed 10,240-byte buffer
// (longer output is cut at 10,239 characters).
#include <cstdarg>
#include <string>

#include "Runtime/Foundation/Log/TempString.h"

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);
// The same into temporary-label memory.
TempString FormatTemp(const char* format, ...) __attribute__((format(printf, 1, 2)));
