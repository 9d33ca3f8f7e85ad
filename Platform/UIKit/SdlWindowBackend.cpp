// The window over SDL2: a software window surface the shell's frames are copied into, and the
// window's events mapped to the application's. The left mouse button is one finger; touch-screen
// fingers are fingers of their own (SDL's mouse events made from them are left out). The pointer
// with no button down, the wheel, the navigation and the editing keys go out as pointer and key input.
// While the window is open the engine's copy buffer is the desktop's clipboard.
#include <SDL.h>

#include "Platform/UIKit/PixelImage.h"
#include "Platform/UIKit/SdlInputTranslation.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Runtime/Foundation/Utility/CopyBuffer.h"

namespace
{
bool ReadDesktopClipboard(std::string* text)
{
    if (!SDL_HasClipboardText())
        return false;
    // SDL allocates this string for the caller, so it is copied into text and then given back with
    // SDL_free.
    char* held = SDL_GetClipboardText();
    if (!held)
        return false;
    *text = held;
    SDL_free(held);
    return true;
}

void WriteDesktopClipboard(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
}

// PollEvents drains SDL's queue into the pending members; PollPointerKeys, PollTypedText and
// PollTouches then each hand over their share and empty it, so they see only what an earlier
// PollEvents gathered. The object owns the window and one reference on SDL's video subsystem, and
// gives both back when destroyed.
class SdlWindowBackend : public WindowBackend
{
  public:
    explicit SdlWindowBackend(SDL_Window* window) : m_Window(window)
    {
        CopyBufferBacking clipboard;
        clipboard.read = &ReadDesktopClipboard;
        clipboard.write = &WriteDesktopClipboard;
        SetCopyBufferBacking(clipboard);
    }
    ~SdlWindowBackend() override
    {
        // Replaced before video shuts down, so the copy buffer no longer calls clipboard functions
        // that need it.
        SetCopyBufferBacking(CopyBufferBacking());
        SDL_DestroyWindow(m_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last subsystem gone, SDL's own services (its bus connection) go too.
        if (SDL_WasInit(0) == 0)
            SDL_Quit();
    }

    bool IsWindowed() const override { return true; }
    // Asked of SDL each time, so a changed size shows at once. These are the coordinates of SDL's
    // mouse events too, which lets scaled finger positions share one space with the mouse.
    int Width() const override
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_Window, &w, &h);
        return w;
    }
    int Height() const override
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_Window, &w, &h);
        return h;
    }

    void PollEvents(std::vector<ApplicationEvent>& events) override
    {
        // The first poll reports this ahead of anything in SDL's queue; a focus event in the same
        // poll can add a second kBecomeActive.
        if (!m_ReportedLaunch)
        {
            m_ReportedLaunch = true;
            events.push_back(ApplicationEvent::kBecomeActive);
        }
        // Keys and typing reach the field in the order they came: where the order would be lost in one frame,
        // the poll ends and the event waits, the ones after it in SDL's queue, for the next frame.
        m_Translation.StartFrame();
        SDL_Event event;
        while (NextEvent(event))
        {
            // Tested before any handling, so a waiting event has had no effect yet and is judged
            // afresh next time. With typing on, text "x", then Backspace, then text "y" ends the
            // poll at "y": this frame gets "x" and the Backspace, the next one starts with "y".
            if (m_Translation.EndsFrame(event, SDL_IsTextInputActive()))
            {
                // SDL_TEXTINPUT carries its text in an array inside the event, so a plain copy
                // keeps it whole while it waits.
                m_Waiting = event;
                m_HasWaiting = true;
                break;
            }
            // The order of the tests matters. While text input is on, a pressed Return or Escape
            // is counted as typing before Translate is asked, and what Translate declines, such as
            // motion with the button down, goes on to the touches.
            if (event.type == SDL_QUIT)
                events.push_back(ApplicationEvent::kTerminate);
            else if (event.type == SDL_APP_LOWMEMORY)
                events.push_back(ApplicationEvent::kMemoryWarning);
            else if (event.type == SDL_WINDOWEVENT)
                MapWindowEvent(event.window.event, events);
            else if (event.type == SDL_TEXTINPUT && SDL_IsTextInputActive())
                m_Typed += event.text.text;
            else if (event.type == SDL_KEYDOWN && SDL_IsTextInputActive() &&
                     (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER))
                ++m_Returns;
            else if (event.type == SDL_KEYDOWN && SDL_IsTextInputActive() && event.key.keysym.sym == SDLK_ESCAPE)
                m_Escaped = true;
            else if (!m_Translation.Translate(event, m_Mouse.down, SDL_IsTextInputActive(), m_PointerKeys))
                MapTouchEvent(event);
        }
    }

    // The held-back event comes out ahead of SDL's queue, which keeps the order of arrival.
    // m_HasWaiting alone tells whether m_Waiting counts; its old contents stay behind.
    bool NextEvent(SDL_Event& event)
    {
        if (!m_HasWaiting)
            return SDL_PollEvent(&event) != 0;
        event = m_Waiting;
        m_HasWaiting = false;
        return true;
    }

    void PollPointerKeys(PointerKeyInput& input) override
    {
        // Scroll steps and keys add to what the caller already has, but a position is replaced
        // only after a move, so the caller's last one survives a poll without any.
        if (m_PointerKeys.pointerMoved)
        {
            input.pointerMoved = true;
            input.pointerX = m_PointerKeys.pointerX;
            input.pointerY = m_PointerKeys.pointerY;
        }
        input.scrollX += m_PointerKeys.scrollX;
        input.scrollY += m_PointerKeys.scrollY;
        input.keys.insert(input.keys.end(), m_PointerKeys.keys.begin(), m_PointerKeys.keys.end());
        m_PointerKeys.Clear();
    }

    // SDL's text input state is also the typing flag PollEvents reads for each event, so switching
    // it changes how the events still queued are sorted.
    void SetTextInput(bool on) override
    {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    // Adds to the caller's values, and an escaped that is already true stays true. PollEvents
    // gives a Return or Escape of the typing a poll without text, so when this is called after
    // each poll, text and line ends don't arrive mixed.
    void PollTypedText(std::string& text, int& returns, bool& escaped) override
    {
        text += m_Typed;
        returns += m_Returns;
        escaped = escaped || m_Escaped;
        m_Typed.clear();
        m_Returns = 0;
        m_Escaped = false;
    }

    void PollTouches(long, std::vector<UITouchBatch>& batches) override
    {
        // Batches leave in the order their events came; the clear then drops the moved-from
        // shells.
        for (UITouchBatch& batch : m_PendingTouches)
            batches.push_back(std::move(batch));
        m_PendingTouches.clear();
    }

    void Present(const PixelImage& frame) override
    {
        // Fetched anew for each frame because SDL replaces the surface when the window's size
        // changes. It belongs to SDL and must not be freed here.
        SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
        if (!surface || frame.Empty())
            return;
        PixelImage scaled;
        const PixelImage* shown = &frame;
        // A frame of another size is stretched to fill the window, whatever its proportions. The
        // scaled image is declared outside this block because shown points at it until the
        // conversion is done.
        if (frame.width != surface->w || frame.height != surface->h)
        {
            scaled.Resize(surface->w, surface->h);
            scaled.DrawScaled(frame);
            shown = &scaled;
        }
        SDL_LockSurface(surface);
        // RGBA32 names the byte order R, G, B, A on any machine, as PixelImage stores it. The
        // surface's own pitch is passed because its rows may be padded.
        SDL_ConvertPixels(shown->width, shown->height, SDL_PIXELFORMAT_RGBA32, shown->rgba.data(), shown->width * 4,
                          surface->format->format, surface->pixels, surface->pitch);
        SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(m_Window);
        m_Presented = true;
    }

    bool ReadShownPixels(PixelImage& image) override
    {
        SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
        // Until the first Present the surface holds no frame, so there is nothing shown to read.
        if (!surface || !m_Presented)
            return false;
        image.Resize(surface->w, surface->h);
        SDL_LockSurface(surface);
        const int converted =
            SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                              SDL_PIXELFORMAT_RGBA32, image.rgba.data(), surface->w * 4);
        SDL_UnlockSurface(surface);
        // The window surface has no alpha of its own; what is on screen is opaque.
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            image.rgba[i] = 255;
        return converted == 0;
    }

    void ListScreens(std::vector<UIScreen>& screens) const override
    {
        const int own = SDL_GetWindowDisplayIndex(m_Window);
        const int count = SDL_GetNumVideoDisplays();
        for (int pass = 0; pass < 2; ++pass)
            for (int index = 0; index < count; ++index)
            {
                // Pass 0 lets through only the window's own display and pass 1 the others, so the
                // main screen comes first: with own 1 of 3 displays the order is 1, 0, 2.
                if ((index == own) != (pass == 0))
                    continue;
                UIScreen screen;
                screen.identity = index;
                screen.isMain = index == own;
                SDL_DisplayMode mode;
                // When the mode can't be read, the screen is still listed, with the size a new
                // UIScreen has.
                if (SDL_GetCurrentDisplayMode(index, &mode) == 0)
                {
                    screen.modeWidth = mode.w;
                    screen.modeHeight = mode.h;
                }
                // The main screen shows the window: its size is what the game draws.
                if (screen.isMain)
                {
                    screen.modeWidth = Width();
                    screen.modeHeight = Height();
                }
                screens.push_back(screen);
            }
        // SDL's display count is negative on failure, so the loops add nothing and the base class
        // fills the list.
        if (screens.empty())
            WindowBackend::ListScreens(screens);
    }

  private:
    static void MapWindowEvent(uint8_t kind, std::vector<ApplicationEvent>& events)
    {
        switch (kind)
        {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.push_back(ApplicationEvent::kBecomeActive);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            events.push_back(ApplicationEvent::kResignActive);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            events.push_back(ApplicationEvent::kEnterBackground);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            events.push_back(ApplicationEvent::kEnterForeground);
            break;
        // Closing needs no case: SDL sends SDL_QUIT when its last window is closed, and PollEvents
        // turns that into kTerminate.
        default:
            break;
        }
    }

    enum
    {
        kFingerSlots = 16,
    };
    // One contact. Its address is the touch's identity from press to release, so slots are fixed
    // members that don't move. After a release the position stays behind until the next press.
    struct FingerSlot
    {
        bool down = false;
        SDL_FingerID id = 0;
        float x = 0.0f, y = 0.0f;
    };

    // Touch phases are 0 for a press, 1 for a move and 3 for a release.
    void MapTouchEvent(const SDL_Event& event)
    {
        switch (event.type)
        {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                Touch(m_Mouse, event.type == SDL_MOUSEBUTTONDOWN ? 0 : 3, static_cast<float>(event.button.x),
                      static_cast<float>(event.button.y), event.button.clicks, event.button.timestamp);
            break;
        case SDL_MOUSEMOTION:
            // Translate has already taken motion with the button up, so what gets here is a drag,
            // or motion SDL made from a finger, which is dropped.
            if (event.motion.which != SDL_TOUCH_MOUSEID && m_Mouse.down)
                Touch(m_Mouse, 1, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), 1,
                      event.motion.timestamp);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            FingerSlot* slot = FindFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (!slot)
                break;
            const int phase = event.type == SDL_FINGERDOWN ? 0 : (event.type == SDL_FINGERUP ? 3 : 1);
            // SDL gives finger positions as fractions of the window: 0.5 across a window 800 wide
            // becomes 400.
            Touch(*slot, phase, event.tfinger.x * static_cast<float>(Width()),
                  event.tfinger.y * static_cast<float>(Height()), 1, event.tfinger.timestamp);
            break;
        }
        default:
            break;
        }
    }

    // Null when a move or release belongs to no tracked finger, or when a press finds all 16 slots
    // in use; the later events of such a finger are then dropped too. Only slots that are down are
    // matched, since a released one keeps its old id.
    FingerSlot* FindFinger(SDL_FingerID id, bool take)
    {
        for (FingerSlot& slot : m_Fingers)
            if (slot.down && slot.id == id)
                return &slot;
        if (!take)
            return nullptr;
        for (FingerSlot& slot : m_Fingers)
            if (!slot.down)
            {
                // The slot still counts as free here; Touch marks it down.
                slot.id = id;
                return &slot;
            }
        return nullptr;
    }

    void Touch(FingerSlot& slot, int phase, float x, float y, int taps, uint32_t milliseconds)
    {
        UITouchRecord touch;
        touch.touch = &slot;
        touch.phase = phase;
        touch.x = x;
        touch.y = y;
        // Read before the slot is updated below: a press at x 10 dragged to 14 reports 14 with
        // previous 10. A press uses its own position, as the slot still holds the last contact's.
        touch.previousX = phase == 0 ? x : slot.x;
        touch.previousY = phase == 0 ? y : slot.y;
        touch.tapCount = taps > 0 ? taps : 1;
        // Milliseconds to seconds: 1500 becomes 1.5.
        touch.timestamp = milliseconds / 1000.0;
        slot.x = x;
        slot.y = y;
        // A release frees the slot for another finger, while its address still names the touch in
        // this batch.
        slot.down = phase < 3;
        UITouchBatch batch;
        batch.touches.push_back(touch);
        // Every contact still down is listed, and so is the one that changed: a release has just
        // cleared its down flag, so the address comparison keeps it in its last batch.
        if (m_Mouse.down || &slot == &m_Mouse)
            batch.allTouches.push_back(&m_Mouse);
        for (FingerSlot& finger : m_Fingers)
            if (finger.down || &finger == &slot)
                batch.allTouches.push_back(&finger);
        m_PendingTouches.push_back(std::move(batch));
    }

    SDL_Window* m_Window;
    FingerSlot m_Mouse;
    FingerSlot m_Fingers[kFingerSlots];
    std::vector<UITouchBatch> m_PendingTouches;
    SdlInputTranslation m_Translation;
    SDL_Event m_Waiting = {}; // the event that ended the last poll, first in the next
    bool m_HasWaiting = false;
    PointerKeyInput m_PointerKeys;
    std::string m_Typed;
    int m_Returns = 0;
    bool m_Escaped = false;
    bool m_ReportedLaunch = false;
    bool m_Presented = false;
};
} // namespace

// Answers null on failure, with the reason in error if one was passed. Once SDL_InitSubSystem has
// succeeded, each failing path must give the reference back itself, as no backend exists yet to do
// it.
std::unique_ptr<WindowBackend> CreateSdlWindowBackend(int width, int height, const char* title, std::string* error)
{
    // The window surface stays in memory: an accelerated one would make SDL's own GL context current on
    // this thread, in the way of the engine's.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    // Drivers that draw nowhere a person can see are no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "dummy" || name == "offscreen" || name == "evdev")
    {
        if (error)
            *error = "no display (video driver \"" + name + "\")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (!window)
    {
        if (error)
            *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Typing starts only while the on-screen keyboard is up.
    SDL_StopTextInput();
    // From here the backend owns the window and the video reference.
    return std::unique_ptr<WindowBackend>(new SdlWindowBackend(window));
}
