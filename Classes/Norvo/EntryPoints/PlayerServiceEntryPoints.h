#pragma once
// The rest of the player entry points: the settings and services the shell and the engine's bindings
// ask through flat functions (gyroscope control, touch views, key and joystick input, acceleration
// samples, identifiers, notifications, secondary displays). Each forwards to the engine or shell
// function that owns the behaviour. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

struct PlatformLocalNotification;
struct PropertyListValue;

// Settings the shell asks; the player settings' defaults before they are loaded.
int NorvoTargetResolution();
int NorvoAccelerometerFrequency();
// Null when the bundle names no launch storyboard.
const char* NorvoLaunchStoryboardName();
// The graphics device finishes its outstanding work (before the shell re-orients); nothing without one.
void NorvoFinishRendering();

// Notifications the shell's delegate receives: copies are kept for managed code.
void NorvoDidReceiveLocalNotification(const PlatformLocalNotification& notification);
void NorvoDidReceiveRemoteNotification(const PropertyListValue& payload);
void NorvoDidRegisterForRemoteNotifications(const std::vector<uint8_t>& deviceToken);
void NorvoDidFailToRegisterForRemoteNotifications(const std::string& localizedDescription);

// Input; key and joystick states are dropped while no input manager is loaded.
void NorvoSetJoystickPosition(int joystick, int axis, float value);
void NorvoSetKeyState(int keyCode, bool pressed);
// 0 for a name the key table does not know (or null).
int NorvoKeyCodeFromName(const char* name);
// `timestamp` in seconds: the engine derives each sample's delta time from consecutive timestamps.
void NorvoQueueAccelerationEvent(float x, float y, float z, double timestamp);

// Shell services for the engine's bindings.
const char* NorvoVendorIdentifier();
const char* NorvoAdvertisingIdentifier();
bool NorvoAdvertisingTrackingEnabled();
void NorvoSetGyroUpdateInterval(float seconds);
float NorvoGetGyroUpdateInterval();
bool NorvoIsGyroEnabled();
bool NorvoIsGyroAvailable();
// True starts the motion sensors, false stops the gyroscope.
void NorvoSetGyroEnabled(bool enabled);
int NorvoMainGyroIndex(); // always 0
void NorvoRegisterTouchView(const void* view, int mode);
void NorvoUnregisterTouchView(const void* view);
// Secondary displays cannot be activated here: always 0.
int NorvoActivateDisplay(const void* display, int width, int height);
// No display has an engine render target of its own: always null, so cameras use the back buffer.
void* NorvoDisplayRenderTarget(const void* display);
