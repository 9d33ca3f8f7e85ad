#pragma once
// Copies between the managed prototype classes (TreePrototype, DetailPrototype, SplatPrototype) and the
// native records. Fields are found by name in the runtime's layout of each class, so the copies follow
// the host's pointer size and whatever order the runtime chose. Main thread.
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"
#include "Runtime/TerrainSystem/Details/DetailDatabase.h"
#include "Runtime/TerrainSystem/SplatDatabase.h"
#include "Runtime/TerrainSystem/Trees/TreeDatabase.h"

void TreePrototypeFromManaged(ScriptingObject* managed, TreePrototype& native);
void TreePrototypeToManaged(const TreePrototype& native, ScriptingObject* managed);
void DetailPrototypeFromManaged(ScriptingObject* managed, DetailPrototype& native);
void DetailPrototypeToManaged(const DetailPrototype& native, ScriptingObject* managed);
void SplatPrototypeFromManaged(ScriptingObject* managed, SplatPrototype& native);
void SplatPrototypeToManaged(const SplatPrototype& native, ScriptingObject* managed);

// The engine's managed class of that name; null before the engine assembly is loaded.
ScriptingClass* TerrainScriptingClass(const char* name);

// A new managed array of `className` objects, one per native record, each filled by `toManaged`.
template <class Native>
ScriptingArray* PrototypesToManaged(const char* className, const std::vector<Native>& natives,
                                    void (*toManaged)(const Native&, ScriptingObject*));

// The records of a managed prototype array: a null array gives none. Each new record starts from the
// native defaults. A null element raises NullReferenceException "Element %d is null" and answers false
// (`out` is then not to be used).
template <class Native>
bool PrototypesFromManaged(ScriptingArray* array, std::vector<Native>& out,
                           void (*fromManaged)(ScriptingObject*, Native&));
