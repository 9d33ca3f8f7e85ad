#pragma once
// The rows of the system-font table. Each row names the groups it belongs to as a bit mask
// (1 << SystemFontGroup). The device's own rows are kept by hand; the rows of the fonts installed on
// the build machine are generated at build time (Tools/SystemFontTableTool.cpp) and belong to every
// group.
#include <cstddef>
#include <cstdint>

struct SystemFontRow
{
    uint32_t groups;
    const char* fileKey;
    int32_t faceIndex;
    const char* family;
    const char* style;
    int32_t styleFlags;
    int32_t faceFlags;
};

const uint32_t kAllSystemFontGroups = 0xF;

extern const SystemFontRow kDeviceSystemFontRows[];
extern const size_t kDeviceSystemFontRowCount;
extern const SystemFontRow kMachineSystemFontRows[];
extern const size_t kMachineSystemFontRowCount;
