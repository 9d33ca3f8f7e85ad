#pragma once
// The table between key codes and key names. Codes run 0 to 569: 323 + n is mouse button n,
// 330 + 20 * joystick + button a joystick button (joystick 0 = any joystick). Code 0 has no name.
// Built once at start-up on the main thread (the InputManager class's init step), read-only afterwards.
#include <string>

enum
{
    kKeyCodeCount = 570,
    kMouseButtonKeyCodeBase = 323,
    kJoystickButtonKeyCodeBase = 330,
    kJoystickButtonsPerJoystick = 20,
};

// Builds both maps; later calls return at once until CleanupKeyNames.
void InitializeKeyNames();
// Frees both maps (the InputManager class's cleanup step).
void CleanupKeyNames();

// 0 when the name is not in the table (or the table is not built). Exact, case-sensitive match.
int KeyNameToKeyCode(const std::string& name);
// The empty string when the code has no name.
const std::string& KeyCodeToName(int code);
