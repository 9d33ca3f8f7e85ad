#pragma once
// Plain functions through which the engine's entry points and the rest of the shell reach the
// application controller (the process's one NorvoAppController, when it exists). They sit below the
// controller: each answers through the hooks the controller installs when it is made and takes back
// when it goes (SetAppControllerHooks), and does nothing (or answers null, false, 1) while there are
// none. Main thread only.
#include <string>

class NorvoView;
class RenderPluginDelegate;
class ShellView;
class ShellViewController;

// The application controller's side of the functions below; every slot must be set.
struct AppControllerHooks
{
    void (*notifyGfxInited)() = nullptr;
    void (*notifyPresent)() = nullptr;
    void (*notifyFramerateChange)(int frameRate) = nullptr;
    ShellViewController* (*rootViewController)() = nullptr;
    NorvoView* (*norvoView)() = nullptr;
    ShellView* (*mainView)() = nullptr;
    int (*currentOrientation)() = nullptr;
    int (*renderingAPI)() = nullptr;
    RenderPluginDelegate* (*renderDelegate)() = nullptr;
    bool (*graphicsReady)() = nullptr;
    bool (*gameUIShown)() = nullptr;
    void (*renderUnpresentedFrame)() = nullptr;
    void (*renderFrame)() = nullptr;
    void (*orientationFromRootViewController)() = nullptr;
};
// The table must outlive its installation; null takes it back.
void SetAppControllerHooks(const AppControllerHooks* hooks);

void AppControllerNotifyGfxInited();
void AppControllerNotifyPresent();
void AppControllerNotifyFramerateChange(int frameRate);
// Posts on the default notification centre with the root view controller as object.
void AppControllerPostNotification(const std::string& name);
ShellViewController* GetAppRootViewController();
NorvoView* GetAppNorvoView();
// The window's main view, the parent of the ads' views (the controller's NorvoView).
ShellView* GetAppMainView();
// The interface orientation taken again from the root view controller (after an ad covered it).
void AppControllerOrientFromRootViewController();
// The controller's render delegate (null: none attached).
RenderPluginDelegate* GetAppRenderDelegate();
bool AppControllerGraphicsReady();
// The game's view is in place (after the first activation).
bool AppControllerGameUIShown();
// One frame into the main surface that is not presented, and one that is (neither while paused).
void AppControllerRenderUnpresentedFrame();
void AppControllerRenderFrame();
int NorvoCurrentOrientation();
// The rendering API the controller chose (RenderingApiChoice.h's values; kApiNone before its choice).
int NorvoSelectedRenderingAPI();
