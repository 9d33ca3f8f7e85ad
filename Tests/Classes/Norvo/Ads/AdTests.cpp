/*
 * Checks where ad banners land in their parent view and how banner and interstitial events reach
 * the engine. Ads come from a local inventory: a request waits until DeliverAdLoads answers it,
 * and the inventory's hasFill flag decides whether the answer is an ad or an error. Engine pauses
 * and resumes are observed by counting calls of the syncPlayerPrefs service, and loads and clicks
 * by the pending platform events. This state is shared between tests, so the fixture clears it
 * after each one.
 */
#include <gtest/gtest.h>

#include "Classes/BundleInfo.h"
#include "Classes/Norvo/Ads/AdFunctions.h"
#include "Classes/Norvo/Ads/NorvoADBanner.h"
#include "Classes/Norvo/Ads/NorvoInterstitialAd.h"
#include "Classes/ShellEnvironment.h"
#include "Classes/UI/NorvoViewControllers.h"
#include "Classes/UI/ShellView.h"
#include "Platform/UIKit/NotificationCenter.h"
#include "Platform/iAd/AdInventory.h"
#include "Runtime/PlatformIOS/PendingPlatformEvents.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class AdTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        ResetAdKit();
        ResetInterstitialPresentationState();
        ClearPendingPlatformEvents();
        // Tests put a counter here that writes through a static pointer to one of their local
        // variables. Left in place, it would write to a variable that no longer exists.
        GetShellServices().syncPlayerPrefs = nullptr;
    }
    // Banners take their geometry from this view, so tests set its bounds before they construct a
    // banner.
    ShellView m_Parent;
};

struct Centre
{
    double x, y;
};
} // namespace

// Where a shown banner's centre lands, by banner kind, layout and the parent's orientation.
TEST_F(AdTest, BannerLayoutPlacesTheCentreForEachLayoutAndOrientation)
{
    struct Case
    {
        // The layout's meaning depends on the type: ordinary banners read its lowest bit, medium
        // rectangles a vertical and a horizontal field.
        int type, layout;
        double W, H;
        Centre centre;
    } cases[] = {
        // Ordinary banners span the width, 50 high in portrait and 32 in landscape; only bit 0 counts.
        {0, 9, 320, 480, {160, 455}}, // bottom
        {0, 9, 480, 320, {240, 304}}, // bottom, landscape
        {0, 2, 320, 480, {160, 25}},  // "centre" reads as top
        {0, 0, 480, 320, {240, 16}},  // top
        {0, 7, 320, 480, {160, 455}}, // bit 0 set: bottom, horizontal bits ignored
        // Medium rectangles are 300 x 250 and read both fields.
        {1, 6, 1024, 768, {874, 384}}, // vertical centre, right edge
        {1, 0, 1024, 768, {150, 125}}, // top left
        {1, 1, 768, 1024, {150, 899}}, // bottom left, portrait
        {1, 8, 1024, 768, {512, 125}}, // top, horizontal centre
    };
    // Centres lie half a banner away from the edge they touch. The bottom in portrait is 480 - 25
    // = 455 and in landscape 320 - 16 = 304; a medium rectangle at the right edge of 1024 is
    // centred at 1024 - 150 = 874.
    for (const Case& c : cases)
    {
        m_Parent.SetBounds(c.W, c.H);
        NorvoADBanner banner(&m_Parent, c.layout, c.type);
        // For a 480 high parent and a 50 high banner the centre is at 530, so the top edge at 505
        // is clear of the screen.
        EXPECT_EQ(banner.View()->centerY, c.H + banner.View()->boundsHeight) << "hidden below the bottom edge";
        banner.ShowBanner(true);
        EXPECT_DOUBLE_EQ(banner.View()->centerX, c.centre.x) << "type " << c.type << " layout " << c.layout;
        EXPECT_DOUBLE_EQ(banner.View()->centerY, c.centre.y) << "type " << c.type << " layout " << c.layout;
        banner.ShowBanner(false);
        EXPECT_EQ(banner.View()->centerY, c.H + banner.View()->boundsHeight) << "hiding moves it off screen";
        // Hiding works by position alone and leaves the view's own flag untouched, so code that
        // wants to know whether a banner shows can't rely on that flag.
        EXPECT_FALSE(banner.View()->hidden);
    }
}

