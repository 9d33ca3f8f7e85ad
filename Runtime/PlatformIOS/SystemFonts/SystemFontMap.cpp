#include "Runtime/PlatformIOS/SystemFonts/SystemFontMap.h"

#include "Runtime/PlatformIOS/Device/DeviceQueries.h"
#include "Runtime/PlatformIOS/PlatformShellHooks.h"
#include "Runtime/PlatformIOS/SystemFonts/SystemFontRows.h"

#include <cstring>

namespace
{
void RegisterFontRows(SystemFontMap& registry, SystemFontGroup group, const SystemFontRow* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (rows[i].groups & (1u << group))
            RegisterSystemFontFace(registry, rows[i].fileKey, rows[i].faceIndex, rows[i].family, rows[i].style,
                                   rows[i].styleFlags, rows[i].faceFlags);
}
} // namespace

SystemFontGroup ChooseSystemFontGroup(const char* systemVersion)
{
    if (CompareVersionTexts(systemVersion, "8.2") >= 0)
        return kSystemFontGroup8_2;
    if (CompareVersionTexts(systemVersion, "8.1") >= 0)
        return kSystemFontGroup8_1;
    if (CompareVersionTexts(systemVersion, "8.0") >= 0)
        return kSystemFontGroup8_0;
    // The system never runs below 7.0.
    return kSystemFontGroup7_0;
}

void RegisterSystemFontFace(SystemFontMap& registry, const std::string& fileKey, int32_t faceIndex, const char* family,
                            const char* style, int32_t styleFlags, int32_t faceFlags)
{
    SystemFontInfo& info = registry[fileKey][faceIndex];
    info.family = family;
    info.style = style;
    info.styleFlags = styleFlags;
    info.faceFlags = faceFlags;
}

void RegisterSystemFontGroup(SystemFontMap& registry, SystemFontGroup group)
{
    RegisterFontRows(registry, group, kDeviceSystemFontRows, kDeviceSystemFontRowCount);
    RegisterFontRows(registry, group, kMachineSystemFontRows, kMachineSystemFontRowCount);
}

void RegisterSystemFonts(SystemFontMap& registry)
{
    if (!registry.empty())
        return;
    const PlatformShellHooks& hooks = GetPlatformShellHooks();
    const char* version = hooks.platformSystemVersion ? hooks.platformSystemVersion() : nullptr;
    RegisterSystemFontGroup(registry, version ? ChooseSystemFontGroup(version) : kSystemFontGroup8_2);
}

bool FindSystemFontFace(const SystemFontMap& registry, const char* family, const char* style, std::string* fileKey,
                        int32_t* faceIndex)
{
    for (const auto& file : registry)
        for (const auto& face : file.second)
            if (std::strcmp(face.second.family, family) == 0 && std::strcmp(face.second.style, style) == 0)
            {
                *fileKey = file.first;
                *faceIndex = face.first;
                return true;
            }
    return false;
}
