#pragma once
// Plain functions through which the engine's entry points and the rest of the shell reach the
// application controller (the process's one NorvoAppController, when it exists). Each does nothing
// while there is none. Main thread only.
#include <string>

class NorvoAppController;
class NorvoView;
class RenderPluginDelegate;
class ShellViewController;

NorvoAppController* GetAppController();
void AppControllerNotifyGfxInited();
void AppControllerNotifyPresent();
void AppControllerNotifyFramerateChange(int frameRate);
// Posts on the default notification centre with the root view controller as object.
void AppControllerPostNotification(const std::string& name);
ShellViewController* GetAppRootViewController();
NorvoView* GetAppNorvoView();
// The controller's render delegate (null: none attached).
RenderPluginDelegate* GetAppRenderDelegate();
bool AppControllerGraphicsReady();
// The game's view is in place (after the first activation).
bool AppControllerGameUIShown();
// One frame into the main surface that is not presented, and one that is (neither while paused).
void AppControllerRenderUnpresentedFrame();
void AppControllerRenderFrame();
int NorvoCurrentOrientation();
