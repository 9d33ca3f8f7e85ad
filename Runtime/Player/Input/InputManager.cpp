/*
 * Keeps the raw input of the frame and answers script queries from it. The platform side writes
 * keys, mouse and joystick values, Update merges the joysticks and then smooths the axes, and
 * ResetInputAtEndOfFrame drops what belongs to one frame only. Button queries look at key states
 * directly, while axis queries return what the last Update computed. Several axes may share a
 * name, so each query by name walks the whole list.
 */
#include "Runtime/Player/Input/InputManager.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Input/KeyNames.h"

NORVO_IMPLEMENT_OBJECT_CLASS(InputManager)

namespace
{
// Shared by all managers; while it is null no modal window is assumed.
InputModalWindowQuery s_ModalWindowQuery = nullptr;

// Comparing sizes first rejects most names cheaply, which counts because this runs for every axis
// on each query.
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && a.compare(b) == 0;
}
} // namespace

InputManager::InputManager(MemLabel label) : GlobalGameManager(label)
{
    // Resolves key names, so the key-name table has to be built before a manager is created.
    MakeDefaultAxes();
    // All three sets need the same size, because IsValidKeyCode checks only m_KeyHeld on behalf of
    // the others.
    m_KeyHeld.Resize(kKeyCodeCount);
    m_KeyDownThisFrame.Resize(kKeyCodeCount);
    m_KeyUpThisFrame.Resize(kKeyCodeCount);
    m_JoystickPositions.assign(kJoystickRowCount, std::vector<float>(kJoystickAxisCount, 0.0f));
}

InputManager::~InputManager() = default;

void InputManager::ResetToDefaults()
{
    // MakeDefaultAxes appends, so without this clear the defaults would be in the list twice. Key
    // and joystick state is not touched.
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

void InputManager::MakeDefaultAxes()
{
    struct KeyAxisPreset
    {
        const char* name;
        const char* positive;
        const char* negative;
        const char* altPositive;
        const char* altNegative;
    };
    struct ButtonPreset
    {
        const char* name;
        const char* positive;
        const char* altPositive;
    };

    // A null name means the slot is unused and gives code 0.
    auto code = [](const char* name) { return name ? KeyNameToKeyCode(name) : 0; };
    auto addKeyAxis = [&](const KeyAxisPreset& preset)
    {
        InputAxis axis(preset.name);
        axis.MakeKeyAxis(code(preset.positive), code(preset.negative), code(preset.altPositive),
                         code(preset.altNegative));
        m_Axes.push_back(axis);
    };
    auto addButton = [&](const ButtonPreset& preset)
    {
        InputAxis axis(preset.name);
        axis.MakeButtonAxis(code(preset.positive), code(preset.altPositive));
        m_Axes.push_back(axis);
    };
    auto addMouse = [&](const char* name, int mouseAxis)
    {
        InputAxis axis(name);
        axis.MakeMouseAxis(mouseAxis);
        m_Axes.push_back(axis);
    };
    auto addJoystick = [&](const char* name, int joystickAxis, bool invert)
    {
        InputAxis axis(name);
        axis.MakeJoystickAxis(joystickAxis, invert);
        m_Axes.push_back(axis);
    };

    addKeyAxis({"Horizontal", "right", "left", "d", "a"});
    addKeyAxis({"Vertical", "up", "down", "w", "s"});
    addButton({"Fire1", "left ctrl", "mouse 0"});
    addButton({"Fire2", "left alt", "mouse 1"});
    addButton({"Fire3", "left cmd", "mouse 2"});
    addButton({"Jump", "space", nullptr});
    addMouse("Mouse X", 0);
    addMouse("Mouse Y", 1);
    addMouse("Mouse ScrollWheel", 2);
    // These repeat names used above for keys. GetAxis then answers with whichever source is pushed
    // further, so keys and stick work side by side.
    addJoystick("Horizontal", 0, false);
    addJoystick("Vertical", 1, true);
    addButton({"Fire1", "joystick button 0", nullptr});
    addButton({"Fire2", "joystick button 1", nullptr});
    addButton({"Fire3", "joystick button 2", nullptr});
    addButton({"Jump", "joystick button 3", nullptr});
    // A button axis has room for two keys, so the four keys of "Submit" are spread over two axes
    // of that name.
    addButton({"Submit", "return", "joystick button 0"});
    addButton({"Submit", "enter", "space"});
    addButton({"Cancel", "escape", "joystick button 1"});
}

// The value of largest magnitude wins with its sign: 0.4 from the keys and -0.7 from the stick
// give -0.7. On a tie the earlier axis wins, and an unknown name gives 0.
float InputManager::GetAxis(const std::string& name) const
{
    float result = 0.0f;
    for (const InputAxis& axis : m_Axes)
        if (SameName(axis.m_Name, name) && std::fabs(axis.value) > std::fabs(result))
            result = axis.value;
    return result;
}

// Key axes give -1, 0 or 1 here, without the ramp. Mouse and joystick axes give the same value as
// in GetAxis, dead zone included.
float InputManager::GetAxisRaw(const std::string& name) const
{
    float result = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        if (!SameName(axis.m_Name, name))
            continue;
        float raw = axis.GetValueRaw();
        if (std::fabs(raw) > std::fabs(result))
            result = raw;
    }
    return result;
}

