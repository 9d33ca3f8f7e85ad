/*
 * Ties a listener's callbacks to four appearance notifications on the default notification centre
 * and unties them again. The listener's address identifies the observer, so both calls must be
 * given the same pointer.
 */
#include "Classes/UI/MainViewControllerListener.h"

#include "Platform/UIKit/NotificationCenter.h"

void AddMainViewControllerListener(const MainViewControllerListener* listener)
{
    if (!listener)
        return;
    NotificationCenter& center = NotificationCenter::Default();
    if (listener->viewDidDisappear)
        center.AddObserver(listener, "kNorvoMainViewDidDisappear", listener->viewDidDisappear);
    if (listener->viewWillDisappear)
        center.AddObserver(listener, "kNorvoMainViewWillDisappear", listener->viewWillDisappear);
    if (listener->viewDidAppear)
        center.AddObserver(listener, "kNorvoMainViewDidAppear", listener->viewDidAppear);
    if (listener->viewWillAppear)
        center.AddObserver(listener, "kNorvoMainViewWillAppear", listener->viewWillAppear);
}

void RemoveMainViewControllerListener(const MainViewControllerListener* listener)
{
    NotificationCenter& center = NotificationCenter::Default();
    // All four names are removed without looking at the callbacks, so a callback emptied after
    // subscribing makes no difference here.
    for (const char* name : {"kNorvoMainViewDidDisappear", "kNorvoMainViewWillDisappear", "kNorvoMainViewDidAppear",
                             "kNorvoMainViewWillAppear"})
        center.RemoveObserver(listener, name);
}
