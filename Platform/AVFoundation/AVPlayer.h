#pragma once
// Playback of a movie asset (AVURLAsset.h): an item over the asset, a player that plays one item at
// a time on the shell's clock, the layer a view shows a player in, and the shared audio session with
// its route changes. Key-value observations are callbacks under a key of the observer's choosing;
// the "initial" option is implied (an observer is told the current value when it starts observing).
// A player that takes an item makes it ready (or failed) on the main queue. Time moves only through
// AVPlayerTick, which the shell calls on each pass of its loop. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/AVFoundation/AVURLAsset.h"
#include "Platform/AVFoundation/CMTime.h"

enum AVPlayerItemStatus
{
    kAVPlayerItemStatusUnknown = 0,
    kAVPlayerItemStatusReadyToPlay = 1,
    kAVPlayerItemStatusFailed = 2,
};

struct AVAudioMixInputParameters
{
    int trackID = 0;
    float volume = 1.0f;
};

class AVPlayerItem
{
  public:
    typedef std::function<void(int status)> StatusObserver;
    typedef std::function<void()> EndObserver;

    explicit AVPlayerItem(std::shared_ptr<AVURLAsset> asset) : m_Asset(std::move(asset)) {}

    const std::shared_ptr<AVURLAsset>& Asset() const { return m_Asset; }
    AVPlayerItemStatus Status() const { return m_Status; }
    const NSError& Error() const { return m_Error; }
    // Older systems' items do not answer their duration.
    bool answersDuration = true;
    CMTime Duration() const { return m_Asset->Duration(); }
    std::vector<AVAudioMixInputParameters> audioMix;

    void ObserveStatus(const void* key, StatusObserver observer);
    // "AVPlayerItemDidPlayToEndTimeNotification".
    void ObserveDidPlayToEnd(const void* key, EndObserver observer);
    void RemoveObservers(const void* key);
    size_t ObserverCount() const { return m_StatusObservers.size() + m_EndObservers.size(); }

    // The player's side.
    void SetStatus(AVPlayerItemStatus status);
    void PostDidPlayToEnd();

  private:
    std::shared_ptr<AVURLAsset> m_Asset;
    AVPlayerItemStatus m_Status = kAVPlayerItemStatusUnknown;
    NSError m_Error;
    std::map<const void*, StatusObserver> m_StatusObservers;
    std::map<const void*, EndObserver> m_EndObservers;
};

class AVPlayer
{
  public:
    typedef std::function<void(AVPlayerItem* item)> CurrentItemObserver;

    explicit AVPlayer(std::shared_ptr<AVPlayerItem> item);
    ~AVPlayer();
    AVPlayer(const AVPlayer&) = delete;
    AVPlayer& operator=(const AVPlayer&) = delete;

    AVPlayerItem* CurrentItem() const { return m_Item.get(); }
    void ReplaceCurrentItem(std::shared_ptr<AVPlayerItem> item);
    void ObserveCurrentItem(const void* key, CurrentItemObserver observer);
    void RemoveObservers(const void* key);

    // Older systems' players only know the AirPlay switch.
    bool answersAllowsExternalPlayback = true;
    bool allowsExternalPlayback = true;
    bool allowsAirPlayVideo = true;

    void Play() { m_Rate = 1.0f; }
    void Pause() { m_Rate = 0.0f; }
    float Rate() const { return m_Rate; }
    void SetRate(float rate) { m_Rate = rate; }
    CMTime CurrentTime() const;
    void SeekToTime(const CMTime& time);

    // The clock moved by `seconds`: a playing item advances and, at its end, stops and says so.
    void Advance(double seconds);

  private:
    void TakeItem();

    std::shared_ptr<AVPlayerItem> m_Item;
    std::shared_ptr<bool> m_Alive;
    std::map<const void*, CurrentItemObserver> m_ItemObservers;
    float m_Rate = 0.0f;
    double m_Position = 0.0;
};

// The layer of a view that shows a player (retained).
class AVPlayerLayer
{
  public:
    const std::shared_ptr<AVPlayer>& Player() const { return m_Player; }
    void SetPlayer(std::shared_ptr<AVPlayer> player) { m_Player = std::move(player); }

  private:
    std::shared_ptr<AVPlayer> m_Player;
};

// The shared audio session: whether it is active and who hears of route changes
// ("AVAudioSessionRouteChangeNotification").
class AVAudioSession
{
  public:
    static AVAudioSession& SharedInstance();
    void SetActive(bool active) { m_Active = active; }
    bool IsActive() const { return m_Active; }
    void ObserveRouteChange(const void* key, std::function<void()> observer);
    void RemoveObserver(const void* key);
    // A headset plugged or unplugged (tests).
    void PostRouteChange();
    void Reset();

  private:
    bool m_Active = false;
    std::map<const void*, std::function<void()>> m_Observers;
};

// Advances every live player to the shell clock's `nowSeconds` (the first call only sets the start).
void AVPlayerTick(double nowSeconds);
// Forgets the clock's last reading (between runs).
void ResetAVPlayerClock();
