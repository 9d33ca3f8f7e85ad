/*
 * Turns raw keys, mouse movement or a joystick reading into one axis value per frame. Key axes
 * build on the previous value, ramping toward 1 or -1 and falling back by gravity, while mouse and
 * joystick axes are computed afresh from the current reading. The Make functions load presets for
 * each kind, and Transfer stores the settings but not the two run-time values.
 */
#include "Runtime/Player/Input/InputAxis.h"

#include <algorithm>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/KeyNames.h"

void InputAxis::ApplyGravity(float deltaTime)
{
    if (gravity != 0.0f && value > 0.0f)
    {
        value -= gravity * deltaTime;
        if (value < 0.0f)
            value = 0.0f;
    }
    else if (value < 0.0f)
    {
        value += gravity * deltaTime;
        if (value > 0.0f)
            value = 0.0f;
    }
}

void InputAxis::Update(const InputManager& input, float deltaTime)
{
    // The stored value is negated for inverted axes; smooth the uninverted one.
    if (invert)
        value = -value;

    switch (type)
    {
    case kJoystickAxis:
    {
        // With joyNum 0 this reads the combined row, which InputManager::Update fills before it
        // updates the axes.
        rawValue = input.GetJoystickPosition(joyNum, axis);
        float v = rawValue * sensitivity;
        // The range outside the dead zone is stretched back to 0 to 1, so the value starts from 0
        // at its edge instead of jumping. With dead 0.19 and sensitivity 1, a reading of 0.1 gives
        // 0 and 0.595 gives 0.405 / 0.81 = 0.5.
        if (v > 1.0f)
            value = 1.0f;
        else if (v < -1.0f)
            value = -1.0f;
        else if (-dead < v && v < dead)
            value = 0.0f;
        else if (v > 0.0f)
            value = (v - dead) / (1.0f - dead);
        else
            value = -((-v - dead) / (1.0f - dead));
        break;
    }
    // Mouse input is already a movement per frame, so it is scaled without deltaTime and is not
    // clamped to 1.
    case kMouseMovement:
    {
        float source;
        // Axis 3 is horizontal scroll; 2 and every other number fall through to vertical scroll.
        if (axis == 0)
            source = input.GetMouseDelta().x;
        else if (axis == 1)
            source = input.GetMouseDelta().y;
        else if (axis == 3)
            source = input.GetMouseScrollDelta().x;
        else
            source = input.GetMouseScrollDelta().y;
        rawValue = source;
        value = source * sensitivity;
        break;
    }
    case kKeyOrMouseButton:
    {
        bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
        bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
        rawValue = 0.0f;
        // Opposite keys cancel in the raw value, but the smoothed value is held: neither the ramp
        // nor gravity runs.
        if (positive && negative)
            break;
        if (positive)
        {
            // With snap, a value on the opposite side spends this frame at 0 and ramps from the
            // next one. Without it, gravity helps the ramp until 0 is passed: -0.5 with both rates
            // at 3 and a 0.1 second frame goes to -0.2, then to 0.1.
            if (snap && value < 0.0f)
                value = 0.0f;
            else
            {
                value += deltaTime * sensitivity;
                if (value < 0.0f)
                    value += deltaTime * gravity;
            }
            value = std::min(value, 1.0f);
            rawValue = 1.0f;
        }
        else if (negative)
        {
            if (snap && value > 0.0f)
                value = 0.0f;
            else
            {
                value -= deltaTime * sensitivity;
                if (value > 0.0f)
                    value -= deltaTime * gravity;
            }
            value = std::max(value, -1.0f);
            rawValue = -1.0f;
        }
        else
            ApplyGravity(deltaTime);
        break;
    }
    default:
        break;
    }

    // Back to the stored sign, which the next Update undoes before smoothing.
    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}

// Sensitivity and gravity of 3 take the axis from 0 to 1, or back, in a third of a second.
void InputAxis::MakeKeyAxis(int positive, int negative, int altPositive, int altNegative)
{
    positiveButton = positive;
    negativeButton = negative;
    altPositiveButton = altPositive;
    altNegativeButton = altNegative;
    type = kKeyOrMouseButton;
    gravity = 3.0f;
    dead = 0.001f;
    sensitivity = 3.0f;
    snap = true;
}

// At 1000 units per second, a frame of one millisecond or more reaches 1 or returns to 0 in a
// single step, so the axis acts as a switch.
void InputAxis::MakeButtonAxis(int positive, int altPositive)
{
    positiveButton = positive;
    altPositiveButton = altPositive;
    type = kKeyOrMouseButton;
    gravity = 1000.0f;
    dead = 0.001f;
    sensitivity = 1000.0f;
    snap = false;
}

void InputAxis::MakeMouseAxis(int mouseAxis)
{
    type = kMouseMovement;
    axis = mouseAxis;
    gravity = 0.0f;
    dead = 0.0f;
    sensitivity = 0.1f;
    snap = false;
}

// joyNum is left alone, so a new axis keeps 0 and listens to all joysticks.
void InputAxis::MakeJoystickAxis(int joystickAxis, bool invertAxis)
{
    type = kJoystickAxis;
    axis = joystickAxis;
    invert = invertAxis;
    gravity = 0.0f;
    dead = 0.19f;
    sensitivity = 1.0f;
    snap = false;
}

namespace
{

// Buttons travel as key names; a name outside the table reads back as no button.
template <class TransferFunction> void TransferKeyName(TransferFunction& transfer, int& code, const char* name)
{
    std::string keyName = KeyCodeToName(code);
    transfer.Transfer(keyName, name, kSimpleEditorMask);
    // Only a read may change the code; the other passes just take the name from it.
    if (transfer.IsReading())
        code = KeyNameToKeyCode(keyName);
}
} // namespace

// The order and names of these fields are the stored layout, so changing them changes how existing
// data is read.
template <class TransferFunction> void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    TRANSFER(m_Name);
    TRANSFER(descriptiveName);
    TRANSFER(descriptiveNegativeName);
    TransferKeyName(transfer, negativeButton, "negativeButton");
    TransferKeyName(transfer, positiveButton, "positiveButton");
    TransferKeyName(transfer, altNegativeButton, "altNegativeButton");
    TransferKeyName(transfer, altPositiveButton, "altPositiveButton");
    TRANSFER(gravity);
    TRANSFER(dead);
    TRANSFER_WITH_FLAGS(sensitivity, kSimpleEditorMask);
    TRANSFER(snap);
    TRANSFER(invert);
    transfer.Align();
    TRANSFER_WITH_FLAGS(type, kSimpleEditorMask);
    TRANSFER(axis);
    TRANSFER(joyNum);
}

// The template body lives in this source file, so each transfer type used elsewhere needs an
// instantiation here to link.
template void InputAxis::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void InputAxis::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void InputAxis::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void InputAxis::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
