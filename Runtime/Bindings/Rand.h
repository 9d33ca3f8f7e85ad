#pragma once
// The scripts' one pseudo-random generator. Main thread only; no lock.
#include "Runtime/Foundation/Math/Rand.h"

// The process's generator, seeded once from the calendar clock.
Rand& GetScriptingRand();
