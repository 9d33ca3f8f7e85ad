/*
 * Splits a URL string into its parts, and compares or rebuilds URLs from those parts. Parsing is
 * the base step: the rebuild runs it itself, while the port and origin checks work on parts
 * already filled by it and rely on its lower-case scheme. No state is kept between calls.
 */
#include "Platform/URLLoading/URLParts.h"

#include <cctype>
#include <cstdlib>
#include <strings.h>

namespace
{
// Returns 0 to 15, or -1 for a character that is no hex digit, which lets the decoder tell a bad
// escape from a zero.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes in a single pass: "%41" gives 4 * 16 + 1 = 65, "A", while "%2541" gives "%41" and is not
// decoded again. A malformed or cut-off escape such as "%4" at the end stays as written.
std::string PercentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%')
        {
            int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high >= 0 && low >= 0)
            {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

bool ParseURL(const std::string& url, URLParts& parts)
{
    parts = URLParts();
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0)
        return false;
    for (size_t i = 0; i < schemeEnd; ++i)
    {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    parts.scheme = Lower(url.substr(0, schemeEnd));
    size_t authorityStart = schemeEnd + 3;
    size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos)
        authorityEnd = url.size();
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    // The last "@" ends the user info: a password may hold an unescaped "@".
    size_t at = authority.rfind('@');
    if (at != std::string::npos)
    {
        parts.hasUserInfo = true;
        std::string userInfo = authority.substr(0, at);
        size_t colon = userInfo.find(':');
        // The split at the first colon comes before decoding, so an escaped "%3A" in the user name
        // does not end it. Without a colon the whole text is the user.
        parts.user = PercentDecode(userInfo.substr(0, colon));
        if (colon != std::string::npos)
            parts.password = PercentDecode(userInfo.substr(colon + 1));
        authority = authority.substr(at + 1);
    }
    size_t portColon = std::string::npos;
    if (!authority.empty() && authority[0] == '[')
    {
        // A bracketed IPv6 host holds colons of its own, so only one right after "]" starts a
        // port: "[::1]:8080" gives port "8080" and host "[::1]", brackets kept.
        size_t close = authority.find(']');
        if (close == std::string::npos)
            return false;
        if (close + 1 < authority.size() && authority[close + 1] == ':')
            portColon = close + 1;
    }
    else
        portColon = authority.rfind(':');
    if (portColon != std::string::npos)
    {
        // "host:" passes with an empty port, which then counts as none written.
        parts.port = authority.substr(portColon + 1);
        for (char c : parts.port)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        authority = authority.substr(0, portColon);
    }
    // A colon left in the host means the port was not the last colon's: no valid authority.
    if (authority.find(':') != std::string::npos && authority[0] != '[')
        return false;
    parts.host = authority;
    std::string rest = url.substr(authorityEnd);
    // The fragment must go first, since a "?" behind "#" belongs to it: "/a#b?c" has no query.
    size_t hash = rest.find('#');
    if (hash != std::string::npos)
    {
        parts.hasFragment = true;
        parts.fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    size_t question = rest.find('?');
    if (question != std::string::npos)
    {
        parts.hasQuery = true;
        parts.query = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    parts.path = rest;
    return true;
}

std::string URLWithoutUserInfo(const std::string& url)
{
    URLParts parts;
    if (!ParseURL(url, parts) || !parts.hasUserInfo)
        return url;
    std::string out = parts.scheme + "://" + parts.host;
    if (!parts.port.empty())
        out += ":" + parts.port;
    out += parts.path;
    if (parts.hasQuery)
        out += "?" + parts.query;
    if (parts.hasFragment)
        out += "#" + parts.fragment;
    return out;
}

int EffectivePort(const URLParts& parts)
{
    if (!parts.port.empty())
        return std::atoi(parts.port.c_str());
    if (parts.scheme == "http")
        return 80;
    if (parts.scheme == "https")
        return 443;
    return 0;
}

bool SameOrigin(const URLParts& a, const URLParts& b)
{
    return a.scheme == b.scheme && strcasecmp(a.host.c_str(), b.host.c_str()) == 0 &&
           EffectivePort(a) == EffectivePort(b);
}
