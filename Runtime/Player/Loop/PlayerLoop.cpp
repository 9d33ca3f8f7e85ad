/*
 * Runs one player frame in a fixed order: time and loading, input, fixed steps, script updates
 * interleaved with animation and particles, rendering, presenting, then end-of-frame clean-up.
 * Modules and services are reached through tables of optional hooks, and managers are looked up by
 * pointer, so a player without some of them still gets through the frame. The player state carries
 * a flag that marks a running frame and refuses nested calls. Device validity is asked again at
 * several points, because the device can be lost midway.
 */
#include "Runtime/Player/Loop/PlayerLoop.h"

#include <cmath>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Foundation/Utility/CallIfSet.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Services/AudioServices.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/LoadingServices.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
uint32_t s_FrameCounter = 0;

// A missing hook counts as a valid device, so a player without graphics services still runs its
// frames.
bool DeviceCanRender()
{
    return !GetGraphicsServices().isValidState || GetGraphicsServices().isValidState();
}

bool DeviceRecovers()
{
    return !GetGraphicsServices().handleInvalidState || GetGraphicsServices().handleInvalidState();
}

void DelayedCalls(int mask)
{
    if (DelayedCallManager* delayed = GetDelayedCallManagerPtr())
        delayed->Update(mask);
}

// The behaviour managers exist from Behaviour's class start-up to its clean-up.
bool HaveBehaviourManagers()
{
    return Object::GetClassInfo(Behaviour::kClassID) != nullptr;
}

void NetworkUpdate()
{
    const int slots[] = {ManagerContext::kNetworkManager, ManagerContext::kMasterServerInterface};
    for (int slot : slots)
        if (Object* manager = GetManagerPtrFromContext(slot))
            static_cast<GameManager*>(manager)->NetworkUpdate();
}

// Runs as many fixed steps as the time manager grants this frame, possibly none. Within a step
// scripts go before physics, so the forces or moves they apply are there when it simulates, and
// the two animator passes enclose the physics steps.
void FixedSteps(TimeManager* time, const PlayerLoopHooks& modules, bool behaviours)
{
    if (!time)
        return;
    bool first = true;
    while (time->StepFixedTime())
    {
        // Once per frame, and only when at least one step is due.
        if (first)
            CallIfSet(modules.physicsBeforeFixedSteps);
        first = false;
        CallIfSet(GetAudioServices().fixedUpdate);
        if (behaviours)
            GetFixedBehaviourManager().Update();
        CallIfSet(modules.animatorFixedFirstPass);
        CallIfSet(modules.legacyAnimationUpdate);
        CallIfSet(modules.physicsFixedStep);
        CallIfSet(modules.physics2DFixedStep);
        CallIfSet(modules.animatorFixedSecondPass);
        DelayedCalls(kRunFixedFrameRate);
    }
}
} // namespace

uint32_t GetFrameCounter()
{
    return s_FrameCounter;
}

// Both edges count as inside: at a width of 480, x = 480 is inside and 480.5 is not. A missing
// size hook gives 0, which leaves just the coordinate 0 inside on that axis.
void UpdateMouseInsideScreen()
{
    InputManager* input = GetInputManagerPtr();
    if (!GetScreenServices().setMouseInside || !input)
        return;
    const Vector2f& mouse = input->GetMousePosition();
    const float width = GetScreenServices().width ? static_cast<float>(GetScreenServices().width()) : 0.0f;
    const float height = GetScreenServices().height ? static_cast<float>(GetScreenServices().height()) : 0.0f;
    GetScreenServices().setMouseInside(mouse.x >= 0.0f && mouse.x <= width && mouse.y >= 0.0f && mouse.y <= height);
}

