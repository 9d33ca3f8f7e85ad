/*
 * Joins, splits and compares path strings purely as text, without touching the disk. The functions
 * share no state and can be called in any order. A path without a slash is taken as a lone last
 * component, so its parent is the empty string.
 */
#include "Runtime/Foundation/Files/PathNameUtility.h"

#include "Runtime/Foundation/Utility/StringUtility.h"

std::string AppendPathName(const std::string& a, const std::string& b)
{
    if (b.empty())
        return a;
    if (a.empty())
        return b;
    const bool aSlash = a.back() == '/';
    const bool bSlash = b.front() == '/';
    // One of the two slashes is dropped: "a/" and "/b" give "a/b".
    if (aSlash && bSlash)
        return a + b.substr(1);
    if (aSlash || bSlash)
        return a + b;
    return a + "/" + b;
}

std::string AppendPathExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty())
        return path;
    return path + "." + extension;
}

std::string GetPathExtension(const std::string& path)
{
    for (size_t i = path.size(); i-- > 0;)
    {
        // A slash met before any dot ends the search, so "a.b/c" has no extension.
        if (path[i] == '/')
            return std::string();
        if (path[i] == '.')
            return path.substr(i + 1);
    }
    return std::string();
}

std::string RemovePathExtension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return path;
    const size_t slash = path.rfind('/');
    // The last dot belongs to a folder name here, so "a.b/c" comes back whole.
    if (slash != std::string::npos && slash > dot)
        return path;
    return path.substr(0, dot);
}

std::string RemoveLastPathComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return path.substr(0, slash);
}

std::string GetLastPathComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return path;
    return path.substr(slash + 1);
}

const char* FindLastPathComponentStart(const char* characters, size_t count)
{
    for (size_t i = count; i-- > 0;)
    {
        if (characters[i] == '/')
            return characters + i + 1;
    }
    return characters;
}

std::string ToPlatformPath(const std::string& path)
{
    return path;
}

bool IsPathUnderFolder(const std::string& path, const std::string& folder)
{
    if (folder.size() > path.size())
        return false;
    for (size_t i = 0; i < folder.size(); ++i)
    {
        if (FoldAscii(path[i]) != FoldAscii(folder[i]))
            return false;
    }
    // A matching prefix is not enough: "Assets2/x" is not under "Assets", since the byte at index
    // 6 is '2'. An empty folder holds every path.
    return path.size() == folder.size() || folder.empty() || path[folder.size()] == '/' || folder.back() == '/';
}
