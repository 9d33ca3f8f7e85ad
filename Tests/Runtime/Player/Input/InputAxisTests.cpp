/*
 * Steps an InputManager through frames and checks how key, joystick and mouse axes turn their
 * sources into a smoothed value and a raw value. A test installs a single axis, feeds keys or
 * readings, calls Update with a fixed time step, and compares the axis fields with the queries by
 * name. The key sequences are tables in which each frame builds on the value the previous one
 * left, so setting keys, updating, checking and ending the frame must stay in that order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Tests/Runtime/Player/Input/InputTestFixture.h"

namespace
{
// Axis values are sums of frame steps; the tolerance covers float rounding over ~20 frames.
const float kTolerance = 1e-5f;

// Presses are applied before releases, and a key stays held until a later frame releases it, so
// two empty lists mean that the keys stay as they were.
struct Frame
{
    std::vector<int> press;
    std::vector<int> release;
    float value;
    float rawValue;
};

// The table below fills these members by position. Swapping gravity and sensitivity, or snap and
// invert, would still compile but change what the rows mean.
struct AxisSequence
{
    const char* label;
    float gravity;
    float sensitivity;
    bool snap;
    bool invert;
    std::vector<Frame> frames;
};

// An unscoped enum lets the codes convert to int inside the press and release lists.
enum
{
    R = 275, // right: positive
    L = 276, // left: negative
};

InputAxis MakeKeyAxis(const AxisSequence& sequence)
{
    InputAxis axis("Test");
    axis.MakeKeyAxis(R, L, 0, 0);
    // Set after the axis's own MakeKeyAxis, so that the numbers of the sequence are the ones that
    // hold.
    axis.gravity = sequence.gravity;
    axis.sensitivity = sequence.sensitivity;
    axis.snap = sequence.snap;
    axis.invert = sequence.invert;
    return axis;
}

// Hand-computed at 60 frames per second (dt = 1/60).
const AxisSequence kSequences[] = {
    {"climb by sensitivity, fall by gravity to exactly 0",
     3.0f,
     3.0f,
     true,
     false,
     {{{R}, {}, 0.05f, 1}, {{}, {}, 0.10f, 1}, {{}, {}, 0.15f, 1}, {{}, {}, 0.20f, 1}, {{}, {}, 0.25f, 1},
      {{}, {}, 0.30f, 1},  {{}, {}, 0.35f, 1}, {{}, {}, 0.40f, 1}, {{}, {}, 0.45f, 1}, {{}, {}, 0.50f, 1},
      {{}, {R}, 0.45f, 0}, {{}, {}, 0.40f, 0}, {{}, {}, 0.35f, 0}, {{}, {}, 0.30f, 0}, {{}, {}, 0.25f, 0},
      {{}, {}, 0.20f, 0},  {{}, {}, 0.15f, 0}, {{}, {}, 0.10f, 0}, {{}, {}, 0.05f, 0}, {{}, {}, 0.0f, 0},
      {{}, {}, 0.0f, 0},   {{}, {}, 0.0f, 0}}},
    {"gravity joins only while the value is still on the far side of 0",
     1.0f,
     6.0f,
     false,
     false,
     {{{L}, {}, -0.1f, -1},
      {{}, {L}, -0.1f + 1.0f / 60.0f, 0},
      {{R}, {}, 1.0f / 60.0f, 1},
      {{}, {}, 0.1f + 1.0f / 60.0f, 1}}},
    {"snap: the opposite key jumps to 0 first, the climb starts next frame",
     3.0f,
     3.0f,
     true,
     false,
     {{{L}, {}, -0.05f, -1},
      {{}, {}, -0.10f, -1},
      {{}, {}, -0.15f, -1},
      {{}, {}, -0.20f, -1},
      {{}, {}, -0.25f, -1},
      {{}, {}, -0.30f, -1},
      {{}, {}, -0.35f, -1},
      {{}, {}, -0.40f, -1},
      {{R}, {L}, 0.0f, 1},
      {{}, {}, 0.05f, 1},
      {{L}, {R}, 0.0f, -1},
      {{}, {}, -0.05f, -1}}},
    {"no snap: against the value both sensitivity and gravity apply",
     3.0f,
     3.0f,
     false,
     false,
     {{{L}, {}, -0.05f, -1},
      {{}, {}, -0.10f, -1},
      {{}, {}, -0.15f, -1},
      {{}, {}, -0.20f, -1},
      {{}, {}, -0.25f, -1},
      {{}, {}, -0.30f, -1},
      {{}, {}, -0.35f, -1},
      {{}, {}, -0.40f, -1},
      {{R}, {L}, -0.30f, 1},
      {{}, {}, -0.20f, 1},
      {{}, {}, -0.10f, 1},
      {{}, {}, 0.0f, 1},
      {{}, {}, 0.05f, 1}}},
    {"both keys held keep the value and give raw 0",
     3.0f,
     3.0f,
     true,
     false,
     {{{R}, {}, 0.05f, 1},
      {{}, {}, 0.10f, 1},
      {{L}, {}, 0.10f, 0},
      {{}, {}, 0.10f, 0},
      {{}, {R}, 0.0f, -1},
      {{}, {}, -0.05f, -1}}},
    {"invert reports negated values and smooths the uninverted one",
     3.0f,
     3.0f,
     true,
     true,
     {{{R}, {}, -0.05f, -1}, {{}, {}, -0.10f, -1}, {{}, {R}, -0.05f, 0}, {{}, {}, 0.0f, 0}, {{L}, {}, 0.05f, 1}}},
    {"button preset jumps to 1 and back to 0 in one frame",
     1000.0f,
     1000.0f,
     false,
     false,
     {{{R}, {}, 1.0f, 1}, {{}, {}, 1.0f, 1}, {{}, {R}, 0.0f, 0}, {{L}, {}, -1.0f, -1}, {{}, {L}, 0.0f, 0}}},
};

class InputAxisSequences : public InputManagerTest
{
};

TEST_F(InputAxisSequences, KeyAxesFollowHandComputedValues)
{
    for (const AxisSequence& sequence : kSequences)
    {
        SCOPED_TRACE(sequence.label);
        // The reference is to the axis inside the manager, so the fields read below are the ones
        // Update writes. It is fetched anew for each sequence because the axis list is replaced.
        InputAxis& axis = UseSingleAxis(MakeKeyAxis(sequence));
        // Some sequences end with a key still held, such as the second with R, and it would leak
        // into the next one.
        m_Input->ResetInput();
        int frameNumber = 0;
        for (const Frame& frame : sequence.frames)
        {
            for (int code : frame.press)
                m_Input->SetKeyState(code, true);
            for (int code : frame.release)
                m_Input->SetKeyState(code, false);
            // A held key moves the value by sensitivity * dt, here 3 / 60 = 0.05, and gravity * dt
            // is added if the value is then still on the other side of 0. Without snap, -0.40 goes
            // to -0.35, still negative, and on to -0.30. In the second sequence -0.1 + 1/60 plus
            // 6/60 is already 1/60, so gravity stays out. Results are clamped: 1000 / 60 would be
            // about 16.7 but gives 1.
            m_Input->Update(kFrame);
            EXPECT_NEAR(frame.value, axis.value, kTolerance) << "frame " << frameNumber;
            EXPECT_EQ(frame.rawValue, axis.rawValue) << "frame " << frameNumber;
            EXPECT_NEAR(frame.value, m_Input->GetAxis("Test"), kTolerance) << "frame " << frameNumber;
            EXPECT_EQ(frame.rawValue, m_Input->GetAxisRaw("Test")) << "frame " << frameNumber;
            // Without this a released key would still count as held in the next frame, and the
            // value would not start to fall when the table says.
            m_Input->ResetInputAtEndOfFrame();
            ++frameNumber;
        }
    }
}

TEST_F(InputAxisSequences, KeyTappedBetweenFramesStillMovesTheAxis)
{
    InputAxis axis("Tap");
    axis.MakeKeyAxis(R, L, 0, 0);
    UseSingleAxis(axis);
    m_Input->SetKeyState(R, true);
    m_Input->SetKeyState(R, false);
    // The press still counts in this update, so the default sensitivity of 3 yields one full step
    // of 3 / 60 = 0.05.
    m_Input->Update(kFrame);
    EXPECT_NEAR(0.05f, m_Input->GetAxis("Tap"), kTolerance);
    EXPECT_EQ(1.0f, m_Input->GetAxisRaw("Tap"));
}

TEST_F(InputAxisSequences, JoystickDeadZoneScalesAndClamps)
{
    struct Case
    {
        float reading;
        float sensitivity;
        float value;
    };
    // Sensitivity is applied before the dead zone: 0.2975 * 2 = 0.595, and (0.595 - 0.19) / 0.81 =
    // 0.5. Scaling afterwards would give about 0.27. Readings within 0.19 of the centre give 0,
    // and 1.5 is clamped to 1.
    const Case cases[] = {
        {0.1f, 1.0f, 0.0f},   {-0.18f, 1.0f, 0.0f},   {0.19f, 1.0f, 0.0f}, {-0.19f, 1.0f, 0.0f},
        {0.595f, 1.0f, 0.5f}, {-0.595f, 1.0f, -0.5f}, {1.0f, 1.0f, 1.0f},  {1.5f, 1.0f, 1.0f},
        {-1.2f, 1.0f, -1.0f}, {0.2975f, 2.0f, 0.5f},  {0.6f, 2.0f, 1.0f},
    };
    InputAxis joystick("Stick");
    joystick.MakeJoystickAxis(3, false);
    // A joyNum of 2 reads that joystick's own row, so the reading is set at (2, 3) and not in the
    // combined row 0.
    joystick.joyNum = 2;
    InputAxis& axis = UseSingleAxis(joystick);
    for (const Case& c : cases)
    {
        axis.sensitivity = c.sensitivity;
        m_Input->SetJoystickPosition(2, 3, c.reading);
        m_Input->Update(kFrame);
        // (v - 0.19) / 0.81 in float: a few ulps around the exact quotient.
        EXPECT_NEAR(c.value, axis.value, 1e-6f) << "reading " << c.reading << " x " << c.sensitivity;
        // The raw field keeps the reading as it came, neither scaled nor clamped, so 1.5 stays
        // 1.5.
        EXPECT_EQ(c.reading, axis.rawValue);
        EXPECT_EQ(axis.value, m_Input->GetAxisRaw("Stick")) << "raw query of a joystick axis is its value";
    }
}

TEST_F(InputAxisSequences, InvertedJoystickReportsNegatedValue)
{
    // The default joystick "Vertical" (index 10) is inverted and reads axis 1 of all joysticks.
    InputAxis& vertical = m_Input->GetAxes()[10];
    ASSERT_TRUE(vertical.invert);
    // The axis has joyNum 0 and so reads the combined row. One Update is enough because it
    // combines the joysticks before it evaluates the axes.
    m_Input->SetJoystickPosition(1, 1, 0.595f);
    m_Input->Update(kFrame);
    EXPECT_NEAR(-0.5f, vertical.value, 1e-6f);
    EXPECT_NEAR(-0.595f, vertical.rawValue, 1e-6f);
    m_Input->Update(kFrame);
    EXPECT_NEAR(-0.5f, vertical.value, 1e-6f) << "the next update starts from the uninverted value";
}

TEST_F(InputAxisSequences, MouseAxesReadTheirSourceScaledBySensitivity)
{
    struct Case
    {
        int axis;
        float raw;
    };
    // Movement (2, 4), scroll (6, 8): 0 x, 1 y, 3 scroll x, any other scroll y.
    const Case cases[] = {{0, 2.0f}, {1, 4.0f}, {2, 8.0f}, {3, 6.0f}, {7, 8.0f}, {-1, 8.0f}};
    for (const Case& c : cases)
    {
        InputAxis mouse("Mouse");
        mouse.MakeMouseAxis(c.axis);
        InputAxis& axis = UseSingleAxis(mouse);
        m_Input->SetMouseDelta(Vector2f(2.0f, 4.0f));
        m_Input->SetMouseScrollDelta(Vector2f(6.0f, 8.0f));
        m_Input->Update(kFrame);
        EXPECT_EQ(c.raw, axis.rawValue) << "axis " << c.axis;
        // The preset sensitivity of 0.1 is the only factor, so scroll 8 gives 0.8. Mouse movement
        // is already an amount per frame and is not multiplied by the time step.
        EXPECT_FLOAT_EQ(c.raw * 0.1f, axis.value) << "axis " << c.axis;
        EXPECT_EQ(m_Input->GetAxis("Mouse"), m_Input->GetAxisRaw("Mouse")) << "raw query of a mouse axis is its value";
    }
}

TEST_F(InputAxisSequences, UnknownAxisTypeIsLeftAlone)
{
    InputAxis odd("Odd");
    odd.type = 7;
    odd.value = 0.25f;
    odd.positiveButton = R;
    InputAxis& axis = UseSingleAxis(odd);
    // The positive key is held, yet the value stays at 0.25, so an unknown type is not treated as
    // a key axis.
    m_Input->SetKeyState(R, true);
    m_Input->Update(kFrame);
    EXPECT_EQ(0.25f, axis.value);
}
} // namespace
