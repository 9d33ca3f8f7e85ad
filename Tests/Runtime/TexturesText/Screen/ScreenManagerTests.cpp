/*
 * A screen manager is driven through its requests and setters, and its answers are compared with
 * what should follow. Resolution and full-screen requests are stored as pending values until
 * Update passes them to SetResolutionImmediate. RecordingScreenManager overrides that platform
 * hook and the cursor and rotation hooks, so the tests can see which calls the base class makes
 * and with what arguments. The remaining tests cover the lifetimes of the blit texture and of the
 * global manager.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "Runtime/TexturesText/Screen/ScreenManager.h"
#include "Runtime/TexturesText/Texture/LowerResBlitTexture.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"

namespace
{
struct ImmediateCall
{
    int width, height;
    bool fullScreen;
    int refreshRate;
};

// Records what the base hands to the platform, which is where a resolution change really happens.
class RecordingScreenManager : public ScreenManager
{
  public:
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        calls.push_back({width, height, fullScreen, refreshRate});
        // The override has to store the new mode itself, as IsFullscreen is expected to report it
        // after Update.
        m_FullScreen = fullScreen;
        return true;
    }
    void SetLockCursor(bool lock) override { lockCalls.push_back(lock); }
    bool GetShowCursor() const override { return showCursor; }
    void SetShowCursor(bool show) override { showCalls.push_back(show); }

    std::vector<ImmediateCall> calls;
    std::vector<bool> lockCalls;
    std::vector<bool> showCalls;
    // Unlike the base class, which answers true, so that a reapplied visibility can be recognised
    // as coming from GetShowCursor.
    bool showCursor = false;
    int refreshes = 0;

  protected:
    void RefreshInterfaceRotation() override { ++refreshes; }
};

TEST(ScreenManager, StartsWithNeutralAnswers)
{
    ScreenManager screen;
    EXPECT_EQ(screen.GetWidth(), 0);
    EXPECT_FALSE(screen.IsFullscreen());
    EXPECT_EQ(screen.GetScreenOrientation(), kScreenPortrait);
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    EXPECT_TRUE(screen.GetShowCursor());
    EXPECT_FALSE(screen.GetLockCursor());
    EXPECT_TRUE(screen.GetAllowCursorLock());
    EXPECT_TRUE(screen.GetResolutions().empty());
    // The base class has no platform behind it, so an immediate change reports failure.
    EXPECT_FALSE(screen.SetResolutionImmediate(640, 480, true, 60));
    EXPECT_EQ(screen.GetCurrentResolution().refreshRate, 0);
    EXPECT_FALSE(screen.Update()) << "nothing requested";
}

TEST(ScreenManager, ResolutionRequestsWaitForTheNextUpdate)
{
    RecordingScreenManager screen;
    screen.RequestResolution(1024, 768, false, 30);
    EXPECT_TRUE(screen.calls.empty()) << "a request never takes effect in the call that makes it";
    screen.SetRequestedFullscreen(true);
    EXPECT_TRUE(screen.Update());
    ASSERT_EQ(screen.calls.size(), 1u) << "resolution and full screen go together, the later full screen wins";
    EXPECT_EQ(screen.calls[0].width, 1024);
    EXPECT_EQ(screen.calls[0].height, 768);
    EXPECT_TRUE(screen.calls[0].fullScreen);
    EXPECT_EQ(screen.calls[0].refreshRate, 30);
    // −1 means that no full-screen request is waiting; 0 and 1 are left for the real answers.
    EXPECT_EQ(screen.GetPendingResolution().fullScreen, -1);
    EXPECT_FALSE(screen.Update()) << "applied once";
    EXPECT_EQ(screen.calls.size(), 1u);
}

TEST(ScreenManager, AFullScreenRequestAloneResizesOnlyWhenItChangesSomething)
{
    RecordingScreenManager screen;
    screen.SetWidthAndHeight(800, 600);
    // Update returns true because a request was found, not because anything changed: asking for
    // windowed mode while windowed makes no platform call.
    screen.SetRequestedFullscreen(false);
    EXPECT_TRUE(screen.Update()) << "found, though already windowed";
    EXPECT_TRUE(screen.calls.empty());

    // Half a request is never applied as a resolution; its full-screen part is.
    screen.RequestResolution(-1, 480, true, 60);
    // With a width of −1 the size cannot be used, so full screen goes ahead at the current 800 ×
    // 600. The refresh rate belongs to the unusable half, so 0 is passed and not 60.
    EXPECT_TRUE(screen.Update());
    ASSERT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(screen.calls[0].width, 800);
    EXPECT_EQ(screen.calls[0].height, 600);
    EXPECT_TRUE(screen.calls[0].fullScreen);
    EXPECT_EQ(screen.calls[0].refreshRate, 0);
    EXPECT_EQ(screen.GetPendingResolution().height, 480) << "the unapplied size stays pending";
    EXPECT_TRUE(screen.IsFullscreen());
}

TEST(ScreenManager, SizesRoundToWholePixelsAndNeverGoNegative)
{
    const struct
    {
        float width, height;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {799.6f, 480.4f, 800, 480},
        {-3.0f, -0.2f, 0, 0},
        {NAN, 0.49f, 0, 0},
        {1e12f, 2.5f, INT_MAX, 3},
    };
    // One manager serves all cases, so each row must also overwrite the size before it. Halves
    // round up (2.5 to 3), NaN and negatives become 0, and 1e12 stops at INT_MAX, since converting
    // it to int directly is undefined.
    ScreenManager screen;
    for (const auto& c : cases)
    {
        screen.SetWidthAndHeight(c.width, c.height);
        EXPECT_EQ(screen.GetWidth(), c.expectedWidth) << c.width;
        EXPECT_EQ(screen.GetHeight(), c.expectedHeight) << c.height;
    }
}

TEST(ScreenManager, OrientationPermissionsAlwaysAskTheShellAgain)
{
    RecordingScreenManager screen;
    // The first argument is a bit mask, so several orientations change in one call: 4 | 8 = 12,
    // and clearing 8 leaves 4. Each of the three calls refreshes, even the one that changes no
    // bit.
    screen.SetIsOrientationEnabled(4 | 8, true);
    screen.SetIsOrientationEnabled(1, false);
    EXPECT_EQ(screen.GetAutorotationMask(), 12) << "clearing a bit that is not set changes nothing";
    screen.SetIsOrientationEnabled(8, false);
    EXPECT_EQ(screen.GetAutorotationMask(), 4);
    EXPECT_TRUE(screen.IsOrientationEnabled(4));
    EXPECT_EQ(screen.refreshes, 3);
}

TEST(ScreenManager, TheDefaultOrientationSettingBecomesARequest)
{
    const int cases[][2] = {{0, kScreenPortrait},
                            {1, kScreenPortraitUpsideDown},
                            {2, kScreenLandscapeRight},
                            {3, kScreenLandscapeLeft},
                            {4, -7},
                            {-1, -7}};
    for (const auto& c : cases)
    {
        ScreenManager screen;
        // −7 is a marker: settings outside 0 to 3 must leave the earlier request standing.
        screen.RequestOrientation(-7);
        screen.SetOrientationFromPlayerSettings(c[0]);
        EXPECT_EQ(screen.GetRequestedOrientation(), c[1]) << "setting " << c[0];
    }
}

TEST(ScreenManager, TakingTheCursorLockAwayUnlocksAndTheInsideFlagReappliesVisibility)
{
    RecordingScreenManager screen;
    screen.SetAllowCursorLock(true);
    EXPECT_TRUE(screen.lockCalls.empty());
    // Withdrawing permission must also release the cursor, through one SetLockCursor(false);
    // granting it locks nothing.
    screen.SetAllowCursorLock(false);
    EXPECT_FALSE(screen.GetAllowCursorLock());
    EXPECT_EQ(screen.lockCalls, std::vector<bool>{false});

    screen.SetCursorInsideWindow(true);
    EXPECT_TRUE(screen.GetCursorInsideWindow());
    // The recorded false is the value of showCursor, so entering the window repeats the current
    // visibility and does not force the cursor on.
    EXPECT_EQ(screen.showCalls, std::vector<bool>{false});
}

class ScreenManagerBlitTest : public TextureTest
{
};

TEST_F(ScreenManagerBlitTest, TheLowerResolutionTextureIsMadeOnceAndDiesWithTheManager)
{
    // The id outlives the scope below and the pointer does not: after the manager is destroyed,
    // only a lookup by id can tell that the texture is gone.
    int id = 0;
    {
        ScreenManager screen;
        LowerResBlitTexture* blit = screen.GetLowerResBlitTexture();
        ASSERT_NE(blit, nullptr);
        EXPECT_EQ(blit->GetHideFlags(), 13);
        EXPECT_EQ(screen.GetLowerResBlitTexture(), blit);
        id = blit->GetInstanceID();
        EXPECT_EQ(Object::IDToPointer(id), blit);
    }
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

TEST(ScreenManager, TheGlobalIsReplacedAndReleased)
{
    ScreenManager* first = new ScreenManager;
    SetScreenManager(first);
    EXPECT_EQ(&GetScreenManager(), first);
    // The second manager is allocated while the first still exists, so their addresses must
    // differ. The test deletes neither, as the global setter and ReleaseScreenManager take care of
    // them.
    SetScreenManager(new ScreenManager);
    EXPECT_NE(GetScreenManagerPtr(), first);
    ReleaseScreenManager();
    // After the release only the pointer accessor may be used, since there is no object for a
    // reference.
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
}
} // namespace
