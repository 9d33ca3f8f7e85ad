#pragma once
// A full-screen interstitial ad presented from the root view controller. It pauses the engine while it
// covers the main view (when the main view has disappeared under it) and resumes it when the main view
// comes back, once each; with auto reload a new ad is loaded after each one is used. Main thread only.
#include <memory>

#include "Classes/UI/MainViewControllerListener.h"
#include "Platform/iAd/ADInterstitialAd.h"

class ShellViewController;

// 0 idle, 1 presented, 2 covering the main view (engine paused); one for the process.
int InterstitialPresentationState();

class NorvoInterstitialAd : private ADInterstitialAdDelegate, private ADModalPresenter
{
  public:
    // The controller (may be null) must outlive the ad.
    NorvoInterstitialAd(ShellViewController* controller, bool autoReload);
    ~NorvoInterstitialAd() override;
    NorvoInterstitialAd(const NorvoInterstitialAd&) = delete;
    NorvoInterstitialAd& operator=(const NorvoInterstitialAd&) = delete;

    ADInterstitialAd* View() const { return m_View.get(); }
    void Show();
    void UnloadAD();
    void ReloadAD();

  private:
    bool InterstitialAdActionShouldBegin(ADInterstitialAd* ad, bool willLeaveApplication) override;
    void InterstitialAdDidFail(ADInterstitialAd* ad, const std::string& error) override;
    void InterstitialAdDidUnload(ADInterstitialAd* ad) override;
    void InterstitialAdActionDidFinish(ADInterstitialAd* ad) override;
    void InterstitialAdDidLoad(ADInterstitialAd* ad) override;
    void PresentModal() override;
    void DismissModal() override;
    void AdUsed();

    std::unique_ptr<ADInterstitialAd> m_View;
    ShellViewController* m_PresentController; // not retained
    bool m_AutoReload;
    MainViewControllerListener m_Listener;
};

// Forgets the presentation state (engine reset).
void ResetInterstitialPresentationState();
