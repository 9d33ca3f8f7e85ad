/*
 * Schedules functions to be called on objects after a delay, once or repeatedly, and runs the due
 * ones from Update. Calls name their target by instance id, so an object that dies first simply
 * makes its call drop out. Update relies on the container being ordered by time and keeps its next
 * position in m_Next, which Erase maintains so that callbacks may cancel calls while the walk is
 * running. User data with a cleanup function is handed to that function when the call finishes, is
 * cancelled or is dropped.
 */
#include "Runtime/Objects/Managers/DelayedCallManager.h"

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerLoading.h"

NORVO_IMPLEMENT_OBJECT_CLASS(DelayedCallManager)

namespace
{
DelayedCallTimeSource s_TimeSource;

double CurrentTime()
{
    // Without a time source the clock stands at 0: calls with zero delay still become due, while
    // those with a positive delay stay pending.
    return s_TimeSource.getCurTime ? s_TimeSource.getCurTime() : 0.0;
}

int CurrentFrame()
{
    return s_TimeSource.getFrameCount ? s_TimeSource.getFrameCount() : 0;
}

void DestroyObjectCallback(Object* object, void*)
{
    const ManagerLoadingHooks& hooks = GetManagerLoadingHooks();
    if (hooks.destroyObjectWithChecks)
        hooks.destroyObjectWithChecks(object, 0);
    else
        DestroySingleObject(object);
}
} // namespace

void SetDelayedCallTimeSource(const DelayedCallTimeSource& source)
{
    s_TimeSource = source;
}

const DelayedCallTimeSource& GetDelayedCallTimeSource()
{
    return s_TimeSource;
}

DelayedCallManager::DelayedCallManager(MemLabel label) : GlobalGameManager(label), m_Next(m_Calls.end()) {}

DelayedCallManager::~DelayedCallManager()
{
    ClearAll();
}

DelayedCallManager::Container::iterator DelayedCallManager::Erase(Container::iterator it)
{
    // Erasing the element Update would visit next moves m_Next on first; otherwise the walk would
    // resume from an invalid iterator.
    if (it == m_Next)
        ++m_Next;
    return m_Calls.erase(it);
}

void DelayedCallManager::CallDelayed(DelayedFunction call, int objectInstanceID, float delay, void* userData,
                                     float repeatRate, CleanupUserData cleanup, int mode)
{
    DelayedCall record;
    // Zero delay is stored as one second in the past, so the call is already due: at time 10,
    // delay 0 stores 9 and delay 2 stores 12.
    record.time = static_cast<float>(CurrentTime() + (delay == 0.0f ? -1.0f : delay));
    record.frame = (mode & kWaitForNextFrame) ? CurrentFrame() + 1 : -1;
    record.repeatRate = repeatRate;
    record.repeat = repeatRate != 0.0f;
    record.userData = userData;
    record.call = call;
    record.cleanup = cleanup;
    record.object = objectInstanceID;
    record.mode = mode;
    // Marks the Update during which the call was made. Update raises the counter before comparing,
    // so calls made between updates can run in the next one, while those made by a callback wait
    // for a later one.
    record.timestamp = m_UpdateCounter;
    m_Calls.insert(record);
}

void DelayedCallManager::Update(int mask)
{
    const float now = static_cast<float>(CurrentTime());
    const int frame = CurrentFrame();
    ++m_UpdateCounter;

    Container::iterator it = m_Calls.begin();
    while (it != m_Calls.end())
    {
        // The container is ordered by time, so nothing after this element is due either.
        if (it->time > now)
            break;
        m_Next = std::next(it);
        // A copy, because the element is erased before its function runs and the fields are still
        // needed then.
        const DelayedCall record = *it;
        // Skipped calls stay in the container and are tested again by the next Update.
        if (!(record.mode & mask) || record.timestamp == m_UpdateCounter || record.frame > frame)
        {
            it = m_Next;
            continue;
        }

        Object* object = Object::IDToPointer(record.object);
        if (!object)
        {
            Erase(it);
            // The target is gone, so the function is not called and a repeating call ends here
            // too, but its user data is still released.
            if (record.cleanup && record.userData)
                record.cleanup(record.userData);
        }
        else if (record.repeat)
        {
            DelayedCall again = record;
            // Counts from the due time and not from now, so late updates cause no drift: due at
            // 3.0 with a rate of 0.5, the next is due at 3.5 even if this Update ran at 3.2.
            again.time += again.repeatRate;
            if (again.mode & kWaitForNextFrame)
                again.frame = frame + 1;
            // Inserted before the function runs, so that the function can cancel its own
            // repetition. The new record takes over the user data, which is why no cleanup runs
            // here.
            m_Calls.insert(again);
            Erase(it);
            record.call(object, record.userData);
        }
        else
        {
            // Erased before the call, so a cancel from inside the function cannot find this record
            // and clean up its user data a second time.
            Erase(it);
            record.call(object, record.userData);
            if (record.cleanup && record.userData)
                record.cleanup(record.userData);
        }
        it = m_Next;
    }
    // Outside Update m_Next rests at the end, where it matches no element that Erase is given.
    m_Next = m_Calls.end();
}