TEST_F(AdTest, MovedBannerKeepsCentredWithItsTopEdgeAtTheFraction)
{
    m_Parent.SetBounds(320, 480);
    // Allocated with new because ADBannerDestroy ends its life below; the medium banner further
    // down is a local and must not be passed there.
    NorvoADBanner* banner = new NorvoADBanner(&m_Parent, 0);
    ADBannerShow(banner, true);
    ADBannerMove(banner, 0.9f, 0.5f);
    // A move drops the named layout, and -1 marks that the position now comes from the fractions.
    EXPECT_EQ(banner->Layout(), -1);
    float x = -1, y = -1, w = 0, h = 0;
    // Position and size come back as fractions of the parent: the top edge at 240 of 480 reads
    // 0.5.
    ADBannerGetPosition(banner, &x, &y);
    EXPECT_FLOAT_EQ(x, 0.0f) << "x is not used: the banner spans the width";
    EXPECT_FLOAT_EQ(y, 0.5f);
    ADBannerGetSize(banner, &w, &h);
    EXPECT_FLOAT_EQ(w, 1.0f);
    EXPECT_FLOAT_EQ(h, 50.0f / 480.0f);

    // A medium rectangle at a manual centre (layout 15) and at the moved one.
    m_Parent.SetBounds(1024, 768);
    NorvoADBanner medium(&m_Parent, 15, 1);
    medium.ShowBanner(true);
    medium.PositionForUserLayout(400, 300);
    EXPECT_DOUBLE_EQ(medium.View()->centerX, 400);
    EXPECT_DOUBLE_EQ(medium.View()->centerY, 300);
    // The horizontal fraction is ignored again and the centre goes to 1024 / 2. Vertically the top
    // edge is at 0.25 * 768 = 192, and half the height of 250 is added.
    ADBannerMove(&medium, 0.1f, 0.25f);
    EXPECT_DOUBLE_EQ(medium.View()->centerX, 512);
    EXPECT_DOUBLE_EQ(medium.View()->centerY, 125 + 192);
    ADBannerDestroy(banner);
}

TEST_F(AdTest, BannerLoadsAndFailuresReachTheEngine)
{
    m_Parent.SetBounds(320, 480);
    NorvoADBanner banner(&m_Parent, 1);
    banner.ShowBanner(true);
    EXPECT_FALSE(ADBannerIsLoaded(&banner));
    // The result counts the answered requests: showing the one banner led to one.
    EXPECT_EQ(DeliverAdLoads(), 1);
    EXPECT_TRUE(ADBannerIsLoaded(&banner));
    EXPECT_TRUE(IsPlatformEventPending(kBannerLoadedEvent));

    int syncs = 0;
    static int* s_Syncs;
    // The service slot takes a function without captures, so the counter is reached through a
    // static pointer that has to be set again in each run of the test.
    s_Syncs = &syncs;
    GetShellServices().syncPlayerPrefs = []() { ++*s_Syncs; };
    ASSERT_TRUE(banner.View()->Tap(false));
    EXPECT_EQ(syncs, 1) << "the engine pauses for an action inside the application";
    banner.View()->FinishAction();
    EXPECT_EQ(syncs, 2) << "and resumes after it";
    EXPECT_TRUE(IsPlatformEventPending(kBannerClickedEvent));

    // Affects loads from now on; the first banner already has its ad and must stay visible through
    // the second one's failure.
    GetAdInventory().hasFill = false;
    NorvoADBanner failing(&m_Parent, 1);
    failing.ShowBanner(true);
    LogCapture log;
    DeliverAdLoads();
    EXPECT_TRUE(log.Contains("ADBannerView error: "));
    // A failed banner is moved off screen as if it had been hidden, although ShowBanner(true) was
    // called for it.
    EXPECT_FALSE(ADBannerIsVisible(&failing));
    EXPECT_EQ(failing.View()->centerY, 480 + 50) << "below the bottom edge";
    EXPECT_TRUE(ADBannerIsVisible(&banner));
}

