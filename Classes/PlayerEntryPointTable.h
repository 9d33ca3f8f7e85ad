#pragma once
// The entry points the application controller drives the engine through, as one table: the real
// ones by default (GetPlayerEntryPointTable), a recorder in the controller's tests. Main thread.
#include <string>

struct PlayerEntryPointTable
{
    void (*startEngine)(const std::string& dataFolder) = nullptr;
    void (*startGraphics)() = nullptr;
    void (*loadStartLevel)() = nullptr;
    void (*shutdown)() = nullptr;
    void (*inputFrame)() = nullptr;
    bool (*runFrame)() = nullptr;
    void (*runFrameEvenIfPaused)() = nullptr;
    void (*setFocus)(bool focus) = nullptr;
    void (*setPaused)(bool paused) = nullptr;
    bool (*isPaused)() = nullptr;
    int (*requestedOrientation)() = nullptr;
    int (*targetFrameRate)() = nullptr;
    bool (*isRenderingAPIAllowed)(int apiLevel) = nullptr;
    void (*finishRendering)() = nullptr;
};

const PlayerEntryPointTable& GetPlayerEntryPointTable();

// The real table's shutdown: the engine's cleanup, then every engine service the assembly installed
// (ResetEngineServices), then the runtime's statics.
void PlayerShutdown();
