/*
 * Owns one ad view and keeps its size and place in step with the parent. A change of layout code,
 * manual centre or shown state is stored in a field, and LayoutBannerImpl then works out the frame
 * from those fields. A banner that is not showing is moved past the bottom edge; the view's hidden
 * flag serves the rotation. The view's delegate calls pause and resume the engine and pass on
 * loads and clicks.
 */
#include "Classes/Norvo/Ads/NorvoADBanner.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/BundleInfo.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/UI/ShellView.h"
#include "Platform/UIKit/NotificationCenter.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
const unsigned kFlexibleWidthAndHeight = 18;
const int kManualBannerLayout = -1;
} // namespace

NorvoADBanner::NorvoADBanner(ShellView* parent, int layout, int type) : m_Parent(parent)
{
    // Where the platform's view knows no ad types the requested type is dropped, and
    // IsMediumRectangle stays false whatever was asked for.
    m_View.reset(ADBannerView::AnswersAdType() ? new ADBannerView(type) : new ADBannerView());
    m_View->contentScaleFactor = GetMainScreen().scale;
    m_View->boundsWidth = parent->BoundsWidth();
    m_View->boundsHeight = parent->BoundsHeight();
    m_View->autoresizingMask = kFlexibleWidthAndHeight;
    m_View->delegate = this;
    m_BannerLayout = layout;
    m_ShowingBanner = false;
    LayoutBannerImpl();
    // Both callbacks capture this, so the destructor has to remove them, and the object cannot be
    // copied.
    NotificationCenter& center = NotificationCenter::Default();
    center.AddObserver(this, "kNorvoViewWillRotate", [this](const Notification&) { OrientationWillChange(); });
    center.AddObserver(this, "kNorvoViewDidRotate", [this](const Notification& n) { OrientationDidChange(n); });
    // Its touches are measured in the main view's coordinates.
    RegisterTouchView(m_View.get(), 1);
}

NorvoADBanner::~NorvoADBanner()
{
    // Members are destroyed after this body, so the view still exists while the observers, the
    // touch registration and the delegate are taken off it.
    NotificationCenter::Default().RemoveObserver(this);
    UnregisterTouchView(m_View.get());
    m_View->delegate = nullptr;
}

bool NorvoADBanner::IsMediumRectangle() const
{
    return ADBannerView::AnswersAdType() && m_View->AdType() == kADAdTypeMediumRectangle;
}

double NorvoADBanner::LayoutX(const ShellView& parent) const
{
    const double W = parent.BoundsWidth(), w = m_View->boundsWidth;
    if (!IsMediumRectangle())
        return W / 2;
    if (m_BannerLayout == kManualBannerLayout)
        return m_UserLayoutCenterX;
    // For example, layout 6 is binary 0110: the upper pair is 1, right, and the lower pair is 2,
    // centred vertically. A rectangle 300 wide in a parent 768 wide then gets x = 768 - 150 = 618.
    switch ((m_BannerLayout >> 2) & 3)
    {
    case 0:
        return w / 2;
    case 1:
        return W - w / 2;
    case 2:
        return W / 2;
    default:
        return m_UserLayoutCenterX;
    }
}

double NorvoADBanner::LayoutY(const ShellView& parent) const
{
    const double H = parent.BoundsHeight(), h = m_View->boundsHeight;
    // Tested ahead of the layout code, so a manual centre cannot bring a banner back that is not
    // showing. With the centre at H + h, the top edge lies half a banner height below the parent.
    if (!m_ShowingBanner)
        return H + h;
    // Must come before the mask: -1 & 1 is 1, which would put an ordinary banner at the bottom.
    if (m_BannerLayout == kManualBannerLayout)
        return m_UserLayoutCenterY;
    // An ordinary banner keeps one bit, so layout 2 counts as 0, top, and layout 3 as 1, bottom.
    switch (m_BannerLayout & (IsMediumRectangle() ? 3 : 1))
    {
    case 0:
        return h / 2;
    case 1:
        return H - h / 2;
    case 2:
        return H / 2;
    default:
        return m_UserLayoutCenterY;
    }
}

void NorvoADBanner::LayoutBannerImpl()
{
    ShellView& parent = *m_Parent;
    // The size first: the centre of the edge layouts depends on it.
    m_View->SizeThatFits(parent.BoundsWidth(), parent.BoundsHeight(), m_View->boundsWidth, m_View->boundsHeight);
    m_View->centerX = LayoutX(parent);
    m_View->centerY = LayoutY(parent);
    parent.LayoutSubviews();
}

void NorvoADBanner::LayoutBanner(int layout)
{
    m_BannerLayout = layout;
    LayoutBannerImpl();
}

// Leaves the layout code alone; the centre shows only under a code that selects the manual place.
void NorvoADBanner::PositionForUserLayout(double centerX, double centerY)
{
    m_UserLayoutCenterX = centerX;
    m_UserLayoutCenterY = centerY;
    LayoutBannerImpl();
}

void NorvoADBanner::ShowBanner(bool show)
{
    // Cleared even when show is false, since the place alone keeps the banner out of sight; this
    // also lifts a flag left by a rotation.
    m_View->hidden = false;
    m_ShowingBanner = show;
    LayoutBannerImpl();
}

void NorvoADBanner::OrientationWillChange()
{
    m_View->hidden = true;
}

void NorvoADBanner::OrientationDidChange(const Notification&)
{
    if (m_ShowingBanner)
        m_View->hidden = false;
    LayoutBannerImpl();
}

bool NorvoADBanner::BannerViewActionShouldBegin(ADBannerView*, bool willLeaveApplication)
{
    // An action that leaves the application does not pause the engine here. Returning true lets
    // the action go ahead.
    if (!willLeaveApplication)
        NorvoSetPaused(true);
    return true;
}

void NorvoADBanner::BannerViewActionDidFinish(ADBannerView*)
{
    AppControllerOrientFromRootViewController();
    NorvoSetPaused(false);
    NorvoADBannerClicked();
}

void NorvoADBanner::BannerViewDidLoadAd(ADBannerView*)
{
    NorvoADBannerLoaded();
}

void NorvoADBanner::BannerViewDidFailToReceiveAd(ADBannerView*, const std::string& error)
{
    ConsolePrintf("ADBannerView error: %s\n", error.c_str());
    // A later successful load only reports itself, so the banner stays away until
    // ShowBanner(true).
    m_ShowingBanner = false;
    LayoutBannerImpl();
}
