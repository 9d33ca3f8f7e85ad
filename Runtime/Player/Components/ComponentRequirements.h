#pragma once
// The fixed rules of which built-in components need, exclude or may repeat one another on one game
// object. Built on the first lookup, which must come after every class is registered: a rule is entered
// for its class and every registered class derived from it, and dropped when a name is not registered.
// Main thread only.
#include <vector>

// Required class ids of the class, ascending; empty when none or unknown.
const std::vector<int>& GetRequiredComponentClasses(int classID);
// Conflicting class ids of the class, ascending; empty when none or unknown.
const std::vector<int>& GetConflictingComponentClasses(int classID);
// Exact class id membership: derived classes are not covered by their base's entry.
bool IsMultipleComponentAllowed(int classID);

// Rebuilds nothing: empties the tables so the next lookup builds them from the classes registered then.
void ResetComponentRequirementTables();
