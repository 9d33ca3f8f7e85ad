#pragma once
// A banner ad over the main view, placed by a layout code or by a centre the game gives, hidden while
// the interface rotates, telling the engine (through the deferred events) when an ad loaded or was
// clicked. Layout code: bits 0-1 the vertical place (0 top, 1 bottom, 2 centre, 3 the manual
// centre), bits 2-3 the horizontal place (0 left, 1 right, 2 centre, 3 the manual centre), -1 the
// manual centre. Only a medium rectangle uses the horizontal bits and the vertical centre; an
// ordinary banner is centred horizontally and reads bit 0 alone. Hidden, a banner sits below the
// parent's bottom edge. Main thread only.
#include <memory>

#include "Platform/iAd/ADBannerView.h"

class ShellView;
struct Notification;

class NorvoADBanner : private ADBannerViewDelegate
{
  public:
    // The parent must outlive the banner.
    NorvoADBanner(ShellView* parent, int layout, int type = kADAdTypeBanner);
    ~NorvoADBanner() override;
    NorvoADBanner(const NorvoADBanner&) = delete;
    NorvoADBanner& operator=(const NorvoADBanner&) = delete;

    ADBannerView* View() const { return m_View.get(); }
    ShellView* Parent() const { return m_Parent; }
    bool AdVisible() const { return m_ShowingBanner; }
    int Layout() const { return m_BannerLayout; }

    void LayoutBanner(int layout);
    void PositionForUserLayout(double centerX, double centerY);
    void ShowBanner(bool show);
    // The centre coordinates the layout gives in the parent.
    double LayoutX(const ShellView& parent) const;
    double LayoutY(const ShellView& parent) const;
    void LayoutBannerImpl();

  private:
    bool IsMediumRectangle() const;
    void OrientationWillChange();
    void OrientationDidChange(const Notification& notification);

    bool BannerViewActionShouldBegin(ADBannerView* banner, bool willLeaveApplication) override;
    void BannerViewActionDidFinish(ADBannerView* banner) override;
    void BannerViewDidLoadAd(ADBannerView* banner) override;
    void BannerViewDidFailToReceiveAd(ADBannerView* banner, const std::string& error) override;

    std::unique_ptr<ADBannerView> m_View;
    ShellView* m_Parent;
    double m_UserLayoutCenterX = 0.0;
    double m_UserLayoutCenterY = 0.0;
    int m_BannerLayout = 0;
    bool m_ShowingBanner = false;
};
