#pragma once
// Gives the named local ids of a merged scene source their numbers, so that a source may name its
// objects ("object HallCamera GameObject", "@HallCamera") instead of numbering them from a range kept by
// hand. A name's number follows from the name alone, a hash into the local ids from kFirstNamedLocalID
// up, so it is the same in every scene that holds the object and an edit of another source never moves
// it. Where two names' hashes meet, the name first in byte order keeps the number and the other takes
// the next free one; a number some source gives by hand is skipped. A name given twice, in one source or
// in two, is refused with both places, and so is a reference to a name no merged source gives.
//
// A named object or prefab copy of the level's own part is not hashed: loading a level turns its path
// ids into a block of instance ids up to the highest, and wakes its objects in the order of their ids. Such
// a name first takes a place-holder id from kFirstLevelNameID up, one block of kLevelNameStride a name in
// the order the merged sources give them (a copy's objects sit in its block), and once the prefabs are
// copied NumberSceneLevelNames gives each the first free id after the written object before it in the merged
// sources: the level's ids stay as small as its numbers, and a name wakes where a number there would.
//
// Runs after MergeSceneIncludes and before ExpandScenePrefabs; afterwards every local id is a number.
// A source without names is left as it is.
#include <set>
#include <string>

struct SceneSource;

// The local ids names are given: from here to the largest local id, 0x3fffffff.
const int kFirstNamedLocalID = 0x20000000;

// The place-holder ids of the level's own names, until NumberSceneLevelNames.
const int kFirstLevelNameID = 0x10000000;
const int kLevelNameStride = 0x10000;

// False with "<source>:<line>: <reason>" (the scene's own lines under `origin`).
bool AssignSceneSourceNames(SceneSource& source, const std::string& origin, std::string& error);
// After ExpandScenePrefabs: each of the level's named objects takes the first id no object of the scene
// holds after the id of the level's written object before it (`written`: the ids before the copies were
// made), and every reference follows them.
void NumberSceneLevelNames(SceneSource& source, const std::set<int>& written);
// The number a name is given when no other name's hash meets it.
int NamedLocalID(const std::string& name);
