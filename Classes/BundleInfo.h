#pragma once
// The application bundle's information dictionary, as far as the shell reads it, and the main
// screen it runs on. This platform has no dictionary file: the values are the bundle's defaults
// (every orientation supported, no launch storyboard, no status-bar or indicator keys). Main thread.
#include <string>
#include <vector>

struct BundleInfo
{
    std::string bundleFolder;
    // "UISupportedInterfaceOrientations"
    std::vector<std::string> supportedInterfaceOrientations = {
        "UIInterfaceOrientationPortrait", "UIInterfaceOrientationPortraitUpsideDown",
        "UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"};
    std::string launchStoryboardName;
    bool hasStatusBarHidden = false; // "UIStatusBarHidden"
    bool statusBarHidden = false;
    std::string statusBarStyle;             // "UIStatusBarStyle"
    bool hasActivityIndicatorStyle = false; // "Norvo_LoadingActivityIndicatorStyle"
    int activityIndicatorStyle = -1;

    bool SupportsOrientation(const char* name) const;
};

// The device's user-interface idiom; a device that reports none is laid out as a phone.
enum UserInterfaceIdiom
{
    kUserInterfaceIdiomNone = -1,
    kUserInterfaceIdiomPhone = 0,
    kUserInterfaceIdiomPad = 1,
};

struct MainScreen
{
    double boundsWidth = 0.0; // points
    double boundsHeight = 0.0;
    double scale = 1.0; // pixels per point
    int userInterfaceIdiom = kUserInterfaceIdiomPhone;

    bool PhoneIdiom() const { return userInterfaceIdiom != kUserInterfaceIdiomPad; }
};

BundleInfo& GetBundleInfo();
MainScreen& GetMainScreen();

// Status-bar answers of the root view controllers: hidden unless the bundle says otherwise; style 1
// for the two black styles, else 0.
bool StatusBarHidden();
int StatusBarStyle();
