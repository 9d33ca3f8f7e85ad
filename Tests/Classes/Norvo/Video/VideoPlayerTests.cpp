#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <fstream>
#include <string>

#include "Classes/Norvo/Video/VideoPlayer.h"
#include "Classes/Norvo/Video/VideoPlayerView.h"
#include "Classes/RenderingApiChoice.h"
#include "Classes/ShellEnvironment.h"
#include "Classes/ShellMediaInstall.h"
#include "Platform/AVFoundation/AVPlayer.h"
#include "Platform/AVFoundation/MainQueue.h"
#include "Platform/AVFoundation/VideoClip.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Tests/Classes/Norvo/TexturePixel.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ProcessTempPath.h"

namespace
{
struct DelegateRecord : VideoPlayerDelegate
{
    void OnPlayerReady() override { ++ready; }
    void OnPlayerDidFinishPlayingVideo() override { ++finished; }
    int ready = 0;
    int finished = 0;
};

// The test clip: 5 frames of 8 x 6 at 10 frames per second, played on a clock the test moves.
class VideoPlayerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetShellMedia();
        m_URL = "file://" + ProcessTempPath("player.nvclip");
        ASSERT_TRUE(WriteVideoClip(m_URL.substr(7), MakeTestClip(kWidth, kHeight, 5, 10)));
        m_Player.SetDelegate(&m_Delegate);
        Tick(0.0);
    }
    void TearDown() override
    {
        m_Player.UnloadPlayer();
        ResetShellMedia();
    }
    // The shell's loop at `seconds`: the main queue, then the players' clock.
    void Tick(double seconds) { ShellMediaTick(seconds); }
    void LoadAndWait(const std::string& url)
    {
        ASSERT_TRUE(m_Player.LoadVideo(url));
        for (int i = 0; i < 3 && !m_Player.ReadyToPlay(); ++i)
            DrainMainQueue();
    }

    static constexpr int kWidth = 8, kHeight = 6;
    std::string m_URL;
    DelegateRecord m_Delegate;
    VideoPlayer m_Player;
};
} // namespace

TEST_F(VideoPlayerTest, AFileClipPlaysIntoATextureWithTheClipsColoursAndFinishes)
{
    std::string why;
    if (!GetDefaultRenderingApiProbes().gles(2, &why))
        GTEST_SKIP() << "no OpenGL ES 2 context here: " << why;
    EXPECT_FALSE(m_Player.PlayToTexture()) << "not ready before the asset loaded";
    LoadAndWait(m_URL);
    ASSERT_TRUE(m_Player.ReadyToPlay());
    EXPECT_EQ(m_Delegate.ready, 1);
    EXPECT_FLOAT_EQ(m_Player.VideoWidth(), kWidth);
    EXPECT_FLOAT_EQ(m_Player.DurationSeconds(), 0.5f);
    EXPECT_FALSE(m_Player.Player()->allowsExternalPlayback);
    EXPECT_EQ(m_Player.CurFrameTexture(), 0u) << "no reader before playing into a texture";

    ASSERT_TRUE(m_Player.PlayToTexture());
    EXPECT_TRUE(m_Player.IsPlaying());
    // At 0.15 s the reader has passed the frames at 0 and 0.1 s and holds the one at 0.2 s.
    Tick(0.15);
    const uintptr_t texture = m_Player.CurFrameTexture();
    ASSERT_NE(texture, 0u);
    const int corners[4][2] = {{0, 0}, {kWidth - 1, 0}, {kWidth - 1, kHeight - 1}, {0, kHeight - 1}};
    for (const auto& corner : corners)
        EXPECT_EQ(TexturePixel(GLuint(texture), corner[0], corner[1]),
                  TestClipColor(2, corner[0], corner[1], kWidth, kHeight))
            << "at " << corner[0] << "," << corner[1];
    EXPECT_EQ(m_Player.CurFrameTexture(), texture) << "between video frames the last frame stays shown";

    Tick(0.25);
    const uintptr_t next = m_Player.CurFrameTexture();
    EXPECT_NE(next, texture) << "the next frame goes into the other texture";
    EXPECT_EQ(TexturePixel(GLuint(next), 0, 0), TestClipColor(3, 0, 0, kWidth, kHeight));

    Tick(0.6);
    EXPECT_EQ(m_Delegate.finished, 1);
    EXPECT_FALSE(m_Player.IsPlaying());
    EXPECT_EQ(m_Player.CurFrameTexture(), 0u) << "past the last frame the reader has nothing";
}

