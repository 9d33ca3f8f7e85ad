/*
 * Makes a controller only for a URL that parses, leaves both rotation questions to the engine's
 * own answers, and unpauses the engine once the movie's view has gone.
 */
#include "Classes/Norvo/Video/NorvoVideoViewController.h"

#include "Classes/Norvo/Display/EngineAutorotation.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Platform/MediaPlayer/MPMoviePlayerController.h"

void NorvoVideoViewController::Initialize()
{
    // The rotation answers are compiled in (the overrides below); nothing to add at run time.
}

std::unique_ptr<NorvoVideoViewController> NorvoVideoViewController::Create(const std::string& url)
{
    // The check comes before any allocation, so a bad URL costs nothing and the caller must expect
    // null. Plain new is used below because std::make_unique cannot reach the private constructor.
    if (!IsWellFormedURL(url))
        return nullptr;
    return std::unique_ptr<NorvoVideoViewController>(
        new NorvoVideoViewController(std::unique_ptr<MPMoviePlayerController>(new MPMoviePlayerController(url))));
}

NorvoVideoViewController::NorvoVideoViewController(std::unique_ptr<MPMoviePlayerController> player)
    : m_Player(std::move(player))
{
}

NorvoVideoViewController::~NorvoVideoViewController() = default;

unsigned NorvoVideoViewController::SupportedInterfaceOrientations() const
{
    return EngineSupportedInterfaceOrientations();
}

bool NorvoVideoViewController::ShouldAutorotateToInterfaceOrientation(int orientation) const
{
    return EngineShouldAutorotateToInterfaceOrientation(orientation);
}

void NorvoVideoViewController::ViewDidDisappear()
{
    // The base class does its own work first; the engine runs again only after that.
    ShellViewController::ViewDidDisappear();
    NorvoSetPaused(false);
}
