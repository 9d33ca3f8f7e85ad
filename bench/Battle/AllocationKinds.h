#pragma once
// The managed objects a stretch of frames made, by class, counted from the runtime's allocation reports:
// a fixed table, so counting allocates nothing and may run inside the runtime's allocation callback.
// Main thread only.
//
//   ClearAllocationKinds();
//   ... every reported allocation: CountAllocationKind(object);
//   long made = MadeOfClass("NorvoEngine", "Coroutine", &bytes);
#include <cstddef>
#include <string>

struct ScriptingObject;

void ClearAllocationKinds();
void CountAllocationKind(ScriptingObject* object);
// The objects of one class made since the clear, and their bytes (each object's own size).
long MadeOfClass(const char* space, const char* name, size_t* bytes);
// Every object's bytes since the clear.
size_t MadeBytes();
// "count class (bytes B)" for each class, most bytes first, and a note when the table was full.
std::string AllocationKindsText();
