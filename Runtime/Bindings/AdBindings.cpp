// The native side of NorvoEngine.ADBannerView and NorvoEngine.ADInterstitialAd: the managed objects
// keep the shell's banner and interstitial as opaque pointers and pass them back on every call.
// Main thread.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/MediaBindingServices.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
// Serves the script calls for banners and interstitials from the table of entries that
// GetMediaBindingServices returns. An entry may be unset, so each wrapper tests it before calling
// and otherwise gives a neutral result: null, false, zero or no action. The interstitial wrappers
// that take an ad ignore a null one as well. No state is kept here; kAdCalls pairs the wrappers
// with their managed names and RegisterAdBindings registers them.
const MediaBindingServices& Ads()
{
    return GetMediaBindingServices();
}

NorvoADBanner* ADBannerView_Native_CreateBanner(int type, int layout)
{
    // Null reaches the script when the shell has no banner support, so it stands for "no banner"
    // rather than raising an exception.
    return Ads().bannerCreate ? Ads().bannerCreate(type, layout) : nullptr;
}

void ADBannerView_Native_ShowBanner(NorvoADBanner* banner, MonoBoolean show)
{
    // Any nonzero MonoBoolean counts as true; the comparison gives the shell a real bool.
    if (Ads().bannerShow)
        Ads().bannerShow(banner, show != 0);
}

// The vector arrives by pointer and must not be null once the entry is set, because both
// components are read here and passed on as separate floats.
void ADBannerView_INTERNAL_CALL_Native_MoveBanner(NorvoADBanner* banner, const Vector2f* position)
{
    if (Ads().bannerMove)
        Ads().bannerMove(banner, position->x, position->y);
}

void ADBannerView_Native_LayoutBanner(NorvoADBanner* banner, int layout)
{
    if (Ads().bannerSetLayout)
        Ads().bannerSetLayout(banner, layout);
}

MonoBoolean ADBannerView_Native_BannerTypeAvailable(int type)
{
    // The && stops at an unset entry, so without shell support every banner type reads as
    // unavailable.
    return Ads().bannerTypeAvailable && Ads().bannerTypeAvailable(type);
}

// Both outputs are zeroed before the shell is asked, so with no entry the caller reads (0, 0)
// instead of whatever the variables held before. The pointers are written on each call and must be
// valid.
void ADBannerView_Native_BannerPosition(NorvoADBanner* banner, float* x, float* y)
{
    *x = *y = 0.0f;
    if (Ads().bannerPosition)
        Ads().bannerPosition(banner, x, y);
}

// Zeroes first for the same reason as the position: without an entry the size reads as 0 by 0.
void ADBannerView_Native_BannerSize(NorvoADBanner* banner, float* w, float* h)
{
    *w = *h = 0.0f;
    if (Ads().bannerSize)
        Ads().bannerSize(banner, w, h);
}

MonoBoolean ADBannerView_Native_BannerAdLoaded(NorvoADBanner* banner)
{
    return Ads().bannerIsLoaded && Ads().bannerIsLoaded(banner);
}

MonoBoolean ADBannerView_Native_BannerAdVisible(NorvoADBanner* banner)
{
    return Ads().bannerIsVisible && Ads().bannerIsVisible(banner);
}

// The pointer is passed by value, so nothing here can clear the managed copy; the managed object
// has to forget it once this returns.
void ADBannerView_Native_DestroyBanner(NorvoADBanner* banner)
{
    if (Ads().bannerDestroy)
        Ads().bannerDestroy(banner);
}

NorvoInterstitialAd* ADInterstitialAd_Native_CreateInterstitial(MonoBoolean autoReload)
{
    return Ads().interstitialCreate ? Ads().interstitialCreate(autoReload != 0) : nullptr;
}

void ADInterstitialAd_Native_ShowInterstitial(NorvoInterstitialAd* ad)
{
    // The null test covers an ad that Native_CreateInterstitial could not make, so showing it does
    // nothing.
    if (ad && Ads().interstitialShow)
        Ads().interstitialShow(ad);
}

