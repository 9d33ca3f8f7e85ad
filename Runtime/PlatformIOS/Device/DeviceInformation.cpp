/*
 * Answers questions about the iOS device, such as its model, generation, screen density,
 * identifiers, language and target resolution. What is read from the device profile is kept in one
 * shared cache once an answer is found. The model string leads to a generation number, which in
 * turn picks the density and influences the target resolution. Text getters return pointers into
 * the cache, so these hold only until ResetDeviceInformation replaces it. The cache has no lock.
 */
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"

#include "Platform/DeviceKit/DeviceProfile.h"
#include "Platform/DeviceKit/VendorIdentifier.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/PlatformIOS/ScreenStateIPhone.h"
#include "Runtime/Player/Settings/PlayerSettings.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// A kept platform string: null until set.
struct KeptText
{
    // Kept apart from the text so that "not set" (Get answers null) differs from a text that is
    // set but empty.
    bool set = false;
    std::string text;
    const char* Get() const { return set ? text.c_str() : nullptr; }
    void Keep(const std::string& value)
    {
        text = value;
        set = true;
    }
};

// The markers for "not known yet" differ: generation uses 0, while density and language use
// negative values. Language can't use 0, because that is the value of the "af" row.
struct DeviceCache
{
    KeptText model;
    int32_t generation = 0;
    float dpi = -1.0f;
    KeptText vendorIdentifier;
    KeptText uniqueIdentifier;
    KeptText advertisingIdentifier;
    bool advertisingTracking = false;
    KeptText deviceName;
    KeptText systemName;
    KeptText systemVersion;
    int32_t systemLanguage = -1;
};

DeviceCache s_DeviceCache;

bool ModelStartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The decimal number after the comma, as atoi reads it.
int NumberAfterComma(const char* model)
{
    // "iPad4,7" gives 7. A model without a comma gives 0, and so does one with no digits after it.
    const char* comma = std::strchr(model, ',');
    return comma ? std::atoi(comma + 1) : 0;
}

// Pairs a two-letter code with the number SystemLanguageOfCode answers. Codes may share a number,
// as "he" and "iw" share 17.
struct LanguageRow
{
    const char* code;
    int32_t value;
};

// In table order: the first two characters of the preferred language pick the first matching row.
const LanguageRow kLanguages[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"hr", 31}, {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},
    {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sr", 31},
    {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};
// One above the highest number in the table, so it can't be taken for a listed language.
const int32_t kUnknownLanguage = 40;

void FetchVendorIdentifier()
{
    if (s_DeviceCache.vendorIdentifier.set)
        return;
    const DeviceProfile& profile = GetDeviceProfile();
    if (!profile.answersIdentifierForVendor)
        return;
    // The profile's own folder comes first and the persistent data path is the fallback. Without a
    // folder or an identifier the cache stays unset, and the next call tries again.
    const std::string folder =
        profile.vendorIdentifierFolder.empty() ? GetPersistentDataPath() : profile.vendorIdentifierFolder;
    const std::string identifier = folder.empty() ? std::string() : LoadOrCreateVendorIdentifier(folder);
    if (!identifier.empty())
        s_DeviceCache.vendorIdentifier.Keep(identifier);
}

// A device text is asked again while the platform has none.
const char* KeptProfileText(KeptText& kept, const std::string& answer)
{
    // Once a text is kept, a later change in the profile no longer shows until the cache is reset.
    if (!kept.set && !answer.empty())
        kept.Keep(answer);
    return kept.Get();
}
} // namespace