// Reads the keys and not the axis value, so a press counts before Update has run and whatever the
// axis's sensitivity.
bool InputManager::GetButton(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (!SameName(axis.m_Name, name))
            continue;
        if (GetKey(axis.positiveButton) || GetKey(axis.negativeButton) || GetKey(axis.altPositiveButton) ||
            GetKey(axis.altNegativeButton))
            return true;
    }
    return false;
}

// Each key counts by itself: pressing the alternative key while the main one is held answers true
// again.
bool InputManager::GetButtonDown(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.type != kKeyOrMouseButton || !SameName(axis.m_Name, name))
            continue;
        if (GetKeyDown(axis.positiveButton) || GetKeyDown(axis.negativeButton) || GetKeyDown(axis.altPositiveButton) ||
            GetKeyDown(axis.altNegativeButton))
            return true;
    }
    return false;
}

// True as soon as one of the keys is released, so GetButton can still be true in the same frame
// when another is held.
bool InputManager::GetButtonUp(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.type != kKeyOrMouseButton || !SameName(axis.m_Name, name))
            continue;
        if (GetKeyUp(axis.positiveButton) || GetKeyUp(axis.negativeButton) || GetKeyUp(axis.altPositiveButton) ||
            GetKeyUp(axis.altNegativeButton))
            return true;
    }
    return false;
}

bool InputManager::IsValidKeyCode(int code) const
{
    if (m_KeyHeld.InRange(code))
        return true;
    // Codes come from scripts; one outside the table must not reach past the bit sets.
    NORVO_ERROR(Format("Invalid key code %d: key codes run from 0 to %d.", code, kKeyCodeCount - 1));
    return false;
}

// The down bit is tested too, so a key pressed and released within one frame still reads as held
// for that frame. After SetKeyState(32, true) and SetKeyState(32, false), the held bit is clear
// but GetKey(32) stays true until ResetInputAtEndOfFrame.
bool InputManager::GetKey(int code) const
{
    return IsValidKeyCode(code) && (m_KeyHeld.Test(code) || m_KeyDownThisFrame.Test(code));
}

bool InputManager::GetKeyDown(int code) const
{
    return IsValidKeyCode(code) && m_KeyDownThisFrame.Test(code);
}

bool InputManager::GetKeyUp(int code) const
{
    return IsValidKeyCode(code) && m_KeyUpThisFrame.Test(code);
}

bool InputManager::GetAnyKey() const
{
    return m_KeyHeld.Any() || m_KeyDownThisFrame.Any();
}

bool InputManager::GetAnyKeyDown() const
{
    return m_KeyDownThisFrame.Any();
}

// Only a change of state marks a press or release. Callers may therefore report the same state
// every frame, as the controller poll does, without creating new down or up events.
void InputManager::SetKeyState(int code, bool pressed)
{
    if (!IsValidKeyCode(code))
        return;
    if (pressed)
    {
        // Must be tested before the held bit is set below, or no press would ever be seen as new.
        if (!m_KeyHeld.Test(code))
            m_KeyDownThisFrame.Set(code);
        m_KeyHeld.Set(code);
    }
    else
    {
        if (m_KeyHeld.Test(code))
            m_KeyUpThisFrame.Set(code);
        m_KeyHeld.Reset(code);
    }
}

float InputManager::GetJoystickPosition(int joyNum, int axis) const
{
    if (joyNum < 0 || joyNum >= static_cast<int>(m_JoystickPositions.size()))
        return 0.0f;
    const std::vector<float>& row = m_JoystickPositions[static_cast<size_t>(joyNum)];
    if (axis < 0 || axis >= static_cast<int>(row.size()))
        return 0.0f;
    return row[static_cast<size_t>(axis)];
}

