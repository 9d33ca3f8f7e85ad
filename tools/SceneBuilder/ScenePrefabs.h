#pragma once
// Makes the copies that a merged scene source's "prefab" lines ask for: each becomes the objects of its
// prefab (the root game object, its components and the child hierarchy below its transform) under fresh
// local ids, placed in the source where the line stood, with its "at" position and its overrides set.
// A copy placed inside another prefab's hierarchy is made first, so the outer prefab's copies hold it.
// Needs the class registry (to tell transforms among the components).
#include <string>

struct SceneSource;

// Empties source.prefabs. False with "<line>: <reason>" (a merged line number) in error.
bool ExpandScenePrefabs(SceneSource& source, std::string& error);
// Gives each "@<copy>/<child>/.../<component>" (SceneSource.h) the number of the copy's object it names.
// Runs after AssignSceneSourceNames, before ExpandScenePrefabs. False with "<line>: <reason>" (a merged
// line number) at a name that is no copy's or a path the copy's prefab does not hold.
bool ResolveScenePrefabPaths(SceneSource& source, std::string& error);
