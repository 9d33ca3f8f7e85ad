#include "Classes/UI/NorvoViewControllers.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/BundleInfo.h"
#include "Classes/Norvo/PlayerEntryPoints.h"
#include "Classes/UI/NorvoView.h"
#include "Platform/UIKit/NotificationCenter.h"

namespace
{
bool s_ViewAnimationsEnabled = true;
}

bool NorvoViewControllerBase::PrefersStatusBarHidden() const
{
    return StatusBarHidden();
}

int NorvoViewControllerBase::PreferredStatusBarStyle() const
{
    return StatusBarStyle();
}

void NorvoViewControllerBase::WillRotateToInterfaceOrientation(int orientation)
{
    s_ViewAnimationsEnabled = NorvoUseOSAutorotation();
    if (m_NorvoView)
        m_NorvoView->WillRotateTo(FromUIInterfaceOrientation(orientation, nullptr));
}

void NorvoViewControllerBase::DidRotateFromInterfaceOrientation(int)
{
    if (View())
        View()->LayoutSubviews();
    if (m_NorvoView)
        m_NorvoView->DidRotate();
    s_ViewAnimationsEnabled = true;
}

void NorvoViewControllerBase::ViewWillAppear()
{
    AppControllerPostNotification("kNorvoMainViewWillAppear");
}
void NorvoViewControllerBase::ViewDidAppear()
{
    AppControllerPostNotification("kNorvoMainViewDidAppear");
}
void NorvoViewControllerBase::ViewWillDisappear()
{
    AppControllerPostNotification("kNorvoMainViewWillDisappear");
}
void NorvoViewControllerBase::ViewDidDisappear()
{
    AppControllerPostNotification("kNorvoMainViewDidDisappear");
}

unsigned EngineSupportedInterfaceOrientations()
{
    const int requested = NorvoRequestedOrientation();
    if (requested == 5)
        return (NorvoIsOrientationEnabled(1) ? 2u : 0u) + (NorvoIsOrientationEnabled(2) ? 4u : 0u) +
               (NorvoIsOrientationEnabled(4) ? 8u : 0u) + (NorvoIsOrientationEnabled(8) ? 16u : 0u);
    if (requested >= 1 && requested <= 4)
        return 1u << requested;
    return 2u;
}

bool EngineShouldAutorotateToInterfaceOrientation(int interfaceOrientation)
{
    int bit = 0;
    const int orientation = FromUIInterfaceOrientation(interfaceOrientation, &bit);
    const int requested = NorvoRequestedOrientation();
    return requested == 5 ? NorvoIsOrientationEnabled(bit) : orientation == requested;
}

unsigned NorvoDefaultViewController::SupportedInterfaceOrientations() const
{
    return EngineSupportedInterfaceOrientations();
}

bool NorvoDefaultViewController::ShouldAutorotateToInterfaceOrientation(int orientation) const
{
    return EngineShouldAutorotateToInterfaceOrientation(orientation);
}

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
    for (const char* name : {"kNorvoMainViewDidDisappear", "kNorvoMainViewWillDisappear", "kNorvoMainViewDidAppear",
                             "kNorvoMainViewWillAppear"})
        center.RemoveObserver(listener, name);
}
