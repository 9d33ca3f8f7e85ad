#pragma once
// A movie asset named by a URL. A file URL names one of the project's video clip files (VideoClip.h):
// one video track of the clip's size, no audio track, the clip's duration. This machine has no
// network, so any other URL stands for a stream that loads as playable with no track and an
// indefinite (invalid) duration. Keys load asynchronously: the completion runs on the main queue
// (MainQueue.h). Main thread only; shared by whoever retains it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/AVFoundation/CMTime.h"

enum AVKeyValueStatus
{
    kAVKeyValueStatusUnknown = 0,
    kAVKeyValueStatusLoading = 1,
    kAVKeyValueStatusLoaded = 2,
    kAVKeyValueStatusFailed = 3,
};

struct NSError
{
    std::string localizedDescription;
    std::string localizedFailureReason;
};

struct AVAssetTrack
{
    int trackID = 0;
    bool isVideo = true;
    float naturalWidth = 0.0f;
    float naturalHeight = 0.0f;
};

class AVURLAsset
{
  public:
    // Null for a text that is no URL (IsWellFormedURL).
    static std::shared_ptr<AVURLAsset> Create(const std::string& url);

    const std::string& URL() const { return m_URL; }
    bool IsFileURL() const;
    // Starts loading "tracks", "playable" and "duration"; `completion` runs once, on the main queue.
    void LoadValuesAsynchronously(const std::vector<std::string>& keys, std::function<void()> completion);
    // The status of a key; a failed key fills `error`.
    AVKeyValueStatus StatusOfValue(const std::string& key, NSError* error) const;
    bool Playable() const { return m_Playable; }
    const std::vector<AVAssetTrack>& Tracks() const { return m_Tracks; }
    // The first video track, or null.
    const AVAssetTrack* FirstVideoTrack() const;
    CMTime Duration() const { return m_Duration; }

  private:
    explicit AVURLAsset(const std::string& url) : m_URL(url) {}
    void Load();

    std::string m_URL;
    bool m_Loaded = false;
    bool m_Failed = false;
    NSError m_Error;
    bool m_Playable = false;
    std::vector<AVAssetTrack> m_Tracks;
    CMTime m_Duration;
};
