/*
 * Gives the shell and the engine's bindings flat functions over player settings, input, motion
 * sensors, identifiers, notifications and touch views. Calls go straight through to the owning
 * service and no state is kept here. Where the owner may not exist yet (settings, graphics device,
 * input manager), the function tests for it first and answers with a default or drops the call.
 * The secondary display functions are fixed answers.
 */
#include "Classes/Norvo/EntryPoints/PlayerServiceEntryPoints.h"

#include "Classes/BundleInfo.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"
#include "Runtime/PlatformIOS/Notifications/NotificationServices.h"
#include "Runtime/Player/Input/AccelerationInput.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/KeyNames.h"
#include "Runtime/Player/Input/MotionSensors.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Player/Settings/PlayerSettings.h"

int NorvoTargetResolution()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings ? settings->targetResolution : 0; // the setting's default
}

int NorvoAccelerometerFrequency()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings ? settings->accelerometerFrequency : 60; // the setting's default
}

const char* NorvoLaunchStoryboardName()
{
    const std::string& name = GetBundleInfo().launchStoryboardName;
    // The pointer refers to the string's own buffer, so the caller must not free it. An empty name
    // becomes null, which spares callers a test for "".
    return name.empty() ? nullptr : name.c_str();
}

void NorvoFinishRendering()
{
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
}

void NorvoDidReceiveLocalNotification(const PlatformLocalNotification& notification)
{
    NotificationServices::DidReceiveLocalNotification(notification);
}

void NorvoDidReceiveRemoteNotification(const PropertyListValue& payload)
{
    NotificationServices::DidReceiveRemoteNotification(payload);
}

void NorvoDidRegisterForRemoteNotifications(const std::vector<uint8_t>& deviceToken)
{
    NotificationServices::DidRegisterForRemoteNotifications(deviceToken);
}

void NorvoDidFailToRegisterForRemoteNotifications(const std::string& localizedDescription)
{
    NotificationServices::DidFailToRegisterForRemoteNotifications(localizedDescription);
}

void NorvoSetJoystickPosition(int joystick, int axis, float value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetJoystickPosition(joystick, axis, value);
}

void NorvoSetKeyState(int keyCode, bool pressed)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetKeyState(keyCode, pressed);
}

int NorvoKeyCodeFromName(const char* name)
{
    // Null is answered here and never reaches the key table.
    return name ? KeyNameToKeyCode(name) : 0;
}

// Unlike key and joystick states, a sample is passed on without asking whether an input manager is
// loaded.
void NorvoQueueAccelerationEvent(float x, float y, float z, double timestamp)
{
    AddAccelerationEvent(x, y, z, timestamp);
}

const char* NorvoVendorIdentifier()
{
    return GetVendorIdentifier();
}

const char* NorvoAdvertisingIdentifier()
{
    return GetAdvertisingIdentifier();
}

bool NorvoAdvertisingTrackingEnabled()
{
    return IsAdvertisingTrackingEnabled();
}

void NorvoSetGyroUpdateInterval(float seconds)
{
    SetGyroUpdateInterval(seconds);
}

float NorvoGetGyroUpdateInterval()
{
    return GetGyroUpdateInterval();
}

bool NorvoIsGyroEnabled()
{
    return IsGyroEnabled();
}

bool NorvoIsGyroAvailable()
{
    return IsGyroAvailable();
}

// The two branches are not mirror images: switching on goes through StartMotionSensors, while
// switching off calls only StopGyroscope.
void NorvoSetGyroEnabled(bool enabled)
{
    if (enabled)
        StartMotionSensors();
    else
        StopGyroscope();
}

// The index comes back whether or not a gyroscope is present; NorvoIsGyroAvailable answers that
// question.
int NorvoMainGyroIndex()
{
    return 0;
}

void NorvoRegisterTouchView(const void* view, int mode)
{
    RegisterTouchView(view, mode);
}

void NorvoUnregisterTouchView(const void* view)
{
    UnregisterTouchView(view);
}

// The arguments are unnamed because the answer does not depend on them.
int NorvoActivateDisplay(const void*, int, int)
{
    return 0;
}

void* NorvoDisplayRenderTarget(const void*)
{
    return nullptr;
}
