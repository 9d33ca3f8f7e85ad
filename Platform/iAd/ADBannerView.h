#pragma once
// A banner ad view: a rectangle of its parent view (centre and bounds in the parent's points) that
// shows an ad once one has loaded. Loading asks the local inventory (AdInventory.h); the delegate
// hears loads, failures and the user's taps. Main thread only.
#include <string>

#include "Platform/iAd/AdInventory.h"

class ADBannerView;

enum ADAdType
{
    kADAdTypeBanner = 0,
    kADAdTypeMediumRectangle = 1,
};

class ADBannerViewDelegate
{
  public:
    virtual ~ADBannerViewDelegate() = default;
    // Answers whether the ad's action (its full-screen page, or leaving for another application) may start.
    virtual bool BannerViewActionShouldBegin(ADBannerView* banner, bool willLeaveApplication) = 0;
    virtual void BannerViewActionDidFinish(ADBannerView* banner) = 0;
    virtual void BannerViewDidLoadAd(ADBannerView* banner) = 0;
    virtual void BannerViewDidFailToReceiveAd(ADBannerView* banner, const std::string& error) = 0;
};

class ADBannerView : private AdLoadRequester
{
  public:
    // An ordinary banner; with ad types (AdPlatformFeatures), one of the given type.
    ADBannerView();
    explicit ADBannerView(int adType);
    ~ADBannerView() override;
    ADBannerView(const ADBannerView&) = delete;
    ADBannerView& operator=(const ADBannerView&) = delete;

    // False where the platform has no ad types: then every banner is ordinary.
    static bool AnswersAdType() { return GetAdPlatformFeatures().bannersAnswerAdType; }
    int AdType() const { return m_AdType; }

    // The size the banner takes in a parent of the given size (points): an ordinary banner spans the
    // width and is 50 high (32 when the parent is wider than high); a medium rectangle is 300 x 250.
    void SizeThatFits(double parentWidth, double parentHeight, double& width, double& height) const;

    double centerX = 0.0, centerY = 0.0;
    double boundsWidth = 0.0, boundsHeight = 0.0;
    bool hidden = false;
    double contentScaleFactor = 1.0;
    unsigned autoresizingMask = 0;
    ADBannerViewDelegate* delegate = nullptr; // not owned

    bool IsBannerLoaded() const { return m_Loaded; }

    // The user taps the loaded ad: answers whether its action started (the delegate allowed it).
    bool Tap(bool willLeaveApplication);
    // The user closes the ad's page.
    void FinishAction();

  private:
    void AdLoaded() override;
    void AdFailed(const std::string& error) override;

    int m_AdType;
    bool m_Loaded = false;
    bool m_ActionRunning = false;
};
