#pragma once
// The once-per-installation hardware report: one form-encoded POST of device facts with a salted MD5
// of the device identity. It is off until a statistics host and a 28-character salt are configured
// (neither is built in), and it goes only over HTTPS. "StatsDone" is stored before the request, so
// a failed report is not tried again. Main thread.
#include <string>

class WWW;

struct HardwareStatisticsSettings
{
    std::string host; // empty: nothing is sent
    std::string salt; // exactly 28 characters, else nothing is sent
};
// Read from "NORVO_HWSTATS_HOST" and "NORVO_HWSTATS_SALT" in the environment on first use.
const HardwareStatisticsSettings& GetHardwareStatisticsSettings();
void SetHardwareStatisticsSettings(const HardwareStatisticsSettings& settings);
void ResetHardwareStatisticsSettings();

// Every input of the report, as read at the moment of sending.
struct HardwareStatisticsFacts
{
    std::string os, cpu, gfxName, gfxVendor, gfxVersion, gfxDriver;
    int cpuCount = 0, ramMB = 0, vramMB = 0;
    unsigned screenWidth = 0, screenHeight = 0;
    int platform = 0;
    bool depthTextures = false, nativeShadowMaps = false;
    std::string appId, uuid, model, engineVersion, buildVersion;
};

HardwareStatisticsFacts GatherHardwareStatisticsFacts();
// The version text without " <driver>" when the driver text occurs at position 2 or later.
std::string TrimGraphicsVersion(const std::string& version, const std::string& driver);
int HardwareStatisticsFlags(const HardwareStatisticsFacts& facts);
// 32 lowercase hex digits.
std::string HardwareStatisticsHash(const HardwareStatisticsFacts& facts, const std::string& salt);
std::string BuildHardwareStatisticsBody(const HardwareStatisticsFacts& facts, const std::string& salt);
std::string EscapeFormValue(const std::string& text);

// The request it made (one reference), or null; engine cleanup releases it. Sends only in an
// interactive run with the player setting on.
WWW* SendHardwareStatistics();
// The same once those checks are made: "StatsDone", the settings, then the facts gathered and posted.
WWW* SendHardwareStatisticsReport(bool allowed, HardwareStatisticsFacts (*gather)());
void ReleaseHardwareStatisticsRequest(WWW* request);
