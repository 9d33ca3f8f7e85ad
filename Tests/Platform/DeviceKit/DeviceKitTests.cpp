/*
 * Tests what the device layer answers about the machine: its language and profile, the network,
 * the vendor identifier and capture permission. Pure functions are checked with tables. The
 * profile and the interface list can be overridden for the whole process, so those tests put the
 * real ones back at the end.
 */
#include <gtest/gtest.h>

#include "Platform/DeviceKit/CapturePolicy.h"
#include "Platform/DeviceKit/DeviceProfile.h"
#include "Platform/DeviceKit/NetworkReachability.h"
#include "Platform/DeviceKit/VendorIdentifier.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

TEST(DeviceProfile, PreferredLanguageComesFromTheLocaleName)
{
    // The part from the dot or the at sign on is dropped and the underscore becomes a dash:
    // pt_BR.UTF-8 gives pt-BR. C and POSIX name no language and give an empty text, even with an
    // encoding behind them.
    const struct
    {
        const char* locale;
        const char* language;
    } cases[] = {
        {"pt_BR.UTF-8", "pt-BR"}, {"nb_NO", "nb-NO"}, {"de_DE@euro", "de-DE"}, {"en", "en"}, {"C", ""}, {"POSIX", ""},
        {"C.UTF-8", ""},          {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreferredLanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceProfile, AnInstalledProfileIsAnsweredUntilReset)
{
    DeviceProfile profile;
    profile.machine = "iPad4,8";
    SetDeviceProfile(profile);
    EXPECT_EQ(GetDeviceProfile().machine, "iPad4,8");
    ResetDeviceProfile();
    EXPECT_EQ(GetDeviceProfile().machine, ReadMachineDeviceProfile().machine);
    // Two empty names would also pass the comparison above, so the name itself is checked.
    EXPECT_FALSE(GetDeviceProfile().machine.empty()) << "uname names this machine";
}

TEST(NetworkReachability, OnlyAnUpInterfaceBesidesTheLoopbackWithAnAddressReaches)
{
    // The three flags of an interface are up, loopback and has an address, in that order. Only the
    // last row has an interface that is up, is not the loopback and has an address.
    const struct
    {
        const char* what;
        std::vector<NetworkInterfaceInfo> interfaces;
        uint32_t flags;
    } cases[] = {
        {"no interfaces", {}, 0},
        {"loopback only", {{"lo", true, true, true}}, 0},
        {"down wired interface", {{"lo", true, true, true}, {"eth0", false, false, true}}, 0},
        {"up without an address", {{"eth0", true, false, false}}, 0},
        {"up wired interface", {{"lo", true, true, true}, {"eth0", true, false, true}}, kReachabilityReachable},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ReachabilityFlagsOfInterfaces(c.interfaces), c.flags) << c.what;
        // The override receives the address of this row's list and stays in force until the null
        // after the loop.
        SetNetworkInterfacesForTests(&c.interfaces);
        // Starts with all bits set, so a call that left the flags untouched would fail the checks.
        uint32_t flags = 0xFFFFFFFF;
        EXPECT_TRUE(GetReachabilityFlags(flags));
        EXPECT_EQ(flags, c.flags) << c.what;
        EXPECT_EQ(flags & kReachabilityIsMobileNetwork, 0u) << "this machine has no carrier network";
    }
    SetNetworkInterfacesForTests(nullptr);
    std::vector<NetworkInterfaceInfo> machine;
    // The real interfaces differ between machines, so only the success of the listing is checked.
    EXPECT_TRUE(ListNetworkInterfaces(machine));
}

namespace
{
// A new folder for each test, deleted with all its contents when the object goes out of scope,
// even after a fatal assertion.
class TemporaryFolder
{
  public:
    TemporaryFolder()
    {
        char pattern[] = "/tmp/norvo_devicekit_XXXXXX";
        m_Path = mkdtemp(pattern);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(m_Path); }
    const std::string& Path() const { return m_Path; }

  private:
    std::string m_Path;
};
} // namespace

TEST(VendorIdentifier, IsMadeOnceAndReadBackOnLaterRuns)
{
    TemporaryFolder folder;
    const std::string first = LoadOrCreateVendorIdentifier(folder.Path());
    ASSERT_TRUE(IsUUIDText(first)) << first;
    // Eight digits, a dash, four digits and a dash come before it, so index 14 is the first digit
    // of the third group, which holds the version.
    EXPECT_EQ(first[14], '4') << "a random (version 4) UUID";
    // A second call on the same folder stands for a later run and has to find the stored text.
    EXPECT_EQ(LoadOrCreateVendorIdentifier(folder.Path()), first);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/VendorIdentifier.tmp"));

    // A damaged file is replaced by a new identifier.
    std::ofstream(folder.Path() + "/VendorIdentifier", std::ios::trunc) << "not-an-identifier";
    const std::string replaced = LoadOrCreateVendorIdentifier(folder.Path());
    EXPECT_TRUE(IsUUIDText(replaced));
    EXPECT_NE(replaced, first);
    // The replacement was stored as well, not just made up for that one call.
    EXPECT_EQ(LoadOrCreateVendorIdentifier(folder.Path()), replaced);
}

TEST(VendorIdentifier, AFolderThatCannotBeWrittenStillGivesAnIdentifierForTheRun)
{
    // Nothing can be stored here, yet the caller still gets a well-formed identifier.
    EXPECT_TRUE(IsUUIDText(LoadOrCreateVendorIdentifier("/nonexistent/folder")));
}

TEST(VendorIdentifier, UUIDTextIsUpperCaseHexWithDashes)
{
    EXPECT_TRUE(IsUUIDText("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9"));
    EXPECT_FALSE(IsUUIDText("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9"));
    // One dash moved to the end: the text still has 36 characters, so its length alone does not
    // decide.
    EXPECT_FALSE(IsUUIDText("0F1E2D3C4B5A-4978-8695-A4B3C2D1E0F9-"));
    EXPECT_FALSE(IsUUIDText(""));
}

TEST(CapturePolicy, ThisMachineGrantsCaptureAtOnce)
{
    CapturePolicy& policy = GetCapturePolicy();
    EXPECT_EQ(policy.AuthorizationStatus(kCaptureMediaVideo), kCaptureAuthorized);
    // Static, so the lambda can set it without capturing anything.
    static bool s_Granted = false;
    policy.RequestAccess(kCaptureMediaAudio, [](bool granted) { s_Granted = granted; });
    // True here only if the callback ran before RequestAccess returned, as nothing in between
    // waits for it.
    EXPECT_TRUE(s_Granted);
}
