#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Classes/BundleInfo.h"
#include "Classes/NorvoAppController.h"
#include "Classes/ScreenshotSchedule.h"
#include "Classes/ShellEnvironment.h"
#include "Platform/UIKit/DisplayLink.h"
#include "Platform/UIKit/PixelImage.h"
#include "Platform/UIKit/PointerKeyInput.h"
#include "Platform/UIKit/RunLoop.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Tests/Classes/RecordingEntryPoints.h"
#include "Tests/Platform/UIKit/FakeShellClock.h"
#include "Tests/Support/LogCapture.h"

extern char** environ;

namespace
{
std::string FindProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size())
    {
        const size_t end = folders.find(':', start);
        const std::string candidate =
            folders.substr(start, end == std::string::npos ? std::string::npos : end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return std::string();
}

// A virtual X display of our own for the length of one test.
class XvfbDisplay
{
  public:
    bool Start(std::string* why)
    {
        const std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty())
        {
            *why = "Xvfb is not installed (scripts/setup installs it)";
            return false;
        }
        // A display number nobody holds (xvfb-run picks from 99 upwards).
        m_Number = 400 + getpid() % 400;
        while (access(("/tmp/.X" + std::to_string(m_Number) + "-lock").c_str(), F_OK) == 0)
            ++m_Number;
        const std::string display = ":" + std::to_string(m_Number);
        const char* argv[] = {xvfb.c_str(),  display.c_str(), "-screen", "0",
                              "1024x768x24", "-nolisten",     "tcp",     nullptr};
        if (posix_spawn(&m_Pid, xvfb.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        {
            *why = "Xvfb could not be started";
            return false;
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(m_Number);
        for (int i = 0; i < 100; ++i)
        {
            struct stat info;
            if (stat(socket.c_str(), &info) == 0)
            {
                setenv("DISPLAY", display.c_str(), 1);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        *why = "Xvfb did not open its display";
        return false;
    }
    ~XvfbDisplay()
    {
        unsetenv("DISPLAY");
        if (m_Pid > 0)
        {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }

  private:
    pid_t m_Pid = 0;
    int m_Number = 0;
};

void PushKey(SDL_Keycode key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void PushPress(SDL_Keycode key)
{
    PushKey(key, true);
    PushKey(key, false);
}

// A letter as the keyboard sends it while typing is on: its press, the typed text, its release.
void PushTyped(SDL_Keycode key, const char* text)
{
    PushKey(key, true);
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    SDL_PushEvent(&event);
    PushKey(key, false);
}

// One frame's poll as the shell makes it: the typed text, then the keys pressed (their engine codes) and the
// Return presses the typing took, e.g. "'x' 276".
std::string PollFrame(WindowBackend& window)
{
    std::vector<ApplicationEvent> events;
    window.PollEvents(events);
    PointerKeyInput keys;
    window.PollPointerKeys(keys);
    std::string text;
    int returns = 0;
    bool escaped = false;
    window.PollTypedText(text, returns, escaped);
    std::string frame = "'" + text + "'";
    for (const PointerKeyTransition& key : keys.keys)
        if (key.down)
            frame += " " + std::to_string(key.keyCode);
    for (int i = 0; i < returns; ++i)
        frame += " return";
    return frame;
}

const uint32_t kLaunchColour = 0xe63946ffu;
const uint32_t kFrameBackground = 0x1d3557ffu;
} // namespace

TEST(WindowUnderXvfb, ARealWindowShowsTheSplashThenFramesAndIsCaptured)
{
    XvfbDisplay display;
    std::string why;
    if (!display.Start(&why))
        GTEST_SKIP() << why;

    char folder[] = "/tmp/norvo_window_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string bundle = folder;
    PixelImage launch;
    launch.Resize(8, 8);
    launch.Fill(kLaunchColour);
    ASSERT_TRUE(SavePngImage(bundle + "/LaunchImage-700.png", launch));
    GetBundleInfo().bundleFolder = bundle;
    InitShellEnvironment();

    std::unique_ptr<WindowBackend> window = CreateSdlWindowBackend(160, 120, "Norvo test", &why);
    ASSERT_TRUE(window) << "Xvfb runs but no window opened: " << why;
    EXPECT_TRUE(window->IsWindowed());

    LogCapture log;
    RecordedEngine::Get() = RecordedEngine();
    const PlayerEntryPointTable table = RecordedEngine::Table();
    RunLoop runLoop;
    FakeShellClock clock;
    RenderingApiProbes probes;
    probes.gles = [](int, std::string*) { return true; };
    ScreenshotSchedule screenshots({0, 3}, 0, bundle);
    {
        NorvoAppController controller(table, runLoop, clock, *window, probes);
        controller.SetShownObserver(&ScreenshotSchedule::Observer, &screenshots);
        controller.DidFinishLaunching(bundle + "/Data");
        controller.DidBecomeActive();
        runLoop.RunPass();
        for (int i = 0; i < 3; ++i)
            controller.GetDisplayLink()->WaitAndFire();
        controller.WillTerminate();
    }
    EXPECT_EQ(screenshots.Written(), 2) << log.All();

    PixelImage splash, frame;
    ASSERT_TRUE(LoadPngImage(bundle + "/screenshot-00000.png", splash));
    ASSERT_TRUE(LoadPngImage(bundle + "/screenshot-00003.png", frame));
    EXPECT_EQ(splash.width, 160);
    EXPECT_EQ(splash.Pixel(80, 60), kLaunchColour) << "the splash shows the launch image";
    EXPECT_EQ(frame.Pixel(150, 60), kFrameBackground) << "then frames";
    EXPECT_NE(frame.Pixel(24 + 8, 60), kFrameBackground) << "the marker of frame 3 stands at 24 pixels";

    window.reset();
    GetBundleInfo() = BundleInfo();
    for (const char* name : {"/screenshot-00000.png", "/screenshot-00003.png", "/LaunchImage-700.png"})
        std::remove((bundle + name).c_str());
    rmdir(folder);
}

// A text field takes a frame's typed text before the frame's keys: keys and letters pressed within one frame
// reach it over as many frames as their order needs, so that it hears them in the order pressed.
TEST(WindowUnderXvfb, KeysAndLettersOfOneFrameReachTheTypingInTheOrderPressed)
{
    XvfbDisplay display;
    std::string why;
    if (!display.Start(&why))
        GTEST_SKIP() << why;
    std::unique_ptr<WindowBackend> window = CreateSdlWindowBackend(160, 120, "Norvo test", &why);
    ASSERT_TRUE(window) << "Xvfb runs but no window opened: " << why;
    window->SetTextInput(true);
    PollFrame(*window);

    // Into "Abc": Backspace, x, Left, y, Return, all before one poll. Text first, then keys, frame by frame, the
    // field makes "Ab", "Abx" with the caret before the x, "Abyx", and submits that with the Return in a frame
    // of its own (the Return puts the keyboard away: what is typed with it would not be taken).
    PushPress(SDLK_BACKSPACE);
    PushTyped(SDLK_x, "x");
    PushPress(SDLK_LEFT);
    PushTyped(SDLK_y, "y");
    PushPress(SDLK_RETURN);
    EXPECT_EQ(PollFrame(*window), "'' 8");
    EXPECT_EQ(PollFrame(*window), "'x' 276");
    EXPECT_EQ(PollFrame(*window), "'y'");
    EXPECT_EQ(PollFrame(*window), "'' return");
    EXPECT_EQ(PollFrame(*window), "''");

    // Typing then keys is the field's own order: one frame, as at human speed.
    PushTyped(SDLK_a, "a");
    PushTyped(SDLK_b, "b");
    PushPress(SDLK_BACKSPACE);
    PushPress(SDLK_HOME);
    EXPECT_EQ(PollFrame(*window), "'ab' 8 278");

    // What follows the Return is heard after the line's end: the field gone and typing off, the letter is a key.
    PushTyped(SDLK_c, "c");
    PushPress(SDLK_RETURN);
    PushTyped(SDLK_d, "d");
    EXPECT_EQ(PollFrame(*window), "'c'");
    EXPECT_EQ(PollFrame(*window), "'' return");
    window->SetTextInput(false);
    EXPECT_EQ(PollFrame(*window), "'' 100");
    EXPECT_EQ(PollFrame(*window), "''");
}
