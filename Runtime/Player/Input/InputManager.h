#pragma once
// The input manager (class id 13, "InputManager"): the project's virtual axes ("m_Axes") and the raw input
// state of the current frame (keys, mouse and joystick buttons by key code, mouse movement, joystick axis
// values). The platform layer writes the raw state, Update smooths the axes once per frame, scripts query.
// Main thread only; there is no lock.
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Player/Input/InputAxis.h"
#include "Runtime/Player/Input/InputBitSet.h"

enum
{
    kJoystickRowCount = 12, // row 0 = all joysticks combined, rows 1 to 11 = one joystick each
    kJoystickAxisCount = 20,
};

// Answers whether the immediate-mode GUI shows a modal window; filled in by the GUI at start-up.
typedef bool (*InputModalWindowQuery)();

class InputManager : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(InputManager, ClassID::kInputManager, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit InputManager(MemLabel label);
    ~InputManager() override;

    void CheckConsistency() override { ResetInput(); }
    // Drops every axis and rebuilds the 18 default ones.
    void ResetToDefaults() override;

    // Queries by axis name are exact and case-sensitive and consider every axis of that name.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;

    // Key codes 0 to 569; codes outside are reported and answer false (or are ignored).
    bool GetKey(int code) const;
    bool GetKeyDown(int code) const;
    bool GetKeyUp(int code) const;
    bool GetAnyKey() const;
    bool GetAnyKeyDown() const;
    void SetKeyState(int code, bool pressed);

    // Rows 0 to 11, columns 0 to 19; outside them reads give 0 and writes are ignored.
    float GetJoystickPosition(int joyNum, int axis) const;
    void SetJoystickPosition(int joyNum, int axis, float value);

    const Vector2f& GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    const Vector2f& GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(const Vector2f& delta) { m_MouseDelta = delta; }
    const Vector2f& GetMouseScrollDelta() const { return m_MouseScrollDelta; }
    void SetMouseScrollDelta(const Vector2f& delta) { m_MouseScrollDelta = delta; }
    const std::string& GetInputString() const { return m_InputString; }
    void SetInputString(const std::string& text) { m_InputString = text; }
    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionString(const std::string& text) { m_CompositionString = text; }
    const Vector2f& GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    void SetCompositionCursorPos(const Vector2f& position) { m_CompositionCursorPos = position; }
    int GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int mode) { m_IMECompositionMode = mode; }
    bool GetIMEIsSelected() const { return m_IMEIsSelected; }
    void SetIMEIsSelected(bool selected) { m_IMEIsSelected = selected; }
    bool GetSimulateMouseWithTouches() const { return m_SimulateMouseWithTouches; }
    void SetSimulateMouseWithTouches(bool simulate) { m_SimulateMouseWithTouches = simulate; }
    bool GetShouldQuit() const { return m_ShouldQuit; }
    void SetShouldQuit(bool quit) { m_ShouldQuit = quit; }
    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool input) { m_TextFieldInput = input; }

    // True when the flag is set, otherwise while the GUI shows a modal window. The setter stores the flag.
    bool GetEatKeyPressOnTextFieldFocus() const;
    void SetEatKeyPressOnTextFieldFocus(bool eat) { m_EatKeyPressOnTextFieldFocus = eat; }
    static void SetModalWindowQuery(InputModalWindowQuery query);

    // Per frame: Update after the platform fed the frame's input and after the time update (deltaTime is
    // the time manager's delta time, seconds); ResetInputAtEndOfFrame at the end of the frame.
    void Update(float deltaTime);
    void ResetInputAtEndOfFrame();
    // Zeroes axis values, key state, joystick values and mouse movement.
    void ResetInput();

    // Appends the 18 default axes to the list.
    void MakeDefaultAxes();

    std::vector<InputAxis>& GetAxes() { return m_Axes; }
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }

  private:
    bool IsValidKeyCode(int code) const;

    std::vector<InputAxis> m_Axes;
    InputBitSet m_KeyHeld;
    InputBitSet m_KeyDownThisFrame;
    InputBitSet m_KeyUpThisFrame;
    Vector2f m_MouseDelta;
    Vector2f m_MouseScrollDelta;
    Vector2f m_MousePosition;
    std::vector<std::vector<float>> m_JoystickPositions;
    std::string m_InputString;
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPos;
    bool m_TextFieldInput = false;
    bool m_EatKeyPressOnTextFieldFocus = true;
    int m_IMECompositionMode = 0;
    bool m_IMEIsSelected = false;
    bool m_ShouldQuit = false;
    bool m_SimulateMouseWithTouches = true;
};

// The manager of context slot 1.
InputManager& GetInputManager();
// The same, or null while the slot is empty or holds another class.
InputManager* GetInputManagerPtr();

// Class id 13 with its start-up steps: the key-name table is built at class initialisation and freed at
// class cleanup.
void RegisterInputClasses();
