#pragma once
// Per-frame work of the optional engine modules (animation, physics, 2D physics, navigation, canvas
// UI). Each module's initialiser fills its slots at start-up and its clean-up clears them; the player
// loop calls a slot only when it is set. Main thread only; written only while no frame runs.
struct PlayerLoopHooks
{
    typedef void (*Function)();

    Function animatorFixedSecondPass = nullptr;
    Function animatorSecondPass = nullptr;
    Function animatorFirstPass = nullptr;
    Function animatorFixedFirstPass = nullptr;
    Function physicsFixedStep = nullptr;
    Function physicsAfterFixedSteps = nullptr;
    Function physicsIdleUpdate = nullptr;
    Function physicsClothUpdate = nullptr;
    Function physicsBeforeFixedSteps = nullptr;
    Function physics2DAfterFixedSteps = nullptr;
    Function physics2DFixedStep = nullptr;
    Function navigationUpdate = nullptr;
    Function legacyAnimationUpdate = nullptr;
    Function canvasUpdateWorldSpace = nullptr;
    Function canvasUpdateCameraSpace = nullptr;
    Function canvasRenderOverlays = nullptr;
    Function canvasFrameStart = nullptr;
    Function canvasPrepareCameraSpace = nullptr;
    Function canvasSendWillRender = nullptr;
};

// The process-wide record; every slot is null at load.
PlayerLoopHooks& GetPlayerLoopHooks();