TEST_F(VideoPlayerTest, ARemoteURLPlaysIntoAViewButNotIntoATexture)
{
    LoadAndWait("http://example.invalid/movie.mp4");
    ASSERT_TRUE(m_Player.ReadyToPlay());
    VideoPlayerView view;
    ASSERT_TRUE(m_Player.PlayToView(&view));
    EXPECT_EQ(view.Player().get(), m_Player.Player());

    LogCapture log;
    EXPECT_TRUE(m_Player.PlayToTexture());
    EXPECT_TRUE(log.Contains("[prepareReader]Error: non-file url. no video to texture.")) << log.All();
    EXPECT_EQ(m_Player.CurFrameTexture(), 0u);
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("http://example.invalid/movie.mp4"));
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture(m_URL));
}

TEST_F(VideoPlayerTest, BadInputIsReportedAndLeavesThePlayerNotReady)
{
    EXPECT_FALSE(m_Player.LoadVideo("not a url"));
    const std::string bad = ProcessTempPath("bad.nvclip");
    std::ofstream(bad) << "NVCLIP01 but nothing after";
    LogCapture log;
    LoadAndWait("file://" + bad);
    EXPECT_FALSE(m_Player.ReadyToPlay());
    EXPECT_TRUE(log.Contains("[prepareAsset]Error: ")) << log.All();
    EXPECT_EQ(m_Delegate.ready, 0);
    EXPECT_FALSE(m_Player.SetAudioVolume(0.5f)) << "no volume before the player is ready";
    EXPECT_FALSE(m_Player.PlayToTexture());
    EXPECT_EQ(m_Player.CurFrameTexture(), 0u);
}

TEST_F(VideoPlayerTest, SeekingGoesToWholeSecondsAndPauseResumeFollowTheRate)
{
    LoadAndWait(m_URL);
    VideoPlayerView view;
    ASSERT_TRUE(m_Player.PlayToView(&view));
    m_Player.SeekTo(1.75f);
    EXPECT_EQ(m_Player.Player()->CurrentTime().value, 600) << "1.75 s seeks to 1 s";
    m_Player.Rewind();
    EXPECT_EQ(m_Player.Player()->CurrentTime().value, 0);
    m_Player.Pause();
    EXPECT_FALSE(m_Player.IsPlaying());
    m_Player.Resume();
    EXPECT_TRUE(m_Player.IsPlaying());
    EXPECT_TRUE(m_Player.SetAudioVolume(0.5f));
    EXPECT_TRUE(m_Player.PlayerItem()->audioMix.empty()) << "the clip has no audio track";

    m_Player.UnloadPlayer();
    EXPECT_FALSE(m_Player.ReadyToPlay());
    EXPECT_EQ(m_Player.Player(), nullptr);
    EXPECT_FLOAT_EQ(m_Player.VideoWidth(), 0.0f);
}

// After an audio route change a stopped player is set playing again by the next frame request.
TEST_F(VideoPlayerTest, AnAudioRouteChangeRestartsAStoppedPlayer)
{
    std::string why;
    if (!GetDefaultRenderingApiProbes().gles(2, &why))
        GTEST_SKIP() << "no OpenGL ES 2 context here: " << why;
    InitShellEnvironment(); // the platform's version: route changes are observed from 6.0 on
    SetConsolePrintHook(nullptr);
    ASSERT_TRUE(GetSystemVersionFlags().atLeast6_0);
    LoadAndWait(m_URL);
    ASSERT_TRUE(m_Player.PlayToTexture());
    EXPECT_TRUE(AVAudioSession::SharedInstance().IsActive());
    m_Player.Pause();
    m_Player.CurFrameTexture();
    EXPECT_FALSE(m_Player.IsPlaying());
    AVAudioSession::SharedInstance().PostRouteChange();
    EXPECT_TRUE(VideoPlayerAudioRouteChanged());
    m_Player.CurFrameTexture();
    EXPECT_TRUE(m_Player.IsPlaying());
}
