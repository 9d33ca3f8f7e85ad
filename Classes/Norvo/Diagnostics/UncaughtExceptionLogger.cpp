/*
 * Hooks the terminate handler to log the type, message and call stack of an uncaught exception.
 * OnTerminate gathers the first two, LogUncaughtException writes everything, and then the earlier
 * handler or abort ends the process.
 */
#include "Classes/Norvo/Diagnostics/UncaughtExceptionLogger.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <typeinfo>
#include <unistd.h>

namespace
{
// Written once, first thing at program start; only read afterwards.
std::terminate_handler s_PreviousHandler = nullptr;

void OnTerminate()
{
    const char* name = "unknown";
    const char* reason = "";
    char* demangled = nullptr;
    if (std::exception_ptr current = std::current_exception())
    {
        if (const std::type_info* type = abi::__cxa_current_exception_type())
        {
            int status = 0;
            demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
            name = demangled ? demangled : type->name();
        }
        // Rethrowing gives access to what(); a thrown value not derived from std::exception leaves
        // the reason empty.
        try
        {
            std::rethrow_exception(current);
        }
        catch (const std::exception& exception)
        {
            reason = exception.what();
        }
        catch (...)
        {
        }
    }
    LogUncaughtException(name, reason);
    // Only after logging, as name may point into this buffer; freeing null does nothing.
    std::free(demangled);
    if (s_PreviousHandler)
        s_PreviousHandler();
    std::abort();
}
} // namespace

void InstallUncaughtExceptionLogger()
{
    // A second install gets OnTerminate back; storing that would make the handler call itself
    // without end.
    std::terminate_handler previous = std::set_terminate(&OnTerminate);
    // The runtime's own default only says the same again.
    if (previous != &OnTerminate && previous != &__gnu_cxx::__verbose_terminate_handler)
        s_PreviousHandler = previous;
}

void LogUncaughtException(const char* name, const char* reason)
{
    std::fprintf(stderr, "Uncaught exception: %s: %s\n", name, reason);
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::fflush(stderr);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

void ForceCrash()
{
    std::abort();
}
