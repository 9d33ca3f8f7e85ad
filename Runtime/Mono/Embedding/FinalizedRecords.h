#pragma once
// Native records owned by managed wrappers (events, styles, offsets, curves, text generators, property
// blocks, compute buffers, notifications), freed by the wrappers' finalisers. The runtime runs
// finalisers on a thread of its own while the main thread goes on: it may be inside a binding on the
// very record whose wrapper the collector has just found unreachable, or hold the record for the rest of
// its frame. So a finaliser off the main thread only hands its record over, and the main thread frees
// what was handed over between frames.
#include <cstddef>

// Frees `record` with `free` at once on the main thread; on any other thread queues it for
// FreeFinalizedRecords. A null record or function does nothing.
void FreeRecordOnMainThread(void* record, void (*free)(void*));
// Main thread, between frames and when the runtime has ended: frees every record queued so far, in the
// order they came; answers how many. Records queued while it frees wait for the next call.
size_t FreeFinalizedRecords();
// Records queued and not yet freed. Any thread.
size_t QueuedFinalizedRecordCount();