void RenderFrame()
{
    // Repeats after a recovery, so the graphics frame is opened again if recovering closed it and
    // the device is checked once more before anything is drawn.
    for (;;)
    {
        if (GetGraphicsServices().isInsideFrame && !GetGraphicsServices().isInsideFrame())
            CallIfSet(GetGraphicsServices().beginFrame);
        if (DeviceCanRender())
            break;
        if (!DeviceRecovers())
        {
            NORVO_ERROR("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
            return;
        }
    }
    CallIfSet(GetRenderingServices().renderCameras);
    CallIfSet(GetPlayerLoopHooks().canvasRenderOverlays);
    // Cleared before the repaint, so a flag found set after it comes from a text field that is
    // still active. PlayerLoop relies on this when it compares the flag at the end of the frame.
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(false);
    CallIfSet(GetGUIServices().repaint);
}

void PresentFrame()
{
    CallIfSet(GetGraphicsServices().present);
}

// Returns false only when the device is lost and does not recover; a refused nested call returns
// true and leaves the flag to the outer call.
bool PlayerLoop()
{
    PlayerState& state = GetPlayerState();
    if (state.inPlayerLoop)
    {
        NORVO_ERROR("PlayerLoop called recursively!");
        return true;
    }
    state.inPlayerLoop = true;

    const PlayerLoopHooks& modules = GetPlayerLoopHooks();

    if (!DeviceCanRender() && !DeviceRecovers())
    {
        NORVO_ERROR("Skipped frame because GfxDevice is in invalid state (device lost)");
        // Each way out after the flag is set must clear it, or every later frame would be refused
        // as recursive.
        state.inPlayerLoop = false;
        return false;
    }

    CallIfSet(GetRenderingServices().proceduralIntegrateMainThread);
    UpdateMouseInsideScreen();

    TimeManager* time = GetTimeManagerPtr();
    if (time)
        time->Update();
    CallIfSet(GetLoadingServices().webStreamsUpdate);
    CallIfSet(GetLoadingServices().preloadUpdateFrame);
    CallIfSet(GetRenderingServices().updateVisibility);
    if (GetRenderingServices().renderTexturePoolGarbageCollect)
        GetRenderingServices().renderTexturePoolGarbageCollect(15);
    CallIfSet(GetRenderingServices().advanceFontFrame);
    CallIfSet(GetRenderingServices().textMeshGarbageCollect);
    CallIfSet(modules.canvasFrameStart);

    InputManager* input = GetInputManagerPtr();
    if (input)
        input->Update(time ? time->GetDeltaTime() : 0.0f);
    DelayedCalls(kRunStartupFrame);
    // Time scale 0 means paused; the tolerance also catches values that are almost zero.
    if (time && std::fabs(time->GetTimeScale()) < 0.000001f)
        CallIfSet(modules.physicsIdleUpdate);
    CallIfSet(GetShellServices().deliverPlatformEvents);

    // Asked once, so the fixed, regular, late and last script updates agree for the whole frame.
    const bool behaviours = HaveBehaviourManagers();
    FixedSteps(time, modules, behaviours);
    CallIfSet(modules.physicsAfterFixedSteps);
    CallIfSet(modules.physics2DAfterFixedSteps);

    // Taken before GUI events are processed, since those may already move the focus to a text
    // field.
    const bool textFieldInputBefore = input && input->GetTextFieldInput();
    CallIfSet(GetGUIServices().processInputEvents);
    BuildSettings* build = GetBuildSettingsPtr();
    if (build && build->usesOnMouseEvents && GetScriptingServices().sendMouseEvents)
        GetScriptingServices().sendMouseEvents(
            GetGUIServices().usedMouseThisFrame && GetGUIServices().usedMouseThisFrame() ? 1 : 0, 1);
    CallIfSet(modules.navigationUpdate);

    if (behaviours)
        GetBehaviourManager().Update();
    DelayedCalls(kRunDynamicFrameRate);
    CallIfSet(modules.animatorFirstPass);
    CallIfSet(modules.legacyAnimationUpdate);
    CallIfSet(modules.animatorSecondPass);
    NetworkUpdate();
    CallIfSet(GetRenderingServices().particlesBeginUpdateAll);
    if (behaviours)
        GetLateBehaviourManager().Update();
    // Second pass of the same mask this frame, after the late updates and still ahead of
    // rendering.
    DelayedCalls(kRunDynamicFrameRate);
    CallIfSet(GetAudioServices().update);
    CallIfSet(GetRenderingServices().particleEmittersUpdate);
    // No recovery is tried here: with a lost device just this step is left out and the frame goes
    // on.
    if (DeviceCanRender())
        CallIfSet(modules.physicsClothUpdate);
    CallIfSet(GetRenderingServices().particlesEndUpdateAll);
    CallIfSet(GetRenderingServices().particlesSyncJobs);
    CallIfSet(GetRenderingServices().renderersUpdateQueue);
    if (DeviceCanRender())
        CallIfSet(GetRenderingServices().skinnedMeshesUpdate);
    CallIfSet(GetShellServices().deliverPluginMessages);
    if (behaviours)
        GetUpdateManager().Update();
    if (DeviceCanRender())
        CallIfSet(GetAudioServices().updateVideoTextures);
    // Canvases are prepared after the last script update, so they are drawn with this frame's
    // final state.
    CallIfSet(modules.canvasPrepareCameraSpace);
    CallIfSet(modules.canvasSendWillRender);
    CallIfSet(modules.canvasUpdateWorldSpace);
    CallIfSet(modules.canvasUpdateCameraSpace);

    RenderFrame();
    // Runs after drawing but before the graphics frame is closed and presented, so these calls
    // still find the finished picture.
    DelayedCalls(kEndOfFrame);
    CallIfSet(GetGraphicsServices().endFrame);
    PresentFrame();

    CallIfSet(GetRenderingServices().releaseIntermediate);
    // Screen changes wait until the frame is presented, so its size does not change while it is
    // being drawn.
    CallIfSet(GetScreenServices().applyPendingRequests);
    if (input)
        input->ResetInputAtEndOfFrame();
    CallIfSet(GetGUIServices().clearEventQueue);
    // Counts frames that got this far, including one whose drawing RenderFrame skipped; a frame
    // dropped at the top is not counted. During the first frame the counter reads 0.
    ++s_FrameCounter;
    CallIfSet(GetGraphicsServices().shadersReleaseQueued);
    // Keystrokes meant for a text field that took focus this frame must not count as game input.
    if (input && !textFieldInputBefore && input->GetTextFieldInput())
        input->ResetInput();
    GetMemoryManager().FrameMaintenance(false);
    CallIfSet(GetShellServices().deliverGameCenterCallback);
    CallIfSet(GetGraphicsServices().beginFrameStats);

    state.inPlayerLoop = false;
    return true;
}
