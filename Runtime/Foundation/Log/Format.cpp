/*
 * Text is formatted in a fixed stack buffer first and then copied into the returned string, so the
 * buffer never leaves the call.
 */
#include "Runtime/Foundation/Log/Format.h"

#include <cstdio>

enum
{
    kFormatBufferSize = 10240
};

// Output longer than the buffer is cut; a format error gives an empty text.
static void FormatIntoBuffer(char (&buffer)[kFormatBufferSize], const char* format, va_list args)
{
    // vsnprintf terminates cut output itself; after a failure the buffer contents cannot be relied
    // on, so the text is emptied here.
    if (vsnprintf(buffer, sizeof(buffer), format, args) < 0)
        buffer[0] = '\0';
}

std::string FormatV(const char* format, va_list args)
{
    char buffer[kFormatBufferSize];
    FormatIntoBuffer(buffer, format, args);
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

TempString FormatTemp(const char* format, ...)
{
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    FormatIntoBuffer(buffer, format, args);
    va_end(args);
    return TempString(buffer);
}
