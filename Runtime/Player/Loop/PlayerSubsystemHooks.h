#pragma once
// What start-up, the player loop, pause and quit need of subsystems that live above this library (the
// scripting runtime, the graphics device, rendering, audio, GUI, particles, the shell) or that are not
// part of the engine yet. Each owner fills its slots when it starts; every slot may be null, and a null
// slot does nothing (queries answer as noted). Main thread only; written only while no frame runs.
struct MessageDescriptor;
struct MessagePayload;
class Object;

struct PlayerSubsystemHooks
{
    typedef void (*Function)();

    // --- graphics device (null: a device that can always render and does nothing) ---
    bool (*gfxExists)() = nullptr;             // null answers false
    bool (*gfxIsValidState)() = nullptr;       // null answers true
    bool (*gfxHandleInvalidState)() = nullptr; // null answers true
    bool (*gfxIsInsideFrame)() = nullptr;      // null answers true
    Function gfxBeginFrame = nullptr;
    Function gfxEndFrame = nullptr;
    Function gfxPresent = nullptr;
    Function gfxBeginFrameStats = nullptr;
    Function gfxAfterFirstLevel = nullptr;
    Function gfxFinish = nullptr;

    // --- screen manager ---
    int (*screenWidth)() = nullptr;  // null answers 0
    int (*screenHeight)() = nullptr; // null answers 0
    void (*screenSetMouseInside)(bool inside) = nullptr;
    void (*screenSetCursorLocked)(bool locked) = nullptr;
    void (*screenSetCursorVisible)(bool visible) = nullptr;
    Function screenApplyPendingRequests = nullptr;
    Function createScreenManager = nullptr;
    Function destroyScreenManager = nullptr;

    // --- frame steps ---
    Function proceduralIntegrateMainThread = nullptr;
    Function webStreamsUpdate = nullptr;
    Function preloadUpdateFrame = nullptr;
    Function rendererUpdateVisibility = nullptr;
    void (*renderTexturePoolGarbageCollect)(int unusedFrames) = nullptr;
    Function textMeshGarbageCollect = nullptr;
    Function deliverPlatformEvents = nullptr;
    Function guiProcessInputEvents = nullptr;
    bool (*guiUsedMouseThisFrame)() = nullptr; // null answers false
    // The managed SendMouseEvents.DoSendMouseEvents; exceptions are reported and discarded inside.
    void (*sendMouseEvents)(int guiUsedMouse, int second) = nullptr;
    Function particlesBeginUpdateAll = nullptr;
    Function particleEmittersUpdate = nullptr;
    Function particlesEndUpdateAll = nullptr;
    Function particlesSyncJobs = nullptr;
    Function renderersUpdateQueue = nullptr;
    Function skinnedMeshesUpdate = nullptr;
    Function deliverPluginMessages = nullptr;
    Function renderCameras = nullptr;
    Function guiRepaint = nullptr;
    Function rendererReleaseIntermediate = nullptr;
    Function guiClearEventQueue = nullptr;
    Function shadersReleaseQueued = nullptr;
    Function deliverGameCenterCallback = nullptr;

    // --- audio and video ---
    Function audioFixedUpdate = nullptr;
    Function audioUpdate = nullptr;
    Function audioUpdateVideoTextures = nullptr;
    void (*audioSetPaused)(bool paused) = nullptr;
    Function audioStopOnQuit = nullptr;

    // --- pause, focus, quit ---
    // Replaces the default broadcast over the active game objects' lists.
    void (*sendMessageToEveryActiveGameObject)(const MessageDescriptor& message, MessagePayload& payload) = nullptr;
    // The shell adapts its display link (AppControllerNotifyFramerateChange).
    void (*notifyFramerateChange)(int frameRate) = nullptr;
    Function stopPreloadManager = nullptr;

    // --- start-up and shutdown ---
    // Starts the scripting runtime with the data folder's "Managed" folder as its one runtime path and
    // its configuration directory, before the engine reads "mainData"; false when the runtime could
    // not start. Null: the player runs without scripts.
    bool (*initializeScripting)(const char* managedFolder) = nullptr;
    // Registers the built-in classes of the libraries above this one (scripts, rendering...).
    Function registerClasses = nullptr;
    Function createRenderTexturePool = nullptr;
    Function destroyRenderTexturePool = nullptr;
    // Destroys every texture of the pool, free or in use, and empties it.
    Function releaseRenderTexturePoolTextures = nullptr;
    Function createGUIManager = nullptr;
    Function destroyGUIManager = nullptr;
    // The global shader property sheet and the six default render states; the owner creates them once.
    Function createGlobalShaderState = nullptr;
    // Graphics-initialise callbacks of the classes above this library.
    Function initializeClassesGraphics = nullptr;
    Function initializeDefaultResources = nullptr;
    Function loadErrorShader = nullptr;
    // Starts the hardware-statistics request; null or the answer null: none started.
    void* (*sendHardwareStatistics)() = nullptr;
    void (*releaseHardwareStatisticsRequest)(void* request) = nullptr;
    Function setDefaultGUIFont = nullptr;
    // The scene of "mainData": PlayerLevelState reset, the preload operation, the wait, the install.
    Function loadFirstLevelFromMainData = nullptr;
    Function destroyPreloadManager = nullptr;
    Function syncPlayerPrefs = nullptr; // null: PlayerPrefs::Sync
    Function shutdownInput = nullptr;
    Function textMeshFlush = nullptr;
    Function resetShaderPropertyNames = nullptr;
    Function cleanupShaderLab = nullptr;
    // Every live material drops its cached property sheet.
    Function materialsReleaseCachedSheets = nullptr;
    Function shutdownScripting = nullptr;
    // The engine's destroy path for a game object with its components; null: the components and the
    // game object are destroyed directly.
    void (*destroyGameObjectWithChecks)(Object* gameObject) = nullptr;
    // A kept script component drops its managed instance before it is deleted.
    void (*dropScriptInstance)(Object* behaviour) = nullptr;
};

// The process-wide record; every slot is null at load.
PlayerSubsystemHooks& GetPlayerSubsystemHooks();
