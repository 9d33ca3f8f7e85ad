#include "Platform/DeviceKit/VendorIdentifier.h"

#include <cstdio>
#include <fstream>
#include <sys/random.h>

namespace
{
const char kFileName[] = "VendorIdentifier";

std::string MakeRandomUUID()
{
    unsigned char bytes[16];
    if (getrandom(bytes, sizeof(bytes), 0) != (ssize_t)sizeof(bytes))
        return std::string();
    bytes[6] = (bytes[6] & 0x0F) | 0x40; // version 4
    bytes[8] = (bytes[8] & 0x3F) | 0x80; // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}
} // namespace

bool IsUUIDText(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

std::string LoadOrCreateVendorIdentifier(const std::string& folder)
{
    const std::string path = folder + "/" + kFileName;
    std::string kept;
    std::ifstream in(path);
    if (in >> kept && IsUUIDText(kept))
        return kept;

    const std::string made = MakeRandomUUID();
    if (made.empty())
        return made;
    // Written beside and renamed, so a crash mid-write never leaves a half identifier behind.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << made << '\n';
        if (!out.flush())
            return made;
    }
    std::rename(temporary.c_str(), path.c_str());
    return made;
}