// The order matters: specific models are tested first, and the bare "iPhone", "iPad" and "iPod"
// prefixes at the end catch the remaining ones, so "iPhone9,1" gives 10001. Moved up, those
// prefixes would swallow the specific cases. Null and models of no listed family give 0.
int32_t DeviceGenerationOfModel(const char* model)
{
    if (!model)
        return 0;
    const int n = NumberAfterComma(model);
    if (std::strcmp(model, "iPhone2,1") == 0)
        return 3;
    if (ModelStartsWith(model, "iPhone3,"))
        return 8;
    if (ModelStartsWith(model, "iPhone4,"))
        return 11;
    // The number after the comma splits models that share a prefix: "iPhone5,2" gives 13 and
    // "iPhone5,3" gives 17.
    if (ModelStartsWith(model, "iPhone5,"))
        return n < 3 ? 13 : 17;
    if (ModelStartsWith(model, "iPhone6,"))
        return 18;
    if (ModelStartsWith(model, "iPhone7,2"))
        return 21;
    if (ModelStartsWith(model, "iPhone7,1"))
        return 22;
    if (std::strcmp(model, "iPod1,1") == 0)
        return 4;
    if (std::strcmp(model, "iPod2,1") == 0)
        return 5;
    if (std::strcmp(model, "iPod3,1") == 0)
        return 6;
    if (std::strcmp(model, "iPod4,1") == 0)
        return 9;
    if (ModelStartsWith(model, "iPod5,"))
        return 14;
    if (std::strcmp(model, "iPad1,1") == 0)
        return 7;
    if (ModelStartsWith(model, "iPad2,"))
        return n < 5 ? 10 : 15;
    if (ModelStartsWith(model, "iPad3,"))
        return n < 4 ? 12 : 16;
    // Three ranges: "iPad4,3" gives 19, "iPad4,4" gives 20 and "iPad4,7" gives 23.
    if (ModelStartsWith(model, "iPad4,"))
        return n < 4 ? 19 : (n < 7 ? 20 : 23);
    // "iPad5,1" and "iPad5,2" fail this test and end at the general iPad answer of 10002.
    if (ModelStartsWith(model, "iPad5,") && n >= 3)
        return 24;
    if (ModelStartsWith(model, "iPhone"))
        return 10001;
    if (ModelStartsWith(model, "iPad"))
        return 10002;
    if (ModelStartsWith(model, "iPod"))
        return 10003;
    return 0;
}

// Answers -1 for a generation without an entry, 0 included, which sends GetDeviceDPI on to the
// profile's density. A new generation number needs a case here as well as in
// DeviceGenerationOfModel.
float DeviceDPIOfGeneration(int32_t generation)
{
    switch (generation)
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 15:
        return 163.0f;
    case 7:
    case 10:
        return 132.0f;
    case 8:
    case 9:
    case 11:
    case 13:
    case 14:
    case 17:
    case 18:
    case 20:
    case 21:
    case 23:
    case 10001:
    case 10003:
        return 326.0f;
    case 12:
    case 16:
    case 19:
    case 24:
    case 10002:
        return 264.0f;
    case 22:
        return 401.0f;
    default:
        return -1.0f;
    }
}

// Only the first two characters count and case matters: "en-GB" gives 10, while "EN" gives 40. A
// one-letter code matches no row, as its terminator differs from the row's second letter.
int32_t SystemLanguageOfCode(const char* languageCode)
{
    if (!languageCode)
        return kUnknownLanguage;
    for (const LanguageRow& row : kLanguages)
        if (std::strncmp(languageCode, row.code, 2) == 0)
            return row.value;
    return kUnknownLanguage;
}

// Settings 3 and 4 scale the screen by a factor that depends on the generation, 5 to 7 write fixed
// sizes whatever the screen is, and other values keep the screen's size.
void TargetResolutionFor(int32_t setting, int32_t generation, int32_t screenWidth, int32_t screenHeight, int32_t* width,
                         int32_t* height)
{
    float scale = 1.0f;
    switch (setting)
    {
    case 3:
        // Scaled sizes are cut to whole pixels, not rounded: for generation 21 the factor is 0.75,
        // so 750 by 1334 becomes 562 by 1000.
        scale = generation == 8 ? 0.6f : (generation == 7 ? 0.5f : 0.75f);
        break;
    case 4:
        scale = generation == 8 ? 0.8f : (generation == 7 ? 0.75f : 1.0f);
        break;
    case 5:
        *width = 320;
        *height = 480;
        return;
    case 6:
        *width = 640;
        *height = 960;
        return;
    case 7:
        *width = 768;
        *height = 1024;
        return;
    default:
        break;
    }
    *width = static_cast<int32_t>(screenWidth * scale);
    *height = static_cast<int32_t>(screenHeight * scale);
}

