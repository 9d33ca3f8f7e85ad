/*
 * Plain functions over the banner and interstitial objects, which the caller holds as raw pointers
 * from create to destroy. They drop calls on a null pointer, convert between the view's units and
 * fractions of the parent, and decide from the system version and the device idiom which ads are
 * offered.
 */
#include "Classes/Norvo/Ads/AdFunctions.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/BundleInfo.h"
#include "Classes/Norvo/Ads/NorvoADBanner.h"
#include "Classes/Norvo/Ads/NorvoInterstitialAd.h"
#include "Classes/ShellEnvironment.h"
#include "Classes/UI/ShellView.h"
#include "Runtime/Foundation/Log/Console.h"

NorvoADBanner* ADBannerCreate(int type, int layout)
{
    ShellView* mainView = GetAppMainView();
    if (!mainView)
        return nullptr;
    // The constructor takes the layout before the type, the reverse of this function's order. The
    // caller owns the result and gives it back through ADBannerDestroy.
    return new NorvoADBanner(mainView, layout, type);
}

void ADBannerShow(NorvoADBanner* banner, bool show)
{
    if (banner)
        banner->ShowBanner(show);
}

void ADBannerMove(NorvoADBanner* banner, float, float y)
{
    if (!banner)
        return;
    ShellView& parent = *banner->Parent();
    const double bannerHeight = banner->View()->boundsHeight;
    // The view is placed by its centre, hence the half height: a banner 50 high at y 0.1 in a
    // parent 1000 high gets centre 25 + 100 = 125, which puts its top edge at 100.
    banner->PositionForUserLayout(parent.BoundsWidth() / 2, bannerHeight / 2 + y * parent.BoundsHeight());
    // Switches to the manual layout. The call before stored the centre but kept the old layout
    // code, under which that centre may not be used.
    banner->LayoutBanner(-1);
    parent.LayoutSubviews();
}

void ADBannerSetLayout(NorvoADBanner* banner, int layout)
{
    if (banner)
        banner->LayoutBanner(layout);
}

bool ADBannerTypeAvailable(int type)
{
    if (type == 0)
        return true;
    if (type == 1)
        return GetSystemVersionFlags().atLeast6_0;
    // Any other number, negative ones included, is an unknown type.
    return false;
}

void ADBannerGetPosition(NorvoADBanner* banner, float* x, float* y)
{
    *x = *y = 0.0f;
    if (!banner)
        return;
    const ShellView& parent = *banner->Parent();
    const ADBannerView& view = *banner->View();
    // A parent without an area would mean a division by zero; the outputs then keep the zeros set
    // at the start. Otherwise this undoes ADBannerMove: centre 125 and height 50 in 1000 give 0.1.
    // A banner that is not showing reports a y above 1.
    if (parent.BoundsWidth() <= 0.0 || parent.BoundsHeight() <= 0.0)
        return;
    *x = static_cast<float>((view.centerX - view.boundsWidth / 2) / parent.BoundsWidth());
    *y = static_cast<float>((view.centerY - view.boundsHeight / 2) / parent.BoundsHeight());
}

void ADBannerGetSize(NorvoADBanner* banner, float* w, float* h)
{
    *w = *h = 0.0f;
    if (!banner)
        return;
    const ShellView& parent = *banner->Parent();
    if (parent.BoundsWidth() <= 0.0 || parent.BoundsHeight() <= 0.0)
        return;
    *w = static_cast<float>(banner->View()->boundsWidth / parent.BoundsWidth());
    *h = static_cast<float>(banner->View()->boundsHeight / parent.BoundsHeight());
}

bool ADBannerIsLoaded(NorvoADBanner* banner)
{
    return banner && banner->View()->IsBannerLoaded();
}

bool ADBannerIsVisible(NorvoADBanner* banner)
{
    return banner && banner->AdVisible();
}

void ADBannerDestroy(NorvoADBanner* banner)
{
    delete banner;
}

NorvoInterstitialAd* ADInterstitialCreate(bool autoReload)
{
    if (!ADInterstitialAvailable())
    {
        ConsolePrintf("ADInterstitialAd is not available.\n");
        return nullptr;
    }
    return new NorvoInterstitialAd(GetAppRootViewController(), autoReload);
}

void ADInterstitialShow(NorvoInterstitialAd* ad)
{
    if (ad)
        ad->Show();
}

void ADInterstitialReload(NorvoInterstitialAd* ad)
{
    if (ad)
        ad->ReloadAD();
}

bool ADInterstitialIsLoaded(NorvoInterstitialAd* ad)
{
    // View() is null once an ad has been used without auto reload, until ADInterstitialReload
    // makes a new one.
    return ad && ad->View() && ad->View()->IsLoaded();
}

// Takes the system and idiom as arguments, so the rule can be evaluated for other devices than the
// running one.
bool InterstitialAdsAvailableOn(const SystemVersionFlags& system, int userInterfaceIdiom)
{
    return system.atLeast4_3 && userInterfaceIdiom == kUserInterfaceIdiomPad;
}

bool ADInterstitialAvailable()
{
    return InterstitialAdsAvailableOn(GetSystemVersionFlags(), GetMainScreen().userInterfaceIdiom);
}

void ADInterstitialDestroy(NorvoInterstitialAd* ad)
{
    delete ad;
}
