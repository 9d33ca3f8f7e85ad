/*
 * Decides whether a name from an archive may be used as a path, first checking each part between
 * slashes, then comparing the whole name with the reserved ones.
 */
#include "Runtime/Foundation/Streams/ArchiveFileName.h"

#include <strings.h>

namespace
{
const char* const kReservedNames[] = {
    "mainData",
    "library/norvo default resources",
    "library/norvo_web_old",
    "library/norvo editor resources",
};

// Needs at least one digit and nothing after the digits: "LEVEL12" matches, "level" and "level1a"
// do not.
bool IsLevelFileName(const std::string& name)
{
    if (name.size() <= 5 || strncasecmp(name.c_str(), "level", 5) != 0)
        return false;
    for (size_t i = 5; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}
} // namespace

bool IsAllowedArchiveFileName(const std::string& name)
{
    if (name.empty())
        return false;
    size_t start = 0;
    // The <= catches a trailing slash: for "a/" start reaches 2, the size, and the last component
    // is empty.
    while (start <= name.size())
    {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos)
            slash = name.size();
        const std::string component = name.substr(start, slash - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        start = slash + 1;
    }
    // Path lookups in the persistent manager ignore case, so reserved names do too.
    for (const char* reserved : kReservedNames)
        if (strcasecmp(name.c_str(), reserved) == 0)
            return false;
    return !IsLevelFileName(name);
}