const char* GetDeviceModel()
{
    return KeptProfileText(s_DeviceCache.model, GetDeviceProfile().machine);
}

int32_t QueryDeviceGeneration()
{
    // Since 0 also means an unknown model, such a model is looked up again on each call, which
    // lets a model string that arrives late still count.
    if (s_DeviceCache.generation == 0)
        s_DeviceCache.generation = DeviceGenerationOfModel(GetDeviceModel());
    return s_DeviceCache.generation;
}

float GetDeviceDPI()
{
    if (s_DeviceCache.dpi >= 0.0f)
        return s_DeviceCache.dpi;
    // The generation table goes first, and the profile's density is used only where the table has
    // no entry. If neither knows, the cached -1 is returned and the next call asks again.
    float dpi = DeviceDPIOfGeneration(QueryDeviceGeneration());
    if (dpi < 0.0f && GetDeviceProfile().screenDPI > 0.0f)
        dpi = GetDeviceProfile().screenDPI;
    if (dpi < 0.0f)
        return s_DeviceCache.dpi;
    s_DeviceCache.dpi = dpi;
    return dpi;
}

void QueryTargetResolution(int32_t* width, int32_t* height)
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const ScreenStateIPhone& screen = GetScreenStateIPhone();
    // Without player settings the setting is 0, which leaves the system's width and height
    // unscaled.
    TargetResolutionFor(settings ? settings->targetResolution : 0, QueryDeviceGeneration(), screen.systemWidth,
                        screen.systemHeight, width, height);
}

const char* GetDeviceUniqueIdentifier()
{
    // The unique identifier is a copy of the vendor identifier. While that can't be had, this
    // stays null and each call tries again.
    if (!s_DeviceCache.uniqueIdentifier.set)
    {
        FetchVendorIdentifier();
        if (s_DeviceCache.vendorIdentifier.set)
            s_DeviceCache.uniqueIdentifier.Keep(s_DeviceCache.vendorIdentifier.text);
    }
    return s_DeviceCache.uniqueIdentifier.Get();
}

const char* GetVendorIdentifier()
{
    FetchVendorIdentifier();
    return s_DeviceCache.vendorIdentifier.Get();
}

const char* GetAdvertisingIdentifier()
{
    return s_DeviceCache.advertisingIdentifier.Get();
}

bool IsAdvertisingTrackingEnabled()
{
    return s_DeviceCache.advertisingTracking;
}

const char* GetDeviceName()
{
    return KeptProfileText(s_DeviceCache.deviceName, GetDeviceProfile().deviceName);
}

const char* GetSystemName()
{
    return KeptProfileText(s_DeviceCache.systemName, GetDeviceProfile().systemName);
}

const char* GetSystemVersion()
{
    return KeptProfileText(s_DeviceCache.systemVersion, GetDeviceProfile().systemVersion);
}

int32_t GetSystemLanguage()
{
    if (s_DeviceCache.systemLanguage < 0)
    {
        const std::string& preferred = GetDeviceProfile().preferredLanguage;
        // The unknown answer is kept too: 40 is not negative, so the preferred language is read
        // just once until a reset.
        s_DeviceCache.systemLanguage = preferred.empty() ? kUnknownLanguage : SystemLanguageOfCode(preferred.c_str());
    }
    return s_DeviceCache.systemLanguage;
}

void ResetDeviceInformation()
{
    // Assigning a fresh cache puts every field back to its unset marker at once, so a field added
    // later is reset without a change here.
    s_DeviceCache = DeviceCache();
}
