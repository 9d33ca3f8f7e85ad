#pragma once
// What every Game Center operation works with: the platform service, the way back to the main
// thread and the managed side. The owner (the bindings' set-up, or a test) keeps all three alive
// while requests are in flight; a null service stands for a device without Game Center.
class LocalGameCenter;
class PendingGameCenterCallbacks;
class GameCenterManagedCalls;

struct GameCenterContext
{
    LocalGameCenter* gameKit = nullptr;
    PendingGameCenterCallbacks* queue = nullptr;
    GameCenterManagedCalls* managed = nullptr;
};
