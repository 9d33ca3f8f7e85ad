#pragma once
// Plays a movie asset into a view (VideoPlayerView) or into a texture through its own
// CMVideoSampling, telling its delegate when it is ready and when playback reached the end.
//
//     VideoPlayer player;
//     player.SetDelegate(&listener);
//     player.LoadVideo("file:///…/clip.nvclip");  // the asset loads; OnPlayerReady on the main queue
//     player.PlayToTexture();                      // once ready
//     uintptr_t texture = player.CurFrameTexture(); // once per rendered frame: the frame at play time
//
// Lifecycle: empty → loading (LoadVideo) → prepared (item and player exist) → ready → playing into a
// view or a texture → unloaded by UnloadPlayer (from any state). Failures print a report
// ("[category]Error: …") and leave the player not ready or without a reader. Main thread only, with
// the rendering context current for texture playback. The delegate is not owned.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Norvo/Capture/CMVideoSampling.h"
#include "Platform/AVFoundation/AVAssetReader.h"
#include "Platform/AVFoundation/AVPlayer.h"
#include "Platform/AVFoundation/CMTime.h"

class CMSampleBuffer;
class VideoPlayerView;

class VideoPlayerDelegate
{
  public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void OnPlayerReady() = 0;
    virtual void OnPlayerDidFinishPlayingVideo() = 0;
};

class VideoPlayer
{
  public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Only file URLs can play into a texture.
    static bool CanPlayToTexture(const std::string& url);

    // False when the text is no URL; otherwise the asset's "tracks" and "playable" load and the player
    // is prepared on the main queue.
    bool LoadVideo(const std::string& url);
    bool PlayToView(VideoPlayerView* view);
    bool PlayToTexture();
    bool IsPlaying() const;
    void Pause();
    void Resume();
    void Rewind();
    // Whole seconds: the fraction is dropped.
    void SeekTo(float seconds);
    void SeekToTimestamp(const CMTime& time);
    // False before the player is ready.
    bool SetAudioVolume(float volume);
    // The texture of the frame at the player's time (a GL name, or a Metal texture as a value); 0
    // without a reader.
    uintptr_t CurFrameTexture();
    void UnloadPlayer();

    bool ReadyToPlay() const { return m_PlayerReady; }
    float VideoWidth() const { return m_VideoSize[0]; }
    float VideoHeight() const { return m_VideoSize[1]; }
    CMTime Duration() const { return m_Duration; }
    float DurationSeconds() const;
    VideoPlayerDelegate* Delegate() const { return m_Delegate; }
    void SetDelegate(VideoPlayerDelegate* delegate) { m_Delegate = delegate; }

    AVPlayer* Player() const { return m_Player.get(); }
    AVPlayerItem* PlayerItem() const { return m_PlayerItem.get(); }
    bool HasReader() const { return m_Reader != nullptr; }

  private:
    void PrepareAsset(const std::shared_ptr<AVURLAsset>& asset, const std::vector<std::string>& keys);
    void ItemStatusChanged(int status);
    void CurrentItemChanged(AVPlayerItem* item);
    void BothReadyCheck();
    bool Play(VideoPlayerView* view);
    void PrepareReader();
    void CleanupCVTextureCache();
    void CleanupAssetReader();
    void CleanupPlayer();
    void ReportError(const NSError& error, const char* category);
    void ReportErrorWithString(const char* text, const char* category);
    void ResetTimes();

    VideoPlayerDelegate* m_Delegate = nullptr;
    std::shared_ptr<AVURLAsset> m_Asset;
    std::shared_ptr<AVPlayerItem> m_PlayerItem;
    std::shared_ptr<AVPlayer> m_Player;
    std::unique_ptr<AVAssetReader> m_Reader;    // reader and its one track output
    CMSampleBuffer* m_CMSampleBuffer = nullptr; // retained
    CMVideoSampling m_VideoSampling;
    bool m_SamplingInitialised = false;
    CMTime m_Duration;
    CMTime m_CurTime;
    CMTime m_CurFrameTimestamp;
    CMTime m_LastFrameTimestamp;
    float m_VideoSize[2] = {0.0f, 0.0f};
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
    // Cleared when the player goes, so an asset load completing afterwards does nothing.
    std::shared_ptr<bool> m_Alive;
};

// Set by any player that saw an audio route change; never cleared except between runs.
bool VideoPlayerAudioRouteChanged();
void ResetVideoPlayerAudioRouteChanged();
