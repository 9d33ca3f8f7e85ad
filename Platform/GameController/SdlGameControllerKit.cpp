// The controller framework over SDL2: every joystick SDL knows as a game controller, with the
// extended profile (sticks and triggers), its start button as the pause button.
#include <SDL.h>

#include <memory>

#include "Platform/GameController/GCController.h"
#include "Platform/GameController/GameControllerKit.h"

namespace
{
// SDL gives an axis as a signed 16-bit value, so 32767 becomes 1.0 and 0 stays 0; the lowest
// value, -32768, comes out a hair below -1.
float SdlAxis(SDL_GameController* pad, SDL_GameControllerAxis axis)
{
    return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

bool SdlButton(SDL_GameController* pad, SDL_GameControllerButton button)
{
    return SDL_GameControllerGetButton(pad, button) != 0;
}

struct SdlPad
{
    SDL_GameController* pad;
    // The instance id stays with this connection, unlike the device index, which can shift as
    // other joysticks come and go.
    SDL_JoystickID id;
    // Held on the heap, so the address handed out in m_List stays the same when m_Pads grows or
    // closes a gap; erasing the pad destroys the controller.
    std::unique_ptr<GCController> controller;
    bool startWasDown = false;
};

class SdlGameControllerKit : public GameControllerKit
{
  public:
    // Pads are closed while the subsystem still runs. SDL_WasInit(0) returns the set of subsystems
    // still up, so SDL as a whole is shut down only when none is left.
    ~SdlGameControllerKit() override
    {
        for (SdlPad& pad : m_Pads)
            SDL_GameControllerClose(pad.pad);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (SDL_WasInit(0) == 0)
            SDL_Quit();
    }

    // SDL's state is refreshed first, then the set of pads, then the input, so Read is not called
    // on a pad that Reconnect has just found detached.
    void Update() override
    {
        SDL_GameControllerUpdate();
        Reconnect();
        for (SdlPad& pad : m_Pads)
            Read(pad);
    }

    const std::vector<GCController*>& Controllers() override { return m_List; }

  private:
    // Drops pads that are gone, opens new ones and rebuilds m_List. A controller pointer kept from
    // an earlier list dangles once its pad is dropped.
    void Reconnect()
    {
        // The index moves on only past a pad that is kept: after an erase the next pad has slid
        // into position i.
        for (size_t i = 0; i < m_Pads.size();)
        {
            if (SDL_GameControllerGetAttached(m_Pads[i].pad))
            {
                ++i;
                continue;
            }
            SDL_GameControllerClose(m_Pads[i].pad);
            m_Pads.erase(m_Pads.begin() + static_cast<long>(i));
        }
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
        {
            // The device index is turned into an instance id for the comparison, so a pad opened
            // by an earlier Update is not opened again.
            if (!SDL_IsGameController(i) || IsOpen(SDL_JoystickGetDeviceInstanceID(i)))
                continue;
            SDL_GameController* opened = SDL_GameControllerOpen(i);
            if (!opened)
                continue;
            SdlPad pad;
            pad.pad = opened;
            pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
            pad.controller.reset(new GCController);
            const char* name = SDL_GameControllerName(opened);
            pad.controller->hasVendorName = name != nullptr;
            pad.controller->vendorName = name ? name : "";
            pad.controller->extendedGamepad = true;
            // SDL cannot tell a cable from a radio; a controller on the machine itself counts as wired.
            pad.controller->attachedToDevice = true;
            m_Pads.push_back(std::move(pad));
        }
        m_List.clear();
        for (SdlPad& pad : m_Pads)
            m_List.push_back(pad.controller.get());
    }

    bool IsOpen(SDL_JoystickID id) const
    {
        for (const SdlPad& pad : m_Pads)
            if (pad.id == id)
                return true;
        return false;
    }

    static void Read(SdlPad& pad)
    {
        GCGamepadState& s = pad.controller->gamepad;
        SDL_GameController* p = pad.pad;
        s.leftStickX = SdlAxis(p, SDL_CONTROLLER_AXIS_LEFTX);
        s.leftStickY = -SdlAxis(p, SDL_CONTROLLER_AXIS_LEFTY); // SDL counts y down
        s.rightStickX = SdlAxis(p, SDL_CONTROLLER_AXIS_RIGHTX);
        s.rightStickY = -SdlAxis(p, SDL_CONTROLLER_AXIS_RIGHTY);
        s.dpadUp = SdlButton(p, SDL_CONTROLLER_BUTTON_DPAD_UP);
        s.dpadRight = SdlButton(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        s.dpadDown = SdlButton(p, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        s.dpadLeft = SdlButton(p, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        // Opposite directions held together cancel out to 0.
        s.dpadX = (s.dpadRight ? 1.0f : 0.0f) - (s.dpadLeft ? 1.0f : 0.0f);
        s.dpadY = (s.dpadUp ? 1.0f : 0.0f) - (s.dpadDown ? 1.0f : 0.0f);
        s.buttonA = SdlButton(p, SDL_CONTROLLER_BUTTON_A);
        s.buttonB = SdlButton(p, SDL_CONTROLLER_BUTTON_B);
        s.buttonX = SdlButton(p, SDL_CONTROLLER_BUTTON_X);
        s.buttonY = SdlButton(p, SDL_CONTROLLER_BUTTON_Y);
        s.leftShoulder = SdlButton(p, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        s.rightShoulder = SdlButton(p, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        // Triggers rest at 0 and become plain buttons here: a raw 16384 gives about 0.50002 and
        // counts as pressed, 16383 does not.
        s.leftTrigger = SdlAxis(p, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.5f;
        s.rightTrigger = SdlAxis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
        // The handler runs on the change from up to down: a start button held through three
        // updates pauses once, and must be released before it can pause again.
        const bool start = SdlButton(p, SDL_CONTROLLER_BUTTON_START);
        if (start && !pad.startWasDown && pad.controller->controllerPausedHandler)
            pad.controller->controllerPausedHandler(*pad.controller);
        pad.startWasDown = start;
    }

    std::vector<SdlPad> m_Pads;
    std::vector<GCController*> m_List;
};
} // namespace

GameControllerKit* CreateSdlGameControllerKit()
{
    // SDL counts the starts of a subsystem; the kit's destructor gives this one back.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return nullptr;
    return new SdlGameControllerKit;
}
