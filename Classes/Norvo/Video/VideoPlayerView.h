#pragma once
// A view whose layer shows a movie player: setting its player puts the player on the layer (which
// retains it); freeing the view takes the player off first. Main thread.
#include <memory>

#include "Classes/UI/ShellView.h"
#include "Platform/AVFoundation/AVPlayer.h"

class VideoPlayerView : public ShellView
{
  public:
    ~VideoPlayerView() override { SetPlayer(nullptr); }

    const std::shared_ptr<AVPlayer>& Player() const { return m_Layer.Player(); }
    void SetPlayer(std::shared_ptr<AVPlayer> player) { m_Layer.SetPlayer(std::move(player)); }
    const AVPlayerLayer& Layer() const { return m_Layer; }

  private:
    AVPlayerLayer m_Layer;
};