void ADInterstitialAd_Native_ReloadInterstitial(NorvoInterstitialAd* ad)
{
    if (ad && Ads().interstitialReload)
        Ads().interstitialReload(ad);
}

MonoBoolean ADInterstitialAd_Native_InterstitialAdLoaded(NorvoInterstitialAd* ad)
{
    return ad && Ads().interstitialIsLoaded && Ads().interstitialIsLoaded(ad);
}

MonoBoolean ADInterstitialAd_Native_InterstitialAvailable()
{
    return Ads().interstitialAvailable && Ads().interstitialAvailable();
}

void ADInterstitialAd_Native_DestroyInterstitial(NorvoInterstitialAd* ad)
{
    if (ad && Ads().interstitialDestroy)
        Ads().interstitialDestroy(ad);
}

// Each string must equal the full managed name, namespace and class before the colons and method
// after them, and the wrapper's parameters must follow the managed declaration.
const InternalCall kAdCalls[] = {
    {"NorvoEngine.ADBannerView::Native_CreateBanner", NORVO_BINDING(ADBannerView_Native_CreateBanner)},
    {"NorvoEngine.ADBannerView::Native_ShowBanner", NORVO_BINDING(ADBannerView_Native_ShowBanner)},
    {"NorvoEngine.ADBannerView::INTERNAL_CALL_Native_MoveBanner",
     NORVO_BINDING(ADBannerView_INTERNAL_CALL_Native_MoveBanner)},
    {"NorvoEngine.ADBannerView::Native_LayoutBanner", NORVO_BINDING(ADBannerView_Native_LayoutBanner)},
    {"NorvoEngine.ADBannerView::Native_BannerTypeAvailable", NORVO_BINDING(ADBannerView_Native_BannerTypeAvailable)},
    {"NorvoEngine.ADBannerView::Native_BannerPosition", NORVO_BINDING(ADBannerView_Native_BannerPosition)},
    {"NorvoEngine.ADBannerView::Native_BannerSize", NORVO_BINDING(ADBannerView_Native_BannerSize)},
    {"NorvoEngine.ADBannerView::Native_BannerAdLoaded", NORVO_BINDING(ADBannerView_Native_BannerAdLoaded)},
    {"NorvoEngine.ADBannerView::Native_BannerAdVisible", NORVO_BINDING(ADBannerView_Native_BannerAdVisible)},
    {"NorvoEngine.ADBannerView::Native_DestroyBanner", NORVO_BINDING(ADBannerView_Native_DestroyBanner)},
    {"NorvoEngine.ADInterstitialAd::Native_CreateInterstitial",
     NORVO_BINDING(ADInterstitialAd_Native_CreateInterstitial)},
    {"NorvoEngine.ADInterstitialAd::Native_ShowInterstitial", NORVO_BINDING(ADInterstitialAd_Native_ShowInterstitial)},
    {"NorvoEngine.ADInterstitialAd::Native_ReloadInterstitial",
     NORVO_BINDING(ADInterstitialAd_Native_ReloadInterstitial)},
    {"NorvoEngine.ADInterstitialAd::Native_InterstitialAdLoaded",
     NORVO_BINDING(ADInterstitialAd_Native_InterstitialAdLoaded)},
    {"NorvoEngine.ADInterstitialAd::Native_InterstitialAvailable",
     NORVO_BINDING(ADInterstitialAd_Native_InterstitialAvailable)},
    {"NorvoEngine.ADInterstitialAd::Native_DestroyInterstitial",
     NORVO_BINDING(ADInterstitialAd_Native_DestroyInterstitial)},
};
} // namespace

void RegisterAdBindings()
{
    // Has to run before a script first uses either class, since the runtime finds these methods by
    // their registered names.
    RegisterInternalCalls(kAdCalls);
}
