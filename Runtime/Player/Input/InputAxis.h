#pragma once
// One named virtual axis: keys or mouse buttons, mouse movement or a joystick axis, smoothed into a value
// scripts read by name. Serialized as "InputAxis" (version 3) with buttons stored as key names.
#include <string>

#include "Runtime/Objects/Serialize/SerializeTraits.h"

class InputManager;

enum InputAxisType
{
    kKeyOrMouseButton = 0,
    kMouseMovement = 1,
    kJoystickAxis = 2,
};

class InputAxis
{
  public:
    InputAxis() = default;
    explicit InputAxis(const std::string& name) : m_Name(name) {}
    virtual ~InputAxis() = default;
    InputAxis(const InputAxis&) = default;
    InputAxis& operator=(const InputAxis&) = default;

    // One frame of smoothing; deltaTime in seconds. Reads the raw state of `input`.
    virtual void Update(const InputManager& input, float deltaTime);

    // The unsmoothed value for key axes; the value itself for every other type.
    float GetValueRaw() const { return type == kKeyOrMouseButton ? rawValue : value; }

    void MakeKeyAxis(int positive, int negative, int altPositive, int altNegative);
    void MakeButtonAxis(int positive, int altPositive);
    void MakeMouseAxis(int mouseAxis);
    void MakeJoystickAxis(int joystickAxis, bool invertAxis);

    NORVO_DECLARE_SERIALIZE(InputAxis)

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int positiveButton = 0;
    int negativeButton = 0;
    int altPositiveButton = 0;
    int altNegativeButton = 0;
    int joyNum = 0; // 0 = all joysticks combined, 1 to 11 = one joystick
    int type = kKeyOrMouseButton;
    float value = 0.0f;    // run time only
    float rawValue = 0.0f; // run time only
    int axis = 0;
    float gravity = 0.0f;     // units per second back toward 0
    float dead = 0.001f;      // joystick dead zone
    float sensitivity = 0.1f; // units per second (keys) or scale (mouse, joystick)
    bool snap = false;
    bool invert = false;

  private:
    void ApplyGravity(float deltaTime);
};
