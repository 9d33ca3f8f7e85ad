/*
 * Queues one ad request per banner when it is made, then turns the inventory's answer and the
 * user's taps into delegate calls, with one flag for a loaded ad and one for a running action.
 */
#include "Platform/iAd/ADBannerView.h"

ADBannerView::ADBannerView() : ADBannerView(kADAdTypeBanner) {}

ADBannerView::ADBannerView(int adType) : m_AdType(AnswersAdType() ? adType : kADAdTypeBanner)
{
    RequestAdLoad(this);
}

ADBannerView::~ADBannerView()
{
    // A request still queued would otherwise be answered on the freed banner.
    CancelAdLoad(this);
}

void ADBannerView::SizeThatFits(double parentWidth, double parentHeight, double& width, double& height) const
{
    if (m_AdType == kADAdTypeMediumRectangle)
    {
        width = 300.0;
        height = 250.0;
        return;
    }
    width = parentWidth;
    height = parentWidth > parentHeight ? 32.0 : 50.0;
}

bool ADBannerView::Tap(bool willLeaveApplication)
{
    if (!m_Loaded || m_ActionRunning)
        return false;
    if (delegate && !delegate->BannerViewActionShouldBegin(this, willLeaveApplication))
        return false;
    m_ActionRunning = true;
    return true;
}

void ADBannerView::FinishAction()
{
    if (!m_ActionRunning)
        return;
    // Cleared before the call, as the delegate may accept a new tap or free the banner.
    m_ActionRunning = false;
    if (delegate)
        delegate->BannerViewActionDidFinish(this);
}

void ADBannerView::AdLoaded()
{
    m_Loaded = true;
    if (delegate)
        delegate->BannerViewDidLoadAd(this);
}

void ADBannerView::AdFailed(const std::string& error)
{
    m_Loaded = false;
    if (delegate)
        delegate->BannerViewDidFailToReceiveAd(this, error);
}
