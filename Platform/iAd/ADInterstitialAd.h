#pragma once
// A full-screen interstitial ad: loads from the local inventory when made, is presented over a
// controller, and tells its delegate when it loaded, failed, was closed or unloaded. Main thread only.
#include <string>

#include "Platform/iAd/AdInventory.h"

class ADInterstitialAd;

class ADInterstitialAdDelegate
{
  public:
    virtual ~ADInterstitialAdDelegate() = default;
    virtual bool InterstitialAdActionShouldBegin(ADInterstitialAd* ad, bool willLeaveApplication) = 0;
    virtual void InterstitialAdDidFail(ADInterstitialAd* ad, const std::string& error) = 0;
    virtual void InterstitialAdDidUnload(ADInterstitialAd* ad) = 0;
    virtual void InterstitialAdActionDidFinish(ADInterstitialAd* ad) = 0;
    virtual void InterstitialAdDidLoad(ADInterstitialAd* ad) = 0;
};

// What an interstitial is presented over: the presenter's view goes away while the ad shows.
class ADModalPresenter
{
  public:
    virtual ~ADModalPresenter() = default;
    virtual void PresentModal() = 0;
    virtual void DismissModal() = 0;
};

class ADInterstitialAd : private AdLoadRequester
{
  public:
    ADInterstitialAd();
    ~ADInterstitialAd() override;
    ADInterstitialAd(const ADInterstitialAd&) = delete;
    ADInterstitialAd& operator=(const ADInterstitialAd&) = delete;

    ADInterstitialAdDelegate* delegate = nullptr; // not owned
    bool IsLoaded() const { return m_Loaded; }
    bool IsPresented() const { return m_Presenter != nullptr; }

    // Answers false (and shows nothing) unless an ad has loaded; the presenter must outlive the showing.
    bool PresentFromViewController(ADModalPresenter* presenter);
    // The user closes the showing ad: it is used up (no longer loaded), the presenter's view returns,
    // and the delegate hears the action's end.
    void Close();
    // The platform takes a loaded ad back before it was used.
    void Unload();

  private:
    void AdLoaded() override;
    void AdFailed(const std::string& error) override;

    bool m_Loaded = false;
    ADModalPresenter* m_Presenter = nullptr; // not owned
};
