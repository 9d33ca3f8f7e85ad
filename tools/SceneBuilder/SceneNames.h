#pragma once
// Gives the named local ids of a merged scene source their numbers, so that a source may name its
// objects ("object HallCamera GameObject", "@HallCamera") instead of numbering them from a range kept by
// hand. A name's number follows from the name alone, a hash into the local ids from kFirstNamedLocalID
// up, so it is the same in every scene that holds the object and an edit of another source never moves
// it. Where two names' hashes meet, the name first in byte order keeps the number and the other takes
// the next free one; a number some source gives by hand is skipped. A name given twice, in one source or
// in two, is refused with both places, and so is a reference to a name no merged source gives.
//
// Only objects of the shared part take names: the scene builder refuses a named object of the level's
// own part, whose path ids loading turns into a block of instance ids up to the highest.
//
// Runs after MergeSceneIncludes and before ExpandScenePrefabs; afterwards every local id is a number.
// A source without names is left as it is.
#include <string>

struct SceneSource;

// The local ids names are given: from here to the largest local id, 0x3fffffff.
const int kFirstNamedLocalID = 0x20000000;

// False with "<source>:<line>: <reason>" (the scene's own lines under `origin`).
bool AssignSceneSourceNames(SceneSource& source, const std::string& origin, std::string& error);
// The number a name is given when no other name's hash meets it.
int NamedLocalID(const std::string& name);
