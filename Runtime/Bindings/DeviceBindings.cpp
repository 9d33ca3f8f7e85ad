// The native side of NorvoEngine.iPhone, NorvoEngine.iPhoneSettings, NorvoEngine.Handheld and
// NorvoEngine.iPhoneUtils: device facts, the no-backup flag, the screen orientation and idle timer,
// reachability, vibration, the activity indicator, the GPU program cache and the player settings the
// handheld classes read. Main thread.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/MediaBindingServices.h"
#include "Runtime/Foundation/Streams/Cache/NoBackupFlag.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"
#include "Runtime/PlatformIOS/Device/DeviceQueries.h"
#include "Runtime/PlatformIOS/Device/PlatformServices.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"

namespace
{
// The device queries answer C strings that may be null. Turning null into an empty string here
// lets scripts read these properties without a null test, so new text getters should go through
// this helper too.
ScriptingString* DeviceTextToManaged(const char* text)
{
    return Scripting::StringToManaged(text ? text : "");
}

// Registered under both iPhone and iPhoneSettings, so the two classes answer the same number.
int iPhone_get_generation()
{
    return GetIOSDeviceGeneration();
}

void iPhone_SetNoBackupFlag(ScriptingString* path)
{
    SetNoBackupFlag(MonoStringToCpp(path));
}

void iPhone_ResetNoBackupFlag(ScriptingString* path)
{
    ResetNoBackupFlag(MonoStringToCpp(path));
}

ScriptingString* iPhone_get_vendorIdentifier()
{
    return DeviceTextToManaged(GetVendorIdentifier());
}

ScriptingString* iPhone_get_advertisingIdentifier()
{
    return DeviceTextToManaged(GetAdvertisingIdentifier());
}

MonoBoolean iPhone_get_advertisingTrackingEnabled()
{
    return IsAdvertisingTrackingEnabled();
}

// Without a screen manager the answer is 0, and iPhoneSettings_get_verticalOrientation relies on
// that not being 1.
int iPhoneSettings_get_screenOrientation()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen ? screen->GetScreenOrientation() : 0;
}

// The value goes to RequestOrientation as given, whereas the vertical property below calls
// SetScreenOrientation. The two setters take different ways into the screen manager and should not
// be merged without checking both.
void iPhoneSettings_set_screenOrientation(int orientation)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestOrientation(orientation);
}

// Built on the getter above, so it follows any change there. Only the value 1 counts as vertical:
// 3 gives false, and so does the 0 of a missing screen manager.
MonoBoolean iPhoneSettings_get_verticalOrientation()
{
    return iPhoneSettings_get_screenOrientation() == 1;
}

void iPhoneSettings_set_verticalOrientation(MonoBoolean vertical)
{
    // True sets 1, the very value the getter tests for, and false sets 3. Without a screen manager
    // the call is dropped quietly.
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetScreenOrientation(vertical ? 1 : 3);
}

MonoBoolean iPhoneSettings_get_screenCanDarken()
{
    return GetScreenCanDarken();
}

void iPhoneSettings_set_screenCanDarken(MonoBoolean canDarken)
{
    // The comparison turns the managed boolean, which arrives as a number, into a proper bool for
    // the platform layer.
    SetScreenCanDarken(canDarken != 0);
}

ScriptingString* iPhoneSettings_get_uniqueIdentifier()
{
    return DeviceTextToManaged(GetDeviceUniqueIdentifier());
}

ScriptingString* iPhoneSettings_get_name()
{
    return DeviceTextToManaged(GetDeviceName());
}

ScriptingString* iPhoneSettings_get_model()
{
    return DeviceTextToManaged(GetDeviceModel());
}

ScriptingString* iPhoneSettings_get_systemName()
{
    return DeviceTextToManaged(GetSystemName());
}

ScriptingString* iPhoneSettings_get_systemVersion()
{
    return DeviceTextToManaged(GetSystemVersion());
}

// The platform layer's number goes to the script untranslated, so the managed enumeration must use
// the same values.
int iPhoneSettings_get_internetReachability()
{
    return GetInternetReachability();
}

// Also serves iPhoneUtils.Vibrate, so both managed methods change together.
void Handheld_Vibrate()
{
    Vibrate();
}

MonoBoolean Handheld_get_use32BitDisplayBuffer()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    // Missing player settings read as false, so a script cannot tell them from a flag that is
    // switched off.
    return settings && settings->use32BitDisplayBuffer;
}

// This changes the flag in the player settings and nothing else; no display buffer is touched
// here. The getter reads the same field, so it shows the new value at once.
void Handheld_set_use32BitDisplayBuffer(MonoBoolean use)
{
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
        settings->use32BitDisplayBuffer = use != 0;
}

// The style is kept in the player settings because Handheld_StartActivityIndicator passes none
// along. It is stored unchanged, without a range test, and a call made before the settings exist
// is lost.
void Handheld_SetActivityIndicatorStyleImpl(int style)
{
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
        settings->iosShowActivityIndicatorOnLoading = style;
}

int Handheld_GetActivityIndicatorStyle()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    // The stored style comes back as it was set, and -1 is the answer when there are no player
    // settings to read.
    return settings ? settings->iosShowActivityIndicatorOnLoading : -1;
}

