/*
 * Collects formatted lines in a shared list and hands out object numbers, both guarded by one
 * mutex so that several threads may call in.
 */
#include "Platform/Metal/MetalCallLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace
{
std::mutex s_Mutex;
std::vector<std::string> s_Lines;
int s_NextNumber = 1;
} // namespace

namespace MetalCallLog
{
void Record(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    // Formatting goes to a local buffer, so the lock below covers only the append; a line longer
    // than 511 characters is cut.
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Lines.emplace_back(text);
}

void Reset()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Lines.clear();
    s_NextNumber = 1;
}

std::vector<std::string> Lines()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_Lines;
}

std::vector<std::string> LinesContaining(const std::string& part)
{
    std::vector<std::string> found;
    std::lock_guard<std::mutex> lock(s_Mutex);
    for (const std::string& line : s_Lines)
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

int NextObjectNumber()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_NextNumber++;
}
} // namespace MetalCallLog
