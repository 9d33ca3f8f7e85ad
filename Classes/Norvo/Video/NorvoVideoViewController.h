#pragma once
// The movie view controller the full-screen movie player presents: it shows one movie player and
// resumes the engine when it goes away. Main thread.
#include <memory>
#include <string>

#include "Classes/UI/ShellViewController.h"

class MPMoviePlayerController;

class NorvoVideoViewController : public ShellViewController
{
  public:
    // Prepares the class once (its rotation answers are the engine's); later calls do nothing.
    static void Initialize();
    // Null when no player can be made for the URL (it is not a well-formed URL).
    static std::unique_ptr<NorvoVideoViewController> Create(const std::string& url);
    ~NorvoVideoViewController() override;

    MPMoviePlayerController* MoviePlayer() const { return m_Player.get(); }

    unsigned SupportedInterfaceOrientations() const override;
    bool ShouldAutorotateToInterfaceOrientation(int orientation) const override;
    void ViewDidDisappear() override;

  private:
    explicit NorvoVideoViewController(std::unique_ptr<MPMoviePlayerController> player);
    std::unique_ptr<MPMoviePlayerController> m_Player;
};
