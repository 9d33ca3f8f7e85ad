/*
 * Passes rotation on to the main view and turns appearance callbacks into notifications. A
 * rotation comes as two calls: the first gives the view its new orientation, the second lays it
 * out and lets it rebuild its surface. The allowed orientations are asked of the engine on each
 * call, not stored.
 */
#include "Classes/UI/NorvoViewControllers.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/BundleInfo.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/UI/NorvoView.h"
#include "Classes/UI/OrientationSupport.h"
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
    // No auto-rotation bit is wanted here, hence the null; a value outside 1 to 4 reaches the view
    // as portrait.
    if (m_NorvoView)
        m_NorvoView->WillRotateTo(FromUIInterfaceOrientation(orientation, nullptr));
}

void NorvoViewControllerBase::DidRotateFromInterfaceOrientation(int)
{
    // Layout goes first because it marks the main view's surface as stale when the bounds changed,
    // and DidRotate acts on that mark.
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

unsigned NorvoDefaultViewController::SupportedInterfaceOrientations() const
{
    return EngineSupportedInterfaceOrientations();
}

bool NorvoDefaultViewController::ShouldAutorotateToInterfaceOrientation(int orientation) const
{
    return EngineShouldAutorotateToInterfaceOrientation(orientation);
}
