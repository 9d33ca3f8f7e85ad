#pragma once
// One connected game controller as the framework describes it: who made it, how it is connected,
// and the state of its standard or extended gamepad profile. Owned by its framework; main thread.
#include <string>

// Stick and d-pad values in [-1, 1], y up; buttons pressed or not.
struct GCGamepadState
{
    float leftStickX = 0.0f, leftStickY = 0.0f;
    float rightStickX = 0.0f, rightStickY = 0.0f;
    float dpadX = 0.0f, dpadY = 0.0f;
    bool dpadUp = false, dpadRight = false, dpadDown = false, dpadLeft = false;
    bool buttonA = false, buttonB = false, buttonX = false, buttonY = false;
    bool leftShoulder = false, rightShoulder = false;
    bool leftTrigger = false, rightTrigger = false; // extended profile only
};

class GCController
{
  public:
    typedef void (*PausedHandler)(GCController& controller);

    bool hasVendorName = false;
    std::string vendorName;
    bool attachedToDevice = false;
    bool extendedGamepad = false; // else the standard profile only
    GCGamepadState gamepad;
    // Called by the framework when the controller's pause button is pressed.
    PausedHandler controllerPausedHandler = nullptr;
};
