/*
 * Takes an ad through a single use: queued when made, loaded, presented over a borrowed presenter,
 * then closed or taken back, after which it stays unloaded, since nothing here asks for another.
 */
#include "Platform/iAd/ADInterstitialAd.h"

ADInterstitialAd::ADInterstitialAd()
{
    RequestAdLoad(this);
}

ADInterstitialAd::~ADInterstitialAd()
{
    CancelAdLoad(this);
    // Freed while showing: the presenter gets its view back, but the delegate hears nothing.
    if (m_Presenter)
        m_Presenter->DismissModal();
}

bool ADInterstitialAd::PresentFromViewController(ADModalPresenter* presenter)
{
    if (!m_Loaded || m_Presenter || !presenter)
        return false;
    m_Presenter = presenter;
    m_Presenter->PresentModal();
    return true;
}

void ADInterstitialAd::Close()
{
    if (!m_Presenter)
        return;
    // Copied out so that the ad is already neither presented nor loaded when DismissModal runs; a
    // nested Close then returns at once.
    ADModalPresenter* presenter = m_Presenter;
    m_Presenter = nullptr;
    m_Loaded = false;
    presenter->DismissModal();
    // The delegate may free this ad.
    if (delegate)
        delegate->InterstitialAdActionDidFinish(this);
}

void ADInterstitialAd::Unload()
{
    if (!m_Loaded || m_Presenter)
        return;
    m_Loaded = false;
    if (delegate)
        delegate->InterstitialAdDidUnload(this);
}

void ADInterstitialAd::AdLoaded()
{
    m_Loaded = true;
    if (delegate)
        delegate->InterstitialAdDidLoad(this);
}

void ADInterstitialAd::AdFailed(const std::string& error)
{
    m_Loaded = false;
    if (delegate)
        delegate->InterstitialAdDidFail(this, error);
}
