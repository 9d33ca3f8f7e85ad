/*
 * Connects the engine's media and camera service tables to the shell's functions, and gives the
 * media code its turn in each pass of the run loop. The engine calls through function pointers, so
 * the tables must be filled before scripts use movies, ads, displays or the camera.
 * ResetShellMedia puts the media table back to its defaults and resets the state of the media
 * modules.
 */
#include "Classes/ShellMediaInstall.h"

#include "Classes/Norvo/Ads/AdFunctions.h"
#include "Classes/Norvo/Ads/NorvoInterstitialAd.h"
#include "Classes/Norvo/Capture/CameraCapture.h"
#include "Classes/Norvo/Capture/CaptureAuthorization.h"
#include "Classes/Norvo/Display/DisplayManager.h"
#include "Classes/Norvo/Video/FullScreenMovie.h"
#include "Classes/Norvo/Video/VideoPlayer.h"
#include "Classes/ShellEnvironment.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/Keyboard.h"
#include "Platform/AVFoundation/AVPlayer.h"
#include "Platform/AVFoundation/MainQueue.h"
#include "Platform/MediaPlayer/MPMoviePlayerController.h"
#include "Platform/iAd/AdInventory.h"
#include "Runtime/Bindings/MediaBindingServices.h"
#include "Runtime/GfxDevices/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevices/Metal/MetalTextures.h"
#include "Runtime/PlatformIOS/PendingPlatformEvents.h"
#include "Runtime/Sound/Video/CameraCaptureServices.h"
#include "Runtime/Sound/Video/WebCamTexture.h"

void InstallShellMedia()
{
    MediaBindingServices& media = GetMediaBindingServices();
    media.playFullScreenMovie = &PlayFullScreenMovie;
    // Starting a full-screen movie calls this hook, which hides the on-screen keyboard.
    SetFullScreenMovieStartHook(&NorvoKeyboard_Hide);
    media.startActivityIndicator = &StartActivityIndicator;
    media.stopActivityIndicator = &StopActivityIndicator;
    media.clearShaderCache = &ClearShaderBinaryCache;
    media.createUserAuthorizationOperation = &CreateUserAuthorizationOperation;
    media.bannerCreate = &ADBannerCreate;
    media.bannerShow = &ADBannerShow;
    media.bannerMove = &ADBannerMove;
    media.bannerSetLayout = &ADBannerSetLayout;
    media.bannerTypeAvailable = &ADBannerTypeAvailable;
    media.bannerPosition = &ADBannerGetPosition;
    media.bannerSize = &ADBannerGetSize;
    media.bannerIsLoaded = &ADBannerIsLoaded;
    media.bannerIsVisible = &ADBannerIsVisible;
    media.bannerDestroy = &ADBannerDestroy;
    media.interstitialCreate = &ADInterstitialCreate;
    media.interstitialShow = &ADInterstitialShow;
    media.interstitialReload = &ADInterstitialReload;
    media.interstitialIsLoaded = &ADInterstitialIsLoaded;
    media.interstitialAvailable = &ADInterstitialAvailable;
    media.interstitialDestroy = &ADInterstitialDestroy;
    // The engine passes a display as an integer handle while the display functions take a screen
    // identity, so this and the next two entries translate the handle on each call.
    media.displaySurfaceSize = [](intptr_t display, int* width, int* height)
    { GetDisplaySystemExtents(ScreenIdentityForDisplayHandle(display), width, height); };
    media.displayRenderBuffers = [](intptr_t display, RenderSurfaceBase** color, RenderSurfaceBase** depth)
    { GetDisplayRenderingBuffers(ScreenIdentityForDisplayHandle(display), color, depth); };
    media.displaySetRenderingResolution = [](intptr_t display, int width, int height)
    { SetDisplayRenderingResolution(ScreenIdentityForDisplayHandle(display), width, height); };
    // Delivers the end of an authorization request, the counterpart of the create function set
    // above.
    GetPlatformEventHandlers().handlers[kAuthorizationFinishedEvent] = &CompleteUserAuthorization;

    CameraCaptureServices& camera = GetCameraCaptureServices();
    camera.listDevices = &NorvoCameraCaptureListDevices;
    camera.create = &NorvoCameraCaptureCreate;
    camera.start = &NorvoCameraCaptureStart;
    camera.pause = &NorvoCameraCapturePause;
    camera.stop = &NorvoCameraCaptureStop;
    camera.frameSize = &NorvoCameraCaptureSize;
    camera.readToMemory = &NorvoCameraCaptureReadToMemory;
    camera.videoRotationDeg = &NorvoCameraCaptureVideoRotationDeg;
    camera.isFlipped = &NorvoCameraCaptureIsFlipped;
    // Asked at call time, not at installation, so it sees the flags InitShellEnvironment has
    // written by then; before that it answers false.
    camera.hasCameraTextureCache = [] { return GetSystemVersionFlags().atLeast5_0; };
    camera.attachMetalPlaceholderTexture = &BindPlaceholderTexture;
    SetWebCamFrameArrivedFunction(&WebCamTexture::OnCameraFrame);
}

void ResetShellMedia()
{
    ResetFullScreenMovie();
    SetFullScreenMovieStartHook(nullptr);
    ResetCaptureAuthorization();
    ResetInterstitialPresentationState();
    SetWebCamFrameArrivedFunction(nullptr);
    ClearMainQueue();
    ResetAdKit();
    ResetMediaPlayerClock();
    ResetAVPlayerClock();
    AVAudioSession::SharedInstance().Reset();
    ResetVideoPlayerAudioRouteChanged();
    // Assigning a fresh value resets every field at once, so a service added to the structure
    // needs no line here.
    GetMediaBindingServices() = MediaBindingServices();
}

// Called by RunShellApplication once per pass, after the run loop's queued work and before the
// wait for the next tick.
void ShellMediaTick(double nowSeconds)
{
    // The main queue comes first, so what its work changes is in place when the players advance.
    // Both players get the same time value and so share one timeline.
    DrainMainQueue();
    DeliverAdLoads();
    MediaPlayerTick(nowSeconds);
    AVPlayerTick(nowSeconds);
}
