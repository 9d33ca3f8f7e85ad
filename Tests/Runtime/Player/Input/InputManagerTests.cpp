/*
 * Checks which state an InputManager records, what each kind of reset clears, and how its queries
 * by name answer. Key calls take effect at once, Update derives the combined joystick row and the
 * axis values, and ResetInputAtEndOfFrame then drops whatever belongs to a single frame. Some
 * query tests write axis values straight into the list and skip Update, so that only the choice
 * among axes is under test. The last group fixes the default axes, which other tests here address
 * by index.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Tests/Runtime/Player/Input/InputTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class InputManagerState : public InputManagerTest
{
};

TEST_F(InputManagerState, KeyTransitionsAreRecordedOncePerFrame)
{
    // Pressed and released between two frames: down, up and held all report in the next frame.
    m_Input->SetKeyState(kRight, true);
    m_Input->SetKeyState(kRight, false);
    EXPECT_TRUE(m_Input->GetKeyDown(kRight));
    EXPECT_TRUE(m_Input->GetKeyUp(kRight));
    // The key is already up again, but a press within the frame counts as held until the frame
    // ends, so code that only polls GetKey still sees a short tap.
    EXPECT_TRUE(m_Input->GetKey(kRight));
    EXPECT_TRUE(m_Input->GetAnyKey());
    EXPECT_TRUE(m_Input->GetAnyKeyDown());
    m_Input->ResetInputAtEndOfFrame();
    EXPECT_FALSE(m_Input->GetKey(kRight));
    EXPECT_FALSE(m_Input->GetKeyDown(kRight));
    EXPECT_FALSE(m_Input->GetKeyUp(kRight));
    EXPECT_FALSE(m_Input->GetAnyKey());

    // A held key carries over; a repeated press is no second down, a release of an unheld key no up.
    m_Input->SetKeyState(kLeft, true);
    m_Input->ResetInputAtEndOfFrame();
    m_Input->SetKeyState(kLeft, true);
    m_Input->SetKeyState(kRight, false);
    EXPECT_TRUE(m_Input->GetKey(kLeft));
    EXPECT_FALSE(m_Input->GetKeyDown(kLeft));
    EXPECT_FALSE(m_Input->GetKeyUp(kRight));
    EXPECT_TRUE(m_Input->GetAnyKey());
    EXPECT_FALSE(m_Input->GetAnyKeyDown());
    // No press was recorded in this frame, so GetKey turns false at once, unlike for the tap
    // above.
    m_Input->SetKeyState(kLeft, false);
    EXPECT_TRUE(m_Input->GetKeyUp(kLeft));
    EXPECT_FALSE(m_Input->GetKey(kLeft));
}

TEST_F(InputManagerState, EndOfFrameResetKeepsWhatCarriesOver)
{
    InputAxis& horizontal = m_Input->GetAxes()[0];
    // A letter key has its lower-case character as its code.
    const int kX = 'x';
    m_Input->SetKeyState(kRight, true);
    m_Input->SetKeyState(kX, true);
    m_Input->SetKeyState(kX, false);
    m_Input->SetMouseDelta(Vector2f(1.0f, 2.0f));
    m_Input->SetMouseScrollDelta(Vector2f(3.0f, 4.0f));
    m_Input->SetMousePosition(Vector2f(5.0f, 6.0f));
    m_Input->SetJoystickPosition(3, 4, 0.75f);
    m_Input->SetInputString("ab");
    m_Input->SetCompositionString("ime");
    m_Input->Update(1.0f / 60.0f);
    // Kept for the comparison after the reset. The check that it is above 0 matters, since 0
    // before and after would prove nothing.
    const float value = horizontal.value;
    ASSERT_GT(value, 0.0f);

    // Key edges, movement, scrolling and typed text belong to one frame and go. Held keys, pointer
    // position, joystick readings, composition text and axis values describe a lasting state and
    // stay, so smoothing can go on from the same value in the next frame.
    m_Input->ResetInputAtEndOfFrame();
    EXPECT_FALSE(m_Input->GetKeyDown(kRight));
    EXPECT_FALSE(m_Input->GetKeyUp(kX));
    EXPECT_FALSE(m_Input->GetKey(kX));
    EXPECT_TRUE(m_Input->GetKey(kRight));
    EXPECT_EQ(0.0f, m_Input->GetMouseDelta().x);
    EXPECT_EQ(0.0f, m_Input->GetMouseDelta().y);
    EXPECT_EQ(0.0f, m_Input->GetMouseScrollDelta().x);
    EXPECT_EQ(0.0f, m_Input->GetMouseScrollDelta().y);
    EXPECT_EQ("", m_Input->GetInputString());
    EXPECT_EQ(5.0f, m_Input->GetMousePosition().x);
    EXPECT_EQ(6.0f, m_Input->GetMousePosition().y);
    EXPECT_EQ(0.75f, m_Input->GetJoystickPosition(3, 4));
    EXPECT_EQ("ime", m_Input->GetCompositionString());
    EXPECT_EQ(value, horizontal.value);
}

TEST_F(InputManagerState, ResetInputZeroesStateButNotTextOrPosition)
{
    m_Input->SetKeyState(kRight, true);
    m_Input->SetKeyState(kLeft, true);
    m_Input->SetKeyState(kLeft, false);
    m_Input->SetJoystickPosition(0, 0, 0.5f);
    // Cell (11, 19) is the last of the 12 by 20 table, so a reset that stopped short would leave
    // -0.5 there.
    m_Input->SetJoystickPosition(11, 19, -0.5f);
    m_Input->SetMouseDelta(Vector2f(1.0f, 2.0f));
    m_Input->SetMouseScrollDelta(Vector2f(3.0f, 4.0f));
    m_Input->SetMousePosition(Vector2f(5.0f, 6.0f));
    m_Input->SetInputString("ab");
    m_Input->SetTextFieldInput(true);
    // Gives some axes a value to lose: the movement of 1 makes "Mouse X" 1 * 0.1 = 0.1.
    m_Input->Update(1.0f / 60.0f);

    // The reset is reached through CheckConsistency, so calling that in the middle of play drops
    // held keys and axis values too. Pointer position, typed text and the text field flag survive
    // it.
    m_Input->CheckConsistency();
    for (const InputAxis& axis : m_Input->GetAxes())
    {
        EXPECT_EQ(0.0f, axis.value) << axis.m_Name;
        EXPECT_EQ(0.0f, axis.rawValue) << axis.m_Name;
    }
    EXPECT_FALSE(m_Input->GetAnyKey());
    EXPECT_FALSE(m_Input->GetKeyUp(kLeft));
    EXPECT_EQ(0.0f, m_Input->GetJoystickPosition(0, 0));
    EXPECT_EQ(0.0f, m_Input->GetJoystickPosition(11, 19));
    EXPECT_EQ(0.0f, m_Input->GetMouseDelta().y);
    EXPECT_EQ(0.0f, m_Input->GetMouseScrollDelta().y);
    EXPECT_EQ(6.0f, m_Input->GetMousePosition().y);
    EXPECT_EQ("ab", m_Input->GetInputString());
    EXPECT_TRUE(m_Input->GetTextFieldInput());
}

TEST_F(InputManagerState, KeyCodesOutsideTheTableAreRefused)
{
    // 570 is the first code past the table but still falls in the unused bits of the last 32-bit
    // word; 576 = 18 * 32 is the first past that word. A check on the word index alone would
    // therefore let 570 through. The extreme values cover arithmetic that could overflow.
    const int badCodes[] = {-1, 570, 576, 100000, INT_MIN, INT_MAX};
    for (int code : badCodes)
    {
        // A fresh capture for each code, so the count of 4 stands for one message from each of the
        // four calls below.
        LogCapture log;
        m_Input->SetKeyState(code, true);
        EXPECT_FALSE(m_Input->GetKey(code));
        EXPECT_FALSE(m_Input->GetKeyDown(code));
        EXPECT_FALSE(m_Input->GetKeyUp(code));
        EXPECT_EQ(4u, log.CountContaining("Invalid key code")) << code;
    }
    EXPECT_FALSE(m_Input->GetAnyKey()) << "no refused code landed in a neighbouring bit";

    // The last code of the table is the top used bit of the 18th word.
    m_Input->SetKeyState(569, true);
    EXPECT_TRUE(m_Input->GetKeyDown(569));
    EXPECT_FALSE(m_Input->GetKey(568));
}

TEST_F(InputManagerState, JoystickTableIgnoresCellsOutsideIt)
{
    // The table has rows 0 to 11 and columns 0 to 19, so each of the first four pairs is just one
    // step outside on one side.
    const int cells[][2] = {{-1, 0}, {12, 0}, {0, -1}, {0, 20}, {INT_MIN, INT_MAX}};
    for (const auto& cell : cells)
    {
        m_Input->SetJoystickPosition(cell[0], cell[1], 0.9f);
        EXPECT_EQ(0.0f, m_Input->GetJoystickPosition(cell[0], cell[1]));
    }
    // Reading the bad cell back as 0 does not show where the write went. With 20 columns, {0, 20}
    // would be the same flat position as {1, 0}, so the whole table is searched for a stray value.
    for (int row = 0; row < kJoystickRowCount; ++row)
        for (int column = 0; column < kJoystickAxisCount; ++column)
            ASSERT_EQ(0.0f, m_Input->GetJoystickPosition(row, column)) << row << "," << column;
}

TEST_F(InputManagerState, UpdateCombinesJoysticksByLargestMagnitude)
{
    m_Input->SetJoystickPosition(0, 0, 0.99f); // stale combined value is replaced
    // Magnitudes are compared but the sign is kept, so -0.7 wins over 0.4. For 0.5 against -0.5 a
    // later joystick would have to be strictly larger, so joystick 1 keeps its place.
    m_Input->SetJoystickPosition(1, 0, 0.4f);
    m_Input->SetJoystickPosition(2, 0, -0.7f);
    m_Input->SetJoystickPosition(1, 5, 0.5f);
    m_Input->SetJoystickPosition(3, 5, -0.5f);
    // The last row and last column show that the loops over joysticks and axes reach the end.
    m_Input->SetJoystickPosition(11, 19, -0.25f);
    m_Input->Update(1.0f / 60.0f);
    EXPECT_EQ(-0.7f, m_Input->GetJoystickPosition(0, 0));
    EXPECT_EQ(0.5f, m_Input->GetJoystickPosition(0, 5)) << "the lowest joystick wins a tie";
    EXPECT_EQ(-0.25f, m_Input->GetJoystickPosition(0, 19));
    EXPECT_EQ(0.0f, m_Input->GetJoystickPosition(0, 1));
}

class InputManagerQueries : public InputManagerTest
{
};

TEST_F(InputManagerQueries, GetAxisTakesTheLargestMagnitudeAmongSameNamedAxes)
{
    // Index 0 is the key axis and index 9 the joystick axis of the same name. Both references stay
    // valid only while the list is not resized or replaced.
    std::vector<InputAxis>& axes = m_Input->GetAxes();
    InputAxis& keys = axes[0];
    InputAxis& joystick = axes[9];
    ASSERT_EQ("Horizontal", keys.m_Name);
    ASSERT_EQ("Horizontal", joystick.m_Name);

    keys.value = 0.3f;
    joystick.value = -0.8f;
    EXPECT_EQ(-0.8f, m_Input->GetAxis("Horizontal"));
    keys.value = 0.5f;
    joystick.value = -0.5f;
    // Equal magnitudes go to the axis that comes first in the list, here the key axis at index 0.
    EXPECT_EQ(0.5f, m_Input->GetAxis("Horizontal"));

    keys.rawValue = -1.0f;
    // The key axis offers its raw -1 and the joystick axis its value -0.5, so the larger magnitude
    // -1 wins.
    EXPECT_EQ(-1.0f, m_Input->GetAxisRaw("Horizontal"));
    keys.rawValue = 0.0f;
    EXPECT_EQ(-0.5f, m_Input->GetAxisRaw("Horizontal")) << "a joystick axis answers its value as raw";

    // Names must match exactly, in case and in blanks, and an unknown name gives 0 and no failure.
    EXPECT_EQ(0.0f, m_Input->GetAxis("horizontal"));
    EXPECT_EQ(0.0f, m_Input->GetAxis("Horizontal "));
    EXPECT_EQ(0.0f, m_Input->GetAxisRaw("Nothing"));
}

TEST_F(InputManagerQueries, ButtonsAnswerForAnyOfTheirKeys)
{
    // The first two are the main and alternative key of one "Fire1" axis, the third belongs to a
    // second axis of that name, so an answer has to look through both keys and all axes of the
    // name.
    const char* fire1Keys[] = {"left ctrl", "mouse 0", "joystick button 0"};
    for (const char* key : fire1Keys)
    {
        SCOPED_TRACE(key);
        int code = KeyNameToKeyCode(key);
        m_Input->SetKeyState(code, true);
        EXPECT_TRUE(m_Input->GetButton("Fire1"));
        EXPECT_TRUE(m_Input->GetButtonDown("Fire1"));
        EXPECT_FALSE(m_Input->GetButtonDown("Fire2"));
        EXPECT_FALSE(m_Input->GetButton("fire1"));
        // Ends the frame of the press: the button stays held while its down edge goes away.
        m_Input->ResetInputAtEndOfFrame();
        EXPECT_TRUE(m_Input->GetButton("Fire1"));
        EXPECT_FALSE(m_Input->GetButtonDown("Fire1"));
        m_Input->SetKeyState(code, false);
        EXPECT_FALSE(m_Input->GetButton("Fire1"));
        EXPECT_TRUE(m_Input->GetButtonUp("Fire1"));
        // Clears the up edge, so the next key starts from a clean frame.
        m_Input->ResetInputAtEndOfFrame();
    }
    // The negative key of a key axis counts as its button too.
    m_Input->SetKeyState(kLeft, true);
    EXPECT_TRUE(m_Input->GetButton("Horizontal"));
    EXPECT_TRUE(m_Input->GetButtonDown("Horizontal"));
}

TEST_F(InputManagerQueries, ButtonDownAndUpConsiderOnlyKeyAxes)
{
    InputAxis stick("Stick");
    stick.MakeJoystickAxis(0, false);
    // Joystick axes have no key by default, so one is set by hand to tell the queries apart:
    // GetButton looks at the keys of this axis, while the down and up queries pass it over because
    // of its type.
    stick.positiveButton = kRight;
    UseSingleAxis(stick);
    m_Input->SetKeyState(kRight, true);
    EXPECT_TRUE(m_Input->GetButton("Stick"));
    EXPECT_FALSE(m_Input->GetButtonDown("Stick"));
    m_Input->SetKeyState(kRight, false);
    EXPECT_FALSE(m_Input->GetButtonUp("Stick"));
}

TEST_F(InputManagerQueries, EatKeyPressFallsBackToTheModalWindow)
{
    // Static, so the lambda below can read it without a capture.
    static bool s_Modal = false;
    EXPECT_TRUE(m_Input->GetEatKeyPressOnTextFieldFocus());
    // The manager's own flag answers first; only with it off does the modal window query decide.
    m_Input->SetEatKeyPressOnTextFieldFocus(false);
    EXPECT_FALSE(m_Input->GetEatKeyPressOnTextFieldFocus());
    InputManager::SetModalWindowQuery([] { return s_Modal; });
    // A query that is set but answers false leaves the result as it was.
    EXPECT_FALSE(m_Input->GetEatKeyPressOnTextFieldFocus());
    s_Modal = true;
    EXPECT_TRUE(m_Input->GetEatKeyPressOnTextFieldFocus());
    // The query is set on the class and not on m_Input, so it is left answering false.
    s_Modal = false;
}

class InputManagerDefaults : public InputManagerTest
{
};

TEST_F(InputManagerDefaults, EighteenDefaultAxesWithTheirPresets)
{
    // Keys are listed by name and turned into codes in the loop; an empty name stands for no key,
    // which is code 0.
    struct Expected
    {
        const char* name;
        int type;
        const char* positive;
        const char* negative;
        const char* altPositive;
        const char* altNegative;
        int axis;
        bool invert;
    };
    const Expected expected[] = {
        {"Horizontal", 0, "right", "left", "d", "a", 0, false},
        {"Vertical", 0, "up", "down", "w", "s", 0, false},
        {"Fire1", 0, "left ctrl", "", "mouse 0", "", 0, false},
        {"Fire2", 0, "left alt", "", "mouse 1", "", 0, false},
        {"Fire3", 0, "left cmd", "", "mouse 2", "", 0, false},
        {"Jump", 0, "space", "", "", "", 0, false},
        {"Mouse X", 1, "", "", "", "", 0, false},
        {"Mouse Y", 1, "", "", "", "", 1, false},
        {"Mouse ScrollWheel", 1, "", "", "", "", 2, false},
        {"Horizontal", 2, "", "", "", "", 0, false},
        {"Vertical", 2, "", "", "", "", 1, true},
        {"Fire1", 0, "joystick button 0", "", "", "", 0, false},
        {"Fire2", 0, "joystick button 1", "", "", "", 0, false},
        {"Fire3", 0, "joystick button 2", "", "", "", 0, false},
        {"Jump", 0, "joystick button 3", "", "", "", 0, false},
        {"Submit", 0, "return", "", "joystick button 0", "", 0, false},
        {"Submit", 0, "enter", "", "space", "", 0, false},
        {"Cancel", 0, "escape", "", "joystick button 1", "", 0, false},
    };
    // gravity, dead, sensitivity, snap by type; key axes are the two with a negative key.
    struct Preset
    {
        float gravity, dead, sensitivity;
        bool snap;
    };
    const Preset keyAxis{3.0f, 0.001f, 3.0f, true}, button{1000.0f, 0.001f, 1000.0f, false},
        mouse{0.0f, 0.0f, 0.1f, false}, joystick{0.0f, 0.19f, 1.0f, false};

    const std::vector<InputAxis>& axes = m_Input->GetAxes();
    // Has to stop the test on a mismatch, because the loop indexes the 18 expected rows by the
    // size of the axis list.
    ASSERT_EQ(18u, axes.size());
    for (size_t i = 0; i < axes.size(); ++i)
    {
        const InputAxis& axis = axes[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.name, axis.m_Name);
        EXPECT_EQ(e.type, axis.type);
        EXPECT_EQ(KeyNameToKeyCode(e.positive), axis.positiveButton);
        EXPECT_EQ(KeyNameToKeyCode(e.negative), axis.negativeButton);
        EXPECT_EQ(KeyNameToKeyCode(e.altPositive), axis.altPositiveButton);
        EXPECT_EQ(KeyNameToKeyCode(e.altNegative), axis.altNegativeButton);
        EXPECT_EQ(e.axis, axis.axis);
        EXPECT_EQ(e.invert, axis.invert);
        EXPECT_EQ(0, axis.joyNum);
        // For example "Horizontal" at index 0 has the negative key "left" and takes the key axis
        // numbers, while "Jump" has none and takes the button numbers.
        const Preset& p = axis.type == 1 ? mouse : axis.type == 2 ? joystick : axis.negativeButton ? keyAxis : button;
        EXPECT_EQ(p.gravity, axis.gravity);
        EXPECT_EQ(p.dead, axis.dead);
        EXPECT_EQ(p.sensitivity, axis.sensitivity);
        EXPECT_EQ(p.snap, axis.snap);
    }
    // The code comparisons in the loop would also hold if both sides came out as 0, so one code is
    // checked to be a real key.
    EXPECT_NE(0, axes[0].positiveButton) << "the key-name table was built before the defaults";
}

TEST_F(InputManagerDefaults, ResetToDefaultsReplacesTheAxesAndClearsComposition)
{
    // Three foreign axes tell replacing from adding: appended defaults would make 21 axes, not 18.
    m_Input->GetAxes().assign(3, InputAxis("Custom"));
    m_Input->SetCompositionString("composing");
    m_Input->SetInputString("typed");
    m_Input->ResetToDefaults();
    ASSERT_EQ(18u, m_Input->GetAxes().size());
    EXPECT_EQ("Horizontal", m_Input->GetAxes()[0].m_Name);
    EXPECT_EQ("", m_Input->GetCompositionString());
    // Only the composition text is cleared; text already typed stays until the frame ends.
    EXPECT_EQ("typed", m_Input->GetInputString());
}
} // namespace
