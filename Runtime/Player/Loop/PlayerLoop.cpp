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
#include "Runtime/Player/Loop/PlayerSubsystemHooks.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
uint32_t s_FrameCounter = 0;

bool DeviceCanRender(const PlayerSubsystemHooks& hooks)
{
    return !hooks.gfxIsValidState || hooks.gfxIsValidState();
}

bool DeviceRecovers(const PlayerSubsystemHooks& hooks)
{
    return !hooks.gfxHandleInvalidState || hooks.gfxHandleInvalidState();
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

void FixedSteps(TimeManager* time, const PlayerLoopHooks& modules, const PlayerSubsystemHooks& hooks, bool behaviours)
{
    if (!time)
        return;
    bool first = true;
    while (time->StepFixedTime())
    {
        if (first)
            CallIfSet(modules.physicsBeforeFixedSteps);
        first = false;
        CallIfSet(hooks.audioFixedUpdate);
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

void UpdateMouseInsideScreen()
{
    const PlayerSubsystemHooks& hooks = GetPlayerSubsystemHooks();
    InputManager* input = GetInputManagerPtr();
    if (!hooks.screenSetMouseInside || !input)
        return;
    const Vector2f& mouse = input->GetMousePosition();
    const float width = hooks.screenWidth ? static_cast<float>(hooks.screenWidth()) : 0.0f;
    const float height = hooks.screenHeight ? static_cast<float>(hooks.screenHeight()) : 0.0f;
    hooks.screenSetMouseInside(mouse.x >= 0.0f && mouse.x <= width && mouse.y >= 0.0f && mouse.y <= height);
}

void RenderFrame()
{
    const PlayerSubsystemHooks& hooks = GetPlayerSubsystemHooks();
    for (;;)
    {
        if (hooks.gfxIsInsideFrame && !hooks.gfxIsInsideFrame())
            CallIfSet(hooks.gfxBeginFrame);
        if (DeviceCanRender(hooks))
            break;
        if (!DeviceRecovers(hooks))
        {
            NORVO_ERROR("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
            return;
        }
    }
    CallIfSet(hooks.renderCameras);
    CallIfSet(GetPlayerLoopHooks().canvasRenderOverlays);
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(false);
    CallIfSet(hooks.guiRepaint);
}

void PresentFrame()
{
    CallIfSet(GetPlayerSubsystemHooks().gfxPresent);
}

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
    const PlayerSubsystemHooks& hooks = GetPlayerSubsystemHooks();

    if (!DeviceCanRender(hooks) && !DeviceRecovers(hooks))
    {
        NORVO_ERROR("Skipped frame because GfxDevice is in invalid state (device lost)");
        state.inPlayerLoop = false;
        return false;
    }

    CallIfSet(hooks.proceduralIntegrateMainThread);
    UpdateMouseInsideScreen();

    TimeManager* time = GetTimeManagerPtr();
    if (time)
        time->Update();
    CallIfSet(hooks.webStreamsUpdate);
    CallIfSet(hooks.preloadUpdateFrame);
    CallIfSet(hooks.rendererUpdateVisibility);
    if (hooks.renderTexturePoolGarbageCollect)
        hooks.renderTexturePoolGarbageCollect(15);
    CallIfSet(hooks.textMeshGarbageCollect);
    CallIfSet(modules.canvasFrameStart);

    InputManager* input = GetInputManagerPtr();
    if (input)
        input->Update(time ? time->GetDeltaTime() : 0.0f);
    DelayedCalls(kRunStartupFrame);
    if (time && std::fabs(time->GetTimeScale()) < 0.000001f)
        CallIfSet(modules.physicsIdleUpdate);
    CallIfSet(hooks.deliverPlatformEvents);

    const bool behaviours = HaveBehaviourManagers();
    FixedSteps(time, modules, hooks, behaviours);
    CallIfSet(modules.physicsAfterFixedSteps);
    CallIfSet(modules.physics2DAfterFixedSteps);

    const bool textFieldInputBefore = input && input->GetTextFieldInput();
    CallIfSet(hooks.guiProcessInputEvents);
    BuildSettings* build = GetBuildSettingsPtr();
    if (build && build->usesOnMouseEvents && hooks.sendMouseEvents)
        hooks.sendMouseEvents(hooks.guiUsedMouseThisFrame && hooks.guiUsedMouseThisFrame() ? 1 : 0, 1);
    CallIfSet(modules.navigationUpdate);

    if (behaviours)
        GetBehaviourManager().Update();
    DelayedCalls(kRunDynamicFrameRate);
    CallIfSet(modules.animatorFirstPass);
    CallIfSet(modules.legacyAnimationUpdate);
    CallIfSet(modules.animatorSecondPass);
    NetworkUpdate();
    CallIfSet(hooks.particlesBeginUpdateAll);
    if (behaviours)
        GetLateBehaviourManager().Update();
    DelayedCalls(kRunDynamicFrameRate);
    CallIfSet(hooks.audioUpdate);
    CallIfSet(hooks.particleEmittersUpdate);
    if (DeviceCanRender(hooks))
        CallIfSet(modules.physicsClothUpdate);
    CallIfSet(hooks.particlesEndUpdateAll);
    CallIfSet(hooks.particlesSyncJobs);
    CallIfSet(hooks.renderersUpdateQueue);
    if (DeviceCanRender(hooks))
        CallIfSet(hooks.skinnedMeshesUpdate);
    CallIfSet(hooks.deliverPluginMessages);
    if (behaviours)
        GetUpdateManager().Update();
    if (DeviceCanRender(hooks))
        CallIfSet(hooks.audioUpdateVideoTextures);
    CallIfSet(modules.canvasPrepareCameraSpace);
    CallIfSet(modules.canvasSendWillRender);
    CallIfSet(modules.canvasUpdateWorldSpace);
    CallIfSet(modules.canvasUpdateCameraSpace);

    RenderFrame();
    DelayedCalls(kEndOfFrame);
    CallIfSet(hooks.gfxEndFrame);
    PresentFrame();

    CallIfSet(hooks.rendererReleaseIntermediate);
    CallIfSet(hooks.screenApplyPendingRequests);
    if (input)
        input->ResetInputAtEndOfFrame();
    CallIfSet(hooks.guiClearEventQueue);
    ++s_FrameCounter;
    CallIfSet(hooks.shadersReleaseQueued);
    // Keystrokes meant for a text field that took focus this frame must not count as game input.
    if (input && !textFieldInputBefore && input->GetTextFieldInput())
        input->ResetInput();
    GetMemoryManager().FrameMaintenance(false);
    CallIfSet(hooks.deliverGameCenterCallback);
    CallIfSet(hooks.gfxBeginFrameStats);

    state.inPlayerLoop = false;
    return true;
}
