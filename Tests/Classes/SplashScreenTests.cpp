/*
 * Checks how the launch image's name and the splash's allowed orientations are derived from
 * screen, system version and bundle, and then shows a real splash from a temporary bundle folder.
 * The first two tests work on values passed in: version text becomes system flags, and these with
 * bundle and screen become splash flags. The last one goes through the process-wide bundle info,
 * main screen and splash instance, so its order of showing, hiding and clearing up matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/BundleInfo.h"
#include "Classes/ShellEnvironment.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/UIKit/PixelImage.h"

namespace
{
// Fields other than size and scale keep MainScreen's defaults; the pad in the next test is made by
// changing the idiom afterwards.
MainScreen Phone(double w, double h, double scale)
{
    MainScreen screen;
    screen.boundsWidth = w;
    screen.boundsHeight = h;
    screen.scale = scale;
    return screen;
}

struct NameCase
{
    MainScreen screen;
    const char* version;
    int orientation;
    const char* expected;
};
} // namespace

TEST(SplashScreen, LaunchImageNamesFollowTheScreenAndSystem)
{
    MainScreen pad = Phone(1024, 768, 2.0);
    pad.userInterfaceIdiom = kUserInterfaceIdiomPad;
    // The screen height picks the suffix, and the scale follows the name: 667 points give "@2x"
    // even on a screen of scale 3. A 480-point screen gets no height part, and system 6.1 gets no
    // "-700". The two pad rows differ in orientation alone, 3 giving Landscape and 1 giving
    // Portrait.
    const NameCase cases[] = {
        {Phone(320, 568, 2.0), "7.0", 1, "LaunchImage-700-568h@2x"},
        {Phone(375, 667, 2.0), "8.0", 1, "LaunchImage-800-667h@2x"},
        {Phone(375, 667, 3.0), "8.0", 1, "LaunchImage-800-667h@2x"},
        {Phone(414, 736, 3.0), "8.0", 1, "LaunchImage-800-Portrait-736h@3x"},
        {Phone(320, 480, 2.0), "7.0", 1, "LaunchImage-700@2x"},
        {Phone(320, 480, 1.0), "6.1", 1, "LaunchImage"},
        {pad, "7.0", 3, "LaunchImage-700-Landscape@2x~ipad"},
        {pad, "7.0", 1, "LaunchImage-700-Portrait@2x~ipad"},
    };
    const BundleInfo bundle; // every orientation supported
    for (const NameCase& c : cases)
    {
        const SystemVersionFlags system = ComputeSystemVersionFlags(c.version);
        const SplashFlags flags = ComputeSplashFlags(bundle, c.screen, system);
        EXPECT_EQ(LaunchImageName(flags, c.screen, system, c.orientation), c.expected);
    }
}

TEST(SplashScreen, APhoneShowsTheSplashUprightAndALandscapeNibKeepsOneSide)
{
    const SystemVersionFlags ios8 = ComputeSystemVersionFlags("8.2");
    BundleInfo bundle;
    // The result is a mask with bit 1 << orientation, as in UIKit: portrait is 2 and upside down
    // 4, so 6 means both upright positions although the bundle supports landscape too.
    EXPECT_EQ(SplashSupportedOrientations(ComputeSplashFlags(bundle, Phone(320, 568, 2), ios8)), 6u);
    bundle.supportedInterfaceOrientations = {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"};
    EXPECT_EQ(SplashSupportedOrientations(ComputeSplashFlags(bundle, Phone(320, 568, 2), ios8)), 2u);

    bundle.supportedInterfaceOrientations = {"UIInterfaceOrientationLandscapeRight",
                                             "UIInterfaceOrientationLandscapeLeft"};
    bundle.launchStoryboardName = "LaunchScreen";
    const SplashFlags flags = ComputeSplashFlags(bundle, Phone(320, 568, 2), ios8);
    EXPECT_TRUE(flags.landscapeLaunchScreen);
    // Landscape right is 8 and landscape left 16; both are supported, but just the 8 remains, so
    // the nib is not turned over.
    EXPECT_EQ(SplashSupportedOrientations(flags), 8u);
}

TEST(SplashScreen, ShowsTheBundlesLaunchImageAndHidesCleanly)
{
    char folder[] = "/tmp/norvo_splash_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // Bundle info is shared by the process, so the folder set here is cleared again at the end of
    // the test.
    GetBundleInfo().bundleFolder = folder;
    GetMainScreen() = Phone(960, 640, 1.0);
    InitShellEnvironment();
    PixelImage launch;
    launch.Resize(4, 4);
    // One colour throughout means that scaling 4 by 4 pixels up to 96 by 64 cannot change the
    // pixel sampled below.
    launch.Fill(0xe63946ffu);
    // The name must equal what the splash computes for this screen; scale 1 adds no "@2x".
    const std::string path = std::string(folder) + "/LaunchImage-700.png";
    ASSERT_TRUE(SavePngImage(path, launch));

    HideSplashScreen(); // nothing shown: nothing happens
    HideActivityIndicator();
    ShowSplashScreen(960, 640);
    ASSERT_NE(GetSplashScreen(), nullptr);
    EXPECT_EQ(GetSplashScreen()->ImageName(), "LaunchImage-700");
    PixelImage shown;
    GetSplashScreen()->Compose(shown, 96, 64);
    EXPECT_EQ(shown.Pixel(50, 30), 0xe63946ffu);

    ShowActivityIndicator(GetSplashScreen(), -1);
    EXPECT_FALSE(IsActivityIndicatorShown()) << "a negative style shows none";
    ShowActivityIndicator(GetSplashScreen(), 2);
    // The first indicator, style 2, is still up, so this request for style 0 is ignored instead of
    // replacing it.
    ShowActivityIndicator(GetSplashScreen(), 0);
    EXPECT_EQ(ActivityIndicatorStyle(), 2) << "only one indicator at a time";
    HideActivityIndicator();
    HideSplashScreen();
    EXPECT_EQ(GetSplashScreen(), nullptr);
    EXPECT_EQ(GetSplashScreenController(), nullptr);

    std::remove(path.c_str());
    // The file is gone but the splash object must still be created; the image is looked up anew
    // and simply comes out empty.
    ShowSplashScreen(960, 640);
    EXPECT_TRUE(GetSplashScreen()->Image().Empty()) << "a missing launch image leaves the splash empty";
    HideSplashScreen();
    rmdir(folder);
    GetBundleInfo() = BundleInfo();
}
