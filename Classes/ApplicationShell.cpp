/*
 * Wires the engine's service tables to the shell's functions for presenting, GL contexts, the
 * on-screen keyboard, orientation and screen dimming. Installation writes some tables in place
 * through references and hands the GLES one over as a filled copy. A frame then enters at
 * PresentFrame, goes through the device if there is one, and ends in NorvoPresentCallback either
 * way. The reset empties the keyboard and platform-view tables and puts input, sensor and
 * rendering state back to starting values.
 */
#include "Classes/ApplicationShell.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/Display/GlesHelper.h"
#include "Classes/Norvo/Display/MainThreadRenderingScope.h"
#include "Classes/Norvo/Display/SystemBlitGLES.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/RenderingApiChoice.h"
#include "Classes/ShellEnvironment.h"
#include "Classes/Social/SocialBinding.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrientationSupport.h"
#include "Platform/UIKit/LaunchGLContext.h"
#include "Runtime/Bindings/KeyboardBindingServices.h"
#include "Runtime/Bindings/KeyboardOnScreen.h"
#include "Runtime/Bindings/PlatformViewInput.h"
#include "Runtime/GfxDevices/GLES/GLESShellServices.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/PlatformIOS/PlatformShellHooks.h"
#include "Runtime/Player/Input/AccelerationInput.h"
#include "Runtime/Player/Input/GameControllerInput.h"
#include "Runtime/Player/Input/LocationService.h"
#include "Runtime/Player/Input/MotionSensors.h"
#include "Runtime/Player/Input/SensorOrientation.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Player/Input/TouchMouseEmulation.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/ShellServices.h"

namespace
{
// Held here for the two hooks below; this file only stores the choice and reports it back.
bool s_ScreenCanDarken = true;

bool GetScreenCanDarken()
{
    return s_ScreenCanDarken;
}

void SetScreenCanDarken(bool canDarken)
{
    s_ScreenCanDarken = canDarken;
}

// The frame's present step: a device presents through the shell (GLESShellServices::presentFrame),
// on the main thread also behind a threaded client; a frame without a device is shown by the shell
// directly.
void PresentFrame()
{
    // Lives until the function returns, so it covers both the device's present and the direct one.
    MainThreadRenderingScope rendering;
    if (IsGfxDevice())
        GetGfxDevice().PresentFrame();
    else
        NorvoPresentCallback();
}

void AcquireMainContext()
{
    // With no main context nothing is made current, and the calling thread keeps whatever it had.
    if (LaunchGLContext* context = NorvoGetMainGLESContext())
        context->MakeCurrent();
}

// An EGL context here is never taken away by the system, so nothing is ever recreated: the device
// can render whenever its thread has a current context.
void QueryMainContext(bool* usable, bool* recreated)
{
    *usable = LaunchGLContext::CurrentHandle() != nullptr;
    *recreated = false;
}
} // namespace

void InstallApplicationShell()
{
    // Can be installed before any controller exists: the forwarder does nothing until hooks are
    // set.
    GetShellServices().notifyFramerateChange = &AppControllerNotifyFramerateChange;
    GetShellServices().shutdownInput = &ShutdownInput;
    GetShellServices().hideKeyboard = &NorvoKeyboard_Hide;
    PlatformShellHooks& hooks = GetPlatformShellHooks();
    hooks.requestOrientationRefresh = &RequestOrientationRefresh;
    hooks.getScreenCanDarken = &GetScreenCanDarken;
    hooks.setScreenCanDarken = &SetScreenCanDarken;
    hooks.platformSystemVersion = &GetPlatformSystemVersion;
    GetGraphicsServices().present = &PresentFrame;
    GLESShellServices gles;
    // Goes to the shell's callback and not to PresentFrame above. That function calls the device,
    // and the device calls this slot, so pointing it there would recurse without end.
    gles.presentFrame = &NorvoPresentCallback;
    gles.acquireContext = &AcquireMainContext;
    gles.releaseContext = &LaunchGLContext::ReleaseCurrent;
    gles.queryContext = &QueryMainContext;
    SetGLESShellServices(gles);
    // Filled in place; ResetApplicationShell later swaps the whole table for an empty one.
    KeyboardBindingServices& keyboard = GetKeyboardBindingServices();
    keyboard.show = &NorvoKeyboard_Show;
    keyboard.hide = &NorvoKeyboard_Hide;
    keyboard.setText = &NorvoKeyboard_SetText;
    keyboard.getText = &NorvoKeyboard_GetText;
    keyboard.peekText = &NorvoKeyboard_PeekText;
    keyboard.textRevision = &NorvoKeyboard_TextRevision;
    keyboard.replaceTextFrom = &NorvoKeyboard_ReplaceTextFrom;
    keyboard.takeTextChange = &NorvoKeyboard_TakeTextChange;
    keyboard.replaceTakenText = &NorvoKeyboard_ReplaceTakenText;
    keyboard.isActive = &NorvoKeyboard_IsActive;
    keyboard.isDone = &NorvoKeyboard_IsDone;
    keyboard.wasCanceled = &NorvoKeyboard_WasCanceled;
    keyboard.setInputHidden = &NorvoKeyboard_SetInputHidden;
    keyboard.isInputHidden = &NorvoKeyboard_IsInputHidden;
    keyboard.getArea = &NorvoKeyboard_GetArea;
    GetPlatformViewBindingServices().alertShown = &SocialBinding::AlertOnScreen;
}

void ResetApplicationShell()
{
    // The tables are emptied before the keyboards are destroyed, so bindings no longer lead to the
    // shell's keyboard functions by then.
    GetKeyboardBindingServices() = KeyboardBindingServices();
    GetPlatformViewBindingServices() = PlatformViewBindingServices();
    DestroyPendingKeyboards();
    // The same value as the static's initialiser, so a later run starts like the first.
    s_ScreenCanDarken = true;
    ResetRenderingGLES();
    ForgetSystemBlitGLES();
    ResetMotionSensors();
    ShutdownInput();
    ResetAccelerationInput();
    ResetTouchMouseEmulation();
    ResetGameControllerInput();
    ResetLocationService();
    // These three take explicit values instead of a reset call: multi-touch off, sensor
    // compensation on, content orientation 0.
    SetMultiTouchEnabled(false);
    SetCompensateSensors(true);
    SetSensorContentOrientation(0);
}
