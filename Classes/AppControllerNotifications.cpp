/*
 * Forwards plain function calls to whichever hook table was installed last. One pointer is the
 * whole state and each forwarder reads it afresh, so installing or removing a table takes effect
 * from the next call. Posting a notification is the exception: it goes out even without a table,
 * with a null object.
 */
#include "Classes/AppControllerNotifications.h"

#include "Platform/UIKit/NotificationCenter.h"

namespace
{
// Borrowed, never freed here; null until a table is installed.
const AppControllerHooks* s_Hooks = nullptr;
} // namespace

void SetAppControllerHooks(const AppControllerHooks* hooks)
{
    s_Hooks = hooks;
}

void AppControllerNotifyGfxInited()
{
    // Only the table is tested, not the slot, so an unset slot would be called through a null
    // pointer.
    if (s_Hooks)
        s_Hooks->notifyGfxInited();
}

void AppControllerNotifyPresent()
{
    if (s_Hooks)
        s_Hooks->notifyPresent();
}

void AppControllerNotifyFramerateChange(int frameRate)
{
    if (s_Hooks)
        s_Hooks->notifyFramerateChange(frameRate);
}

void AppControllerPostNotification(const std::string& name)
{
    NotificationCenter::Default().Post(name, GetAppRootViewController());
}

ShellViewController* GetAppRootViewController()
{
    return s_Hooks ? s_Hooks->rootViewController() : nullptr;
}

NorvoView* GetAppNorvoView()
{
    return s_Hooks ? s_Hooks->norvoView() : nullptr;
}

ShellView* GetAppMainView()
{
    return s_Hooks ? s_Hooks->mainView() : nullptr;
}

void AppControllerOrientFromRootViewController()
{
    if (s_Hooks)
        s_Hooks->orientationFromRootViewController();
}

RenderPluginDelegate* GetAppRenderDelegate()
{
    return s_Hooks ? s_Hooks->renderDelegate() : nullptr;
}

bool AppControllerGraphicsReady()
{
    return s_Hooks && s_Hooks->graphicsReady();
}

bool AppControllerGameUIShown()
{
    return s_Hooks && s_Hooks->gameUIShown();
}

void AppControllerRenderUnpresentedFrame()
{
    if (s_Hooks)
        s_Hooks->renderUnpresentedFrame();
}

void AppControllerRenderFrame()
{
    if (s_Hooks)
        s_Hooks->renderFrame();
}

int NorvoCurrentOrientation()
{
    return s_Hooks ? s_Hooks->currentOrientation() : 1;
}

int NorvoSelectedRenderingAPI()
{
    return s_Hooks ? s_Hooks->renderingAPI() : 0;
}
