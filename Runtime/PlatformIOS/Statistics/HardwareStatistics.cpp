#include "Runtime/PlatformIOS/Statistics/HardwareStatistics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Threads/SystemInfo.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Foundation/Utility/StringUtility.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"
#include "Runtime/PlatformIOS/Device/SmallPlatformFunctions.h"
#include "Runtime/Player/Prefs/PlayerPrefs.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Utility/PlatformIdentity.h"
#include "Runtime/Player/WWW/WWW.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"

namespace
{
const size_t kSaltLength = 28;

struct SettingsSlot
{
    bool read = false;
    HardwareStatisticsSettings settings;
};

SettingsSlot& Slot()
{
    static SettingsSlot slot;
    return slot;
}

std::string Text(const char* text)
{
    return text ? text : "";
}
} // namespace

const HardwareStatisticsSettings& GetHardwareStatisticsSettings()
{
    SettingsSlot& slot = Slot();
    if (!slot.read)
    {
        slot.settings.host = Text(std::getenv("NORVO_HWSTATS_HOST"));
        slot.settings.salt = Text(std::getenv("NORVO_HWSTATS_SALT"));
        slot.read = true;
    }
    return slot.settings;
}

void SetHardwareStatisticsSettings(const HardwareStatisticsSettings& settings)
{
    Slot().settings = settings;
    Slot().read = true;
}

void ResetHardwareStatisticsSettings()
{
    Slot() = SettingsSlot();
}

HardwareStatisticsFacts GatherHardwareStatisticsFacts()
{
    HardwareStatisticsFacts facts;
    const GraphicsCaps& caps = GetGraphicsCaps();
    facts.os = GetOperatingSystemDescription();
    facts.cpu = GetProcessorTypeName();
    facts.gfxName = caps.rendererString;
    facts.gfxVendor = caps.vendorString;
    facts.gfxVersion = caps.fixedVersionString;
    facts.gfxDriver = caps.driverVersionString;
    facts.cpuCount = GetProcessorCount();
    facts.ramMB = GetPhysicalMemoryMB();
    facts.vramMB = static_cast<int>(caps.videoMemoryMB);
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        facts.screenWidth = static_cast<unsigned>(screen->GetWidth());
        facts.screenHeight = static_cast<unsigned>(screen->GetHeight());
    }
    facts.platform = GetRuntimePlatform();
    facts.depthTextures = caps.hasNativeDepthTexture != 0;
    facts.nativeShadowMaps = caps.hasNativeShadowMap != 0;
    facts.appId = GetPlayerSettings().iPhoneBundleIdentifier;
    facts.uuid = Text(GetDeviceUniqueIdentifier());
    facts.model = Text(GetDeviceModel());
    facts.engineVersion = WWW::GetEngineVersion();
    BuildSettings* build = GetBuildSettingsPtr();
    facts.buildVersion = build ? build->m_Version : "0.0.0";
    return facts;
}

std::string TrimGraphicsVersion(const std::string& version, const std::string& driver)
{
    size_t position = driver.empty() ? std::string::npos : version.find(driver);
    if (position == std::string::npos || position < 2)
        return version;
    std::string trimmed = version;
    trimmed.erase(position - 1, driver.size() + 1);
    return trimmed;
}

int HardwareStatisticsFlags(const HardwareStatisticsFacts& facts)
{
    int flags = (1 << 1) | (1 << 6) | (1 << 7) | (1 << 11);
    if (facts.depthTextures)
        flags |= 1 << 24;
    if (facts.nativeShadowMaps)
        flags |= 1 << 25;
    return flags;
}

std::string HardwareStatisticsHash(const HardwareStatisticsFacts& facts, const std::string& salt)
{
    std::string input = salt + facts.uuid + facts.os + facts.cpu + facts.gfxName + facts.gfxVendor +
                        TrimGraphicsVersion(facts.gfxVersion, facts.gfxDriver);
    uint8_t digest[16] = {};
    ComputeMD5(input.data(), input.size(), digest);
    return BytesToHexString(digest, sizeof(digest));
}

std::string EscapeFormValue(const std::string& text)
{
    static const char kReserved[] = "@&;:<>=?\"'/\\!#%+";
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text)
    {
        if (c == ' ')
            out += '+';
        else if (c < 0x20 || c > 0x7E || std::strchr(kReserved, c))
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string BuildHardwareStatisticsBody(const HardwareStatisticsFacts& facts, const std::string& salt)
{
    char screen[32];
    std::snprintf(screen, sizeof(screen), "%u x %u", facts.screenWidth, facts.screenHeight);
    std::string body;
    body += "os=" + EscapeFormValue(facts.os);
    body += "&cpu=" + EscapeFormValue(facts.cpu);
    body += "&gfxname=" + EscapeFormValue(facts.gfxName);
    body += "&gfxvendor=" + EscapeFormValue(facts.gfxVendor);
    body += "&gfxversion=" + EscapeFormValue(TrimGraphicsVersion(facts.gfxVersion, facts.gfxDriver));
    body += "&gfxdriver=" + EscapeFormValue(facts.gfxDriver);
    body += "&cpucount=" + std::to_string(facts.cpuCount);
    body += "&ram=" + std::to_string(facts.ramMB);
    body += "&vram=" + std::to_string(facts.vramMB);
    body += "&screen=" + EscapeFormValue(screen);
    body += "&platform=" + std::to_string(facts.platform);
    body += "&flags=" + std::to_string(HardwareStatisticsFlags(facts));
    body += "&hash=" + HardwareStatisticsHash(facts, salt);
    body += "&appId=" + EscapeFormValue(facts.appId);
    body += "&uuid=" + facts.uuid;
    body += "&model=" + facts.model;
    body += "&norvo=" + facts.engineVersion;
    body += "&build=" + facts.buildVersion;
    return body;
}

WWW* SendHardwareStatistics()
{
    PlayerSettings* player = GetPlayerSettingsPtr();
    bool allowed = IsInteractiveMode() && player && player->enableHWStatistics;
    return SendHardwareStatisticsReport(allowed, allowed ? &GatherHardwareStatisticsFacts : nullptr);
}

WWW* SendHardwareStatisticsReport(bool allowed, HardwareStatisticsFacts (*gather)())
{
    if (!allowed || !gather || PlayerPrefs::GetBool("StatsDone", false))
        return nullptr;
    const HardwareStatisticsSettings& settings = GetHardwareStatisticsSettings();
    // Unconfigured, nothing is sent and nothing is recorded.
    if (settings.host.empty())
        return nullptr;
    if (settings.salt.size() != kSaltLength || settings.host.find_first_of("/?#@ ") != std::string::npos)
    {
        NORVO_ERROR("Hardware statistics are not sent: the host must be a plain host name and the salt 28 characters");
        return nullptr;
    }
    PlayerPrefs::SetBool("StatsDone", true);
    std::string body = BuildHardwareStatisticsBody(gather(), settings.salt);
    WWWHeaders headers;
    headers["Content-Type"] = "application/x-www-form-urlencoded";
    std::string url = "https://" + settings.host + "/HWStats.cgi";
    return WWW::Create(url.c_str(), body.data(), static_cast<int>(body.size()), headers, false, 0, 0);
}

void ReleaseHardwareStatisticsRequest(WWW* request)
{
    WWW::Release(request);
}
