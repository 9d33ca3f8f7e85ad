#pragma once
// For sources whose objects are all named (the data tool's --named-objects): nothing may carry a number
// written by hand, so no two files can ever meet on one. An object, a resource or a prefab copy numbered
// by hand, a copy of a prefab named by its number, and an "@<id>" in a field, a make line or an override
// are refused, the first in the merged sources' order. A copy's object is reached through the copy
// ("@<copy>/<child>/<component>"), which this leaves to ResolveScenePrefabPaths.
#include <string>

struct SceneSource;

// Runs after AssignSceneSourceNames (a name's number is then a place-holder, from kFirstLevelNameID up, or
// its shared id) and before ResolveScenePrefabPaths. False with "<line>: <reason>" (a merged line number).
bool RefuseSceneHandNumbers(const SceneSource& source, std::string& error);
