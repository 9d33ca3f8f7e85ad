/*
 * Checks the device tables for generation, density, language, resolution and version order, and
 * the global getters built on them. The table functions are called directly with their inputs,
 * while the fixture installs a DeviceProfile and asks through the getters. The getters keep their
 * answers until ResetPlatformIOSServices runs, so a new profile takes effect only when it is set
 * and the services are reset afterwards. Both the profile and the kept answers are global, and
 * TearDown clears them for the next test.
 */
#include <gtest/gtest.h>

#include "Platform/DeviceKit/DeviceProfile.h"
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"
#include "Runtime/PlatformIOS/Device/DeviceQueries.h"
#include "Runtime/PlatformIOS/PlatformIOSServices.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
class DeviceInformationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/norvo_device_XXXXXX";
        m_Folder = mkdtemp(pattern);
    }
    void TearDown() override
    {
        ResetPlatformIOSServices();
        ResetDeviceProfile();
        std::filesystem::remove_all(m_Folder);
    }
    // Sets the profile first and resets the services last, so answers kept from an earlier profile
    // are dropped. A test may therefore call it more than once.
    void UseProfile(const char* machine, const char* language = "en-US", float screenDPI = 0.0f)
    {
        DeviceProfile profile;
        profile.machine = machine;
        profile.deviceName = "Test Device";
        profile.systemName = "iPhone OS";
        profile.systemVersion = "7.1.2";
        profile.preferredLanguage = language;
        profile.screenDPI = screenDPI;
        // The vendor identifier is kept in the test's own folder, so it survives a service reset
        // but is not carried into another test.
        profile.vendorIdentifierFolder = m_Folder;
        SetDeviceProfile(profile);
        ResetPlatformIOSServices();
    }
    std::string m_Folder;
};
} // namespace

TEST(DeviceTables, GenerationAndDensityOfEachModelRow)
{
    // Density is looked up from the generation and not from the model, so models that share a
    // generation share a density: "iPhone2,2" and "iPhone1,2" both give 10001 and therefore 326. A
    // model outside the table gives generation 0 and density -1.
    const struct
    {
        const char* model;
        int generation;
        float dpi;
    } cases[] = {
        {"iPhone2,1", 3, 163.0f},   {"iPhone2,2", 10001, 326.0f}, {"iPhone3,3", 8, 326.0f},   {"iPhone4,1", 11, 326.0f},
        {"iPhone5,2", 13, 326.0f},  {"iPhone5,3", 17, 326.0f},    {"iPhone6,2", 18, 326.0f},  {"iPhone7,2", 21, 326.0f},
        {"iPhone7,1", 22, 401.0f},  {"iPod1,1", 4, 163.0f},       {"iPod2,1", 5, 163.0f},     {"iPod3,1", 6, 163.0f},
        {"iPod4,1", 9, 326.0f},     {"iPod5,1", 14, 326.0f},      {"iPod7,1", 10003, 326.0f}, {"iPad1,1", 7, 132.0f},
        {"iPad2,4", 10, 132.0f},    {"iPad2,5", 15, 163.0f},      {"iPad3,3", 12, 264.0f},    {"iPad3,4", 16, 264.0f},
        {"iPad4,2", 19, 264.0f},    {"iPad4,5", 20, 326.0f},      {"iPad4,8", 23, 326.0f},    {"iPad5,3", 24, 264.0f},
        {"iPad5,1", 10002, 264.0f}, {"iPhone1,2", 10001, 326.0f}, {"x86_64", 0, -1.0f},       {"", 0, -1.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DeviceGenerationOfModel(c.model), c.generation) << c.model;
        EXPECT_FLOAT_EQ(DeviceDPIOfGeneration(DeviceGenerationOfModel(c.model)), c.dpi) << c.model;
    }
    EXPECT_EQ(DeviceGenerationOfModel(nullptr), 0);
}

