/*
 * Feeds a fake controller kit through polling into an InputManager and checks the joystick
 * positions, key states and names that come out. Controller index n appears as joystick n + 1. A
 * poll only writes the current readings, so tests that expect a release also need the end-of-frame
 * reset between two polls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/GameController/FakeGameControllerKit.h"
#include "Runtime/Player/Input/GameControllerInput.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/KeyNames.h"

namespace
{
class GameControllers : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Key() finds its codes by name, so the name table has to exist before a test asks for a
        // key.
        InitializeKeyNames();
        m_Input.reset(new InputManager(kMemManager));
        SetGameControllerKit(&m_Kit);
        LoadGameControllerFramework();
    }
    void TearDown() override
    {
        // The kit is a fixture member, so the controller code is reset and detached from it before
        // the fixture is destroyed.
        ResetGameControllerInput();
        SetGameControllerKit(nullptr);
        m_Input.reset();
    }
    bool Key(const char* name) const { return m_Input->GetKey(KeyNameToKeyCode(name)); }

    FakeGameControllerKit m_Kit;
    std::unique_ptr<InputManager> m_Input;
};

TEST_F(GameControllers, ExtendedGamepadSticksAndButtonsReachJoystickOne)
{
    GCController& pad = m_Kit.Add();
    pad.extendedGamepad = true;
    pad.gamepad.leftStickY = 1.0f;
    pad.gamepad.rightStickX = 0.5f;
    pad.gamepad.buttonA = true;
    pad.gamepad.rightTrigger = true;
    PollGameControllers(*m_Input);
    EXPECT_EQ(m_Input->GetJoystickPosition(1, 1), -1.0f); // up reads negative
    EXPECT_EQ(m_Input->GetJoystickPosition(1, 2), 0.5f);
    // Button A arrives as button 14 and the right trigger as button 11; the name without a
    // joystick number answers for joystick 1 as well.
    EXPECT_TRUE(Key("joystick 1 button 14"));
    EXPECT_TRUE(Key("joystick button 14"));
    EXPECT_TRUE(Key("joystick 1 button 11"));
    EXPECT_FALSE(Key("joystick 1 button 13"));

    pad.gamepad.buttonA = false;
    // A key pressed during a frame still reads as held after its release, so the frame has to end
    // before the release can show.
    m_Input->ResetInputAtEndOfFrame();
    PollGameControllers(*m_Input);
    EXPECT_FALSE(Key("joystick 1 button 14"));
}

TEST_F(GameControllers, StandardProfileMapsTheDpadToTheFirstAxes)
{
    // This pad only takes the first slot, so that the readings of the second must land on joystick
    // 2.
    m_Kit.Add();
    GCController& second = m_Kit.Add();
    second.gamepad.dpadX = 1.0f;
    second.gamepad.dpadY = 1.0f;
    second.gamepad.leftTrigger = true; // not part of the standard profile
    PollGameControllers(*m_Input);
    EXPECT_EQ(m_Input->GetJoystickPosition(2, 0), 1.0f);
    EXPECT_EQ(m_Input->GetJoystickPosition(2, 1), -1.0f);
    EXPECT_FALSE(Key("joystick 2 button 10"));
}

TEST_F(GameControllers, PauseShowsAsButtonZeroForOnePollOnTheFirstFourOnly)
{
    // Five pads put index 4 just past the four whose pause button is reported.
    for (int i = 0; i < 5; ++i)
        m_Kit.Add();
    PollGameControllers(*m_Input); // handlers are given at the first poll
    m_Kit.PressPause(0);
    m_Kit.PressPause(4);
    PollGameControllers(*m_Input);
    EXPECT_TRUE(Key("joystick 1 button 0"));
    EXPECT_FALSE(Key("joystick 5 button 0"));
    m_Input->ResetInputAtEndOfFrame();
    // Nothing released the button in the kit; this poll itself lifts it.
    PollGameControllers(*m_Input);
    EXPECT_FALSE(Key("joystick 1 button 0"));
}

TEST_F(GameControllers, NamesTellProfileConnectionNumberAndVendor)
{
    // The three pads cover the three connection words: attachedToDevice gives "wired", the pad
    // with a "Forwarded" vendor name gives "unknown", and the plain one gives "wireless".
    GCController& basic = m_Kit.Add();
    basic.hasVendorName = true;
    basic.vendorName = "Acme Pad";
    GCController& forwarded = m_Kit.Add();
    forwarded.hasVendorName = true;
    forwarded.vendorName = "Forwarded Remote";
    forwarded.extendedGamepad = true;
    GCController& wired = m_Kit.Add();
    wired.hasVendorName = true;
    wired.vendorName = "Stick";
    wired.attachedToDevice = true;
    std::vector<std::string> names;
    GetJoystickNames(names);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "[basic,wireless] joystick 1 by Acme Pad");
    EXPECT_EQ(names[1], "[extended,unknown] joystick 2 by Forwarded Remote");
    EXPECT_EQ(names[2], "[basic,wired] joystick 3 by Stick");

    // Twelve bytes hold 11 characters and the terminator, so the name is cut after "[basic,wire"
    // and still ends properly.
    char small[12];
    GetGameControllerName(0, small, sizeof(small));
    EXPECT_STREQ(small, "[basic,wire");
    char none[32];
    GetGameControllerName(7, none, sizeof(none));
    EXPECT_STREQ(none, "unknown");
}

TEST(GameControllersMissing, NoFrameworkMeansNoControllers)
{
    ResetGameControllerInput();
    SetGameControllerKit(nullptr);
    LoadGameControllerFramework();
    EXPECT_EQ(GetGameControllerCount(), 0u);
    // The old entry shows that the list is emptied and not merely appended to.
    std::vector<std::string> names{"stale"};
    GetJoystickNames(names);
    EXPECT_TRUE(names.empty());
    ResetGameControllerInput();
}
} // namespace
