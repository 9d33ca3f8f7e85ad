#pragma once
// Fixed lists of argument-less functions that modules fill (usually from their start-up initializer)
// and that the loading and graphics code invoke at fixed moments (GlobalCallbacks::List); the lists
// without a name are not invoked. Main thread only.

class CallbackArray
{
  public:
    typedef void (*CallbackFunction)();
    enum
    {
        kMaxCallbacks = 6
    };

    // Takes the first empty slot; a full list drops the function without a message.
    void Register(CallbackFunction function);
    // Clears every slot holding the function.
    void Unregister(CallbackFunction function);
    // Calls the slots in order, 0 to 5.
    void Invoke();
    void Clear();

    // Zero-initialised in static storage; no constructor so static initialisers may register early.
    CallbackFunction m_Callbacks[kMaxCallbacks];
};

struct GlobalCallbacks
{
    enum List
    {
        kDidLoadSceneCallbacks = 0,              // during a scene load, once the new scene is in
        kAfterLevelUnloadCallbacks = 2,          // after the clean-up that follows a level load
        kEngineGraphicsInitializedCallbacks = 5, // at the end of engine graphics initialisation
        kListCount = 8
    };
    CallbackArray lists[kListCount];

    CallbackArray& operator[](int index) { return lists[index]; }
};

GlobalCallbacks& GetGlobalCallbacks();
