#pragma once
// The navigation internal calls: the agent's (NavMeshAgentBindings.cpp) and those of the scene's mesh,
// paths, links and obstacles (NavMeshBindings.cpp). Registered once per process by the application's
// internal-call hook. Every component call resolves its wrapper first; a gone component raises
// NullReferenceException and does nothing else.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct NavMeshPath;

void RegisterNavigationBindings();

// The two halves, registered by RegisterNavigationBindings.
void RegisterNavMeshAgentBindings();
void RegisterNavMeshBindings();

// The native record of a managed NavMeshPath. A null path, or one whose record was freed, raises
// NullReferenceException and answers null.
NavMeshPath* ManagedPathRecord(ScriptingObject* path);