TEST_F(AdTest, BannerTypesAndInterstitialAvailability)
{
    EXPECT_TRUE(ADBannerTypeAvailable(0));
    EXPECT_EQ(ADBannerTypeAvailable(1), GetSystemVersionFlags().atLeast6_0);
    EXPECT_FALSE(ADBannerTypeAvailable(2));
    // The null result below holds on a phone; on a tablet with a recent enough system an
    // interstitial would be created, so the test stops here if the idiom differs.
    ASSERT_TRUE(GetMainScreen().PhoneIdiom());
    LogCapture log;
    EXPECT_EQ(ADInterstitialCreate(true), nullptr);
    EXPECT_TRUE(log.Contains("ADInterstitialAd is not available."));
    // Every interstitial function takes null.
    ADInterstitialShow(nullptr);
    ADInterstitialReload(nullptr);
    ADInterstitialDestroy(nullptr);
    EXPECT_FALSE(ADInterstitialIsLoaded(nullptr));
}

struct InterstitialAvailabilityCase
{
    const char* systemVersion;
    int userInterfaceIdiom;
    bool available;
};

// Both conditions must hold. "4.2.1" lies just below the limit and "4.3" exactly on it, and a
// phone is refused with either version.
TEST(InterstitialAvailability, OnlyTabletsFromSystem4_3On)
{
    const InterstitialAvailabilityCase cases[] = {
        {"4.3", kUserInterfaceIdiomPad, true},    {"8.2", kUserInterfaceIdiomPad, true},
        {"4.2.1", kUserInterfaceIdiomPad, false}, {"4.3", kUserInterfaceIdiomPhone, false},
        {"8.2", kUserInterfaceIdiomNone, false},
    };
    for (const InterstitialAvailabilityCase& c : cases)
        EXPECT_EQ(InterstitialAdsAvailableOn(ComputeSystemVersionFlags(c.systemVersion), c.userInterfaceIdiom),
                  c.available)
            << c.systemVersion << " idiom " << c.userInterfaceIdiom;
}

// Shown over the root view controller, an interstitial pauses the engine once when the main view has
// gone and resumes it once when the main view is back; with auto reload a new ad loads afterwards.
TEST_F(AdTest, InterstitialPausesWhileItCoversTheGameAndReloads)
{
    int syncs = 0;
    static int* s_Syncs;
    s_Syncs = &syncs;
    GetShellServices().syncPlayerPrefs = []() { ++*s_Syncs; };
    for (bool autoReload : {true, false})
    {
        // Declared before the ad, which keeps a pointer to it, so it is destroyed after the ad.
        NorvoDefaultViewController root;
        NorvoInterstitialAd ad(&root, autoReload);
        DeliverAdLoads();
        ASSERT_TRUE(ADInterstitialIsLoaded(&ad));
        EXPECT_TRUE(IsPlatformEventPending(kInterstitialLoadedEvent));
        // Starts the count afresh for this pass, so the numbers below belong to one showing.
        syncs = 0;
        ad.Show();
        EXPECT_EQ(InterstitialPresentationState(), 2);
        EXPECT_EQ(syncs, 1) << "paused once";
        ad.View()->Close();
        // Closing brings the state back to 0, which the second pass needs in order to show its own
        // ad.
        EXPECT_EQ(InterstitialPresentationState(), 0);
        EXPECT_EQ(syncs, 2) << "resumed once";
        EXPECT_FALSE(ADInterstitialIsLoaded(&ad));
        // With auto reload, closing has queued a new request that is answered here; without it
        // there is nothing to deliver and the ad stays unloaded.
        DeliverAdLoads();
        EXPECT_EQ(ADInterstitialIsLoaded(&ad), autoReload);
    }

    // A failed load prints its error and asks again.
    GetAdInventory().hasFill = false;
    NorvoDefaultViewController root;
    NorvoInterstitialAd ad(&root, false);
    LogCapture log;
    DeliverAdLoads();
    EXPECT_TRUE(log.Contains("ADInterstitialAd error: "));
    GetAdInventory().hasFill = true;
    // The repeated request comes from the failure itself: this ad was made without auto reload and
    // still loads once there is fill.
    DeliverAdLoads();
    EXPECT_TRUE(ADInterstitialIsLoaded(&ad));
}
