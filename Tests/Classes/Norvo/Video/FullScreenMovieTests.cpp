#include <gtest/gtest.h>

#include <string>

#include "Classes/Norvo/Video/FullScreenMovie.h"
#include "Platform/AVFoundation/MainQueue.h"
#include "Platform/MediaPlayer/MPMoviePlayerController.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"

namespace
{
const uint8_t kBlack[4] = {0, 0, 0, 255};

class FullScreenMovieTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        StopFullScreenMovie();
        DrainMainQueue();
        ResetFullScreenMovie();
    }
};
} // namespace

TEST_F(FullScreenMovieTest, PathsBecomeBundleFilesOrURLs)
{
    const std::string bundle = "file://" + GetBundlePath() + (GetBundlePath().back() == '/' ? "" : "/");
    struct Case
    {
        const char* path;
        std::string url;
    } cases[] = {
        {"intro.mp4", bundle + "Data/Raw/intro.mp4"},
        {"/movies/a.mp4", "file://" + GetBundlePath() + "/movies/a.mp4"},
        {"http://example.com/a.mp4", "http://example.com/a.mp4"},
    };
    for (const Case& c : cases)
    {
        PlayFullScreenMovie(c.path, kBlack, 3, 1);
        EXPECT_TRUE(IsFullScreenMoviePlaying());
        EXPECT_EQ(CurrentFullScreenMoviePlayer(), nullptr) << "the start waits for the next pass";
        DrainMainQueue();
        ASSERT_NE(CurrentFullScreenMoviePlayer(), nullptr) << c.path;
        EXPECT_EQ(CurrentFullScreenMoviePlayer()->ContentURL(), c.url);
        StopFullScreenMovie();
        EXPECT_FALSE(IsFullScreenMoviePlaying());
    }
    PlayFullScreenMovie("", kBlack, 0, 1);
    EXPECT_FALSE(IsFullScreenMoviePlaying()) << "an empty path changes nothing";
}

TEST_F(FullScreenMovieTest, AStartedEngineFindsMoviesInItsDataFoldersRawFolder)
{
    SetBasePath("/games/sample/Data");
    PlayFullScreenMovie("intro.clip", kBlack, 2, 2);
    DrainMainQueue();
    ASSERT_NE(CurrentFullScreenMoviePlayer(), nullptr);
    EXPECT_EQ(CurrentFullScreenMoviePlayer()->ContentURL(), "file:///games/sample/Data/Raw/intro.clip");
    StopFullScreenMovie();
    ClearBasePath();
}

TEST_F(FullScreenMovieTest, ControlModesPickStylesAndTouchCancelling)
{
    struct Case
    {
        int mode, style;
        bool cancels;
    } cases[] = {{0, kMPMovieControlStyleFullscreen, false}, {1, kMPMovieControlStyleEmbedded, false},
                 {2, kMPMovieControlStyleNone, true},        {3, kMPMovieControlStyleNone, false},
                 {7, kMPMovieControlStyleFullscreen, false}, {-1, kMPMovieControlStyleFullscreen, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(MovieControlStyleForMode(c.mode), c.style) << "mode " << c.mode;
        EXPECT_EQ(MovieCancelsOnTouch(c.mode), c.cancels) << "mode " << c.mode;
    }
    PlayFullScreenMovie("intro.mp4", kBlack, 1, 2);
    DrainMainQueue();
    ASSERT_NE(CurrentFullScreenMoviePlayer(), nullptr);
    EXPECT_EQ(CurrentFullScreenMoviePlayer()->controlStyle, kMPMovieControlStyleEmbedded);
    EXPECT_EQ(CurrentFullScreenMoviePlayer()->scalingMode, kMPMovieScalingModeAspectFill);
    // Leaving full screen with the Done control ends the movie like reaching its end.
    EXPECT_TRUE(CurrentFullScreenMoviePlayer()->PressDone());
    EXPECT_FALSE(IsFullScreenMoviePlaying());
}
