#pragma once
// How other parts of the shell hear the main view's appearance, which the root view controllers
// announce ("kNorvoMainViewWillAppear", "kNorvoMainViewDidAppear", "kNorvoMainViewWillDisappear",
// "kNorvoMainViewDidDisappear" on the default notification centre). Main thread.
#include <functional>

struct Notification;

// Any operation left empty is not subscribed.
struct MainViewControllerListener
{
    std::function<void(const Notification&)> viewDidDisappear;
    std::function<void(const Notification&)> viewWillDisappear;
    std::function<void(const Notification&)> viewDidAppear;
    std::function<void(const Notification&)> viewWillAppear;
};
void AddMainViewControllerListener(const MainViewControllerListener* listener);
void RemoveMainViewControllerListener(const MainViewControllerListener* listener);
