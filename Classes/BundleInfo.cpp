/*
 * Holds the bundle's settings and the main screen as shared, writable objects made on first use,
 * and derives the status-bar answers from them on each call.
 */
#include "Classes/BundleInfo.h"

#include <algorithm>

bool BundleInfo::SupportsOrientation(const char* name) const
{
    // Exact, case-sensitive match; an empty list supports nothing.
    return std::find(supportedInterfaceOrientations.begin(), supportedInterfaceOrientations.end(), name) !=
           supportedInterfaceOrientations.end();
}

BundleInfo& GetBundleInfo()
{
    static BundleInfo info;
    return info;
}

MainScreen& GetMainScreen()
{
    static MainScreen screen;
    return screen;
}

bool StatusBarHidden()
{
    const BundleInfo& info = GetBundleInfo();
    // The separate flag tells an absent key (hidden) from an explicit false (shown).
    return info.hasStatusBarHidden ? info.statusBarHidden : true;
}

int StatusBarStyle()
{
    const std::string& style = GetBundleInfo().statusBarStyle;
    return style == "UIStatusBarStyleBlackOpaque" || style == "UIStatusBarStyleBlackTranslucent" ? 1 : 0;
}
