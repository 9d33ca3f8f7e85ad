/*
 * Judges URLs by their text alone, without decoding escapes or looking at the disk.
 */
#include "Platform/AVFoundation/MediaURL.h"

#include <cctype>

std::string FilePathOfURL(const std::string& url)
{
    const std::string scheme = "file://";
    if (url.compare(0, scheme.size(), scheme) != 0)
        return std::string();
    return url.substr(scheme.size());
}

bool IsWellFormedURL(const std::string& url)
{
    const size_t separator = url.find("://");
    if (separator == std::string::npos || separator == 0 || separator + 3 >= url.size())
        return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (size_t i = 0; i < separator; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}
