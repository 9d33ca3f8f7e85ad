#pragma once
// Captures everything printed to the console while it lives (log records arrive as one print each),
// and keeps it off standard output. Captures nest; the innermost one receives the prints.
#include <cstdarg>
#include <string>
#include <vector>

struct CapturedPrint
{
    int level; // console level: 0 error, 1 assert, 2 warning, 3 log, 5 plain
    std::string text;
};

class LogCapture
{
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Read only while no other thread is printing.
    const std::vector<CapturedPrint>& Prints() const { return m_Prints; }
    size_t Count() const;
    // Number of prints whose text contains the fragment.
    size_t CountContaining(const std::string& fragment) const;
    bool Contains(const std::string& fragment) const { return CountContaining(fragment) != 0; }
    std::string All() const;
    void Clear();

  private:
    friend int LogCaptureHook(int level, const char* format, va_list args);
    std::vector<CapturedPrint> m_Prints;
    LogCapture* m_Previous;
};