void DelayedCallManager::CancelDelayedCalls(int objectInstanceID, DelayedFunction call, ShouldCancelCall match,
                                            void* matchData)
{
    Container::iterator it = m_Calls.begin();
    while (it != m_Calls.end())
    {
        // Without a match function the object and function alone decide, whatever the user data.
        if (it->object != objectInstanceID || it->call != call || (match && !match(it->userData, matchData)))
        {
            ++it;
            continue;
        }
        const CleanupUserData cleanup = it->cleanup;
        void* userData = it->userData;
        // Both values were read beforehand because erasing destroys the record; cleaning up last
        // means the cleanup no longer finds it.
        it = Erase(it);
        if (cleanup && userData)
            cleanup(userData);
    }
}

void DelayedCallManager::CancelDelayedCallsOfEither(int objectInstanceID, DelayedFunction callA, DelayedFunction callB)
{
    Container::iterator it = m_Calls.begin();
    while (it != m_Calls.end())
    {
        // Either function matches, and user data is not compared.
        if (it->object != objectInstanceID || (it->call != callA && it->call != callB))
        {
            ++it;
            continue;
        }
        const CleanupUserData cleanup = it->cleanup;
        void* userData = it->userData;
        it = Erase(it);
        if (cleanup && userData)
            cleanup(userData);
    }
}

bool DelayedCallManager::HasDelayedCall(int objectInstanceID, DelayedFunction call, ShouldCancelCall match,
                                        void* matchData) const
{
    for (const DelayedCall& record : m_Calls)
        if (record.object == objectInstanceID && record.call == call && (!match || match(record.userData, matchData)))
            return true;
    return false;
}

void DelayedCallManager::ClearAll()
{
    // Empty first: a clean-up that schedules or cancels must not see half-cleared records.
    Container calls;
    calls.swap(m_Calls);
    // Also ends an Update that is in progress when a callback clears everything.
    m_Next = m_Calls.end();
    for (const DelayedCall& record : calls)
        if (record.cleanup && record.userData)
            record.cleanup(record.userData);
}

DelayedCallManager* GetDelayedCallManagerPtr()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kDelayedCallManager);
    if (!manager || !Object::IsDerivedFromClassID(manager->GetCachedClassID(), DelayedCallManager::kClassID))
        return nullptr;
    return static_cast<DelayedCallManager*>(manager);
}

DelayedCallManager& GetDelayedCallManager()
{
    // Requires the slot to hold a DelayedCallManager, since the result is dereferenced unchecked;
    // use the pointer version where it may be empty.
    return *static_cast<DelayedCallManager*>(GetManagerPtrFromContext(ManagerContext::kDelayedCallManager));
}

void CallDelayed(DelayedFunction call, int objectInstanceID, float delay, void* userData, float repeatRate,
                 CleanupUserData cleanup, int mode)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (!manager)
    {
        // The caller has handed over the user data, so it is released at once even though the call
        // will never run.
        if (cleanup && userData)
            cleanup(userData);
        return;
    }
    manager->CallDelayed(call, objectInstanceID, delay, userData, repeatRate, cleanup, mode);
}

void DestroyObjectDelayed(Object* object, float delay)
{
    // Passing the id lets the object be destroyed by other means in the meantime. Both mode bits
    // are set so that an Update with either mask runs the call.
    CallDelayed(DestroyObjectCallback, object ? object->GetInstanceID() : 0, delay, nullptr, 0.0f, nullptr,
                kRunFixedFrameRate | kRunDynamicFrameRate);
}
