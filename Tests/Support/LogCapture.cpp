/*
 * Keeps a stack of captures, linked through m_Previous, and feeds console prints to the top one.
 * One mutex guards both the stack and the stored prints, as prints may come from other threads.
 * Captures must end in the reverse order of their creation.
 */
#include "Tests/Support/LogCapture.h"

#include <cstdarg>
#include <mutex>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"

static std::mutex s_CaptureMutex;
static LogCapture* s_Current = nullptr;

int LogCaptureHook(int level, const char* format, va_list args)
{
    // Formatted before the lock is taken, which keeps the locked part short.
    std::string text = FormatV(format, args);
    std::lock_guard<std::mutex> lock(s_CaptureMutex);
    if (s_Current)
        s_Current->m_Prints.push_back({level, text});
    return 0;
}

LogCapture::LogCapture()
{
    std::lock_guard<std::mutex> lock(s_CaptureMutex);
    m_Previous = s_Current;
    s_Current = this;
    SetConsolePrintHook(&LogCaptureHook);
}

LogCapture::~LogCapture()
{
    std::lock_guard<std::mutex> lock(s_CaptureMutex);
    s_Current = m_Previous;
    // The hook stays while an outer capture remains and goes with the last one.
    if (!s_Current)
        SetConsolePrintHook(nullptr);
}

size_t LogCapture::CountContaining(const std::string& fragment) const
{
    std::lock_guard<std::mutex> lock(s_CaptureMutex);
    size_t n = 0;
    for (const CapturedPrint& p : m_Prints)
        if (p.text.find(fragment) != std::string::npos)
            ++n;
    return n;
}

std::string LogCapture::All() const
{
    std::lock_guard<std::mutex> lock(s_CaptureMutex);
    std::string all;
    for (const CapturedPrint& p : m_Prints)
        all += p.text;
    return all;
}

void LogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(s_CaptureMutex);
    m_Prints.clear();
}

size_t LogCapture::Count() const
{
    std::lock_guard<std::mutex> lock(s_CaptureMutex);
    return m_Prints.size();
}
