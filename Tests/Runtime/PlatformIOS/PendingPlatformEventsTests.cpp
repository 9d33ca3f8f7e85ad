#include <gtest/gtest.h>

#include <string>

#include "Runtime/PlatformIOS/PendingPlatformEvents.h"
#include "Runtime/PlatformIOS/PlatformIOSServices.h"

namespace
{
std::string s_Calls;

class PendingPlatformEventsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_Calls.clear();
        PlatformEventHandlers& handlers = GetPlatformEventHandlers();
        handlers.handlers[kDisplaysUpdatedEvent] = [] { s_Calls += "displays "; };
        handlers.handlers[kBannerClickedEvent] = [] { s_Calls += "clicked "; };
        handlers.handlers[kBannerLoadedEvent] = []
        {
            s_Calls += "loaded ";
            SetBannerLoadedPending(); // raised again while delivering: waits for the next frame
        };
        handlers.handlers[kInterstitialLoadedEvent] = [] { s_Calls += "interstitial "; };
        handlers.handlers[kAuthorizationFinishedEvent] = [] { s_Calls += "authorized "; };
    }
    void TearDown() override { ResetPlatformIOSServices(); }
};
} // namespace

TEST_F(PendingPlatformEventsTest, EventsCollapseAndArriveInTheirFixedOrder)
{
    DeliverPendingPlatformEvents();
    EXPECT_EQ(s_Calls, "") << "nothing pending, nothing called";

    SetAuthorizationFinishedPending();
    SetBannerClickedPending();
    SetDisplaysUpdatedPending();
    SetBannerLoadedPending();
    SetBannerLoadedPending();
    DeliverPendingPlatformEvents();
    EXPECT_EQ(s_Calls, "displays clicked loaded authorized ");

    s_Calls.clear();
    DeliverPendingPlatformEvents();
    EXPECT_EQ(s_Calls, "loaded ");
}

TEST_F(PendingPlatformEventsTest, DefaultHandlersWithoutARuntimeCallNothing)
{
    InstallDefaultPlatformEventHandlers(nullptr);
    SetDisplaysUpdatedPending();
    SetInterstitialLoadedPending();
    SetAuthorizationFinishedPending();
    DeliverPendingPlatformEvents();
    EXPECT_FALSE(IsPlatformEventPending(kDisplaysUpdatedEvent));
    EXPECT_FALSE(IsPlatformEventPending(kAuthorizationFinishedEvent));
    EXPECT_EQ(s_Calls, "");
}
