#pragma once
// Mesa's llvmpipe (the software rasteriser this desktop falls back to) can free a frame's fence while
// the last of its rasteriser threads is still signalling it: the context thread reads the fence's count
// without the fence's lock, sees the frame done, drops the last reference and frees it; the rasteriser
// then broadcasts and unlocks the freed mutex, writing zeros into the heap. A rasteriser thread that is
// preempted inside that window (a loaded machine) leaves the write long enough for the block to be
// reused, and the heap breaks later in an unrelated allocation.
//
// Holding a sync object on each rasterised batch keeps its fence alive until well after every
// rasteriser thread has left it; the sync is deleted once it is old. Other drivers are left alone.
// Context thread only.

// Holds the fence of the commands submitted so far (call where the driver ends a batch: after a
// frame's flush or read-back, and before another framebuffer is bound).
void HoldSoftwareRasterizerFence();

// Forgets the held syncs without GL calls (their context owns them and goes with them).
void ForgetSoftwareRasterizerFences();

// How many syncs are held now (for tests).
int HeldSoftwareRasterizerFenceCount();
