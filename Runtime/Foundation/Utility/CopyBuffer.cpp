#include "Runtime/Foundation/Utility/CopyBuffer.h"

namespace
{
std::string& CopyBufferText()
{
    static std::string* text = new std::string(); // outlives static destruction
    return *text;
}
} // namespace

std::string GetCopyBuffer()
{
    return CopyBufferText();
}
void SetCopyBuffer(const std::string& text)
{
    CopyBufferText() = text;
}
