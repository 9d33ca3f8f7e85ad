#pragma once
// The delayed-call manager (class id 98, "DelayedCallManager", slot 8): callbacks on objects at a later
// game time, in the frame phases their mode allows (delayed destruction, script invocations, coroutine
// resumptions, download polling). A call whose object is gone when it comes due is dropped and only its
// clean-up runs. Calls are kept sorted by time, so an update visits only the due ones. Main thread only.
#include <cstdint>
#include <set>

#include "Runtime/Objects/Managers/DelayedCallPoolAllocator.h"
#include "Runtime/Objects/Managers/GameManager.h"

typedef void (*DelayedFunction)(Object* object, void* userData);
typedef void (*CleanupUserData)(void* userData);
typedef bool (*ShouldCancelCall)(void* callUserData, void* matchData);

// Mode bits: the phases a call may run in (the player loop runs Update with one phase mask at a time).
enum DelayedCallMode : int
{
    kRunFixedFrameRate = 1,   // after each fixed step
    kRunDynamicFrameRate = 2, // after Update, and again after LateUpdate
    kRunStartupFrame = 4,     // early in the frame, before the fixed steps
    kWaitForNextFrame = 8,    // not a phase: never in the frame the call was scheduled or repeated in
    kAfterLoadingCompleted = 16,
    kEndOfFrame = 32,
};

// Where the manager reads game time (seconds) and the frame count; set by the time manager's library.
// Without it both read 0.
struct DelayedCallTimeSource
{
    double (*getCurTime)() = nullptr;
    int (*getFrameCount)() = nullptr;
};
void SetDelayedCallTimeSource(const DelayedCallTimeSource& source);
const DelayedCallTimeSource& GetDelayedCallTimeSource();

struct DelayedCall
{
    float time = 0.0f; // game time at which the call becomes due
    int frame = -1;    // may not run before this frame; -1 = no limit
    float repeatRate = 0.0f;
    bool repeat = false;
    void* userData = nullptr;
    DelayedFunction call = nullptr;
    CleanupUserData cleanup = nullptr;
    int object = 0; // instance id
    int mode = 0;
    int timestamp = 0; // update counter when scheduled

    // Equal times keep their scheduling order (a multiset inserts after its equals).
    bool operator<(const DelayedCall& other) const { return time < other.time; }
};

class DelayedCallManager : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(DelayedCallManager, ClassID::kDelayedCallManager, GlobalGameManager)

  public:
    explicit DelayedCallManager(MemLabel label);
    // Runs ClearAll.
    ~DelayedCallManager() override;

    void CallDelayed(DelayedFunction call, int objectInstanceID, float delay, void* userData, float repeatRate,
                     CleanupUserData cleanup, int mode);
    // Removes the object's calls with that callback (for which `match`, when given, answers true) and
    // runs their clean-ups. Safe from inside a callback.
    void CancelDelayedCalls(int objectInstanceID, DelayedFunction call, ShouldCancelCall match = nullptr,
                            void* matchData = nullptr);
    void CancelDelayedCallsOfEither(int objectInstanceID, DelayedFunction callA, DelayedFunction callB);
    bool HasDelayedCall(int objectInstanceID, DelayedFunction call, ShouldCancelCall match = nullptr,
                        void* matchData = nullptr) const;
    // Runs the due calls of the phases in `mask`. Callbacks may schedule and cancel calls; calls
    // scheduled during this update wait for a later one.
    void Update(int mask);
    // Runs the clean-up of every call that has both clean-up and user data, and empties the manager.
    void ClearAll();

    size_t GetCallCount() const { return m_Calls.size(); }
    int GetUpdateCounter() const { return m_UpdateCounter; }

  private:
    typedef std::multiset<DelayedCall, std::less<DelayedCall>, DelayedCallPoolAllocator<DelayedCall>> Container;

    // Erases the record, moving the running walk's position on first when it points there.
    Container::iterator Erase(Container::iterator it);

    Container m_Calls;
    Container::iterator m_Next;
    int m_UpdateCounter = 0;
};

// The manager of slot 8, or null.
DelayedCallManager* GetDelayedCallManagerPtr();
DelayedCallManager& GetDelayedCallManager();

// Schedules on the manager of slot 8. Delay 0 makes the call due at once. Without a manager the call
// cannot be kept: its clean-up runs at once.
void CallDelayed(DelayedFunction call, int objectInstanceID, float delay, void* userData, float repeatRate,
                 CleanupUserData cleanup, int mode);
// Destroys the object with the engine's destroy rules after `delay` seconds (mode 3).
void DestroyObjectDelayed(Object* object, float delay);
