#pragma once
// Game controllers into the input manager: once per frame (the end of InputFrameStep) every connected
// controller's sticks become joystick axes and its buttons joystick keys, joystick number = index + 1.
// The pause button shows as button 0 held for one poll. Main thread only.
#include <cstddef>
#include <string>
#include <vector>

class InputManager;

// Looks the framework up once (GetGameControllerKit); later calls do nothing until the reset.
void LoadGameControllerFramework();
// On the input manager of the context (nothing while there is none), or on the one given.
void PollGameControllers();
void PollGameControllers(InputManager& input);
size_t GetGameControllerCount();
// "[profile,connection] joystick N by vendor", cut to `size` bytes (terminator included).
void GetGameControllerName(size_t index, char* buffer, size_t size);
void GetJoystickNames(std::vector<std::string>& names);
// Forgets the framework lookup and the pause flags; for the engine's reset and tests.
void ResetGameControllerInput();
