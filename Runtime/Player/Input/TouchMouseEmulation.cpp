/*
 * Turns the touch snapshot into one mouse: key states and pointer on the input manager, and move,
 * drag, press and release events for the GUI queue. Each call compares the finger count and centre
 * with those kept from the call before, so it must run once per frame, after the snapshot is
 * taken. The pointer is written before the events are built, because they read it back from the
 * input manager.
 */
#include "Runtime/Player/Input/TouchMouseEmulation.h"

#include <cfloat>

#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Utility/InputEvent.h"

namespace
{
enum
{
    kMouseMove = 2,
    kMouseDrag = 3,
    kMouseDown = 0,
    kMouseUp = 1,
    kMouse0KeyCode = 323,
};

Vector2f s_LastTouchCentroid;
unsigned s_PreviousActiveTouchCount = 0;
bool s_PreviousButtonDown[2] = {false, false};

void QueueEvent(const InputEvent& event)
{
    if (GetGUIServices().queueEvent)
        GetGUIServices().queueEvent(event);
}

float ScreenHeight()
{
    return GetScreenServices().height ? static_cast<float>(GetScreenServices().height()) : 0.0f;
}

void InitTouchMouseEvent(InputEvent& event, const InputManager& input)
{
    event = InputEvent();
    // The GUI counts y from the top.
    event.mousePosition = Vector2f(input.GetMousePosition().x, ScreenHeight() - input.GetMousePosition().y);
    event.delta = input.GetMouseDelta();
    event.pressure = 1.0f;
    event.clickCount = 1;
    // The highest tap count wins, with 1 as the floor: tap counts 1 and 2 send clickCount 2.
    const unsigned active = GetActiveTouchCount();
    for (unsigned i = 0; i < active; ++i)
    {
        Touch touch;
        if (GetTouch(i, touch) && touch.tapCount > event.clickCount)
            event.clickCount = touch.tapCount;
    }
}

void SendTouchMouseButtonEvent(int button, bool isDown, const InputManager& input)
{
    InputEvent event;
    InitTouchMouseEvent(event, input);
    event.button = button;
    event.type = isDown ? kMouseDown : kMouseUp;
    QueueEvent(event);
    if (!isDown)
    {
        // A second release far off the screen, so no control stays under the lifted finger.
        event = InputEvent();
        event.type = kMouseUp;
        event.mousePosition = Vector2f(FLT_MAX, FLT_MAX);
        QueueEvent(event);
    }
}
} // namespace

void ResetTouchMouseEmulation()
{
    s_LastTouchCentroid = Vector2f();
    s_PreviousActiveTouchCount = 0;
    s_PreviousButtonDown[0] = s_PreviousButtonDown[1] = false;
}

void EmulateMouseFromTouches()
{
    if (InputManager* input = GetInputManagerPtr())
        EmulateMouseFromTouches(*input);
}

void EmulateMouseFromTouches(InputManager& inputManager)
{
    InputManager* input = &inputManager;

    const unsigned active = GetActiveTouchCount();
    bool down[3];
    for (unsigned i = 0; i < 3; ++i)
    {
        down[i] = i < active;
        // The setting gates the key states alone: position, delta and GUI events follow the
        // touches either way, which is why down[] is filled first.
        if (!input->GetSimulateMouseWithTouches())
            continue;
        // Buttons follow the number of fingers, not their identity: going from two active touches
        // to one keeps button 0 held and releases button 1, whichever finger was lifted.
        if (down[i])
            input->SetKeyState(kMouse0KeyCode + i, true);
        else if (i < s_PreviousActiveTouchCount)
            input->SetKeyState(kMouse0KeyCode + i, false);
    }
    s_PreviousActiveTouchCount = active;

    const unsigned count = GetTouchCount();
    Vector2f sum;
    for (unsigned i = 0; i < count; ++i)
    {
        Touch touch;
        if (GetTouch(i, touch))
            sum += touch.position;
    }
    // Touches at (100, 200) and (300, 400) put the mouse at (200, 300). With no touches the block
    // is skipped and the last centre is kept.
    if (count > 0)
    {
        const float k = 1.0f / static_cast<float>(count);
        const Vector2f centroid(sum.x * k, sum.y * k);
        input->SetMousePosition(centroid);
        input->SetMouseDelta(Vector2f(centroid.x - s_LastTouchCentroid.x, centroid.y - s_LastTouchCentroid.y));
        input->SetMouseScrollDelta(Vector2f());
        s_LastTouchCentroid = centroid;
    }

    const Vector2f d = input->GetMouseDelta(), s = input->GetMouseScrollDelta();
    if (d.x * d.x + d.y * d.y + s.x * s.x + s.y * s.y > 0.000001f)
    {
        InputEvent event;
        InitTouchMouseEvent(event, *input);
        // s_PreviousButtonDown still describes the last frame here, so the frame in which a finger
        // lands sends a move and then the press; drags can start one frame later.
        event.type = kMouseMove;
        if (down[0] && s_PreviousButtonDown[0])
            event.type = kMouseDrag;
        if (down[1] && s_PreviousButtonDown[1])
        {
            event.type = kMouseDrag;
            event.button = 1;
        }
        QueueEvent(event);
    }
    // Events go out on a change of state, and for two buttons: a third finger has a key state
    // alone.
    for (int button = 0; button < 2; ++button)
    {
        if (down[button] == s_PreviousButtonDown[button])
            continue;
        SendTouchMouseButtonEvent(button, down[button], *input);
        s_PreviousButtonDown[button] = down[button];
    }
}
