/*
 * Gives the keyboard controller its measurements and its show and hide hooks, and feeds it what
 * the window has typed. InstallShellKeyboard stores pointers to the run loop and window without
 * owning them, so both must live until RemoveShellKeyboard. Showing is announced on a later pass
 * of the run loop, hiding at once.
 */
#include "Classes/UI/ShellKeyboard.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/ShellView.h"
#include "Platform/UIKit/RunLoop.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"

namespace
{
const float kSystemKeyboardHeight = 216.0f;
RunLoop* g_KeyboardRunLoop = nullptr;
WindowBackend* g_KeyboardWindow = nullptr;

float MainViewWidth()
{
    const ShellView* view = GetAppMainView();
    // Without a main view the size reads as 0.
    return view ? static_cast<float>(view->BoundsWidth()) : 0.0f;
}

float MainViewHeight()
{
    const ShellView* view = GetAppMainView();
    return view ? static_cast<float>(view->BoundsHeight()) : 0.0f;
}

float NoStatusBar()
{
    return 0.0f;
}

float DeviceDPI()
{
    return GetDeviceDPI();
}

int RenderingWidth()
{
    int width = 0, height = 0;
    NorvoGetRenderingResolution(&width, &height);
    return width;
}

int RenderingHeight()
{
    int width = 0, height = 0;
    NorvoGetRenderingResolution(&width, &height);
    return height;
}

void SystemKeyboardUp()
{
    // A null run loop means the keyboard is not installed, so there is nowhere to schedule the
    // announcement.
    if (!g_KeyboardRunLoop)
        return;
    if (g_KeyboardWindow)
        g_KeyboardWindow->SetTextInput(true);
    // The lambda captures nothing: it reads the view's size when it runs and looks the controller
    // up again, since that may be gone by then.
    g_KeyboardRunLoop->PerformOnNextPass(
        []
        {
            KeyboardRect frame;
            frame.width = MainViewWidth();
            frame.height = kSystemKeyboardHeight;
            // In a main view 568 high the keyboard's top lies at 568 - 216 = 352.
            frame.y = MainViewHeight() - kSystemKeyboardHeight;
            if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfAny())
                keyboard->KeyboardDidShow(&frame);
        });
}

void SystemKeyboardDown()
{
    if (g_KeyboardWindow)
        g_KeyboardWindow->SetTextInput(false);
    if (KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfAny())
        keyboard->KeyboardWillHide();
}
} // namespace

void InstallShellKeyboard(RunLoop& runLoop, WindowBackend& window)
{
    // The hooks set below read these two pointers, so they are filled in first.
    g_KeyboardRunLoop = &runLoop;
    g_KeyboardWindow = &window;
    KeyboardEnvironment environment;
    environment.mainViewWidth = &MainViewWidth;
    environment.mainViewHeight = &MainViewHeight;
    environment.statusBarHeight = &NoStatusBar;
    environment.deviceDPI = &DeviceDPI;
    environment.renderingWidth = &RenderingWidth;
    environment.renderingHeight = &RenderingHeight;
    environment.keyboardUp = &SystemKeyboardUp;
    environment.keyboardDown = &SystemKeyboardDown;
    environment.runLoop = &runLoop;
    KeyboardDelegate::SetEnvironment(environment);
    KeyboardDelegate::Initialize();
}

void RemoveShellKeyboard()
{
    // The controller goes while the pointers still hold, so a hide requested during its
    // destruction would still reach the window.
    KeyboardDelegate::Destroy();
    g_KeyboardRunLoop = nullptr;
    g_KeyboardWindow = nullptr;
}

void DeliverTypedText(WindowBackend& window)
{
    std::string text;
    int returns = 0;
    bool escaped = false;
    // The window is polled even when there is no controller; what the poll returns is then
    // dropped.
    window.PollTypedText(text, returns, escaped);
    KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfAny();
    if (!keyboard || (text.empty() && returns == 0 && !escaped))
        return;
    // Escape is the toolbar's cancel: what was typed with it is dropped.
    if (escaped)
    {
        if (keyboard->Active())
            keyboard->TextInputCancel();
        return;
    }
    // All text goes in before the returns, so "ab" with two returns arrives as "ab" and then both
    // returns, whatever order they were typed in.
    keyboard->InsertText(text);
    for (int i = 0; i < returns; ++i)
    {
        // The responder is checked again for each return, because an earlier one may have ended
        // the editing; a return that finds neither editor active does nothing.
        if (keyboard->TextView().firstResponder)
            keyboard->InsertText("\n");
        else if (keyboard->TextField().firstResponder)
            keyboard->TextFieldShouldReturn();
    }
}
