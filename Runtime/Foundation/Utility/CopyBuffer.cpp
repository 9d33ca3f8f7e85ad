/*
 * A set lands in the process buffer as well as in the backing, so a read that the backing refuses,
 * or one made after its removal, still finds the last text set.
 */
#include "Runtime/Foundation/Utility/CopyBuffer.h"

namespace
{
std::string& CopyBufferText()
{
    static std::string* text = new std::string(); // outlives static destruction
    return *text;
}

CopyBufferBacking g_Backing;
} // namespace

std::string GetCopyBuffer()
{
    // A separate string, so whatever a refused read leaves in it never reaches the caller.
    std::string text;
    if (g_Backing.read && g_Backing.read(&text))
        return text;
    return CopyBufferText();
}

void SetCopyBuffer(const std::string& text)
{
    CopyBufferText() = text;
    if (g_Backing.write)
        g_Backing.write(text);
}

void SetCopyBufferBacking(const CopyBufferBacking& backing)
{
    g_Backing = backing;
}
