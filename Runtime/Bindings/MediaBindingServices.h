#pragma once
// What the bindings need of the application shell above them: the full-screen movie player, the
// activity indicator and the GPU program cache of the handheld class, the banner
// and interstitial wrappers (which the shell hands out as opaque pointers), and its displays.
// Filled by the application's assembly point (InstallShellMedia); a null slot does nothing and answers
// false or null. Main thread only; written while no frame runs.
#include <cstdint>
#include <string>

class AsyncOperation;
class NorvoADBanner;
class NorvoInterstitialAd;
struct RenderSurfaceBase;

struct MediaBindingServices
{
    // Colour as four bytes r, g, b, a; always true.
    bool (*playFullScreenMovie)(const std::string& path, const uint8_t color[4], int controlMode,
                                int scalingMode) = nullptr;

    // The loading indicator over the main view, in the player settings' style (none for a negative one).
    void (*startActivityIndicator)() = nullptr;
    void (*stopActivityIndicator)() = nullptr;
    // Empties the on-disk cache of linked GPU programs; nothing when it was never set up.
    void (*clearShaderCache)() = nullptr;

    // The caller owns the returned reference; null while another request is pending.
    AsyncOperation* (*createUserAuthorizationOperation)(int32_t mode) = nullptr;

    NorvoADBanner* (*bannerCreate)(int type, int layout) = nullptr;
    void (*bannerShow)(NorvoADBanner* banner, bool show) = nullptr;
    void (*bannerMove)(NorvoADBanner* banner, float x, float y) = nullptr;
    void (*bannerSetLayout)(NorvoADBanner* banner, int layout) = nullptr;
    bool (*bannerTypeAvailable)(int type) = nullptr;
    void (*bannerPosition)(NorvoADBanner* banner, float* x, float* y) = nullptr;
    void (*bannerSize)(NorvoADBanner* banner, float* w, float* h) = nullptr;
    bool (*bannerIsLoaded)(NorvoADBanner* banner) = nullptr;
    bool (*bannerIsVisible)(NorvoADBanner* banner) = nullptr;
    void (*bannerDestroy)(NorvoADBanner* banner) = nullptr;

    NorvoInterstitialAd* (*interstitialCreate)(bool autoReload) = nullptr;
    void (*interstitialShow)(NorvoInterstitialAd* ad) = nullptr;
    void (*interstitialReload)(NorvoInterstitialAd* ad) = nullptr;
    bool (*interstitialIsLoaded)(NorvoInterstitialAd* ad) = nullptr;
    bool (*interstitialAvailable)() = nullptr;
    void (*interstitialDestroy)(NorvoInterstitialAd* ad) = nullptr;

    // Displays by their managed handle (0 the main screen). Each first gives the display a view and a
    // surface; an unknown display leaves the outputs as they are.
    void (*displaySurfaceSize)(intptr_t display, int* width, int* height) = nullptr;
    void (*displayRenderBuffers)(intptr_t display, RenderSurfaceBase** color, RenderSurfaceBase** depth) = nullptr;
    void (*displaySetRenderingResolution)(intptr_t display, int width, int height) = nullptr;
};

MediaBindingServices& GetMediaBindingServices();
