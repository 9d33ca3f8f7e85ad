/*
 * Cuts a URL at its query or fragment, then erases what precedes the last '@' of the authority.
 */
#include "Runtime/Foundation/Streams/UrlForLog.h"

std::string UrlForLog(const std::string& url)
{
    std::string result = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = result.find("://");
    const size_t authorityStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t authorityEnd = result.find('/', authorityStart);
    const size_t at = result.rfind('@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd);
    if (at != std::string::npos && at >= authorityStart)
        result.erase(authorityStart, at + 1 - authorityStart);
    return result;
}
