#pragma once
// Plain functions through which the engine's entry points and the rest of the shell reach the
// application controller (the process's one NorvoAppController, when it exists). Each does nothing
// while there is none. Main thread only.
#include <string>

class NorvoAppController;
class NorvoView;
class ShellViewController;

NorvoAppController* GetAppController();
void AppControllerNotifyGfxInited();
void AppControllerNotifyPresent();
void AppControllerNotifyFramerateChange(int frameRate);
// Posts on the default notification centre with the root view controller as object.
void AppControllerPostNotification(const std::string& name);
ShellViewController* GetAppRootViewController();
NorvoView* GetAppNorvoView();
int NorvoCurrentOrientation();
