#include <gtest/gtest.h>

#include <cstdlib>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/PlatformIOS/Statistics/HardwareStatistics.h"
#include "Runtime/Player/Prefs/PlayerPrefs.h"
#include "Runtime/Player/Prefs/UserDefaults.h"
#include "Runtime/Player/WWW/WWW.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char kSalt[] = "0123456789abcdefghijklmnopqr"; // 28 characters, a test value

HardwareStatisticsFacts FakeDevice()
{
    HardwareStatisticsFacts facts;
    facts.os = "iPhone OS 8.1";
    facts.cpu = "armv7s";
    facts.gfxName = "PowerVR SGX 543";
    facts.gfxVendor = "Imagination Technologies";
    facts.gfxVersion = "OpenGL ES 2.0 IMGSGX543-97";
    facts.gfxDriver = "IMGSGX543-97";
    facts.cpuCount = 2;
    facts.ramMB = 512;
    facts.vramMB = 256;
    facts.screenWidth = 1136;
    facts.screenHeight = 640;
    facts.platform = 8;
    facts.depthTextures = true;
    facts.appId = "com.norvo.game";
    facts.uuid = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    facts.model = "iPhone5,2";
    facts.engineVersion = "4.6.3f1";
    facts.buildVersion = "1.2.3";
    return facts;
}

TEST(HardwareStatistics, TheBodyAndItsSaltedHashMatchTheGoldenReport)
{
    // The hash is MD5 of salt, identifier, system, processor, renderer, vendor and trimmed version,
    // unescaped and without separators.
    EXPECT_EQ(HardwareStatisticsHash(FakeDevice(), kSalt), "7502bc32d5360b9ac814d1e23ebe4eae");
    EXPECT_EQ(BuildHardwareStatisticsBody(FakeDevice(), kSalt),
              "os=iPhone+OS+8.1&cpu=armv7s&gfxname=PowerVR+SGX+543&gfxvendor=Imagination+Technologies"
              "&gfxversion=OpenGL+ES+2.0&gfxdriver=IMGSGX543-97&cpucount=2&ram=512&vram=256&screen=1136+x+640"
              "&platform=8&flags=16779458&hash=7502bc32d5360b9ac814d1e23ebe4eae&appId=com.norvo.game"
              "&uuid=6F9619FF-8B86-D011-B42D-00C04FC964FF&model=iPhone5,2&norvo=4.6.3f1&build=1.2.3");
}

TEST(HardwareStatistics, FlagsCarryTheFixedBitsAndOneBitPerGraphicsFeature)
{
    HardwareStatisticsFacts facts = FakeDevice();
    facts.depthTextures = false;
    EXPECT_EQ(HardwareStatisticsFlags(facts), 2242);
    facts.nativeShadowMaps = true;
    EXPECT_EQ(HardwareStatisticsFlags(facts), 2242 | (1 << 25));
    facts.depthTextures = true;
    EXPECT_EQ(HardwareStatisticsFlags(facts), 2242 | (1 << 24) | (1 << 25));
}

TEST(HardwareStatistics, TheVersionLosesTheDriverOnlyWhenItFollowsOtherText)
{
    EXPECT_EQ(TrimGraphicsVersion("OpenGL ES 3.0 Mesa 22", "Mesa 22"), "OpenGL ES 3.0");
    EXPECT_EQ(TrimGraphicsVersion("Mesa 22 OpenGL", "Mesa 22"), "Mesa 22 OpenGL") << "found at position 0";
    EXPECT_EQ(TrimGraphicsVersion("xMesa", "Mesa"), "xMesa") << "found at position 1";
    EXPECT_EQ(TrimGraphicsVersion("OpenGL ES 2.0", "absent"), "OpenGL ES 2.0");
    EXPECT_EQ(TrimGraphicsVersion("OpenGL ES 2.0", ""), "OpenGL ES 2.0");
}

TEST(HardwareStatistics, EscapingKeepsSafeBytesAndHexesTheRest)
{
    EXPECT_EQ(EscapeFormValue("a b&c"), "a+b%26c");
    EXPECT_EQ(EscapeFormValue("caf\xc3\xa9"), "caf%c3%a9");
    EXPECT_EQ(EscapeFormValue("-._()*,"), "-._()*,");
    EXPECT_EQ(EscapeFormValue("@;:<>=?\"'/\\!#%+"), "%40%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b");
    EXPECT_EQ(EscapeFormValue(std::string("\t\x7f", 2)), "%09%7f");
}
} // namespace

namespace
{
struct PostedReport
{
    int count = 0;
    std::string url;
    std::string body;
    WWWHeaders headers;
};
PostedReport s_Posted;

WWW* CapturePost(const char* url, const void* data, int length, const WWWHeaders& headers, bool, int, uint32_t)
{
    s_Posted.count += 1;
    s_Posted.url = url;
    s_Posted.body.assign(static_cast<const char*>(data), length);
    s_Posted.headers = headers;
    return nullptr;
}

class HardwareStatisticsSending : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/norvo-hwstats-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Folder = pattern;
        UserDefaults::ResetStandard(m_Folder + "/prefs");
        s_Posted = PostedReport();
        GetWebRequestServices().createPlatformRequest = &CapturePost;
    }
    void TearDown() override
    {
        GetWebRequestServices() = WebRequestServices();
        ResetHardwareStatisticsSettings();
        UserDefaults::ResetStandard();
        DeleteFileOrDirectoryRecursive(m_Folder);
    }
    static void Configure(const std::string& host, const std::string& salt)
    {
        HardwareStatisticsSettings settings;
        settings.host = host;
        settings.salt = salt;
        SetHardwareStatisticsSettings(settings);
    }
    std::string m_Folder;
};

TEST_F(HardwareStatisticsSending, NothingIsSentOrRecordedUntilAHostIsConfigured)
{
    EXPECT_EQ(SendHardwareStatisticsReport(true, &FakeDevice), nullptr);
    EXPECT_EQ(s_Posted.count, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));

    Configure("stats.example", kSalt);
    SendHardwareStatisticsReport(false, &FakeDevice);
    EXPECT_EQ(s_Posted.count, 0) << "batch mode or the setting off";
    EXPECT_FALSE(PlayerPrefs::HasKey("StatsDone"));

    LogCapture log;
    Configure("stats.example", "too short");
    SendHardwareStatisticsReport(true, &FakeDevice);
    EXPECT_EQ(s_Posted.count, 0);
    EXPECT_TRUE(log.Contains("the salt 28 characters")) << log.All();
}

TEST_F(HardwareStatisticsSending, TheReportGoesOnceOverHttpsAndMarksItselfFirst)
{
    Configure("stats.example", kSalt);
    PlayerPrefs::SetString("StatsDone", "no");
    SendHardwareStatisticsReport(true, &FakeDevice);
    ASSERT_EQ(s_Posted.count, 1) << "any text other than \"yes\" sends again";
    EXPECT_EQ(s_Posted.url, "https://stats.example/HWStats.cgi");
    EXPECT_EQ(s_Posted.body, BuildHardwareStatisticsBody(FakeDevice(), kSalt));
    EXPECT_EQ(s_Posted.headers["Content-Type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(PlayerPrefs::GetString("StatsDone"), "yes");

    SendHardwareStatisticsReport(true, &FakeDevice);
    EXPECT_EQ(s_Posted.count, 1);
}
} // namespace
