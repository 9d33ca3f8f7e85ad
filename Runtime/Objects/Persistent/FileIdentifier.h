#pragma once
// One file that a serialized file refers to: its path name as the player knows it, plus the GUID and
// type the file carries for it.
#include <cstdint>
#include <string>

struct FileIdentifier
{
    std::string pathName;
    int type = 0;
    uint32_t guid[4] = {0, 0, 0, 0};
};
