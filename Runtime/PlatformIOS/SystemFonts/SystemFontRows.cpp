/*
 * Holds the hand-kept rows as constant data, each tagged with the system groups it serves, and
 * exports their count, since the header declares the array without a size.
 */
#include "Runtime/PlatformIOS/SystemFonts/SystemFontRows.h"

#include "Runtime/PlatformIOS/SystemFonts/SystemFontMap.h"

namespace
{
// One bit for each group: k8_2 is 1u << 3 = 8, and the four masks together give 15, the 0xF of
// kAllSystemFontGroups.
const uint32_t k7_0 = 1u << kSystemFontGroup7_0;
const uint32_t k8_0 = 1u << kSystemFontGroup8_0;
const uint32_t k8_1 = 1u << kSystemFontGroup8_1;
const uint32_t k8_2 = 1u << kSystemFontGroup8_2;
} // namespace

const SystemFontRow kDeviceSystemFontRows[] = {
    {k8_1, "AlNile", 0, "Al Nile", "Regular", 0, 2073},
    {k8_1, "AlNile", 3, ".Al Nile PUA", "Bold", 2, 2073},
    {kAllSystemFontGroups, "ArialBoldItalic", 0, "Arial", "Bold Italic", 3, 2137},
    {kAllSystemFontGroups, "CourierNew", 0, "Courier New", "Regular", 0, 2079},
    {kAllSystemFontGroups, "CourierNewItalic", 0, "Courier New", "Italic", 1, 2077},
    {kAllSystemFontGroups, "Zapfino", 0, "Zapfino", "Regular", 1, 2073},
    {kAllSystemFontGroups, "AppleGothic", 0, "AppleGothic", "Regular", 0, 537},
    {kAllSystemFontGroups, "AppleSDGothicNeo-Regular", 0, "Apple SD Gothic Neo", "Regular", 0, 57},
    {k8_2, "AppleColorEmoji_2x", 0, "Apple Color Emoji", "Regular", 0, 2105},
    {k7_0, "STHeiti-Light", 9, ".Heiti J", "Light", 0, 2105},
    {k8_0, "Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 601},
    {k8_2, "HelveticaNeue", 12, ".Helvetica Neue Interface", "Bold Italic", 3, 2137},
};
// Taken here because sizeof needs the whole array in view.
const size_t kDeviceSystemFontRowCount = sizeof(kDeviceSystemFontRows) / sizeof(kDeviceSystemFontRows[0]);