void Handheld_StartActivityIndicator()
{
    // The services are optional hooks, so each is tested before it is called. A player that has
    // not installed one simply does nothing here, and scripts get no exception. The stop and clear
    // calls below keep to the same rule.
    if (GetMediaBindingServices().startActivityIndicator)
        GetMediaBindingServices().startActivityIndicator();
}

void Handheld_StopActivityIndicator()
{
    if (GetMediaBindingServices().stopActivityIndicator)
        GetMediaBindingServices().stopActivityIndicator();
}

void Handheld_ClearShaderCache()
{
    if (GetMediaBindingServices().clearShaderCache)
        GetMediaBindingServices().clearShaderCache();
}

// Some functions appear in two rows because older and newer managed classes offer the same
// feature. Removing a row breaks just that managed name, while changing a shared function affects
// both.
const InternalCall kDeviceCalls[] = {
    {"NorvoEngine.Handheld::Vibrate", NORVO_BINDING(Handheld_Vibrate)},
    {"NorvoEngine.Handheld::get_use32BitDisplayBuffer", NORVO_BINDING(Handheld_get_use32BitDisplayBuffer)},
    {"NorvoEngine.Handheld::set_use32BitDisplayBuffer", NORVO_BINDING(Handheld_set_use32BitDisplayBuffer)},
    {"NorvoEngine.Handheld::SetActivityIndicatorStyleImpl", NORVO_BINDING(Handheld_SetActivityIndicatorStyleImpl)},
    {"NorvoEngine.Handheld::GetActivityIndicatorStyle", NORVO_BINDING(Handheld_GetActivityIndicatorStyle)},
    {"NorvoEngine.Handheld::StartActivityIndicator", NORVO_BINDING(Handheld_StartActivityIndicator)},
    {"NorvoEngine.Handheld::StopActivityIndicator", NORVO_BINDING(Handheld_StopActivityIndicator)},
    {"NorvoEngine.Handheld::ClearShaderCache", NORVO_BINDING(Handheld_ClearShaderCache)},
    {"NorvoEngine.iPhone::get_generation", NORVO_BINDING(iPhone_get_generation)},
    {"NorvoEngine.iPhone::SetNoBackupFlag", NORVO_BINDING(iPhone_SetNoBackupFlag)},
    {"NorvoEngine.iPhone::ResetNoBackupFlag", NORVO_BINDING(iPhone_ResetNoBackupFlag)},
    {"NorvoEngine.iPhone::get_vendorIdentifier", NORVO_BINDING(iPhone_get_vendorIdentifier)},
    {"NorvoEngine.iPhone::get_advertisingIdentifier", NORVO_BINDING(iPhone_get_advertisingIdentifier)},
    {"NorvoEngine.iPhone::get_advertisingTrackingEnabled", NORVO_BINDING(iPhone_get_advertisingTrackingEnabled)},
    {"NorvoEngine.iPhoneSettings::get_screenOrientation", NORVO_BINDING(iPhoneSettings_get_screenOrientation)},
    {"NorvoEngine.iPhoneSettings::set_screenOrientation", NORVO_BINDING(iPhoneSettings_set_screenOrientation)},
    {"NorvoEngine.iPhoneSettings::get_verticalOrientation", NORVO_BINDING(iPhoneSettings_get_verticalOrientation)},
    {"NorvoEngine.iPhoneSettings::set_verticalOrientation", NORVO_BINDING(iPhoneSettings_set_verticalOrientation)},
    {"NorvoEngine.iPhoneSettings::get_screenCanDarken", NORVO_BINDING(iPhoneSettings_get_screenCanDarken)},
    {"NorvoEngine.iPhoneSettings::set_screenCanDarken", NORVO_BINDING(iPhoneSettings_set_screenCanDarken)},
    {"NorvoEngine.iPhoneSettings::get_uniqueIdentifier", NORVO_BINDING(iPhoneSettings_get_uniqueIdentifier)},
    {"NorvoEngine.iPhoneSettings::get_name", NORVO_BINDING(iPhoneSettings_get_name)},
    {"NorvoEngine.iPhoneSettings::get_model", NORVO_BINDING(iPhoneSettings_get_model)},
    {"NorvoEngine.iPhoneSettings::get_systemName", NORVO_BINDING(iPhoneSettings_get_systemName)},
    {"NorvoEngine.iPhoneSettings::get_systemVersion", NORVO_BINDING(iPhoneSettings_get_systemVersion)},
    {"NorvoEngine.iPhoneSettings::get_internetReachability", NORVO_BINDING(iPhoneSettings_get_internetReachability)},
    {"NorvoEngine.iPhoneSettings::get_generation", NORVO_BINDING(iPhone_get_generation)},
    {"NorvoEngine.iPhoneUtils::Vibrate", NORVO_BINDING(Handheld_Vibrate)},
};
} // namespace

void RegisterDeviceBindings()
{
    // The array is passed whole, without a separate count, so a new row in the table needs no
    // further edit here.
    RegisterInternalCalls(kDeviceCalls);
}
