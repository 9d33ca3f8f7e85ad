#pragma once
// Where the application's window lives: a real window over SDL2, or headless, where events come
// from a script the program or a test writes. The application starts active: each backend reports
// becoming active on its first poll, as a launch into the foreground does. Main thread only.
//
//     std::unique_ptr<WindowBackend> window = CreateSdlWindowBackend(960, 640, "Norvo", &error);
//     if (!window) window = std::make_unique<HeadlessWindowBackend>(960, 640);
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/ApplicationEvent.h"
#include "Platform/UIKit/PointerKeyInput.h"
#include "Platform/UIKit/TouchBatch.h"
#include "Platform/UIKit/UIScreen.h"

struct PixelImage;

class WindowBackend
{
  public:
    virtual ~WindowBackend() = default;
    virtual bool IsWindowed() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Appends the events that arrived since the last poll, oldest first.
    virtual void PollEvents(std::vector<ApplicationEvent>& events) = 0;
    // Appends the touch batches that arrived by the last PollEvents (a headless window's scripted
    // ones due before frame `frame` runs), oldest first.
    virtual void PollTouches(long frame, std::vector<UITouchBatch>& batches)
    {
        (void)frame;
        (void)batches;
    }
    // The pointer, wheel and keys since the last poll, added to `input` (the last pointer place wins,
    // wheel steps add up, keys append); nothing where the window has no mouse or keyboard.
    virtual void PollPointerKeys(PointerKeyInput& input) { (void)input; }
    // Text typing for the on-screen keyboard: while on, what the player types since the last
    // PollEvents is appended to `text`, each press of the return key counts in `returns`, and a press
    // of the escape key sets `escaped`.
    virtual void SetTextInput(bool on) { (void)on; }
    virtual void PollTypedText(std::string& text, int& returns, bool& escaped)
    {
        (void)text;
        (void)returns;
        (void)escaped;
    }
    // Shows `frame` (scaled to the window when the sizes differ).
    virtual void Present(const PixelImage& frame) = 0;
    // What the window shows now, read back from it; false when nothing was shown yet.
    virtual bool ReadShownPixels(PixelImage& image) = 0;
    // The screens the system reports, the main one first; by default only the window's own.
    virtual void ListScreens(std::vector<UIScreen>& screens) const
    {
        UIScreen main;
        main.isMain = true;
        main.modeWidth = Width();
        main.modeHeight = Height();
        screens.push_back(main);
    }
};

// Null with `error` set when no window can be opened (no display, no video driver).
std::unique_ptr<WindowBackend> CreateSdlWindowBackend(int width, int height, const char* title, std::string* error);

// True when the environment names a display (DISPLAY or WAYLAND_DISPLAY).
bool HasDisplayEnvironment();
