#pragma once
// The native side of the managed ad classes: banners over the main view and interstitials over the
// root view controller, handed to managed code as opaque pointers it passes back. Positions and
// sizes are fractions of the banner's parent. Every interstitial function accepts null. Main thread.
class NorvoADBanner;
class NorvoInterstitialAd;
struct SystemVersionFlags;

// Null when the shell has no main view to put it on.
NorvoADBanner* ADBannerCreate(int type, int layout);
void ADBannerShow(NorvoADBanner* banner, bool show);
// x is not used: the banner stays centred horizontally with its top edge at y of the parent's height.
void ADBannerMove(NorvoADBanner* banner, float x, float y);
void ADBannerSetLayout(NorvoADBanner* banner, int layout);
bool ADBannerTypeAvailable(int type);
void ADBannerGetPosition(NorvoADBanner* banner, float* x, float* y);
void ADBannerGetSize(NorvoADBanner* banner, float* w, float* h);
bool ADBannerIsLoaded(NorvoADBanner* banner);
bool ADBannerIsVisible(NorvoADBanner* banner);
void ADBannerDestroy(NorvoADBanner* banner);

// Prints "ADInterstitialAd is not available." and answers null where interstitials are not.
NorvoInterstitialAd* ADInterstitialCreate(bool autoReload);
void ADInterstitialShow(NorvoInterstitialAd* ad);
void ADInterstitialReload(NorvoInterstitialAd* ad);
bool ADInterstitialIsLoaded(NorvoInterstitialAd* ad);
// Only on a tablet (the pad idiom) from system 4.3 on; never on a device that reports no idiom.
bool ADInterstitialAvailable();
bool InterstitialAdsAvailableOn(const SystemVersionFlags& system, int userInterfaceIdiom);
void ADInterstitialDestroy(NorvoInterstitialAd* ad);
