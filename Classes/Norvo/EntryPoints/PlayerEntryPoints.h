#pragma once
// The player entry points: the flat functions through which the shell drives the engine (start-up
// stages, frames, pause and focus, settings and screen queries, deferred platform events) and the
// engine reaches the shell. Main thread only. Start-up failures print their console line and end the
// process with code 1; a frame that asked to quit ends it with code 0.
#include <cstddef>
#include <string>

struct PlatformTouch;

// Life cycle and frames.
int PlayerStartRuntime(int argc, const char* const* argv); // always 1
// The engine without graphics from "<bundleFolder>/Data"; the data-folder form serves a data folder
// of any name (its parent is the bundle).
void PlayerStartEngine(const std::string& bundleFolder);
void PlayerStartEngineFromDataFolder(const std::string& dataFolder);
void PlayerStartGraphics();
void PlayerLoadStartLevel();
// One frame unless paused; answers whether a frame ran.
bool PlayerRunFrame();
void PlayerRunFrameEvenIfPaused();
void NorvoSetFocus(bool focus);
// Pauses (true) or resumes, then flushes the preferences.
void NorvoSetPaused(bool paused);
bool NorvoIsPaused();

// Settings the shell asks; before the player settings are loaded every API is allowed and the
// other answers are the settings' defaults.
bool NorvoIsRenderingAPIAllowed(int apiLevel);
bool NorvoUseOSAutorotation();
int NorvoActivityIndicatorStyle();
// The display link's rate: 30 for an engine target of 0 or less, the target up to 60, 60 above.
int NorvoTargetFrameRate();
int ClampTargetFrameRate(int engineTargetFrameRate);
// The display buffers' settings ("use32BitDisplayBuffer", "use24BitDepthBuffer"; both on without
// player settings) and the quality level's anti-aliasing clamped to 0..4 (0 without quality settings).
bool NorvoUse32BitDisplayBuffer();
bool NorvoUse24BitDepthBuffer();
int NorvoAntiAliasingLevel();

// Screen and orientation.
void NorvoRequestRenderingResolution(unsigned width, unsigned height);
void NorvoGetRenderingResolution(int* width, int* height);
void NorvoGetSystemResolution(int* width, int* height);
void NorvoReportViewSize(int width, int height, int orientation);
// The main display's surfaces of this rendering size became the back buffer (the surface hands them to
// the device before each frame): the screen manager and the cameras' window take the size.
void NorvoSetMainDisplayBuffers(int width, int height);
bool NorvoIsOrientationEnabled(int orientationBit);
// The orientation the screen manager last requested (1 to 4, 5 automatic rotation; 0 none yet).
int NorvoRequestedOrientation();

// The present (the engine calls it); the rendering API is AppControllerNotifications.h's.
void NorvoPresentCallback();

// Input. Before each frame unless paused: the gyroscope sample, then the touch frame step (with the
// emulated mouse and the controller poll). The four touch calls are alike: one batch of the main
// view's touches and the identities of every touch the event holds.
void NorvoInputFrame();
void NorvoSendTouchesBegin(const PlatformTouch* touches, size_t count, const void* const* allTouches, size_t allCount);
void NorvoSendTouchesEnded(const PlatformTouch* touches, size_t count, const void* const* allTouches, size_t allCount);
void NorvoSendTouchesCancelled(const PlatformTouch* touches, size_t count, const void* const* allTouches,
                               size_t allCount);
void NorvoSendTouchesMoved(const PlatformTouch* touches, size_t count, const void* const* allTouches, size_t allCount);

// Platform events delivered at the next frame.
void NorvoADBannerClicked();
void NorvoADBannerLoaded();
void NorvoADInterstitialLoaded();
