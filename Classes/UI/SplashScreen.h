#pragma once
// The splash screen: the bundle's launch image shown in the window while the engine starts and loads
// its first scene, with its own root view controller limited to the orientations the bundle
// declares. The application controller shows it while building the view hierarchy and hides it when
// the game's view takes over. Main thread.
#include <string>

#include "Classes/UI/ShellView.h"
#include "Classes/UI/ShellViewController.h"
#include "Platform/UIKit/PixelImage.h"

struct BundleInfo;
struct MainScreen;
struct SystemVersionFlags;

struct SplashFlags
{
    bool allowPortrait = false;
    bool allowPortraitUpsideDown = false;
    bool allowLandscapeRight = false;
    bool allowLandscapeLeft = false;
    bool isPadLayout = false;
    bool useLaunchScreenNib = false;
    bool landscapeLaunchScreen = false;
};

// The flags as the splash controller's creation leaves them (a phone shows the splash upright only).
SplashFlags ComputeSplashFlags(const BundleInfo& bundle, const MainScreen& screen, const SystemVersionFlags& system);
unsigned SplashSupportedOrientations(const SplashFlags& flags);
// The launch image's resource name (without ".png") for an engine orientation.
std::string LaunchImageName(const SplashFlags& flags, const MainScreen& screen, const SystemVersionFlags& system,
                            int orientation);

class SplashScreen : public ShellView
{
  public:
    // Loads the launch image for `orientation` from the bundle folder; a missing file leaves the
    // image empty and says nothing.
    void UpdateOrientation(int orientation);
    void UnloadImage() { m_Image = PixelImage(); }
    const PixelImage& Image() const { return m_Image; }
    const std::string& ImageName() const { return m_ImageName; }
    // The splash as the window shows it: the image scaled to the window, or black without one.
    void Compose(PixelImage& out, int width, int height) const;

  private:
    PixelImage m_Image;
    std::string m_ImageName;
};

class SplashScreenController : public ShellViewController
{
  public:
    // Shows `splash` (not owned) in a window of that pixel size as this controller's view.
    void Create(SplashScreen* splash, int windowWidth, int windowHeight);
    unsigned SupportedInterfaceOrientations() const override { return SplashSupportedOrientations(m_Flags); }
    bool PrefersStatusBarHidden() const override;
    int PreferredStatusBarStyle() const override;
    void WillRotateToInterfaceOrientation(int orientation) override;
    void DidRotateFromInterfaceOrientation(int orientation) override;
    const SplashFlags& Flags() const { return m_Flags; }
    SplashScreen* Splash() { return m_Splash; }

  private:
    SplashFlags m_Flags;
    SplashScreen* m_Splash = nullptr; // the splash view, owned by ShowSplashScreen's record
};

// The window's orientation when the splash is made: landscape for a window wider than tall.
void ShowSplashScreen(int windowWidth, int windowHeight);
void HideSplashScreen();
SplashScreen* GetSplashScreen();
SplashScreenController* GetSplashScreenController();
