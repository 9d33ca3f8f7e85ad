/*
 * Copies controller state into the input manager once per poll: sticks go to joystick axes,
 * buttons go to key states found by key name. LoadGameControllerFramework has to run first; until
 * then polls return at once and the controller count is 0. Pause presses take a separate path: a
 * handler flips a flag per controller, and the next poll turns that flag into a key press and
 * clears it.
 */
#include "Runtime/Player/Input/GameControllerInput.h"

#include <cstdio>
#include <cstring>

#include "Platform/GameController/GCController.h"
#include "Platform/GameController/GameControllerKit.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/KeyNames.h"

namespace
{
enum
{
    // Controllers at index 4 and above have no flag, so their pause button is never reported as
    // pressed.
    kPauseFlagCount = 4,
};

GameControllerKit* g_ControllerFramework = nullptr;
bool g_ControllerLookupDone = false;
bool g_ControllerPaused[kPauseFlagCount] = {};

// Matches the controller by address, because its position in the list is the index PollController
// later uses to read the flag.
void OnControllerPaused(GCController& controller)
{
    // Reset leaves this handler installed on the controllers, so it can still be called when there
    // is no list to search.
    if (!g_ControllerFramework)
        return;
    const std::vector<GCController*>& list = g_ControllerFramework->Controllers();
    for (size_t i = 0; i < list.size() && i < kPauseFlagCount; ++i)
    {
        if (list[i] == &controller)
            g_ControllerPaused[i] = !g_ControllerPaused[i];
    }
}

// Writes each button under two names, such as "joystick 1 button 14" and "joystick button 14", so
// a binding can name one joystick or leave the number out.
void ReportControllerButton(InputManager& input, int joystick, int button, bool pressed)
{
    char name[64];
    std::snprintf(name, sizeof(name), "joystick %d button %d", joystick, button);
    input.SetKeyState(KeyNameToKeyCode(name), pressed);
    std::snprintf(name, sizeof(name), "joystick button %d", button);
    input.SetKeyState(KeyNameToKeyCode(name), pressed);
}

void PollController(InputManager& input, GCController& controller, size_t index)
{
    // Row 0 is the combined joystick that InputManager::Update rebuilds, so the controller at
    // index 0 writes to row 1.
    const int j = static_cast<int>(index) + 1;
    const GCGamepadState& s = controller.gamepad;
    if (controller.extendedGamepad)
    {
        input.SetJoystickPosition(j, 0, s.leftStickX);
        // Vertical sticks are stored negated and the default joystick "Vertical" axis inverts them
        // back: a leftStickY of 1 is stored as -1 and reads as 1.
        input.SetJoystickPosition(j, 1, -s.leftStickY);
        input.SetJoystickPosition(j, 2, s.rightStickX);
        input.SetJoystickPosition(j, 3, -s.rightStickY);
    }
    else
    {
        // Without the extended profile the d-pad stands in for the left stick, and axes 2 and 3
        // are not written.
        input.SetJoystickPosition(j, 0, s.dpadX);
        input.SetJoystickPosition(j, 1, -s.dpadY);
    }
    // The d-pad is reported as buttons 4 to 7 in both profiles, even where it also drives axes 0
    // and 1.
    const struct
    {
        int button;
        bool pressed;
    } buttons[] = {
        {4, s.dpadUp},   {5, s.dpadRight}, {6, s.dpadDown}, {7, s.dpadLeft},     {14, s.buttonA},
        {13, s.buttonB}, {12, s.buttonY},  {15, s.buttonX}, {8, s.leftShoulder}, {9, s.rightShoulder},
    };
    for (const auto& b : buttons)
        ReportControllerButton(input, j, b.button, b.pressed);
    if (controller.extendedGamepad)
    {
        ReportControllerButton(input, j, 10, s.leftTrigger);
        ReportControllerButton(input, j, 11, s.rightTrigger);
    }
    bool paused = false;
    if (index < kPauseFlagCount)
    {
        paused = g_ControllerPaused[index];
        // Clearing after the read makes the next poll report button 0 as released, which gives the
        // key one down and one up.
        g_ControllerPaused[index] = false;
    }
    ReportControllerButton(input, j, 0, paused);
}
} // namespace

void LoadGameControllerFramework()
{
    if (g_ControllerLookupDone)
        return;
    g_ControllerFramework = GetGameControllerKit();
    // Set even when the lookup gave null, so a failed lookup is not repeated before
    // ResetGameControllerInput.
    g_ControllerLookupDone = true;
}

void PollGameControllers()
{
    if (InputManager* input = GetInputManagerPtr())
        PollGameControllers(*input);
}

void PollGameControllers(InputManager& input)
{
    if (!g_ControllerFramework)
        return;
    g_ControllerFramework->Update();
    // The count is read again after each controller: a pause handler may run in between.
    for (size_t i = 0; i < g_ControllerFramework->Controllers().size(); ++i)
    {
        GCController& controller = *g_ControllerFramework->Controllers()[i];
        // Installed on the first poll that sees the controller; a handler that is already set is
        // kept.
        if (!controller.controllerPausedHandler)
            controller.controllerPausedHandler = &OnControllerPaused;
        PollController(input, controller, i);
    }
}

size_t GetGameControllerCount()
{
    return g_ControllerFramework ? g_ControllerFramework->Controllers().size() : 0;
}

void GetGameControllerName(size_t index, char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return;
    // This also covers a framework that is not loaded, since the count is then 0, so the pointer
    // is valid below.
    if (index >= GetGameControllerCount())
    {
        std::snprintf(buffer, size, "%s", "unknown");
        return;
    }
    const GCController& c = *g_ControllerFramework->Controllers()[index];
    const char* connection = "unknown";
    // The connection stays "unknown" without a vendor name or when the name contains "Forwarded".
    if (c.hasVendorName && c.vendorName.find("Forwarded") == std::string::npos)
        connection = c.attachedToDevice ? "wired" : "wireless";
    const char* profile = c.extendedGamepad ? "extended" : "basic";
    // A missing vendor name reads "(null)", as the platform's formatter writes a null string.
    std::snprintf(buffer, size, "[%s,%s] joystick %d by %s", profile, connection, static_cast<int>(index) + 1,
                  c.hasVendorName ? c.vendorName.c_str() : "(null)");
}

void GetJoystickNames(std::vector<std::string>& names)
{
    names.clear();
    for (size_t i = 0; i < GetGameControllerCount(); ++i)
    {
        // Names are cut to 127 characters plus the terminator. Entry i belongs to joystick i + 1.
        char buffer[128];
        std::memset(buffer, 0, sizeof(buffer));
        GetGameControllerName(i, buffer, sizeof(buffer));
        names.push_back(buffer);
    }
}

void ResetGameControllerInput()
{
    g_ControllerFramework = nullptr;
    g_ControllerLookupDone = false;
    for (bool& flag : g_ControllerPaused)
        flag = false;
}
