/*
 * Polls the window's pointer, scroll and key input once and hands it to the input manager, with
 * key presses also queued as GUI events. DeliverPointerKeys converts the pointer from window to
 * view coordinates; DeliverPointerKeyInput expects them already converted. Without an input
 * manager the input is dropped.
 */
#include "Classes/UI/ShellPointerKeys.h"

#include "Classes/Norvo/EntryPoints/PlayerServiceEntryPoints.h"
#include "Classes/UI/ShellView.h"
#include "Classes/UI/WindowPoints.h"
#include "Platform/UIKit/WindowBackend.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Utility/InputEvent.h"

namespace
{
enum
{
    kKeyDownEventType = 4,
};

int ScreenSide(int (*side)())
{
    // A screen service that is not set counts as a side of 0.
    return side ? side() : 0;
}
} // namespace

void DeliverPointerKeys(WindowBackend& window, const ShellView& view)
{
    PointerKeyInput input;
    window.PollPointerKeys(input);
    if (input.pointerMoved)
        WindowPointToView(input.pointerX, input.pointerY, window.Width(), window.Height(), view);
    DeliverPointerKeyInput(input, view);
}

void DeliverPointerKeyInput(const PointerKeyInput& input, const ShellView& view)
{
    InputManager* manager = GetInputManagerPtr();
    if (!manager)
        return;
    // The position is updated before the keys are handled, so key events below carry this pass's
    // pointer position.
    if (input.pointerMoved)
    {
        const Vector2f bounds(static_cast<float>(view.BoundsWidth()), static_cast<float>(view.BoundsHeight()));
        const ScreenServices& screen = GetScreenServices();
        manager->SetMousePosition(TouchPointToScreen(Vector2f(input.pointerX, input.pointerY), bounds,
                                                     ScreenSide(screen.width), ScreenSide(screen.height)));
    }
    // The engine clears the delta at the end of each frame, so a quiet pass leaves it at zero.
    if (input.scrollX != 0.0f || input.scrollY != 0.0f)
        manager->SetMouseScrollDelta(Vector2f(input.scrollX, input.scrollY));
    for (const PointerKeyTransition& key : input.keys)
    {
        // Repeats of a held key leave its state alone but still queue an event below. Releases
        // change the state and queue nothing.
        if (!key.repeat)
            NorvoSetKeyState(key.keyCode, key.down);
        if (key.down && GetGUIServices().queueEvent)
        {
            InputEvent event;
            event.type = kKeyDownEventType;
            event.keyCode = static_cast<uint16_t>(key.keyCode);
            event.modifiers = key.modifiers;
            // The event counts y from the opposite edge: with a screen height of 600, a mouse y of
            // 450 becomes 150.
            event.mousePosition =
                Vector2f(manager->GetMousePosition().x,
                         static_cast<float>(ScreenSide(GetScreenServices().height)) - manager->GetMousePosition().y);
            GetGUIServices().queueEvent(event);
        }
    }
}
