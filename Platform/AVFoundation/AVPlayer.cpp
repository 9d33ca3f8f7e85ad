/*
 * Plays items by arithmetic on a clock: each AVPlayerTick works out the time since the last one
 * and passes it to Advance of the players registered in s_Players. An item moves only once it is
 * ready to play, a status set by a task its player queues on taking it. Observers are called
 * through Tell or on registering, directly on the caller's stack.
 */
#include "Platform/AVFoundation/AVPlayer.h"

#include <algorithm>

#include "Platform/AVFoundation/MainQueue.h"

namespace
{
std::vector<AVPlayer*> s_Players;
// Negative means that no tick has been seen yet.
double s_LastTick = -1.0;

// Observers may stop observing while they are told; each is told from a copy.
template <class Map, class... Args> void Tell(const Map& observers, Args... args)
{
    const Map copy = observers;
    for (const auto& entry : copy)
        entry.second(args...);
}
} // namespace

void AVPlayerItem::ObserveStatus(const void* key, StatusObserver observer)
{
    // Stored before the first call, so an observer that removes itself during that call stays
    // removed.
    m_StatusObservers[key] = observer;
    observer(m_Status);
}

void AVPlayerItem::ObserveDidPlayToEnd(const void* key, EndObserver observer)
{
    m_EndObservers[key] = std::move(observer);
}

void AVPlayerItem::RemoveObservers(const void* key)
{
    m_StatusObservers.erase(key);
    m_EndObservers.erase(key);
}

void AVPlayerItem::SetStatus(AVPlayerItemStatus status)
{
    if (m_Status == status)
        return;
    m_Status = status;
    Tell(m_StatusObservers, static_cast<int>(status));
}

void AVPlayerItem::PostDidPlayToEnd()
{
    Tell(m_EndObservers);
}

AVPlayer::AVPlayer(std::shared_ptr<AVPlayerItem> item) : m_Item(std::move(item)), m_Alive(std::make_shared<bool>(true))
{
    s_Players.push_back(this);
    TakeItem();
}

AVPlayer::~AVPlayer()
{
    *m_Alive = false;
    s_Players.erase(std::find(s_Players.begin(), s_Players.end(), this));
}

void AVPlayer::TakeItem()
{
    // The rate is left alone: a player that was playing goes on with the new item once it is
    // ready.
    m_Position = 0.0;
    if (!m_Item)
        return;
    // Weak references let the queued task run after the item or the player is gone, and it then
    // does nothing. The item may outlive its player, hence the separate check of the player.
    std::weak_ptr<AVPlayerItem> item = m_Item;
    std::weak_ptr<bool> alive = m_Alive;
    DispatchAsyncMain(
        [item, alive]()
        {
            std::shared_ptr<AVPlayerItem> taken = item.lock();
            std::shared_ptr<bool> live = alive.lock();
            if (taken && live && *live)
                taken->SetStatus(taken->Asset()->Playable() ? kAVPlayerItemStatusReadyToPlay
                                                            : kAVPlayerItemStatusFailed);
        });
}

void AVPlayer::ReplaceCurrentItem(std::shared_ptr<AVPlayerItem> item)
{
    m_Item = std::move(item);
    TakeItem();
    Tell(m_ItemObservers, m_Item.get());
}

void AVPlayer::ObserveCurrentItem(const void* key, CurrentItemObserver observer)
{
    m_ItemObservers[key] = observer;
    observer(m_Item.get());
}

void AVPlayer::RemoveObservers(const void* key)
{
    m_ItemObservers.erase(key);
}

CMTime AVPlayer::CurrentTime() const
{
    // Rounded to 1/600 second steps: 1.5 seconds becomes 900/600.
    return CMTimeMakeWithSeconds(m_Position, 600);
}

void AVPlayer::SeekToTime(const CMTime& time)
{
    m_Position = std::max(0.0, CMTimeGetSeconds(time));
}

void AVPlayer::Advance(double seconds)
{
    if (m_Rate == 0.0f || !m_Item || m_Item->Status() != kAVPlayerItemStatusReadyToPlay)
        return;
    // A tick of 0.5 seconds at rate 2 adds 1 second. An item without a valid duration never
    // reaches an end.
    m_Position += seconds * m_Rate;
    const CMTime duration = m_Item->Duration();
    if ((duration.flags & kCMTimeFlagsValid) && m_Position >= CMTimeGetSeconds(duration))
    {
        m_Position = CMTimeGetSeconds(duration);
        m_Rate = 0.0f;
        // Holds the item while its observers run, as one of them may replace it. Position and rate
        // are settled first, so an observer can seek and play again.
        std::shared_ptr<AVPlayerItem> item = m_Item;
        item->PostDidPlayToEnd();
    }
}

AVAudioSession& AVAudioSession::SharedInstance()
{
    static AVAudioSession session;
    return session;
}

void AVAudioSession::ObserveRouteChange(const void* key, std::function<void()> observer)
{
    m_Observers[key] = std::move(observer);
}

void AVAudioSession::RemoveObserver(const void* key)
{
    m_Observers.erase(key);
}

void AVAudioSession::PostRouteChange()
{
    Tell(m_Observers);
}

void AVAudioSession::Reset()
{
    m_Active = false;
    m_Observers.clear();
}

void AVPlayerTick(double nowSeconds)
{
    // A clock that went backwards moves no player; the next tick counts from the new reading.
    const double elapsed = s_LastTick < 0.0 ? 0.0 : nowSeconds - s_LastTick;
    s_LastTick = nowSeconds;
    if (elapsed <= 0.0)
        return;
    // A player told of its end may free another.
    const std::vector<AVPlayer*> players = s_Players;
    for (AVPlayer* player : players)
        if (std::find(s_Players.begin(), s_Players.end(), player) != s_Players.end())
            player->Advance(elapsed);
}

void ResetAVPlayerClock()
{
    s_LastTick = -1.0;
}
