#pragma once
// The active colour space (0 gamma, 1 linear) as the player settings report it. The player
// settings live above this library; the player installs the query at start-up.

// Returns the colour space of the player settings, or -1 when no player settings object exists.
typedef int (*ActiveColorSpaceQuery)();

// Installed at start-up from the main thread; null removes it.
void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query);

// -1 until the player settings exist (or no query is installed).
int GetActiveColorSpace();
