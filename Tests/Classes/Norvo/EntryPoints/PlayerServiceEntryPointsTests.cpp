// The settings and service entry points before an engine is loaded: the settings' defaults, the
// fixed answers for displays and the gyroscope index, key names, and calls that need a manager or a
// device doing nothing rather than failing.
#include "Classes/Norvo/EntryPoints/PlayerServiceEntryPoints.h"

#include <gtest/gtest.h>

#include "Classes/BundleInfo.h"
#include "Runtime/Player/Input/KeyNames.h"

namespace
{
TEST(PlayerServiceEntryPoints, WithoutPlayerSettingsTheSettingsDefaultsAreAnswered)
{
    EXPECT_EQ(NorvoTargetResolution(), 0);
    EXPECT_EQ(NorvoAccelerometerFrequency(), 60);
}

TEST(PlayerServiceEntryPoints, DisplaysAndTheGyroscopeIndexHaveFixedAnswers)
{
    int display = 0;
    EXPECT_EQ(NorvoActivateDisplay(&display, 1024, 768), 0);
    EXPECT_EQ(NorvoDisplayRenderTarget(&display), nullptr);
    EXPECT_EQ(NorvoMainGyroIndex(), 0);
}

TEST(PlayerServiceEntryPoints, TheLaunchStoryboardNameIsTheBundlesOrNull)
{
    BundleInfo& bundle = GetBundleInfo();
    const std::string saved = bundle.launchStoryboardName;
    bundle.launchStoryboardName.clear();
    EXPECT_EQ(NorvoLaunchStoryboardName(), nullptr);
    bundle.launchStoryboardName = "Launch Screen";
    EXPECT_STREQ(NorvoLaunchStoryboardName(), "Launch Screen");
    bundle.launchStoryboardName = saved;
}

TEST(PlayerServiceEntryPoints, KeyNamesMapToKeyCodesAndUnknownNamesToZero)
{
    InitializeKeyNames();
    EXPECT_EQ(NorvoKeyCodeFromName("a"), KeyNameToKeyCode("a"));
    EXPECT_NE(NorvoKeyCodeFromName("space"), 0);
    EXPECT_EQ(NorvoKeyCodeFromName("no such key"), 0);
    EXPECT_EQ(NorvoKeyCodeFromName(nullptr), 0);
    CleanupKeyNames();
}

TEST(PlayerServiceEntryPoints, CallsThatNeedAManagerOrADeviceDoNothingWithoutOne)
{
    NorvoSetKeyState(32, true);
    NorvoSetJoystickPosition(1, 0, 0.5f);
    NorvoFinishRendering();
    SUCCEED();
}
} // namespace
