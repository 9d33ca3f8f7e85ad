#pragma once
// The object-map lock and the destroy paths. Every path unregisters the id (raising the
// "will destroy" event while the id is still set) before the destructor runs, and frees the memory with
// the label read from the flag word before the destructor. Each does nothing for null.
#include <vector>

class Object;
enum AwakeFromLoadMode : int;

// The recursive object-map lock: guards the instance-id map and the run-time id counter.
void LockObjectMap();
void UnlockObjectMap();

class ObjectMapAutoLock
{
  public:
    ObjectMapAutoLock() { LockObjectMap(); }
    ~ObjectMapAutoLock() { UnlockObjectMap(); }
    ObjectMapAutoLock(const ObjectMapAutoLock&) = delete;
    ObjectMapAutoLock& operator=(const ObjectMapAutoLock&) = delete;
};

// Caller holds the lock. Invokes the destroy event, drops the events, erases the id, sets the id to 0.
void UnregisterObject(Object* object);
// Destructor, then the free with the object's own label; the object must already be unregistered.
void DestructAndFreeObject(Object* object);
// Caller holds the lock: UnregisterObject, then DestructAndFreeObject.
void DeleteObjectInternal(Object* object);
// Takes the lock around DeleteObjectInternal.
void DeleteObjectLocked(Object* object);
// Caller holds the lock. Registers a loaded object under its id (caching its class id). When another
// object holds the id already (the same object read twice, once by the loading thread), this copy is
// deleted unawakened and the registered one stands. Returns the object that stands; null for null.
Object* RegisterLoadedObjectOrDropCopy(Object* object);
// A persistent object leaves its file (the persistent manager marks its entry destroyed); others are untouched.
void DetachFromFileBeforeDelete(Object* object);
// Makes a persistent object unpersistent first (the persistent manager marks it destroyed in its file).
void DestroySingleObject(Object* object);
// Forgets the id in the persistent manager, then deletes the object when it is loaded.
void DestroyObjectFromInstanceID(int instanceID);
// Takes the lock once and deletes every non-null entry in list order.
void DeleteObjectBatch(const std::vector<Object*>& objects);

// Null for ids <= 0; otherwise asks the persistent manager to load the object.
Object* ReadObjectFromPersistentManager(int instanceID);
// How every load path wakes an object it read: AwakeFromLoad with the load's mode, then
// CheckConsistency, which repairs what a file can get wrong (out-of-range settings, broken links), so
// nothing downstream ever sees those values.
void AwakeLoadedObject(Object& object, AwakeFromLoadMode mode);

// Set around physics and animation-event callbacks into scripts; the destroy path then refuses
// immediate destruction.
void SetForbidImmediateDestroy(bool forbid);
bool IsImmediateDestroyForbidden();