TEST(DeviceTables, SystemLanguageByTheFirstTwoCharacters)
{
    // Only the first two characters count, so "pt-BR" is matched as "pt" and gives 28. Some codes
    // share a result, such as "iw" and "he" with 17. An unknown code, or one shorter than two
    // characters, gives 40.
    const struct
    {
        const char* code;
        int language;
    } cases[] = {
        {"af", 0},  {"pt-BR", 28}, {"nb", 26}, {"no", 26},     {"hr", 31}, {"sr-Latn", 31}, {"iw", 17}, {"he", 17},
        {"in", 20}, {"id", 20},    {"en", 10}, {"zh-Hans", 6}, {"vi", 39}, {"xx", 40},      {"e", 40},  {"", 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemLanguageOfCode(c.code), c.language) << c.code;
}

TEST(DeviceTables, TargetResolutionScalesTheMainDisplayOrFixesTheSize)
{
    // Settings 3 and 4 scale by a factor that depends on the generation. With setting 3,
    // generation 7 halves 768 to 384, generation 8 takes 0.6 of 640 for 384, and generation 22
    // takes 0.75 of 1080 for 810. Settings 5, 6 and 7 give a fixed size whatever the screen is.
    // Settings 0 and 9 return the screen size unchanged, and a screen of zero size stays zero when
    // scaled.
    const struct
    {
        int setting, generation, screenWidth, screenHeight, width, height;
    } cases[] = {
        {3, 7, 768, 1024, 384, 512},     {3, 8, 640, 960, 384, 576},  {3, 22, 1080, 1920, 810, 1440},
        {4, 8, 640, 960, 512, 768},      {4, 7, 768, 1024, 576, 768}, {4, 22, 1080, 1920, 1080, 1920},
        {5, 22, 1080, 1920, 320, 480},   {6, 0, 0, 0, 640, 960},      {7, 0, 0, 0, 768, 1024},
        {0, 22, 1080, 1920, 1080, 1920}, {9, 8, 640, 960, 640, 960},  {3, 8, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        // No row expects -1, so an output that was never written fails the comparison.
        int width = -1, height = -1;
        TargetResolutionFor(c.setting, c.generation, c.screenWidth, c.screenHeight, &width, &height);
        EXPECT_EQ(width, c.width) << "setting " << c.setting << " generation " << c.generation;
        EXPECT_EQ(height, c.height) << "setting " << c.setting << " generation " << c.generation;
    }
}

TEST_F(DeviceInformationTest, AnswersComeFromTheProfileAndAreKept)
{
    UseProfile("iPad4,8", "pt-BR");
    EXPECT_STREQ(GetDeviceModel(), "iPad4,8");
    EXPECT_EQ(QueryDeviceGeneration(), 23);
    EXPECT_FLOAT_EQ(GetDeviceDPI(), 326.0f);
    EXPECT_EQ(GetSystemLanguage(), 28);
    EXPECT_STREQ(GetDeviceName(), "Test Device");
    EXPECT_STREQ(GetSystemName(), "iPhone OS");
    EXPECT_STREQ(GetSystemVersion(), "7.1.2");
    EXPECT_FALSE(IsIPhoneDevice());

    // A profile changed while the program runs is not seen: the answers were kept.
    DeviceProfile changed = GetDeviceProfile();
    changed.machine = "iPhone7,1";
    changed.preferredLanguage = "nb";
    // UseProfile is avoided here because it would also reset the services and so discard the kept
    // answers this step relies on.
    SetDeviceProfile(changed);
    EXPECT_STREQ(GetDeviceModel(), "iPad4,8");
    EXPECT_EQ(GetSystemLanguage(), 28);
    EXPECT_FALSE(IsIPhoneDevice());

    // Once the kept answers are gone, the next queries read the changed profile: "iPhone7,1" gives
    // generation 22 and density 401, and "nb" gives language 26.
    ResetPlatformIOSServices();
    EXPECT_EQ(QueryDeviceGeneration(), 22);
    EXPECT_FLOAT_EQ(GetDeviceDPI(), 401.0f);
    EXPECT_EQ(GetSystemLanguage(), 26);
    EXPECT_TRUE(IsIPhoneDevice());
}

TEST_F(DeviceInformationTest, AMachineOutsideTheTableHasNoGenerationAndTheWindowsDensity)
{
    UseProfile("x86_64", "xx");
    EXPECT_EQ(QueryDeviceGeneration(), 0);
    // Asked a second time because 0 is a real answer here and has to come back the same after the
    // first lookup.
    EXPECT_EQ(QueryDeviceGeneration(), 0);
    EXPECT_FLOAT_EQ(GetDeviceDPI(), -1.0f) << "no density known";
    EXPECT_EQ(GetSystemLanguage(), 40);

    // The table has no density for this machine, so the profile's screen density of 96 is used. In
    // the profile above it was 0, which left -1.
    UseProfile("x86_64", "", 96.0f);
    EXPECT_FLOAT_EQ(GetDeviceDPI(), 96.0f);
    EXPECT_EQ(GetSystemLanguage(), 40) << "no preferred language";
}

TEST_F(DeviceInformationTest, VendorIdentifierIsTheUniqueIdentifierAndOutlivesTheProcess)
{
    UseProfile("iPhone7,1");
    // Copied into a string so the text can be compared after the reset. The null check comes first
    // because building a std::string from a null pointer is undefined.
    const std::string vendor = GetVendorIdentifier() ? GetVendorIdentifier() : "";
    // The textual form of a UUID has 32 hexadecimal digits and 4 hyphens.
    ASSERT_EQ(vendor.size(), 36u);
    EXPECT_STREQ(GetDeviceUniqueIdentifier(), vendor.c_str());
    ResetPlatformIOSServices();
    EXPECT_STREQ(GetVendorIdentifier(), vendor.c_str()) << "read back from where it was kept";

    EXPECT_EQ(GetAdvertisingIdentifier(), nullptr);
    EXPECT_FALSE(IsAdvertisingTrackingEnabled());

    DeviceProfile without = GetDeviceProfile();
    // The identifier stored earlier is still in the folder, but a profile that does not answer for
    // it makes both getters return null.
    without.answersIdentifierForVendor = false;
    SetDeviceProfile(without);
    ResetPlatformIOSServices();
    EXPECT_EQ(GetVendorIdentifier(), nullptr);
    EXPECT_EQ(GetDeviceUniqueIdentifier(), nullptr);
}

TEST(DeviceQueries, VersionRangesCompareNumerically)
{
    // Parts are compared as numbers, so "8.10" is above "8.2" because 10 is greater than 2, where
    // a text comparison would say the reverse. Missing parts count as zero, which makes "8" equal
    // to "8.0" and puts an empty text below "7.0".
    const struct
    {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"7.1.2", "7.0", 1}, {"8.0", "8.0", 0},    {"8", "8.0", 0}, {"10.0", "8.0", 1},
        {"8.10", "8.2", 1},  {"7.0", "7.0.1", -1}, {"", "7.0", -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CompareVersionTexts(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, and equal versions must stay at 0.
        EXPECT_EQ(CompareVersionTexts(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST_F(DeviceInformationTest, TheSystemVersionIsInARangeFromItsMinimumToBelowItsMaximum)
{
    UseProfile("iPhone7,1");
    // The minimum belongs to the range and the maximum does not, so 7.1.2 lies in the range from
    // 7.1.2 to 7.1.3.
    EXPECT_TRUE(IsOSVersionInRange("7.0", "8.0")) << "7.1.2";
    EXPECT_TRUE(IsOSVersionInRange("7.1.2", "7.1.3"));
    EXPECT_FALSE(IsOSVersionInRange("7.1.3", "10.0"));
    DeviceProfile eight = GetDeviceProfile();
    // 8.0 sits on the edge between two adjoining ranges and must fall in the upper one only. It is
    // set on a copied profile because UseProfile always installs 7.1.2.
    eight.systemVersion = "8.0";
    SetDeviceProfile(eight);
    ResetPlatformIOSServices();
    EXPECT_FALSE(IsOSVersionInRange("7.0", "8.0"));
    EXPECT_TRUE(IsOSVersionInRange("8.0", "10.0"));
}
