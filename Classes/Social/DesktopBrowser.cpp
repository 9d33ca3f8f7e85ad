/*
 * Hands a web address to the desktop's opener program as a child process. The address, the display
 * and the PATH are checked before anything is spawned, so a false answer means no opener was
 * started and the caller can fall back to showing text.
 */
#include "Classes/Social/DesktopBrowser.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Runtime/Foundation/Log/Console.h"

extern char** environ;

namespace
{
const char* const kOpener = "xdg-open";

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool OpenerOnPath()
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    // With <= the last folder is reached without a trailing colon. An empty PATH makes one pass,
    // where `end > start` skips the empty entry.
    while (start <= folders.size())
    {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/" + kOpener;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}
} // namespace

bool IsOpenableWebAddress(const std::string& address)
{
    if (!StartsWith(address, "https://") && !StartsWith(address, "http://") && !StartsWith(address, "file://"))
        return false;
    // The cast keeps UTF-8 bytes, negative where char is signed, from passing for control
    // characters.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return false;
    return true;
}

bool OpenInDesktopBrowser(const std::string& address)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !IsOpenableWebAddress(address) || !OpenerOnPath())
        return false;
    char* arguments[] = {const_cast<char*>(kOpener), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, kOpener, nullptr, nullptr, arguments, environ) != 0)
    {
        ConsolePrintf("%s could not be started\n", kOpener);
        return false;
    }
    // Without waitpid the finished opener would stay a zombie; waiting here would block the
    // caller.
    std::thread(
        [child]
        {
            int status = 0;
            waitpid(child, &status, 0);
        })
        .detach();
    return true;
}
