#include "Classes/UI/SplashScreen.h"

#include <algorithm>

#include "Classes/BundleInfo.h"
#include "Classes/ShellEnvironment.h"
#include "Classes/UI/OrientationSupport.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"

namespace
{
SplashScreen* s_Splash = nullptr;
SplashScreenController* s_Controller = nullptr;

bool BoundsAre(const MainScreen& screen, double value)
{
    return screen.boundsWidth == value || screen.boundsHeight == value;
}

const char* OrientationSuffix(const SplashFlags& flags, int orientation)
{
    if (!flags.isPadLayout)
        return "";
    const bool portrait = flags.allowPortrait || flags.allowPortraitUpsideDown;
    const bool landscape = flags.allowLandscapeRight || flags.allowLandscapeLeft;
    if ((orientation == 1 || orientation == 2) && portrait)
        return "-Portrait";
    if ((orientation == 3 || orientation == 4) && landscape)
        return "-Landscape";
    return portrait ? "-Portrait" : "-Landscape";
}
} // namespace

SplashFlags ComputeSplashFlags(const BundleInfo& bundle, const MainScreen& screen, const SystemVersionFlags& system)
{
    SplashFlags flags;
    flags.allowPortrait = bundle.SupportsOrientation("UIInterfaceOrientationPortrait");
    flags.allowPortraitUpsideDown = bundle.SupportsOrientation("UIInterfaceOrientationPortraitUpsideDown");
    flags.allowLandscapeRight = bundle.SupportsOrientation("UIInterfaceOrientationLandscapeRight");
    flags.allowLandscapeLeft = bundle.SupportsOrientation("UIInterfaceOrientationLandscapeLeft");
    flags.isPadLayout = !screen.PhoneIdiom() || BoundsAre(screen, 736.0);
    flags.useLaunchScreenNib =
        system.atLeast8_0 && bundle.launchStoryboardName == "LaunchScreen" && screen.PhoneIdiom();
    flags.landscapeLaunchScreen = flags.useLaunchScreenNib && !flags.allowPortrait && !flags.allowPortraitUpsideDown;
    if (!flags.isPadLayout && (flags.allowPortrait || flags.allowPortraitUpsideDown))
        flags.allowLandscapeRight = flags.allowLandscapeLeft = false;
    if (flags.useLaunchScreenNib && flags.allowLandscapeRight)
        flags.allowLandscapeLeft = false;
    return flags;
}

unsigned SplashSupportedOrientations(const SplashFlags& flags)
{
    return (flags.allowPortrait ? 2u : 0u) + (flags.allowPortraitUpsideDown ? 4u : 0u) +
           (flags.allowLandscapeRight ? 8u : 0u) + (flags.allowLandscapeLeft ? 16u : 0u);
}

std::string LaunchImageName(const SplashFlags& flags, const MainScreen& screen, const SystemVersionFlags& system,
                            int orientation)
{
    const std::string orientationSuffix = OrientationSuffix(flags, orientation);
    const std::string osSuffix = system.atLeast7_0 ? "-700" : "";
    if (!screen.PhoneIdiom())
    {
        const double scale = std::min(screen.scale, 2.0);
        return "LaunchImage" + osSuffix + orientationSuffix + (scale > 1.0 ? "@2x" : "") + "~ipad";
    }
    const double scale = std::min(screen.scale, 3.0);
    std::string scaleSuffix = scale > 2.0 ? "@3x" : (scale > 1.0 ? "@2x" : "");
    std::string sizeSuffix;
    std::string os = osSuffix;
    if (BoundsAre(screen, 568.0))
        sizeSuffix = "-568h";
    else if (BoundsAre(screen, 667.0))
    {
        sizeSuffix = "-667h";
        os = "-800";
        if (screen.scale > 2.0)
            scaleSuffix = "@2x";
    }
    else if (BoundsAre(screen, 736.0))
    {
        sizeSuffix = "-736h";
        os = "-800";
    }
    return "LaunchImage" + os + orientationSuffix + sizeSuffix + scaleSuffix;
}

void SplashScreen::UpdateOrientation(int orientation)
{
    if (!s_Controller)
        return;
    m_ImageName = LaunchImageName(s_Controller->Flags(), GetMainScreen(), GetSystemVersionFlags(), orientation);
    PixelImage image;
    LoadPngImage(AppendPathName(GetBundleInfo().bundleFolder, m_ImageName + ".png"), image);
    m_Image = std::move(image);
}

void SplashScreen::Compose(PixelImage& out, int width, int height) const
{
    out.Resize(width, height);
    out.Fill(0x000000ffu);
    out.DrawScaled(m_Image);
}

void SplashScreenController::Create(SplashScreen* splash, int windowWidth, int windowHeight)
{
    m_Splash = splash;
    const MainScreen& screen = GetMainScreen();
    m_Flags = ComputeSplashFlags(GetBundleInfo(), screen, GetSystemVersionFlags());
    m_Splash->SetBounds(screen.boundsWidth, screen.boundsHeight);
    m_Splash->SetContentScale(screen.scale);
    SetView(m_Splash);
    SetInterfaceOrientation(windowWidth > windowHeight ? 3 : 1);
    m_Splash->UpdateOrientation(FromUIInterfaceOrientation(InterfaceOrientation(), nullptr));
    if (!m_Flags.isPadLayout)
        RotateViewToOrientation(*this, *m_Splash, m_Flags.landscapeLaunchScreen ? 3 : 1);
}

bool SplashScreenController::PrefersStatusBarHidden() const
{
    return StatusBarHidden();
}

int SplashScreenController::PreferredStatusBarStyle() const
{
    return StatusBarStyle();
}

void SplashScreenController::WillRotateToInterfaceOrientation(int orientation)
{
    if (m_Flags.isPadLayout && m_Splash)
        m_Splash->UpdateOrientation(FromUIInterfaceOrientation(orientation, nullptr));
}

void SplashScreenController::DidRotateFromInterfaceOrientation(int)
{
    if (!m_Flags.isPadLayout && m_Splash)
        RotateViewToOrientation(*this, *m_Splash, m_Flags.landscapeLaunchScreen ? 3 : 1);
}

void ShowSplashScreen(int windowWidth, int windowHeight)
{
    HideSplashScreen();
    s_Splash = new SplashScreen;
    s_Controller = new SplashScreenController;
    s_Controller->Create(s_Splash, windowWidth, windowHeight);
}

void HideSplashScreen()
{
    delete s_Splash;
    s_Splash = nullptr;
    delete s_Controller;
    s_Controller = nullptr;
}

SplashScreen* GetSplashScreen()
{
    return s_Splash;
}

SplashScreenController* GetSplashScreenController()
{
    return s_Controller;
}
