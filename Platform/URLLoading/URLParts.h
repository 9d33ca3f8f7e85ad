#pragma once
// A URL taken apart the way the connection delegate needs it: user and password out, everything
// else kept. Plain text in, plain text out; no percent-decoding except for the credentials.
#include <string>

struct URLParts
{
    std::string scheme; // lower case, without "://"
    std::string user;   // percent-decoded
    std::string password;
    bool hasUserInfo = false;
    std::string host;
    std::string port;     // digits as written; empty when none
    std::string path;     // from the first "/" after the authority, without query and fragment
    std::string query;    // without "?"; hasQuery tells an empty one from none
    std::string fragment; // without "#"
    bool hasQuery = false;
    bool hasFragment = false;
};

// False when the text has no "scheme://" authority form.
bool ParseURL(const std::string& url, URLParts& parts);
// The URL rebuilt without its user-info part (query and fragment kept). Text that does not parse
// comes back unchanged.
std::string URLWithoutUserInfo(const std::string& url);
// The port the transfer goes to: the written one, else the scheme's (80 http, 443 https, 0 other).
int EffectivePort(const URLParts& parts);
// Same scheme, host (ignoring case) and effective port: where a script's headers may follow a redirect.
bool SameOrigin(const URLParts& a, const URLParts& b);
