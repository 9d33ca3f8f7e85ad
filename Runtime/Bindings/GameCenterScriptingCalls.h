#pragma once
// The Game Center layer's way into the managed GameCenterPlatform and GcLeaderboard: static
// callbacks called by name with the record structs of the exchange format, built field by field
// from the runtime's metadata. Exceptions thrown by a callback are logged. Main thread.
#include <memory>

#include "Runtime/PlatformIOS/GameCenter/GameCenterManagedCalls.h"

std::unique_ptr<GameCenterManagedCalls> MakeGameCenterScriptingCalls();
