#pragma once
// Lets a caller that follows many transforms learn which of them changed without visiting the rest.
// A watched transform, whenever its changed flag is set (a write to it or to a parent, a reparenting,
// a reset, a script setting the flag), puts its watch id in the pending list, once until the list is
// taken. Ids are small and dense; one transform has one id however many watchers it has, and the id
// stays reserved until the last watcher lets go, even after the transform is destroyed. Main thread.
//
//   int id = WatchTransformChanges(transform);
//   int changed = TakeTransformChanges(ids, capacity); // once a frame: the ids pending since the last take
//   UnwatchTransformChanges(id);
class Transform;

// The transform's id (>= 0), counting one more watcher.
int WatchTransformChanges(Transform& transform);
// One watcher fewer; an unknown id is ignored.
void UnwatchTransformChanges(int id);
// Moves up to capacity pending ids into ids, oldest first, and returns their number; the rest stay
// pending for the next take.
int TakeTransformChanges(int* ids, int capacity);
// Called by Transform when its changed flag is set.
void NoteTransformChange(int id);
// Called by Transform's destructor: the id no longer names it (its watchers still hold it).
void ForgetWatchedTransform(int id);
// Every id and pending change dropped (the engine reset); watched transforms still alive are unmarked.
void ResetTransformChangeWatch();