// A value written to row 0 lasts only until the next Update, which rebuilds that row from the
// others.
void InputManager::SetJoystickPosition(int joyNum, int axis, float value)
{
    if (joyNum < 0 || joyNum >= static_cast<int>(m_JoystickPositions.size()))
        return;
    std::vector<float>& row = m_JoystickPositions[static_cast<size_t>(joyNum)];
    if (axis < 0 || axis >= static_cast<int>(row.size()))
        return;
    row[static_cast<size_t>(axis)] = value;
}

bool InputManager::GetEatKeyPressOnTextFieldFocus() const
{
    // The flag starts out true, so the modal window query is asked only after a caller has
    // switched the flag off.
    if (m_EatKeyPressOnTextFieldFocus)
        return true;
    return s_ModalWindowQuery && s_ModalWindowQuery();
}

void InputManager::SetModalWindowQuery(InputModalWindowQuery query)
{
    s_ModalWindowQuery = query;
}

void InputManager::Update(float deltaTime)
{
    // Row 0 keeps, per axis, the reading of largest magnitude; the lowest joystick wins ties.
    std::vector<float>& combined = m_JoystickPositions[0];
    // Start from zero, or a larger reading from an earlier frame would stick. Readings of -0.5 on
    // joystick 1 and 0.3 on joystick 2 combine to -0.5.
    for (float& cell : combined)
        cell = 0.0f;
    for (size_t row = 1; row < m_JoystickPositions.size(); ++row)
    {
        const std::vector<float>& joystick = m_JoystickPositions[row];
        size_t columns = std::min(combined.size(), joystick.size());
        for (size_t i = 0; i < columns; ++i)
            if (std::fabs(joystick[i]) > std::fabs(combined[i]))
                combined[i] = joystick[i];
    }

    // Has to follow the merge, because axes with joyNum 0 read row 0 through this manager.
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

// Held keys, joystick values, mouse position and composition text carry over to the next frame.
// Clearing the down and up bits earlier would hide presses from scripts that have not run yet.
void InputManager::ResetInputAtEndOfFrame()
{
    m_KeyDownThisFrame.ClearAll();
    m_KeyUpThisFrame.ClearAll();
    m_MouseDelta = Vector2f(0.0f, 0.0f);
    m_MouseScrollDelta = Vector2f(0.0f, 0.0f);
    m_InputString.clear();
}

// Held keys are dropped without an up event, so GetKeyUp does not report them. A key reported as
// pressed afterwards counts as a new press. The mouse position and the text strings are kept.
void InputManager::ResetInput()
{
    for (InputAxis& axis : m_Axes)
    {
        axis.value = 0.0f;
        axis.rawValue = 0.0f;
    }
    m_KeyHeld.ClearAll();
    m_KeyDownThisFrame.ClearAll();
    m_KeyUpThisFrame.ClearAll();
    for (std::vector<float>& row : m_JoystickPositions)
        for (float& cell : row)
            cell = 0.0f;
    m_MouseDelta = Vector2f(0.0f, 0.0f);
    m_MouseScrollDelta = Vector2f(0.0f, 0.0f);
}

template <class TransferFunction> void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Besides the base class only the axes are stored; key, mouse and joystick state exists at run
    // time only.
    transfer.SetVersion(2);
    // The axes hold no object references: reference remapping stops at the base class.
    if (!std::is_same<TransferFunction, RemapPPtrTransfer>::value)
        transfer.Transfer(m_Axes, "m_Axes", kSimpleEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(InputManager)

InputManager& GetInputManager()
{
    return static_cast<InputManager&>(GetManagerFromContext(ManagerContext::kInputManager));
}

InputManager* GetInputManagerPtr()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kInputManager);
    if (!manager)
        return nullptr;
    // The slot's own class first: every binding of the input asks for the manager.
    const int classID = manager->GetCachedClassID();
    if (classID != InputManager::kClassID && !Object::IsDerivedFromClassID(classID, InputManager::kClassID))
        return nullptr;
    // The class test above is what makes this downcast valid.
    return static_cast<InputManager*>(manager);
}

void RegisterInputClasses()
{
    // Default axes and the transfer of axes both translate key names, so the table has to exist
    // for as long as managers are created, loaded or saved.
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(InputManager, &InitializeKeyNames, nullptr, &CleanupKeyNames);
}
