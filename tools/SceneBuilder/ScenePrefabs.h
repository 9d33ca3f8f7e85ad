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
// For sources whose objects are all named: false with "<line>: <reason>" at the first object numbered by
// hand that is neither a prefab's (a resource's game object or a copied one, with its hierarchy) nor
// added to a copy (a component of a copy's game object, a hierarchy under a shared copy's transform), at
// an object or a held copy numbered by hand in a named prefab (or added to one of its game objects), at
// a shared copy numbered by hand that no prefab holds, and at an "@<id>" that names no object a source
// numbers (a copy's object is named through its copy). A copy of the level's part may keep its number,
// which places its block among the level's wake order.
// Runs after AssignSceneSourceNames, before ExpandScenePrefabs.
bool RefuseSceneHandNumbers(SceneSource& source, std::string& error);
