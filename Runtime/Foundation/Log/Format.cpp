#include "Runtime/Foundation/Log/Format.h"

#include <cstdio>

std::string FormatV(const char* format, va_list args)
{
    char buffer[10240];
    vsnprintf(buffer, sizeof(buffer), format, args);
    return std::string(buffer);
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    return result;
}
